/*
 * Chooses the project file that SettingsIni stands on and reads and writes settings through that
 * one shared handle. Opening it for one window changes what later reads see everywhere, so a
 * window has to open its own file on activation before it reads.
 */
#include "windows/settings_file.h"

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "project/project_state.h"

namespace SettingsFile {

namespace {
const QString kProjectFile = QStringLiteral("\\sys.dat");
QString programFolderFile() { return AlbumPath::resolve(Playback::programFolder(), kProjectFile); }
}  // namespace

void openForAlbumWindow() {
  if (Form6 && Form6->isVisible()) {
    OpenSettingsIni(programFolderFile());
    return;
  }
  Edit* edit2 = Form1 ? Form1->Edit2 : nullptr;
  const QString shown = edit2 ? edit2->text() : kProjectFile;
  if (CdAlbum) {
    // The change stays for the rest of the run.
    if (edit2 && shown == kProjectFile) edit2->setText(Playback::programFolder() + kProjectFile);
    // Edit2 is read again because the line above may just have made its path absolute.
    OpenSettingsIni(AlbumPath::resolve(QString(), edit2 ? edit2->text() : shown));
    return;
  }
  OpenSettingsIni(AlbumPath::resolve(Playback::mediaBase(), shown));
}

void openProgramFolderFile() { OpenSettingsIni(programFolderFile()); }

IniFile& writable() {
  // Makes the dereference below valid for a caller that writes before any window was activated.
  if (!SettingsIni) openProgramFolderFile();
  return *SettingsIni;
}

QString text(const QString& section, const QString& key, const QString& def) {
  return settingsIni().ReadString(section, key, def);
}

int integer(const QString& section, const QString& key, int def) {
  return settingsIni().ReadInteger(section, key, def);
}

bool flag(const QString& section, const QString& key, bool def) {
  return settingsIni().ReadBool(section, key, def);
}

// A text in keep other than "true" and "false" makes both this and designMode() false, so one is
// not the negation of the other.
bool playMode() { return text(QStringLiteral("sys"), QStringLiteral("keep")) == QLatin1String("true"); }

bool designMode() {
  return text(QStringLiteral("sys"), QStringLiteral("keep"), QStringLiteral("false")) == QLatin1String("false");
}

}  // namespace SettingsFile
