/*
 * Gives a form its own caption band: a child widget across the form's top that paints the title,
 * holds the buttons and turns a left-button drag into moves of the form. An event filter on the
 * form keeps the band's width and text in step with the form's size and title. The maximised flag
 * is shared: it decides what the next maximise press does and blocks dragging.
 */
#include "platform/caption_bar.h"

#include <QEvent>
#include <QLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "platform/desktop_bounds.h"
#include "platform/form.h"
#include "platform/speed_button.h"

namespace {
constexpr int kButtonWidth = 22;
constexpr int kButtonStep = 24;  // from one button's left edge to the next
}  // namespace

CaptionBar::CaptionBar(Form* form, Place place, int buttons) : QWidget(form), form_(form) {
  setObjectName(QStringLiteral("XP_Form1"));
  if (place == AboveClient) makeRoom();
  const auto button = [this](const char* name, const QString& caption) {
    auto* b = new SpeedButton(this, QString::fromLatin1(name));
    b->setCaption(caption);
    return b;
  };
  close_ = button("XP_Form1Close", QStringLiteral("×"));
  connect(close_, &SpeedButton::clicked, form, [form] { form->Close(); });
  if (buttons & Maximise) {
    maximise_ = button("XP_Form1Maximise", QStringLiteral("□"));
    connect(maximise_, &SpeedButton::clicked, this, [this] { toggleMaximised(); });
  }
  if (buttons & Minimise) {
    minimise_ = button("XP_Form1Minimise", QStringLiteral("_"));
    connect(minimise_, &SpeedButton::clicked, form, [form] { form->showMinimized(); });
  }
  form->installEventFilter(this);
  // Called directly because the filter sees only later resizes; any growth in makeRoom() came
  // before it was installed.
  fitToForm();
  raise();
}

QString CaptionBar::caption() const { return form_->Caption(); }

void CaptionBar::makeRoom() {
  QLayout* layout = form_->layout();
  if (layout) {
    QMargins margins = layout->contentsMargins();
    margins.setTop(margins.top() + kHeight);
    layout->setContentsMargins(margins);
  }
  for (QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // The bar is already a child of the form here, so it must skip itself. Children in the layout
    // move with its top margin and would otherwise shift twice.
    if (child == this || child->isWindow() || (layout && layout->indexOf(child) >= 0)) continue;
    child->move(child->x(), child->y() + kHeight);
  }
  form_->SetClientHeight(form_->ClientHeight() + kHeight);
}

void CaptionBar::fitToForm() {
  setGeometry(0, 0, form_->width(), kHeight);
  // Places buttons from the right, and an absent one leaves no gap: in a form 300 wide they start
  // at 274, 250 and 226.
  int left = width() - kButtonStep - 2;
  for (SpeedButton* b : {close_, maximise_, minimise_}) {
    if (!b) continue;
    b->setBounds(left, 2, kButtonWidth, kHeight - 4);
    left -= kButtonStep;
  }
}

void CaptionBar::toggleMaximised() {
  if (maximised_) {
    maximised_ = false;
    form_->setGeometry(normal_);
    return;
  }
  const QScreen* screen = DesktopBounds::screenOf(form_);
  if (!screen) return;
  // Must be saved before the form is resized, as it is what the next press restores.
  normal_ = form_->geometry();
  maximised_ = true;
  form_->setGeometry(DesktopBounds::workArea(screen));
}

bool CaptionBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_) {
    if (event->type() == QEvent::Resize) fitToForm();
    if (event->type() == QEvent::WindowTitleChange) update();
  }
  // The base class returns false, so the form still handles the event itself.
  return QWidget::eventFilter(watched, event);
}

void CaptionBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient band(0, 0, 0, height());
  band.setColorAt(0, QColor(0, 84, 227));
  band.setColorAt(1, QColor(0, 61, 178));
  p.fillRect(rect(), band);
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  int buttonsLeft = width();
  for (const SpeedButton* b : {close_, maximise_, minimise_})
    if (b) buttonsLeft = qMin(buttonsLeft, b->x());
  // The text ends where the leftmost button begins: at width 300 with two buttons, it spans 8 to
  // 249.
  const QRect text = rect().adjusted(8, 0, -(width() - buttonsLeft), 0);
  // Caption with its shadow.
  p.setPen(QColor(10, 24, 131));
  p.drawText(text.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, caption());
  p.setPen(Qt::white);
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption());
}

// A maximised window stays where it is: the drag moves a window of its own size.
void CaptionBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || maximised_) return;
  dragging_ = true;
  pressGlobal_ = event->globalPosition().toPoint();
  windowAtPress_ = form_->pos();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  // Global coordinates are needed because the bar moves with the form. Pressed at (150,110) with
  // the form at (100,100), a pointer at (170,115) puts it at (120,105).
  form_->move(windowAtPress_ + event->globalPosition().toPoint() - pressGlobal_);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}
