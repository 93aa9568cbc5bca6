/*
 * Builds two control groups of the same shape, one for stretching right and one for stretching
 * down, and stores them under one section. The constructor makes both from a table, and each
 * leading box's click handler enables or greys the rest of its group. BitBtn2Click() reads both
 * lengths, takes the backup, writes the keys and closes, in that order. Nothing here loads stored
 * values into the controls; whoever fills them must also bring the enabled states up to date.
 */
#include "dialogs/stretch_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "platform/caption_bar.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/label.h"

TForm20* Form20 = nullptr;

namespace {

const QString kSection = QStringLiteral("form20");
const QString kExtentHint = QStringLiteral("伸展的长度，以像素为单位。");
const QString kAppearHint = QStringLiteral("当窗体伸展的同时显示或隐藏该控件。");
const QString kMoveCaption = QStringLiteral("窗体大小变化后自动调节位置");

// The position in this list is what gets stored as appear and appear2: 0 is the blank entry, 1 to
// 5 are the images and 6 to 10 the frames, so "装饰框架2" is stored as 7. Inserting or reordering
// entries would change the meaning of stored numbers.
QStringList decorations() {
  QStringList items{QStringLiteral("空白")};
  for (int k = 1; k <= 5; ++k) items << QStringLiteral("装饰图像%1").arg(k);
  for (int k = 1; k <= 5; ++k) items << QStringLiteral("装饰框架%1").arg(k);
  return items;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, const QRect& at) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(at);
  return box;
}

Label* label(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* l = new Label(parent, QString::fromLatin1(name));
  l->setCaption(text);
  l->move(x, y);
  l->show();
  return l;
}

}  // namespace

TForm20::TForm20(QWidget* parent) : SettingsDialog("Form20", parent) {
  SetCaption(QStringLiteral("窗体调节设置："));
  SetClientWidth(330);
  SetClientHeight(310);
  // Holds the addresses of the member pointers, so one loop can create a group's controls and
  // assign them to the members.
  struct Group {
    QCheckBox** lead;
    const char* leadName;
    const char* leadCaption;
    Label** length;
    const char* lengthName;
    Edit** edit;
    const char* editName;
    Label** appearLabel;
    const char* appearLabelName;
    QComboBox** appear;
    const char* appearName;
    QCheckBox** move;
    const char* moveName;
  } const groups[] = {
      {&CheckBox1, "CheckBox1", "窗体向右伸展", &Label1, "Label1", &Edit1, "Edit1", &Label3, "Label3", &ComboBox1,
       "ComboBox1", &CheckBox2, "CheckBox2"},
      {&CheckBox3, "CheckBox3", "窗体向下伸展", &Label2, "Label2", &Edit2, "Edit2", &Label4, "Label4", &ComboBox2,
       "ComboBox2", &CheckBox4, "CheckBox4"},
  };
  // Top of the current group. The first starts at 12 and the second at 146; the last box of the
  // second ends at 146 + 104 + 20 = 270, just above the buttons at 280.
  int y = 12;
  for (const Group& g : groups) {
    *g.lead = checkBox(this, g.leadName, QString::fromUtf8(g.leadCaption), {16, y, 200, 20});
    Hints::setText(*g.lead, QString::fromUtf8(g.leadCaption));
    *g.length = label(this, g.lengthName, QStringLiteral("伸展长度："), 36, y + 30);
    *g.edit = new Edit(this, QString::fromLatin1(g.editName));
    (*g.edit)->setBounds(112, y + 26, 80, 22);
    (*g.edit)->setHintText(kExtentHint);
    (*g.edit)->show();
    *g.appearLabel = label(this, g.appearLabelName, QStringLiteral("点击窗体调节按钮后以下控件会出现："), 36, y + 56);
    *g.appear = new QComboBox(this);
    (*g.appear)->setObjectName(QString::fromLatin1(g.appearName));
    (*g.appear)->addItems(decorations());
    Hints::setText(*g.appear, kAppearHint);
    (*g.appear)->setGeometry(36, y + 76, 156, 22);
    *g.move = checkBox(this, g.moveName, kMoveCaption, {36, y + 104, 260, 20});
    Hints::setText(*g.move, kMoveCaption);
    y += 134;
  }
  BitBtn2 = new QPushButton(QStringLiteral("确  定"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(72, 280, 80, 24);
  BitBtn1 = new QPushButton(QStringLiteral("退  出"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(176, 280, 80, 24);
  // clicked comes from the user's click and not from setChecked(), so code that ticks a leading
  // box has to call its handler itself.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { guard([this] { CheckBox1Click(); }); });
  connect(CheckBox3, &QCheckBox::clicked, this, [this] { guard([this] { CheckBox3Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guard([this] { BitBtn2Click(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guard([this] { BitBtn1Click(); }); });
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

void TForm20::CheckBox1Click() {
  const bool on = CheckBox1->isChecked();
  // The casts give the braced list a single element type; without them the differing pointer types
  // would not deduce.
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Label3),
                     static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(CheckBox2)})
    w->setEnabled(on);
}

void TForm20::CheckBox3Click() {
  const bool on = CheckBox3->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Label4),
                     static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(CheckBox4)})
    w->setEnabled(on);
}

void TForm20::BitBtn2Click() {
  // Both lengths are converted before the backup and the first write, so a bad second length
  // cannot leave the section half written.
  const int extent = DialogFrame::integerOf(Edit1);
  const int extent2 = DialogFrame::integerOf(Edit2);
  // Taken before the writes, so that the backup holds the old values.
  UndoBackup::take();
  IniFile& ini = DialogFrame::settingsFile();
  ini.WriteBool(kSection, QStringLiteral("right"), CheckBox1->isChecked());
  ini.WriteInteger(kSection, QStringLiteral("extent"), extent);
  // Stores the list position, not the text; a box with nothing chosen gives -1.
  ini.WriteInteger(kSection, QStringLiteral("appear"), ComboBox1->currentIndex());
  ini.WriteBool(kSection, QStringLiteral("move"), CheckBox2->isChecked());
  // The down group uses the names down, extent2, appear2 and move2 in the same section, so its
  // values do not overwrite those of the right group.
  ini.WriteBool(kSection, QStringLiteral("down"), CheckBox3->isChecked());
  ini.WriteInteger(kSection, QStringLiteral("extent2"), extent2);
  ini.WriteInteger(kSection, QStringLiteral("appear2"), ComboBox2->currentIndex());
  ini.WriteBool(kSection, QStringLiteral("move2"), CheckBox4->isChecked());
  Close();
}

void TForm20::BitBtn1Click() { Close(); }
