#pragma once
// TForm16: the shared text settings dialog "共享文本设置".
#include "dialogs/dialog_frame.h"

class Edit;
class PageControl;
class Shape;
class SpeedButton;
class QComboBox;
class QGroupBox;
class QPushButton;

class TForm16 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm16(QWidget* parent = nullptr);

  // As the text box's "一般设置" fills them. Page "大小位置": height, width,
  // top, left (Edit1..Edit4). Page "其它设置": "原始文本" (Button1), the
  // background colour (brush of Shape1; a press picks it), alignment ("左边",
  // "居中", "右边"), bevel ("Flat", "None", "Soft", "Tile") and scroll bars
  // ("Both", "Horizontal", "None", "Vertical").
  PageControl* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;  // "大小位置"
  QWidget* TabSheet2 = nullptr;  // "其它设置"
  QGroupBox* GroupBox1 = nullptr, * GroupBox2 = nullptr;
  Edit* Edit1 = nullptr, * Edit2 = nullptr, * Edit3 = nullptr, * Edit4 = nullptr;
  Shape* Shape1 = nullptr;
  QComboBox* ComboBox1 = nullptr, * ComboBox2 = nullptr, * ComboBox3 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "确  定"; no cancel: the caption bar's close writes nothing

  // "确  定": the four numbers checked (a bad one focuses its field, nothing is
  // written), the undo backup, [memo] written (a list with no item keeps its
  // key), the eight keys read back onto the text box, close.
  void BitBtn1Click();
  // "原始文本": the text entry window TForm17 in start-text mode on
  // "\data\begin.txt" (loaded when it exists; otherwise the entry window
  // starts empty); this dialog is disabled until it closes.
  SpeedButton* Button1 = nullptr;
  void Button1Click();
  void Shape1MouseDown();  // the colour picker on the swatch

  // FormClose: the frame's, which runs its row (dialogs/dialog_frame.cpp).
};

extern TForm16* Form16;
