#pragma once
// The link file of one main control ("\data\sbutton1.ini" .. "\data\slabel10.ini")
// and the item text files beside it ("\data\<page><code><item>.txt").
//
// A link file holds numbered pages of up to 20 items; item i of a page is shown
// on sub control i of the same kind. Two page sets are counted apart: titles and
// pictures ([<word>] fontpic) and links ([<word>] line). Item keys live in
// [<word><i>]: font<p> (button, label), pic<p> (button, picture), line<p> (all).
//
// Every read and write goes straight to the file through IniFile. A LinkFile that
// is not open (default-constructed: a family never selected) reads as an empty
// link file; writing through it throws Error.
#include <QString>
#include <QStringList>
#include <optional>

#include "album_files/ini_file.h"

enum class LinkKind { Button, Picture, Label };  // sbutton, spicture, slabel

// The two page sets of a link file.
enum class LinkSet { TitlesAndPictures, Links };  // counters "fontpic", "line"

// The three key families of an item.
enum class LinkField { Title, Picture, Link };  // "font", "pic", "line"

struct LinkItem {
  QString title;
  QString picture;
  QString link;
};

class LinkFile {
 public:
  static constexpr int kItems = 20;       // items per page
  static constexpr int kControls = 10;    // main controls per kind

  // Names of a kind.
  static QString kindName(LinkKind kind);       // "sbutton", "spicture", "slabel"
  static QString sectionWord(LinkKind kind);    // "button", "picture", "label"
  static QChar codeLetter(LinkKind kind);       // 'b', 'c', 'l'
  static std::optional<LinkKind> kindFromName(const QString& name);  // case-insensitive
  static QString fieldKey(LinkField field);     // "font", "pic", "line"
  static QString counterKey(LinkSet set);       // "fontpic", "line"
  // Whether the kind has the field on its pages (titles: button/label; pictures:
  // button/picture; links: all).
  static bool kindHas(LinkKind kind, LinkField field);

  // Stored name of the link file of main control n (1..10): "\data\sbutton3.ini".
  static QString storedName(LinkKind kind, int n);
  // Link code of main control n: "b30000", "c100000", "l10000".
  static QString linkCode(LinkKind kind, int n);
  // Item text file stem and stored name: "1b300005", "\data\1b300005.txt".
  static QString textStem(int page, const QString& code, int item);
  static QString textStoredName(int page, const QString& code, int item);
  // Reads the item text file of the album as AlbumText reads it; false when
  // it is not an existing regular file inside the album. Throws the size
  // message of AlbumText when it is too large.
  static bool readText(const QString& programFolder, int page, const QString& code, int item,
                       QString& text);
  // Writes the item text file <programFolder>\data\<stem>.txt: each line in GBK
  // ended by CR LF (no lines: an empty file), replacing the file whole. Throws
  // Error when it cannot be written.
  static void writeText(const QString& programFolder, const QString& stem, const QStringList& lines);

  // Not open: reads as an empty link file.
  LinkFile() = default;
  // The link file at fileName (already a real path).
  LinkFile(const QString& fileName, LinkKind kind);
  // The link file of main control n of the album in programFolder.
  static LinkFile open(const QString& programFolder, LinkKind kind, int n);

  bool isOpen() const { return ini_.has_value(); }
  // Larger than a profile file may be (AlbumFileSize::kProfileBytes): reads as empty.
  bool tooLarge() const { return ini_ && ini_->tooLarge(); }
  // Why it cannot be read (IniFile::unreadable): reads as empty.
  QString unreadable() const { return ini_ ? ini_->unreadable() : QString(); }
  QString fileName() const;
  LinkKind kind() const { return kind_; }

  // Reading. Missing keys read as empty; fields the kind lacks are still read
  // (a converted file may carry them).
  QString read(LinkField field, int page, int item) const;
  bool has(LinkField field, int page, int item) const;  // the key is present
  QString title(int page, int item) const { return read(LinkField::Title, page, item); }
  QString picture(int page, int item) const { return read(LinkField::Picture, page, item); }
  QString link(int page, int item) const { return read(LinkField::Link, page, item); }
  LinkItem item(int page, int item) const;

  // Counters. counterText is the stored text (empty when missing); count is the
  // integer with def when missing or not a number.
  QString counterText(LinkSet set) const;
  int count(LinkSet set, int def = 0) const;
  // Pages the player steps through: [<word>] line, 1 when missing.
  int playPageCount() const { return count(LinkSet::Links, 1); }

  // Writing (throw Error when not open or when the write fails).
  void write(LinkField field, int page, int item, const QString& value);
  void remove(LinkField field, int page, int item);
  void writeCount(LinkSet set, int value);

  // A new file: [<word>] fontpic=0, line=0; a button file also gets
  // [button<i>] font1=button<i> for i = 1..20.
  void create();

  // Saves page `page` of the titles-and-pictures set: the 20 items' font<p> then
  // pic<p> keys by kind (values missing from the lists are written empty), then
  // the counter. `count` is the number of saved pages before the save; returns the
  // new count (count + 1 when page == count + 1, else count).
  int saveTitlePage(int page, const QStringList& titles, const QStringList& pictures, int count);
  // Saves page `page` of the link set: the 20 line<p> keys, then `line`. When the
  // first link is empty nothing is written and count is returned unchanged.
  int saveLinkPage(int page, const QStringList& links, int count);
  // Deletes the keys of page `count` of the set and writes count - 1. Nothing
  // happens when count <= 0.
  void deleteLastPage(LinkSet set, int count);

  // The underlying INI handle (nullptr when not open).
  IniFile* ini() { return ini_ ? &*ini_ : nullptr; }

 private:
  IniFile& writable();
  static QString itemSection(LinkKind kind, int item);
  static QString pageKey(LinkField field, int page);

  std::optional<IniFile> ini_;
  LinkKind kind_ = LinkKind::Button;
};
