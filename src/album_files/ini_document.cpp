#include "album_files/ini_document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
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
#include "album_files/small_read_wait.h"
#include "album_files/whole_read.h"
#include "platform/error.h"
#include "platform/gbk.h"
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
// beneath the album folder's descriptor (AtomicFile).
QString whyNotSaved(const QByteArray& path, qint64 size) {
  const auto notRegular = [](const struct stat& st) {
    return S_ISDIR(st.st_mode) ? systemReason(EISDIR) : QStringLiteral("Not a regular file");
  };
  struct stat st;
  const QString name = QFile::decodeName(path);
  if (const std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot(); root && root->isOpen())
    if (const std::optional<QByteArray> relative = root->below(name)) {
      const AtomicFile::Place place = AtomicFile::placeBeneath(*root, *relative);
      if (place.leadsOut()) return place.leadsOutText();
      if (place.error) return systemReason(place.error);
      if (::fstatat(place.folder, place.name.constData(), &st, 0) == 0 && !S_ISREG(st.st_mode)) return notRegular(st);
      return whyNotWritableIn(place.folder, size);
    }
  if (::stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode)) return notRegular(st);
  return whyNotWritable(name, size);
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

IniDocument::IniDocument(QString path, IniFile::Place place)
    : path_(std::move(path)),
      nativePath_(QFile::encodeName(path_)),
      opener_(path_, place == IniFile::Place::Album ? AlbumFile::Place::Album : AlbumFile::Place::Chosen),
      album_(place == IniFile::Place::Album),
      watch_(path_) {}

void IniDocument::setSelf(std::weak_ptr<IniDocument> self) { self_ = std::move(self); }

// The look of a file in a blind folder, off the GUI thread: a version other
// than the copy's is told, and the next read reads it.
void IniDocument::lookAside() {
  Stamp seen;
  {
    std::lock_guard lock(mutex_);
    if (!loaded_) return;
    seen = stamp_;
  }
  struct stat st;
  AlbumFile::Opener opener(path_, AlbumFile::Place::Album);
  const int fd = opener.open(st);
  Stamp onDisk;
  if (fd >= 0) {
    onDisk = stampOf(st);
    ::close(fd);
  } else if (const int error = errno; !nothingThere(error)) {
    onDisk.unreadable = error;
  }
  if (!(onDisk == seen)) watch_.tell();
}

// ---- Reads

QString IniDocument::readString(const QString& section, const QString& key, const QString& def) {
  std::lock_guard lock(mutex_);
  refresh(false);
  const qint64 line = keyLine(section, key);
  if (line < 0) return def;
  const QByteArrayView value = lines_.value(quint32(line));
  return Gbk::decode(value.first(cutLength(value, kMaxValueBytes)));
}

bool IniDocument::sectionExists(const QString& section) {
  std::lock_guard lock(mutex_);
  refresh(false);
  const qint64 s = sections_.find(section);
  return s >= 0 && sections_.sections()[size_t(s)].keys > 0;
}

bool IniDocument::valueExists(const QString& section, const QString& key) {
  std::lock_guard lock(mutex_);
  refresh(false);
  return keyLine(section, key) >= 0;
}

QStringList IniDocument::sectionNames() {
  std::lock_guard lock(mutex_);
  refresh(false);
  return sections_.names();
}

QStringList IniDocument::keyNames(const QString& section) {
  std::lock_guard lock(mutex_);
  refresh(false);
  return sections_.keyNames(sections_.find(section));
}

bool IniDocument::tooLarge() {
  std::lock_guard lock(mutex_);
  refresh(false);
  return tooLarge_;
}

QString IniDocument::unreadable() {
  std::lock_guard lock(mutex_);
  refresh(false);
  return unreadable_;
}

bool IniDocument::held() {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return false;  // a read under way
  if (!loaded_) return false;
  switch (watch_.state()) {
    case FileWatch::State::Unwatched: return true;  // looked at by every read, as it always was
    case FileWatch::State::Watched:
    case FileWatch::State::Blind: return unreadable_.isEmpty() && !watch_.told();
  }
  return false;
}

qint64 IniDocument::keyLine(const QString& section, const QString& key) {
  return sections_.findKey(sections_.find(section), key);
}

// ---- Looking at the file

// Reads the file again when it is not the version the copy was made from.
// An album file whose folders are watched is answered from memory until the
// watch tells of a change (the changes told so far read once per look);
// one in a blind folder until a look aside finds it changed (lookAside());
// any other file is looked at by a read at most once per kRecheck. A write
// always looks, and so does every read of a file that could not be read.
// The look is the open (beneath the album folder for an album file, never
// waiting on a FIFO) and the opened descriptor's identity; a new version is
// read from that descriptor.
void IniDocument::refresh(bool always) {
  const quint64 look = IniFile::OneLook::current();
  const FileWatch::State watched = album_ ? watch_.watch() : FileWatch::State::Unwatched;
  if (watched == FileWatch::State::Blind && !lookingAside_) {
    lookingAside_ = true;
    FolderWatch::everySecond([self = self_] {
      const std::shared_ptr<IniDocument> doc = self.lock();
      if (doc) doc->lookAside();
      return doc != nullptr;
    });
  }
  if (loaded_ && !always) {
    if (look && lookedIn_ == look) return;
    const bool sure = unreadable_.isEmpty() && !tooLarge_;
    if (sure && watched == FileWatch::State::Watched && !watch_.told()) {
      lookedIn_ = look;
      return;
    }
    if (sure && watched == FileWatch::State::Blind && !watch_.told()) {
      lookedIn_ = look;
      return;
    }
    if (watched == FileWatch::State::Unwatched && std::chrono::steady_clock::now() - checkedAt_ < kRecheck) return;
  }
  // What is told from here on comes after this look.
  watch_.clear();
  // The open and the read of an album file held in memory, on a thread of
  // their own when this is the GUI thread (a read not ended after a few
  // seconds is said in a note); a file looked at every time, here.
  const std::optional<Stamp> known = loaded_ ? std::optional<Stamp>(stamp_) : std::nullopt;
  const auto lookNow = [&] { return lookAtFile(known); };
  Looked l = watched != FileWatch::State::Unwatched ? SmallReadWait::run(path_, lookNow) : lookNow();
  Stamp& onDisk = l.onDisk;
  // The next look no sooner than kRecheck after this one ended.
  checkedAt_ = std::chrono::steady_clock::now();
  lookedIn_ = look;
  if (loaded_ && onDisk == stamp_) return;
  tooLarge_ = onDisk.exists && onDisk.size > kMaxFileBytes;
  unreadable_ = onDisk.unreadable ? ReadableFile::reason(onDisk.unreadable) : QString();
  // The file this copy was read from with its sections, gone now (a sync
  // client removes it before it writes it anew): an edit is not made on
  // nothing in its place without a word (see change()).
  vanished_ = loaded_ && !onDisk.exists && !onDisk.unreadable && stamp_.exists && !sections_.names().isEmpty();
  QByteArray data;
  if (l.read.ok()) {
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
  for (const Change& c : pending_) apply(c);
}

// The file's version on disk, and its bytes when that is not `known`. Only
// the opener is used (the caller holds the lock and waits).
IniDocument::Looked IniDocument::lookAtFile(const std::optional<Stamp>& known) {
  Looked l;
  struct stat st;
  const int fd = opener_.open(st);
  if (fd >= 0) l.onDisk = stampOf(st);
  else if (const int error = errno; !nothingThere(error)) l.onDisk.unreadable = error;
  if (fd < 0) return l;
  if (!(known && *known == l.onDisk)) l.read = WholeRead::read(fd, l.onDisk.size, kMaxFileBytes, path_);
  ::close(fd);
  return l;
}

// ---- Changes

bool IniDocument::change(const QString& shownName, IniFile::Place place, const Change& c, bool batch) {
  std::lock_guard lock(mutex_);
  refresh(true);
  // A write that would leave the album is refused before it changes the copy,
  // as is one to a file too large to read (it would be saved as the copy).
  checkPlace(shownName, place);
  if (tooLarge_) throw Error(AlbumFileSize::message(shownName, kMaxFileBytes));
  if (!unreadable_.isEmpty()) throw unableToWrite(shownName, unreadable_);
  if (vanished_) {
    // Said once: an edit after this one makes the file anew.
    vanished_ = false;
    throw unableToWrite(shownName, vanishedText());
  }
  if (!apply(c)) return false;
  if (!batch) {
    shownName_ = shownName;
    shownPlace_ = place;
    save(false);
    return false;
  }
  // A write whose save is sure to fail ends the command at once, as an
  // unbatched one would; the copy goes back to the file and the writes
  // before it, which are saved when the command ends.
  if (const QString why = whyNotSaved(nativePath_, lines_.bytes().size()); !why.isEmpty()) {
    loaded_ = false;
    refresh(true);
    throw unableToWrite(shownName, why);
  }
  shownName_ = shownName;
  shownPlace_ = place;
  pending_.push_back(c);
  const bool newly = !dirty_;
  dirty_ = true;
  return newly;
}

// Makes a change on the copy; false when it changes nothing. Each change
// finds the sections anew when it adds or takes lines.
bool IniDocument::apply(const Change& c) {
  switch (c.kind) {
    case Change::Write: return write(c.section, c.key, c.value);
    case Change::Delete: return deleteKey(c.section, c.key);
    case Change::Erase: return erase(c.section);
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
  if (lines_.bytes().size() + more > kMaxFileBytes)
    throw Error(QStringLiteral("Unable to write to %1: %2").arg(path_, AlbumFileSize::message(path_, kMaxFileBytes)));
}

// ---- Saving

void IniDocument::flush() {
  std::lock_guard lock(mutex_);
  if (dirty_) save(true);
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
  if (const QString why = whyNotSaved(nativePath_, lines_.bytes().size()); !why.isEmpty()) {
    drop();
    throw unableToWrite(shownName_, why);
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
    throw unableToWrite(shownName_, f.errorString());
  }
  stamp_ = written.exists ? written : stampOfPath(nativePath_);
  dirty_ = false;
  pending_.clear();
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
  pending_.clear();
}
