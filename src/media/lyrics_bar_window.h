#pragma once
// TForm46 "歌词显示条": the lyrics bar. Button1Click loads the lyrics of the
// song (its lyrics file, or the lyrics maker's memo for a test) and starts the
// one lyrics clock at -1 s; each tick of Timer1 (1 s) moves the clock on and
// shows the waiting line once its clock text comes, centred on the screen, 30
// pixels above the control bar over the viewer (at top 5 while the viewer
// settings window is shown). Only the waiting line is compared: a line whose
// time never comes blocks the rest. Above the screen (top -88) while neither
// the viewer nor the settings window is shown. Keys act on the viewer.
#include "platform/form.h"

class Label;
class Memo;
class QPushButton;
class Shape;
class Timer;

// The lines loaded, the line waiting to be shown, the screen width.
extern int LyricsLineCount;
extern int LyricsLineIndex;
extern int LyricsScreenWidth;

class TForm46 : public Form {
  Q_OBJECT
 public:
  explicit TForm46(QWidget* parent = nullptr);

  Shape* Shape1 = nullptr;
  Label* Label1 = nullptr;       // the line on show (hidden until the first)
  Memo* Memo1 = nullptr;         // the lines (hidden)
  QPushButton* Button1 = nullptr;  // "歌词显示" (hidden): the load
  Timer* Timer1 = nullptr;       // the lyrics clock, 1000 ms, disabled at creation

  // Throws Error when the lyrics file cannot be read (nothing changes then).
  void Button1Click();
  void Timer1Timer();
  void FormShow() override;
  void FormActivate() override;
  void FormClose(TCloseAction& action) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

extern TForm46* Form46;
