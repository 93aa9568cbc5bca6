#pragma once
// TForm5: the window settings dialog "窗体设置". One page per album window, in
// this order (the fourth page's tab is hidden; the visible tab indices are
// 0..5):
//   TabSheet1 "启动窗体" [form1] start window        GroupBox1
//   TabSheet2 "修饰窗体" [form2] decoration window   GroupBox7
//   TabSheet3 "主窗体"   [form3] main window         GroupBox4
//   TabSheet4 "副窗体"   [form4] (no window)          GroupBox10
//   TabSheet5 "结束窗体" [form5] end window          GroupBox13
//   TabSheet7 "系统设置窗体" [form15] system settings GroupBox19
//   TabSheet6 "关于窗体" [form14] about window       GroupBox16
// Each page has a size mode (a radio group), four size edits (height, width,
// top, left), a colour swatch and a background picture path with its picker;
// the pages are rows of one table (window_settings_pages.cpp) and one routine
// fills, stores and enables them all.
//
// The designer's TForm6.Button1Click fills every page from the project file
// and opens the dialog (window_settings_filler.cpp); its OK stores every page
// and applies it to the about, system settings, main and end windows
// (window_settings_store.cpp); "浏览窗体" switches the album window the
// designer edits.
#include <QString>

#include "dialogs/dialog_frame.h"

class Edit;
class OpenDialog;
class PageControl;
class RadioGroup;
class Shape;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TForm5 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm5(QWidget* parent = nullptr);

  PageControl* PageControl1 = nullptr;
  QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr,
          *TabSheet5 = nullptr, *TabSheet6 = nullptr, *TabSheet7 = nullptr;
  QGroupBox *GroupBox1 = nullptr, *GroupBox4 = nullptr, *GroupBox7 = nullptr, *GroupBox10 = nullptr,
            *GroupBox13 = nullptr, *GroupBox16 = nullptr, *GroupBox19 = nullptr;

  // Show boxes "显示窗体" (CheckBox11, 12, 14), the hidden show flags of the
  // main and secondary pages (CheckBox1, 2), "背景宿放" (CheckBox3, 4, 6..9),
  // "窗体可移动" (5, 10, 15), "跟随主窗体移动" (16, 18), "与主窗体同时激活" (17, 19).
  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
            *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr, *CheckBox8 = nullptr,
            *CheckBox9 = nullptr, *CheckBox10 = nullptr, *CheckBox11 = nullptr, *CheckBox12 = nullptr,
            *CheckBox13 = nullptr, *CheckBox14 = nullptr, *CheckBox15 = nullptr, *CheckBox16 = nullptr,
            *CheckBox17 = nullptr, *CheckBox18 = nullptr, *CheckBox19 = nullptr;
  // Size modes of the start (2), main (4), decoration (6), secondary (8), end
  // (10), about (12) and system settings (14) pages.
  RadioGroup *RadioGroup2 = nullptr, *RadioGroup4 = nullptr, *RadioGroup6 = nullptr,
             *RadioGroup8 = nullptr, *RadioGroup10 = nullptr, *RadioGroup12 = nullptr,
             *RadioGroup14 = nullptr;
  Edit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
       *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr,
       *Edit11 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr,
       *Edit16 = nullptr, *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr,
       *Edit21 = nullptr, *Edit22 = nullptr, *Edit23 = nullptr, *Edit24 = nullptr, *Edit25 = nullptr,
       *Edit26 = nullptr, *Edit27 = nullptr, *Edit28 = nullptr, *Edit29 = nullptr, *Edit30 = nullptr,
       *Edit31 = nullptr, *Edit32 = nullptr, *Edit33 = nullptr, *Edit34 = nullptr, *Edit35 = nullptr,
       *Edit36 = nullptr, *Edit37 = nullptr, *Edit38 = nullptr, *Edit39 = nullptr, *Edit40 = nullptr,
       *Edit41 = nullptr;
  // Window colours, one per page (Shape1 start .. Shape7 system settings).
  Shape *Shape1 = nullptr, *Shape2 = nullptr, *Shape3 = nullptr, *Shape4 = nullptr, *Shape5 = nullptr,
        *Shape6 = nullptr, *Shape7 = nullptr;
  // Start kinds (1 picture, 2 web page (hidden), 9 video) and the background
  // choices "不使用背景"/"使用背景" (3/4 main, 5/6 decoration, 7/8 secondary,
  // 10/11 system settings).
  QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
               *RadioButton4 = nullptr, *RadioButton5 = nullptr, *RadioButton6 = nullptr,
               *RadioButton7 = nullptr, *RadioButton8 = nullptr, *RadioButton9 = nullptr,
               *RadioButton10 = nullptr, *RadioButton11 = nullptr;
  // Pickers: Button1, 3, 4, 6, 8, 9 pictures, Button7 the start video, Button2
  // the start web page (hidden), Button5 the secondary page's picture;
  // Button10 "浏览窗体".
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
              *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr,
              *Button9 = nullptr, *Button10 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "确  定"
  QPushButton* BitBtn2 = nullptr;  // "退  出"
  OpenDialog* OpenDialog1 = nullptr;
  OpenDialog* OpenPictureDialog1 = nullptr;

  // Components by number (nullptr outside their range).
  Edit* edit(int n) const;
  QCheckBox* checkBox(int n) const;
  RadioGroup* radioGroup(int n) const;
  Shape* shape(int n) const;
  QRadioButton* radioButton(int n) const;
  QPushButton* button(int n) const;

  // The page whose group box is given becomes the active page (the openers
  // choose the page this way); the box is shown.
  void ShowGroupBox(QGroupBox* box);

  // Fills every page from the project file (through ProjectIni) and enables
  // its controls as its values say: the filler's steps 1 to 10.
  void FillPages();

  // FormActivate (the frame's, once per showing): a stretched main window
  // (WindowAdjustState 1) is taken back, BaseFolderLength is set to the length
  // of TForm1.Edit1, the first two tabs keep their page.
  void DialogActivate() override;
  // A page change by the user refills every page: unconfirmed edits are dropped.
  void PageControl1Change();

  // Size modes: enable the page's size edits; the start and decoration pages
  // at "自定义" refill them from the project file (width default 480).
  void RadioGroup2Click();
  void RadioGroup4Click();
  void RadioGroup6Click();
  void RadioGroup8Click();
  void RadioGroup10Click();
  void RadioGroup12Click();
  void RadioGroup14Click();
  // Start kinds: the kind's path edit and picker enabled (the other kinds'
  // disabled) and its path reloaded from the project file.
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton9Click();
  // Background choices: "不使用背景" disables the page's path edit and picker,
  // "使用背景" enables them.
  void RadioButton3Click();
  void RadioButton4Click();
  void RadioButton5Click();
  void RadioButton6Click();
  void RadioButton10Click();
  void RadioButton11Click();
  // Show boxes: unticked, every control of the page is disabled; ticked, they
  // are enabled again as the page's size mode and choices say.
  void CheckBox11Click();
  void CheckBox12Click();
  void CheckBox14Click();
  // Swatches: the colour picker.
  void Shape1MouseDown();
  void Shape2MouseDown();
  void Shape3MouseDown();
  void Shape4MouseDown();
  void Shape5MouseDown();
  void Shape6MouseDown();
  void Shape7MouseDown();
  // Pickers. The picture and video pickers pass the file through the import
  // check (TForm3.Button9Click, through Edit31); the page's path edit gets the
  // file's album path, and keeps its text when the user declines the copy.
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  // "浏览窗体": the designer edits the window of the active page; then the
  // docked designer bar is set aside (-5 becomes -65) and the dialog closes.
  void Button10Click();
  // "确  定": checks every number it will store, reminds of the full-screen
  // settings, takes the undo backup, stores the seven pages and applies them
  // to TForm14, TForm15, TForm3 and TForm13, then closes.
  void BitBtn1Click();
  // "退  出": closes.
  void BitBtn2Click();

  // FormClose: the frame's, which runs its row (dialogs/dialog_frame.cpp).

 private:
  void CreatePages();
};

extern TForm5* Form5;
