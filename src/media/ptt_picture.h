#pragma once
// The program's own ".ptt" picture: a text of decimal fields separated by ",":
// width, height, a lock field, then one token per position (x = 0..W, y = 0..H),
// each the difference from its left neighbour ("s" when equal). Colours are the
// Windows value red + 256 * green + 65536 * blue; -1 stands for "no pixel".
//
// The reader trusts nothing in the file: width and height are bounded, every
// token is checked and every sum stays in range; a short or damaged file is
// refused with an Error and the caller's picture is left as it was. A file is
// read header first: a file larger than its header's picture can need, or
// too short for it, is refused before any pixel is read, and the pixels are
// read in pieces, never the whole text at once.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "album_files/album_file.h"

class QIODevice;

class PttPicture {
 public:
  // Largest width or height, and largest pixel count, a file may claim.
  static constexpr int MaxSide = 20000;
  static constexpr qint64 MaxPixels = 64LL * 1024 * 1024;
  // The header lies in the file's first bytes: two numbers and the lock
  // field, each of at most 12 characters, and three ",". A header that does
  // not end there is refused.
  static constexpr int MaxHeaderBytes = 64;
  // The most bytes one pixel token can take: a number of 11 characters, its
  // ",", and a line break (CR LF) after it.
  static constexpr qint64 LargestTokenBytes = 14;

  // The three fixed transforms of the lock field. They are plain arithmetic, not
  // encryption: the pixels of a locked picture are stored as plainly as any other.
  static qint32 PasswordToLock(qint32 password);
  static qint64 LockToPassword(qint32 lock);
  static qint32 ColourToCheck(qint32 colour);

  // The header of a file: width, height and the lock field.
  struct Header {
    int width = 0;
    int height = 0;
    char lockMark = 0;         // '1' locked, '2' open, anything else refused
    QByteArray lockText;       // the text after the mark
    qsizetype tokenStart = 0;  // offset of the first pixel token
  };

  // Cuts the header from the file's first bytes. Throws Error for a field
  // that is not a whole number, a missing field or a size beyond the bounds.
  static Header parseHeader(const QByteArray& data);
  // The largest file a picture of the header's size can need: every token
  // at its longest.
  static qint64 largestFileFor(const Header& header);

  // Decodes the pixel tokens, the `size` bytes that follow in `text`, into a
  // new picture of the header's size, reading them in pieces. progress (may
  // be empty) receives the index of the text line reached: after each further
  // 1% of the text or 50 ms, and the last line at the end. Throws Error for a
  // damaged token, a colour out of range or a short file.
  static QImage decode(QIODevice& text, qint64 size, const Header& header,
                       const std::function<void(int)>& progress = {});

  // ReadPttPicture without the file name and the password box: reads the
  // open `file` (from its start) header first; true when the picture may be
  // shown (then picture holds it); password answers the question of a locked
  // picture (nullptr or false: refused). picture is only set on true. A read
  // that fails throws "无法读取图片: <the system's reason>".
  static bool read(QIODevice& file, QImage& picture, const std::function<bool(qint64 expected)>& password,
                   const std::function<void(int)>& progress = {});
  // The same for a text in memory.
  static bool readBytes(const QByteArray& data, QImage& picture,
                        const std::function<bool(qint64 expected)>& password,
                        const std::function<void(int)>& progress = {});
  // The same for the file `path`, opened through AlbumFile (a file the album
  // names only inside the album); throws cannotReadMessage of the file and
  // the system's reason when it cannot be opened or read.
  static bool readFile(const QString& path, AlbumFile::Place place, QImage& picture,
                       const std::function<bool(qint64 expected)>& password,
                       const std::function<void(int)>& progress = {});

  // ReadPttPicture: reads the file; for a locked picture asks for the password
  // through the input box unless PttPassword already matches, and on a wrong
  // one beeps and shows "密码错误！". True when picture now holds the picture.
  // The viewer's pictures are the person's (Place::Chosen); a page item's are
  // the album's.
  static bool ReadPttPicture(const QString& path, QImage& picture, const std::function<void(int)>& progress = {},
                             AlbumFile::Place place = AlbumFile::Place::Album);
  // The password question of a locked picture (GUI thread): true when
  // PttPassword matches or the answer typed does; a wrong one beeps and
  // shows "密码错误！".
  static bool AskPassword(qint64 expected);

  // The text of a picture (no line end); password: none means LockMark "2".
  static QByteArray encode(const QImage& picture, std::optional<qint32> password);

  // WritePttPicture: writes encode() as the file's only content, atomically.
  // Throws Error when the file cannot be written, with the system's reason
  // (also given in `why`).
  static void WritePttPicture(const QImage& picture, std::optional<qint32> password,
                              const QString& path, QString* why = nullptr);

  // PttPassword: the last answer typed into the password box, for the whole run;
  // never stored.
  static QString& password();
};
