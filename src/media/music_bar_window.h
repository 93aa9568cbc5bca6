#pragma once
// TForm39 "音乐控制条": the music bar of the picture viewer's background
// music, five flat buttons on a borderless, semi-transparent strip that stays
// on top. "|>" switches the music on ("||") or off; while it is on, "|<",
// "<", ">" and ">|" start the first, previous, next and last song and show its
// name for three seconds. Failures are silent: a song that cannot start hands
// over to the song timer (media/viewer_music.h). Keys pressed while the bar
// has the focus act on the viewer.
#include "platform/form.h"
#include "platform/speed_button.h"

class TForm39 : public Form {
  Q_OBJECT
 public:
  explicit TForm39(QWidget* parent = nullptr);

  // The song buttons: "|<" first, "<" previous, "|>" play or stop ("||" while
  // playing), ">" next, ">|" last.
  SpeedButton* FlatSpeedButton5 = nullptr;
  SpeedButton* FlatSpeedButton6 = nullptr;
  SpeedButton* FlatSpeedButton7 = nullptr;
  SpeedButton* FlatSpeedButton8 = nullptr;
  SpeedButton* FlatSpeedButton9 = nullptr;

  // The buttons' commands; the viewer's keys "8", "4", "5", "6", "2" press them.
  void FlatSpeedButton5Click();
  void FlatSpeedButton6Click();
  void FlatSpeedButton7Click();
  void FlatSpeedButton8Click();
  void FlatSpeedButton9Click();

  enum class SongStep { First, Previous, Next, Last };
  // The song a button starts, from the current index and the playlist's size.
  static int songAfter(SongStep step, int index, int count);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void pressSongButton(SongStep step);
};

extern TForm39* Form39;
