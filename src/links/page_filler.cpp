/*
 * Feeds a list of picture names into the link editor one page per tick and saves each page through
 * the editor's button handlers. start() stores the run's settings but leaves index_ alone, so
 * reset() must be called as well before a new run. takeName() moves index_ on, and tick() compares
 * it with the list size to find the end.
 */
#include "links/page_filler.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "editing/import_check.h"
#include "links/link_editor_window.h"
#include "platform/edit.h"
#include "platform/error.h"

QStringList PageFiller::listPictures(const QString& folder) {
  const QFileInfo info(folder);
  QDir dir(folder);
  // An empty path would make QDir look in the current directory, and an unreadable folder would
  // list as empty, so both are refused first.
  if (folder.isEmpty() || !info.isDir() || !info.isReadable() || !dir.isReadable())
    throw Error(QStringLiteral("无法读取文件夹“%1”。").arg(folder));
  // Name filters match without regard to case (QDir::CaseSensitive is not set).
  return dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.bmp")}, QDir::Files,
                       QDir::Name | QDir::IgnoreCase);
}

int PageFiller::countOf(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok && n >= 1 && n <= kMaxCount ? n : 0;
}

void PageFiller::start(const QString& folder, const QStringList& names, int count, bool pictures,
                       const QString& mediaBase) {
  folder_ = folder;
  names_ = names;
  count_ = std::clamp(count, 1, kMaxCount);
  pictures_ = pictures;
  base_ = mediaBase;
}

QString PageFiller::takeName() {
  // Advances even when the name is then refused, so a run of refused files still reaches its end.
  const int i = index_++;
  if (i < 0 || i >= names_.size()) return {};
  return ImportCheck(base_).storedForm(QDir(folder_).filePath(names_[i]));
}

bool PageFiller::tick(TForm8& editor) {
  if (index_ < names_.size()) pageStep(editor);
  // Checked again after the page step, so the last page and the end step share a tick: 45 names at
  // 20 a page finish on the third.
  if (index_ < names_.size()) return false;
  editor.SpeedButton9Click();
  editor.SpeedButton4Click();
  return true;
}

void PageFiller::pageStep(TForm8& editor) {
  if (count_ == 1) {
    const QString path = takeName();
    if (path.isEmpty()) return;
    editor.edit(41)->setText(path);
    editor.BitBtn4Click();
    editor.SpeedButton14Click();
    if (pictures_) {
      editor.edit(21)->setText(path);
      editor.BitBtn2Click();
      editor.SpeedButton12Click();
    }
    return;
  }
  for (int k = 1; k <= count_; ++k) {
    const QString path = takeName();
    if (path.isEmpty()) continue;
    editor.edit(40 + k)->setText(path);
    if (pictures_) editor.edit(20 + k)->setText(path);
  }
  if (!editor.edit(41)->text().isEmpty()) {
    editor.BitBtn4Click();
    editor.SpeedButton14Click();
  }
  if (pictures_ && !editor.edit(21)->text().isEmpty()) {
    editor.BitBtn2Click();
    editor.SpeedButton12Click();
  }
}
