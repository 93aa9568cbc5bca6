/*
 * Keeps a list of sheets in step with the tab widget's pages, so that one page index serves both.
 * An event filter turns the showing or hiding of a sheet into the same change of its tab. Page
 * changes made by these methods run with programmatic_ set, which keeps changed() quiet.
 */
#include "platform/page_control.h"

#include <QEvent>
#include <QTabBar>
#include <QVBoxLayout>

PageControl::PageControl(QWidget* parent, const QString& name) : QTabWidget(parent) {
  setObjectName(name);
  connect(this, &QTabWidget::currentChanged, this, [this] {
    if (!programmatic_) Q_EMIT changed();
  });
}

QWidget* PageControl::addSheet(const QString& sheetName, const QString& caption) {
  // The page is the tab widget's; the sheet lies over it, so that the tab
  // widget's own hiding of pages that are not current never touches the
  // sheet's Visible.
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* sheet = new QWidget(page);
  sheet->setObjectName(sheetName);
  layout->addWidget(sheet);
  sheet->installEventFilter(this);
  sheets_ << sheet;
  // The first tab added becomes current at once, which emits currentChanged.
  programmatic_ = true;
  addTab(page, caption);
  programmatic_ = false;
  return sheet;
}

QWidget* PageControl::sheet(int pageIndex) const {
  return pageIndex >= 0 && pageIndex < sheets_.size() ? sheets_.at(pageIndex) : nullptr;
}

int PageControl::pageIndexOf(const QWidget* sheet) const {
  for (int i = 0; i < sheets_.size(); ++i)
    if (sheets_.at(i) == sheet) return i;
  return -1;
}

QWidget* PageControl::activePage() const { return sheet(currentIndex()); }

void PageControl::setActivePage(QWidget* sheet) {
  const int page = pageIndexOf(sheet);
  // An unknown or null sheet gives -1, so setTabIndex() with an index no tab has changes nothing.
  if (page < 0 || !isTabVisible(page)) return;
  programmatic_ = true;
  setCurrentIndex(page);
  programmatic_ = false;
}

int PageControl::tabIndex() const {
  const int current = currentIndex();
  if (current < 0 || !isTabVisible(current)) return -1;
  int index = 0;
  for (int i = 0; i < current; ++i)
    if (isTabVisible(i)) ++index;
  return index;
}

// The count goes down only at visible tabs. With page 1 of three hidden, tab index 1 gives page 2,
// and tabIndex() on page 2 gives 1.
int PageControl::pageOfTab(int tabIndex) const {
  if (tabIndex < 0) return -1;
  for (int i = 0; i < count(); ++i)
    if (isTabVisible(i) && tabIndex-- == 0) return i;
  return -1;
}

void PageControl::setTabIndex(int tabIndex) { setActivePage(sheet(pageOfTab(tabIndex))); }

void PageControl::setSheetTabVisible(QWidget* sheet, bool visible) {
  const int page = pageIndexOf(sheet);
  if (page < 0) return;
  // Hiding the current tab makes Qt choose another page, which is not the user's doing.
  programmatic_ = true;
  setTabVisible(page, visible);
  programmatic_ = false;
}

bool PageControl::eventFilter(QObject* watched, QEvent* event) {
  // These events follow the sheet's own show() and hide(). Plain Show and Hide events also come
  // when the page around it changes, so a switch of pages would take tabs away.
  if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
    auto* sheet = qobject_cast<QWidget*>(watched);
    if (pageIndexOf(sheet) >= 0) setSheetTabVisible(sheet, event->type() == QEvent::ShowToParent);
  }
  return QTabWidget::eventFilter(watched, event);
}
