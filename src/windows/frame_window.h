#pragma once
// TForm9: the frame dialog "框架设置窗体". It edits one frame at a time: a
// window frame (the outline shape filling the main, about or system settings
// window) or one of the five decoration frames of the main window. Its
// parameter is its own caption, which the opener sets before it fills and
// shows the dialog: "Form3Shape", "Form14Shape", "Form15Shape" or "Shape1" ..
// "Shape5". Its lists hold the rows of the frame tables (project/shape_sections.h).
#include "platform/form.h"

class Edit;
class Shape;
class SpeedButton;
class QCheckBox;
class QComboBox;

class TForm9 : public Form {
  Q_OBJECT
 public:
  explicit TForm9(QWidget* parent = nullptr);

  Edit* Edit1 = nullptr;  // "高度："
  Edit* Edit2 = nullptr;  // "宽度："
  Edit* Edit3 = nullptr;  // "顶距："
  Edit* Edit4 = nullptr;  // "左距："
  Edit* Edit5 = nullptr;  // "边线粗度:"
  Shape* Shape1 = nullptr;  // swatch of the inside (brush) colour
  Shape* Shape2 = nullptr;  // swatch of the outline (pen) colour
  QComboBox* ComboBox1 = nullptr;  // "位置:" alignment rows
  QComboBox* ComboBox2 = nullptr;  // "花式:" brush style rows
  QComboBox* ComboBox3 = nullptr;  // "样式:" pen mode rows
  QComboBox* ComboBox4 = nullptr;  // "形状:" shape rows
  QCheckBox* CheckBox1 = nullptr;  // "移动": move switch of the decoration frames (not stored)
  SpeedButton* BitBtn1 = nullptr;  // "删  除"
  SpeedButton* BitBtn2 = nullptr;  // "取  消"
  SpeedButton* BitBtn3 = nullptr;  // "确  定"

  // Fills the fields from a frame: pen width, the two swatches, the rows of its
  // shape, pen mode, brush style and alignment (a value without a row leaves
  // that list as it was), height, width, top and left. CheckBox1 is untouched.
  void FillFromShape(const Shape* frame);
  // Re-reads the section of the frame named by the caption and applies it to
  // that frame (geometry and alignment for decoration frames only).
  void ApplyShapeSection();

  // OK: writes the frame's section from the fields and applies it. A field that
  // is not an integer stops at that field with the conversion message; what
  // was written before stays and the dialog stays open.
  void BitBtn3Click();
  // Delete (src/windows/frame_delete.cpp). Shown, it resets the frame the
  // dialog was opened for; hidden (the palette's delete), only the decoration
  // frame named by CurrentControlSection. Decoration frames go from the
  // highest number down.
  void BitBtn1Click();
  void BitBtn2Click();  // cancel
  void Shape1MouseDown();
  void Shape2MouseDown();
  void FormClose(TCloseAction& action) override;

 private:
  // The window frame the caption names, reset to the default record and
  // hidden, and the dialog closed; false when the caption names none.
  bool ResetWindowFrame();
  // "shape1".."shape5" for the captions "Shape1".."Shape5"; empty otherwise.
  QString DecorationSection() const;
};

extern TForm9* Form9;
