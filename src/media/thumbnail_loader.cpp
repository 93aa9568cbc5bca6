/*
 * Runs picture decoding on pool threads and hands results back through queued calls. Each request
 * records the current generation; raising that number makes all earlier requests stale, and a job
 * compares it before decoding, after decoding and again at delivery. The pending count is not
 * atomic, so request() and dropPending() belong on the object's own thread, where deliver() runs.
 */
#include "media/thumbnail_loader.h"

#include <QMetaObject>
#include <exception>

#include "album_files/picture_files.h"
#include "media/viewer_pictures.h"
#include "platform/error.h"
#include "platform/pictures.h"

ThumbnailLoader::ThumbnailLoader(QObject* parent, int threads)
    : QObject(parent), generation_(std::make_shared<std::atomic<quint64>>(0)) {
  if (threads > 0) pool_.setMaxThreadCount(threads);
}

// Raising the generation first lets running jobs give up early; the wait must end before the
// members they use are destroyed.
ThumbnailLoader::~ThumbnailLoader() {
  ++*generation_;
  pool_.clear();
  pool_.waitForDone();
}

ThumbnailLoader::Result ThumbnailLoader::decode(const QString& path, QSize box) {
  Result result;
  result.path = path;
  try {
    pictureKindForPath(path);  // the extension decides before the file is read
    const QByteArray data = readPictureFile(path, AlbumFile::Place::Chosen);
    const QString extension = pictureExtension(path);
    result.ownSize = peekPictureSize(data, extension);
    // When the size can't be read from the data, the box itself is the size asked of the decoder.
    const QSize shown = result.ownSize.isValid() ? ViewerPictures::fitSize(result.ownSize, box) : box;
    Picture picture = decodePicture(data, extension, shown);
    result.ownSize = picture.size;
    QImage image = picture.image;
    // Fits again, because the decoder's image may differ from the size asked for.
    const QSize fitted = ViewerPictures::fitSize(image.size(), box);
    if (image.size() != fitted) image = image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    result.image = image;
    if (result.image.isNull()) result.error = QStringLiteral("Bitmap image is not valid");
  } catch (const Error& e) {
    // The image is assigned last, so a failure before that leaves it null.
    result.error = e.message();
  } catch (const std::exception& e) {
    result.error = QString::fromLocal8Bit(e.what());
  }
  return result;
}

void ThumbnailLoader::request(int id, const QString& path, QSize box) {
  const quint64 generation = generation_->load();
  ++pending_;
  std::shared_ptr<std::atomic<quint64>> current = generation_;
  // The pool is emptied and waited for before this object goes, so `this`
  // outlives every job; a queued delivery to a deleted object is dropped.
  pool_.start([this, current, generation, id, path, box] {
    if (current->load() != generation) return;  // dropped before it began
    Result result = decode(path, box);
    result.id = id;
    if (current->load() != generation) return;
    QMetaObject::invokeMethod(this, [this, generation, result] { deliver(generation, result); },
                              Qt::QueuedConnection);
  });
}

void ThumbnailLoader::dropPending() {
  ++*generation_;
  pending_ = 0;
}

void ThumbnailLoader::deliver(quint64 generation, const Result& result) {
  // Catches results queued before a drop. Without it, a late one would take the count from 0 to
  // -1.
  if (generation != generation_->load()) return;
  --pending_;
  emit ready(result);
}
