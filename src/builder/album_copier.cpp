#include "builder/album_copier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>

#include "album_files/album_file.h"
#include "album_files/album_path.h"
#include "album_files/beneath_folder.h"
#include "album_files/ini_file.h"
#include "album_files/readable_file.h"
#include "album_files/small_files.h"
#include "builder/build_environment.h"
#include "builder/build_marker.h"
#include "designer/whole_file_copy.h"
#include "platform/error.h"
#include "platform/path_within.h"
#include "platform/system_reason.h"

namespace {

constexpr qint64 kChunk = 8 * 1024 * 1024;   // in-kernel copy per call
constexpr qint64 kBuffer = 1024 * 1024;      // read/write fallback buffer

QString systemMessage(int error) { return systemReason(error); }

QString cannotCreate(const QString& path, int error) {
  return QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(path), systemMessage(error));
}

QString cannotOpen(const QString& path, int error) { return cannotReadMessage(path, ReadableFile::reason(error)); }

// A file descriptor closed on scope exit.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    const int f = fd_;
    fd_ = -1;
    return f;
  }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Writes all of buf; false on an error (errno set) or a write that makes no progress.
bool writeAll(int fd, const char* buf, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, buf, size_t(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;  // a write that takes nothing: the disk is full
      return false;
    }
    buf += n;
    size -= n;
  }
  return true;
}

}  // namespace

AlbumCopier::AlbumCopier(std::vector<BuildAction> actions, QString albumFolder, QString outputFolder,
                         QString playerSource)
    : actions_(std::move(actions)),
      album_(std::move(albumFolder)),
      out_(QDir::cleanPath(QFileInfo(outputFolder).absoluteFilePath())),
      player_(std::move(playerSource)) {}

AlbumCopier::~AlbumCopier() { cancel(); }

void AlbumCopier::start() {
  if (status() != Status::Idle || worker_.joinable()) return;
  status_.store(Status::Running, std::memory_order_release);
  worker_ = std::thread([this] { run(); });
}

void AlbumCopier::cancel() {
  cancel_.store(true);
  if (worker_.joinable()) worker_.join();
}

bool AlbumCopier::finished() const {
  const Status s = status();
  return s == Status::Done || s == Status::Failed || s == Status::Cancelled;
}

AlbumCopier::Failure AlbumCopier::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

QString AlbumCopier::message() const {
  std::lock_guard lock(mutex_);
  return message_;
}

std::vector<LeftOut> AlbumCopier::unread() const {
  std::lock_guard lock(mutex_);
  return unread_;
}

AlbumCopier::Result AlbumCopier::fail(Failure kind, const QString& message) {
  std::lock_guard lock(mutex_);
  failure_ = kind;
  message_ = message;
  return kind == Failure::ShortCopy ? Result::Short : Result::Fail;
}

// The actions that make the output an album: the project file's copy and its
// play-mode switch, the autorun file and the player. They run last.
std::vector<bool> AlbumCopier::lastActions() const {
  std::vector<bool> last(actions_.size(), false);
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    const BuildAction& a = actions_[i];
    last[i] = a.kind == BuildAction::WriteKeep || a.kind == BuildAction::WriteAutorun ||
              a.kind == BuildAction::CopyPlayer ||
              (a.kind == BuildAction::CopyFile && projectCopies_.contains(a.target));
  }
  return last;
}

// The folders the plan writes into, relative to the output ("" for itself).
QStringList AlbumCopier::plannedFolders() const {
  QStringList folders{QString()};
  for (const BuildAction& a : actions_) {
    const qsizetype cut = a.target.lastIndexOf(QLatin1Char('/'));
    QString folder = a.kind == BuildAction::MakeDataFolder ? a.target : cut < 0 ? QString() : a.target.left(cut);
    // Every folder on the way: a killed build may have stopped in any of them.
    while (!folder.isEmpty() && !folders.contains(folder)) {
      folders << folder;
      const qsizetype up = folder.lastIndexOf(QLatin1Char('/'));
      folder = up < 0 ? QString() : folder.left(up);
    }
  }
  return folders;
}

// Partial files of an earlier build that was killed: only the names the copy
// makes, only plain files, only in folders that stay in the output.
void AlbumCopier::removePartials(const QStringList& folders) {
  for (const QString& relative : folders) {
    const QString folder = relative.isEmpty() ? out_ : out_ + QLatin1Char('/') + relative;
    if (!QFileInfo(folder).isDir() || !staysInOutput(folder)) continue;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
      if (!BuildMarker::isPartialName(name)) continue;
      const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
      struct stat st {};
      if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.constData());
    }
  }
}

void AlbumCopier::run() {
  status_.store(Status::Running, std::memory_order_release);
  Result result = Result::Ok;
  // The album's saves given to its writer before the build are on disk first.
  while (!SmallFiles::waitForWriter(SmallFiles::Clock::now() + std::chrono::milliseconds(100)))
    if (cancel_.load()) {
      result = Result::Cancelled;
      break;
    }
  // The output folder itself (picked in the dialog; made when it went away).
  if (!QDir().mkpath(out_)) result = fail(Failure::Platform, cannotCreate(out_, ENOENT));
  outCanonical_ = QFileInfo(out_).canonicalFilePath();
  albumRoot_ = std::make_unique<BeneathFolder>(album_);
  if (result == Result::Ok) {
    // Until the end the output is marked unfinished, so that a build that is
    // stopped, fails or is killed never leaves what looks like an album; the
    // partial files of a killed build go first.
    QStringList folders = plannedFolders();
    for (const QString& f : BuildMarker::foldersOf(out_))
      if (!folders.contains(f)) folders << f;
    removePartials(folders);
    if (!BuildMarker::write(out_, folders))
      result = fail(Failure::Platform, cannotCreate(out_ + QLatin1Char('/') + BuildMarker::fileName(), errno));
  }
  for (const BuildAction& a : actions_)
    if (a.kind == BuildAction::WriteKeep) projectCopies_.insert(a.target);
  const std::vector<bool> last = lastActions();
  QSet<QString> written;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; result == Result::Ok && i < int(actions_.size()); ++i) {
      if (last[std::size_t(i)] != (pass == 1)) continue;
      if (cancel_.load()) {
        result = Result::Cancelled;
        break;
      }
      current_.store(i, std::memory_order_release);
      result = runAction(actions_[std::size_t(i)], written);
    }
  if (result == Result::Ok && cancel_.load()) result = Result::Cancelled;
  if (result == Result::Ok) {
    current_.store(int(actions_.size()), std::memory_order_release);
    result = syncOutput();
  }
  if (result == Result::Ok && !BuildMarker::remove(out_))
    result = fail(Failure::Platform, cannotCreate(out_ + QLatin1Char('/') + BuildMarker::fileName(), errno));
  switch (result) {
    case Result::Ok:
    case Result::Skipped: status_.store(Status::Done, std::memory_order_release); break;
    case Result::Cancelled: status_.store(Status::Cancelled, std::memory_order_release); break;
    case Result::Short:
    case Result::Fail: status_.store(Status::Failed, std::memory_order_release); break;
  }
  if (onFinished_) onFinished_();
}

AlbumCopier::Result AlbumCopier::runAction(const BuildAction& a, QSet<QString>& written) {
  Result result = Result::Ok;
  switch (a.kind) {
    case BuildAction::CopyFile:
      if (written.contains(a.target)) break;
      result = copyFile(albumRoot_.get(), a.source, a.target, false, projectCopies_.contains(a.target));
      if (result == Result::Ok) written.insert(a.target);
      if (result == Result::Skipped) result = Result::Ok;
      break;
    case BuildAction::CopyPlayer:
      result = copyFile(nullptr, player_, a.target, true);
      if (result == Result::Ok) written.insert(a.target);
      if (const QString module = BuildEnvironment::playerModule(player_); result == Result::Ok && !module.isEmpty()) {
        // The player's media module goes beside it: without it the album plays no sound.
        const qsizetype cut = a.target.lastIndexOf(QLatin1Char('/'));
        const QString beside = (cut >= 0 ? a.target.left(cut + 1) : QString()) + QFileInfo(module).fileName();
        result = copyFile(nullptr, module, beside, true);
        if (result == Result::Ok) written.insert(beside);
      }
      break;
    case BuildAction::WriteKeep:
    case BuildAction::WriteAutorun:
      result = writeIni(a);
      break;
    case BuildAction::MakeDataFolder:
      result = makeFolders(a.target, true);
      break;
  }
  return result;
}

bool AlbumCopier::staysInOutput(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  return !canonical.isEmpty() && !outCanonical_.isEmpty() && PathWithin(outCanonical_, canonical);
}

// Makes the folders of a relative path under the output folder, at any depth
// (the last component too when includingLast).
AlbumCopier::Result AlbumCopier::makeFolders(const QString& relative, bool includingLast) {
  const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  const int count = int(parts.size()) - (includingLast ? 0 : 1);
  QString path = out_;
  for (int i = 0; i < count; ++i) {
    const QString& part = parts[i];
    if (part == QLatin1String(".") || part == QLatin1String(".."))
      return fail(Failure::Platform, cannotCreate(path + QLatin1Char('/') + part, EINVAL));
    path += QLatin1Char('/') + part;
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0777) == 0) continue;
    const int error = errno;
    struct stat st {};
    if (error == EEXIST && ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    return fail(Failure::Platform, cannotCreate(path, error == EEXIST ? ENOTDIR : error));
  }
  if (count > 0 && !staysInOutput(path)) return fail(Failure::Platform, cannotCreate(path, EXDEV));
  return Result::Ok;
}

AlbumCopier::Result AlbumCopier::copyFile(const BeneathFolder* from, const QString& source, const QString& relative,
                                          bool executable, bool needed) {
  const QString target = out_ + QLatin1Char('/') + relative;
  const BuildEnvironment::CopyWatch& watch = BuildEnvironment::copyWatch();
  if (watch) watch(target, 0, cancel_);
  if (cancel_.load()) return Result::Cancelled;
  if (relative.isEmpty() || relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
    return fail(Failure::Platform, cannotCreate(target, EINVAL));

  struct stat st {};
  const std::unique_ptr<QFile> opened =
      from ? AlbumFile::openBeneath(*from, source, &st) : AlbumFile::open(source, AlbumFile::Place::Chosen, &st);
  if (!opened) {
    const int error = errno;
    if (!from || needed) return fail(Failure::Platform, cannotOpen(source, error));
    std::lock_guard lock(mutex_);
    if (std::none_of(unread_.cbegin(), unread_.cend(), [&](const LeftOut& u) { return u.file == source; }))
      unread_.push_back({source, LeftOut::reasonOf(error), error});
    return Result::Skipped;
  }
  const int in = opened->handle();
  const qint64 size = st.st_size;

  if (Result r = makeFolders(relative, false); r != Result::Ok) return r;
  const QString folder = QFileInfo(target).absolutePath();
  if (!staysInOutput(folder)) return fail(Failure::Platform, cannotCreate(target, EXDEV));

  // The temporary file beside the target.
  QString temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder + QLatin1Char('/') + BuildMarker::newPartialName();
    fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail(Failure::Platform, cannotCreate(target, errno));
  }
  if (fd < 0) return fail(Failure::Platform, cannotCreate(target, EEXIST));
  Fd out(fd);
  const QByteArray tempName = QFile::encodeName(temp);
  const auto abandon = [&] {
    out.reset();
    ::unlink(tempName.constData());
  };

  qint64 copied = 0;
  int copyError = 0;  // the system's reason a copy stopped short
  bool inKernel = true;
  std::vector<char> buffer;
  while (copied < size) {
    if (cancel_.load()) {
      abandon();
      return Result::Cancelled;
    }
    ssize_t n = -1;
    if (inKernel) {
      n = ::copy_file_range(in, nullptr, out.get(), nullptr, size_t(qMin(kChunk, size - copied)), 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && copied == 0 &&
          (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EPERM)) {
        inKernel = false;  // this pair of file systems: plain reads and writes
        continue;
      }
    } else {
      if (buffer.empty()) buffer.resize(std::size_t(kBuffer));
      n = ::read(in, buffer.data(), std::size_t(qMin(kBuffer, size - copied)));
      if (n < 0 && errno == EINTR) continue;
      if (n > 0 && !writeAll(out.get(), buffer.data(), n)) n = -1;
    }
    if (n <= 0) {  // an error of the disk, or a source that shrank: a short copy
      if (n < 0) copyError = errno;
      break;
    }
    copied += n;
    if (watch) watch(target, copied, cancel_);
  }
  if (cancel_.load()) {
    abandon();
    return Result::Cancelled;
  }
  if (copied != size) {
    abandon();
    return fail(Failure::ShortCopy, WholeFileCopy::shortCopyMessage(systemReason(copyError)));
  }
  if (executable && ::fchmod(out.get(), 0755) != 0) {
    const int error = errno;
    abandon();
    return fail(Failure::Platform, cannotCreate(target, error));
  }
  if (::close(out.release()) != 0) {
    const int error = errno;
    ::unlink(tempName.constData());
    return fail(Failure::ShortCopy, WholeFileCopy::shortCopyMessage(systemReason(error)));
  }
  if (::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0) {
    const int error = errno;
    ::unlink(tempName.constData());
    return fail(Failure::Platform, cannotCreate(target, error));
  }
  return Result::Ok;
}

// [sys] keep of the output's project file, or [autorun] open and icon.
AlbumCopier::Result AlbumCopier::writeIni(const BuildAction& a) {
  if (cancel_.load()) return Result::Cancelled;
  // The file as the output folder spells it (an "AUTORUN.INF" already there).
  const QString file = AlbumPath::resolve(out_, a.target);
  if (!PathWithin(out_, QDir::cleanPath(file)) || !staysInOutput(QFileInfo(file).absolutePath()))
    return fail(Failure::Platform, cannotCreate(file, EXDEV));
  try {
    IniFile ini(file, IniFile::Place::Chosen);
    if (a.kind == BuildAction::WriteKeep) {
      ini.WriteString(QStringLiteral("sys"), QStringLiteral("keep"), a.value);
    } else {
      ini.WriteString(QStringLiteral("autorun"), QStringLiteral("open"), a.value);
      ini.WriteString(QStringLiteral("autorun"), QStringLiteral("icon"), a.value);
    }
  } catch (const Error& e) {
    return fail(Failure::Platform, e.message());
  }
  return Result::Ok;
}

// One sync of what was written: the output's file system.
AlbumCopier::Result AlbumCopier::syncOutput() {
  Fd dir(::open(QFile::encodeName(out_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || ::syncfs(dir.get()) != 0)
    return fail(Failure::ShortCopy, WholeFileCopy::shortCopyMessage(systemReason(errno)));
  return Result::Ok;
}
