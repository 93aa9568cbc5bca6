#include "media/viewer_pictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/error.h"
#include "platform/pictures.h"

namespace {
// What a file was when a decode began: a decode of a file changed since is
// not used.
struct Stamp {
  QDateTime modified;
  qint64 size = -1;
  bool operator==(const Stamp&) const = default;
};
Stamp stampOf(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return {};
  return {info.lastModified(), info.size()};
}

// The centre of the picture at its own scale, at most `view` large.
QImage decodeCentre(const QByteArray& data, const QString& extension, QSize own, QSize view) {
  const QSize part = own.boundedTo(view);
  return decodePicturePart(data, extension,
                           QRect(QPoint((own.width() - part.width()) / 2, (own.height() - part.height()) / 2), part));
}

// A JPEG or bitmap by its name; another picture (opened by the viewer on its
// own) by its content.
bool readByName(const QString& extension) {
  return extension.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ||
         extension.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0;
}
// The bytes of a decoded picture's file while it is as it was decoded; empty
// otherwise.
QByteArray bytesOf(const ViewerPictures::Decoded& d) {
  const QFileInfo info(d.path);
  if (d.fileSize < 0 || info.size() != d.fileSize || info.lastModified() != d.modified) return {};
  try {
    return readPictureFile(d.path);
  } catch (const Error&) {
    return {};
  }
}

// The part `rect` at `deliveredAt` (its own scale when empty).
QImage partOf(const QByteArray& data, const QString& extension, QRect rect, QSize deliveredAt) {
  return readByName(extension) ? decodePicturePart(data, extension, rect, deliveredAt)
                               : decodePicturePartByContent(data, rect, deliveredAt);
}
}  // namespace

struct ViewerPictures::Job {
  QString path;
  QSize view;
  Layout layout = Layout::Fit;
  Stamp stamp;
  std::atomic<bool> dropped{false};
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  Decoded result;  // preload
  std::optional<Part> part;

  void finish() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    finished.notify_all();
  }
  void wait() {
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [this] { return done; });
  }
  bool isDone() {
    std::lock_guard<std::mutex> lock(mutex);
    return done;
  }
};

// One worker: the next picture and the part on the screen never decode at
// once (their peaks would add up).
ViewerPictures::ViewerPictures(QObject* parent) : QObject(parent) { pool_.setMaxThreadCount(1); }

ViewerPictures::~ViewerPictures() {
  dropPreload();
  dropPart();
  pool_.waitForDone();
}

QSize ViewerPictures::fitSize(QSize ownSize, QSize view) {
  if (!ownSize.isValid() || ownSize.isEmpty() || !view.isValid() || view.isEmpty()) return ownSize;
  if (ownSize.width() <= view.width() && ownSize.height() <= view.height()) return ownSize;
  return ownSize.scaled(view, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

ViewerPictures::Decoded ViewerPictures::decode(const QString& path, QSize view, Layout layout) {
  Decoded d;
  d.path = path;
  d.view = view;
  d.layout = layout;
  d.extension = path.right(3);
  try {
    const QFileInfo info(path);
    d.modified = info.lastModified();
    d.fileSize = info.size();
    const QByteArray data = readPictureFile(path);
    d.jpeg = data.startsWith("\xFF\xD8");
    const QSize own = peekPictureSize(data, d.extension);
    const bool crop = layout == Layout::CentreCrop && readByName(d.extension) && own.isValid() &&
                      (own.width() > view.width() || own.height() > view.height());
    if (crop) {
      d.image = decodeCentre(data, d.extension, own, view);
      d.ownSize = own;
    }
    if (d.image.isNull()) {
      // Also gives the loader's own message for data that does not decode.
      const Picture p = readByName(d.extension)
                            ? decodePicture(data, d.extension, own.isValid() ? fitSize(own, view) : QSize())
                            : decodePictureByContent(data, view);
      d.image = p.image;
      d.ownSize = p.size;
      d.layout = Layout::Fit;
    }
  } catch (const Error& e) {
    d.error = e.message();
    d.image = QImage();
  } catch (const std::exception& e) {
    d.error = QString::fromLocal8Bit(e.what());
    d.image = QImage();
  }
  return d;
}

std::shared_ptr<ViewerPictures::Job> ViewerPictures::startJob(const QString& path, QSize view, Layout layout) {
  auto job = std::make_shared<Job>();
  job->path = path;
  job->view = view;
  job->layout = layout;
  return job;
}

void ViewerPictures::run(const std::shared_ptr<Job>& job) {
  if (!job->dropped) {
    job->stamp = stampOf(job->path);
    job->result = decode(job->path, job->view, job->layout);
  }
  job->finish();
}

// The job's decode once it has ended, when it is still the file's picture.
std::optional<ViewerPictures::Decoded> ViewerPictures::take(const std::shared_ptr<Job>& job) {
  job->wait();
  if (job->dropped || job->stamp != stampOf(job->path) || job->stamp.size < 0) return std::nullopt;
  return std::move(job->result);
}

std::shared_ptr<ViewerPictures::Job>& ViewerPictures::atStart() {
  static std::shared_ptr<Job> job;
  return job;
}

void ViewerPictures::decodeAtStart(const QString& path, QSize view, Layout layout) {
  if (atStart()) atStart()->dropped = true;
  atStart() = startJob(path, view, layout);
  QThreadPool::globalInstance()->start([job = atStart()] { run(job); });
}

void ViewerPictures::dropAtStart() {
  if (atStart()) atStart()->dropped = true;
  atStart().reset();
}

ViewerPictures::Decoded ViewerPictures::screenPicture(const QString& path, QSize view, Layout layout) {
  for (std::shared_ptr<Job>* ahead : {&preload_, &atStart()}) {
    std::shared_ptr<Job> job = *ahead;
    if (!job || job->path != path || job->view != view || job->layout != layout) continue;
    ahead->reset();
    if (std::optional<Decoded> d = take(job)) {
      if (!d->error.isEmpty()) throw Error(d->error);
      return std::move(*d);
    }
  }
  Decoded d = decode(path, view, layout);
  if (!d.error.isEmpty()) throw Error(d.error);
  return d;
}

void ViewerPictures::preload(const QString& path, QSize view, Layout layout) {
  dropPreload();
  preload_ = startJob(path, view, layout);
  pool_.start([job = preload_] { run(job); });
}

void ViewerPictures::dropPreload() {
  if (preload_) preload_->dropped = true;
  preload_.reset();
}

QString ViewerPictures::preloadPath() const { return preload_ ? preload_->path : QString(); }

quint64 ViewerPictures::decodePart(const Decoded& screen, QRect rect, QSize deliveredAt) {
  dropPart();
  if (screen.path.isEmpty() || rect.isEmpty()) return 0;
  auto job = std::make_shared<Job>();
  job->path = screen.path;
  const quint64 ticket = ++partTicket_;
  part_ = job;
  Decoded file = screen;
  file.image = QImage();
  // The destructor drops the job and waits for the pool: `self` outlives any
  // job that is not dropped.
  ViewerPictures* self = this;
  pool_.start([job, file, rect, deliveredAt, ticket, self] {
    if (!job->dropped) {
      try {
        const QByteArray data = bytesOf(file);
        QImage image = data.isEmpty() ? QImage() : partOf(data, file.extension, rect, deliveredAt);
        if (!image.isNull()) job->part = Part{rect, std::move(image)};
      } catch (...) {
        // what is shown stays
      }
    }
    job->finish();
    if (!job->dropped)
      QMetaObject::invokeMethod(self, [self, ticket] { emit self->partReady(ticket); }, Qt::QueuedConnection);
  });
  return ticket;
}

std::optional<ViewerPictures::Part> ViewerPictures::takePart() {
  if (!part_ || !part_->isDone()) return std::nullopt;
  std::shared_ptr<Job> job = std::move(part_);
  if (job->dropped) return std::nullopt;
  return std::move(job->part);
}

bool ViewerPictures::partPending() const { return part_ && !part_->isDone(); }

void ViewerPictures::dropPart() {
  if (part_) part_->dropped = true;
  part_.reset();
}

QImage ViewerPictures::decodeWhole(const Decoded& screen) {
  if (screen.isFull()) return screen.image;
  const QByteArray data = bytesOf(screen);
  if (data.isEmpty()) throw Error(QStringLiteral("Cannot open file %1").arg(screen.path));
  return readByName(screen.extension) ? decodePicture(data, screen.extension).image
                                      : decodePictureByContent(data).image;
}
