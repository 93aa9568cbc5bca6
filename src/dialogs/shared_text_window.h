#pragma once
// TForm16: the shared text settings dialog "共享文本设置".
#include "dialogs/dialog_frame.h"

class Edit;
class Shape;
class SpeedButton;
class QComboBox;

class TForm16 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm16(QWidget* parent = nullptr);

  // As the text box's "一般设置" fills them: height, width, top, left
  // (Edit1..Edit4), background colour (brush of Shape1; a press picks it),
  // alignment ("左边", "居中", "右边"), bevel ("Flat", "None", "Soft", "Tile")
  // and scroll bars ("Both", "Horizontal", "None", "Vertical").
  Edit* Edit1 = nullptr, * Edit2 = nullptr, * Edit3 = nullptr, * Edit4 = nullptr;
  Shape* Shape1 = nullptr;
  QComboBox* ComboBox1 = nullptr, * ComboBox2 = nullptr, * ComboBox3 = nullptr;

  // "确  定": undo backup, writes [memo], applies it to the text box, closes.
  void BitBtn1Click();
  // "原始文本": the text entry window TForm17 in start-text mode on
  // "\data\begin.txt" (loaded when it exists; otherwise the entry window keeps
  // the text of its last use); this dialog is disabled until it closes.
  SpeedButton* Button1 = nullptr;
  void Button1Click();
};

extern TForm16* Form16;
