#pragma once
// The program's own ".ptt" picture: a text of decimal fields separated by ",":
// width, height, a lock field, then one token per position (x = 0..W, y = 0..H),
// each the difference from its left neighbour ("s" when equal). Colours are the
// Windows value red + 256 * green + 65536 * blue; -1 stands for "no pixel".
//
// The reader trusts nothing in the file: width and height are bounded, every
// token is checked and every sum stays in range; a short or damaged file is
// refused with an Error and the caller's picture is left as it was.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class PttPicture {
 public:
  // Largest width or height, and largest pixel count, a file may claim.
  static constexpr int MaxSide = 20000;
  static constexpr qint64 MaxPixels = 64LL * 1024 * 1024;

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

  // Cuts the header. Throws Error for a field that is not a whole number, a
  // missing field or a size beyond the bounds.
  static Header parseHeader(const QByteArray& data);

  // Decodes the pixel tokens of data into a new picture of the header's size.
  // progress (may be empty) receives the index of the text line reached: after
  // each further 1% of the text or 50 ms, and the last line at the end.
  // Throws Error for a damaged token, a colour out of range or a short file.
  static QImage decode(const QByteArray& data, const Header& header,
                       const std::function<void(int)>& progress = {});

  // ReadPttPicture without the file and the password box: true when the picture
  // may be shown (then picture holds it); password answers the question of a
  // locked picture (nullptr or false: refused). picture is only set on true.
  static bool readBytes(const QByteArray& data, QImage& picture,
                        const std::function<bool(qint64 expected)>& password,
                        const std::function<void(int)>& progress = {});

  // ReadPttPicture: reads the file; for a locked picture asks for the password
  // through the input box unless PttPassword already matches, and on a wrong
  // one beeps and shows "密码错误！". True when picture now holds the picture.
  static bool ReadPttPicture(const QString& path, QImage& picture,
                             const std::function<void(int)>& progress = {});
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
