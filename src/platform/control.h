#pragma once
// What every album control shares: its component name (objectName), VCL-like
// geometry setters, the cursor number, the hint, and alignment in its parent
// (alTop, alClient, ...: the control follows the parent's size).
#include <QString>
#include <QWidget>

enum class Align { None, Top, Bottom, Left, Right, Client };

class Control : public QWidget {
  Q_OBJECT
 public:
  Control(QWidget* parent, const QString& name);

  // Geometry in the parent's client pixels, set one at a time as the album
  // does (negative sizes become 0).
  void setLeft(int left);
  void setTop(int top);
  void setWidth(int width);
  void setHeight(int height);
  void setBounds(int left, int top, int width, int height);
  int left() const { return x(); }
  int top() const { return y(); }

  // Cursor by the album's number (0 arrow, -21 hand, -22 four-way move).
  void setCursorNumber(int number);
  int cursorNumber() const { return cursorNumber_; }

  // Hint text, shown as the tooltip while showHint is on (default on).
  void setHintText(const QString& hint);
  const QString& hintText() const { return hint_; }
  void setShowHint(bool show);
  bool showHint() const { return showHint_; }

  // The mouse buttons held at the mouse event being reported (the shift
  // state's buttons of OnMouseDown, OnMouseMove and OnMouseUp).
  Qt::MouseButtons heldButtons() const { return heldButtons_; }

  // Alignment in the parent: an aligned control takes its edge (keeping its
  // height or width) or the whole client area, now and when the parent resizes.
  void setAlign(Align align);
  Align align() const { return align_; }

  // Re-applies the alignment (called on parent resize).
  void realign();

 Q_SIGNALS:
  // The original's mouse events, in client coordinates. clicked() follows a
  // left press and release on the control (OnClick). Emitted under guard().
  void clicked();
  void doubleClicked();
  void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void mouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
  void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void mouseEnter();
  void mouseLeave();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  // True between a left press on the control and its release.
  bool leftPressed() const { return leftPressed_; }
  // Labels, pictures and panels report the click before the mouse-up; the
  // speed button reports the mouse-up first.
  virtual bool clickBeforeMouseUp() const { return true; }

 private:
  void updateToolTip();
  int cursorNumber_ = 0;
  QString hint_;
  bool showHint_ = true;
  Align align_ = Align::None;
  bool filtering_ = false;
  bool leftPressed_ = false;
  Qt::MouseButtons heldButtons_;
};
