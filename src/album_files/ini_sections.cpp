/*
 * Finds sections and keys by name through sorted tables of name hashes. build() walks the lines
 * once, noting each section's range and key count, and sorts the table of section names; findKey()
 * fills a section's key table when first asked. A lookup searches by hash, then compares the names
 * themselves. The tables hold line and section numbers, so after lines are inserted or removed
 * they are right only once build() has run again.
 */
#include "album_files/ini_sections.h"

#include <algorithm>

#include "platform/gbk.h"

namespace {

char16_t folded(char16_t u) {
  if (u < 0x80) return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
  return QChar::toCaseFolded(u);
}

// The hash of a name (FNV-1a over its case-folded units): alike for every
// spelling of one name.
template <typename Unit>
quint32 foldedHash(const Unit* units, qsizetype size) {
  quint32 h = 2166136261u;
  for (qsizetype i = 0; i < size; ++i) h = (h ^ folded(char16_t(units[i]))) * 16777619u;
  return h;
}

quint32 nameHash(QStringView text) { return foldedHash(text.utf16(), text.size()); }

// ASCII bytes are hashed without decoding and give the same hash as the equal text, since both go
// through folded() unit by unit.
quint32 nameHash(QByteArrayView bytes) {
  if (!Gbk::isAscii(bytes)) return nameHash(Gbk::decode(bytes));
  return foldedHash(reinterpret_cast<const uchar*>(bytes.data()), bytes.size());
}

}  // namespace

bool IniSections::sameName(QStringView text, QByteArrayView bytes) {
  if (!Gbk::isAscii(bytes)) return text.compare(Gbk::decode(bytes), Qt::CaseInsensitive) == 0;
  // ASCII bytes stand for one character each, so differing lengths mean differing names.
  if (text.size() != bytes.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (folded(text[i].unicode()) != folded(char16_t(uchar(bytes[i])))) return false;
  return true;
}

template <typename NameOf>
qint64 IniSections::first(const Table& table, QStringView name, NameOf nameOf) {
  const quint32 h = nameHash(name);
  auto it =
      std::lower_bound(table.begin(), table.end(), h, [](const auto& entry, quint32 v) { return entry.first < v; });
  // Names that merely share the hash are passed over; equal hashes lie in file order, so the first
  // match is the one that wins.
  for (; it != table.end() && it->first == h; ++it)
    if (sameName(name, nameOf(it->second))) return it->second;
  return -1;
}

void IniSections::build(const IniLines& lines) {
  lines_ = &lines;
  lastKnown_ = false;
  sections_.clear();
  byName_.clear();
  keyTables_.clear();
  for (quint32 i = 0; i < lines.count(); ++i) {
    if (lines.kind(i) == IniLines::Kind::Header) {
      if (!sections_.empty()) sections_.back().end = i;
      sections_.push_back({i, lines.count(), 0});
      byName_.emplace_back(nameHash(lines.name(i)), quint32(sections_.size() - 1));
    } else if (lines.kind(i) == IniLines::Kind::Key && !sections_.empty()) {
      ++sections_.back().keys;
    }
  }
  std::sort(byName_.begin(), byName_.end());
  keyTables_.resize(sections_.size());
}

qint64 IniSections::find(QStringView name) const {
  return first(byName_, name, [&](quint32 s) { return lines_->name(sections_[s].header); });
}

qint64 IniSections::find(const QString& name) {
  // This comparison minds case, so another spelling is simply looked up again.
  if (!lastKnown_ || name != lastName_) {
    lastFound_ = find(QStringView(name));
    lastName_ = name;
    lastKnown_ = true;
  }
  return lastFound_;
}

qint64 IniSections::findKey(qint64 s, QStringView name) {
  if (s < 0) return -1;
  const Section& section = sections_[size_t(s)];
  Table& keys = keyTables_[size_t(s)];
  // An empty table with keys counted has not been made yet; a section without keys is never
  // scanned.
  if (keys.empty() && section.keys > 0) {
    keys.reserve(section.keys);
    for (quint32 i = section.header + 1; i < section.end; ++i)
      if (lines_->kind(i) == IniLines::Kind::Key) keys.emplace_back(nameHash(lines_->name(i)), i);
    std::sort(keys.begin(), keys.end());
  }
  return first(keys, name, [&](quint32 line) { return lines_->name(line); });
}

QStringList IniSections::names() const {
  QStringList names;
  for (size_t s = 0; s < sections_.size(); ++s) {
    QString name = Gbk::decode(lines_->name(sections_[s].header));
    // Of "[A]", "[b]", "[a]" the third finds section 0, not itself, and is left out.
    if (find(name) == qint64(s)) names << std::move(name);
  }
  return names;
}

QStringList IniSections::keyNames(qint64 s) {
  QStringList names;
  if (s < 0) return names;
  const Section section = sections_[size_t(s)];
  for (quint32 i = section.header + 1; i < section.end; ++i) {
    if (lines_->kind(i) != IniLines::Kind::Key) continue;
    QString name = Gbk::decode(lines_->name(i));
    if (findKey(s, name) == qint64(i)) names << std::move(name);
  }
  return names;
}
