#include "album_files/ini_document.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QScopeGuard>
#include <QFile>
#include <QMultiHash>
#include <algorithm>
#include <cerrno>

#include "album_files/album_file.h"
#include "album_files/album_file_size.h"
#include "album_files/album_path.h"
#include "album_files/atomic_file.h"
#include "album_files/beneath_folder.h"
#include "album_files/folder_watch.h"
#include "album_files/read_only_album.h"
#include "album_files/readable_file.h"
#include "album_files/small_files.h"
#include "album_files/whole_read.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/services.h"
#include "platform/system_reason.h"

namespace {

constexpr qsizetype kMaxValueBytes = 2047;
// How long a look at the file stays good for reads: shorter than any other
// program takes to write a file, long enough to keep a burst of reads cheap
// (a look costs a system call, more than the rest of a read).
constexpr std::chrono::microseconds kRecheck{10};
// No album's profile file comes near this: a larger file reads as empty and
// is never written (line offsets are 32-bit besides).
constexpr qint64 kMaxFileBytes = AlbumFileSize::kProfileBytes;

// Length of the longest prefix of at most `max` bytes that ends on a character
// boundary of GBK / GB18030 text.
qsizetype cutLength(QByteArrayView v, qsizetype max) {
  if (v.size() <= max) return v.size();
  qsizetype i = 0;
  while (i < v.size()) {
    const uchar c = uchar(v[i]);
    qsizetype n = 1;
    if (c >= 0x81 && c <= 0xFE && i + 1 < v.size()) {
      const uchar d = uchar(v[i + 1]);
      n = (d >= 0x30 && d <= 0x39) ? 4 : 2;
    }
    if (i + n > max) break;
    i += n;
  }
  return i;
}

QByteArrayView terminatorOf(QByteArrayView raw) {
  if (raw.endsWith("\r\n")) return "\r\n";
  if (raw.endsWith('\n')) return "\n";
  return {};
}

// A written name or value never spans lines; a C string ends at its first NUL.
QByteArray encodeField(QString text) {
  const qsizetype nul = text.indexOf(QChar(0));
  if (nul >= 0) text.truncate(nul);
  text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return Gbk::encode(text);
}

// A regular file's stamp; none for anything else.
IniDocument::Stamp stampOf(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return {};
  return {true, quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
          qint64(st.st_mtim.tv_nsec)};
}

IniDocument::Stamp stampOfPath(const QByteArray& path) {
  struct stat st;
  return ::stat(path.constData(), &st) == 0 ? stampOf(st) : IniDocument::Stamp();
}

// Whether an open that failed with `error` found nothing to read (no file,
// no regular file: read as empty, and a save may make the file), rather than
// a file it may not read (no permission; outside the album folder, or reached
// through a step out of it: read as empty too, but never written over).
bool nothingThere(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == EISDIR || error == EINVAL;
}

IniDocument::Stamp stampOfFd(int fd) {
  struct stat st;
  return fd >= 0 && ::fstat(fd, &st) == 0 ? stampOf(st) : IniDocument::Stamp();
}

// Why a file of `size` bytes cannot be saved at `path` (a temporary file
// beside it, then a rename), in the system's words; empty when it can: a
// regular file or none at the path, and what whyNotWritable() looks at. Only
// what is sure to fail is refused; the save itself can still fail.
// A file named below the album folder is looked at where its save goes:
// beneath the album folder's descriptor (AtomicFile). `keepReadOnly`: a file
// whose read-only bit is set refuses it, even for the administrator. `free`,
// when given, receives the room left on the disk (-1: not known).
QString whyNotSaved(const QByteArray& path, qint64 size, bool keepReadOnly = false, qint64* free = nullptr) {
  const auto refused = [&](const struct stat& st) -> QString {
    if (S_ISDIR(st.st_mode)) return systemReason(EISDIR);
    if (!S_ISREG(st.st_mode)) return QStringLiteral("Not a regular file");
    if (keepReadOnly && !(st.st_mode & S_IWUSR)) return systemReason(EACCES);
    return QString();
  };
  const auto room = [&](int folder) {
    struct statvfs fs;
    if (free && ::fstatvfs(folder, &fs) == 0 && fs.f_frsize > 0)
      *free = qint64((::geteuid() == 0 ? fs.f_bfree : fs.f_bavail) * fs.f_frsize);
  };
  if (free) *free = -1;
  struct stat st;
  const QString name = QFile::decodeName(path);
  if (const std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot(); root && root->isOpen())
    if (const std::optional<QByteArray> relative = root->below(name)) {
      const AtomicFile::Place place = AtomicFile::placeBeneath(*root, *relative);
      if (place.leadsOut()) return place.leadsOutText();
      if (place.error) return systemReason(place.error);
      if (::fstatat(place.folder, place.name.constData(), &st, 0) == 0)
        if (const QString why = refused(st); !why.isEmpty()) return why;
      room(place.folder);
      return whyNotWritableIn(place.folder, size);
    }
  if (::stat(path.constData(), &st) == 0)
    if (const QString why = refused(st); !why.isEmpty()) return why;
  return whyNotWritable(name, size);
}

// Why a file grown to `size` bytes cannot be saved, as far as is known
// without asking the disk: the process's file-size limit, the disk's room
// when last looked at (`free`, -1: not known).
QString noRoomFor(qint64 size, qint64 free) {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur)
    return systemReason(EFBIG);
  if (free >= 0 && size > free) return systemReason(ENOSPC);
  return QString();
}

QString vanishedText() {
  return QStringLiteral("文件在读入后被别的程序删除了，这次修改没有保存（以免只剩这一项设置）");
}

// "Unable to write to <name>", with the system's reason when known; on an
// album that cannot be changed where it is, that said once in the program's
// words.
Error unableToWrite(const QString& name, const QString& reason) {
  if (QString said; ReadOnlyAlbum::refusal(name, said)) return Error(said);
  return Error(withReason(QStringLiteral("Unable to write to %1").arg(name), reason));
}

void checkPlace(const QString& name, IniFile::Place place) {
  if (place == IniFile::Place::Album)
    AlbumPath::checkWriteInside(name);
  else
    AlbumPath::checkChosenWrite(name);
}

}  // namespace

// ---- The saves by the writer: what failed, what is under way

namespace {

struct Saves {
  std::mutex mutex;
  QStringList failures;  // not said yet
  bool sayQueued = false;
  QMultiHash<IniDocument*, QString> under;  // queued or under way, by copy: its file
};

Saves& saves() {
  static Saves* s = new Saves;  // outlives every static user and the writer
  return *s;
}

// A save that failed: said by whoever takes it first (IniFile::flushAll), or
// by a box on the GUI thread.
void failed(const QString& message) {
  if (message.isEmpty()) return;  // said before (a read-only album)
  Saves& s = saves();
  std::lock_guard lock(s.mutex);
  s.failures << message;
  if (s.sayQueued) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  s.sayQueued = true;
  QMetaObject::invokeMethod(
      app,
      [] {
        {
          std::lock_guard lock(saves().mutex);
          saves().sayQueued = false;
        }
        const QStringList said = IniDocument::takeFailures();
        if (!said.isEmpty()) Services::messages().showError(said.join(QLatin1Char('\n')));
      },
      Qt::QueuedConnection);
}

}  // namespace

QStringList IniDocument::takeFailures() {
  Saves& s = saves();
  std::lock_guard lock(s.mutex);
  QStringList taken;
  taken.swap(s.failures);
  return taken;
}

QStringList IniDocument::saving() {
  Saves& s = saves();
  std::lock_guard lock(s.mutex);
  QStringList files = s.under.values();
  files.removeDuplicates();
  return files;
}

// ---- The copy

IniDocument::IniDocument(QString path, IniFile::Place place)
    : path_(std::move(path)),
      nativePath_(QFile::encodeName(path_)),
      opener_(path_, place == IniFile::Place::Album ? AlbumFile::Place::Album : AlbumFile::Place::Chosen),
      album_(place == IniFile::Place::Album),
      watch_(path_) {}

void IniDocument::setSelf(std::weak_ptr<IniDocument> self) { self_ = std::move(self); }

IniDocument::Mode IniDocument::mode() {
  if (!album_) return Mode::Inline;
  return watch_.watch() == FileWatch::State::Unwatched ? Mode::Inline : Mode::Held;
}

// ---- Reads

void IniDocument::ready(std::unique_lock<std::mutex>& lock) {
  if (mode() == Mode::Held)
    freshenHeld(lock, IniFile::OneLook::current() != 0);
  else
    refresh(false);
}

QString IniDocument::readString(const QString& section, const QString& key, const QString& def) {
  std::unique_lock lock(mutex_);
  ready(lock);
  const qint64 line = keyLine(section, key);
  if (line < 0) return def;
  const QByteArrayView value = lines_.value(quint32(line));
  return Gbk::decode(value.first(cutLength(value, kMaxValueBytes)));
}

bool IniDocument::sectionExists(const QString& section) {
  std::unique_lock lock(mutex_);
  ready(lock);
  const qint64 s = sections_.find(section);
  return s >= 0 && sections_.sections()[size_t(s)].keys > 0;
}

bool IniDocument::valueExists(const QString& section, const QString& key) {
  std::unique_lock lock(mutex_);
  ready(lock);
  return keyLine(section, key) >= 0;
}

QStringList IniDocument::sectionNames() {
  std::unique_lock lock(mutex_);
  ready(lock);
  return sections_.names();
}

QStringList IniDocument::keyNames(const QString& section) {
  std::unique_lock lock(mutex_);
  ready(lock);
  return sections_.keyNames(sections_.find(section));
}

bool IniDocument::tooLarge() {
  std::unique_lock lock(mutex_);
  ready(lock);
  return tooLarge_;
}

QString IniDocument::unreadable() {
  std::unique_lock lock(mutex_);
  ready(lock);
  return unreadable_;
}

std::optional<QByteArray> IniDocument::bytes(const QString& shownName) {
  std::unique_lock lock(mutex_);
  ready(lock);
  if (tooLarge_) throw Error(AlbumFileSize::message(shownName, kMaxFileBytes));
  if (!unreadable_.isEmpty()) throw Error(cannotReadMessage(shownName, unreadable_));
  if (!stamp_.exists && !dirty_ && !stamp_.unknown) return std::nullopt;
  return lines_.bytes();
}

std::optional<QByteArray> IniDocument::unsavedBytes() {
  std::lock_guard lock(mutex_);
  if (!dirty_ || !loaded_) return std::nullopt;
  return lines_.bytes();
}

SmallFiles::Freshness IniDocument::freshen() {
  std::unique_lock lock(mutex_);
  SmallFiles::Freshness f;
  if (mode() == Mode::Held) {
    const quint64 look = IniFile::OneLook::current();
    if (looking_ && !looking_->done()) {
      f.look = looking_;
      f.joined = true;
    } else if (lookDue(true) && !(look && lookedIn_ == look)) {
      f.look = startLook();
    }
    if (look) lookedIn_ = look;
  } else {
    refresh(false);
  }
  f.held = loaded_;
  f.version = version_;
  return f;
}

quint64 IniDocument::version() {
  std::lock_guard lock(mutex_);
  return version_;
}

qint64 IniDocument::keyLine(const QString& section, const QString& key) {
  return sections_.findKey(sections_.find(section), key);
}

// ---- Looking at the file

namespace {

// Blind folders: a held file looked at no more often than this, however
// many clicks, loads and edits need it.
constexpr std::chrono::milliseconds kBlindLook{1000};

// The file's version on disk, and its bytes when that is not `known`; what
// a save of it would meet (an album file). Off the copy's lock.
IniDocument::Looked lookAt(AlbumFile::Opener& opener, const QString& path, const std::optional<IniDocument::Stamp>& known,
                           bool album, bool keepReadOnly = false) {
  IniDocument::Looked l;
  struct stat st;
  const int fd = opener.open(st);
  if (fd >= 0) l.onDisk = stampOf(st);
  else if (const int error = errno; !nothingThere(error)) l.onDisk.unreadable = error;
  if (fd >= 0) {
    if (!(known && *known == l.onDisk)) {
      l.read = WholeRead::read(fd, l.onDisk.size, kMaxFileBytes, path);
      l.readAt = true;
    }
    ::close(fd);
  } else {
    l.readAt = true;  // nothing there to read: the copy is empty
  }
  if (album) {
    try {
      checkPlace(path, IniFile::Place::Album);
    } catch (const Error& e) {
      l.placeRefusal = e.message().isEmpty() ? QStringLiteral(" ") : e.message();
    }
    if (l.placeRefusal.isEmpty())
      l.saveRefusal = whyNotSaved(QFile::encodeName(path), l.onDisk.size, keepReadOnly, &l.free);
  }
  return l;
}

}  // namespace

// Whether an album file's copy should be looked at before it answers: never
// read yet; read badly (looked at again when needed, or a second after);
// changed as the folder watch tells; in a blind folder, needed by a click, a
// load or an edit and not looked at within the last second. A copy made
// without reading the file (a whole new text) answers as it is: the writer
// looks at the file before it saves.
bool IniDocument::lookDue(bool need) {
  if (!loaded_) return true;
  // A file read badly is read again when it is needed, or a second after.
  if (!unreadable_.isEmpty() || tooLarge_)
    return need || watch_.toldSoFar() || std::chrono::steady_clock::now() - lookBegan_ >= kBlindLook;
  switch (watch_.state()) {
    case FileWatch::State::Watched: {
      // The changes told so far read at most once per kRecheck.
      const auto now = std::chrono::steady_clock::now();
      if (now - checkedAt_ < kRecheck) return watch_.toldSoFar();
      checkedAt_ = now;
      return watch_.told();
    }
    case FileWatch::State::Blind:
      return watch_.toldSoFar() ||
             (need && (!looked_ || std::chrono::steady_clock::now() - lookBegan_ >= kBlindLook));
    case FileWatch::State::Unwatched: return true;
  }
  return true;
}

// The look of an album file, on the reader (one under way is joined).
std::shared_ptr<SmallFiles::Request> IniDocument::startLook() {
  if (looking_ && !looking_->done()) return looking_;
  // What is told from here on comes after this look.
  watch_.clear();
  lookBegan_ = std::chrono::steady_clock::now();
  looked_ = true;
  const std::optional<Stamp> known = loaded_ && !stamp_.unknown ? std::optional<Stamp>(stamp_) : std::nullopt;
  const quint64 generation = generation_;
  looking_ = SmallFiles::read([self = self_.lock(), known, generation, keepReadOnly = keepReadOnly_] {
    AlbumFile::Opener opener(self->path_, AlbumFile::Place::Album);
    Looked l = lookAt(opener, self->path_, known, true, keepReadOnly);
    std::lock_guard lock(self->mutex_);
    // A save or another look since it began knows better.
    if (self->generation_ != generation && self->loaded_) {
      self->watch_.tell();  // looked at again at the next need
      return;
    }
    self->install(std::move(l));
  });
  return looking_;
}

// An album file's copy made fresh enough to answer: a look when one is due
// (needed: a click's, a load's, an edit's), waited for on the GUI thread at
// most until the event's deadline. A copy held answers when the look comes
// later (it is brought up to date then); with nothing held, the event ends
// (LateRead), unless it is patient.
void IniDocument::freshenHeld(std::unique_lock<std::mutex>& lock, bool need) {
  const quint64 look = IniFile::OneLook::current();
  if (loaded_ && look && lookedIn_ == look) return;
  if (looking_ && !looking_->done()) {
    if (loaded_) return;  // answered from memory while it is looked at
  } else if (!lookDue(need)) {
    if (look) lookedIn_ = look;
    return;
  }
  const std::shared_ptr<SmallFiles::Request> request = startLook();
  if (look) lookedIn_ = look;
  const bool had = loaded_;
  lock.unlock();
  const bool patient = !SmallFiles::onGuiThread() || SmallFiles::Patient::now();
  bool done;
  if (!patient || had) {
    done = request->wait();
  } else {
    SmallFiles::waitPatiently(request, path_);
    done = true;
  }
  lock.lock();
  if (loaded_) return;
  if (!done) {
    SmallFiles::sayLate(request, path_);
    throw SmallFiles::LateRead(path_);
  }
}

// Takes a look's findings: a version other than the copy's is the copy now,
// with the changes not saved yet made again on it. `before`: given the copy
// as it is before the change counted `beforeChange` is made again (the
// undo copy of the command that made it).
void IniDocument::install(Looked&& l, QByteArray* before, quint64 beforeChange) {
  placeRefusal_ = l.placeRefusal;
  saveRefusal_ = l.saveRefusal;
  free_ = l.free;
  if (loaded_ && l.onDisk == stamp_) return;
  Stamp& onDisk = l.onDisk;
  tooLarge_ = onDisk.exists && onDisk.size > kMaxFileBytes;
  unreadable_ = onDisk.unreadable ? ReadableFile::reason(onDisk.unreadable) : QString();
  // The file this copy was read from with its sections, gone now (a sync
  // client removes it before it writes it anew): an edit is not made on
  // nothing in its place without a word (see change()).
  vanished_ = loaded_ && !onDisk.exists && !onDisk.unreadable && stamp_.exists && !sections_.names().isEmpty();
  QByteArray data;
  if (!onDisk.exists || tooLarge_) {
    // nothing read: empty
  } else if (l.read.ok()) {
    data = std::move(l.read.bytes);
  } else if (l.read.tooLarge) {  // too large, or grown past the limit since the look
    tooLarge_ = true;
  } else {
    // A read that failed or came short is not the file's text: the file is
    // unreadable, and the next look reads it again.
    unreadable_ = l.read.reason();
    onDisk.unreadable = l.read.error ? l.read.error : EIO;
  }
  lines_.assign(std::move(data));
  sections_.build(lines_);
  stamp_ = onDisk;
  loaded_ = true;
  ++version_;
  ++generation_;
  quint64 counted = saved_;
  const auto takeBefore = [&] {
    if (before && counted >= beforeChange) {
      *before = lines_.bytes();
      before = nullptr;
    }
  };
  for (const Change& c : pending_) {
    takeBefore();
    ++counted;
    try {
      apply(c);
    } catch (const Error&) {
      // A change that no longer fits the file as it is now is not made.
    }
  }
  takeBefore();
}

// Reads the file again, here, when it is not the version the copy was made
// from (a file nothing tells of): looked at by a read at most once per
// kRecheck; a write always looks, and so does every read of a file that
// could not be read.
void IniDocument::refresh(bool always) {
  const quint64 look = IniFile::OneLook::current();
  if (loaded_ && !always) {
    if (look && lookedIn_ == look) return;
    if (unreadable_.isEmpty() && !tooLarge_ && std::chrono::steady_clock::now() - checkedAt_ < kRecheck) return;
  }
  const std::optional<Stamp> known = loaded_ && !stamp_.unknown ? std::optional<Stamp>(stamp_) : std::nullopt;
  Looked l = lookAt(opener_, path_, known, false);
  // The next look no sooner than kRecheck after this one ended.
  checkedAt_ = std::chrono::steady_clock::now();
  lookedIn_ = look;
  if (loaded_ && l.onDisk == stamp_) return;
  install(std::move(l));
}

// ---- Changes

// What is known to refuse a change before it is made (a write that would
// leave the album, a file too large, unreadable or removed since it was
// read, a save sure to fail), said at once.
void IniDocument::checkChange(const QString& shownName, const Change& c) {
  if (!placeRefusal_.isEmpty()) {
    // Said with the name the edit came through.
    checkPlace(shownName, shownPlace_);
    placeRefusal_.clear();
  }
  if (tooLarge_) throw Error(AlbumFileSize::message(shownName, kMaxFileBytes));
  if (!unreadable_.isEmpty()) throw unableToWrite(shownName, unreadable_);
  if (vanished_ && c.kind != Change::Replace) {
    // Said once: an edit after this one makes the file anew.
    vanished_ = false;
    throw unableToWrite(shownName, vanishedText());
  }
  if (!saveRefusal_.isEmpty()) throw unableToWrite(shownName, saveRefusal_);
}

IniDocument::Then IniDocument::change(const QString& shownName, IniFile::Place place, const Change& c, bool batch) {
  std::unique_lock lock(mutex_);
  if (mode() == Mode::Inline) {
    refresh(true);
    // A write that would leave the album is refused before it changes the
    // copy, as is one to a file too large to read (it would be saved as the
    // copy).
    checkPlace(shownName, place);
    if (tooLarge_) throw Error(AlbumFileSize::message(shownName, kMaxFileBytes));
    if (!unreadable_.isEmpty()) throw unableToWrite(shownName, unreadable_);
    if (vanished_ && c.kind != Change::Replace) {
      vanished_ = false;
      throw unableToWrite(shownName, vanishedText());
    }
    if (!apply(c)) return Then::Nothing;
    if (!batch) {
      shownName_ = shownName;
      shownPlace_ = place;
      pending_.push_back(c);
      save(false);
      return Then::Nothing;
    }
    // A write whose save is sure to fail ends the command at once, as an
    // unbatched one would; the copy goes back to the file and the writes
    // before it, which are saved when the command ends.
    if (const QString why = whyNotSaved(nativePath_, lines_.bytes().size(), keepReadOnly_); !why.isEmpty()) {
      loaded_ = false;
      refresh(true);
      throw unableToWrite(shownName, why);
    }
    shownName_ = shownName;
    shownPlace_ = place;
    pending_.push_back(c);
    dirty_ = true;
    const bool newly = !registered_;
    registered_ = true;
    return newly ? Then::Register : Then::Nothing;
  }
  // An album file: the change is made on the copy held, which the file is
  // looked at for first when a look is due. A whole new text needs no copy
  // of the file.
  shownPlace_ = place;
  const bool unread = c.kind == Change::Replace && !loaded_;
  if (unread) {
    loaded_ = true;
    stamp_ = Stamp();
    stamp_.unknown = true;
    ++generation_;
  } else {
    freshenHeld(lock, true);
  }
  roomFor_ = shownName;
  const auto noMore = qScopeGuard([this] { roomFor_.clear(); });
  try {
    checkChange(shownName, c);
    if (!apply(c)) return Then::Nothing;
  } catch (...) {
    if (unread) loaded_ = false;  // no copy of the file was made
    throw;
  }
  shownName_ = shownName;
  pending_.push_back(c);
  dirty_ = true;
  if (!batch) return Then::Save;
  const bool newly = !registered_;
  registered_ = true;
  return newly ? Then::Register : Then::Nothing;
}

// Makes a change on the copy; false when it changes nothing. Each change
// finds the sections anew when it adds or takes lines.
bool IniDocument::apply(const Change& c) {
  switch (c.kind) {
    case Change::Write: return write(c.section, c.key, c.value);
    case Change::Delete: return deleteKey(c.section, c.key);
    case Change::Erase: return erase(c.section);
    case Change::Replace:
      if (lines_.bytes() == c.bytes && loaded_ && !stamp_.unknown && stamp_.exists) return false;
      checkRoom(c.bytes.size() - lines_.bytes().size());
      lines_.assign(c.bytes);
      sections_.build(lines_);
      return true;
  }
  return false;
}

bool IniDocument::write(const QString& section, const QString& key, const QString& value) {
  const QByteArray valueBytes = encodeField(value);
  const qint64 s = sections_.find(section);
  if (s < 0) {  // a new section goes at the end of the file
    const QByteArray header = '[' + encodeField(section) + "]\r\n";
    const QByteArray raw = encodeField(key) + '=' + valueBytes + "\r\n";
    checkRoom(header.size() + raw.size() + 2);
    lines_.endLastLine();
    lines_.insert(lines_.count(), header);
    lines_.insert(lines_.count(), raw);
    sections_.build(lines_);
    return true;
  }
  if (const qint64 line = sections_.findKey(s, key); line >= 0) {
    // The key keeps its spelling in the file; only the value changes.
    const QByteArrayView old = lines_.line(quint32(line));
    const QByteArrayView t = old.trimmed();
    const QByteArray raw =
        t.first(t.indexOf('=')).trimmed().toByteArray() + '=' + valueBytes + terminatorOf(old).toByteArray();
    if (raw == old) return false;
    checkRoom(raw.size());
    lines_.replace(quint32(line), raw);
    // The line stays a key line of the same name, and the tables as they are;
    // unless a key spelled "[..." took a value holding ']': a header now.
    if (lines_.kind(quint32(line)) != IniLines::Kind::Key) sections_.build(lines_);
    return true;
  }
  // A new key goes after the last key line of its section.
  const IniSections::Section& in = sections_.sections()[size_t(s)];
  quint32 after = in.header;
  for (quint32 i = in.end; i-- > in.header + 1;)
    if (lines_.kind(i) == IniLines::Kind::Key) {
      after = i;
      break;
    }
  const QByteArray raw = encodeField(key) + '=' + valueBytes + "\r\n";
  checkRoom(raw.size() + 2);
  if (!lines_.line(after).endsWith('\n')) lines_.endLastLine();  // only the last line lacks one
  lines_.insert(after + 1, raw);
  sections_.build(lines_);
  return true;
}

bool IniDocument::deleteKey(const QString& section, const QString& key) {
  const qint64 line = keyLine(section, key);
  if (line < 0) return false;
  lines_.remove(quint32(line), quint32(line) + 1);
  sections_.build(lines_);
  return true;
}

// Every section of the name goes, header and lines.
bool IniDocument::erase(const QString& section) {
  const std::vector<IniSections::Section> all = sections_.sections();
  bool any = false;
  for (size_t s = all.size(); s-- > 0;)
    if (IniSections::sameName(section, lines_.name(all[s].header))) {
      lines_.remove(all[s].header, all[s].end);
      any = true;
    }
  if (any) sections_.build(lines_);
  return any;
}

// No write makes a file larger than a profile file may be.
void IniDocument::checkRoom(qsizetype more) const {
  const qint64 size = lines_.bytes().size() + more;
  if (size > kMaxFileBytes)
    throw Error(QStringLiteral("Unable to write to %1: %2").arg(path_, AlbumFileSize::message(path_, kMaxFileBytes)));
  // An edit of a held file whose save is sure to fail ends the command at
  // that write, the copy as it was (a file nothing tells of: see change()).
  if (!roomFor_.isEmpty())
    if (const QString why = noRoomFor(size, free_); !why.isEmpty()) throw cannotSave(roomFor_, why);
}

// ---- Saving here (a file nothing tells of)

std::shared_ptr<SmallFiles::Request> IniDocument::flush() {
  std::unique_lock lock(mutex_);
  registered_ = false;
  if (!dirty_) return nullptr;
  if (mode() == Mode::Inline) {
    save(true);
    return nullptr;
  }
  lock.unlock();
  return queueSave();
}

void IniDocument::save(bool checkInside) {
  if (tooLarge_) {  // grew too large since the changes were made: they never replace it
    drop();
    throw Error(AlbumFileSize::message(shownName_, kMaxFileBytes));
  }
  if (!unreadable_.isEmpty()) {  // a file whose text was never read is never replaced
    drop();
    throw unableToWrite(shownName_, unreadable_);
  }
  if (const QString why = whyNotSaved(nativePath_, lines_.bytes().size(), keepReadOnly_); !why.isEmpty()) {
    drop();
    throw cannotSave(shownName_, why);
  }
  if (checkInside) {
    try {
      checkPlace(shownName_, shownPlace_);
    } catch (const Error&) {
      drop();
      throw;
    }
  }
  AtomicFile f(path_);
  bool ok = f.open() && f.write(lines_.bytes());
  Stamp written;
  if (ok) {
    written = stampOfFd(f.handle());  // the saved file keeps the new file's identity through the rename
    ok = f.commit();
  } else {
    f.cancel();
  }
  if (!ok) {
    drop();
    throw cannotSave(shownName_, f.errorString());
  }
  stamp_ = written.exists ? written : stampOfPath(nativePath_);
  dirty_ = false;
  saved_ += pending_.size();
  pending_.clear();
  ++generation_;
}

void IniDocument::forget() {
  std::lock_guard lock(mutex_);
  loaded_ = false;
  vanished_ = false;
}

// The file on disk is the truth again: the copy is read anew.
void IniDocument::drop() {
  loaded_ = false;
  dirty_ = false;
  saved_ += pending_.size();
  pending_.clear();
}

// ---- Saving by the writer (an album file)

// One save of an album file by the writer. Until it begins, later changes
// join it; sealed, it saves what the copy held then.
struct IniDocument::Save {
  bool begun = false;
  bool sealed = false;
  QByteArray bytes;  // sealed: the copy then
  quint64 upTo = 0;
  Stamp known;
  QString name;
  IniFile::Place place = IniFile::Place::Album;
  std::shared_ptr<SmallFiles::Request> request;
  std::shared_ptr<SmallFiles::Request> after;  // given up when that save failed
  std::shared_ptr<IniDocument> undoCopy;       // the undo copy `after` saved
  quint64 undoAt = 0;                          // the changes before it was taken
};

void IniDocument::keepReadOnly() {
  std::lock_guard lock(mutex_);
  keepReadOnly_ = true;
}

void IniDocument::setFailureWords(std::function<QString(const QString& reason)> words) {
  std::lock_guard lock(mutex_);
  failureWords_ = std::move(words);
}

// A save the disk refused, said as the file wants it said.
Error IniDocument::cannotSave(const QString& name, const QString& reason) const {
  if (failureWords_) return Error(failureWords_(reason));
  return unableToWrite(name, reason);
}

void IniDocument::saveAfter(std::shared_ptr<SmallFiles::Request> first, std::shared_ptr<IniDocument> undoCopy) {
  std::lock_guard lock(mutex_);
  after_ = std::move(first);
  undoCopy_ = std::move(undoCopy);
  undoAt_ = saved_ + pending_.size();
}

std::shared_ptr<SmallFiles::Request> IniDocument::queueSave() {
  std::lock_guard lock(mutex_);
  if (!dirty_) return nullptr;
  if (queued_ && !queued_->begun && !queued_->sealed) return queued_->request;
  auto save = std::make_shared<Save>();
  save->after = std::move(after_);
  save->undoCopy = std::move(undoCopy_);
  save->undoAt = undoAt_;
  queued_ = save;
  {
    std::lock_guard savesLock(saves().mutex);
    saves().under.insert(this, path_);
  }
  save->request = SmallFiles::write([self = self_.lock(), save] {
    try {
      self->saveOnWriter(*save);
    } catch (...) {
      save->request->setFailed();
      failed(QStringLiteral("Unable to write to %1").arg(self->path_));
    }
    std::lock_guard savesLock(saves().mutex);
    const auto it = saves().under.find(self.get());
    if (it != saves().under.end()) saves().under.erase(it);
  });
  return save->request;
}

void IniDocument::seal() {
  std::lock_guard lock(mutex_);
  if (!queued_ || queued_->begun || queued_->sealed) return;
  Save& s = *queued_;
  s.sealed = true;
  s.bytes = lines_.bytes();
  s.upTo = saved_ + pending_.size();
  s.known = stamp_;
  s.name = shownName_;
  s.place = shownPlace_;
  queued_.reset();
}

namespace {
// Tries of one save while another program keeps changing the file.
constexpr int kSaveTries = 3;
}  // namespace

// The changes up to the save's, saved whole and atomically; the rename made
// only where the file still is the version the copy was read from (the last
// look, just before it). A file another program changed since is read, the
// changes made again on it, and saved so: its change is never overwritten.
// What fails is said once, its changes given up, the copy read anew.
void IniDocument::saveOnWriter(Save& s) {
  for (int attempt = 1;; ++attempt) {
    QByteArray bytes;
    quint64 upTo;
    Stamp known;
    QString name;
    IniFile::Place place;
    bool whole;  // the saved text begins with a whole new text: nothing of the file's is in it
    {
      std::lock_guard lock(mutex_);
      s.begun = true;
      whole = !pending_.empty() && pending_.front().kind == Change::Replace;
      if (queued_.get() == &s) queued_.reset();
      if (s.sealed) {
        bytes = s.bytes;
        upTo = s.upTo;
        known = s.known;
        name = s.name;
        place = s.place;
      } else {
        bytes = lines_.bytes();
        upTo = saved_ + pending_.size();
        known = stamp_;
        name = shownName_;
        place = shownPlace_;
      }
      if (upTo <= saved_) return;  // saved or given up by a save before it
    }
    const auto giveUp = [&](const QString& message) {
      s.request->setFailed();
      {
        std::lock_guard lock(mutex_);
        while (saved_ < upTo && !pending_.empty()) {
          pending_.pop_front();
          ++saved_;
        }
        saved_ = std::max(saved_, upTo);
        dirty_ = !pending_.empty();
        // The copy goes back to the file, with the changes after these.
        stamp_.unknown = true;
        ++generation_;
      }
      if (!message.isEmpty()) failed(message);
      AlbumFile::Opener opener(path_, AlbumFile::Place::Album);
      Looked l = lookAt(opener, path_, std::nullopt, true);
      std::lock_guard lock(mutex_);
      if (stamp_.unknown) install(std::move(l));
    };
    if (s.after && s.after->failed()) {
      // The undo copy taken for these changes was not saved: the file keeps
      // its version, whose undo point stands (said with that failure).
      giveUp(QString());
      return;
    }
    QString refused;
    try {
      checkPlace(name, place);
    } catch (const Error& e) {
      refused = e.message().isEmpty() ? QStringLiteral(" ") : e.message();
    }
    if (refused.isEmpty())
      if (const QString why = whyNotSaved(nativePath_, bytes.size(), keepReadOnly_); !why.isEmpty()) {
        std::lock_guard lock(mutex_);
        refused = cannotSave(name, why).message();
      }
    if (!refused.isEmpty()) {
      giveUp(refused.trimmed());
      return;
    }
    AtomicFile f(path_);
    bool changed = false;
    f.renameOnlyIf([&](const struct stat* st, int error) {
      Stamp now;
      if (st) now = stampOf(*st);
      else if (!nothingThere(error)) now.unreadable = error;
      // A whole new text in the place of a file the copy never read keeps
      // nothing of any version of it: only a file that cannot be looked at
      // stops it (read again first, as a changed one).
      changed = known.unknown && whole ? now.unreadable != 0 : !(now == known);
      return !changed;
    });
    bool ok = f.open() && f.write(bytes);
    Stamp written;
    if (ok) {
      written = stampOfFd(f.handle());
      ok = f.commit();
    } else {
      f.cancel();
    }
    if (ok) {
      std::lock_guard lock(mutex_);
      while (saved_ < upTo && !pending_.empty()) {
        pending_.pop_front();
        ++saved_;
      }
      dirty_ = !pending_.empty();
      stamp_ = written.exists ? written : stampOfPath(nativePath_);
      ++generation_;
      return;
    }
    if (!changed) {
      QString said;
      {
        std::lock_guard lock(mutex_);
        said = cannotSave(name, f.errorString()).message();
      }
      giveUp(said);
      return;
    }
    // Another program changed the file since the copy was read (or the
    // copy was never read): it is read now, and the changes are made again
    // on it, as on a change found before the edit.
    if (attempt >= kSaveTries) {
      giveUp(unableToWrite(name, QStringLiteral("文件正被别的程序不停地改写")).message());
      return;
    }
    AlbumFile::Opener opener(path_, AlbumFile::Place::Album);
    Looked l = lookAt(opener, path_, std::nullopt, true);
    std::unique_lock lock(mutex_);
    stamp_.unknown = true;  // read anew, whatever it is
    // The undo copy taken for these changes is the state before them: the
    // other program's version now, with the changes before them.
    QByteArray before;
    const bool rebaseUndo = s.undoCopy && l.onDisk.exists && l.read.ok();
    install(std::move(l), rebaseUndo ? &before : nullptr, s.undoAt);
    // A sealed save no longer has a copy of its own: it takes every change.
    s.sealed = false;
    QString why;
    if (tooLarge_) why = AlbumFileSize::message(name, kMaxFileBytes);
    else if (!unreadable_.isEmpty()) why = unableToWrite(name, unreadable_).message();
    else if (vanished_) {
      vanished_ = false;
      // A whole new text is not a few lines in the place of the file.
      const bool whole = std::any_of(pending_.begin(), pending_.end(),
                                     [](const Change& c) { return c.kind == Change::Replace; });
      if (!whole) why = unableToWrite(name, vanishedText()).message();
    }
    if (!why.isEmpty()) {
      upTo = saved_ + pending_.size();
      while (!pending_.empty()) {
        pending_.pop_front();
        ++saved_;
      }
      dirty_ = false;
      stamp_.unknown = true;  // read anew at the next need
      ++generation_;
      s.request->setFailed();
      failed(why);
      return;
    }
    lock.unlock();
    if (rebaseUndo) s.undoCopy->becomeOnWriter(before);
  }
}

// The undo copy made another version, saved here on the writer before the
// project file it was taken for; not when a later undo copy is on its way
// (it stands for a later command).
void IniDocument::becomeOnWriter(const QByteArray& bytes) {
  {
    std::lock_guard lock(mutex_);
    if (dirty_ || (loaded_ && lines_.bytes() == bytes)) return;
    if (!loaded_) {
      loaded_ = true;
      stamp_ = Stamp();
      stamp_.unknown = true;
      ++generation_;
    }
    const Change c{Change::Replace, QString(), QString(), QString(), bytes};
    apply(c);
    pending_.push_back(c);
    dirty_ = true;
  }
  Save s;
  s.request = std::make_shared<SmallFiles::Request>();
  saveOnWriter(s);
}
