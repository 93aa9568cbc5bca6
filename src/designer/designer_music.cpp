// The designer's "背景音乐" (TForm6.N134Click) and the loading of the stored
// song list into the background music dialog (TForm6.Timer3Timer).
#include <QCheckBox>

#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/music_window.h"
#include "platform/timer.h"
#include "player/project_ini.h"

void TForm6::N134Click() {
  if (!Form18) return;
  MusicListIndex = 0;
  const IniFile& project = projectIni();
  MusicListCount = project.ReadInteger(QStringLiteral("song"), QStringLiteral("how"), 0);
  Form18->CheckBox1->setChecked(project.ReadBool(QStringLiteral("song"), QStringLiteral("cyc"), true));
  // The whole list loads at once, before the dialog can be used.
  Timer3->setEnabled(true);
  Timer3Timer();
  Form18->setEnabled(true);
  DialogFrame::open(Form18);
}

void TForm6::Timer3Timer() {
  Timer3->setEnabled(false);
  if (Form18) Form18->LoadList();
}
