/*
 * Builds an album in a temporary folder and reads its files back. Stored paths with backslashes
 * are turned by path() into places below root(). Text and ini rows are encoded as GBK and, like
 * sounds, end in writeFile, while pictures are saved by QImage. Reads, writeFile and writeBytes
 * first run the hook set through setSavesWait, if there is one, so that pending saves come first.
 */
#include "album_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <stdexcept>


namespace {
void (*t_savesWait)() = nullptr;
void waitForSaves() {
  if (t_savesWait) t_savesWait();
}
}  // namespace

// The hook is shared by all fixtures in the process; a later call replaces it, and null removes
// it.
void setSavesWait(void (*wait)()) { t_savesWait = wait; }

AlbumFixture::AlbumFixture() {
  if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary album folder");
}

// The body runs before dir_ is destroyed, so pending saves end while the folder still exists.
AlbumFixture::~AlbumFixture() { waitForSaves(); }

AlbumFixture::AlbumFixture(const QString& subfolder) : subfolder_(subfolder) {
  if (!dir_.isValid() || !QDir(dir_.path()).mkpath(subfolder))
    throw std::runtime_error("cannot create a temporary album folder");
}

// The program saves the album's files on a writer of their own: what a test
// reads from disk, and what it writes as another program would, comes after
// the saves the program was given before.
QByteArray fileBytes(const QString& path) {
  waitForSaves();
  QFile f(path);
  // A file that cannot be opened gives the same empty result as an empty file.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  waitForSaves();
  QFile f(path);
  // A failed assertion leaves only this function; the calling test goes on.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QString AlbumFixture::parent() const { return QDir::cleanPath(dir_.path()); }

QString AlbumFixture::root() const {
  return subfolder_.isEmpty() ? parent() : QDir::cleanPath(dir_.path() + "/" + subfolder_);
}

QString AlbumFixture::path(const QString& stored) const {
  QString rel = stored;
  // "\data\begin.txt" becomes "data/begin.txt" below the root.
  rel.replace('\\', '/');
  while (rel.startsWith('/')) rel.remove(0, 1);
  return root() + "/" + rel;
}

QByteArray AlbumFixture::toGbk(const QString& text) {
  QStringEncoder enc("GBK");
  if (!enc.isValid()) throw std::runtime_error("this Qt build has no GBK codec");
  QByteArray out = enc.encode(text);
  return out;
}

QString AlbumFixture::fromGbk(const QByteArray& bytes) {
  QStringDecoder dec("GBK");
  if (!dec.isValid()) throw std::runtime_error("this Qt build has no GBK codec");
  return dec.decode(bytes);
}

void AlbumFixture::writeFile(const QString& stored, const QByteArray& bytes) {
  waitForSaves();
  const QString file = path(stored);
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw std::runtime_error(("cannot write " + file).toStdString());
  f.write(bytes);
}

void AlbumFixture::writeText(const QString& stored, const QString& text) {
  writeFile(stored, toGbk(text));
}

void AlbumFixture::writeIni(const QString& stored, const IniRows& rows) {
  // QHash has no order, so this list keeps sections as first met. Rows for a, b, a give one [a]
  // with both lines, then [b].
  QStringList order;
  QHash<QString, QStringList> lines;
  for (const IniRow& r : rows) {
    if (!lines.contains(r.section)) order << r.section;
    // An empty key writes just the section's header.
    if (!r.key.isEmpty()) lines[r.section] << r.key + "=" + r.value;
    else lines[r.section];
  }
  QString text;
  for (const QString& s : order) {
    text += "[" + s + "]\r\n";
    for (const QString& l : lines[s]) text += l + "\r\n";
  }
  writeFile(stored, toGbk(text));
}

void AlbumFixture::writePicture(const QString& stored, QSize size, QColor colour) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(colour);
  const QString file = path(stored);
  QDir().mkpath(QFileInfo(file).absolutePath());
  const QString ext = QFileInfo(file).suffix().toLower();
  const char* fmt = ext == "jpg" || ext == "jpeg" ? "JPG" : ext == "gif" ? "GIF" : ext == "png" ? "PNG" : "BMP";
  if (!img.save(file, fmt)) {
    // GIF writing is not always available: fall back to raw bytes the tests never decode.
    throw std::runtime_error(("cannot write picture " + file).toStdString());
  }
}

void AlbumFixture::writeWav(const QString& stored, int milliseconds) {
  const int rate = 8000;
  const int samples = rate * milliseconds / 1000;
  // 0x80 is the middle of unsigned 8-bit samples, which is silence.
  QByteArray data(samples, char(0x80));
  QByteArray wav;
  auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
  auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
  wav.append("RIFF");
  // 36 is 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's header.
  u32(36 + data.size());
  wav.append("WAVEfmt ");
  // PCM, one channel, 8 bits: one byte per sample, so the byte rate equals the sample rate.
  u32(16); u16(1); u16(1); u32(rate); u32(rate); u16(1); u16(8);
  wav.append("data");
  u32(data.size());
  wav.append(data);
  writeFile(stored, wav);
}

QByteArray AlbumFixture::read(const QString& stored) const {
  waitForSaves();
  QFile f(path(stored));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}
