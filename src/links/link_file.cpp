/*
 * Maps a control kind, page and item number to INI sections and keys, and reads, writes and
 * deletes link file entries through them. The static helpers build the names, open() turns them
 * into a path, and the page operations run on the single-key write and remove calls. Reading
 * without an open file gives empty values or the default, while writing first passes writable(),
 * which throws. Page saves and deletions touch the item keys first and the counter last, so an
 * error midway leaves the counter at its old value.
 */
#include "links/link_file.h"


#include "album_files/album_path.h"
#include "album_files/album_text.h"
#include "album_files/atomic_file.h"
#include "platform/error.h"
#include "platform/gbk.h"

QString LinkFile::kindName(LinkKind kind) {
  switch (kind) {
    case LinkKind::Button: return QStringLiteral("sbutton");
    case LinkKind::Picture: return QStringLiteral("spicture");
    case LinkKind::Label: return QStringLiteral("slabel");
  }
  return {};
}

QString LinkFile::sectionWord(LinkKind kind) {
  switch (kind) {
    case LinkKind::Button: return QStringLiteral("button");
    case LinkKind::Picture: return QStringLiteral("picture");
    case LinkKind::Label: return QStringLiteral("label");
  }
  return {};
}

QChar LinkFile::codeLetter(LinkKind kind) {
  switch (kind) {
    case LinkKind::Button: return QLatin1Char('b');
    case LinkKind::Picture: return QLatin1Char('c');
    case LinkKind::Label: return QLatin1Char('l');
  }
  return {};
}

// Compares with kindName() itself, so the names read and written cannot drift apart. An unknown
// name gives nullopt, not a default kind.
std::optional<LinkKind> LinkFile::kindFromName(const QString& name) {
  for (LinkKind k : {LinkKind::Button, LinkKind::Picture, LinkKind::Label})
    if (name.compare(kindName(k), Qt::CaseInsensitive) == 0) return k;
  return std::nullopt;
}

QString LinkFile::fieldKey(LinkField field) {
  switch (field) {
    case LinkField::Title: return QStringLiteral("font");
    case LinkField::Picture: return QStringLiteral("pic");
    case LinkField::Link: return QStringLiteral("line");
  }
  return {};
}

QString LinkFile::counterKey(LinkSet set) {
  return set == LinkSet::TitlesAndPictures ? QStringLiteral("fontpic") : QStringLiteral("line");
}

bool LinkFile::kindHas(LinkKind kind, LinkField field) {
  switch (field) {
    case LinkField::Title: return kind != LinkKind::Picture;
    case LinkField::Picture: return kind != LinkKind::Label;
    case LinkField::Link: return true;
  }
  return false;
}

QString LinkFile::storedName(LinkKind kind, int n) {
  return QStringLiteral("\\data\\%1%2.ini").arg(kindName(kind)).arg(n);
}

QString LinkFile::linkCode(LinkKind kind, int n) {
  // Widened before the multiplication, since a 32-bit product would overflow from n = 214749 on.
  return QString(codeLetter(kind)) + QString::number(qint64(n) * 10000);
}

QString LinkFile::textStem(int page, const QString& code, int item) {
  return QString::number(page) + code + QString::number(item);
}

QString LinkFile::textStoredName(int page, const QString& code, int item) {
  return QStringLiteral("\\data\\") + textStem(page, code, item) + QStringLiteral(".txt");
}

bool LinkFile::readText(const QString& programFolder, int page, const QString& code, int item,
                        QString& text) {
  const QString stored = textStoredName(page, code, item);
  if (!AlbumPath::fileExists(programFolder, stored)) return false;
  std::optional<QString> read = AlbumText::read(AlbumPath::resolve(programFolder, stored));
  if (!read) return false;
  read->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Assigned only after a successful read, so on false the caller's string keeps its old value.
  text = *read;
  return true;
}

void LinkFile::writeText(const QString& programFolder, const QString& stem,
                         const QStringList& lines) {
  const QString stored = QStringLiteral("\\data\\") + stem + QStringLiteral(".txt");
  const QString path = AlbumPath::resolve(programFolder, stored);
  // Checked before anything is encoded or saved, because the stem comes from the caller and may
  // hold path parts that lead out of the folder.
  if (!AlbumPath::staysInside(programFolder, stored))
    throw Error(QStringLiteral("Cannot create file \"%1\".").arg(path));
  QByteArray bytes;
  // The whole content is built in memory so that a single save can replace the file.
  for (const QString& line : lines) bytes += Gbk::encode(line) + "\r\n";
  AlbumPath::checkWriteInside(path);
  QString why;
  if (!AtomicFile::save(path, bytes, &why))
    throw Error(QStringLiteral("Cannot create file \"%1\". %2").arg(path, why));
}

// ini_ is set whatever the path holds, so isOpen() means that a handle exists, not that the file
// does.
LinkFile::LinkFile(const QString& fileName, LinkKind kind) : ini_(IniFile(fileName)), kind_(kind) {}

LinkFile LinkFile::open(const QString& programFolder, LinkKind kind, int n) {
  return LinkFile(AlbumPath::resolve(programFolder, storedName(kind, n)), kind);
}

QString LinkFile::fileName() const { return ini_ ? ini_->FileName() : QString(); }

// Item 5 of a button file lives in [button5]. The plain [button] section, without a number, holds
// the counters.
QString LinkFile::itemSection(LinkKind kind, int item) {
  return sectionWord(kind) + QString::number(item);
}

// Link page 3 is key "line3". The links counter is also called "line", but it has no page number
// and sits in the unnumbered section, so the two do not collide.
QString LinkFile::pageKey(LinkField field, int page) {
  return fieldKey(field) + QString::number(page);
}

QString LinkFile::read(LinkField field, int page, int item) const {
  if (!ini_) return {};
  return ini_->ReadString(itemSection(kind_, item), pageKey(field, page), QString());
}

// Tells a missing key from one stored empty, which read() returns alike as an empty string.
bool LinkFile::has(LinkField field, int page, int item) const {
  if (!ini_) return false;
  return ini_->ValueExists(itemSection(kind_, item), pageKey(field, page));
}

LinkItem LinkFile::item(int page, int item) const {
  return {title(page, item), picture(page, item), link(page, item)};
}

QString LinkFile::counterText(LinkSet set) const {
  if (!ini_) return {};
  return ini_->ReadString(sectionWord(kind_), counterKey(set), QString());
}

// def also covers a file that is not open, so playPageCount() gives 1 there.
int LinkFile::count(LinkSet set, int def) const {
  if (!ini_) return def;
  return ini_->ReadInteger(sectionWord(kind_), counterKey(set), def);
}

IniFile& LinkFile::writable() {
  if (!ini_) throw Error(QStringLiteral("The link file is not open"));
  return *ini_;
}

void LinkFile::write(LinkField field, int page, int item, const QString& value) {
  writable().WriteString(itemSection(kind_, item), pageKey(field, page), value);
}

void LinkFile::remove(LinkField field, int page, int item) {
  writable().DeleteKey(itemSection(kind_, item), pageKey(field, page));
}

void LinkFile::writeCount(LinkSet set, int value) {
  writable().WriteInteger(sectionWord(kind_), counterKey(set), value);
}

// Sets its keys one by one and removes nothing, so other keys already in the file stay.
void LinkFile::create() {
  IniFile& ini = writable();
  ini.WriteInteger(sectionWord(kind_), counterKey(LinkSet::TitlesAndPictures), 0);
  ini.WriteInteger(sectionWord(kind_), counterKey(LinkSet::Links), 0);
  // Page 1 gets its captions although fontpic stays 0, so title(1, 5) reads "button5" before any
  // page is counted.
  if (kind_ == LinkKind::Button)
    for (int i = 1; i <= kItems; ++i)
      ini.WriteString(itemSection(kind_, i), pageKey(LinkField::Title, 1),
                      QStringLiteral("button") + QString::number(i));
}

namespace {
// The page right after the saved ones (in a wide type: any int page is valid input).
bool isNextPage(int page, int count) { return qint64(page) - 1 == count; }
}  // namespace

int LinkFile::saveTitlePage(int page, const QStringList& titles, const QStringList& pictures,
                            int count) {
  writable();
  // With 3 saved pages, saving page 4 gives 4, while saving page 2 again keeps 3.
  const int newCount = isNextPage(page, count) ? count + 1 : count;
  for (LinkField field : {LinkField::Title, LinkField::Picture}) {
    if (!kindHas(kind_, field)) continue;
    const QStringList& values = field == LinkField::Title ? titles : pictures;
    // Items count from 1 and the list from 0. value() returns an empty string past the end, so a
    // short list blanks the remaining items instead of leaving old text in them.
    for (int i = 1; i <= kItems; ++i) write(field, page, i, values.value(i - 1));
  }
  writeCount(LinkSet::TitlesAndPictures, newCount);
  return newCount;
}

int LinkFile::saveLinkPage(int page, const QStringList& links, int count) {
  // Called for its throw alone. It stands before the empty-link return, so an unopened file throws
  // even when there is nothing to save.
  writable();
  if (links.value(0).isEmpty()) return count;
  const int newCount = isNextPage(page, count) ? count + 1 : count;
  for (int i = 1; i <= kItems; ++i) write(LinkField::Link, page, i, links.value(i - 1));
  writeCount(LinkSet::Links, newCount);
  return newCount;
}

void LinkFile::deleteLastPage(LinkSet set, int count) {
  writable();
  if (count <= 0) return;
  for (LinkField field : {LinkField::Title, LinkField::Picture, LinkField::Link}) {
    // A field is skipped when it belongs to the other set or when the kind lacks it. For
    // TitlesAndPictures in a label file, Link fails the first test and Picture the second, so only
    // font keys are deleted.
    if ((field == LinkField::Link) != (set == LinkSet::Links) || !kindHas(kind_, field)) continue;
    // Pages are numbered from 1, so count is also the number of the last page: with count 3, keys
    // such as font3 go and the counter becomes 2.
    for (int i = 1; i <= kItems; ++i) remove(field, count, i);
  }
  writeCount(set, count - 1);
}
