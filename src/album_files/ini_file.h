#pragma once
// A Windows profile (INI) file: the album's project file, link files, interface
// files and the other INI files of an album.
//
// Rules (as the Windows profile functions keep them):
//  - section and key names compare without regard to case; lines are trimmed;
//    "[name]" runs up to the last ']'; a key line splits on the first '=';
//    ';' comment lines are kept; the first matching section/key wins;
//  - values are returned cut at 2047 bytes (of their GBK form);
//  - ReadInteger: decimal, or hex for a text of more than two characters
//    starting "0x"/"0X"; anything else (missing, "12ab") gives the default;
//  - ReadBool: the value read as an integer (default 1/0) != 0;
//  - writes: "key=value" CRLF; a new key goes at the end of its section, a new
//    section at the end of the file; untouched lines keep their bytes; CR and LF
//    inside a value become spaces; text is GBK on disk (GB18030 for characters
//    GBK lacks); the file is replaced atomically (whole) before the call
//    returns, or, for a write made inside a handler run by guard(), when the
//    outermost guard returns: one save per file per command (flushAll);
//  - every handle on one path (of one Place) shares one parsed copy, so a
//    write through one is seen at once through the others; a change made by
//    another process is seen at the next read (a read looks at the file's
//    identity, size and time at most once per 10 microseconds; every write
//    looks first); writes not saved yet are made again on the changed file and
//    win over its values;
//  - the file is read as AlbumFile reads it: opened without waiting (a FIFO
//    is never waited for), an album file only beneath the album folder, and
//    read from the opened descriptor; a file outside the album, or reached
//    through a step out of it (a linked file or folder), reads as missing;
//  - opening never fails and reads nothing; a missing file reads as empty, and
//    so does a file larger than any album's (AlbumFileSize::kProfileBytes),
//    which is never written: a write throws the size refusal; no write makes
//    a file that large;
//  - a file that is there but cannot be read (no permission; a read that
//    fails, as on a bad sector or a share that timed out; a read that ends
//    before the file's size, as when another program cuts it meanwhile) reads
//    as empty and is never written: a write throws "Unable to write to
//    <path>: <the reason>", and the next look reads it again (unreadable());
//  - a file read with its sections and gone at the next write (removed by
//    another program) is not replaced by that write alone: the write throws
//    once, saying so, and the next write makes the file anew;
//  - a failed write throws Error("Unable to write to <path>: <the system's reason>");
//  - saves go through AtomicFile; an album file is saved only where it really
//    lies inside the album folder (see Place).
#include <QString>
#include <QStringList>
#include <memory>

#include "album_files/folder_watch.h"

class IniDocument;  // the shared parsed copy of one file

class IniFile {
 public:
  // What the file is to the album: an album file (written only when it really
  // lies inside the album folder, see AlbumPath::checkWriteInside), or a file
  // the user chose elsewhere (AlbumPath::checkChosenWrite: the album builder's
  // output).
  enum class Place { Album, Chosen };

  explicit IniFile(const QString& fileName, Place place = Place::Album);
  ~IniFile();
  IniFile(const IniFile&);
  IniFile& operator=(const IniFile&);

  const QString& FileName() const { return fileName_; }

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  int ReadInteger(const QString& section, const QString& key, int def) const;
  bool ReadBool(const QString& section, const QString& key, bool def) const;

  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);

  void DeleteKey(const QString& section, const QString& key);
  void EraseSection(const QString& section);

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  QStringList ReadSections() const;                       // in file order
  QStringList ReadSection(const QString& section) const;  // key names, in file order

  // Saves every file with writes not saved yet. Called when the outermost
  // guard returns, and before anything copies, reads outside this class or
  // hands on a file (undo backup, builder, relaunch, shell open, exit).
  // A failed save drops that file's unsaved writes (the file on disk keeps
  // its last whole version) and throws Error("Unable to write to <path>: <reason>")
  // after trying the others.
  static void flushAll();

  // Whether the file is larger than a profile file may be
  // (AlbumFileSize::kProfileBytes): it reads as empty. Looks at the file as a
  // read does.
  bool tooLarge() const;
  // Why the file cannot be read (its read failed or came short, or it may not
  // be opened), in the system's words; empty when it can or is not there.
  // Looks at the file as a read does.
  QString unreadable() const;
  // Whether a read now answers from memory, without a look at the disk
  // (read already, no change told since). Never waits.
  bool held() const;

  // This program removed `file` (AtomicFile::remove): its copy is read anew,
  // and a write makes it anew without a word.
  static void forgetRemoved(const QString& file);

  // While one lives on this thread, reads look at each file at most once
  // after the outermost one began (a file read then is not opened again):
  // the many reads of one click open its link and project files once each.
  // Writes look as always. Another program's change shows at the first read
  // after it ends.
  class OneLook {
   public:
    OneLook();
    ~OneLook();
    OneLook(const OneLook&) = delete;
    OneLook& operator=(const OneLook&) = delete;
    // The look of this thread's outermost one, 0 while there is none.
    static quint64 current();

   private:
    bool outermost_;
    FolderWatch::Moment moment_;  // the folder watch read once for the look
  };

  // Text-flag test of the album files: set only when the value is exactly "true".
  bool IsTrue(const QString& section, const QString& key) const {
    return ReadString(section, key, QString()) == QLatin1String("true");
  }

 private:
  QString fileName_;
  Place place_ = Place::Album;
  std::shared_ptr<IniDocument> doc_;
};
