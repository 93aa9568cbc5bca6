/*
 * Compares where the album folder stands now with the place remembered from the last look, under a
 * mutex because any thread may call. A changed place is remembered and announced, a deleted folder
 * is reported to the caller.
 */
#include "album_files/album_move.h"

#include <QCoreApplication>
#include <QDir>
#include <mutex>

#include "album_files/beneath_folder.h"
#include "platform/services.h"

namespace AlbumMove {

namespace {

struct Seen {
  // Weak, so that remembering the folder does not keep it open.
  std::weak_ptr<const BeneathFolder> root;
  QString place;  // where the folder stood when last looked at
};

std::mutex& seenMutex() {
  static std::mutex m;
  return m;
}
Seen& seen() {
  static Seen s;
  return s;
}

void say(const QString& text) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(app, [text] { Services::messages().show(text); }, Qt::QueuedConnection);
}

}  // namespace

QString movedText(const QString& place) {
  return QStringLiteral("相册文件夹已被移到“%1”，此后的修改都保存在那里。").arg(QDir::toNativeSeparators(place));
}

QString goneText(const QString& folder) {
  return QStringLiteral("相册文件夹“%1”已被移到别处或删除，修改无法保存。").arg(QDir::toNativeSeparators(folder));
}

bool notice(const std::shared_ptr<const BeneathFolder>& root, QString* gone) {
  if (!root || !root->isOpen()) return true;
  const bool deleted = root->deleted();
  const QString now = deleted ? QString() : root->currentPlace();
  QString text;
  {
    std::lock_guard lock(seenMutex());
    Seen& s = seen();
    // Another folder starts from the place it was opened at, so a move before its first look still
    // counts.
    if (s.root.lock() != root) s = Seen{root, root->realPath()};
    if (deleted) {
      if (gone) *gone = goneText(s.place.isEmpty() ? root->path() : s.place);
    } else if (!now.isEmpty() && now != s.place) {
      // A place not known when the folder was opened is taken as it is.
      if (!s.place.isEmpty()) text = movedText(now);
      // Remembering the new place keeps the message to one per move: the next look finds `now`
      // equal to it.
      s.place = now;
    }
  }
  if (!text.isEmpty()) say(text);
  return !deleted;
}

}  // namespace AlbumMove
