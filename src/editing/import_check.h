#pragma once
// The file import check: every picker that stores a file of the album hands the
// picked file to it. A file inside the album folder is stored album-relative
// ("\data\pic\a.jpg"); a file outside is reported and the user is offered to
// copy it into the album through the save dialog, whose copy then takes its place.
//
// A CD album stores the same way: its album folder stands for the root of the
// disc, so the stored paths resolve from the design folder, a copy and a disc.
//
// "Inside" is a real prefix test on canonical paths: the file must lie below the
// album folder (compared without regard to case) and the stored form must name
// that very file again. A copy goes through a temporary file that replaces the
// target only when every byte arrived; a target that is the picked file itself
// is not copied onto itself, and the save dialog refuses the album's own files.
#include <QString>

class IniFile;

// The last picked file in its stored form (the value a key kind stored); shared
// with the picker commands of the main window.
extern QString ChosenFileRelative;
// Full path of the file a picker command of the main window chose (the file name
// its pick dialog holds); the key kinds of TForm3.Button9Click import it.
extern QString PickedFileName;

class ImportCheck {
 public:
  enum class Group { None, Key, Edit };

  // The kinds: key kinds ("picture", "picture2", "sound", "sound2") store into
  // a key of the project file, edit kinds ("music", "page", "form", "form2",
  // "rimform", "avi") hand back a full path. Exact, case-sensitive names.
  static Group groupOf(const QString& kind);
  // Save dialog filter of a kind (empty for no kind).
  static QString filterOf(const QString& kind);
  // Default extension the save dialog gets for a file of that kind: a row of
  // the kind that matches the file's extension, else the one of the last run.
  static QString defaultExtFor(const QString& kind, const QString& file);

  // base: the media base folder (TForm1.Edit1); empty for a CD album, whose
  // album folder stands for the root of its disc.
  explicit ImportCheck(QString base);

  // The stored form of a file: album-relative with a leading backslash and
  // backslashes inside, or empty when the file is not an existing file inside
  // the album folder. The same for a CD album (relative to the album folder),
  // so that the album plays from a copy and from a disc alike.
  QString storedForm(const QString& file) const;

  // Why the copy may not go to `target` (a full path), or empty when it may:
  // inside the album a copy never replaces one of the album's own files (the
  // project file "\sys.dat", the undo snapshot "\bak.dat", the object files,
  // a link file, an interface file the project lists) nor any existing file
  // that is not a picture, sound or video.
  QString refusalOf(const QString& target) const;

  // Key kinds: [section] <kind> is set to the stored form of `picked`; when the
  // file is outside, the copy is offered and the copy's stored form written instead.
  // Returns the value the key holds afterwards. Other kinds: nothing, returns "".
  QString importToKey(IniFile& project, const QString& kind, const QString& section,
                      const QString& picked);

  // Edit kinds: returns the edit's new text: `picked` itself when it is inside,
  // the copy's full path after a complete copy, empty when the user declined the
  // copy or it failed. Other kinds: returns `picked` unchanged.
  QString importForEdit(const QString& kind, const QString& picked);

  // Copies source to target through a temporary file beside the target
  // (WholeFileCopy). Returns false (nothing replaced, the short copy reported);
  // throws Error when a file cannot be opened or created. A target that is the
  // source itself is left alone (true).
  static bool copyFile(const QString& source, const QString& target);

 private:
  // Beep, the message, the save dialog and the copy. Returns the full path of
  // the complete copy, or empty when cancelled, saved outside or short.
  QString offerCopy(const QString& kind, const QString& source);
  // The folder stored paths are relative to: the media base folder, or the
  // album folder of a CD album.
  QString root() const;

  QString base_;
};
