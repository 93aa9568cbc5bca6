// The designer's "运行" (a test run of the album in a second copy of the
// program) and "完成" (the album builder's output dialog).
#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "builder/output_window.h"
#include "designer/designer_window.h"
#include "designer/self_relaunch.h"
#include "designer/undo_backup.h"
#include "player/project_ini.h"

void TForm6::N25Click() {
  DesignIniPath = UndoBackup::projectPath();
  OpenProjectIni(DesignIniPath);
  IniFile project = writableProject();  // its own handle: a message box may re-activate the designer
  const QString sys = QStringLiteral("sys");
  project.WriteString(sys, QStringLiteral("keep"), QStringLiteral("true"));
  project.WriteString(sys, QStringLiteral("tryrun"), QStringLiteral("true"));
  project.WriteString(sys, QStringLiteral("newtryrun"), QStringLiteral("false"));
  const QString form6 = QStringLiteral("form6");
  project.WriteInteger(form6, QStringLiteral("top"), Top() == kDockedShown ? kParkedAside : Top());
  project.WriteInteger(form6, QStringLiteral("left"), Left());
  if (!SelfRelaunch(QStringLiteral("相册无法运行。"))) {
    // Not marked as playing: the next start is the designer again.
    for (const char* key : {"keep", "tryrun", "newtryrun"})
      project.WriteString(sys, QString::fromLatin1(key), QStringLiteral("false"));
    return;
  }
  if (Form1) Form1->Close();
}

void TForm6::N24Click() {
  DesignerStepAside();
  if (Form34) Form34->Show();
}
