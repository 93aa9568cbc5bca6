#pragma once
// TForm4: the control property dialog "一般设置". It edits the size, place,
// text, text or background colour and glyph layout of one control of the
// album windows. Its parameter is its own caption: the control's id, written
// by the opener ("Sbutton3", "Button7", "Pic2", "Slabel1", "label4",
// "spicture1", "标题栏设置：", "ok2", ...; see dialogs/property_targets.h).
// The opener also fills the fields from the live control; for a title of the
// main window it hides ComboBox1, captions Label6 "背景色：" and moves Shape1 to
// 88; for a picture it hides the page TabSheet2. Every close puts those back
// and centres the dialog on the screen.
#include "dialogs/dialog_frame.h"

class Edit;
class Label;
class PageControl;
class Shape;
class QComboBox;
class QGroupBox;
class QPushButton;

class TForm4 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm4(QWidget* parent = nullptr);

  PageControl* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;  // "大小"
  QWidget* TabSheet2 = nullptr;  // "标题"
  QGroupBox* GroupBox1 = nullptr;  // "大小设置，数值一般不超过800："
  QGroupBox* GroupBox2 = nullptr;  // "标题设置："
  // Height, width, top, left (decimal text) and the control's text.
  Edit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
  // "高度：", "宽度：", "顶距：", "左距：", "标题：", and Label6 "方式：" or "背景色：".
  Label *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
        *Label6 = nullptr;
  // A button's glyph layout: "bottom", "left", "right", "top"; its index is `ltems`.
  QComboBox* ComboBox1 = nullptr;
  // A button's font colour or a title's background colour.
  Shape* Shape1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "确  定"

  // "确  定": Edit1..Edit4 must be integers (a bad one is reported, focused,
  // and nothing happens); then the control of the caption's id is written
  // (after the undo backup) and applied, and the dialog closes. An id of no
  // control writes nothing and closes.
  void BitBtn1Click();
  // Every close: the row of the frame, the page and the colour row put back,
  // centred on the screen.
  void FormClose(TCloseAction& action) override;
  // The colour picker for Shape1.
  void Shape1MouseDown();
};

extern TForm4* Form4;
