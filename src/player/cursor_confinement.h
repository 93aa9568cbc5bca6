#pragma once
// The cursor held inside a rectangle of the screen and hidden over the
// program's windows while the browser's picture is pressed (the magnifier).
// The pointer is only held where the window system lets a program move it
// (X11); elsewhere confine() records the rectangle and does nothing else.
//
// Every way out frees it: the release, a release that never arrives (a
// dialog or another window took the mouse: the next move without a button
// down, the program losing activation, a modal window showing), so the
// cursor is never left held or hidden.
#include <QObject>
#include <QRect>

class CursorConfinement : public QObject {
 public:
  static CursorConfinement& instance();

  // Holds the cursor in rect (screen coordinates). A rectangle without area
  // (a picture not larger than the magnifier) holds it on its centre point.
  void confine(const QRect& rect);
  // Hides the cursor over the program's windows until release().
  void hideCursor();
  // Frees the cursor and shows it again; harmless when nothing is held.
  void release();

  bool active() const { return active_; }
  bool cursorHidden() const { return hidden_; }
  const QRect& rect() const { return rect_; }
  // The point of the held rectangle nearest to p.
  QPoint clamp(const QPoint& p) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CursorConfinement() = default;
  void watch(bool on);
  bool active_ = false;
  bool hidden_ = false;
  bool watching_ = false;
  QRect rect_;
};
