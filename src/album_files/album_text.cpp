#include "album_files/album_text.h"

#include <QHash>
#include <memory>
#include <mutex>

#include "album_files/album_file_size.h"
#include "album_files/file_watch.h"
#include "album_files/ini_file.h"
#include "album_files/whole_read.h"
#include "platform/gbk.h"
#include "platform/system_reason.h"

namespace AlbumText {

namespace {

// Texts of the album held in memory while the folder watch says they are as
// read (an item's text between two clicks); a text that is missing too.
struct Held {
  explicit Held(const QString& path) : watch(path) {}
  FileWatch watch;
  std::optional<QString> text;
};

// No album has this much text shown at once; past it, the held texts go.
constexpr qsizetype kHeldChars = qsizetype(8) << 20;
constexpr qsizetype kHeldTexts = 1024;

struct Texts {
  std::mutex mutex;
  QHash<QString, std::shared_ptr<Held>> held;
  qsizetype chars = 0;
};

Texts& texts() {
  static Texts* t = new Texts;  // outlives every static user
  return *t;
}

std::optional<QString> readNow(const QString& path, Place place) {
  const std::unique_ptr<QFile> file = AlbumFile::open(path, place);
  if (!file) return std::nullopt;
  const WholeRead::Result read = WholeRead::read(*file, AlbumFileSize::kTextBytes, path);
  if (read.tooLarge) throw Error(AlbumFileSize::message(path, AlbumFileSize::kTextBytes));
  if (!read.ok()) throw Error(unreadableMessage(path, read.reason()));
  return Gbk::decode(read.bytes);
}

}  // namespace

std::optional<QString> read(const QString& path, Place place) {
  IniFile::flushAll();  // a text written through a profile file: as its handles see it
  if (place != Place::Album) return readNow(path, place);
  Texts& t = texts();
  std::shared_ptr<Held> held;
  {
    std::lock_guard lock(t.mutex);
    std::shared_ptr<Held>& slot = t.held[path];
    if (!slot) slot = std::make_shared<Held>(path);
    held = slot;
  }
  // One reader of a text at a time; answered from memory while its folders'
  // watch tells of no change.
  static std::mutex reading;
  std::lock_guard lock(reading);
  if (held->watch.watch() == FileWatch::State::Watched && !held->watch.told()) return held->text;
  held->watch.clear();
  std::optional<QString> text;
  try {
    text = readNow(path, place);
  } catch (...) {
    held->watch.tell();  // read again next time
    throw;
  }
  std::lock_guard textsLock(t.mutex);
  t.chars += (text ? text->size() : 0) - (held->text ? held->text->size() : 0);
  held->text = text;
  if (t.chars > kHeldChars || t.held.size() > kHeldTexts) {
    t.held.clear();
    t.chars = 0;
  }
  return text;
}

QString unreadableMessage(const QString& path, const QString& reason) { return cannotReadMessage(path, reason); }

}  // namespace AlbumText
