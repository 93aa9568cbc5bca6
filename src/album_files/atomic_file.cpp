/*
 * Replaces or removes files without leaving a half-written one under the target's name. The
 * constructor picks one of two routes for the whole object: beneath the album folder's descriptor
 * when root_ is set, or by the path in target_. open() makes the temporary file, write() fills it,
 * and commit() syncs and renames it. The first failure sticks in failed_ and error_, so later
 * steps do nothing until open() is called again. cancel() is the shared clean-up, run by open(),
 * by a failed commit() and by the destructor.
 */
#include "album_files/atomic_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <utility>

#include "album_files/album_move.h"
#include "album_files/album_path.h"
#include "album_files/beneath_folder.h"
#include "album_files/ini_file.h"
#include "platform/system_reason.h"

namespace {

const QString kMarker = QStringLiteral(".tessaly-");
// Both randomPart() and isTemporaryName() rely on this length; the two must agree, or the
// program's own temporary files are no longer recognised.
constexpr int kRandomLength = 6;
// Room for the dot, the marker and the random part within a name of 255 bytes.
constexpr qsizetype kMaxNameBytes = 200;

QString randomPart() {
  // The array also holds a closing NUL, so sizeof minus one gives the 62 usable letters.
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString out;
  for (int i = 0; i < kRandomLength; ++i)
    out += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
  return out;
}

// One hook for the whole process. It is atomic because it may be set on one thread while another
// is saving.
std::atomic<AtomicFile::Hold> t_hold{nullptr};

// Plain ASCII only, matching the letters of randomPart(); QChar's own tests would also accept
// letters of other scripts.
bool isLetterOrDigit(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// The temporary name of a file named `name`: ".<name>.tessaly-", the name cut
// to leave room for the rest, then the random part.
QString temporaryStem(QString name) {
  while (QFile::encodeName(name).size() > kMaxNameBytes) name.chop(1);
  // At most 1 + 200 + 9 bytes here, and 216 with the random part, which fits in 255.
  return QStringLiteral(".") + name + kMarker;
}

// The album folder's descriptor, when `file` is named below it.
std::shared_ptr<const BeneathFolder> albumRootOf(const QString& file, QByteArray& relative) {
  std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot();
  // Null tells the callers to work by path instead; `relative` is written only on success.
  if (!root || !root->isOpen()) return nullptr;
  std::optional<QByteArray> below = root->below(file);
  if (!below) return nullptr;
  relative = std::move(*below);
  return root;
}

// The contents of the link `name` in the folder `dir`.
std::optional<QByteArray> linkText(int dir, const QByteArray& name) {
  QByteArray text(4096, Qt::Uninitialized);
  const ssize_t n = ::readlinkat(dir, name.constData(), text.data(), size_t(text.size()));
  if (n < 0) return std::nullopt;
  // readlinkat cuts a long text without saying so, so a full buffer counts as too long: 4095 bytes
  // pass, 4096 do not.
  if (n == 0 || n >= text.size()) {
    errno = ENAMETOOLONG;
    return std::nullopt;
  }
  text.truncate(n);
  return text;
}

// Renames `from` to `to` (each relative to its folder's descriptor) where
// nothing stands at `to`. Where the file system cannot tell in one step, a
// second name is made and the first removed; where it has no second names
// either, it is looked at just before the rename.
int renameNew(int fromDir, const char* from, int toDir, const char* to) {
  if (::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0) return 0;
  // These two errors mean that the file system or the kernel does not know the flag. Any other,
  // EEXIST included, is the final answer.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // linkat fails when `to` exists, so this way cannot overwrite anything either.
  if (::linkat(fromDir, from, toDir, to, 0) == 0) {
    ::unlinkat(fromDir, from, 0);
    return 0;
  }
  if (errno == EEXIST) return -1;
  struct stat st;
  if (::fstatat(toDir, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::renameat(fromDir, from, toDir, to);
}

int retryOpenat(int dir, const char* name, int flags, mode_t mode) {
  int fd;
  do fd = ::openat(dir, name, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

AtomicFile::Place::Place(Place&& other) noexcept
    : folder(std::exchange(other.folder, -1)),
      name(std::move(other.name)),
      error(other.error),
      leadsTo(std::move(other.leadsTo)) {}

AtomicFile::Place& AtomicFile::Place::operator=(Place&& other) noexcept {
  // Without this test, assigning a Place to itself would close the descriptor and then keep its
  // number.
  if (this != &other) {
    if (folder >= 0) ::close(folder);
    folder = std::exchange(other.folder, -1);
    name = std::move(other.name);
    error = other.error;
    leadsTo = std::move(other.leadsTo);
  }
  return *this;
}

AtomicFile::Place::~Place() {
  if (folder >= 0) ::close(folder);
}

bool AtomicFile::Place::leadsOut() const { return error == EXDEV; }

QString AtomicFile::Place::leadsOutText() const {
  return QStringLiteral("it leads out of the album folder to %1").arg(QDir::toNativeSeparators(leadsTo));
}

AtomicFile::Place AtomicFile::placeBeneath(const BeneathFolder& root, const QByteArray& relative) {
  Place place;
  // The path still to be resolved, relative to the root; each link followed replaces it.
  QByteArray at = relative;
  // Where the folder's descriptor leads by name, for the message of a refusal.
  const auto leadsOut = [&](const QByteArray& path, const QByteArray& text = QByteArray()) {
    place.error = EXDEV;
    // An absolute link text already names the destination. Otherwise the path is put after the
    // root's present place and resolved, or just cleaned when its folder does not exist.
    if (text.startsWith('/')) {
      place.leadsTo = QDir::cleanPath(QFile::decodeName(text));
    } else {
      const QString named = root.currentPlace() + QLatin1Char('/') + QFile::decodeName(path);
      const QString real = placeOf(named);
      place.leadsTo = real.isEmpty() ? QDir::cleanPath(named) : real;
    }
    // The move is needed: Place owns a descriptor and cannot be copied, and `place` is captured by
    // reference.
    return std::move(place);
  };
  // Bounds links that point at each other. A chain of 39 links still reaches its file in the 40th
  // round; one more gives ELOOP.
  for (int hop = 0; hop < 40; ++hop) {
    // "a/b.jpg" gives the folder "a" and the name "b.jpg"; without a slash the index is -1, the
    // folder is empty and the whole text is the name.
    const qsizetype slash = at.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : at.first(slash);
    QByteArray name = at.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") {
      place.error = EISDIR;
      return place;
    }
    // Owned by this round: each way out must either close it or hand it to place.folder.
    const int dir = root.openFolder(folder);
    if (dir < 0) {
      if (errno == EXDEV) return leadsOut(at);
      place.error = errno;
      return place;
    }
    struct stat st;
    // A name that is not there yet ends here too, since a new file is a valid place to save.
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) {
      place.folder = dir;
      place.name = std::move(name);
      return place;
    }
    // A link is saved where it points, as long as that stays inside.
    const std::optional<QByteArray> text = linkText(dir, name);
    if (!text) {
      place.error = errno;
      ::close(dir);
      return place;
    }
    if (text->startsWith('/')) {
      // A place named below the album folder is the album's own.
      const std::optional<QByteArray> below = root.below(QFile::decodeName(*text));
      if (!below) {
        ::close(dir);
        return leadsOut(at, *text);
      }
      at = *below;
    } else {
      // Relative to the real folder of the link.
      const QString folderPlace = BeneathFolder::placeOfDescriptor(dir);
      const QString rootPlace = root.currentPlace();
      // ".." in a link counts from the folder that really holds it. If "x" leads to "y/z" and
      // "x/l.jpg" holds "../a.jpg", the next path is "y/z/../a.jpg". The folder as named serves
      // when either real place is unknown.
      QByteArray real = folder;
      if (!folderPlace.isEmpty() && !rootPlace.isEmpty()) {
        // The slash added in the second test keeps "/photos2" from passing as a folder below
        // "/photos".
        if (folderPlace == rootPlace) real.clear();
        else if (folderPlace.startsWith(rootPlace + QLatin1Char('/')))
          real = QFile::encodeName(folderPlace.mid(rootPlace.size() + 1));
      }
      at = real.isEmpty() ? *text : real + '/' + *text;
    }
    ::close(dir);
  }
  place.error = ELOOP;
  return place;
}

bool AtomicFile::beneathAlbum(const QString& file) {
  QByteArray relative;
  return albumRootOf(file, relative) != nullptr;
}

bool AtomicFile::remove(const QString& file) {
  const bool removed = removeEntry(file);
  // Kept because forgetting the file may change errno, which the caller reads for the reason.
  const int error = errno;
  if (removed) IniFile::forgetRemoved(file);
  errno = error;
  return removed;
}

bool AtomicFile::removeEntry(const QString& file) {
  QByteArray relative;
  const std::shared_ptr<const BeneathFolder> root = albumRootOf(file, relative);
  if (!root) return ::unlink(QFile::encodeName(file).constData()) == 0;
  if (!AlbumMove::notice(root)) {
    errno = ENOENT;
    return false;
  }
  const qsizetype slash = relative.lastIndexOf('/');
  const int dir = root->openFolder(slash < 0 ? QByteArray() : relative.first(slash));
  if (dir < 0) return false;
  // With no slash the offset is -1 + 1 = 0, the whole name. Flags of 0 make this refuse a folder.
  const bool removed = ::unlinkat(dir, relative.constData() + slash + 1, 0) == 0;
  const int error = errno;
  ::close(dir);
  errno = error;
  return removed;
}

AtomicFile::AtomicFile(const QString& target) {
  root_ = albumRootOf(target, relative_);
  // Resolved once, here; a target below the album folder is instead resolved at each open().
  if (!root_) target_ = placeOf(target);
}

QString AtomicFile::placeOf(const QString& target) {
  QString path = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
  // A link is saved where it points and stays a link.
  for (int hop = 0; hop < 40 && QFileInfo(path).isSymLink(); ++hop)
    path = QDir::cleanPath(QFileInfo(path).symLinkTarget());
  const QFileInfo info(path);
  // Empty for a file that does not exist yet, so below only its folder is resolved and the name is
  // added back.
  const QString real = info.canonicalFilePath();
  if (!real.isEmpty()) return real;
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  if (folder.isEmpty()) return {};
  return folder + QLatin1Char('/') + info.fileName();
}

AtomicFile::~AtomicFile() { cancel(); }

void AtomicFile::fail(int error) {
  failed_ = true;
  // The first reason wins. Callers with a better wording set error_ before calling this, and it is
  // kept.
  if (error_.isEmpty()) error_ = systemReason(error);
}

bool AtomicFile::openBeneath() {
  // Where the album folder went is said once; one that is gone is never made
  // again, and the save fails saying so.
  if (QString gone; !AlbumMove::notice(root_, &gone)) {
    error_ = gone;
    fail(ENOENT);
    return false;
  }
  place_ = placeBeneath(*root_, relative_);
  if (place_.error) {
    if (place_.leadsOut()) error_ = place_.leadsOutText();
    fail(place_.error);
    return false;
  }
  const int dir = place_.folder;
  struct stat st;
  const bool exists = ::fstatat(dir, place_.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (exists) targetMode_ = st.st_mode;
  if (exists && S_ISDIR(st.st_mode)) {
    targetRefused_ = true;
    fail(EISDIR);
    return false;
  }
  // A rename needs write permission on the folder only, so without this check a read-only file
  // would be replaced.
  if (exists && ::faccessat(dir, place_.name.constData(), W_OK, 0) != 0) {
    targetRefused_ = true;
    fail(EACCES);
    return false;
  }
  const QString stem = temporaryStem(QFile::decodeName(place_.name));
  // A new file keeps 0666 less the umask, because commit() then finds no old mode to copy.
  const mode_t mode = exists ? 0600 : 0666;
  // Only a name already taken is worth another try; any other error would come back with every
  // name.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray temp = QFile::encodeName(stem + randomPart());
    const int fd = retryOpenat(dir, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0) {
      fd_ = fd;
      // Set only once the file is made, so cancel() cannot remove a file that this save did not
      // create.
      tempName_ = temp;
      return true;
    }
    if (errno != EEXIST) break;
  }
  fail(errno);
  return false;
}

bool AtomicFile::open() {
  // Drops what an earlier open() left, so the object can be used again. keepExisting_ and
  // stillAsRead_ stay in force.
  cancel();
  failed_ = false;
  targetRefused_ = false;
  targetMode_ = 0;
  error_.clear();
  if (root_) return openBeneath();
  if (target_.isEmpty()) {
    fail(ENOENT);
    return false;
  }
  const QFileInfo info(target_);
  struct stat st;
  if (::stat(QFile::encodeName(target_).constData(), &st) == 0) targetMode_ = st.st_mode;
  if (info.isDir()) {
    targetRefused_ = true;
    fail(EISDIR);
    return false;
  }
  const bool exists = info.exists();
  if (exists && !info.isWritable()) {
    targetRefused_ = true;
    fail(EACCES);
    return false;
  }
  const QString stem = info.absolutePath() + QLatin1Char('/') + temporaryStem(info.fileName());
  // Private until it takes the old file's permissions at the commit.
  const mode_t mode = exists ? 0600 : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString temp = stem + randomPart();
    const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      fd_ = fd;
      temp_ = temp;
      return true;
    }
    if (errno != EEXIST) break;
  }
  fail(errno);
  return false;
}

bool AtomicFile::write(QByteArrayView bytes) {
  if (fd_ < 0 || failed_) return false;
  const char* p = bytes.data();
  qsizetype left = bytes.size();
  while (left > 0) {
    // The system may take fewer bytes than asked: if 4 of 10 go out, the next round writes the
    // other 6.
    const ssize_t n = ::write(fd_, p, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail(n < 0 ? errno : ENOSPC);
      return false;
    }
    p += n;
    left -= n;
  }
  return true;
}

bool AtomicFile::commit() {
  if (fd_ < 0 || failed_) {
    if (!failed_) fail(EBADF);
    cancel();
    return false;
  }
  struct stat old;
  const QByteArray target = QFile::encodeName(target_);
  // Looked at afresh instead of using targetMode_, so permissions changed during the writing are
  // carried over.
  const bool hadOld = root_ ? ::fstatat(place_.folder, place_.name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0
                            : ::stat(target.constData(), &old) == 0;
  // The mask drops the file type and keeps the permission bits: 0100644 becomes 0644. The umask
  // does not affect fchmod.
  if (hadOld && ::fchmod(fd_, old.st_mode & 07777) != 0) fail(errno);
  // Loaded once, so both steps of this commit ask the same hook even if it is changed meanwhile.
  const Hold hold = t_hold.load();
  // The file saved, for the hold: below the album folder, or by its place.
  const auto saved = [&] { return root_ ? QFile::decodeName(relative_) : target_; };
  if (hold && !failed_) hold(Step::Sync, saved());
  // Must come before the rename; otherwise a crash could leave the target's name on a file whose
  // bytes never reached the disk.
  if (!failed_ && ::fsync(fd_) != 0) fail(errno);
  const int fd = fd_;
  // Cleared before the close, so that cancel() does not close the number again after another
  // thread may have got it.
  fd_ = -1;
  // Some file systems report a failed write only here, so this still stops the rename.
  if (::close(fd) != 0 && !failed_) fail(errno);
  // target_ is an absolute path, for which the folder argument is ignored, so the same calls serve
  // both routes.
  const int dir = root_ ? place_.folder : AT_FDCWD;
  const QByteArray& to = root_ ? place_.name : target;
  if (!failed_) {
    if (hold) hold(Step::Rename, saved());
    // The last look: what stands at the name now, just before it is replaced.
    if (stillAsRead_) {
      struct stat now;
      const bool there = ::fstatat(dir, to.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0;
      if (!stillAsRead_(there ? &now : nullptr, there ? 0 : errno)) fail(EBUSY);
    }
  }
  if (!failed_) {
    const QByteArray from = root_ ? tempName_ : QFile::encodeName(temp_);
    const bool renamed = keepExisting_ ? renameNew(dir, from.constData(), dir, to.constData()) == 0
                                       : ::renameat(dir, from.constData(), dir, to.constData()) == 0;
    if (!renamed) fail(errno);
  }
  if (failed_) {
    cancel();
    return false;
  }
  // The temporary name is gone after the rename. Forgetting it keeps the destructor's cancel()
  // from removing something made there later.
  temp_.clear();
  tempName_.clear();
  place_ = Place();
  return true;
}

void AtomicFile::cancel() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.isEmpty()) ::unlink(QFile::encodeName(temp_).constData());
  temp_.clear();
  // Needs place_.folder still open, so place_ is reset last. The error text is left alone for
  // errorString().
  if (!tempName_.isEmpty() && place_.folder >= 0) ::unlinkat(place_.folder, tempName_.constData(), 0);
  tempName_.clear();
  place_ = Place();
}

void AtomicFile::setHold(Hold hold) { t_hold.store(hold); }

bool AtomicFile::save(const QString& target, QByteArrayView bytes, QString* error) {
  AtomicFile file(target);
  const bool ok = file.open() && file.write(bytes) && file.commit();
  if (!ok && error) *error = file.errorString();
  return ok;
}

bool AtomicFile::isTemporaryName(const QString& fileName) {
  const qsizetype tail = kMarker.size() + kRandomLength;
  // The tail is 9 + 6 = 15 characters, and a dot and at least one more must precede it:
  // ".a.tessaly-AbC123", with 17, is the shortest accepted.
  if (fileName.size() <= tail + 1 || fileName[0] != u'.') return false;
  if (QStringView(fileName).sliced(fileName.size() - tail, kMarker.size()) != kMarker) return false;
  for (qsizetype i = fileName.size() - kRandomLength; i < fileName.size(); ++i)
    if (!isLetterOrDigit(fileName[i])) return false;
  return true;
}
