/*
 * Edits the look of the main window's shared text box, which is stored in the section [memo].
 * Confirming checks the four numbers, takes the undo backup, writes the keys, then reads them back
 * and sets them on the live box, so the box shows what the file holds. The three lists are tied to
 * their stored strings and to the box's values by position alone, through parallel tables. A
 * second path opens the text entry window on the start text and disables this dialog meanwhile.
 */
#include "dialogs/shared_text_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "dialogs/text_entry_window.h"
#include "platform/caption_bar.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/page_control.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "project/value_limits.h"

TForm16* Form16 = nullptr;

namespace {

QComboBox* comboBox(QWidget* parent, const char* name, const QStringList& items, const QString& hint,
                    const QRect& at) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->addItems(items);
  Hints::setText(box, hint);
  box->setGeometry(at);
  return box;
}

// The labels are not kept in members; the parent group owns them, and their object names are the
// only way to find them later. The 3 pixels line the text up with the field beside it.
Label* labelAt(QWidget* parent, const QString& name, const QString& text, int left, int top) {
  auto* label = new Label(parent, name);
  label->setCaption(text);
  label->setLeft(left);
  label->setTop(top + 3);
  return label;
}

// Shared by the writes and the read-back, so both always meet in the same section.
const QString kSection = QStringLiteral("memo");

// The stored strings of the three lists, by item, and what they set on the box.
const char* const kAlignments[] = {"left", "center", "right"};
// Each value table runs parallel to the string table above it, and both follow the item order of
// the matching combo box in the constructor. An item added or moved must change in all three
// places, and the range checks in BitBtn1Click must follow a new count.
const Memo::Alignment kAlignmentValues[] = {Memo::LeftJustify, Memo::Center, Memo::RightJustify};
const char* const kBevels[] = {"Flat", "None", "Soft", "Tile"};
const Memo::BevelKind kBevelValues[] = {Memo::BevelFlat, Memo::BevelNone, Memo::BevelSoft, Memo::BevelTile};
const char* const kScrollBars[] = {"Both", "Horizontal", "None", "Vertical"};
const Memo::ScrollBars kScrollValues[] = {Memo::ScrollBoth, Memo::ScrollHorizontal, Memo::ScrollNone,
                                          Memo::ScrollVertical};

// The item of a stored string, compared exactly; -1 when it matches none.
template <size_t N>
int itemOf(const char* const (&names)[N], const QString& value) {
  // For kBevels, "Soft" gives 2 and so BevelSoft, while "soft" gives -1 and the caller leaves the
  // box as it is.
  for (size_t k = 0; k < N; ++k)
    if (value == QLatin1String(names[k])) return int(k);
  return -1;
}

}  // namespace

TForm16::TForm16(QWidget* parent) : SettingsDialog("Form16", parent) {
  SetCaption(QStringLiteral("共享文本设置"));
  SetClientWidth(250);
  SetClientHeight(236);
  PageControl1 = new PageControl(this, QStringLiteral("PageControl1"));
  PageControl1->setGeometry(4, 4, 242, 190);
  TabSheet1 = PageControl1->addSheet(QStringLiteral("TabSheet1"), QStringLiteral("大小位置"));
  TabSheet2 = PageControl1->addSheet(QStringLiteral("TabSheet2"), QStringLiteral("其它设置"));

  GroupBox1 = new QGroupBox(QStringLiteral("大小位置设置，数值一般不超过800："), TabSheet1);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(4, 4, 228, 150);
  const struct {
    const char* caption;
    const char* hint;
  } sizes[] = {{"高度：", "控件的Height值，以像素为单位。"},
               {"宽度：", "控件的Width值，以像素为单位。"},
               {"顶距：", "控件相对主窗体最顶端的距离，以像素为单位。"},
               {"左距：", "控件相对主窗体最左端的距离，以像素为单位。"}};
  // The order height, width, top, left is the one that `fields` and `sizeKeys` use in
  // BitBtn1Click.
  Edit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
  for (int k = 0; k < 4; ++k) {
    labelAt(GroupBox1, QStringLiteral("Label%1").arg(k + 1), QString::fromUtf8(sizes[k].caption), 16, 24 + 30 * k);
    *edits[k] = new Edit(GroupBox1, QStringLiteral("Edit%1").arg(k + 1));
    (*edits[k])->setBounds(72, 24 + 30 * k, 130, 21);
    (*edits[k])->setHintText(QString::fromUtf8(sizes[k].hint));
  }

  GroupBox2 = new QGroupBox(QStringLiteral("其它设置："), TabSheet2);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(4, 4, 228, 150);
  Button1 = new SpeedButton(GroupBox2, QStringLiteral("Button1"));
  Button1->setCaption(QStringLiteral("原始文本"));
  Button1->setHintText(QStringLiteral("共享文本开始时显示的内容"));
  Button1->setBounds(16, 20, 97, 25);
  labelAt(GroupBox2, QStringLiteral("Label5"), QStringLiteral("窗体颜色："), 124, 22);
  Shape1 = new Shape(GroupBox2, QStringLiteral("Shape1"));
  Shape1->setBounds(190, 22, 25, 21);
  Shape1->setHintText(QStringLiteral("背景颜色"));
  Shape1->setCursorNumber(-21);
  connect(Shape1, &Control::mouseDown, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { Shape1MouseDown(); });
  labelAt(GroupBox2, QStringLiteral("Label6"), QStringLiteral("字体位置："), 16, 56);
  // The items shown are Chinese but the file gets "left", "center" or "right" by index, so the
  // texts here can change without touching stored projects; their order cannot.
  ComboBox1 = comboBox(GroupBox2, "ComboBox1", {QStringLiteral("左边"), QStringLiteral("居中"), QStringLiteral("右边")},
                       QStringLiteral("字体位置"), {96, 56, 110, 21});
  labelAt(GroupBox2, QStringLiteral("Label7"), QStringLiteral("窗体外形："), 16, 86);
  // These items look the same as the stored strings, yet saving goes by index through kBevels and
  // not by the item's text.
  ComboBox2 = comboBox(GroupBox2, "ComboBox2", {"Flat", "None", "Soft", "Tile"}, QStringLiteral("控件外形"),
                       {96, 86, 110, 21});
  labelAt(GroupBox2, QStringLiteral("Label8"), QStringLiteral("滚动条："), 16, 116);
  ComboBox3 = comboBox(GroupBox2, "ComboBox3", {"Both", "Horizontal", "None", "Vertical"},
                       QStringLiteral("滚动条布局"), {96, 116, 110, 21});

  BitBtn1 = new QPushButton(QStringLiteral("确  定"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(85, 202, 80, 26);
  // Both click handlers run guarded, since loading the start text or checking a number may end in
  // an exception.
  connect(Button1, &SpeedButton::clicked, this, guarded([this] { Button1Click(); }));
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guard([this] { BitBtn1Click(); }); });
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

void TForm16::Shape1MouseDown() { DialogFrame::pickColour(Shape1); }

void TForm16::Button1Click() {
  // Without the entry window there is nothing to open, and returning here keeps this dialog from
  // being disabled with no window to come back from.
  if (!Form17) return;
  const QString folder = Playback::programFolder();
  const QString stored = QStringLiteral("\\data\\begin.txt");
  // Without a start text the entry window starts empty (not with the text of
  // an item edited last).
  if (AlbumPath::fileExists(folder, stored))
    Form17->Memo1->loadFromFile(AlbumPath::resolve(folder, stored));
  else
    Form17->Memo1->clear();
  // The mode before the window shows, so that its activation already sees it.
  Form17->SetCaption(TForm17::kStartCaption);
  Form17->Show();
  // Last on purpose: if loading the text throws, the dialog is still enabled and can be used
  // again.
  setEnabled(false);
}

void TForm16::BitBtn1Click() {
  // The four numbers first: a bad one changes nothing and keeps the dialog open.
  Edit* const fields[] = {Edit1, Edit2, Edit3, Edit4};
  int values[4] = {};
  // The page and sheet are passed along so that a bad field can be brought to the front before it
  // is focused. A bad number has to leave by exception here, because nothing after the loop checks
  // for failure.
  for (int k = 0; k < 4; ++k) values[k] = DialogFrame::integerOf(fields[k], PageControl1, TabSheet1);
  // Comes after the checks and before the first write: a refused input takes no backup, and a good
  // one is backed up in its old state.
  UndoBackup::take();
  IniFile& ini = DialogFrame::settingsFile();
  // The file receives the values as typed; ValueLimits is applied only to what the box gets
  // further down.
  ini.WriteInteger(kSection, QStringLiteral("color"), Shape1->brushColor());
  const char* const sizeKeys[] = {"height", "width", "top", "left"};
  for (int k = 0; k < 4; ++k) ini.WriteInteger(kSection, QString::fromLatin1(sizeKeys[k]), values[k]);
  // A list with no item selected keeps its stored key.
  const int a = ComboBox1->currentIndex(), b = ComboBox2->currentIndex(), sb = ComboBox3->currentIndex();
  // An empty selection has index -1, which would read outside the table. With "居中" selected, a is
  // 1 and "center" is stored.
  if (a >= 0 && a < 3) ini.WriteString(kSection, QStringLiteral("Alignment"), QString::fromLatin1(kAlignments[a]));
  if (b >= 0 && b < 4) ini.WriteString(kSection, QStringLiteral("Bevelkind"), QString::fromLatin1(kBevels[b]));
  if (sb >= 0 && sb < 4)
    ini.WriteString(kSection, QStringLiteral("ScrollBars"), QString::fromLatin1(kScrollBars[sb]));

  // The box takes the stored values, read back with the loader's defaults.
  if (Form3 && Form3->Memo1) {
    Memo* memo = Form3->Memo1;
    memo->setColor(ini.ReadInteger(kSection, QStringLiteral("color"), 0));
    // setBounds takes left, top, width, height, not the field order of the dialog, so each value
    // is read by its key and not by index.
    memo->setBounds(ValueLimits::coord(ini.ReadInteger(kSection, QStringLiteral("left"), 0)),
                    ValueLimits::coord(ini.ReadInteger(kSection, QStringLiteral("top"), 0)),
                    ValueLimits::size(ini.ReadInteger(kSection, QStringLiteral("width"), 161)),
                    ValueLimits::size(ini.ReadInteger(kSection, QStringLiteral("height"), 25)));
    // The default covers a missing key only. A string that is present but unknown gives -1, and
    // the box keeps its current alignment; bevel and scroll bars work the same way. This matters
    // when a list had no selection and an older stored value is read back.
    const int alignment = itemOf(kAlignments, ini.ReadString(kSection, QStringLiteral("Alignment"), "left"));
    if (alignment >= 0) memo->setAlignment(kAlignmentValues[alignment]);
    const int bevel = itemOf(kBevels, ini.ReadString(kSection, QStringLiteral("Bevelkind"), "Flat"));
    if (bevel >= 0) memo->setBevelKind(kBevelValues[bevel]);
    const int scroll = itemOf(kScrollBars, ini.ReadString(kSection, QStringLiteral("ScrollBars"), "Both"));
    if (scroll >= 0) memo->setScrollBars(kScrollValues[scroll]);
  }
  Close();
}
