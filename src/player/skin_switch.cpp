#include "player/skin_switch.h"

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/start_state.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/timer.h"
#include "platform/user_prefs.h"
#include "player/main_window.h"
#include "player/main_window_frame.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "player/prompt_sound.h"
#include "player/window_adjust.h"
#include "project/interface_check.h"
#include "project/project_keys.h"
#include "project/project_loader.h"
#include "project/project_state.h"
#include "project/window_sections.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace SkinSwitch {

namespace {

const QString kProjectFile = QStringLiteral("\\sys.dat");

// The interface shown so far, from the per-user value `Skins` (0..6); any
// other value, or a key that cannot be opened, leaves SkinIndexChar.
void readSkinIndex() {
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  if (!prefs.ValueExists(QStringLiteral("Skins"))) {
    SkinIndexChar = QLatin1Char('0');
  } else {
    int skins = -1;
    try {
      skins = prefs.ReadInteger(QStringLiteral("Skins"));
    } catch (const Error&) {
    }
    if (skins >= 0 && skins <= 6) SkinIndexChar = QChar(u'0' + skins);
  }
  prefs.CloseKey();
}

void storeSkinIndex() {
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  const int c = SkinIndexChar.unicode() - u'0';
  prefs.WriteInteger(QStringLiteral("Skins"), c >= 0 && c <= 5 ? c + 1 : 0);
  prefs.CloseKey();
}

// Whether the interface list's entry may be shown (the album's own file
// always may); a refusal is reported.
bool mayShow(const QString& base, const QString& stored) {
  if (stored == kProjectFile) return true;
  const QString file = AlbumPath::resolve(base, stored);
  return InterfaceCheck::accept(InterfaceCheck::checkShown(file), file);
}

// Steps 5 to 7: the file part of the next interface in TForm1.Edit2. An entry
// that names no interface this album may show (outside the album, no
// interface file, too large, or one that would end play mode) is reported and
// counts as a missing one, before anything of it is used.
void chooseNext(Edit* edit1, Edit* edit2) {
  const QChar c = SkinIndexChar;
  QString next = kProjectFile;
  if (c >= QLatin1Char('0') && c <= QLatin1Char('5'))
    next = MainSysIni ? MainSysIni->ReadString("shell", QStringLiteral("skins") + QChar(c.unicode() + 1), QString())
                      : QString();
  if (c != QLatin1Char('6') && next == kProjectFile) next.clear();
  if (next.isEmpty() || !AlbumPath::fileExists(edit1->text(), next) || !mayShow(edit1->text(), next)) {
    next = kProjectFile;
    SkinIndexChar = QLatin1Char('6');
  }
  edit2->setText(next);
}

// Step 8: ProjectIni on the new file; a CD album settles its folders from it.
void reopenProject(Edit* edit1, Edit* edit2, Edit* edit4) {
  if (!CdAlbum) {
    OpenProjectIni(AlbumPath::resolve(edit1->text(), edit2->text()));
    return;
  }
  if (edit2->text() == kProjectFile) edit2->setText(edit4->text() + kProjectFile);
  OpenProjectIni(AlbumPath::resolve(QString(), edit2->text()));
  if (projectIni().ReadBool("sys", "cdrom", false)) {
    edit1->setText(QString());
    BaseFolderLength = 0;
  } else {
    CdAlbum = false;
    BaseFolderLength = int(edit4->text().size());
  }
}

// Step 13: the rim window placed as the loader places it, or closed.
void placeRimWindow() {
  if (!Form29) return;
  if (projectIni().ReadString("rimform", "visible", "false") != QLatin1String("true")) {
    Form29->close();
    return;
  }
  WindowSections::applyRimWindow(ProjectKeys(projectIni()));
  if (Form29->Edit1) Form29->Edit1->setText(QString());
  // A rim window without any picture would be an empty square.
  if (Form29->Image1 && Form29->Image1->hasPicture()) Form29->Show();
}

// Step 15: each toggle of the system settings window the user has clicked
// shows its caption from the new interface.
void restoreToggles() {
  if (!Form15) return;
  const struct {
    int state;
    SpeedButton* toggle;
    const char* section;
  } toggles[] = {{MusicToggleState, Form15->SpeedButton37, "music"},
                 {WavToggleState, Form15->SpeedButton38, "wav"},
                 {LinesToggleState, Form15->SpeedButton39, "lines"},
                 {EndeToggleState, Form15->SpeedButton40, "ende"}};
  for (const auto& t : toggles) {
    if (!t.toggle || (t.state != 1 && t.state != 2)) continue;
    t.toggle->setCaption(projectIni().ReadString(t.section, t.state == 1 ? "caption" : "caption2", QString()));
  }
}

}  // namespace

void click(TForm3& form, const char* soundSection) {
  PromptSound::clickSound(form, QString::fromLatin1(soundSection));
  if (projectIni().ReadString("sys", "keep", QString()) != QLatin1String("true")) return;
  if (!Form1) return;
  Edit* edit1 = Form1->Edit1;
  Edit* edit2 = Form1->Edit2;
  Edit* edit4 = Form1->Edit4;

  WindowAdjust::relaidOut();
  readSkinIndex();
  chooseNext(edit1, edit2);
  reopenProject(edit1, edit2, edit4);

  const IniFile& ini = projectIni();
  const bool errMode = ini.ReadString("sys", "keep", QString()) == QLatin1String("err");
  if (errMode && ini.ReadBool("form3", "visible", false)) {
    if (form.Image1) form.Image1->hide();
    if (form.Image2) form.Image2->hide();
    form.ShapeWindowToControls();
  } else {
    form.RestoreFullWindowRegion();
    if (form.Image2) form.Image2->show();
    if (form.Image1) form.Image1->show();
  }
  if (Form6) Form6->Button2Click();
  MainWindowFrame::apply(form, projectIni());
  placeRimWindow();
  RunProjectLoader();
  restoreToggles();
  if (form.Timer2) form.Timer2->setEnabled(form.Image58 && !form.Image58->isHidden());
  if (form.Button11) form.Button11->setCaption(QStringLiteral("Quillmere软件"));
  form.Button11Click();
  storeSkinIndex();
}

}  // namespace SkinSwitch

void TForm3::SpeedButton37Click() { SkinSwitch::click(*this, "shell"); }
void TForm3::Image45Click() { SkinSwitch::click(*this, "shellforpic"); }
void TForm3::Label37Click() { SkinSwitch::click(*this, "shellforlabel"); }
