#include "media/picture_conversion.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <exception>

#include "album_files/picture_files.h"
#include "media/ptt_picture.h"
#include "platform/error.h"
#include "platform/pictures.h"
#include "platform/system_reason.h"

QString PictureConversion::kindOf(const QString& path) { return path.right(3).toLower(); }

QString PictureConversion::targetFor(const QString& folder, const QString& name, Format format) {
  static const char* const extensions[] = {".jpg", ".bmp", ".ptt"};
  QString base = name;
  base.chop(4);
  return folder + base + QLatin1String(extensions[format]);
}

bool PictureConversion::samePath(const QString& a, const QString& b) {
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

bool PictureConversion::writeFile(const QString& target, const QByteArray& bytes, bool replace, QString* why) {
  const QFileInfo info(target);
  QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
  const auto failed = [&](const QString& reason) {
    *why = reason;
    return false;
  };
  if (!temp.open()) return failed(systemReason(temp));
  // A temporary file is private; the converted picture gets the permissions
  // of the file it replaces, or those of a new file.
  const QFileDevice::Permissions permissions =
      replace && info.exists() ? QFile::permissions(target)
                               : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                     QFileDevice::ReadOther;
  temp.setPermissions(permissions);
  if (temp.write(bytes) != bytes.size() || !temp.flush() || temp.size() != bytes.size())
    return failed(writeFailure(temp, target, bytes.size()));
  temp.close();
  // Written whole: now it takes the target's name. QFile::rename never
  // replaces an existing file; the in-place rewrite of a file replaces it
  // in one step.
  const QString tempName = temp.fileName();
  bool renamed;
  if (replace) {
    renamed = std::rename(QFile::encodeName(tempName).constData(), QFile::encodeName(target).constData()) == 0;
    if (!renamed) *why = systemReason(errno);
  } else {
    QFile file(tempName);
    renamed = file.rename(target);
    if (!renamed) *why = systemReason(file);
  }
  if (renamed) temp.setAutoRemove(false);
  return renamed;
}

PictureConversion::Result PictureConversion::run(const Job& job) {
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
    const QImage bitmap = result.picture.convertToFormat(QImage::Format_RGB32);
    if (!bitmap.save(&buffer, job.format == Jpg ? "JPG" : "BMP")) {
      result.outcome = Outcome::WriteFailed;
      result.error = QStringLiteral("无法写入文件：") + job.target;
      return result;
    }
  }
  const bool self = samePath(job.source, job.target);
  QString why;
  if (!writeFile(job.target, bytes, self, &why)) {
    result.outcome = Outcome::WriteFailed;
    result.error = withReason(QStringLiteral("无法写入文件：") + job.target, why);
    return result;
  }
  if (job.inPlace && !self) QFile::remove(job.source);
  result.outcome = Outcome::Converted;
  return result;
}
