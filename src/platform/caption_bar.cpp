#include "platform/caption_bar.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "platform/form.h"
#include "platform/speed_button.h"

CaptionBar::CaptionBar(Form* form) : QWidget(form), form_(form) {
  setObjectName(QStringLiteral("XP_Form1"));
  close_ = new SpeedButton(this, QStringLiteral("XP_Form1Close"));
  close_->setCaption(QStringLiteral("×"));
  connect(close_, &SpeedButton::clicked, form, [form] { form->Close(); });
  form->installEventFilter(this);
  fitToForm();
  raise();
}

QString CaptionBar::caption() const { return form_->Caption(); }

void CaptionBar::fitToForm() {
  setGeometry(0, 0, form_->width(), kHeight);
  close_->setBounds(width() - 26, 2, 22, kHeight - 4);
}

bool CaptionBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_) {
    if (event->type() == QEvent::Resize) fitToForm();
    if (event->type() == QEvent::WindowTitleChange) update();
  }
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
  const QRect text = rect().adjusted(8, 0, -(width() - close_->x()), 0);
  // Caption with its shadow.
  p.setPen(QColor(10, 24, 131));
  p.drawText(text.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, caption());
  p.setPen(Qt::white);
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption());
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  pressGlobal_ = event->globalPosition().toPoint();
  windowAtPress_ = form_->pos();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  form_->move(windowAtPress_ + event->globalPosition().toPoint() - pressGlobal_);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}
