#pragma once
// TForm40 "歌曲名称": the song name bar, a small borderless, semi-transparent
// strip that stays on top and shows a started song's name; its Timer1 hides
// it three seconds later. Closing it closes the music bar too. Keys pressed
// while it has the focus act on the viewer.
#include "platform/form.h"

class Label;
class Shape;
class Timer;

class TForm40 : public Form {
  Q_OBJECT
 public:
  explicit TForm40(QWidget* parent = nullptr);

  Shape* Shape1 = nullptr;  // fills the window
  Label* Label1 = nullptr;  // the song name
  Timer* Timer1 = nullptr;  // 3000 ms, disabled at creation

  void Timer1Timer();
  void FormClose(TCloseAction& action) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

extern TForm40* Form40;
