#pragma once
// The lyrics file of a song: "<song stem>.lrc" beside the song, one lyric line
// per text line, a timed line starting with its clock text ("[01:05]").
//  - read: GBK text (UTF-8 when it starts with the UTF-8 byte-order mark);
//    lines end with CR LF, LF or CR; a last line break adds no empty line.
//  - write: every line followed by CR LF, in GBK (GB18030 for a character GBK
//    lacks, never "?"), through a temporary file renamed over the old one, so a
//    failed write leaves the old file as it was.
#include <QString>
#include <QStringList>

class LyricsFile {
 public:
  // Lyrics lie beside the person's own songs (AlbumFile::Place::Chosen).
  // Throws Error("Cannot open file <path>") when the file cannot be read or
  // is no regular file, and AlbumFileSize's refusal beyond its text limit.
  static QStringList read(const QString& path);
  // Throws Error("无法写入文件：<path>: <the system's reason>") when the file cannot be written.
  static void write(const QString& path, const QStringList& lines);
  // The lines of a text as a memo splits them (CR LF, LF or CR).
  static QStringList splitLines(const QString& text);
};
