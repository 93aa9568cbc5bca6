/*
 * Lets the user choose the playing resolution, stores the choice and applies it. DialogActivate
 * selects the stored item; the OK handler takes the backup, writes the settings, switches the
 * display and then fits the palette to the screen size. That size travels through the hidden
 * Label2 and Label3, which readScreenSize fills from Form2 and which the handler reads back as
 * text.
 */
#include "dialogs/full_screen_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <optional>

#include "album_files/ini_file.h"
#include "app/decoration_window.h"
#include "app/display_mode.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "platform/caption_bar.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/user_prefs.h"
#include "player/project_ini.h"
#include "project/placement.h"

TForm26* Form26 = nullptr;

namespace {

const QString kForms = QStringLiteral("forms");

struct Resolution {
  int width;
  int height;
};
// The sizes of the items after "无变化".
const Resolution kResolutions[] = {{640, 480}, {800, 600}, {1024, 768}};

// A per-user integer, when it is there and is an integer.
std::optional<int> prefsInteger(const UserPrefs& prefs, const QString& name) {
  if (!prefs.ValueExists(name)) return std::nullopt;
  try {
    return prefs.ReadInteger(name);
  } catch (const Error&) {
    // An entry that is no integer counts as missing, so the OK carries on without a switch instead
    // of stopping halfway.
    return std::nullopt;
  }
}

}  // namespace

TForm26::TForm26(QWidget* parent) : SettingsDialog("Form26", parent) {
  SetCaption(QStringLiteral("全屏设置："));
  // The dialog's row in the frame table has an empty client size, so the size is set here.
  SetClientWidth(330);
  SetClientHeight(150);
  Label1 = new Label(this, QStringLiteral("Label1"));
  Label1->setCaption(QStringLiteral("你选用了全屏设置，请设置你运行软件时屏幕的分辩率："));
  Label1->setBounds(16, 16, 300, 16);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("无变化"), QStringLiteral("640*480"), QStringLiteral("800*600"),
                       QStringLiteral("1024*768")});
  Hints::setText(ComboBox1, QStringLiteral("请选择全屏后的分辩率"));
  ComboBox1->setGeometry(16, 44, 145, 22);
  CheckBox1 = new QCheckBox(QStringLiteral("不再提示"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  Hints::setText(CheckBox1, QStringLiteral("选中后，即使窗体设置中使用了全屏也不会提示。"));
  CheckBox1->setGeometry(184, 44, 120, 22);
  Label2 = new Label(this, QStringLiteral("Label2"));
  Label2->setCaption(QStringLiteral("800"));
  Label2->hide();
  Label3 = new Label(this, QStringLiteral("Label3"));
  Label3->setCaption(QStringLiteral("600"));
  Label3->hide();
  BitBtn1 = new QPushButton(QStringLiteral("确  定"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(72, 100, 80, 28);
  BitBtn2 = new QPushButton(QStringLiteral("取  消"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(176, 100, 80, 28);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guard([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guard([this] { BitBtn2Click(); }); });
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

void TForm26::DialogActivate() {
  const int part = settingsIni().ReadInteger(kForms, QStringLiteral("part"), 0);
  // A stored part of 2 selects "800*600". A value outside 0 to 3 selects nothing (-1); an OK
  // without a choice then stores -1 and switches nothing.
  ComboBox1->setCurrentIndex(part >= 0 && part < ComboBox1->count() ? part : -1);
}

void TForm26::readScreenSize() {
  // Without Form2 the labels keep their last text, at first "800" and "600".
  if (!Form2) return;
  Form2->Button1Click();
  Label2->setCaption(Form2->Label1->caption());
  Label3->setCaption(Form2->Label2->caption());
}

void TForm26::BitBtn1Click() {
  UndoBackup::take();
  // Read before the switch, because the "no change" branch compares Label2 with the recorded
  // width.
  readScreenSize();
  const int part = ComboBox1->currentIndex();
  IniFile& ini = DialogFrame::settingsFile();
  ini.WriteInteger(kForms, QStringLiteral("part"), part);
  ini.WriteBool(kForms, QStringLiteral("hint"), CheckBox1->isChecked());

  UserPrefs prefs;
  if (prefs.OpenKey()) {
    // With a recorded width of 1024, a Label2 of "800" switches back and "1024" leaves the display
    // alone. Both recorded values must exist.
    if (part == 0) {
      // Back to the size recorded at the player's start, when there is one.
      const auto width = prefsInteger(prefs, QStringLiteral("part.width"));
      const auto height = prefsInteger(prefs, QStringLiteral("part.height"));
      if (width && height && QString::number(*width) != Label2->caption().trimmed())
        DisplayModeSwitch(*width, *height);
    } else if (part >= 1 && part <= 3) {
      // Item 0 has no entry in the table, hence the minus one: part 2 takes kResolutions[1], 800
      // by 600.
      DisplayModeSwitch(kResolutions[part - 1].width, kResolutions[part - 1].height);
    }
    prefs.CloseKey();
  }

  // Read again because the switch may have changed the size the palette is fitted to.
  readScreenSize();
  // The palette laid out for the screen as its own activation does.
  if (Form7) {
    bool ok = false;
    const int height = Label3->caption().toInt(&ok);
    if (ok) Form7->SetHeight(height);
    // Keeps Image4 at a fixed place within a 488 high block centred in the palette: at a height of
    // 768 the top is 140 + 488 - 45 = 583. The height is set first because this reads it back.
    if (Form7->Image4) Form7->Image4->setTop(RoundHalfEven((Form7->Height() - 488) / 2.0 + 488 - 45));
  }
  Close();
}

// Leaving this way still stores the tick box; the resolution stays as it was in the settings and
// on the screen.
void TForm26::BitBtn2Click() {
  UndoBackup::take();
  DialogFrame::settingsFile().WriteBool(kForms, QStringLiteral("hint"), CheckBox1->isChecked());
  Close();
}
