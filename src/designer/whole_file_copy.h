#pragma once
// The copy of one whole file over another: the interface files, pictures
// brought into the album. (The undo backup, undo and redo exchange the
// project file's bytes as the program holds them: IniFile.)
#include <QString>
#include <functional>

class WholeFileCopy {
 public:
  // The message of a short copy, with the system's reason (a full disk, a file
  // too large) on a line of its own when it is known.
  static QString shortCopyMessage(const QString& reason = QString()) {
    const QString message = QStringLiteral("文件处理出错，请关闭软件再试一次。");
    return reason.isEmpty() ? message : message + QLatin1Char('\n') + reason;
  }

  // Copies source over target. The source is read as AlbumFile opens it (an
  // album file beneath the album folder; a regular file, never waiting on a
  // FIFO), from the opened file only, as long as fstat said it was when it was
  // opened. The bytes go to a temporary file beside target, which replaces
  // target only when every byte of the source arrived; so target is either the
  // complete copy or what it was before.
  // Throws Error when the source cannot be opened or the target cannot be made
  // (also when an existing target is read-only). A short copy (a full disk, a
  // source that shrank) shows shortCopyMessage() with its reason once and
  // returns false.
  // The target (`place`) and the source (`from`) are album files (Album: the
  // target refused unless it really lies inside the album folder, the source
  // read only beneath it) or files the user chose in a dialog (Chosen:
  // anywhere, but never written out of the album through a name inside it).
  enum class Place { Album, Chosen };
  // What a copy does when the target refuses its bytes (a full disk, the
  // file-size limit): Report shows it as any short copy; Stop throws Error
  // with shortCopyMessage() and the reason instead, so that a command about to
  // write to the same disk ends before it writes (the undo backup): one
  // message for the failed save, not one for the copy and one for the write.
  enum class Refused { Report, Stop };
  static bool copy(const QString& source, const QString& target, Place place = Place::Album,
                   Refused refused = Refused::Report, Place from = Place::Album);
  // The same with `bytes` for the source (a file as the program holds it).
  static bool write(const QByteArray& bytes, const QString& target, Place place = Place::Album,
                    Refused refused = Refused::Report);

};
