/*
 * Keeps a sorted list of the picture names in one folder, together with the selected position.
 * setFileName and setFolder fill it and reread brings it up to date with the disk, while remove
 * and rename change only the list and touch no file. entries_ holds bare names, which path() joins
 * to folder_; itemIndex_ is -1 when nothing is selected.
 */
#include "media/folder_picture_list.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/error.h"

namespace {
const char* const kExtensions[] = {".jpg", ".bmp", ".ptt"};

bool byNameWithoutCase(const QString& a, const QString& b) {
  const int c = a.compare(b, Qt::CaseInsensitive);
  return c != 0 ? c < 0 : a < b;  // equal but for case: a fixed order all the same
}

// The size test keeps the root folder "/" whole, while "/a//" becomes "/a".
QString withoutTrailingSeparator(QString folder) {
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}
}  // namespace

FolderPictureList::FolderPictureList(QObject* parent, const QString& name) : QObject(parent) {
  setObjectName(name);
}

const QString& FolderPictureList::Mask() {
  static const QString mask = QStringLiteral("*.jpg;*.bmp;*.ptt;");
  return mask;
}

bool FolderPictureList::matchesMask(const QString& name) {
  // The extensions are four characters long, so the size test turns away a name that is nothing
  // but ".jpg".
  for (const char* ext : kExtensions)
    if (name.size() > 4 && name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) return true;
  return false;
}

QString FolderPictureList::join(const QString& folder, const QString& name) {
  if (folder.endsWith(QLatin1Char('/'))) return folder + name;
  return folder + QLatin1Char('/') + name;
}

QStringList FolderPictureList::read(const QString& folder) {
  QStringList names;
  const QDir dir(folder);
  // Hidden files are not asked for and so are left out. Sorting is left to the case-blind order
  // below.
  const QStringList all = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QString& name : all)
    if (matchesMask(name)) names << name;
  std::sort(names.begin(), names.end(), byNameWithoutCase);
  return names;
}

void FolderPictureList::setFileName(const QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile()) throw Error(QStringLiteral("Invalid file name - %1").arg(path));
  const QString folder = withoutTrailingSeparator(info.absolutePath());
  const QString name = info.fileName();
  QStringList names;
  QString only;
  if (matchesMask(name)) {
    names = read(folder);
  } else {
    // A file outside the mask becomes a list of its own, and only_ remembers this so that reread
    // does not fill in the folder's pictures.
    only = name;
    names << name;
  }
  // The members change only after the checks and the reading, so an invalid path leaves the old
  // list standing.
  folder_ = folder;
  entries_ = names;
  only_ = only;
  itemIndex_ = indexOf(name);
}

void FolderPictureList::setFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir()) throw Error(QStringLiteral("Invalid directory name - %1").arg(folder));
  folder_ = withoutTrailingSeparator(info.absoluteFilePath());
  only_.clear();
  entries_ = read(folder_);
  itemIndex_ = -1;
}

void FolderPictureList::reread() {
  if (folder_.isEmpty()) return;
  // The selection follows the name, not the position: with "c.jpg" selected at 2, the loss of
  // "a.jpg" moves it to 1. If the selected file itself is gone, nothing is selected.
  const QString selected = itemIndex_ >= 0 && itemIndex_ < count() ? entries_.at(itemIndex_) : QString();
  if (!only_.isEmpty())
    entries_ = QFileInfo(join(folder_, only_)).isFile() ? QStringList{only_} : QStringList{};
  else
    entries_ = read(folder_);
  itemIndex_ = selected.isEmpty() ? -1 : int(entries_.indexOf(selected));
}

void FolderPictureList::checkIndex(int index) const {
  if (index < 0 || index >= count()) throw Error(QStringLiteral("List index out of bounds (%1)").arg(index));
}

QString FolderPictureList::entry(int index) const {
  checkIndex(index);
  return entries_.at(index);
}

QString FolderPictureList::path(int index) const { return join(folder_, entry(index)); }

int FolderPictureList::indexOf(const QString& name) const {
  // An exact match goes first, since a folder may hold both "A.jpg" and "a.jpg".
  const int exact = int(entries_.indexOf(name));
  if (exact >= 0) return exact;
  for (int i = 0; i < count(); ++i)
    if (entries_.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void FolderPictureList::setItemIndex(int index) { itemIndex_ = index >= 0 && index < count() ? index : -1; }

void FolderPictureList::remove(int index) {
  checkIndex(index);
  entries_.removeAt(index);
  // The selection stays on the same picture: with 3 selected, removing 1 makes it 2. Removing the
  // selected entry clears it.
  if (itemIndex_ == index) itemIndex_ = -1;
  else if (itemIndex_ > index) --itemIndex_;
}

void FolderPictureList::rename(int index, const QString& newName) {
  checkIndex(index);
  // The entry keeps its place even if the new name sorts elsewhere; the order is made anew only
  // when the folder is read again.
  entries_[index] = newName;
}
