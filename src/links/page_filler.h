#pragma once
// The work of the quick page filler: one page of names per tick, written into
// the link editor's boxes and saved through the editor's own commands, so that
// each page is saved exactly as if typed in and confirmed by hand.
//
// Links go into the link boxes Edit41..Edit60 of tab "连接设置"; with the
// picture option the same paths go into the picture boxes Edit21..Edit40 of
// tab "转换变化". A name whose file is not inside the album (or no longer there)
// leaves its item's boxes as they were; the next name goes to the next item.
#include <QString>
#include <QStringList>

class TForm8;

class PageFiller {
 public:
  static constexpr int kMaxCount = 20;

  // The "*.jpg" and "*.bmp" plain files of a folder (hidden ones left out), by
  // name without regard to case. Throws Error when the folder cannot be read.
  static QStringList listPictures(const QString& folder);
  // Sub controls per page from the count box: 1..20, or 0 when the text is not
  // such a whole number.
  static int countOf(const QString& text);

  // A run over `names` of `folder`, `count` items a page; mediaBase is the
  // album's media base folder (empty in a CD album: full paths are stored).
  void start(const QString& folder, const QStringList& names, int count, bool pictures,
             const QString& mediaBase);

  // One tick: the page step while names remain, then the end step (both tabs
  // back one page) once the list is used up. Returns true when the run is over.
  bool tick(TForm8& editor);

  int index() const { return index_; }       // FillerFileIndex
  int fileCount() const { return names_.size(); }  // FillerFileCount
  void reset() { index_ = 0; }

 private:
  // The stored form of name `index_` (empty: missing), and index_ + 1.
  QString takeName();
  void pageStep(TForm8& editor);

  QString folder_;
  QStringList names_;
  QString base_;
  int count_ = 1;
  bool pictures_ = false;
  int index_ = 0;
};
