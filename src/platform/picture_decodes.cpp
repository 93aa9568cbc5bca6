#include "platform/picture_decodes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QDateTime>
#include <QFileInfo>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include "platform/error.h"
#include "platform/image.h"

namespace {

Q_GLOBAL_STATIC(QThreadPool, decodePool)

int laidOutOtherwiseCount = 0;  // GUI thread only

PictureDecodes* g_current = nullptr;

// What tells a file's contents apart from what was read: a file written or
// replaced since then has another size or another modification or change time.
struct FileIdentity {
  bool exists = false;
  qint64 size = 0;
  QDateTime modified;
  QDateTime changed;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return {};
  return {true, info.size(), info.lastModified(), info.metadataChangeTime()};
}

// What a load gives: a result, or the Error it throws.
template <typename T>
struct Outcome {
  std::optional<T> value;
  std::optional<Error> error;

  template <typename F>
  static std::optional<Outcome> of(F f) {
    try {
      return Outcome{f(), std::nullopt};
    } catch (const Error& e) {
      return Outcome{std::nullopt, e};
    } catch (...) {
      return std::nullopt;  // not known ahead: the load itself meets it
    }
  }
  T take() const {
    if (error) throw *error;
    return *value;
  }
};

}  // namespace

// One file: read once, decoded at each size its boxes need.
class PictureDecodes::Job : public QRunnable {
 public:
  Job(PictureDecodes& owner, QString path) : owner_(owner), path_(std::move(path)) { setAutoDelete(false); }

  void run() override {
    identity = identityOf(path_);
    try {
      data = readPictureFile(path_);
      read = true;
    } catch (...) {
      // Not read: the load reads it and reports what it meets.
    }
    if (read) {
      const QString ext = pictureExtension(path_);
      full = peekPictureSize(data, ext);
      for (const PictureLayout& l : layouts) {
        const QSize size = l.loadDecodeSize(full);
        if (pictureAt(size)) continue;
        if (auto o = Outcome<Picture>::of([&] {
              Picture p = decodePicture(data, ext, size);
              p.keepFileInsteadOfBytes(path_);
              return p;
            }))
          pictures.emplace_back(size, std::move(*o));
      }
      if (bitmap) bitmapOutcome = Outcome<QImage>::of([&] { return decodeBitmap(data); });
      data = QByteArray();  // a box laid out otherwise reads the file itself
      if (identityOf(path_) != identity) read = false;  // written while being read
    }
    std::lock_guard lock(owner_.mutex_);
    done = true;
    owner_.done_.notify_all();
  }

  const Outcome<Picture>* pictureAt(QSize size) const {
    for (const auto& [s, o] : pictures)
      if (s == size) return &o;
    return nullptr;
  }
  // Whether what was read is still the file's contents.
  bool current() const { return read && identityOf(path_) == identity; }

  // Filled on the GUI thread before the start.
  std::vector<PictureLayout> layouts;
  bool bitmap = false;
  // Filled by run(); read on the GUI thread once done.
  bool done = false;  // under the owner's mutex
  bool read = false;
  FileIdentity identity;
  QByteArray data;  // while decoding
  QSize full;
  std::vector<std::pair<QSize, Outcome<Picture>>> pictures;
  std::optional<Outcome<QImage>> bitmapOutcome;

 private:
  PictureDecodes& owner_;
  QString path_;
};

PictureDecodes::PictureDecodes() : previous_(current()) {
  if (QThread::currentThread() == qApp->thread()) g_current = this;
}

PictureDecodes::~PictureDecodes() {
  if (g_current == this) g_current = previous_;
  if (!started_) return;
  for (const auto& j : jobs_) {
    if (decodePool()->tryTake(j.get())) continue;  // not begun: not needed any more
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return j->done; });
  }
}

PictureDecodes* PictureDecodes::current() {
  if (!qApp || QThread::currentThread() != qApp->thread()) return nullptr;
  return g_current;
}

void PictureDecodes::loadReadersAhead() {
  decodePool()->start([] {
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QImageReader reader(&nothing, "jpeg");
    reader.canRead();  // makes the reader, which loads its plugin
  });
}

void PictureDecodes::addPicture(const QString& path, const PictureLayout& layout) {
  if (started_ || path.isEmpty()) return;
  Job*& j = byPath_[path];
  if (!j) j = jobs_.emplace_back(std::make_unique<Job>(*this, path)).get();
  j->layouts.push_back(layout);
}

void PictureDecodes::addBitmap(const QString& path) {
  if (started_ || path.isEmpty()) return;
  Job*& j = byPath_[path];
  if (!j) j = jobs_.emplace_back(std::make_unique<Job>(*this, path)).get();
  j->bitmap = true;
}

void PictureDecodes::start() {
  if (started_) return;
  started_ = true;
  setPictureAllocationLimit();  // before any reader runs
  for (const auto& j : jobs_) decodePool()->start(j.get());
}

PictureDecodes::Job* PictureDecodes::job(const QString& path) {
  if (!started_) return nullptr;
  Job* j = byPath_.value(path);
  if (j) waitFor(j);
  return j;
}

void PictureDecodes::waitFor(Job* j) {
  {
    std::lock_guard lock(mutex_);
    if (j->done) return;
  }
  if (decodePool()->tryTake(j)) {
    j->run();
    return;
  }
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return j->done; });
}

std::optional<Picture> PictureDecodes::takePicture(const QString& path, const PictureLayout& layout) {
  Job* j = job(path);
  if (!j || !j->current()) return std::nullopt;
  const QSize size = layout.loadDecodeSize(j->full);
  if (const Outcome<Picture>* o = j->pictureAt(size)) return o->take();
  ++laidOutOtherwiseCount;
  return std::nullopt;  // laid out otherwise than listed
}

int PictureDecodes::laidOutOtherwise() { return laidOutOtherwiseCount; }

std::optional<QImage> PictureDecodes::takeBitmap(const QString& path) {
  Job* j = job(path);
  if (!j || !j->current()) return std::nullopt;
  if (j->bitmapOutcome) return j->bitmapOutcome->take();
  return std::nullopt;
}
