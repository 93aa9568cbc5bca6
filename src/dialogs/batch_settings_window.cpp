/*
 * Changes a whole group of buttons, pictures or titles at once: how many are shown, one property,
 * a common size or a grid layout. List positions serve as indexes into the tables at the top,
 * which supply section names, keys and live setters. The OK handlers check the choice and the
 * typed numbers first, then take the undo backup, and only then write the settings file and the
 * main window's controls; that order keeps a wrong entry from leaving half a change. The handlers
 * at the end just rearrange this window's three panels.
 */
#include "dialogs/batch_settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <vector>

#include "album_files/ini_file.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "editing/control_sections.h"
#include "editing/import_check.h"
#include "platform/caption_bar.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/font_pick.h"
#include "platform/hints.h"
#include "platform/open_dialog.h"
#include "platform/services.h"
#include "platform/str_to_int.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "project/font_keys.h"

TForm24* Form24 = nullptr;

namespace {

// The six groups of the group lists, by item index.
struct Group {
  const char* item;
  // A section name is this prefix followed by a number counted from 1, such as "sbutton3".
  const char* prefix;
  int members;
};
// Kind k owns rows 2k (main) and 2k+1 (sub). writeOrder, controlsOf and the index tests in
// Button3Click depend on this, and the group lists show the rows in the same order, so a row
// cannot be moved on its own.
const Group kGroups[] = {{"主按钮", "sbutton", 10}, {"副按钮", "button", 20}, {"主图像", "spicture", 10},
                         {"副图像", "picture", 20}, {"主标题", "slabel", 10}, {"副标题", "label", 20}};

QString sectionOf(const Group& group, int n) { return QString::fromLatin1(group.prefix) + QString::number(n); }

// Gives null for a section without a row, or while the main window does not exist. The handlers
// still write the section in that case and leave out the live control.
Control* controlOf(const QString& section) {
  const ControlSections::Row* row = ControlSections::bySection(section);
  return row && Form3 ? ControlSections::control(*Form3, *row) : nullptr;
}

// The 30 sections of a kind (0 buttons, 1 pictures, 2 titles) in the order
// they are written: main 1, sub 1, .., main 10, sub 10, then sub 11..20.
QStringList writeOrder(int kind) {
  // Kind 1 takes rows 2 and 3, giving spicture1, picture1 and so on to spicture10, picture10, then
  // picture11 to picture20. The limits 10 and 20 are written out below instead of coming from
  // `members`, so a changed count in the table has to be repeated here.
  const Group& main = kGroups[2 * kind];
  const Group& sub = kGroups[2 * kind + 1];
  QStringList out;
  for (int n = 1; n <= 10; ++n) out << sectionOf(main, n) << sectionOf(sub, n);
  for (int n = 11; n <= 20; ++n) out << sectionOf(sub, n);
  return out;
}

// The 30 controls of a kind in control order (SpeedButton1..30, Image8..37, Label1..30).
std::vector<Control*> controlsOf(int kind) {
  // Main controls come first, then the sub ones, and sections without a control are left out. The
  // result therefore does not run parallel to writeOrder: the same index in both lists can mean
  // different controls.
  std::vector<Control*> out;
  for (int g : {2 * kind, 2 * kind + 1})
    for (int n = 1; n <= kGroups[g].members; ++n)
      if (Control* c = controlOf(sectionOf(kGroups[g], n))) out.push_back(c);
  return out;
}

// qobject_cast gives null for a null pointer as well as for another class, so this setter and the
// ones below accept any control and do nothing where the property does not exist. Button3Click
// relies on that when it passes on controlOf unchecked.
void setFlat(Control* c, bool on) {
  if (auto* b = qobject_cast<SpeedButton*>(c)) b->setFlat(on);
}
void setAutoSize(Control* c, bool on) {
  if (auto* i = qobject_cast<Image*>(c)) i->setAutoSize(on);
  if (auto* l = qobject_cast<Label*>(c)) l->setAutoSize(on);
}
void setProportional(Control* c, bool on) {
  if (auto* i = qobject_cast<Image*>(c)) i->setProportional(on);
}
void setTransparent(Control* c, bool on) {
  if (auto* i = qobject_cast<Image*>(c)) i->setTransparent(on);
  if (auto* l = qobject_cast<Label*>(c)) l->setTransparent(on);
}
void giveFont(Control* c, const VclFont& font) {
  if (auto* b = qobject_cast<SpeedButton*>(c)) b->setFontProps(font);
  if (auto* l = qobject_cast<Label*>(c)) l->setFontProps(font);
}

// Selects the case that Button2Click runs. Font and HoverFont share one case and differ in the key
// suffix and in whether the live controls change.
enum class Act { Font, HoverFont, Sound, Cursor, Switch, Delete };

// One property of a kind: its item, what it does, its key, the live setter of
// a switch and whether "反值" has a meaning for it.
struct Property {
  int kind;
  const char* item;
  Act act;
  // Empty in the font rows, which store several keys through FontKeys instead of one.
  const char* key;
  // Set in the Switch rows and null elsewhere. The Switch case calls it without a test, so a new
  // Switch row must supply a setter.
  void (*live)(Control*, bool);
  bool opposite;
};
// The order of the rows within a kind is the order of the items in ComboBox5, and the chosen
// position is used as an index into propertiesOf. For kind 1, position 2 is "自动大小". The position
// is counted per kind, not over the whole table.
const Property kProperties[] = {
    {0, "字体设置", Act::Font, "", nullptr, false},
    {0, "点击字体", Act::HoverFont, "", nullptr, false},
    {0, "点击音效", Act::Sound, "sound", nullptr, true},
    {0, "手形鼠标", Act::Cursor, "cursor", nullptr, true},
    {0, "透明", Act::Switch, "Flat", setFlat, true},
    {0, "删除", Act::Delete, "Visible", nullptr, false},
    {1, "经过音效", Act::Sound, "sound2", nullptr, true},
    {1, "点击音效", Act::Sound, "sound", nullptr, true},
    {1, "自动大小", Act::Switch, "AutoSize", setAutoSize, true},
    {1, "自动缩放", Act::Switch, "proportional", setProportional, true},
    {1, "手形鼠标", Act::Cursor, "cursor", nullptr, true},
    {1, "透明", Act::Switch, "Transparent", setTransparent, true},
    {1, "删除", Act::Delete, "Visible", nullptr, false},
    {2, "字体设置", Act::Font, "", nullptr, false},
    {2, "转换字体", Act::HoverFont, "", nullptr, false},
    {2, "点击音效", Act::Sound, "sound", nullptr, true},
    {2, "自动大小", Act::Switch, "AutoSize", setAutoSize, true},
    {2, "手形鼠标", Act::Cursor, "cursor", nullptr, true},
    {2, "透明", Act::Switch, "Transparent", setTransparent, true},
    {2, "删除", Act::Delete, "Visible", nullptr, false},
};

// The properties of a kind, in item order.
std::vector<const Property*> propertiesOf(int kind) {
  // Holds pointers into the constant table, so they remain valid after this vector is gone.
  std::vector<const Property*> out;
  for (const Property& p : kProperties)
    if (p.kind == kind) out.push_back(&p);
  return out;
}

// A count typed into a list; a text that is none focuses the list and raises
// the conversion error before anything is written (DialogFrame::integerOf for lists).
int numberOf(QComboBox* list) {
  try {
    return StrToInt(list->currentText());
  } catch (const Error&) {
    list->setFocus();
    throw;
  }
}

QComboBox* list(QWidget* parent, const char* name, const QStringList& items, const QString& text,
                const QString& hint, const QRect& at, bool typed) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(items);
  c->setEditable(typed);
  // QComboBox selects its first entry by itself when it is filled; -1 undoes that, so the prompt
  // text shows and no choice counts as made. It also empties the edit field, which is why the text
  // is set afterwards.
  c->setCurrentIndex(-1);
  if (typed)
    c->setEditText(text);
  else
    c->setPlaceholderText(text);
  Hints::setText(c, hint);
  c->setGeometry(at);
  return c;
}

QStringList groupItems() {
  QStringList out;
  for (const Group& g : kGroups) out << QString::fromUtf8(g.item);
  return out;
}

QStringList numbers(int to) {
  QStringList out;
  for (int k = 1; k <= to; ++k) out << QString::number(k);
  return out;
}

Label* label(QWidget* parent, const char* name, const QString& caption, const QRect& at, bool enabled = true) {
  auto* l = new Label(parent, QString::fromLatin1(name));
  l->setCaption(caption);
  l->setGeometry(at);
  l->setEnabled(enabled);
  return l;
}

Edit* edit(QWidget* parent, const char* name, const QString& hint, const QRect& at) {
  auto* e = new Edit(parent, QString::fromLatin1(name));
  Hints::setText(e, hint);
  e->setGeometry(at);
  return e;
}

QPushButton* ok(QWidget* parent, const char* name, const QRect& at) {
  auto* b = new QPushButton(QStringLiteral("OK"), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(at);
  return b;
}

SpeedButton* more(QWidget* parent, const char* name, const QRect& at, bool shown) {
  auto* b = new SpeedButton(parent, QString::fromLatin1(name));
  b->setCaption(QStringLiteral(">>"));
  b->setFlat(true);
  Hints::setText(b, QStringLiteral("本窗体的大小操作"));
  b->setGeometry(at);
  b->setVisible(shown);
  return b;
}

}  // namespace

TForm24::TForm24(QWidget* parent) : SettingsDialog("Form24", parent) {
  SetCaption(QStringLiteral("快捷控件设置"));
  const QString pick = QStringLiteral("选择要操作的控件");

  GroupBox3 = new QGroupBox(QStringLiteral("属性设置："), this);
  GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
  GroupBox3->setGeometry(8, 32, 318, 241);
  Label1 = label(GroupBox3, "Label1", QStringLiteral("显示："), {12, 36, 40, 16});
  ComboBox1 = list(GroupBox3, "ComboBox1", groupItems(), QStringLiteral("控件选择"), pick, {56, 32, 100, 22}, false);
  ComboBox2 = list(GroupBox3, "ComboBox2", numbers(10), QStringLiteral("个数"), QStringLiteral("显示的个数"),
                   {164, 32, 60, 22}, true);
  Label20 = label(GroupBox3, "Label20", QStringLiteral("个"), {228, 36, 16, 16});
  Button1 = ok(GroupBox3, "Button1", {250, 30, 56, 26});
  Bevel1 = new QFrame(GroupBox3);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(8, 80, 302, 4);
  ComboBox4 = list(GroupBox3, "ComboBox4",
                   {QStringLiteral("按钮控件"), QStringLiteral("图像控件"), QStringLiteral("标题控件")},
                   QStringLiteral("选择控件"), pick, {12, 104, 100, 22}, false);
  // These nine items stand only until a kind is chosen: ComboBox4Change replaces them with that
  // kind's own. Before that, Button2Click returns at once because ComboBox4 has no index.
  ComboBox5 = list(GroupBox3, "ComboBox5",
                   {QStringLiteral("字体设置"), QStringLiteral("转换字体"), QStringLiteral("经过音效"),
                    QStringLiteral("点击音效"), QStringLiteral("自动大小"), QStringLiteral("自动缩放"),
                    QStringLiteral("手形鼠标"), QStringLiteral("透明"), QStringLiteral("删除")},
                   QStringLiteral("属性选择"), QStringLiteral("请选择要设置的属性"), {120, 104, 100, 22}, false);
  CheckBox1 = new QCheckBox(QStringLiteral("反值"), GroupBox3);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  Hints::setText(CheckBox1, QStringLiteral("选中为相反的属性值"));
  CheckBox1->setGeometry(228, 104, 60, 22);
  Button2 = ok(GroupBox3, "Button2", {250, 150, 56, 26});
  SpeedButton3 = more(GroupBox3, "SpeedButton3", {288, 208, 24, 22}, false);

  GroupBox4 = new QGroupBox(QStringLiteral("大小设置："), this);
  GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
  GroupBox4->setGeometry(328, 32, 313, 241);
  Label6 = label(GroupBox4, "Label6", QStringLiteral("大小："), {12, 36, 40, 16});
  ComboBox3 = list(GroupBox4, "ComboBox3", groupItems(), QStringLiteral("控件选择"), pick, {56, 32, 100, 22}, false);
  Label2 = label(GroupBox4, "Label2", QStringLiteral("高度："), {12, 84, 40, 16}, false);
  Edit1 = edit(GroupBox4, "Edit1", QStringLiteral("控件的Heigh值,以像素为单位"), {56, 80, 80, 22});
  Label3 = label(GroupBox4, "Label3", QStringLiteral("宽度："), {150, 84, 40, 16}, false);
  Edit2 = edit(GroupBox4, "Edit2", QStringLiteral("控件的Width值,以像素为单位"), {194, 80, 80, 22});
  Button3 = ok(GroupBox4, "Button3", {244, 150, 56, 26});
  SpeedButton4 = more(GroupBox4, "SpeedButton4", {282, 208, 24, 22}, false);

  GroupBox2 = new QGroupBox(QStringLiteral("排列设置："), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(8, 274, 633, 145);
  Label7 = label(GroupBox2, "Label7", QStringLiteral("所有"), {12, 32, 30, 16}, false);
  ComboBox6 = list(GroupBox2, "ComboBox6", groupItems(), QStringLiteral("控件选择"), pick, {44, 28, 100, 22}, false);
  Label8 = label(GroupBox2, "Label8", QStringLiteral("在"), {150, 32, 16, 16}, false);
  Label10 = label(GroupBox2, "Label10", QStringLiteral("顶距:"), {170, 32, 36, 16}, false);
  Edit6 = edit(GroupBox2, "Edit6", QStringLiteral("第一个控件与主窗体最顶端的距离"), {206, 28, 50, 22});
  Label19 = label(GroupBox2, "Label19", QStringLiteral("像素"), {260, 32, 30, 16}, false);
  Label9 = label(GroupBox2, "Label9", QStringLiteral("左距:"), {296, 32, 36, 16}, false);
  Edit5 = edit(GroupBox2, "Edit5", QStringLiteral("第一个控件与主窗体最左边的距离"), {332, 28, 50, 22});
  Label18 = label(GroupBox2, "Label18", QStringLiteral("像素"), {386, 32, 30, 16}, false);
  Label11 = label(GroupBox2, "Label11", QStringLiteral("开始每行显示"), {420, 32, 84, 16}, false);
  ComboBox8 = list(GroupBox2, "ComboBox8", numbers(10), QStringLiteral("个数"), QStringLiteral("每行控件的个数"),
                   {506, 28, 60, 22}, true);
  Label13 = label(GroupBox2, "Label13", QStringLiteral("各控件间隔"), {12, 76, 72, 16}, false);
  Label15 = label(GroupBox2, "Label15", QStringLiteral("顶距:"), {90, 76, 36, 16}, false);
  Edit8 = edit(GroupBox2, "Edit8", QStringLiteral("控件与控件的顶端距离"), {126, 72, 50, 22});
  Label17 = label(GroupBox2, "Label17", QStringLiteral("像素"), {180, 76, 30, 16}, false);
  Label14 = label(GroupBox2, "Label14", QStringLiteral("左距:"), {216, 76, 36, 16}, false);
  Edit7 = edit(GroupBox2, "Edit7", QStringLiteral("控件与控件的左边距离"), {252, 72, 50, 22});
  Label16 = label(GroupBox2, "Label16", QStringLiteral("像素"), {306, 76, 30, 16}, false);
  Button4 = ok(GroupBox2, "Button4", {520, 100, 56, 26});
  SpeedButton1 = more(GroupBox2, "SpeedButton1", {600, 112, 24, 22}, true);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  const auto item = [this](const char* name, const QString& text) {
    QAction* a = PopupMenu1->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  N1 = item("N1", QStringLiteral("属性设置"));
  N2 = item("N2", QStringLiteral("大小设置"));
  N3 = item("N3", QStringLiteral("排列设置"));
  N4 = PopupMenu1->addSeparator();
  N4->setObjectName(QStringLiteral("N4"));
  N5 = item("N5", QStringLiteral("全部显示"));
  OpenDialog1 = new OpenDialog(this, QStringLiteral("OpenDialog1"));

  // Hidden controls that are never part of the album. Button2Click gives them the values it
  // applies, and the font dialog starts from the fonts held by SpeedButton2 and Label4.
  SpeedButton2 = new SpeedButton(this, QStringLiteral("SpeedButton2"));
  SpeedButton2->hide();
  Image1 = new Image(this, QStringLiteral("Image1"));
  Image1->hide();
  Label4 = new Label(this, QStringLiteral("Label4"));
  Label4->hide();

  // The outer lambda lives as long as the connection, so it copies the handler pointer; a
  // reference to this parameter would be dangling by the first click.
  const auto onClick = [this](QPushButton* b, void (TForm24::*handler)()) {
    connect(b, &QPushButton::clicked, this, [this, handler] { guard([&] { (this->*handler)(); }); });
  };
  onClick(Button1, &TForm24::Button1Click);
  onClick(Button2, &TForm24::Button2Click);
  onClick(Button3, &TForm24::Button3Click);
  onClick(Button4, &TForm24::Button4Click);
  const auto onChange = [this](QComboBox* c, void (TForm24::*handler)()) {
    connect(c, &QComboBox::currentIndexChanged, this, [this, handler] { guard([&] { (this->*handler)(); }); });
  };
  // Connected after the lists have been filled and set to -1, so building the window runs none of
  // these handlers.
  onChange(ComboBox1, &TForm24::ComboBox1Change);
  onChange(ComboBox3, &TForm24::ComboBox3Change);
  onChange(ComboBox4, &TForm24::ComboBox4Change);
  onChange(ComboBox5, &TForm24::ComboBox5Change);
  onChange(ComboBox6, &TForm24::ComboBox6Change);
  connect(SpeedButton1, &Control::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton3, &Control::clicked, this, [this] { SpeedButton3Click(); });
  connect(SpeedButton4, &Control::clicked, this, [this] { SpeedButton4Click(); });
  const auto onItem = [this](QAction* a, void (TForm24::*handler)()) {
    connect(a, &QAction::triggered, this, [this, handler] { guard([&] { (this->*handler)(); }); });
  };
  onItem(N1, &TForm24::N1Click);
  onItem(N2, &TForm24::N2Click);
  onItem(N3, &TForm24::N3Click);
  onItem(N5, &TForm24::N5Click);
  // The caption bar, over the band the controls leave free at the top.
  new CaptionBar(this, CaptionBar::OverClient);
}

// ---- choices

void TForm24::ComboBox1Change() {
  Button1->setEnabled(true);
  ComboBox2->setEnabled(true);
  const int g = ComboBox1->currentIndex();
  // The counts on offer follow the group, 1 to 10 for a main group and 1 to 20 for a sub group.
  // Refilling discards a typed count, and the list then stands at its first entry, 1.
  if (g >= 0) {
    ComboBox2->clear();
    ComboBox2->addItems(numbers(kGroups[g].members));
  }
  ComboBox2->setCurrentIndex(0);
}

void TForm24::ComboBox3Change() {
  for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label3, Edit1, Edit2, Button3}) w->setEnabled(true);
}

void TForm24::ComboBox6Change() {
  for (QWidget* w : std::initializer_list<QWidget*>{Label7, Label8, Label9, Label10, Label11, Label13, Label14,
                                                    Label15, Label16, Label17, Label18, Label19, Edit5, Edit6,
                                                    Edit7, Edit8, ComboBox8, Button4})
    w->setEnabled(true);
}

void TForm24::ComboBox4Change() {
  const int kind = ComboBox4->currentIndex();
  if (kind < 0) return;
  // Clearing and refilling changes the current index. Without the blocker ComboBox5Change would
  // run for an item nobody chose and enable Button2.
  const QSignalBlocker quiet(ComboBox5);
  ComboBox5->clear();
  for (const Property* p : propertiesOf(kind)) ComboBox5->addItem(QString::fromUtf8(p->item));
  ComboBox5->setCurrentIndex(-1);
  ComboBox5->setEnabled(true);
  // Stays off until a property is chosen, since only the property tells whether "反值" applies.
  CheckBox1->setEnabled(false);
}

void TForm24::ComboBox5Change() {
  Button2->setEnabled(true);
  const int kind = ComboBox4->currentIndex();
  const int p = ComboBox5->currentIndex();
  if (kind < 0 || p < 0) return;
  const auto properties = propertiesOf(kind);
  // Disabling the box does not remove its tick. That does no harm, because the font and delete
  // cases, the ones with no opposite, do not look at it.
  if (p < int(properties.size())) CheckBox1->setEnabled(properties[p]->opposite);
}

// ---- the OK buttons

void TForm24::Button1Click() {
  const int g = ComboBox1->currentIndex();
  if (g < 0) return;
  // A typed 25 for "主按钮" becomes 10. Zero or a negative count leaves on the next line, before any
  // backup is taken.
  const int count = qMin(numberOf(ComboBox2), kGroups[g].members);
  if (count <= 0) return;
  IniFile& settings = DialogFrame::settingsFile();
  // While this scope is open a second take() does nothing, so the snapshot remains the state
  // before the whole command and not one that is already half changed.
  UndoBackup::Scope command;
  UndoBackup::take();
  // Shows the first `count` members and leaves the others as they are: a count of 3 does not hide
  // number 4.
  for (int n = 1; n <= count; ++n) {
    const QString section = sectionOf(kGroups[g], n);
    settings.WriteString(section, QStringLiteral("visible"), QStringLiteral("true"));
    if (Control* c = controlOf(section)) c->setVisible(true);
  }
}

void TForm24::Button3Click() {
  const int g = ComboBox3->currentIndex();
  if (g < 0) return;
  // Both numbers are read before the backup, so an invalid width cannot leave the heights already
  // changed.
  const int height = DialogFrame::integerOf(Edit1);
  const int width = DialogFrame::integerOf(Edit2);
  IniFile& settings = DialogFrame::settingsFile();
  UndoBackup::Scope command;
  UndoBackup::take();
  const Group& group = kGroups[g];
  for (int n = 1; n <= group.members; ++n) {
    const QString section = sectionOf(group, n);
    settings.WriteInteger(section, QStringLiteral("Height"), height);
    settings.WriteInteger(section, QStringLiteral("Width"), width);
    if (Control* c = controlOf(section)) {
      c->setHeight(height);
      c->setWidth(width);
    }
  }
  if (g < 2) return;  // buttons have no auto size
  // The two spellings differ in letter case only: "autosize" for the main pictures and titles (2
  // and 4), "Autosize" for the sub ones (3 and 5).
  const QString key = (g == 2 || g == 4) ? QStringLiteral("autosize") : QStringLiteral("Autosize");
  for (int n = 1; n <= group.members; ++n) {
    const QString section = sectionOf(group, n);
    // With auto size left on, a control would take its measure from its picture or text instead of
    // the size just stored.
    settings.WriteBool(section, key, false);
    setAutoSize(controlOf(section), false);
  }
}

// Turns the two list positions into one Property and runs the case for its act. Each case takes
// the backup itself, after its own dialog: a cancelled font or sound choice returns before take(),
// so the snapshot, the undo items and the sections stay as they were.
void TForm24::Button2Click() {
  const int kind = ComboBox4->currentIndex();
  const int p = ComboBox5->currentIndex();
  if (kind < 0 || p < 0) return;
  const auto properties = propertiesOf(kind);
  if (p >= int(properties.size())) return;
  const Property& property = *properties[p];
  const bool opposite = CheckBox1->isChecked();
  const QStringList sections = writeOrder(kind);
  const std::vector<Control*> controls = controlsOf(kind);
  IniFile& settings = DialogFrame::settingsFile();
  const QString key = QString::fromLatin1(property.key);
  // The holders of the last values: fonts, then switches and cursors.
  Control* fontHolder = kind == 2 ? static_cast<Control*>(Label4) : SpeedButton2;
  Control* holder = kind == 0 ? static_cast<Control*>(SpeedButton2)
                              : kind == 1 ? static_cast<Control*>(Image1) : Label1;
  UndoBackup::Scope command;

  switch (property.act) {
    case Act::Font:
    case Act::HoverFont: {
      // The dialog opens with the font last picked for buttons or for titles. "字体设置" and the hover
      // font share this holder, so each starts from what the other one left.
      VclFont font = kind == 2 ? Label4->fontProps() : SpeedButton2->fontProps();
      if (!FontPick::pick(font)) return;
      UndoBackup::take();
      giveFont(fontHolder, font);
      // The hover font is only stored; the live controls keep their normal font.
      if (property.act == Act::Font)
        for (Control* c : controls) giveFont(c, font);
      // The suffix keeps the hover font's keys apart from those of the normal font, so both can
      // stand in one section.
      const QString suffix = property.act == Act::HoverFont ? QStringLiteral("2") : QString();
      for (const QString& section : sections) FontKeys::write(settings, section, font, suffix);
      return;
    }
    case Act::Sound: {
      // Stays empty when "反值" is ticked: no file is asked for, and the empty value replaces the
      // sound in all sections of the kind.
      QString stored;
      if (!opposite) {
        OpenDialog1->Filter = QStringLiteral("Wav files(*.wav)|*.wav|Mp3 files(*.mp3)|*.mp3|all files(*.*)|*.*");
        OpenDialog1->InitialDir = Playback::programFolder();
        if (!OpenDialog1->Execute()) return;
        const QString picked = OpenDialog1->FileName;
        OpenDialog1->FileName.clear();
        // Through the import check: a file outside the album only as its copy.
        ImportCheck check(Playback::mediaBase());
        const QString file = check.importForEdit(QStringLiteral("music"), picked);
        // An empty result from the import, or from the stored form below, ends the command before
        // the backup and before any section is written.
        if (file.isEmpty()) return;
        stored = check.storedForm(file);
        if (stored.isEmpty()) return;
      }
      UndoBackup::take();
      for (const QString& section : sections) settings.WriteString(section, key, stored);
      return;
    }
    case Act::Cursor: {
      // The hand cursor of the item "手形鼠标" is -21; "反值" gives back 0.
      const int cursor = opposite ? 0 : -21;
      UndoBackup::take();
      holder->setCursorNumber(cursor);
      for (Control* c : controls) c->setCursorNumber(cursor);
      // The stored number is read from the holder, so the holder must have received it first.
      for (const QString& section : sections) settings.WriteInteger(section, key, holder->cursorNumber());
      return;
    }
    case Act::Switch: {
      const bool on = !opposite;
      UndoBackup::take();
      property.live(holder, on);
      // Goes through the controls that exist, while the loop below writes all 30 sections; a
      // section without a live control still gets the new value.
      for (Control* c : controls) property.live(c, on);
      for (const QString& section : sections) settings.WriteBool(section, key, on);
      return;
    }
    case Act::Delete: {
      // Nothing is removed from the file: the controls are hidden and their visibility key becomes
      // "false", so the size, caption and font keys remain in the sections.
      UndoBackup::take();
      if (kind == 0 && Form7) {
        Form7->SpeedButton1->setEnabled(true);
        Form7->SpeedButton2->setEnabled(true);
      }
      for (Control* c : controls) c->setVisible(false);
      for (const QString& section : sections) settings.WriteString(section, key, QStringLiteral("false"));
      return;
    }
  }
}

// An Error from arrange(), whether from a field that is not a number or from a failed backup, ends
// in this one message and goes no further.
void TForm24::Button4Click() {
  try {
    arrange();
  } catch (const Error&) {
    Services::messages().beep();
    Services::messages().show(QStringLiteral("设置有错误！"));
  }
}

// Lays the group out row by row. A control's left is the start, plus one gap per column before it,
// plus the widths of its neighbours to the left; its top is built the same way from the heights
// above it in its column. With 4 per row, control 6 lands in row 1, column 1: left0 + hGap + w[5]
// and top0 + vGap + h[2].
void TForm24::arrange() {
  // All five numbers are converted before anything else happens, so an empty or wrong field stops
  // the layout with nothing written.
  const int left0 = StrToInt(Edit5->text());
  const int top0 = StrToInt(Edit6->text());
  const int perRow = StrToInt(ComboBox8->currentText());
  const int hGap = StrToInt(Edit7->text());
  const int vGap = StrToInt(Edit8->text());
  const int g = ComboBox6->currentIndex();
  if (g < 0) return;
  const Group& group = kGroups[g];
  IniFile& settings = DialogFrame::settingsFile();
  // One element more than the members, so that w[n] belongs to control n; element 0 is unused.
  std::vector<int> w(group.members + 1), h(group.members + 1);
  for (int n = 1; n <= group.members; ++n) {
    // Sizes come from the settings file, not from the live controls. A missing key counts as 0,
    // and the next control is then set off by the gap alone.
    w[n] = settings.ReadInteger(sectionOf(group, n), QStringLiteral("width"), 0);
    h[n] = settings.ReadInteger(sectionOf(group, n), QStringLiteral("height"), 0);
  }
  // Keeps 0 out of the divisions below. Outside 1 to 10 no backup is taken and no position is
  // written; the last loop still runs and puts the controls at their stored places.
  if (perRow >= 1 && perRow <= 10) {
    UndoBackup::Scope command;
    UndoBackup::take();
    for (int i = 1; i <= group.members; ++i) {
      // Rows and columns count from 0 while controls count from 1, hence i - 1.
      const int r = (i - 1) / perRow;
      const int c = (i - 1) % perRow;
      int left = left0 + c * hGap;
      // Adds the widths from the row's first control up to the one before i. In column 0 the upper
      // limit lies below the start and nothing is added.
      for (int j = r * perRow + 1; j <= r * perRow + c; ++j) left += w[j];
      int top = top0 + r * vGap;
      // Steps down the column by perRow and stops one row above i. In row 0 the limit is lower
      // than c + 1, so top remains top0.
      for (int j = c + 1; j <= (r - 1) * perRow + c + 1; j += perRow) top += h[j];
      settings.WriteInteger(sectionOf(group, i), QStringLiteral("left"), left);
      settings.WriteInteger(sectionOf(group, i), QStringLiteral("top"), top);
    }
  }
  // Reads the positions back from the file, so the window shows what is stored, whether or not new
  // values were written above.
  for (int i = 1; i <= group.members; ++i) {
    const QString section = sectionOf(group, i);
    if (Control* c = controlOf(section)) {
      c->setLeft(settings.ReadInteger(section, QStringLiteral("left"), 0));
      c->setTop(settings.ReadInteger(section, QStringLiteral("top"), 0));
    }
  }
}

// ---- panel views

void TForm24::popUpPanelMenu() { PopupMenu1->popup(QPoint(Left() + Width() - 12, Top() + Height() - 37)); }
// The three ">>" buttons share one menu. It opens near the window's lower right corner and not at
// the button: with Left 100 and Width 649 its x is 737, so it follows whichever panel size is in
// use.
void TForm24::SpeedButton1Click() { popUpPanelMenu(); }
void TForm24::SpeedButton3Click() { popUpPanelMenu(); }
void TForm24::SpeedButton4Click() { popUpPanelMenu(); }

// The single-panel views hide the other two panels and shrink the window to fit. This panel is
// never moved, so N2Click and N3Click can take their position from it.
void TForm24::N1Click() {
  GroupBox4->hide();
  GroupBox2->hide();
  GroupBox3->show();
  SpeedButton3->show();
  // The panel ends at 32 + 241 = 273 down and 8 + 318 = 326 across; the window size adds a small
  // margin. A changed panel size needs a change here too.
  SetHeight(282);
  SetWidth(334);
}

void TForm24::N2Click() {
  GroupBox3->hide();
  GroupBox2->hide();
  GroupBox4->show();
  SpeedButton4->show();
  // Moves the panel from x 328 to the left edge at 8, where it ends at 321, within the width of
  // 329 set below.
  GroupBox4->move(GroupBox3->x(), GroupBox4->y());
  SetHeight(281);
  SetWidth(329);
}

void TForm24::N3Click() {
  GroupBox3->hide();
  GroupBox4->hide();
  GroupBox2->show();
  SpeedButton1->show();
  // Moves the panel from the bottom of the full view to the top left corner, which leaves it
  // ending at 32 + 145 = 177 within a height of 186.
  GroupBox2->move(GroupBox3->pos());
  SetHeight(186);
  SetWidth(649);
}

void TForm24::N5Click() {
  // Puts back the places given in the constructor, because the single-panel views may have moved
  // both panels. The two sets of numbers have to stay equal.
  GroupBox4->move(328, 32);
  GroupBox2->move(8, 274);
  SetHeight(427);
  SetWidth(649);
  GroupBox3->show();
  GroupBox4->show();
  GroupBox2->show();
  // One ">>" is enough while all three panels show, so only the lowest panel keeps its button, as
  // when the window is first built.
  SpeedButton3->hide();
  SpeedButton4->hide();
  SpeedButton1->show();
}
