#pragma once
// A folder tree copied into another folder (made when missing): the albums
// the build draws, copied for a test that changes them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace FolderCopy {

inline void copyTree(const QString& from, const QString& to) {
  QDir().mkpath(to);
  for (const QFileInfo& e : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (e.isDir())
      copyTree(e.filePath(), to + "/" + e.fileName());
    else
      QFile::copy(e.filePath(), to + "/" + e.fileName());
  }
}

}  // namespace FolderCopy
