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
//    GBK lacks); the file is replaced atomically (whole);
//  - every handle on one path (of one Place) shares one parsed copy, so a
//    write through one is seen at once through the others;
//  - a file of the album (below the album folder) is held: reads answer from
//    the copy, which is brought up to date when the folder watch tells of a
//    change (or, in a blind folder, when a click, a load or an edit needs it,
//    at most about once a second); the look and the read are made by the
//    reader (small_files.h), and the GUI thread waits for them at most until
//    its event's deadline: a copy held answers meanwhile, and a file not
//    read yet ends the event (LateRead) unless the start waits for it. A
//    write changes the copy at once and never waits for the disk: a command's
//    writes (a handler run by guard()) are saved by the writer when the
//    outermost guard returns, once per file (saveAll); a write outside any
//    guard is saved at once (the GUI thread does not wait for it; any other
//    thread does, and gets its failure). The writer saves only over the
//    version the copy was read from: a file another program changed since
//    is read first and the writes made again on it. A save that fails is
//    said in a box on the GUI thread (or thrown to whoever waits for it:
//    flushAll), its writes given up;
//  - any other file (outside the album folder, or while no album folder is
//    known) is looked at by a read at most once per 10 microseconds, and
//    saved before the write returns or when the outermost guard does; a
//    change made by another process is seen at the next read;
//  - writes not saved yet are made again on a changed file and win over its
//    values;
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
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "album_files/folder_watch.h"

#include "album_files/small_files.h"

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

  // Saves every file with writes not saved yet: an album file by the writer
  // (one save queued that has not begun takes the writes that come before it
  // begins), any other here. Called when the outermost guard returns. A
  // failed save of a file saved here drops its unsaved writes (the file on
  // disk keeps its last whole version) and throws Error("Unable to write to
  // <path>: <reason>") after trying the others.
  static void saveAll();
  // saveAll(), then waits until the writer has saved everything and throws
  // what failed and was not said yet. Never on the GUI thread of the
  // program: a save held up by the disk would hold the window (see
  // album_files/save_wait.h there); tests, benchmarks, other threads.
  static void flushAll();
  // Waits until the writer has saved what it was given (failures are said
  // as always).
  static void waitForSaves();

  // The whole file as every handle sees it (the writes not saved yet in it);
  // none when there is no file. Throws what a write would for a file too
  // large or unreadable.
  std::optional<QByteArray> bytes() const;
  // The whole file becomes `bytes` (a write: saved as writes are).
  void replaceAll(const QByteArray& bytes);
  // A save of this file queued that has not begun takes no later write: the
  // writes from now on are saved after whatever is given to the writer now
  // (the undo copy before the project file's next save).
  void sealSave();
  // The writes not saved yet given to the writer now, not when the command
  // ends (a file nothing tells of: saved here, throwing what fails); the
  // save's request, null when there is none.
  std::shared_ptr<SmallFiles::Request> saveNow();
  // The next save of this file given to the writer is given up when `first`
  // (a save given before it) failed: the undo copy of a command and the
  // project file it was taken for. `undoCopy`: the file `first` saves is
  // this file as it was before the command; when that save finds that
  // another program changed this file since it was read, the undo copy
  // becomes the other program's version (with the changes before the
  // command), saved before this file is, unless a later undo copy is on its
  // way: undoing the command then keeps the other program's change.
  void saveAfter(std::shared_ptr<SmallFiles::Request> first, const IniFile* undoCopy = nullptr);
  // A file whose read-only bit is set is never saved over, even by the
  // administrator (as a copy over it would be refused): the undo snapshot.
  void keepReadOnly();
  // A save of this file the disk refuses is said in `words` (given the
  // system's reason) instead of "Unable to write to <path>: <reason>".
  void setFailureWords(std::function<QString(const QString& reason)> words);
  // The bytes of `file` as its handles see them when a copy of it holds
  // writes not saved yet; none otherwise (its bytes on disk are the ones).
  static std::optional<QByteArray> unsavedBytes(const QString& file);
  // For a click, a load or an edit that needs the file fresh: a look at it
  // when one is due (one under way is joined); the version of the file the
  // copy holds (another after every version read).
  SmallFiles::Freshness freshen() const;
  quint64 version() const;

  // Whether the file is larger than a profile file may be
  // (AlbumFileSize::kProfileBytes): it reads as empty. Looks at the file as a
  // read does.
  bool tooLarge() const;
  // Why the file cannot be read (its read failed or came short, or it may not
  // be opened), in the system's words; empty when it can or is not there.
  // Looks at the file as a read does.
  QString unreadable() const;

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
