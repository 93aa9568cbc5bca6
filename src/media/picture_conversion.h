#pragma once
// One file of the format converter, as a worker thread runs it: read the
// source (a JPEG, a bitmap or a ".ptt" picture whose password question the
// GUI thread has answered already), encode it as JPEG, BMP or ".ptt", and
// save it whole (AtomicFile: a temporary file renamed into place). Nothing is lost: an
// existing target that is not the source itself is never replaced, and a
// source converted in place is removed only after its new file is written.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

class PictureConversion {
 public:
  enum Format { Jpg = 0, Bmp = 1, Ptt = 2 };

  struct Job {
    QString source;       // full path
    QString target;       // full path
    Format format = Jpg;
    bool inPlace = false;  // remove the source once the target is written
    // ".ptt" sources: whether the GUI thread let a locked picture be read.
    bool unlocked = false;
    // ".ptt" targets: the password; passwordValid false when its text is not
    // a whole number (nothing is written then).
    std::optional<qint32> password;
    bool passwordValid = true;
  };

  enum class Outcome {
    Converted,
    NotRead,       // not a picture this converter reads, or a ".ptt" it may not open
    ReadFailed,    // a damaged source: `error` holds the loader's message
    BadPassword,   // a ".ptt" target whose password is no whole number
    WriteFailed,   // the target could not be written: the source stays
  };

  struct Result {
    Outcome outcome = Outcome::NotRead;
    QImage picture;  // the picture read (shown by the window)
    QString error;
  };

  // The extension the converter goes by: the last three characters, lower case.
  static QString kindOf(const QString& path);
  // folder + base name (the name without its last 4 characters) + extension.
  static QString targetFor(const QString& folder, const QString& name, Format format);
  // Whether two paths name the same file (the same absolute, cleaned path).
  static bool samePath(const QString& a, const QString& b);

  // The whole work of one file; never throws. Safe on any thread.
  static Result run(const Job& job);

  // Saves bytes as `target` (AtomicFile): a new file is never put over an
  // existing one unless replace is set. False when anything failed (nothing
  // is left behind then), with the reason in `why`.
  static bool writeFile(const QString& target, const QByteArray& bytes, bool replace, QString* why);
};
