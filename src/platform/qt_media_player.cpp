#include "platform/qt_media_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <sys/stat.h>

#include "platform/error.h"

#ifndef TESSALY_MEDIA_MODULE
#define TESSALY_MEDIA_MODULE ""
#endif

namespace {

struct Module {
  MediaModule::Factory create = nullptr;
  QString error;
};

// The first of `paths` that is a file, loaded for the rest of the run: players
// may live until exit.
Module loadModule(const QStringList& paths) {
  Module m;
  for (const QString& path : paths) {
    if (!QFileInfo(path).isFile()) continue;
    auto* library = new QLibrary(path);  // never unloaded
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load()) {
      m.error = QStringLiteral("The media player cannot be loaded: %1").arg(library->errorString());
      delete library;
      return m;
    }
    m.create = reinterpret_cast<MediaModule::Factory>(library->resolve(MediaModule::kFactorySymbol));
    if (!m.create)
      m.error = QStringLiteral("The media player cannot be loaded: %1 has no %2")
                    .arg(path, QString::fromLatin1(MediaModule::kFactorySymbol));
    return m;
  }
  m.error = QStringLiteral("The media player is not installed (%1 not found in %2)")
                .arg(QString::fromLatin1(MediaModule::kModuleFileName), paths.join(QStringLiteral(", ")));
  return m;
}

const Module& installedModule() {
  static const Module loaded = loadModule(QtMediaPlayer::moduleCandidates());
  return loaded;
}

// What tells one file, and one version of it, from another.
QtMediaPlayer::FileStamp stampOf(const QFile& file) {
  struct stat st {};
  if (fstat(file.handle(), &st) != 0) return {};
  const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

}  // namespace

QStringList QtMediaPlayer::moduleCandidates() {
  QStringList paths;
  if (QCoreApplication::instance())
    paths << QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(MediaModule::kModuleFileName));
  const QString built = QString::fromUtf8(TESSALY_MEDIA_MODULE);
  if (!built.isEmpty() && !paths.contains(built)) paths << built;
  return paths;
}

QtMediaPlayer::QtMediaPlayer(QObject* parent) : MediaPlayer(parent) { start(installedModule().create, installedModule().error); }

QtMediaPlayer::QtMediaPlayer(const QStringList& modulePaths, QObject* parent) : MediaPlayer(parent) {
  const Module m = loadModule(modulePaths);
  start(m.create, m.error);
}

void QtMediaPlayer::start(MediaModule::Factory create, const QString& error) {
  if (create) {
    MediaModule::Notices notices;
    notices.finished = [this] { guard([this] { Q_EMIT finished(); }); };
    // The framework's reason is its own English text without the file.
    notices.failed = [this](const QString&) {
      loadedFailed_ = true;
      guard([&] { Q_EMIT failed(cannotPlayMessage(openedName_)); });
    };
    player_.reset(create(MediaModule::kInterfaceVersion, &notices));
    if (!player_) missingReason_ = QStringLiteral("The media player cannot be loaded: its version does not match");
  } else {
    missingReason_ = error;
  }
}

QtMediaPlayer::~QtMediaPlayer() = default;

void QtMediaPlayer::setFileName(const QString& file) { file_ = file; }

void QtMediaPlayer::setLoadTimeout(int ms) {
  if (player_) player_->setLoadTimeout(ms);
}

bool QtMediaPlayer::open() {
  // The media framework reads the file opened and checked here, by a name
  // that leads to it alone, however the file's own name changes meanwhile.
  std::unique_ptr<QFile> file = FileAccess::openToRead(file_, place());
  const FileStamp stamp = file ? stampOf(*file) : FileStamp{};
  if (open_ && file && player_ && !loadedFailed_ && file_ == openedName_ && stamp.valid() && stamp == loadedStamp_) {
    // The file open now, again (a click sound at every click): the backend
    // keeps the media it loaded and plays it from the start. Loading it anew
    // each time costs the framework memory it never gives back.
    player_->stop();
    player_->setPosition(0);
    return true;
  }
  close();
  openedFile_ = std::move(file);
  if (!openedFile_) return false;
  open_ = true;
  openedName_ = file_;
  loadedStamp_ = stamp;
  loadedFailed_ = false;
  ++opened_;
  if (player_)
    player_->open(FileAccess::nameOfOpened(*openedFile_));
  else
    failLater();
  return true;
}

void QtMediaPlayer::failLater() {
  // As a backend that cannot load the file: the notice comes from the loop,
  // once for the open and again for each play after it.
  if (failPending_) return;
  failPending_ = true;
  QTimer::singleShot(0, this, [this, opened = opened_] {
    if (opened != opened_) return;  // that file was closed
    failPending_ = false;
    if (open_) guard([this] { Q_EMIT failed(cannotPlayMessage(openedName_) + QLatin1Char('\n') + missingReason_); });
  });
}

void QtMediaPlayer::play() {
  if (!open_) throw Error(QStringLiteral("No MCI device open."));
  if (player_)
    player_->play();
  else
    failLater();
}

void QtMediaPlayer::stop() {
  if (player_) player_->stop();
}

void QtMediaPlayer::close() {
  if (player_) player_->close();
  openedFile_.reset();
  open_ = false;
  failPending_ = false;
}

bool QtMediaPlayer::isPlaying() const { return open_ && player_ && player_->isPlaying(); }

qint64 QtMediaPlayer::position() const { return open_ && player_ ? player_->position() : 0; }

qint64 QtMediaPlayer::length() const { return open_ && player_ ? player_->length() : 0; }

void QtMediaPlayer::setPosition(qint64 ms) {
  if (open_ && player_) player_->setPosition(ms);
}

void QtMediaPlayer::setDisplay(QWidget* widget) {
  if (player_) player_->setDisplay(widget);
}
