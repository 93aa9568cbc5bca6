#pragma once
// A small album folder in a temporary directory, written by the tests' own code.
#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <vector>

struct IniRow {
  QString section;
  QString key;
  QString value;
};
using IniRows = std::vector<IniRow>;

// What waits for the program's saves before a test reads or writes the disk
// itself: the album's file layer installs the wait for its writer
// (IniFile::waitForSaves); the platform layer has none.
void setSavesWait(void (*wait)());

// The bytes of a file anywhere, empty when it cannot be read; the program's
// saves given to its writer before are on disk first.
QByteArray fileBytes(const QString& path);
// Writes `bytes` as the whole file (a failed open fails the test), as
// another program would, after the program's saves given before.
void writeBytes(const QString& path, const QByteArray& bytes);

class AlbumFixture {
 public:
  AlbumFixture();
  // The album in a sub-folder of the temporary directory, so that files can be
  // put beside it (parent()).
  explicit AlbumFixture(const QString& subfolder);
  // The program's saves into the album end before the album goes.
  ~AlbumFixture();
  AlbumFixture(const AlbumFixture&) = delete;
  AlbumFixture& operator=(const AlbumFixture&) = delete;

  // The temporary directory: the album folder, or the folder that holds it.
  QString parent() const;

  // Absolute folder of the album (no trailing slash).
  QString root() const;
  // Absolute path of a stored album path such as "\data\sbutton1.ini".
  QString path(const QString& stored) const;

  // Writes an INI file (GBK, CRLF) from rows; sections appear in first-use order.
  void writeIni(const QString& stored, const IniRows& rows);
  // The project file "\sys.dat".
  void writeProject(const IniRows& rows) { writeIni("\\sys.dat", rows); }
  void writeFile(const QString& stored, const QByteArray& bytes);
  void writeText(const QString& stored, const QString& text);  // GBK
  // A picture of one colour; the format follows the extension (bmp, jpg, gif, png).
  void writePicture(const QString& stored, QSize size, QColor colour);
  // A short silent-ish PCM WAV file.
  void writeWav(const QString& stored, int milliseconds = 200);
  QByteArray read(const QString& stored) const;

  static QByteArray toGbk(const QString& text);
  static QString fromGbk(const QByteArray& bytes);

 private:
  QTemporaryDir dir_;
  QString subfolder_;
};
