/*
 * Builds a three-page dialog for the image browser's settings and, on OK, saves them and applies
 * most of them to the main window. The constructor lays out the pages and fills the member
 * pointers that the OK handler later reads. That handler works in a fixed order: read all the
 * numbers, take the undo backup, write the settings, update the live controls, close. Colours come
 * straight from the swatches' brushes, so only the eight edit fields go through the number check.
 */
#include "dialogs/browser_settings_window.h"

#include <QGroupBox>
#include <QPushButton>

#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "platform/caption_bar.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/page_control.h"
#include "player/main_window.h"
#include "project/value_limits.h"

TForm23* Form23 = nullptr;

namespace {

// All three pages use the same box geometry, so row positions inside a box can be compared between
// pages. The sheet is the box's Qt parent and deletes it.
QGroupBox* group(QWidget* sheet, const char* name, const QString& caption) {
  auto* box = new QGroupBox(caption, sheet);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(4, 4, 228, 150);
  return box;
}

// Takes the top of the row, not of the text: the label sits 3 pixels lower to line up with the
// 21-pixel edit or swatch placed at the same `top`.
Label* labelAt(QWidget* parent, const QString& name, const QString& text, int left, int top) {
  auto* label = new Label(parent, name);
  label->setCaption(text);
  label->setLeft(left);
  label->setTop(top + 3);
  return label;
}

// `number` only forms the object name, so 5 gives "Edit5"; the caller must store the result in the
// matching member.
Edit* editAt(QWidget* parent, int number, const QString& hint, int left, int top, int width) {
  auto* edit = new Edit(parent, QStringLiteral("Edit%1").arg(number));
  edit->setBounds(left, top, width, 21);
  edit->setHintText(hint);
  return edit;
}

}  // namespace

// Puts no stored values into the fields or swatches; it only creates and places them.
TForm23::TForm23(QWidget* parent) : SettingsDialog("Form23", parent) {
  SetCaption(QStringLiteral("图像浏览器设置"));
  SetClientWidth(250);
  SetClientHeight(236);
  PageControl1 = new PageControl(this, QStringLiteral("PageControl1"));
  PageControl1->setGeometry(4, 4, 242, 190);
  TabSheet1 = PageControl1->addSheet(QStringLiteral("TabSheet1"), QStringLiteral("大小"));
  TabSheet2 = PageControl1->addSheet(QStringLiteral("TabSheet2"), QStringLiteral("标题"));
  TabSheet3 = PageControl1->addSheet(QStringLiteral("TabSheet3"), QStringLiteral("小图像浏览器"));

  // "大小": the panel's size and place.
  QGroupBox* sizes = group(TabSheet1, "GroupBox1", QStringLiteral("大小设置，数值一般不超过800："));
  // Holds the addresses of the member pointers, so the loop can create each edit and store it in
  // its member.
  const struct {
    Edit** edit;
    const char* caption;
    const char* hint;
  } panel[] = {{&Edit1, "高度：", "窗体的Height值，以像素为单位。"},
               {&Edit2, "宽度：", "窗体的Width值，以像素为单位。"},
               {&Edit3, "顶距：", "控件相对主窗体最顶端的距离，以像素为单位。"},
               {&Edit4, "左距：", "控件相对主窗体最左端的距离，以像素为单位。"}};
  // Rows are 30 pixels apart: k = 3 gives top 114, and its edit ends at 135, inside the 150-pixel
  // box.
  for (int k = 0; k < 4; ++k) {
    labelAt(sizes, QStringLiteral("Label%1").arg(k + 1), QString::fromUtf8(panel[k].caption), 16, 24 + 30 * k);
    *panel[k].edit = editAt(sizes, k + 1, QString::fromUtf8(panel[k].hint), 72, 24 + 30 * k, 130);
  }

  // "标题": the frames' and the background's colours, the frames' line widths.
  QGroupBox* looks = group(TabSheet2, "GroupBox2", QStringLiteral("标题设置："));
  const struct {
    Shape** shape;
    const char* caption;
    const char* hint;
  } swatches[] = {{&Shape1, "外框架颜色:", "图像浏览器的外框颜色"},
                  {&Shape2, "内框架颜色:", "图像浏览器的内框颜色"},
                  {&Shape3, "背景颜色:", "图像浏览器的背景颜色"}};
  for (int k = 0; k < 3; ++k) {
    // Numbering goes on from the first page's Label1 to Label4, so k = 0 to 2 gives Label5 to
    // Label7.
    labelAt(looks, QStringLiteral("Label%1").arg(k + 5), QString::fromUtf8(swatches[k].caption), 16, 22 + 28 * k);
    *swatches[k].shape = new Shape(looks, QStringLiteral("Shape%1").arg(k + 1));
    (*swatches[k].shape)->setBounds(110, 22 + 28 * k, 41, 21);
    (*swatches[k].shape)->setHintText(QString::fromUtf8(swatches[k].hint));
    DialogFrame::attachSwatch(*swatches[k].shape);
  }
  Label8 = labelAt(looks, QStringLiteral("Label8"), QStringLiteral("边线大小："), 16, 110);
  Edit5 = editAt(looks, 5, QStringLiteral("外框边线大小，以像素为单位。"), 96, 110, 50);
  Edit6 = editAt(looks, 6, QStringLiteral("内框边线大小，以像素为单位。"), 156, 110, 50);

  // "小图像浏览器": the small browser window's size.
  QGroupBox* small = group(TabSheet3, "GroupBox3", QStringLiteral("大小设置，数值一般不超过800："));
  labelAt(small, QStringLiteral("Label9"), QStringLiteral("高度："), 16, 24);
  Edit7 = editAt(small, 7, QStringLiteral("窗体的Height值，以像素为单位。"), 72, 24, 130);
  labelAt(small, QStringLiteral("Label10"), QStringLiteral("宽度："), 16, 54);
  Edit8 = editAt(small, 8, QStringLiteral("窗体的Width值，以像素为单位。"), 72, 54, 130);

  BitBtn1 = new QPushButton(QStringLiteral("确  定"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  // Centred in the 250-pixel client width: 85 + 80 + 85.
  BitBtn1->setGeometry(85, 202, 80, 26);
  // The handler runs inside `guard`, so a failure while reading a field is raised within it and
  // not directly in Qt's signal call.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guard([this] { BitBtn1Click(); }); });
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

void TForm23::BitBtn1Click() {
  // Every number first, page by page: a bad one shows its page and field and
  // nothing is written.
  const struct {
    QWidget* page;
    Edit* edit;
  } fields[] = {{TabSheet1, Edit1}, {TabSheet1, Edit2}, {TabSheet1, Edit3}, {TabSheet1, Edit4},
                {TabSheet2, Edit5}, {TabSheet2, Edit6}, {TabSheet3, Edit7}, {TabSheet3, Edit8}};
  int v[8] = {};
  // No result is tested here, so the handler relies on `integerOf` not returning for a bad field.
  for (int k = 0; k < 8; ++k) v[k] = DialogFrame::integerOf(fields[k].edit, PageControl1, fields[k].page);
  // Must follow the order of `fields`: height comes before width and top before left, the reverse
  // of what `setBounds` takes below.
  const int height = v[0], width = v[1], top = v[2], left = v[3], pen1 = v[4], pen2 = v[5];
  const int smallHeight = v[6], smallWidth = v[7];

  // Placed after the number check and before the first write, so a refused entry takes no backup
  // and the backup precedes every change.
  UndoBackup::take();
  IniFile& ini = DialogFrame::settingsFile();
  const QString picshell = QStringLiteral("picshell");
  // The numbers are written as typed; `ValueLimits` is applied only to the values given to the
  // live controls.
  ini.WriteInteger(picshell, QStringLiteral("height"), height);
  ini.WriteInteger(picshell, QStringLiteral("width"), width);
  ini.WriteInteger(picshell, QStringLiteral("top"), top);
  ini.WriteInteger(picshell, QStringLiteral("left"), left);
  // "color1" and "pen1" belong to the outer frame, "color2" and "pen2" to the inner one, and plain
  // "color" to the background.
  ini.WriteInteger(picshell, QStringLiteral("color1"), Shape1->brushColor());
  ini.WriteInteger(picshell, QStringLiteral("color2"), Shape2->brushColor());
  ini.WriteInteger(picshell, QStringLiteral("color"), Shape3->brushColor());
  ini.WriteInteger(picshell, QStringLiteral("pen1"), pen1);
  ini.WriteInteger(picshell, QStringLiteral("pen2"), pen2);
  ini.WriteInteger(QStringLiteral("form22"), QStringLiteral("width"), smallWidth);
  ini.WriteInteger(QStringLiteral("form22"), QStringLiteral("height"), smallHeight);

  // The panel and its frames at once; the small browser takes its size at the next load.
  if (TForm3* main = Form3) {
    // The main window's numbering runs the other way: its Shape7 is the inner frame and takes
    // `pen2` and this dialog's Shape2, while its Shape8 is the outer one and takes `pen1` and
    // Shape1.
    if (main->Shape7) main->Shape7->setPenWidth(ValueLimits::penWidth(pen2));
    if (main->Shape8) main->Shape8->setPenWidth(ValueLimits::penWidth(pen1));
    if (main->Panel1) main->Panel1->setColor(Shape3->brushColor());
    if (main->Shape8) main->Shape8->setPenColor(Shape1->brushColor());
    if (main->Shape7) main->Shape7->setPenColor(Shape2->brushColor());
    if (main->Panel1)
      main->Panel1->setBounds(ValueLimits::coord(left), ValueLimits::coord(top), ValueLimits::size(width),
                              ValueLimits::size(height));
  }
  // Reached only when every field was accepted, and also when there is no main window, since the
  // settings are written either way.
  Close();
}
