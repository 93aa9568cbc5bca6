#include "media/viewer_pictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "album_files/picture_files.h"
#include "platform/error.h"
#include "platform/pictures.h"
#include "platform/system_reason.h"
#include "player/picture_browser.h"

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
// otherwise, with the reader's message in `failure` when it could not be read.
QByteArray bytesOf(const ViewerPictures::Decoded& d, QString* failure = nullptr) {
  const QFileInfo info(d.path);
  if (d.fileSize < 0 || info.size() != d.fileSize || info.lastModified() != d.modified) return {};
  try {
    return readPictureFile(d.path, AlbumFile::Place::Chosen);
  } catch (const Error& e) {
    if (failure) *failure = e.message();
    return {};
  }
}

// A decoded picture's file fitted into `view`, while the file is as it was
// decoded (else nothing: the file changed since); `error` the loader's
// message when it does not decode.
ViewerPictures::Decoded fittedOf(const ViewerPictures::Decoded& d, QSize view) {
  ViewerPictures::Decoded out;
  out.path = d.path;
  out.ownSize = d.ownSize;
  out.view = view;
  const QByteArray data = bytesOf(d);
  if (data.isEmpty()) return out;
  try {
    out.image = readByName(d.extension)
                    ? decodePicture(data, d.extension, ViewerPictures::fitSize(d.ownSize, view)).image
                    : decodePictureByContent(data, view).image;
  } catch (const Error& e) {
    out.error = e.message();
  } catch (const std::exception& e) {
    out.error = QString::fromLocal8Bit(e.what());
  }
  return out;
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
  // Whoever takes it first makes the decode: the worker when it comes to the
  // job, or the GUI thread that cannot wait for the jobs queued before it.
  std::atomic<bool> claimed{false};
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
  dropScreen();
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
    const QByteArray data = readPictureFile(path, AlbumFile::Place::Chosen);
    d.jpeg = data.startsWith("\xFF\xD8");
    const QSize own = peekPictureSize(data, d.extension);
    const bool larger = own.isValid() && (own.width() > view.width() || own.height() > view.height());
    const bool crop = layout == Layout::CentreCrop && readByName(d.extension) && larger;
    if (crop) {
      d.image = decodeCentre(data, d.extension, own, view);
      d.ownSize = own;
    }
    if (layout == Layout::ActualSize && d.jpeg && readByName(d.extension) && larger) {
      const QRect target = centredIn(own, view);
      const WantedPart w = partFor(own, target, target & QRect(QPoint(), view), true);
      try {
        d.image = decodePicturePart(data, d.extension, w.rect);
      } catch (const Error&) {
        d.image = QImage();  // the fitted decode below says what is wrong
      }
      if (!d.image.isNull()) {
        d.ownSize = own;
        d.partRect = w.rect;
        d.layout = Layout::ActualSize;
        return d;
      }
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

// The job of a slot once it has ended, the slot emptied; null while it runs,
// or when it was dropped.
template <class J>
std::shared_ptr<J> takeEnded(std::shared_ptr<J>& slot) {
  if (!slot || !slot->isDone()) return nullptr;
  std::shared_ptr<J> job = std::move(slot);
  return job->dropped ? nullptr : job;
}

template <class J>
void dropJob(std::shared_ptr<J>& slot) {
  if (slot) slot->dropped = true;
  slot.reset();
}

std::optional<ViewerPictures::Part> ViewerPictures::takePart() {
  const std::shared_ptr<Job> job = takeEnded(part_);
  return job ? std::move(job->part) : std::nullopt;
}

bool ViewerPictures::partPending() const { return part_ && !part_->isDone(); }

void ViewerPictures::dropPart() { dropJob(part_); }

quint64 ViewerPictures::decodeScreen(const Decoded& shown, QSize view) {
  dropScreen();
  auto job = std::make_shared<Job>();
  job->path = shown.path;
  job->view = view;
  const quint64 ticket = ++screenTicket_;
  screen_ = job;
  Decoded file = shown;
  file.image = QImage();
  ViewerPictures* self = this;  // see decodePart
  pool_.start([job, file, view, ticket, self] {
    if (!job->dropped && !job->claimed.exchange(true)) job->result = fittedOf(file, view);
    job->finish();
    if (!job->dropped)
      QMetaObject::invokeMethod(self, [self, ticket] { emit self->screenReady(ticket); }, Qt::QueuedConnection);
  });
  return ticket;
}

std::optional<ViewerPictures::Decoded> ViewerPictures::takeScreen() {
  const std::shared_ptr<Job> job = takeEnded(screen_);
  if (!job) return std::nullopt;
  return std::move(job->result);
}

ViewerPictures::Decoded ViewerPictures::screenNow(const Decoded& shown, QSize view) {
  std::shared_ptr<Job> job = std::move(screen_);
  // A decode the worker has begun is waited for; one still queued behind
  // other decodes (the next picture's) is made here.
  if (job && !job->dropped && job->path == shown.path && job->view == view && job->claimed.exchange(true)) {
    job->wait();
    return std::move(job->result);
  }
  if (job) job->dropped = true;
  return fittedOf(shown, view);
}

void ViewerPictures::dropScreen() { dropJob(screen_); }

ViewerPictures::WantedPart ViewerPictures::partFor(QSize own, const QRect& target, const QRect& visible,
                                                   bool alignedToBlocks) {
  WantedPart w;
  const QRect picture(QPoint(), own);
  const double sx = double(target.width()) / own.width(), sy = double(target.height()) / own.height();
  w.scale = std::min(1.0, std::max(sx, sy));
  w.needed = QRectF((visible.x() - target.x()) / sx, (visible.y() - target.y()) / sy, visible.width() / sx,
                    visible.height() / sy)
                 .toAlignedRect() &
             picture;
  const int mx = w.needed.width() / 8, my = w.needed.height() / 8;
  w.rect = w.needed.adjusted(-mx, -my, mx, my) & picture;
  if (alignedToBlocks) {
    const int left = w.rect.left() & ~7, top = w.rect.top() & ~7;
    const int right = (w.rect.left() + w.rect.width() + 7) & ~7, bottom = (w.rect.top() + w.rect.height() + 7) & ~7;
    w.rect = QRect(left, top, right - left, bottom - top);
  }
  return w;
}

QRect ViewerPictures::centredIn(QSize own, QSize view) {
  return QRect(roundHalfEven(view.width() / 2.0 - own.width() / 2.0),
               roundHalfEven(view.height() / 2.0 - own.height() / 2.0), own.width(), own.height());
}

QImage ViewerPictures::decodeWhole(const Decoded& screen) {
  if (screen.isFull()) return screen.image;
  QString failure;
  const QByteArray data = bytesOf(screen, &failure);
  if (data.isEmpty())
    throw Error(failure.isEmpty() ? cannotReadMessage(screen.path, QString()) : failure);
  return readByName(screen.extension) ? decodePicture(data, screen.extension).image
                                      : decodePictureByContent(data).image;
}
