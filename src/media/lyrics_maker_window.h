#pragma once
// TForm45 "歌词制作": the lyrics maker, opened from the viewer settings window
// for the song last started. "开始制作" plays the song and runs the lyrics
// clock; each "添加时间" stamps the clock text in front of the next memo line;
// "暂  停" pauses and plays on; "测  试" plays the song with the memo's lines in
// the lyrics bar ("停  止" ends a take or a test); "保存当前歌词" writes the
// memo to "<song stem>.lrc" in the music folder. Closing it ends what runs,
// closes the lyrics bar and gives the settings window back.
#include <memory>

#include "platform/form.h"

class Label;
class MediaPlayer;
class Memo;
class QPushButton;
class Timer;

class TForm45 : public Form {
  Q_OBJECT
 public:
  explicit TForm45(QWidget* parent = nullptr);
  ~TForm45() override;

  Label* Label1 = nullptr;  // "当前时间："
  Label* Label2 = nullptr;  // the clock text
  Label* Label3 = nullptr;  // the song (its file name without extension)
  Memo* Memo1 = nullptr;    // the lyric lines
  QPushButton* XP_Button1 = nullptr;  // "开始制作"
  QPushButton* XP_Button5 = nullptr;  // "暂  停" / "播  放"
  QPushButton* XP_Button4 = nullptr;  // "添加时间"
  QPushButton* XP_Button2 = nullptr;  // "测  试" / "停  止"
  QPushButton* XP_Button3 = nullptr;  // "保存当前歌词"
  std::unique_ptr<MediaPlayer> MediaPlayer1;
  Timer* Timer1 = nullptr;  // the take's clock, 1000 ms, disabled at creation

  void XP_Button1Click();
  void XP_Button2Click();
  void XP_Button3Click();
  void XP_Button4Click();
  void XP_Button5Click();
  void Timer1Timer();
  void MediaPlayer1Notify();
  void FormClose(TCloseAction& action) override;

 private:
  void playSong();
};

extern TForm45* Form45;
