/*
 * Starts a fresh picture link file and appends pictures to it one by one, turning to a new page
 * when the current one is full. start() must succeed before add() does anything, and page_ and
 * item_ carry the position from one call to the next.
 */
#include "links/wizard_pictures.h"

#include <algorithm>

#include "album_files/album_path.h"
#include "album_files/atomic_file.h"
#include "editing/import_check.h"
#include "links/wizard_catalog.h"
#include "platform/error.h"
#include "platform/system_reason.h"

QByteArray WizardPictures::templateText() {
  QByteArray text = "[picture]\r\nfontpic=0\r\nline=0\r\n";
  for (int i = 1; i <= LinkFile::kItems; ++i) text += "[picture" + QByteArray::number(i) + "]\r\n";
  return text;
}

void WizardPictures::start(const QString& programFolder, int pageSize) {
  const QString path = AlbumPath::resolve(programFolder, LinkFile::storedName(LinkKind::Picture, 1));
  const QByteArray text = templateText();
  AlbumPath::checkWriteInside(path);
  QString why;
  // Saved before any member changes, so a failed start leaves the previous run's state as it was.
  if (!AtomicFile::save(path, text, &why))
    throw Error(withReason(QStringLiteral("Unable to write to %1").arg(path), why));
  programFolder_ = programFolder;
  file_ = LinkFile(path, LinkKind::Picture);
  pageSize_ = std::clamp(pageSize, 1, WizardCatalog::kMaxPageSize);
  page_ = 1;
  item_ = 0;
  added_ = 0;
}

bool WizardPictures::add(const QString& file) {
  if (!file_.isOpen()) return false;
  // Stored album-relative; a file outside the album folder is skipped.
  const QString stored = ImportCheck(programFolder_).storedForm(file);
  if (stored.isEmpty()) return false;
  // Comes after the check of the stored name, so a skipped file does not open a page. With 4 a
  // page, the fifth picture becomes item 1 of page 2.
  if (item_ >= pageSize_) {
    item_ = 0;
    ++page_;
  }
  file_.writeCount(LinkSet::TitlesAndPictures, page_);
  file_.writeCount(LinkSet::Links, page_);
  ++item_;
  file_.write(LinkField::Link, page_, item_, stored);
  file_.write(LinkField::Picture, page_, item_, stored);
  ++added_;
  return true;
}
