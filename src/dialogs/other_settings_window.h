#pragma once
// TForm25: the other settings dialog "其它设置：": the start states of the
// system settings window's toggles, the start-up press, the tray, what the
// player remembers and the album windows' transparency ([form25]). The
// designer's "其它设置" fills it (TForm6::N10Click). Moving the bar previews
// the transparency on TForm3, TForm13, TForm14 and TForm15 until the dialog
// closes; its close is its row of the settings dialogs' frame.
#include "dialogs/dialog_frame.h"

class Label;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QScrollBar;

class TForm25 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm25(QWidget* parent = nullptr);

  QGroupBox* GroupBox2 = nullptr;  // "主要设置："
  QCheckBox* CheckBox5 = nullptr;  // "开始时启动音乐": checkbox9
  QCheckBox* CheckBox6 = nullptr;  // "开始时启动提示音"
  QCheckBox* CheckBox7 = nullptr;  // "开始时启动连接"
  QCheckBox* CheckBox8 = nullptr;  // "开始时自动激活"
  Label* Label1 = nullptr;         // "启动时哪个按钮先按下："
  QComboBox* ComboBox1 = nullptr;  // down: "隐藏", "主按钮1".., "主图像1".., "主标题1"..
  QGroupBox* GroupBox1 = nullptr;  // "次要设置："
  QCheckBox* CheckBox1 = nullptr;  // "窗体总在最前面", hidden
  QCheckBox* CheckBox2 = nullptr;  // "软件不显示在任务栏上"
  QCheckBox* CheckBox3 = nullptr;  // "记录软件当前使用的介面"
  QCheckBox* CheckBox4 = nullptr;  // "软件关闭时记录当前所在位置及系统设置"
  Label* Label2 = nullptr;         // "窗体透明度："
  QScrollBar* ScrollBar1 = nullptr;  // 0..255: checkbox5
  QPushButton* BitBtn2 = nullptr;  // "退  出"
  QPushButton* BitBtn1 = nullptr;  // "确  定"

  // Fills every component from [form25] (through ProjectIni).
  void Fill();
  void ScrollBar1Change();
  // "确  定": transparency off, the backup, the ten keys, the main window
  // placed from [form3] unless the player remembers its position, close.
  void BitBtn1Click();
  void BitBtn2Click();

  // FormClose: the frame's, which runs its row (dialogs/dialog_frame.cpp).
};

extern TForm25* Form25;
