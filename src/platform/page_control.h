#pragma once
// The page control: pages (tab sheets) with captions on tabs. Each sheet is a
// widget that lies over its page; hiding a sheet (sheet->hide()) takes its tab
// away too, showing it gives the tab back, as the original's sheets do. The
// tab of a sheet can also be hidden for good (setTabVisible), with the sheet
// still filled and stored by its window.
//
// TabIndex counts the visible tabs only (a hidden tab has no index); -1 when
// no page is active. changed() follows a change of page by the user (a tab
// click or key), never one the program makes (the original's OnChange).
#include <QList>
#include <QTabWidget>

class PageControl : public QTabWidget {
  Q_OBJECT
 public:
  PageControl(QWidget* parent, const QString& name);

  // Adds a page whose sheet is named `sheetName`; returns the sheet (place the
  // page's controls on it).
  QWidget* addSheet(const QString& sheetName, const QString& caption);
  QWidget* sheet(int pageIndex) const;
  int pageIndexOf(const QWidget* sheet) const;

  QWidget* activePage() const;
  void setActivePage(QWidget* sheet);
  int tabIndex() const;
  void setTabIndex(int tabIndex);
  // The page of a visible tab index; -1 when there is none.
  int pageOfTab(int tabIndex) const;
  // A tab taken away for good (the sheet stays in the window).
  void setSheetTabVisible(QWidget* sheet, bool visible);

 Q_SIGNALS:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QWidget*> sheets_;
  bool programmatic_ = false;
};
