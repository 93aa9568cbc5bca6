#include "album_files/album_text.h"

#include <QHash>
#include <chrono>
#include <memory>
#include <mutex>

#include "album_files/album_file_size.h"
#include "album_files/file_watch.h"
#include "album_files/ini_file.h"
#include "album_files/small_files.h"
#include "album_files/whole_read.h"
#include "platform/gbk.h"
#include "platform/system_reason.h"

namespace AlbumText {

namespace {

// A text of the album held in memory: read by the reader, and read again
// when the folder watch tells of a change, or, in a blind folder, when it is
// needed again a second or more after its last read. A text that is missing
// is held too; one whose read failed is read again at the next need.
struct Held {
  explicit Held(const QString& path) : watch(path) {}
  std::mutex mutex;
  FileWatch watch;
  bool loaded = false;
  std::optional<QString> text;
  QString error;         // why the read failed (the text is not known)
  quint64 version = 0;   // counts the texts read that differ
  std::shared_ptr<SmallFiles::Request> reading;
  std::chrono::steady_clock::time_point readBegan;
};

// No album has this much text shown at once; past it, the held texts go.
constexpr qsizetype kHeldChars = qsizetype(8) << 20;
constexpr qsizetype kHeldTexts = 1024;
// Blind folders: a held text read again no more often than this.
constexpr std::chrono::milliseconds kBlindLook{1000};

struct Texts {
  std::mutex mutex;
  QHash<QString, std::shared_ptr<Held>> held;
  qsizetype chars = 0;
};

Texts& texts() {
  static Texts* t = new Texts;  // outlives every static user and the reader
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

std::shared_ptr<Held> heldFor(const QString& path) {
  Texts& t = texts();
  std::lock_guard lock(t.mutex);
  std::shared_ptr<Held>& slot = t.held[path];
  if (!slot) slot = std::make_shared<Held>(path);
  return slot;
}

// Whether the held text should be read before it answers (with its lock).
bool due(Held& held, FileWatch::State state) {
  if (!held.loaded || !held.error.isEmpty()) return true;
  if (state == FileWatch::State::Watched) return held.watch.told();
  return held.watch.toldSoFar() || std::chrono::steady_clock::now() - held.readBegan >= kBlindLook;
}

// The text's read on the reader (one under way is joined); with its lock.
std::shared_ptr<SmallFiles::Request> startRead(const std::shared_ptr<Held>& held, const QString& path) {
  if (held->reading && !held->reading->done()) return held->reading;
  held->watch.clear();  // what is told from here on comes after this read
  held->readBegan = std::chrono::steady_clock::now();
  held->reading = SmallFiles::read([held, path] {
    std::optional<QString> text;
    QString error;
    try {
      text = readNow(path, Place::Album);
    } catch (const Error& e) {
      error = e.message();
    }
    qsizetype grown = 0;
    {
      std::lock_guard lock(held->mutex);
      if (!held->loaded || held->text != text || held->error != error) ++held->version;
      grown = (text ? text->size() : 0) - (held->text ? held->text->size() : 0);
      held->text = std::move(text);
      held->error = error;
      held->loaded = true;
    }
    Texts& t = texts();
    std::lock_guard lock(t.mutex);
    t.chars += grown;
    if (t.chars > kHeldChars || t.held.size() > kHeldTexts) {
      t.held.clear();
      t.chars = 0;
    }
  });
  return held->reading;
}

std::optional<QString> answer(const Held& held) {
  if (!held.error.isEmpty()) throw Error(held.error);
  return held.text;
}

}  // namespace

std::optional<QString> read(const QString& path, Place place) {
  // A text written through a profile file, not saved yet: as its handles see it.
  if (const std::optional<QByteArray> unsaved = IniFile::unsavedBytes(path)) return Gbk::decode(*unsaved);
  if (place != Place::Album) return readNow(path, place);
  const std::shared_ptr<Held> held = heldFor(path);
  std::unique_lock lock(held->mutex);
  const FileWatch::State state = held->watch.watch();
  if (state == FileWatch::State::Unwatched) {
    // Nothing tells of its changes (outside the album, its folder missing):
    // read where it is asked, every time.
    lock.unlock();
    return readNow(path, place);
  }
  if (held->reading && !held->reading->done()) {
    if (held->loaded) return answer(*held);  // answered from memory while it is read
  } else if (!due(*held, state)) {
    return answer(*held);
  }
  const std::shared_ptr<SmallFiles::Request> request = startRead(held, path);
  const bool had = held->loaded;
  lock.unlock();
  bool done;
  if (!SmallFiles::onGuiThread() || had || !SmallFiles::Patient::now()) {
    done = request->wait();
  } else {
    SmallFiles::waitPatiently(request, path);
    done = true;
  }
  lock.lock();
  if (held->loaded) return answer(*held);
  if (!done) {
    SmallFiles::sayLate(request, path);
    throw SmallFiles::LateRead(path);
  }
  return answer(*held);
}

SmallFiles::Freshness freshen(const QString& path) {
  const std::shared_ptr<Held> held = heldFor(path);
  std::lock_guard lock(held->mutex);
  const FileWatch::State state = held->watch.watch();
  SmallFiles::Freshness f;
  if (state != FileWatch::State::Unwatched) {
    if (held->reading && !held->reading->done()) {
      f.look = held->reading;
      f.joined = true;
    } else if (due(*held, state)) {
      f.look = startRead(held, path);
    }
  }
  f.held = held->loaded || state == FileWatch::State::Unwatched;
  f.version = held->version;
  return f;
}

quint64 version(const QString& path) {
  const std::shared_ptr<Held> held = heldFor(path);
  std::lock_guard lock(held->mutex);
  return held->version;
}

QString unreadableMessage(const QString& path, const QString& reason) { return cannotReadMessage(path, reason); }

}  // namespace AlbumText
