#pragma once
// TForm24: the batch control settings dialog "快捷控件设置". Three panels work
// on whole groups of the main window's controls: "属性设置：" shows the first N
// of a group and gives one property to the 30 controls of a kind, "大小设置："
// gives a group one size, "排列设置：" lays a group out in a grid. Each OK
// writes the sections and sets the live controls in the same press, as one
// command with one undo point; none closes the dialog. Its look and its close
// are its row of the settings dialogs' frame (dialogs/dialog_frame.h).
#include "dialogs/dialog_frame.h"

class Edit;
class Image;
class Label;
class OpenDialog;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QMenu;
class QAction;
class QPushButton;
class SpeedButton;

class TForm24 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm24(QWidget* parent = nullptr);

  // "属性设置："
  QGroupBox* GroupBox3 = nullptr;
  Label* Label1 = nullptr;        // "显示："; also holds the title switches and cursor
  QComboBox* ComboBox1 = nullptr; // group to show
  QComboBox* ComboBox2 = nullptr; // how many (typed or picked)
  Label* Label20 = nullptr;       // "个"
  QPushButton* Button1 = nullptr; // "OK": show the first N
  QFrame* Bevel1 = nullptr;
  QComboBox* ComboBox4 = nullptr; // kind
  QComboBox* ComboBox5 = nullptr; // property of the kind
  QCheckBox* CheckBox1 = nullptr; // "反值"
  QPushButton* Button2 = nullptr; // "OK": the property to the kind
  SpeedButton* SpeedButton3 = nullptr;
  // "大小设置："
  QGroupBox* GroupBox4 = nullptr;
  Label* Label6 = nullptr;        // "大小："
  QComboBox* ComboBox3 = nullptr; // group to size
  Label* Label2 = nullptr;        // "高度："
  Edit* Edit1 = nullptr;          // height
  Label* Label3 = nullptr;        // "宽度："
  Edit* Edit2 = nullptr;          // width
  QPushButton* Button3 = nullptr; // "OK": the size
  SpeedButton* SpeedButton4 = nullptr;
  // "排列设置："
  QGroupBox* GroupBox2 = nullptr;
  Label *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr,
        *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr,
        *Label18 = nullptr, *Label19 = nullptr;
  QComboBox* ComboBox6 = nullptr; // group to arrange
  Edit* Edit5 = nullptr;          // first left
  Edit* Edit6 = nullptr;          // first top
  QComboBox* ComboBox8 = nullptr; // members per row
  Edit* Edit7 = nullptr;          // horizontal gap
  Edit* Edit8 = nullptr;          // vertical gap
  QPushButton* Button4 = nullptr; // "OK": the grid
  SpeedButton* SpeedButton1 = nullptr;
  // The panel menu.
  QMenu* PopupMenu1 = nullptr;
  QAction *N1 = nullptr, *N2 = nullptr, *N3 = nullptr, *N4 = nullptr, *N5 = nullptr;
  OpenDialog* OpenDialog1 = nullptr;
  // Held values: the button font, `Flat` and cursor; the picture switches and
  // cursor; the title font (the title switches and cursor are on Label1).
  SpeedButton* SpeedButton2 = nullptr;
  Image* Image1 = nullptr;
  Label* Label4 = nullptr;

  void ComboBox1Change();
  void ComboBox3Change();
  void ComboBox4Change();
  void ComboBox5Change();
  void ComboBox6Change();
  void Button1Click();  // show the first N of a group
  void Button2Click();  // one property to the 30 controls of a kind
  void Button3Click();  // one size to a group
  void Button4Click();  // the grid
  void SpeedButton1Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void N1Click();  // "属性设置"
  void N2Click();  // "大小设置"
  void N3Click();  // "排列设置"
  void N5Click();  // "全部显示"

 private:
  void arrange();
  void popUpPanelMenu();
};

extern TForm24* Form24;
