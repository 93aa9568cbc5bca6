#pragma once
// The parsed copy of one profile file, shared by every IniFile on it that
// sees it as the same place (see ini_file.h for the rules). Every call takes
// the copy's lock; none holds it while the disk is asked.
//
// A file of the album (below the album folder, its folders watched or blind)
// is held: reads answer from the copy, and the file is looked at by the
// reader (small_files.h) when it may have changed: when the folder watch
// tells of a change, or, in a blind folder, when a click, a load or an edit
// needs it, at most about once a second. The GUI thread waits for that look
// at most until its event's deadline; a copy held answers meanwhile and is
// brought up to date when the look comes, and a file not read yet ends the
// event (LateRead) unless the start waits for it (SmallFiles::Patient). A
// change is made on the copy at once and never waits for the disk: the
// changes a command made are saved by the writer when the command ends, once
// per file, whole and atomically (AtomicFile), after a last look that the
// file on disk is still the version the copy was read from; a file another
// program changed meanwhile is read first and the changes made again on it.
// A change found impossible by the last look (a file too large, unreadable
// or removed since) is given up and said.
//
// Any other file (outside the album folder, or while no album folder is
// known) is looked at where it is read, at most once per 10 microseconds,
// and saved where it is changed, or when the outermost guard returns.
//
// The file is looked at and read as AlbumFile opens it (an album file beneath
// the album folder, never waiting on a FIFO): opened, its descriptor looked
// at (fstat), and read from that descriptor only.
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "album_files/album_file.h"
#include "album_files/file_watch.h"
#include "album_files/ini_file.h"
#include "album_files/ini_lines.h"
#include "album_files/ini_sections.h"
#include "album_files/whole_read.h"

#include "album_files/small_files.h"

class IniDocument {
 public:
  // One change of the file, kept until it is saved.
  struct Change {
    enum Kind { Write, Delete, Erase, Replace };
    Kind kind;
    QString section, key, value;
    QByteArray bytes;  // Replace: the whole file
  };

  // What identifies a version of the file: a change of any part is another
  // version. A file that is there but cannot be opened has no identity, only
  // the reason (errno). A copy made without reading the file (a whole new
  // text) has no version of the file yet: unknown.
  struct Stamp {
    bool exists = false;
    quint64 dev = 0, ino = 0;
    qint64 size = 0, sec = 0, nsec = 0;
    int unreadable = 0;
    bool unknown = false;
    bool operator==(const Stamp&) const = default;
  };

  // `path`: the file's canonical path; `place`: what the file is to its
  // handles (an album file is read only beneath the album folder).
  IniDocument(QString path, IniFile::Place place);

  const QString& path() const { return path_; }
  // The shared pointer that owns it (for the reader's and the writer's work).
  void setSelf(std::weak_ptr<IniDocument> self);

  QString readString(const QString& section, const QString& key, const QString& def);
  bool sectionExists(const QString& section);
  bool valueExists(const QString& section, const QString& key);
  QStringList sectionNames();
  QStringList keyNames(const QString& section);
  bool tooLarge();
  // The copy's bytes, as every handle sees them; none when there is no file.
  // Throws what a write would for a file too large or unreadable.
  std::optional<QByteArray> bytes(const QString& shownName);
  // The copy's bytes when it holds changes not saved yet; none otherwise.
  std::optional<QByteArray> unsavedBytes();

  // What a change asks for afterwards.
  enum class Then { Nothing, Register, Save };
  // Makes one change, through the handle named `shownName` (for messages)
  // that sees the file as `place`. `batch`: saved when the command ends;
  // otherwise now (a file nothing tells of: here; an album file: Save, by
  // the writer). Register: the copy now holds changes no save is queued for.
  Then change(const QString& shownName, IniFile::Place place, const Change& c, bool batch);
  // Saves the changes not saved yet: a file nothing tells of here, at once
  // (throws "Unable to write to <path>" when it fails, the changes dropped);
  // an album file by the writer (queueSave(): its request).
  std::shared_ptr<SmallFiles::Request> flush();
  // An album file's changes not saved yet, saved by the writer: a save
  // queued that has not begun takes them (nothing more is queued then). The
  // request of that save; null when there is nothing to save.
  std::shared_ptr<SmallFiles::Request> queueSave();
  // A save queued that has not begun takes no later change: what is changed
  // from now on is saved after what was queued since (the undo copy before
  // the project file's next save).
  void seal();
  // The next save queued is given up when `first` failed; `undoCopy` is
  // made the version another program saved when that save finds one (see
  // IniFile).
  void saveAfter(std::shared_ptr<SmallFiles::Request> first, std::shared_ptr<IniDocument> undoCopy);
  // A file whose read-only bit is set is not saved (see IniFile).
  void keepReadOnly();
  // How a save refused by the disk is said (see IniFile::setFailureWords).
  void setFailureWords(std::function<QString(const QString& reason)> words);
  // This program removed the file: the copy is read anew, and the file made
  // anew by an edit without a word.
  void forget();
  // Why the file cannot be read (a failed or short read, a file it may not
  // open); empty when it can, or when it is not there.
  QString unreadable();
  // A look at the file when one is due for a click, a load or an edit (one
  // under way is joined).
  SmallFiles::Freshness freshen();
  // Which version of the file the copy holds (another after every version
  // read; its own writes keep it).
  quint64 version();

  // One look at the file: its version on disk, its bytes when read, and
  // what a save of it would meet.
  struct Looked;

  // The saves by the writer that failed and were not said yet (each said
  // once: by whoever takes it, else by a box on the GUI thread).
  static QStringList takeFailures();
  // The album files whose saves are queued or under way now.
  static QStringList saving();

 private:
  enum class Mode { Inline, Held };
  Mode mode();
  void ready(std::unique_lock<std::mutex>& lock);
  void refresh(bool always);
  void freshenHeld(std::unique_lock<std::mutex>& lock, bool need);
  bool lookDue(bool need);
  std::shared_ptr<SmallFiles::Request> startLook();
  void install(Looked&& l, QByteArray* before = nullptr, quint64 beforeChange = 0);
  qint64 keyLine(const QString& section, const QString& key);
  bool apply(const Change& c);
  bool write(const QString& section, const QString& key, const QString& value);
  bool deleteKey(const QString& section, const QString& key);
  bool erase(const QString& section);
  void checkRoom(qsizetype more) const;
  void checkChange(const QString& shownName, const Change& c);
  Error cannotSave(const QString& name, const QString& reason) const;
  void save(bool checkInside);
  void drop();
  struct Save;
  void saveOnWriter(Save& save);
  void becomeOnWriter(const QByteArray& bytes);

  std::mutex mutex_;
  const QString path_;

  const QByteArray nativePath_;
  AlbumFile::Opener opener_;  // how the file is opened for a look and a read (here)
  const bool album_;          // an album file: its folders watched (watch_)
  FileWatch watch_;
  std::weak_ptr<IniDocument> self_;

  bool loaded_ = false;
  bool tooLarge_ = false;  // the file is larger than a profile file may be: read as empty
  QString unreadable_;     // why the file (there) could not be read: read as empty, never written
  bool vanished_ = false;  // read with its sections, gone since: the next edit is refused once
  std::chrono::steady_clock::time_point checkedAt_;
  quint64 lookedIn_ = 0;  // the IniFile::OneLook the last look was made in
  Stamp stamp_;           // the version the copy was read from or saved as
  quint64 version_ = 0;     // counts the versions of the file the copy took
  quint64 generation_ = 0;  // counts those and the saves
  // An album file: the look under way, when the last one began, and what it
  // found a save would meet (said at the edit, before the disk is asked).
  std::shared_ptr<SmallFiles::Request> looking_;
  std::chrono::steady_clock::time_point lookBegan_;
  bool looked_ = false;
  QString placeRefusal_;   // the file's place refuses a save: the whole message, %1 for the name
  QString saveRefusal_;    // why a save is sure to fail, in the system's words

  IniLines lines_;
  IniSections sections_;

  bool dirty_ = false;            // changed, not saved yet
  bool registered_ = false;       // changes no save was given yet: in IniFile's list of them
  std::deque<Change> pending_;    // those changes, made again if the file is read anew
  quint64 saved_ = 0;             // changes counted from the first: those up to here are saved
  std::shared_ptr<Save> queued_;  // an album file's save queued that has not begun
  std::shared_ptr<SmallFiles::Request> after_;  // the save the next one depends on
  std::shared_ptr<IniDocument> undoCopy_;       // with it: the undo copy taken for it
  quint64 undoAt_ = 0;                          // the changes before the undo copy was taken
  std::function<QString(const QString& reason)> failureWords_;
  bool keepReadOnly_ = false;
  qint64 free_ = -1;   // the disk's room at the last look (-1: not known)
  QString roomFor_;    // while an edit of a held file is made: its name (its room is checked)
  QString shownName_;             // the name the last change came through (for messages)
  IniFile::Place shownPlace_ = IniFile::Place::Album;  // and what the file was to that handle
};

struct IniDocument::Looked {
  Stamp onDisk;
  WholeRead::Result read;  // the file's bytes, or why they are not
  bool readAt = false;     // read (not the version known)
  QString placeRefusal, saveRefusal;
  qint64 free = -1;        // the disk's room (-1: not known)
};
