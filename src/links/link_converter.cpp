/*
 * Turns a link file of one kind of control into one of another kind by rewriting its text. Names
 * and list positions are first mapped to a kind and number; convert then checks both names, reads
 * the whole source, renames its section headers in memory and replaces the target in one step.
 * Only after that is the target opened as a link file of its new kind, to strip picture keys that
 * came from a main picture. The source file is only read.
 */
#include "links/link_converter.h"

#include <QStringList>
#include <algorithm>

#include "album_files/album_file_size.h"
#include "album_files/album_path.h"
#include "album_files/atomic_file.h"
#include "album_files/gbk_file.h"
#include "album_files/ini_file.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/system_reason.h"

namespace {

// The order fixes the target list: targetKind picks an entry by blocks of ten. targetEntry also
// uses the kind's enum value as an index into its words, so enum, array and words must keep the
// same order.
const LinkKind kKinds[] = {LinkKind::Button, LinkKind::Picture, LinkKind::Label};

QString storedOf(const QString& name) {
  return QStringLiteral("\\data\\") + name + QStringLiteral(".ini");
}

// A decimal number without leading zeros ("0", "12"), or -1.
qint64 pageNumber(const QString& digits) {
  // At most nine digits are accepted, so the conversion cannot overflow. A longer number counts as
  // no page, and its key is kept.
  if (digits.isEmpty() || digits.size() > 9) return -1;
  if (digits.size() > 1 && digits.front() == QLatin1Char('0')) return -1;
  for (QChar c : digits)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
  return digits.toLongLong();
}

}  // namespace

// An index out of range is clamped to the nearest target. Index 12 gives 12 / 10 = 1, a picture,
// and targetNumber gives 12 % 10 + 1 = 3, so the name is "spicture3".
LinkKind LinkConverter::targetKind(int index) {
  return kKinds[std::clamp(index, 0, kTargets - 1) / LinkFile::kControls];
}

int LinkConverter::targetNumber(int index) {
  return std::clamp(index, 0, kTargets - 1) % LinkFile::kControls + 1;
}

QString LinkConverter::targetEntry(int index) {
  static const char* const kWords[] = {"主按钮", "主图像", "主标题"};
  return QString::fromUtf8(kWords[int(targetKind(index))]) + QString::number(targetNumber(index));
}

QString LinkConverter::targetName(int index) {
  return LinkFile::kindName(targetKind(index)) + QString::number(targetNumber(index));
}

// Compares with each full name instead of parsing the number, so "sbutton01", "sbutton11" and a
// wrong first letter all give no kind.
std::optional<LinkKind> LinkConverter::kindOf(const QString& name, bool capital) {
  for (LinkKind kind : kKinds) {
    QString word = LinkFile::kindName(kind);
    if (capital) word[0] = word[0].toUpper();
    for (int n = 1; n <= LinkFile::kControls; ++n)
      if (name == word + QString::number(n)) return kind;
  }
  return std::nullopt;
}

std::optional<LinkKind> LinkConverter::sourceKind(const QString& caption) { return kindOf(caption, true); }
std::optional<LinkKind> LinkConverter::targetKindOf(const QString& name) { return kindOf(name, false); }

QString LinkConverter::renameSections(const QString& text, LinkKind from, LinkKind to) {
  const QString fromWord = LinkFile::sectionWord(from);
  const QString toWord = LinkFile::sectionWord(to);
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line's break
  QString out;
  for (QString line : lines) {
    // Dropping the CR first lets lines that ended in LF or CR LF both come out with a single CR
    // LF.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    qsizetype start = 0;
    while (start < line.size() && (line[start] == QLatin1Char(' ') || line[start] == QLatin1Char('\t')))
      ++start;
    // Only the word after the bracket is compared and replaced, so the item number and the rest of
    // the line stay: "[Button12]" becomes "[picture12]".
    if (start < line.size() && line[start] == QLatin1Char('[') &&
        line.mid(start + 1, fromWord.size()).compare(fromWord, Qt::CaseInsensitive) == 0)
      line.replace(start + 1, fromWord.size(), toWord);
    out += line + QStringLiteral("\r\n");
  }
  return out;
}

bool LinkConverter::convert(const QString& programFolder, const QString& source, const QString& target) {
  const std::optional<LinkKind> from = sourceKind(source);
  const std::optional<LinkKind> to = targetKindOf(target);
  if (!from || !to || *from == *to) return false;

  const QString sourceStored = storedOf(source);
  if (!AlbumPath::fileExists(programFolder, sourceStored)) return false;
  const QString sourcePath = AlbumPath::resolve(programFolder, sourceStored);
  AlbumFileSize::check(sourcePath, AlbumFileSize::kProfileBytes);  // a link file no album has
  QString text;
  if (!Gbk::readFile(sourcePath, text)) throw Error(QStringLiteral("Cannot open file \"%1\".").arg(sourcePath));
  if (text.isEmpty()) return false;

  const QByteArray bytes = Gbk::encode(renameSections(text, *from, *to));
  const QString targetPath = AlbumPath::resolve(programFolder, storedOf(target));
  AlbumPath::checkWriteInside(targetPath);
  // The converted file replaces whatever was written before: the link file as
  // every handle sees it, saved as its writes are.
  IniFile(targetPath).replaceAll(bytes);

  // Must follow replaceAll, because the keys are removed from the converted file under its new
  // section word. The source keeps its pictures.
  if (*from == LinkKind::Picture) {
    LinkFile converted(targetPath, *to);
    dropPictures(converted);
  }
  return true;
}

// The count is read before it is set to 0, since it limits which keys go. With fontpic 3, pic0 to
// pic3 are deleted and pic4 stays; a negative count deletes nothing but still becomes 0.
void LinkConverter::dropPictures(LinkFile& target) {
  IniFile& ini = *target.ini();
  const QString word = LinkFile::sectionWord(target.kind());
  const int n = ini.ReadInteger(word, QStringLiteral("fontpic"), 0);
  if (n >= 0) {
    // Only keys that are there: a hand-made count may be huge.
    for (int i = 1; i <= LinkFile::kItems; ++i) {
      const QString section = word + QString::number(i);
      for (const QString& key : ini.ReadSection(section)) {
        if (!key.startsWith(QLatin1String("pic"), Qt::CaseInsensitive)) continue;
        // The text after "pic" must be a plain number: "pic12" gives 12, while other keys that
        // start with "pic" give -1 and are kept.
        const qint64 page = pageNumber(key.mid(3));
        if (page >= 0 && page <= n) ini.DeleteKey(section, key);
      }
    }
  }
  ini.WriteInteger(word, QStringLiteral("fontpic"), 0);
}
