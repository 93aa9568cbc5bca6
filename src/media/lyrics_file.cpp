/*
 * Reads and writes lyrics files as lists of lines. Reading goes through a checked open, a size
 * limit and a complete read before anything is decoded, and splitLines() then cuts the text;
 * writing encodes the lines into one buffer and saves it in one step. Failures are thrown as
 * Error.
 */
#include "media/lyrics_file.h"

#include <QFile>
#include <cerrno>

#include "album_files/album_file.h"
#include "album_files/album_file_size.h"
#include "album_files/atomic_file.h"
#include "album_files/readable_file.h"
#include "album_files/whole_read.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/system_reason.h"

QStringList LyricsFile::splitLines(const QString& text) {
  QStringList lines;
  QString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines << line;
      line.clear();
      // CR LF counts as one break, so "a\r\n\r\nb" gives "a", an empty line and "b".
      if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

QStringList LyricsFile::read(const QString& path) {
  // A regular file (a pipe would never end), opened without waiting, of a
  // size real lyrics have, read from the file opened.
  struct stat st;
  const std::unique_ptr<QFile> file = AlbumFile::open(path, AlbumFile::Place::Chosen, &st);
  // errno is read at once, before another call can change it.
  if (!file) throw Error(cannotReadMessage(path, ReadableFile::reason(errno)));
  const auto tooLarge = [&] { return Error(AlbumFileSize::message(path, AlbumFileSize::kTextBytes)); };
  const WholeRead::Result read = WholeRead::read(file->handle(), qint64(st.st_size), AlbumFileSize::kTextBytes, path);
  if (read.tooLarge) throw tooLarge();
  // A read that failed or came short is never taken for the lyrics.
  if (!read.ok()) throw Error(cannotReadMessage(path, read.reason()));
  const QByteArray& bytes = read.bytes;
  static const QByteArray kUtf8Mark("\xEF\xBB\xBF");
  // The mark is cut off, as it would otherwise sit before the clock text of the first line.
  if (bytes.startsWith(kUtf8Mark)) return splitLines(QString::fromUtf8(bytes.mid(kUtf8Mark.size())));
  return splitLines(Gbk::decode(bytes));
}

void LyricsFile::write(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += Gbk::encode(line) + "\r\n";
  QString why;
  if (!AtomicFile::save(path, bytes, &why)) throw Error(withReason(QStringLiteral("无法写入文件：") + path, why));
}
