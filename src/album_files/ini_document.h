#pragma once
// The parsed copy of one profile file, shared by every IniFile on it that
// sees it as the same place (see ini_file.h for the rules). Reads look at the
// file first and read it again when another program has replaced or changed
// it; a change is made on the copy and saved whole through AtomicFile, at once
// or, inside a command, when the command ends (flush()). Changes not saved yet
// are made again on a file read anew. Every call takes the copy's lock.
//
// The file is looked at and read as AlbumFile opens it (an album file beneath
// the album folder, never waiting on a FIFO): opened, its descriptor looked at
// (fstat), and read from that descriptor only.
#include <QString>
#include <QStringList>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

#include "album_files/album_file.h"
#include "album_files/file_watch.h"
#include "album_files/ini_file.h"
#include "album_files/ini_lines.h"
#include "album_files/ini_sections.h"
#include "album_files/whole_read.h"

class IniDocument {
 public:
  // One change of the file, kept until it is saved.
  struct Change {
    enum Kind { Write, Delete, Erase };
    Kind kind;
    QString section, key, value;
  };

  // What identifies a version of the file: a change of any part is another
  // version. A file that is there but cannot be opened has no identity, only
  // the reason (errno).
  struct Stamp {
    bool exists = false;
    quint64 dev = 0, ino = 0;
    qint64 size = 0, sec = 0, nsec = 0;
    int unreadable = 0;
    bool operator==(const Stamp&) const = default;
  };

  // `path`: the file's canonical path; `place`: what the file is to its
  // handles (an album file is read only beneath the album folder).
  IniDocument(QString path, IniFile::Place place);

  const QString& path() const { return path_; }
  // The shared pointer that owns it (for looks made later on another thread).
  void setSelf(std::weak_ptr<IniDocument> self);

  QString readString(const QString& section, const QString& key, const QString& def);
  bool sectionExists(const QString& section);
  bool valueExists(const QString& section, const QString& key);
  QStringList sectionNames();
  QStringList keyNames(const QString& section);
  bool tooLarge();

  // Makes one change, through the handle named `shownName` (for messages)
  // that sees the file as `place`. `batch`: the save waits for flush();
  // otherwise it is made now. True when the copy became dirty (changed and
  // not saved) by it.
  bool change(const QString& shownName, IniFile::Place place, const Change& c, bool batch);
  // Saves the changes not saved yet. A failed save drops them (the file on
  // disk is the truth) and throws "Unable to write to <path>".
  void flush();
  // This program removed the file: the copy is read anew, and the file made
  // anew by an edit without a word.
  void forget();
  // Why the file cannot be read (a failed or short read, a file it may not
  // open); empty when it can, or when it is not there.
  QString unreadable();
  // Whether a read now answers from memory without a look at the disk: read
  // already, no change told since, no read under way. Never waits.
  bool held();

 private:
  void refresh(bool always);
  qint64 keyLine(const QString& section, const QString& key);
  bool apply(const Change& c);
  bool write(const QString& section, const QString& key, const QString& value);
  bool deleteKey(const QString& section, const QString& key);
  bool erase(const QString& section);
  void checkRoom(qsizetype more) const;
  void save(bool checkInside);
  void drop();
  void lookAside();
  // One look at the file: its version on disk, and its bytes when read.
  struct Looked;
  Looked lookAtFile(const std::optional<Stamp>& known);

  std::mutex mutex_;
  const QString path_;

  const QByteArray nativePath_;
  AlbumFile::Opener opener_;  // how the file is opened for a look and a read
  const bool album_;          // an album file: its folders watched (watch_)
  FileWatch watch_;
  bool lookingAside_ = false;  // looked at aside, in a blind folder
  std::weak_ptr<IniDocument> self_;

  bool loaded_ = false;
  bool tooLarge_ = false;  // the file is larger than a profile file may be: read as empty
  QString unreadable_;     // why the file (there) could not be read: read as empty, never written
  bool vanished_ = false;  // read with its sections, gone since: the next edit is refused once
  std::chrono::steady_clock::time_point checkedAt_;
  quint64 lookedIn_ = 0;   // the IniFile::OneLook the last look was made in
  Stamp stamp_;            // the version the copy was read from or saved as

  IniLines lines_;
  IniSections sections_;

  bool dirty_ = false;             // changed, not saved yet
  std::vector<Change> pending_;    // those changes, made again if the file is read anew
  QString shownName_;              // the name the last change came through (for messages)
  IniFile::Place shownPlace_ = IniFile::Place::Album;  // and what the file was to that handle
};

struct IniDocument::Looked {
  Stamp onDisk;
  WholeRead::Result read;  // the file's bytes, or why they are not
};
