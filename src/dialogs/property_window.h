#pragma once
// TForm4: the control property dialog "一般设置". Its parameter is its caption
// (the section of the control it edits); its openers fill the fields.
#include "platform/form.h"

class Edit;
class Shape;
class QComboBox;

class TForm4 : public Form {
  Q_OBJECT
 public:
  explicit TForm4(QWidget* parent = nullptr);

  // Height, width, top, left (decimal text) and the caption.
  Edit* Edit1 = nullptr, * Edit2 = nullptr, * Edit3 = nullptr, * Edit4 = nullptr, * Edit5 = nullptr;
  // Glyph layout row of a button: 0 below, 1 left, 2 right, 3 above.
  QComboBox* ComboBox1 = nullptr;
  // Colour swatch: a button's font colour or a label's background colour.
  Shape* Shape1 = nullptr;

  // Enables the window being edited again (TForm6.Label1: "2" the main and rim
  // windows and the palette, "4" the system settings window, "5" the about
  // window) and shows the designer.
  void FormClose(TCloseAction& action) override;
  // The title page "标题" (hidden for pictures).
  QWidget* TabSheet2 = nullptr;
};

extern TForm4* Form4;
