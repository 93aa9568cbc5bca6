/*
 * Converts one picture file by decoding it according to its extension, encoding it in memory and
 * writing the finished bytes at once. run keeps the order read, encode, write, remove the source,
 * and returns at the first step that fails. The target is not touched until encoding has
 * succeeded. Everything run needs comes in the Job and everything it finds out goes back in the
 * Result, so calls share no state here.
 */
#include "media/picture_conversion.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "album_files/atomic_file.h"
#include "album_files/picture_files.h"
#include "media/ptt_picture.h"
#include "platform/error.h"
#include "platform/pictures.h"
#include "platform/system_reason.h"

// "A.JPG" gives "jpg", but "a.jpeg" gives "peg", which run leaves as NotRead.
QString PictureConversion::kindOf(const QString& path) { return path.right(3).toLower(); }

// The extensions stand in the order of the Format values, which index them. The folder must bring
// its own trailing separator: "/p/" and "sun.bmp" as Jpg give "/p/sun.jpg".
QString PictureConversion::targetFor(const QString& folder, const QString& name, Format format) {
  static const char* const extensions[] = {".jpg", ".bmp", ".ptt"};
  QString base = name;
  base.chop(4);
  return folder + base + QLatin1String(extensions[format]);
}

// Compares path texts only, so neither file has to exist.
bool PictureConversion::samePath(const QString& a, const QString& b) {
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

bool PictureConversion::writeFile(const QString& target, const QByteArray& bytes, bool replace, QString* why) {
  // Saved as every file of the program is: a temporary file the start's
  // clean-up knows, renamed into place whole; beneath the album folder for a
  // target inside it. A new file is never put over one that stands there.
  AtomicFile file(target);
  if (!replace) file.keepExisting();
  if (file.open() && file.write(bytes) && file.commit()) return true;
  *why = file.errorString();
  return false;
}

PictureConversion::Result PictureConversion::run(const Job& job) {
  // The outcome starts as NotRead, which is what the returns that set none report.
  Result result;
  const QString kind = kindOf(job.source);
  try {
    if (kind == QLatin1String("jpg") || kind == QLatin1String("bmp")) {
      const QByteArray data = readPictureFile(job.source, AlbumFile::Place::Chosen);
      result.picture = decodePicture(data, kind).image;
      if (result.picture.isNull()) throw Error(kind == QLatin1String("jpg") ? QStringLiteral("JPEG error #53")
                                                                            : QStringLiteral("Bitmap image is not valid"));
    } else if (kind == QLatin1String("ptt")) {
      QImage picture;
      // The callback repeats the answer given beforehand, so no question is asked while run is
      // working.
      if (!PttPicture::readFile(job.source, AlbumFile::Place::Chosen, picture, [&](qint64) { return job.unlocked; }))
        return result;
      result.picture = picture;
    } else {
      return result;
    }
  } catch (const Error& e) {
    result.outcome = Outcome::ReadFailed;
    result.error = e.message();
    return result;
  } catch (const std::exception& e) {
    result.outcome = Outcome::ReadFailed;
    result.error = QString::fromLocal8Bit(e.what());
    return result;
  }

  QByteArray bytes;
  if (job.format == Ptt) {
    if (!job.passwordValid) {
      result.outcome = Outcome::BadPassword;
      return result;
    }
    bytes = PttPicture::encode(result.picture, job.password);
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // RGB32 has no alpha channel, so JPEG and BMP are both written from opaque pixels.
    const QImage bitmap = result.picture.convertToFormat(QImage::Format_RGB32);
    if (!bitmap.save(&buffer, job.format == Jpg ? "JPG" : "BMP")) {
      result.outcome = Outcome::WriteFailed;
      result.error = QStringLiteral("无法写入文件：") + job.target;
      return result;
    }
  }
  // True when a file is encoded again under its own name, the one case in which an existing target
  // may be replaced.
  const bool self = samePath(job.source, job.target);
  QString why;
  if (!writeFile(job.target, bytes, self, &why)) {
    result.outcome = Outcome::WriteFailed;
    result.error = withReason(QStringLiteral("无法写入文件：") + job.target, why);
    return result;
  }
  // When source and target are the same path, removing the source would delete the new file.
  if (job.inPlace && !self) QFile::remove(job.source);
  result.outcome = Outcome::Converted;
  return result;
}
