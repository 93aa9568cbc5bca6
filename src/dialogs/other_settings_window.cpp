/*
 * Edits the [form25] settings and previews window transparency while the scroll bar moves. Fill
 * copies the stored values into the controls, the controls hold the changes, and BitBtn1Click
 * writes them back; BitBtn2Click leaves without writing. Both buttons switch the preview off
 * before they close. Fill and BitBtn1Click have separate tables pairing check boxes with keys, and
 * the two must stay in step.
 */
#include "dialogs/other_settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>

#include "album_files/ini_file.h"
#include "app/end_window.h"
#include "app/window_layout.h"
#include "designer/undo_backup.h"
#include "platform/caption_bar.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/label.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "project/placement.h"
#include "project/value_limits.h"
#include "windows/about_window.h"
#include "windows/settings_window.h"

TForm25* Form25 = nullptr;

namespace {

const QString kSection = QStringLiteral("form25");

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, const QString& hint, int x, int y) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  Hints::setText(box, hint);
  box->setGeometry(x, y, 300, 20);
  return box;
}

// The previewed windows, in order.
Form* const* previewed() {
  // The array is filled again at each call, so it follows the current form pointers. An entry is
  // null while its window does not exist, and callers must test for that.
  static Form* windows[4];
  windows[0] = Form3;
  windows[1] = Form13;
  windows[2] = Form14;
  windows[3] = Form15;
  return windows;
}

// Switches blending off whether or not the bar was moved; the alpha value itself is left as it
// was.
void alphaOff() {
  Form* const* w = previewed();
  for (int k = 0; k < 4; ++k)
    if (w[k]) w[k]->SetAlphaBlend(false);
}

}  // namespace

TForm25::TForm25(QWidget* parent) : SettingsDialog("Form25", parent) {
  SetCaption(QStringLiteral("其它设置："));
  GroupBox2 = new QGroupBox(QStringLiteral("主要设置："), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(12, 8, 327, 170);
  CheckBox5 = checkBox(GroupBox2, "CheckBox5", QStringLiteral("开始时启动音乐"), QStringLiteral("程序运行时播放音乐"), 16, 22);
  CheckBox6 = checkBox(GroupBox2, "CheckBox6", QStringLiteral("开始时启动提示音"),
                       QStringLiteral("程序运行时可以使用提示音"), 16, 46);
  CheckBox7 = checkBox(GroupBox2, "CheckBox7", QStringLiteral("开始时启动连接"),
                       QStringLiteral("选中后，以其它外部程序打开连接文件，否则以内建浏览器观看图片。"), 16, 70);
  CheckBox8 = checkBox(GroupBox2, "CheckBox8", QStringLiteral("开始时自动激活"),
                       QStringLiteral("选中后，点击副按钮时立即打开它的图片。"), 16, 94);
  Label1 = new Label(GroupBox2, QStringLiteral("Label1"));
  Label1->setCaption(QStringLiteral("启动时哪个按钮先按下："));
  Label1->move(16, 126);
  Label1->show();
  ComboBox1 = new QComboBox(GroupBox2);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  // The position in this list is what `down` stores, so the order is part of the file format.
  // Index 0 is "隐藏", 1 to 10 the buttons, 11 to 20 the images and 21 to 30 the titles; "主图像3" is
  // stored as 13. Inserting or reordering items would change the meaning of existing albums.
  QStringList items{QStringLiteral("隐藏")};
  for (const char* kind : {"主按钮", "主图像", "主标题"})
    for (int k = 1; k <= 10; ++k) items << QString::fromUtf8(kind) + QString::number(k);
  ComboBox1->addItems(items);
  Hints::setText(ComboBox1,
      QStringLiteral("软件启动时先按下所选的控件；选“隐藏”时不按下任何控件，所有副控件隐藏，直到点击一个主控件。"));
  ComboBox1->setGeometry(180, 122, 120, 22);

  GroupBox1 = new QGroupBox(QStringLiteral("次要设置："), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(12, 186, 327, 160);
  CheckBox1 = checkBox(GroupBox1, "CheckBox1", QStringLiteral("窗体总在最前面"), QStringLiteral("窗体总在最前面"), 16, 22);
  // Hidden, and placed where CheckBox2 goes, but still loaded and saved, so its stored value
  // survives an OK.
  CheckBox1->hide();
  CheckBox2 = checkBox(GroupBox1, "CheckBox2", QStringLiteral("软件不显示在任务栏上"),
                       QStringLiteral("程序运行后会以小图标显示"), 16, 22);
  CheckBox3 = checkBox(GroupBox1, "CheckBox3", QStringLiteral("记录软件当前使用的介面"),
                       QStringLiteral("程序退出时自动记录当前使用的介面，下次启动时以该介面显示。"), 16, 46);
  CheckBox4 = checkBox(GroupBox1, "CheckBox4", QStringLiteral("软件关闭时记录当前所在位置及系统设置"),
                       QStringLiteral("程序退出时记录当前的系统设置跟位置，下次启动时载入。"), 16, 70);
  Label2 = new Label(GroupBox1, QStringLiteral("Label2"));
  Label2->setCaption(QStringLiteral("窗体透明度："));
  Label2->move(16, 106);
  Label2->show();
  ScrollBar1 = new QScrollBar(Qt::Horizontal, GroupBox1);
  ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
  // The range must come before the value: a new scroll bar ends at 99 and would cut 255 down to
  // that.
  ScrollBar1->setRange(0, 255);
  ScrollBar1->setValue(255);
  Hints::setText(ScrollBar1, QStringLiteral("窗体的透明度，此设置在windows98下无效"));
  ScrollBar1->setGeometry(110, 104, 200, 18);

  BitBtn2 = new QPushButton(QStringLiteral("退  出"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(72, 356, 80, 26);
  BitBtn1 = new QPushButton(QStringLiteral("确  定"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(200, 356, 80, 26);
  // Connected after the initial setValue, so building the dialog starts no preview.
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { guard([this] { ScrollBar1Change(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guard([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guard([this] { BitBtn2Click(); }); });
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

void TForm25::Fill() {
  const IniFile& ini = projectIni();
  // Key numbers do not follow the component names throughout: `checkbox5` holds the scroll bar's
  // value, so CheckBox5 is stored under `checkbox9`. A missing key reads as unchecked.
  const struct {
    QCheckBox* box;
    const char* key;
  } boxes[] = {{CheckBox1, "checkbox1"}, {CheckBox2, "checkbox2"}, {CheckBox3, "checkbox3"},
               {CheckBox4, "checkbox4"}, {CheckBox5, "checkbox9"}, {CheckBox6, "checkbox6"},
               {CheckBox7, "checkbox7"}, {CheckBox8, "checkbox8"}};
  for (const auto& b : boxes) b.box->setChecked(ini.ReadBool(kSection, QString::fromLatin1(b.key), false));
  // If this changes the bar's value, valueChanged runs ScrollBar1Change and the preview starts
  // during the fill. A stored 255 on a bar already at 255 sends no signal.
  ScrollBar1->setValue(ini.ReadInteger(kSection, QStringLiteral("checkbox5"), 255));  // clamped by the bar
  const int down = ini.ReadInteger(kSection, QStringLiteral("down"), 0);
  // An index outside the list, such as 31 or -1, leaves the box with no selection. An OK then
  // stores -1, which the next fill again shows as no selection.
  ComboBox1->setCurrentIndex(down >= 0 && down < ComboBox1->count() ? down : -1);
}

void TForm25::ScrollBar1Change() {
  Form* const* w = previewed();
  for (int k = 0; k < 4; ++k) {
    if (!w[k]) continue;
    w[k]->SetAlphaBlend(true);
    w[k]->SetAlphaBlendValue(ScrollBar1->value());
  }
}

void TForm25::BitBtn1Click() {
  alphaOff();
  // Taken before the first write, so that the backup comes ahead of this dialog's changes.
  UndoBackup::take();
  IniFile& ini = DialogFrame::settingsFile();
  const struct {
    const char* key;
    QCheckBox* box;
  } boxes[] = {{"checkbox1", CheckBox1}, {"checkbox2", CheckBox2}, {"checkbox3", CheckBox3},
               {"checkbox4", CheckBox4}, {"checkbox9", CheckBox5}, {"checkbox6", CheckBox6},
               {"checkbox7", CheckBox7}, {"checkbox8", CheckBox8}};
  for (const auto& b : boxes) ini.WriteBool(kSection, QString::fromLatin1(b.key), b.box->isChecked());
  ini.WriteInteger(kSection, QStringLiteral("checkbox5"), ScrollBar1->value());
  ini.WriteInteger(kSection, QStringLiteral("down"), ComboBox1->currentIndex());
  // With CheckBox4 off the position is not remembered, so the main window goes to its place from
  // [form3] now. An `align` other than the two below leaves it where it is.
  if (!CheckBox4->isChecked() && Form3) {
    const QString form3 = QStringLiteral("form3");
    const QString align = ini.ReadString(form3, QStringLiteral("align"), QString());
    if (align == QLatin1String("alnone")) {
      // A maximised window has to be restored before the stored position and size are applied.
      UnmaximiseWindow(Form3);
      Form3->SetTop(ValueLimits::coord(ini.ReadInteger(form3, QStringLiteral("top"), 60)));
      Form3->SetLeft(ValueLimits::coord(ini.ReadInteger(form3, QStringLiteral("left"), 80)));
      Form3->SetHeight(ValueLimits::windowHeight(ini.ReadInteger(form3, QStringLiteral("height"), 480)));
      Form3->SetWidth(ValueLimits::windowWidth(ini.ReadInteger(form3, QStringLiteral("width"), 640)));
    }
    if (align == QLatin1String("auto")) {
      const int height = ValueLimits::windowHeight(ini.ReadInteger(form3, QStringLiteral("height"), 480));
      const int width = ValueLimits::windowWidth(ini.ReadInteger(form3, QStringLiteral("width"), 640));
      Form3->SetHeight(height);
      Form3->SetWidth(width);
      // Centres with the limited size, the one the window really received, and not with the raw
      // numbers from the file.
      const QPoint at = CentredOnScreen(width, height);
      Form3->SetLeft(at.x());
      Form3->SetTop(at.y());
    }
  }
  Close();
}

void TForm25::BitBtn2Click() {
  // Edits stay in the controls after this; the next Fill overwrites them.
  alphaOff();
  Close();
}
