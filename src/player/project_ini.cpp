#include "player/project_ini.h"

#include "platform/ini_file.h"

std::unique_ptr<IniFile> ProjectIni;
QString PlayIniPath;

void OpenProjectIni(const QString& path) {
  PlayIniPath = path;
  ProjectIni = std::make_unique<IniFile>(path);
}

const IniFile& projectIni() {
  if (ProjectIni) return *ProjectIni;
  static const IniFile none{QString()};
  return none;
}
