#pragma once
// The caption bar a borderless tool window draws itself (as the original's
// XP form frame does): the window's caption in bold with a shadow on a blue
// band across the top of the window, a close button that asks the window to
// close, a maximise button that fills the work area of the window's screen
// and gives the window back its place and size at the next press (where the
// window has one), a minimise button (where it has one), and a drag on the
// band that keeps the pressed point under the pointer. It needs no window
// manager.
#include <QPoint>
#include <QRect>
#include <QWidget>

class Form;
class SpeedButton;

class CaptionBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 24;

  // Where the bar goes.
  enum Place {
    // Over the top kHeight pixels of the client area: the window's controls
    // leave that band free.
    OverClient,
    // Above the client area: the window grows by kHeight and its controls
    // (or its layout) move down by as much. Made as the last step of the
    // window's construction, after its controls.
    AboveClient,
  };
  // Its buttons besides the close button.
  enum Button { NoButton = 0, Maximise = 1, Minimise = 2 };

  // Named "XP_Form1"; its buttons "XP_Form1Close", "XP_Form1Maximise" and
  // "XP_Form1Minimise". As wide as the form, at its top.
  explicit CaptionBar(Form* form, Place place = OverClient, int buttons = Maximise);

  QString caption() const;
  SpeedButton* closeButton() const { return close_; }
  SpeedButton* maximiseButton() const { return maximise_; }
  SpeedButton* minimiseButton() const { return minimise_; }
  bool maximised() const { return maximised_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void makeRoom();
  void fitToForm();
  void toggleMaximised();
  Form* form_;
  SpeedButton* close_ = nullptr;
  SpeedButton* maximise_ = nullptr;
  SpeedButton* minimise_ = nullptr;
  bool maximised_ = false;
  QRect normal_;  // the window's place and size before it was maximised
  bool dragging_ = false;
  QPoint pressGlobal_;
  QPoint windowAtPress_;
};
