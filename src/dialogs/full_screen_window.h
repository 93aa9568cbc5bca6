#pragma once
// TForm26: the full-screen dialog "全屏设置：". The screen resolution the album
// asks for while it plays ([forms] part: 0 no change, 1 640*480, 2 800*600,
// 3 1024*768) and whether the window settings stop reminding of it ([forms]
// hint, the box "不再提示", written and never read back). Its OK also switches
// the screen at once; the switch is the display service's, which on this
// desktop changes nothing. Opened by the designer's "全屏设置" and by the
// window settings' OK; its close is its row of the frame (dialog_frame.h).
#include "dialogs/dialog_frame.h"

class Label;
class QCheckBox;
class QComboBox;
class QPushButton;

class TForm26 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm26(QWidget* parent = nullptr);

  Label* Label1 = nullptr;  // "你选用了全屏设置，请设置你运行软件时屏幕的分辩率："
  QComboBox* ComboBox1 = nullptr;  // "无变化", "640*480", "800*600", "1024*768"
  QCheckBox* CheckBox1 = nullptr;  // "不再提示"
  // Hidden: the screen width and height as decimal text.
  Label* Label2 = nullptr;
  Label* Label3 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "确  定"
  QPushButton* BitBtn2 = nullptr;  // "取  消"

  // FormActivate (the frame's, once per showing): ComboBox1 shows the [forms] part.
  void DialogActivate() override;
  // The undo backup, [forms] part and hint, the switch, the palette laid out
  // for the screen, close. "无变化" switches back to the size the player
  // recorded at its start (per-user part.width, part.height) when the screen
  // differs from it; without them nothing is switched.
  void BitBtn1Click();
  // The undo backup, [forms] hint, close.
  void BitBtn2Click();

 private:
  void readScreenSize();
};

extern TForm26* Form26;
