/*
 * Edits one control of the album windows, chosen by the dialog's caption. Confirming parses the
 * four numbers, resolves the caption to a target, takes the undo backup, writes the target's
 * section of the settings file and then applies the result to the live control, if there is one.
 * The kind of target decides which keys are written and which control class is expected. The file
 * gets the numbers as typed, while the live control gets them through ValueLimits. Closing
 * restores the parts of the layout that an opener may have changed.
 */
#include "dialogs/property_window.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "dialogs/property_targets.h"
#include "platform/caption_bar.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/page_control.h"
#include "platform/str_to_int.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "project/placement.h"
#include "project/value_limits.h"

TForm4* Form4 = nullptr;

namespace {

// The label sits 3 pixels below the row's top, so that its text lines up with the 21 pixel high
// field placed at the same `top`.
Label* labelAt(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = new Label(parent, QString::fromLatin1(name));
  label->setCaption(text);
  label->setLeft(left);
  label->setTop(top + 3);
  return label;
}

Edit* editAt(QWidget* parent, const char* name, const QString& hint, int left, int top, int width) {
  auto* edit = new Edit(parent, QString::fromLatin1(name));
  edit->setBounds(left, top, width, 21);
  edit->setHintText(hint);
  return edit;
}

using PropertyTargets::Kind;

// The order is shared with Edit1..Edit4 and with `values` in BitBtn1Click: index 0 is the height,
// 1 the width, 2 the top, 3 the left. Changing it in one place alone would store numbers under the
// wrong keys.
const char* const kSizeKeys[4] = {"height", "width", "top", "left"};

}  // namespace

TForm4::TForm4(QWidget* parent) : SettingsDialog("Form4", parent) {
  SetCaption(QStringLiteral("一般设置"));
  PageControl1 = new PageControl(this, QStringLiteral("PageControl1"));
  PageControl1->setGeometry(4, 4, 232, 190);
  TabSheet1 = PageControl1->addSheet(QStringLiteral("TabSheet1"), QStringLiteral("大小"));
  TabSheet2 = PageControl1->addSheet(QStringLiteral("TabSheet2"), QStringLiteral("标题"));

  GroupBox1 = new QGroupBox(QStringLiteral("大小设置，数值一般不超过800："), TabSheet1);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(4, 4, 218, 150);
  const struct {
    const char* label;
    const char* caption;
    const char* edit;
    const char* hint;
  } sizes[] = {{"Label1", "高度：", "Edit1", "控件的Height值，以像素为单位。"},
               {"Label2", "宽度：", "Edit2", "控件的Width值，以像素为单位。"},
               {"Label3", "顶距：", "Edit3", "控件相对主窗体最顶端的距离，以像素为单位。"},
               {"Label4", "左距：", "Edit4", "控件相对主窗体最左端的距离，以像素为单位。"}};
  // Addresses of the members, so that the loop can fill them; row k stands at 24 + 30 * k, which
  // puts the four rows at 24, 54, 84 and 114.
  Label** labels[] = {&Label1, &Label2, &Label3, &Label4};
  Edit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
  for (int k = 0; k < 4; ++k) {
    *labels[k] = labelAt(GroupBox1, sizes[k].label, QString::fromUtf8(sizes[k].caption), 16, 24 + 30 * k);
    *edits[k] = editAt(GroupBox1, sizes[k].edit, QString::fromUtf8(sizes[k].hint), 72, 24 + 30 * k, 120);
  }

  GroupBox2 = new QGroupBox(QStringLiteral("标题设置："), TabSheet2);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(4, 4, 218, 150);
  Label5 = labelAt(GroupBox2, "Label5", QStringLiteral("标题："), 16, 30);
  Edit5 = editAt(GroupBox2, "Edit5", QStringLiteral("控件所显示的标题文字"), 72, 30, 130);
  Label6 = labelAt(GroupBox2, "Label6", QStringLiteral("方式："), 16, 72);
  ComboBox1 = new QComboBox(GroupBox2);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("right"),
                       QStringLiteral("top")});
  // Nothing is selected at first; the placeholder only shows "left" and does not change
  // currentIndex, which stays -1.
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setPlaceholderText(QStringLiteral("left"));
  Hints::setText(ComboBox1, QStringLiteral("图片跟文字的摆放位置"));
  ComboBox1->setGeometry(72, 72, 80, 21);
  Shape1 = new Shape(GroupBox2, QStringLiteral("Shape1"));
  Shape1->setBounds(168, 72, 33, 21);
  Shape1->setBrushColor(0);
  Shape1->setHintText(QStringLiteral("文字或背景颜色"));
  Shape1->setCursorNumber(-21);
  connect(Shape1, &Control::mouseDown, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { Shape1MouseDown(); });

  BitBtn1 = new QPushButton(QStringLiteral("确  定"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(80, 202, 80, 26);
  // BitBtn1Click throws on a bad number, so it runs inside guard and the error does not escape
  // into Qt's event loop.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guard([this] { BitBtn1Click(); }); });
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

void TForm4::Shape1MouseDown() { DialogFrame::pickColour(Shape1); }

void TForm4::BitBtn1Click() {
  // The four numbers first: a bad one changes nothing and keeps the dialog open.
  int values[4] = {};
  Edit* const fields[4] = {Edit1, Edit2, Edit3, Edit4};
  for (int k = 0; k < 4; ++k) {
    // The error is caught only to bring the field into view, then thrown on to end the whole
    // click. The page comes first, because a field on a hidden page cannot take the focus.
    try {
      values[k] = StrToInt(fields[k]->text());
    } catch (const Error&) {
      PageControl1->setActivePage(TabSheet1);
      fields[k]->setFocus();
      throw;
    }
  }
  const std::optional<PropertyTargets::Target> target = PropertyTargets::find(Caption());
  // An unknown id leaves before the undo backup, so closing this way adds no undo step.
  if (!target) {
    Close();
    return;
  }

  // Before the first write, so that the backup holds the state from before this edit.
  UndoBackup::take();
  IniFile& ini = DialogFrame::settingsFile();
  const QString& s = target->section;
  // With fields 25, 161, 10 and 20 this writes height=25, width=161, top=10 and left=20, without
  // limits; those are applied only when the control is set.
  const auto writeSizes = [&] {
    for (int k = 0; k < 4; ++k) ini.WriteInteger(s, QString::fromLatin1(kSizeKeys[k]), values[k]);
  };
  const auto readSize = [&](const char* key, int def) {
    return ini.ReadInteger(s, QString::fromLatin1(key), def);
  };

  switch (target->kind) {
    case Kind::Picture:
    case Kind::TitleBarPicture: {
      writeSizes();
      // A size typed by hand only holds with autosize off, so each picture edit switches it off in
      // the file, on the control and in the menu.
      ini.WriteBool(s, QStringLiteral("autosize"), false);
      const bool titleBar = target->kind == Kind::TitleBarPicture;
      if (titleBar) ini.WriteString(s, QStringLiteral("align"), QStringLiteral("alnone"));
      // qobject_cast gives null for a null control as well as for another class, so when the
      // window is not made only the file is changed.
      if (auto* picture = qobject_cast<Image*>(target->control)) {
        // Alignment and autosize go off before the bounds are set; otherwise they could override
        // the place and size given below.
        if (titleBar) picture->setAlign(Align::None);
        picture->setAutoSize(false);
        picture->setTop(ValueLimits::coord(values[2]));
        picture->setLeft(ValueLimits::coord(values[3]));
        picture->setWidth(ValueLimits::size(values[1]));
        picture->setHeight(ValueLimits::size(values[0]));
      }
      if (Form3) {
        // The "自动大小" item of the picture's menu.
        const QString item = titleBar ? QStringLiteral("N48") : QStringLiteral("N12");
        // setChecked emits toggled but not triggered, so a command connected to triggered does not
        // run from here.
        if (auto* autoSize = Form3->findChild<QAction*>(item)) autoSize->setChecked(false);
      }
      break;
    }
    case Kind::Title: {
      ini.WriteInteger(s, QStringLiteral("color"), Shape1->brushColor());
      writeSizes();
      ini.WriteString(s, QStringLiteral("caption"), Edit5->text());
      ini.WriteBool(s, QStringLiteral("autosize"), false);
      if (auto* title = qobject_cast<Label*>(target->control)) {
        // The title shows what the project file gives back.
        title->setAutoSize(false);
        title->setColor(ini.ReadInteger(s, QStringLiteral("color"), 0));
        // The default counts only when the key gives no number; having just been written, it
        // normally returns the typed value, here brought within the limits.
        title->setHeight(ValueLimits::size(readSize("height", 40)));
        title->setWidth(ValueLimits::size(readSize("width", 80)));
        title->setTop(ValueLimits::coord(readSize("top", 0)));
        title->setLeft(ValueLimits::coord(readSize("left", 0)));
        title->setCaption(ini.ReadString(s, QStringLiteral("caption"), QString()));
      }
      break;
    }
    case Kind::Button: {
      ini.WriteInteger(s, QStringLiteral("font.color"), Shape1->brushColor());
      // No layout chosen writes -1, which keeps the button's layout.
      ini.WriteInteger(s, QStringLiteral("ltems"), ComboBox1->currentIndex());
      writeSizes();
      ini.WriteString(s, QStringLiteral("caption"), Edit5->text());
      if (auto* button = qobject_cast<SpeedButton*>(target->control)) {
        // The font is fetched, changed and set back as a whole, so its other properties stay as
        // they were.
        VclFont font = button->fontProps();
        font.setColor(ini.ReadInteger(s, QStringLiteral("font.color"), 0));
        button->setFontProps(font);
        button->setHeight(ValueLimits::size(readSize("height", 40)));
        button->setWidth(ValueLimits::size(readSize("width", 80)));
        button->setTop(ValueLimits::coord(readSize("top", 0)));
        button->setLeft(ValueLimits::coord(readSize("left", 0)));
        button->setCaption(ini.ReadString(s, QStringLiteral("caption"), QString()));
        // The index follows the list order: 0 bottom, 1 left, 2 right, 3 top. The default 1 is for
        // a missing key only; a stored -1 comes back as -1.
        button->setLayout(ini.ReadInteger(s, QStringLiteral("ltems"), 1));
      }
      break;
    }
  }
  Close();
}

// The next opener relies on finding the full layout: a page or list hidden for one kind of control
// would otherwise stay hidden for the next. The caption and the 168 repeat the constructor's
// values and must change together with them.
void TForm4::FormClose(TCloseAction& action) {
  SettingsDialog::FormClose(action);
  TabSheet2->show();
  ComboBox1->show();
  Label6->setCaption(QStringLiteral("方式："));
  Shape1->setLeft(168);
  CentreOnScreen(this);
}
