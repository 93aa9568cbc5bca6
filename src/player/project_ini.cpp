/*
 * Owns the two ini handles and lends out references to them; a reader that comes before any open
 * gets a shared file with an empty path.
 */
#include "player/project_ini.h"

#include "album_files/ini_file.h"
#include "platform/error.h"

std::unique_ptr<IniFile> ProjectIni;
QString PlayIniPath;

void OpenProjectIni(const QString& path) {
  PlayIniPath = path;
  // The old object is destroyed here, so a reference taken earlier from projectIni() must not be
  // used afterwards.
  ProjectIni = std::make_unique<IniFile>(path);
}

const IniFile& projectIni() {
  if (ProjectIni) return *ProjectIni;
  static const IniFile none{QString()};
  return none;
}

IniFile& writableProject() {
  if (!ProjectIni) throw Error(QStringLiteral("The project file is not open"));
  return *ProjectIni;
}

std::unique_ptr<IniFile> SettingsIni;
QString SettingsIniPath;

void OpenSettingsIni(const QString& path) {
  SettingsIniPath = path;
  SettingsIni = std::make_unique<IniFile>(path);
}

const IniFile& settingsIni() {
  if (SettingsIni) return *SettingsIni;
  static const IniFile none{QString()};
  return none;
}
