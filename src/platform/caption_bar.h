#pragma once
// The caption bar a borderless tool window draws itself (as the original's
// XP form frame does): the window's caption in bold on a blue band across the
// top of the window, a close button that asks the window to close, and a drag
// on the band that moves the window. It needs no window manager.
#include <QPoint>
#include <QWidget>

class Form;
class SpeedButton;

class CaptionBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 24;

  // Lies over the top kHeight pixels of the form, as wide as the form; the
  // form's own content starts below it. Named "XP_Form1", its close button
  // "XP_Form1Close".
  explicit CaptionBar(Form* form);

  QString caption() const;
  SpeedButton* closeButton() const { return close_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void fitToForm();
  Form* form_;
  SpeedButton* close_;
  bool dragging_ = false;
  QPoint pressGlobal_;
  QPoint windowAtPress_;
};
