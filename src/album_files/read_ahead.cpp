#include "album_files/read_ahead.h"

#include <thread>

#include "album_files/ini_file.h"

namespace ReadAhead {

void profileFiles(const QStringList& paths) {
  if (paths.isEmpty()) return;
  std::thread([paths] {
    for (const QString& path : paths) IniFile(path).SectionExists(QString());
  }).detach();
}

}  // namespace ReadAhead
