/*
 * Lets the user edit one frame shape and carries its values between the shape, the fields and the
 * project's ini section. Whatever acts on the frame first passes the dialog's caption to
 * frameOfCaption, which yields the section, the shape and a number that tells window frames (0)
 * from decoration frames (1 to 5). OK writes the fields to the section, then has the section read
 * back onto the shape, so the screen follows the file rather than the fields. The caption must
 * therefore stay unchanged from opening to closing.
 */
#include "windows/frame_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "album_files/ini_file.h"
#include "designer/section_defaults.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "platform/caption_bar.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/services.h"
#include "platform/str_to_int.h"
#include "player/main_window.h"
#include "project/project_keys.h"
#include "project/project_state.h"
#include "project/shape_sections.h"
#include "windows/about_window.h"
#include "windows/design_time.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

TForm9* Form9 = nullptr;

namespace {

// The frame a caption or a section names.
struct Frame {
  // A section can be set while the shape is null, when the window that owns the shape does not
  // exist; callers test valid() and not the section.
  QString section;
  Shape* shape = nullptr;
  int number = 0;  // 1..5 for the decoration frames, 0 for a window frame
  bool valid() const { return shape != nullptr; }
  // Decoration frames 1 to 5 get the numbers 6 to 10 here, while a window frame passes 0. Shape3,
  // for example, becomes 8.
  ShapeMember member() const { return {section, shape, number ? number + 5 : 0}; }
};

// The index is one above the frame's number: Shape1 is shape(2) and Shape5 is shape(6).
Shape* decorationShape(int k) { return Form3 ? Form3->shape(k + 1) : nullptr; }

// Matching is exact and case-sensitive: "Shape3" gives section "shape3", shape(4) and number 3,
// while "shape3" matches nothing.
Frame frameOfCaption(const QString& caption) {
  struct Row {
    const char* caption;
    const char* section;
  };
  static const Row kWindowFrames[] = {
      {"Form3Shape", "form3shape"}, {"Form14Shape", "form14shape"}, {"Form15Shape", "form15shape"}};
  // Looked up on each call, so a window created or destroyed since the last call is seen. A
  // missing one leaves null here and makes the result invalid.
  Shape* const windowShapes[] = {Form3 ? Form3->Shape1 : nullptr, Form14 ? Form14->Shape1 : nullptr,
                                 Form15 ? Form15->Shape1 : nullptr};
  for (int i = 0; i < 3; ++i)
    if (caption == QLatin1String(kWindowFrames[i].caption))
      return {QString::fromLatin1(kWindowFrames[i].section), windowShapes[i], 0};
  for (int k = 1; k <= 5; ++k)
    if (caption == QStringLiteral("Shape") + QString::number(k))
      return {QStringLiteral("shape") + QString::number(k), decorationShape(k), k};
  // An unknown caption yields a null shape, on which the callers return without writing.
  return {};
}

// Throws instead of returning null, so callers can use the reference at once. They call it before
// UndoBackup::take(), so with no project open no backup is taken either.
IniFile& loaderFile() {
  if (!LoaderIni) throw Error(QStringLiteral("The project file is not open"));
  return *LoaderIni;
}

// Changes the swatch alone; frame and file keep their colour until OK. If the picker returns false
// the swatch stays as it was.
void pickSwatch(Shape* swatch) {
  QColor colour = Colours::toQColor(swatch->brushColor());
  if (Services::pickers().colour(colour)) swatch->setBrushColor(Colours::fromQColor(colour));
}

Label* caption(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* label = new Label(parent, QString::fromLatin1(name));
  label->setCaption(text);
  label->move(x, y);
  label->show();
  return label;
}

QComboBox* list(QWidget* parent, const char* name, const QStringList& items, const QString& hint,
                int x, int y) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->addItems(items);
  Hints::setText(box, hint);
  box->setGeometry(x, y, 100, 22);
  return box;
}

Edit* field(QWidget* parent, const char* name, const QString& hint, int x, int y) {
  auto* edit = new Edit(parent, QString::fromLatin1(name));
  edit->setHintText(hint);
  edit->setBounds(x, y, 60, 22);
  edit->show();
  return edit;
}

Shape* swatch(QWidget* parent, const char* name, const QString& hint, int x, int y) {
  auto* shape = new Shape(parent, QString::fromLatin1(name));
  shape->setHintText(hint);
  shape->setBounds(x, y, 41, 22);
  shape->show();
  return shape;
}

}  // namespace

TForm9::TForm9(QWidget* parent) : Form("Form9", parent) {
  SetCaption(QStringLiteral("框架设置窗体"));
  // No frame of its own: it draws its caption bar, with or without a window manager.
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  // The caption bar lies over the client area, so everything placed directly on the form is moved
  // down by its height. Positions inside the group box are relative to the box and need no shift.
  const int top = CaptionBar::kHeight;
  SetClientWidth(330);
  SetClientHeight(top + 262);

  auto* group = new QGroupBox(QStringLiteral("设置："), this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  group->setGeometry(8, top + 8, 314, 206);
  caption(group, "Label1", QStringLiteral("高度："), 12, 28);
  Edit1 = field(group, "Edit1", QStringLiteral("控件的Height值，以像素为单位。"), 60, 24);
  caption(group, "Label2", QStringLiteral("宽度："), 164, 28);
  Edit2 = field(group, "Edit2", QStringLiteral("控件的Width值，以像素为单位。"), 212, 24);
  caption(group, "Label3", QStringLiteral("顶距："), 12, 58);
  Edit3 = field(group, "Edit3", QStringLiteral("控件与主窗体最顶端的距离"), 60, 54);
  caption(group, "Label4", QStringLiteral("左距："), 164, 58);
  Edit4 = field(group, "Edit4", QStringLiteral("控件与主窗体最左边的距离"), 212, 54);
  caption(group, "Label5", QStringLiteral("内框颜色:"), 12, 88);
  Shape1 = swatch(group, "Shape1", QStringLiteral("点击选择内框颜色。"), 80, 84);
  caption(group, "Label6", QStringLiteral("外框颜色:"), 164, 88);
  Shape2 = swatch(group, "Shape2", QStringLiteral("点击选择外框颜色。"), 232, 84);
  caption(group, "Label7", QStringLiteral("位置:"), 12, 118);
  ComboBox1 = list(group, "ComboBox1", ShapeKeys::alignItems(), QStringLiteral("选择控件的摆放位置"), 52, 114);
  caption(group, "Label8", QStringLiteral("花式:"), 164, 118);
  ComboBox2 = list(group, "ComboBox2", ShapeKeys::styleItems(), QStringLiteral("选择控件的花纹布局"), 204, 114);
  caption(group, "Label9", QStringLiteral("样式:"), 12, 148);
  ComboBox3 = list(group, "ComboBox3", ShapeKeys::modeItems(), QStringLiteral("选择控件的显示样式"), 52, 144);
  caption(group, "Label10", QStringLiteral("形状:"), 164, 148);
  ComboBox4 = list(group, "ComboBox4", ShapeKeys::shapeItems(), QStringLiteral("选择控件的形状"), 204, 144);
  caption(group, "Label11", QStringLiteral("边线粗度:"), 12, 178);
  Edit5 = field(group, "Edit5", QStringLiteral("边线粗细，只能输入正整数。"), 80, 174);
  CheckBox1 = new QCheckBox(QStringLiteral("移动"), group);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  Hints::setText(CheckBox1, QStringLiteral("选中后可以随意移动控件。"));
  CheckBox1->setGeometry(204, 174, 90, 22);
  // Style, mode and shape lists use the enumerator itself as the row, so their items must keep the
  // order of those enumerators. Alignment has its own row order and goes through rowOfAlign.
  ComboBox1->setCurrentIndex(ShapeKeys::rowOfAlign(Align::None));
  ComboBox2->setCurrentIndex(Shape::Solid);
  ComboBox3->setCurrentIndex(Shape::PmCopy);
  ComboBox4->setCurrentIndex(Shape::Rectangle);

  struct ButtonRow {
    SpeedButton** button;
    const char* name;
    const char* caption;
    int left;
    void (TForm9::*handler)();
  };
  // Each row holds the address of a member pointer, so the loop can store the new button in the
  // member itself.
  const ButtonRow buttons[] = {{&BitBtn1, "BitBtn1", "删  除", 16, &TForm9::BitBtn1Click},
                               {&BitBtn2, "BitBtn2", "取  消", 128, &TForm9::BitBtn2Click},
                               {&BitBtn3, "BitBtn3", "确  定", 240, &TForm9::BitBtn3Click}};
  for (const ButtonRow& b : buttons) {
    SpeedButton* button = new SpeedButton(this, QString::fromLatin1(b.name));
    button->setCaption(QString::fromUtf8(b.caption));
    button->setBounds(b.left, top + 226, 75, 25);
    button->show();
    *b.button = button;
    // The handler is copied into the lambda, because the table is local and is gone once the
    // constructor returns.
    connect(button, &SpeedButton::clicked, this, guarded([this, h = b.handler] { (this->*h)(); }));
  }
  new CaptionBar(this, CaptionBar::OverClient, CaptionBar::NoButton);
  connect(Shape1, &Control::mouseDown, this, guarded([this](auto...) { Shape1MouseDown(); }));
  connect(Shape2, &Control::mouseDown, this, guarded([this](auto...) { Shape2MouseDown(); }));
}

// A null frame leaves all fields as they are.
void TForm9::FillFromShape(const Shape* frame) {
  if (!frame) return;
  Edit5->setText(QString::number(frame->penWidth()));
  Shape1->setBrushColor(frame->brushColor());
  // Both swatches show their colour in the brush, so the frame's pen colour goes into a brush
  // here; BitBtn3Click reads it back from there as `wcolor`.
  Shape2->setBrushColor(frame->penColor());
  ComboBox4->setCurrentIndex(frame->shapeType());
  ComboBox3->setCurrentIndex(frame->penMode());
  ComboBox2->setCurrentIndex(frame->brushStyle());
  if (const int row = ShapeKeys::rowOfAlign(frame->align()); row >= 0) ComboBox1->setCurrentIndex(row);
  Edit1->setText(QString::number(frame->height()));
  Edit2->setText(QString::number(frame->width()));
  Edit3->setText(QString::number(frame->top()));
  Edit4->setText(QString::number(frame->left()));
}

void TForm9::ApplyShapeSection() {
  const Frame frame = frameOfCaption(Caption());
  if (!frame.valid()) return;
  ApplyShapeKeys(ProjectKeys(loaderFile()), frame.member());
}

void TForm9::BitBtn3Click() {
  const Frame frame = frameOfCaption(Caption());
  if (!frame.valid()) return;
  IniFile& ini = loaderFile();
  // Taken once, after the checks that can still end the call and before the first write, so one
  // backup covers the whole section.
  UndoBackup::take();
  const QString& s = frame.section;
  // A window frame stores no geometry, only that it is visible. A decoration frame stores its four
  // bounds, and its `visible` key is left alone.
  if (frame.number == 0) {
    ini.WriteString(s, "visible", QStringLiteral("true"));
  } else {
    ini.WriteInteger(s, "height", StrToInt(Edit1->text()));
    ini.WriteInteger(s, "width", StrToInt(Edit2->text()));
    ini.WriteInteger(s, "top", StrToInt(Edit3->text()));
    ini.WriteInteger(s, "left", StrToInt(Edit4->text()));
  }
  ini.WriteInteger(s, "lcolor", Shape1->brushColor());
  ini.WriteInteger(s, "wcolor", Shape2->brushColor());
  ini.WriteInteger(s, "size", StrToInt(Edit5->text()));
  ini.WriteInteger(s, "shape", ComboBox4->currentIndex());
  ini.WriteInteger(s, "mode", ComboBox3->currentIndex());
  ini.WriteInteger(s, "style", ComboBox2->currentIndex());
  // The row number is stored, not the Align value, so reordering the alignment rows would change
  // the meaning of saved projects.
  if (frame.number != 0) ini.WriteInteger(s, "align", ComboBox1->currentIndex());
  // Must come after the last write, since it takes its values from the section.
  ApplyShapeSection();
  // A window frame may have been hidden by an earlier ResetWindowFrame. It is shown only after the
  // new look is applied, so the old one does not appear first.
  if (frame.number == 0) frame.shape->show();
  Close();
}

bool TForm9::ResetWindowFrame() {
  const Frame frame = frameOfCaption(Caption());
  // Decoration frames give false as well, which sends BitBtn1Click on to DecorationSection and its
  // check of the order.
  if (!frame.valid() || frame.number != 0) return false;
  IniFile& ini = loaderFile();
  UndoBackup::take();
  SectionDefaults::putFrameRecord(ini, frame.section);
  // Written after the default record, so "false" stands whatever that record puts under `visible`.
  ini.WriteString(frame.section, QStringLiteral("visible"), QStringLiteral("false"));
  Shape* shape = frame.shape;
  shape->hide();
  // The look is set directly instead of being read back from the section; position and size are
  // not touched.
  shape->setBrushColor(Colours::clWhite);
  shape->setBrushStyle(Shape::Clear);
  shape->setPenColor(Colours::clBlack);
  shape->setPenMode(Shape::PmCopy);
  shape->setPenWidth(3);
  shape->setShapeType(Shape::Rectangle);
  Close();
  // By now the dialog is closed, so the caller has to return without further work on the frame.
  return true;
}

QString TForm9::DecorationSection() const {
  const Frame frame = frameOfCaption(Caption());
  // Empty for a window frame too, which lets BitBtn1Click find no decoration frame and stop.
  return frame.valid() && frame.number != 0 ? frame.section : QString();
}

void TForm9::BitBtn2Click() { Close(); }

void TForm9::Shape1MouseDown() { pickSwatch(Shape1); }

void TForm9::Shape2MouseDown() { pickSwatch(Shape2); }

void TForm9::FormClose(TCloseAction& action) {
  (void)action;
  // OK, cancel and delete all end in Close(), so the edited window and the designer are brought
  // back here and not in each handler.
  DesignTime::enableEditedWindow();
  DesignTime::showDesigner();
}
