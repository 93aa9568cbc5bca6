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
// The whole picture.
Picture decodeWhole(const QByteArray& data, const QString& extension) {
  return readByName(extension) ? decodePicture(data, extension) : decodePictureByContent(data);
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
  QImage full;     // full decode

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
};

ViewerPictures::ViewerPictures(QObject* parent) : QObject(parent) { pool_.setMaxThreadCount(2); }

ViewerPictures::~ViewerPictures() {
  dropPreload();
  dropFull();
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
    d.data = readPictureFile(path);
    const QSize own = peekPictureSize(d.data, d.extension);
    const bool crop = layout == Layout::CentreCrop && readByName(d.extension) && own.isValid() &&
                      (own.width() > view.width() || own.height() > view.height());
    if (crop) {
      d.image = decodeCentre(d.data, d.extension, own, view);
      d.ownSize = own;
    }
    if (d.image.isNull()) {
      // Also gives the loader's own message for data that does not decode.
      const Picture p = readByName(d.extension)
                            ? decodePicture(d.data, d.extension, own.isValid() ? fitSize(own, view) : QSize())
                            : decodePictureByContent(d.data, view);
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

quint64 ViewerPictures::decodeFull(const Decoded& screen) {
  dropFull();
  if (screen.image.isNull() || screen.isFull() || screen.data.isEmpty()) return 0;
  auto job = std::make_shared<Job>();
  job->path = screen.path;
  const quint64 ticket = ++fullTicket_;
  full_ = job;
  const QByteArray data = screen.data;
  const QString extension = screen.extension;
  // The destructor drops the job and waits for the pool: `self` outlives any
  // job that is not dropped.
  ViewerPictures* self = this;
  pool_.start([job, data, extension, ticket, self] {
    if (!job->dropped) {
      try {
        job->full = decodeWhole(data, extension).image;
      } catch (...) {
        job->full = QImage();  // the screen decode stays
      }
    }
    job->finish();
    if (!job->dropped)
      QMetaObject::invokeMethod(self, [self, ticket] { emit self->fullReady(ticket); }, Qt::QueuedConnection);
  });
  return ticket;
}

QImage ViewerPictures::waitForFull() {
  if (!full_) return {};
  full_->wait();
  return full_->dropped ? QImage() : full_->full;
}

void ViewerPictures::dropFull() {
  if (full_) full_->dropped = true;
  full_.reset();
}
