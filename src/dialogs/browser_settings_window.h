#pragma once
// TForm23: the picture browser settings dialog "图像浏览器设置".
#include "dialogs/dialog_frame.h"

class Edit;
class Shape;

class TForm23 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm23(QWidget* parent = nullptr);

  // As the browser's "一般设置" fills them: panel height, width, top, left
  // (Edit1..Edit4), frame line widths (Edit5 outer, Edit6 inner), the small
  // browser's height and width (Edit7, Edit8); colours of the outer and inner
  // frames and of the background (brush colours of Shape1..Shape3; a press on
  // a shape picks its colour).
  Edit* Edit1 = nullptr, * Edit2 = nullptr, * Edit3 = nullptr, * Edit4 = nullptr;
  Edit* Edit5 = nullptr, * Edit6 = nullptr, * Edit7 = nullptr, * Edit8 = nullptr;
  Shape* Shape1 = nullptr, * Shape2 = nullptr, * Shape3 = nullptr;

  // "确  定": undo backup, writes [picshell] and [form22], applies them, closes.
  void BitBtn1Click();
};

extern TForm23* Form23;
