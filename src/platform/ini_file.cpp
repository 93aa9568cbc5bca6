// Profile files: one parsed copy per file per process, shared by every handle.
//
// The copy is the file's bytes, kept once, with the start of every line in one
// flat array and one hash table per file that finds a section by its name and
// a key by its section and name. Names are compared and values decoded from
// GBK straight from the bytes when they are read; nothing is decoded ahead.
// A write changes the bytes of the line it touches (so every other line keeps
// its bytes) and saves the whole file through AtomicFile (temporary file +
// rename). Inside a handler (under guard()) the save waits for the outermost
// guard to return, so one command saves each file it changed once; see
// IniFile::flushAll().
//
// Reads compare the file's identity (device, inode), size and modification
// time (nanoseconds) with those of the copy and re-read the file when another
// process has replaced or changed it; that look costs a system call, so within
// a burst of reads it is taken at most once per 10 microseconds. Writes always
// look first, so they start from the file as it is on disk. Writes not saved
// yet are made again on the file re-read: they win over the other program's
// change of the same key, and are saved with the rest.
#include "platform/ini_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/album_path.h"
#include "platform/atomic_file.h"
#include "platform/error.h"
#include "platform/album_file_size.h"
#include "platform/gbk.h"
#include "platform/system_reason.h"

namespace {

constexpr qsizetype kMaxValueBytes = 2047;
// How long a look at the file stays good for reads: shorter than any other
// program takes to write a file, long enough to keep a burst of reads cheap.
constexpr qint64 kRecheckNs = 10'000;
// No album's profile file comes near this (line numbers and offsets are 32-bit
// besides): a larger file reads as empty and is never written.
constexpr qint64 kMaxFileBytes = AlbumFileSize::kProfileBytes;

qint64 monotonicNs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

QByteArrayView trimmed(QByteArrayView v) {
  qsizetype b = 0, e = v.size();
  while (b < e && isBlank(v[b])) ++b;
  while (e > b && isBlank(v[e - 1])) --e;
  return v.sliced(b, e - b);
}

bool isAscii(QByteArrayView v) {
  for (char c : v)
    if (uchar(c) >= 0x80) return false;
  return true;
}

// Maps the pages of freshly allocated memory at once: filling a large buffer
// page by page takes a fault per page, which costs more than the filling.
// Only a hint; nothing happens where the system cannot do it.
void prefault(void* memory, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  constexpr quintptr kPage = 4096;
  const quintptr from = (quintptr(memory) + kPage - 1) & ~(kPage - 1);
  const quintptr to = (quintptr(memory) + bytes) & ~(kPage - 1);
  if (to > from + 16 * kPage) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  Q_UNUSED(memory);
  Q_UNUSED(bytes);
#endif
}

// Calls found(offset) for each '\n' of the n bytes at p, in order. Sixteen
// bytes are looked at together: a call per line would cost more than the
// looking (an album's lines are about 16 bytes long).
template <typename Found>
void forEachLineBreak(const char* p, size_t n, Found&& found) {
  size_t i = 0;
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    for (unsigned hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf))); hits; hits &= hits - 1)
      found(i + size_t(__builtin_ctz(hits)));
  }
#endif
  for (; i < n; ++i)
    if (p[i] == '\n') found(i);
}

// GBK text (with the four-byte GB18030 forms we write for characters GBK lacks).
QString decode(QByteArrayView bytes) {
  if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), bytes.size());
  // Decoders of its own for each text: a used decoder carries its error flag
  // and partial state on to the next text, even after resetState(), and a
  // name would then decode otherwise than it did when the file was indexed.
  QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
  if (!gbk.isValid()) throw Error("This build has no GBK text codec");
  QString text = gbk.decode(bytes);
  if (!gbk.hasError()) return text;
  QStringDecoder gb18030("GB18030", QStringDecoder::Flag::Stateless);
  return gb18030.decode(bytes);
}

// Length of the longest prefix of at most `max` bytes that ends on a character
// boundary of GBK / GB18030 text.
qsizetype cutLength(QByteArrayView v, qsizetype max) {
  if (v.size() <= max) return v.size();
  qsizetype i = 0;
  while (i < v.size()) {
    const uchar c = uchar(v[i]);
    qsizetype n = 1;
    if (c >= 0x81 && c <= 0xFE && i + 1 < v.size()) {
      const uchar d = uchar(v[i + 1]);
      n = (d >= 0x30 && d <= 0x39) ? 4 : 2;
    }
    if (i + n > max) break;
    i += n;
  }
  return i;
}

QByteArrayView terminatorOf(QByteArrayView raw) {
  if (raw.endsWith("\r\n")) return "\r\n";
  if (raw.endsWith('\n')) return "\n";
  return {};
}

// What one line of the file is; names and value trimmed, the value not cut.
struct LineView {
  enum Kind { Other, Header, Key };
  Kind kind = Other;
  QByteArrayView name;   // section name (Header) or key name (Key)
  QByteArrayView value;  // Key only
};

LineView classify(QByteArrayView raw) {
  LineView line;
  const QByteArrayView t = trimmed(raw);
  if (t.isEmpty() || t[0] == ';') return line;
  if (t[0] == '[') {
    const qsizetype close = t.lastIndexOf(']');
    if (close > 0) {
      line.kind = LineView::Header;
      line.name = trimmed(t.sliced(1, close - 1));
      return line;
    }
  }
  const qsizetype eq = t.indexOf('=');
  if (eq < 0) return line;
  line.kind = LineView::Key;
  line.name = trimmed(t.first(eq));
  line.value = trimmed(t.sliced(eq + 1));
  return line;
}

// Names compare without regard to case (Unicode simple case folding). The hash
// of a name's GBK bytes equals the hash of its text, so the table is built
// from the bytes and searched with the text, neither converted to the other
// (except names with non-ASCII bytes, which are rare).
char16_t fold(char16_t u) {
  if (u < 0x80) return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
  return QChar(u).toCaseFolded().unicode();
}

quint64 nameHash(QStringView s) {
  quint64 h = 1469598103934665603ull;
  for (QChar c : s) h = (h ^ fold(c.unicode())) * 1099511628211ull;
  return h;
}

quint64 nameHash(QByteArrayView b) {
  if (!isAscii(b)) return nameHash(QStringView(decode(b)));
  quint64 h = 1469598103934665603ull;
  for (char c : b) h = (h ^ fold(char16_t(uchar(c)))) * 1099511628211ull;
  return h;
}

bool sameName(QStringView text, QByteArrayView bytes) {
  if (!isAscii(bytes)) return text.compare(decode(bytes), Qt::CaseInsensitive) == 0;
  if (text.size() != bytes.size()) return false;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (fold(text[i].unicode()) != fold(char16_t(uchar(bytes[i])))) return false;
  return true;
}

quint64 mix(quint64 h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}
quint64 sectionSlotHash(quint64 name) { return mix(name ^ 0x5bd1e9955bd1e995ull); }
quint64 keySlotHash(quint32 section, quint64 name) { return mix(name + (quint64(section) + 1) * 0x9e3779b97f4a7c15ull); }

// A written name or value never spans lines; a C string ends at its first NUL.
QByteArray encodeField(QString text) {
  const qsizetype nul = text.indexOf(QChar(0));
  if (nul >= 0) text.truncate(nul);
  text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return Gbk::encode(text);
}

struct Stamp {
  bool exists = false;
  quint64 dev = 0, ino = 0;
  qint64 size = 0, sec = 0, nsec = 0;
  bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return {};
  return {true, quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
          qint64(st.st_mtim.tv_nsec)};
}

Stamp stampOfPath(const QByteArray& path) {
  struct stat st;
  if (::stat(path.constData(), &st) != 0) return {};
  return stampOf(st);
}

Stamp stampOfFd(int fd) {
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) return {};
  return stampOf(st);
}

// The path that names one file for every handle: symbolic links resolved.
QString canonicalKey(const QString& fileName) {
  const QFileInfo fi(fileName);
  const QString canonical = fi.canonicalFilePath();
  if (!canonical.isEmpty()) return canonical;
  const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
  if (!dir.isEmpty()) return dir + QLatin1Char('/') + fi.fileName();
  return fi.absoluteFilePath();
}

// Why a file of `size` bytes cannot be saved at `path` (a temporary file
// beside it, then a rename), in the system's words; empty when it can: a
// regular file or none at the path, and what whyNotWritable() looks at. Only
// what is sure to fail is refused; the save itself can still fail.
QString whyNotSaved(const QByteArray& path, qint64 size) {
  struct stat st;
  if (::stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode))
    return S_ISDIR(st.st_mode) ? systemReason(EISDIR) : QStringLiteral("Not a regular file");
  return whyNotWritable(QFile::decodeName(path), size);
}

// "Unable to write to <name>", with the system's reason when known.
Error unableToWrite(const QString& name, const QString& reason) {
  return Error(withReason(QStringLiteral("Unable to write to %1").arg(name), reason));
}

// One change of the file, kept until it is saved.
struct Change {
  enum Kind { Write, Delete, Erase };
  Kind kind;
  QString section, key, value;
};

}  // namespace

// The parsed copy of one file.
class IniDocument {
 public:
  explicit IniDocument(QString path) : path_(std::move(path)), nativePath_(QFile::encodeName(path_)) {}

  const QString& path() const { return path_; }

  QString readString(const QString& section, const QString& key, const QString& def) {
    std::lock_guard lock(mutex_);
    refresh();
    const qint64 line = findKey(sectionNamed(section), key);
    if (line < 0) return def;
    const QByteArrayView value = classify(lineAt(quint32(line))).value;
    return decode(value.first(cutLength(value, kMaxValueBytes)));
  }

  bool sectionExists(const QString& section) {
    std::lock_guard lock(mutex_);
    refresh();
    const qint64 s = findSection(section);
    return s >= 0 && sections_[size_t(s)].keys > 0;
  }

  bool valueExists(const QString& section, const QString& key) {
    std::lock_guard lock(mutex_);
    refresh();
    return findKey(sectionNamed(section), key) >= 0;
  }

  QStringList sectionNames() {
    std::lock_guard lock(mutex_);
    refresh();
    QStringList names;
    for (size_t s = 0; s < sections_.size(); ++s) {
      QString name = decode(headerName(s));
      if (findSection(name) == qint64(s)) names << std::move(name);
    }
    return names;
  }

  QStringList keyNames(const QString& section) {
    std::lock_guard lock(mutex_);
    refresh();
    QStringList names;
    const qint64 s = findSection(section);
    if (s < 0) return names;
    for (quint32 i = sections_[size_t(s)].header + 1; i < sectionEnd(size_t(s)); ++i) {
      const LineView l = classify(lineAt(i));
      if (l.kind != LineView::Key) continue;
      QString name = decode(l.name);
      if (findKey(s, name) == qint64(i)) names << std::move(name);
    }
    return names;
  }

  // Makes one change. `batch`: the save waits for flush(); otherwise it is
  // made now. True when the copy became dirty (changed and not saved) by it.
  bool change(const QString& shownName, IniFile::Place place, const Change& c, bool batch) {
    std::lock_guard lock(mutex_);
    refresh(true);
    // A write that would leave the album is refused before it changes the copy,
    // as is one to a file too large to read (it would be saved as the copy).
    checkPlace(shownName, place);
    if (tooLarge_) throw Error(AlbumFileSize::message(shownName, kMaxFileBytes));
    if (!unreadable_.isEmpty()) throw unableToWrite(shownName, unreadable_);
    if (!apply(c)) return false;
    if (!batch) {
      shownName_ = shownName;
      shownPlace_ = place;
      save(false);
      return false;
    }
    // A write whose save is sure to fail ends the command at once, as an
    // unbatched one would; the copy goes back to the file and the writes
    // before it, which are saved when the command ends.
    if (const QString why = whyNotSaved(nativePath_, data_.size()); !why.isEmpty()) {
      loaded_ = false;
      refresh(true);
      throw unableToWrite(shownName, why);
    }
    shownName_ = shownName;
    shownPlace_ = place;
    pending_.push_back(c);
    const bool newly = !dirty_;
    dirty_ = true;
    return newly;
  }

  // Saves the changes not saved yet. A failed save drops them (the file on
  // disk is the truth) and throws "Unable to write to <path>".
  void flush() {
    std::lock_guard lock(mutex_);
    if (dirty_) save(true);
  }

 private:
  struct Section {
    quint32 header;  // its header line
    quint32 keys;    // how many key lines it holds
  };
  static constexpr quint32 kEmpty = 0xFFFF'FFFF;
  struct Slot {
    quint32 ref = kEmpty;  // a section's number, or a key's line
    quint32 tag = 0;       // high half of the hash; bit 0 set for sections
  };
  static quint32 sectionTag(quint64 h) { return quint32(h >> 32) | 1u; }
  static quint32 keyTag(quint64 h) { return quint32(h >> 32) & ~1u; }

  quint32 lineCount() const { return quint32(starts_.size() - 1); }
  QByteArrayView lineAt(quint32 i) const {
    return QByteArrayView(data_).sliced(starts_[i], starts_[i + 1] - starts_[i]);
  }
  QByteArrayView headerName(size_t s) const { return classify(lineAt(sections_[s].header)).name; }
  quint32 sectionEnd(size_t s) const { return s + 1 < sections_.size() ? sections_[s + 1].header : lineCount(); }
  bool inSection(quint32 line, size_t s) const { return line > sections_[s].header && line < sectionEnd(s); }
  size_t next(size_t i) const { return i + 1 == table_.size() ? 0 : i + 1; }
  size_t slotOf(quint64 h) const { return size_t((quint64(quint32(h)) * table_.size()) >> 32); }
  // The keys of one section start within a window of 32 slots, so reading a
  // section's keys one after another stays in a few cache lines of the table.
  size_t keySlotOf(qint64 s, quint64 h) const {
    const size_t i = slotOf(mix(quint64(s) + 0x243f6a8885a308d3ull)) + size_t(h & 31);
    return i < table_.size() ? i : i % table_.size();
  }
  // The slot a key's search looks at after slot i, its n-th (from 0): the
  // next few slots of the window, then strides set by the key's own hash
  // (odd, so in a table of 2^k slots they reach every slot). A section of
  // many thousands of keys thus costs no more per key than a small one: the
  // keys of one section start in only 32 slots, and one after another they
  // would fill a run of slots that every further key walks to its end.
  size_t nextKeySlot(size_t i, size_t n, quint64 h) const {
    if (n < kWindowProbes) return next(i);
    return (i + (size_t(h >> 40) | 1u)) & (table_.size() - 1);
  }
  static constexpr size_t kWindowProbes = 8;
  // The table's size for `wanted` slots: a power of two (see nextKeySlot).
  static size_t tableSize(size_t wanted) { return std::bit_ceil(std::max<size_t>(16, wanted)); }

  // findSection() for a reader: reads come in runs on one section.
  qint64 sectionNamed(const QString& name) {
    if (!lastSectionValid_ || name != lastSectionName_) {
      lastSection_ = findSection(name);
      lastSectionName_ = name;
      lastSectionValid_ = true;
    }
    return lastSection_;
  }

  // The first section of this name, or -1.
  qint64 findSection(QStringView name) const {
    if (table_.empty()) return -1;
    const quint64 h = sectionSlotHash(nameHash(name));
    const quint32 tag = sectionTag(h);
    for (size_t i = slotOf(h);; i = next(i)) {
      const Slot& slot = table_[i];
      if (slot.ref == kEmpty) return -1;
      if (slot.tag == tag && sameName(name, headerName(slot.ref))) return slot.ref;
    }
  }

  // The first line of this key in section s, or -1.
  qint64 findKey(qint64 s, QStringView name) const {
    if (s < 0) return -1;
    const quint64 h = keySlotHash(quint32(s), nameHash(name));
    const quint32 tag = keyTag(h);
    for (size_t i = keySlotOf(s, h), n = 0;; i = nextKeySlot(i, n++, h)) {
      const Slot& slot = table_[i];
      if (slot.ref == kEmpty) return -1;
      if (slot.tag == tag && inSection(slot.ref, size_t(s)) && sameName(name, classify(lineAt(slot.ref)).name))
        return slot.ref;
    }
  }

  static bool sameNames(QByteArrayView a, QByteArrayView b) {
    if (!isAscii(a) || !isAscii(b)) return sameName(decode(a), b);
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
      if (fold(char16_t(uchar(a[i]))) != fold(char16_t(uchar(b[i])))) return false;
    return true;
  }

  // Files section s under its name unless an earlier section has it.
  void enterSection(size_t s) {
    const QByteArrayView name = headerName(s);
    const quint64 h = sectionSlotHash(nameHash(name));
    const quint32 tag = sectionTag(h);
    size_t i = slotOf(h);
    for (; table_[i].ref != kEmpty; i = next(i))
      if (table_[i].tag == tag && sameNames(headerName(table_[i].ref), name)) return;
    table_[i] = {quint32(s), tag};
    ++entries_;
  }
  // Files a key line of section s unless an earlier line of s has its name.
  void enterKey(size_t s, quint32 line, QByteArrayView name) {
    const quint64 h = keySlotHash(quint32(s), nameHash(name));
    const quint32 tag = keyTag(h);
    size_t i = keySlotOf(qint64(s), h);
    for (size_t n = 0; table_[i].ref != kEmpty; i = nextKeySlot(i, n++, h))
      if (table_[i].tag == tag && inSection(table_[i].ref, s) && sameNames(classify(lineAt(table_[i].ref)).name, name))
        return;
    table_[i] = {line, tag};
    ++entries_;
  }

  // Files the lines from `from` on (the end of the file) into sections_ and
  // the table, which has room for them.
  void indexLines(quint32 from) {
    for (quint32 i = from; i < lineCount(); ++i) {
      const LineView l = classify(lineAt(i));
      if (l.kind == LineView::Header) {
        sections_.push_back({i, 0});
        enterSection(sections_.size() - 1);
      } else if (l.kind == LineView::Key && !sections_.empty()) {
        ++sections_.back().keys;
        enterKey(sections_.size() - 1, i, l.name);
      }
    }
  }

  // Room in the table (at most 70% full) for `more` entries; a grown table is
  // filled again from the lines.
  void reserveEntries(size_t more) {
    if ((entries_ + more) * 10 <= table_.size() * 7) return;
    table_.assign(tableSize((entries_ + more) * 2 * 10 / 7 + 1), Slot());
    entries_ = 0;
    for (size_t s = 0; s < sections_.size(); ++s) {
      enterSection(s);
      for (quint32 i = sections_[s].header + 1; i < sectionEnd(s); ++i) {
        const LineView l = classify(lineAt(i));
        if (l.kind == LineView::Key) enterKey(s, i, l.name);
      }
    }
  }

  // Parses the bytes from scratch: line starts, sections, table.
  void reindex() {
    const char* p = data_.constData();
    const size_t n = size_t(data_.size());
    size_t lines = 0;
    forEachLineBreak(p, n, [&](size_t) { ++lines; });
    if (n > 0 && p[n - 1] != '\n') ++lines;
    std::vector<quint32>().swap(starts_);
    starts_.reserve(lines + 1);
    prefault(starts_.data(), (lines + 1) * sizeof(quint32));
    starts_.push_back(0);
    forEachLineBreak(p, n, [&](size_t at) { starts_.push_back(quint32(at + 1)); });
    if (starts_.back() != n) starts_.push_back(quint32(n));
    sections_.clear();
    lastSectionValid_ = false;
    // At most one entry per line.
    const size_t slotCount = tableSize(lines * 10 / 7 + 1);
    std::vector<Slot>().swap(table_);
    table_.reserve(slotCount);
    prefault(table_.data(), slotCount * sizeof(Slot));
    table_.assign(slotCount, Slot());
    entries_ = 0;
    indexLines(0);
  }

  void checkRoom(qsizetype more) const {
    if (data_.size() + more > kMaxFileBytes)
      throw Error(QStringLiteral("Unable to write to %1: %2").arg(path_, AlbumFileSize::message(path_, kMaxFileBytes)));
  }

  // Ends the last line of the file with CR LF if it has no line break.
  void terminateLastLine() {
    if (data_.isEmpty() || data_.endsWith('\n')) return;
    data_ += "\r\n";
    starts_.back() = quint32(data_.size());
  }

  // Makes a change on the copy; false when it changes nothing.
  bool apply(const Change& c) {
    lastSectionValid_ = false;
    switch (c.kind) {
      case Change::Write:
        return write(c.section, c.key, c.value);
      case Change::Delete: {
        const qint64 line = findKey(findSection(c.section), c.key);
        if (line < 0) return false;
        data_.remove(starts_[line], starts_[line + 1] - starts_[line]);
        reindex();
        return true;
      }
      case Change::Erase: {
        bool any = false;
        for (size_t s = sections_.size(); s-- > 0;)
          if (sameName(c.section, headerName(s))) {
            const quint32 from = starts_[sections_[s].header];
            data_.remove(from, starts_[sectionEnd(s)] - from);
            any = true;
          }
        if (any) reindex();
        return any;
      }
    }
    return false;
  }

  bool write(const QString& section, const QString& key, const QString& value) {
    const QByteArray valueBytes = encodeField(value);
    const qint64 s = findSection(section);
    if (s >= 0) {
      const qint64 line = findKey(s, key);
      if (line >= 0) {
        // The key keeps its spelling in the file; only the value changes.
        const QByteArrayView old = lineAt(quint32(line));
        const QByteArrayView t = trimmed(old);
        const QByteArray raw = trimmed(t.first(t.indexOf('='))).toByteArray() + '=' + valueBytes +
                               terminatorOf(old).toByteArray();
        if (raw == old) return false;
        checkRoom(raw.size());
        const quint32 at = starts_[line];
        const quint32 delta = quint32(raw.size() - old.size());  // modulo 2^32
        data_.replace(at, old.size(), raw);
        for (size_t j = size_t(line) + 1; j < starts_.size(); ++j) starts_[j] += delta;
        // A key spelled "[..." with a value holding ']' is now a header.
        if (classify(raw).kind != LineView::Key) reindex();
        return true;
      }
      // A new key goes after the last key of its section.
      quint32 after = sections_[size_t(s)].header;
      for (quint32 i = sectionEnd(size_t(s)); i-- > after + 1;)
        if (classify(lineAt(i)).kind == LineView::Key) {
          after = i;
          break;
        }
      const QByteArray raw = encodeField(key) + '=' + valueBytes + "\r\n";
      checkRoom(raw.size() + 2);
      reserveEntries(1);
      if (!lineAt(after).endsWith('\n')) terminateLastLine();  // only the last line lacks one
      insertLine(after + 1, raw);
      const LineView l = classify(raw);
      if (l.kind != LineView::Key) {
        reindex();
      } else {
        ++sections_[size_t(s)].keys;
        enterKey(size_t(s), after + 1, classify(lineAt(after + 1)).name);
      }
      return true;
    }
    // A new section goes at the end of the file.
    const QByteArray raw = '[' + encodeField(section) + "]\r\n" + encodeField(key) + '=' + valueBytes + "\r\n";
    checkRoom(raw.size() + 2);
    reserveEntries(2);
    terminateLastLine();
    const quint32 from = lineCount();
    const quint32 base = quint32(data_.size());
    data_ += raw;
    for (qsizetype i = raw.indexOf('\n'); i >= 0; i = raw.indexOf('\n', i + 1)) starts_.push_back(base + quint32(i) + 1);
    indexLines(from);
    return true;
  }

  // Inserts a whole line (ending in '\n') before line `at`.
  void insertLine(quint32 at, const QByteArray& raw) {
    const quint32 size = quint32(raw.size());
    const quint32 start = starts_[at];
    data_.insert(start, raw);
    starts_.insert(starts_.begin() + at, start);
    for (size_t j = size_t(at) + 1; j < starts_.size(); ++j) starts_[j] += size;
    for (Slot& slot : table_)
      if (slot.ref != kEmpty && !(slot.tag & 1u) && slot.ref >= at) ++slot.ref;
    for (Section& sec : sections_)
      if (sec.header >= at) ++sec.header;
  }

  // Re-reads the file when it is not the one the copy was made from. A read
  // looks at the file at most once per kRecheckNs (a look costs a system call,
  // more than the rest of a read); a write always looks. Changes not saved
  // yet are made again on the file read.
  void refresh(bool always = false) {
    const qint64 t = monotonicNs();
    if (loaded_ && !always && t - checkedAt_ < kRecheckNs) return;
    checkedAt_ = t;
    const Stamp now = stampOfPath(nativePath_);
    if (loaded_ && now == stamp_) return;
    QByteArray data;
    Stamp read;
    QFile f(path_);
    tooLarge_ = false;
    unreadable_.clear();
    if (now.exists && !f.open(QIODevice::ReadOnly)) {
      unreadable_ = systemReason(f);
      if (unreadable_.isEmpty()) unreadable_ = systemReason(EACCES);
    }
    if (now.exists && f.isOpen()) {
      read = stampOfFd(f.handle());
      tooLarge_ = read.exists && read.size > kMaxFileBytes;
      if (read.exists && !tooLarge_) {
        data = QByteArray(read.size, Qt::Uninitialized);  // exactly the file (resize() would round up)
        prefault(data.data(), size_t(data.size()));
        const qint64 got = f.read(data.data(), read.size);
        data.resize(std::max<qint64>(got, 0));
        if (!f.atEnd()) data += f.readAll();
      }
    }
    data_ = std::move(data);
    reindex();
    stamp_ = read;
    loaded_ = true;
    for (const Change& c : pending_) apply(c);
  }

  // The file on disk is the truth again: the copy is read anew.
  void drop() {
    loaded_ = false;
    dirty_ = false;
    pending_.clear();
  }

  static void checkPlace(const QString& name, IniFile::Place place) {
    if (place == IniFile::Place::Album)
      AlbumPath::checkWriteInside(name);
    else
      AlbumPath::checkChosenWrite(name);
  }

  void save(bool checkInside) {
    if (tooLarge_) {  // grew too large since the changes were made: they never replace it
      drop();
      throw Error(AlbumFileSize::message(shownName_, kMaxFileBytes));
    }
    if (!unreadable_.isEmpty()) {  // a file whose text was never read is never replaced
      drop();
      throw unableToWrite(shownName_, unreadable_);
    }
    if (const QString why = whyNotSaved(nativePath_, data_.size()); !why.isEmpty()) {
      drop();
      throw unableToWrite(shownName_, why);
    }
    if (checkInside) {
      try {
        checkPlace(shownName_, shownPlace_);
      } catch (const Error&) {
        drop();
        throw;
      }
    }
    AtomicFile f(path_);
    bool ok = f.open() && f.write(data_);
    Stamp written;
    if (ok) {
      // The saved file keeps the new file's identity through the rename.
      written = stampOfFd(f.handle());
      ok = f.commit();
    } else {
      f.cancel();
    }
    if (!ok) {
      drop();
      throw unableToWrite(shownName_, f.errorString());
    }
    stamp_ = written.exists ? written : stampOfPath(nativePath_);
    dirty_ = false;
    pending_.clear();
  }

  std::mutex mutex_;
  const QString path_;
  const QByteArray nativePath_;
  bool loaded_ = false;
  bool tooLarge_ = false;  // the file is larger than kMaxFileBytes: read as empty
  QString unreadable_;     // why the file (there) could not be read: read as empty, never written
  qint64 checkedAt_ = 0;
  Stamp stamp_;

  QByteArray data_;                // the file's bytes
  std::vector<quint32> starts_{0};  // line i is data_[starts_[i], starts_[i + 1])
  std::vector<Section> sections_;  // every header, in file order
  std::vector<Slot> table_;        // first section of each name, first line of each key per section
  size_t entries_ = 0;
  QString lastSectionName_;  // the last section a reader looked for, and what it found
  qint64 lastSection_ = -1;
  bool lastSectionValid_ = false;

  bool dirty_ = false;             // changed, not saved yet
  std::vector<Change> pending_;    // those changes, made again if the file is read anew
  QString shownName_;              // the name the last change came through (for messages)
  IniFile::Place shownPlace_ = IniFile::Place::Album;  // and what the file was to that handle
};

namespace {

// Shared copies by canonical path; an entry goes when its last handle goes.
// Copies with changes not saved yet are held until they are saved.
struct Registry {
  std::mutex mutex;
  QHash<QString, std::weak_ptr<IniDocument>> documents;
  std::vector<std::shared_ptr<IniDocument>> dirty;
};
Registry& registry() {
  static Registry* r = new Registry;  // outlives every static handle
  return *r;
}

std::shared_ptr<IniDocument> documentFor(const QString& fileName) {
  const QString key = canonicalKey(fileName);
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  std::weak_ptr<IniDocument>& slot = reg.documents[key];
  std::shared_ptr<IniDocument> doc = slot.lock();
  if (!doc) {
    doc = std::shared_ptr<IniDocument>(new IniDocument(key), [](IniDocument* d) {
      {
        Registry& reg = registry();
        std::lock_guard lock(reg.mutex);
        auto it = reg.documents.find(d->path());
        if (it != reg.documents.end() && it->expired()) reg.documents.erase(it);
      }
      delete d;
    });
    slot = doc;
  }
  return doc;
}

void change(const std::shared_ptr<IniDocument>& doc, const QString& shownName, IniFile::Place place, Change c) {
  if (!doc->change(shownName, place, c, inGuard())) return;
  Registry& reg = registry();
  std::lock_guard lock(reg.mutex);
  reg.dirty.push_back(doc);
}

}  // namespace

void IniFile::flushAll() {
  std::vector<std::shared_ptr<IniDocument>> docs;
  {
    Registry& reg = registry();
    std::lock_guard lock(reg.mutex);
    if (reg.dirty.empty()) return;
    docs.swap(reg.dirty);
  }
  QStringList failures;
  for (const std::shared_ptr<IniDocument>& doc : docs) {
    try {
      doc->flush();
    } catch (const Error& e) {
      failures << e.message();
    } catch (const std::exception& e) {
      failures << QString::fromLocal8Bit(e.what());
    }
  }
  docs.clear();  // outside the registry's lock: a copy may go here
  if (!failures.isEmpty()) throw Error(failures.join(QLatin1Char('\n')));
}

IniFile::IniFile(const QString& fileName, Place place)
    : fileName_(fileName), place_(place), doc_(documentFor(fileName)) {}
IniFile::~IniFile() = default;
IniFile::IniFile(const IniFile&) = default;
IniFile& IniFile::operator=(const IniFile&) = default;

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  return doc_->readString(section, key, def);
}

namespace {
// Decimal, or hexadecimal after "0x"/"0X" for texts longer than two characters
// (32 bits, so "0xFFFFFFFF" is -1). Anything else is no integer.
int hexDigit(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool parseInteger(const QString& text, int& out) {
  if (text.size() > 2 && text[0] == QLatin1Char('0') && (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X'))) {
    quint32 v = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
      const int d = hexDigit(text[i].unicode());
      if (d < 0 || v > 0x0FFFFFFFu) return false;
      v = (v << 4) | quint32(d);
    }
    out = int(v);
    return true;
  }
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
    negative = text[i++] == QLatin1Char('-');
  if (i == text.size()) return false;
  qint64 v = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > (qint64(1) << 31)) return false;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  out = int(v);
  return true;
}
}  // namespace

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const QString text = ReadString(section, key, QString());
  int v = def;
  return parseInteger(text, v) ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  change(doc_, fileName_, place_, {Change::Write, section, key, value});
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::DeleteKey(const QString& section, const QString& key) {
  change(doc_, fileName_, place_, {Change::Delete, section, key, QString()});
}

void IniFile::EraseSection(const QString& section) {
  change(doc_, fileName_, place_, {Change::Erase, section, QString(), QString()});
}

bool IniFile::SectionExists(const QString& section) const { return doc_->sectionExists(section); }

bool IniFile::ValueExists(const QString& section, const QString& key) const { return doc_->valueExists(section, key); }

QStringList IniFile::ReadSections() const { return doc_->sectionNames(); }

QStringList IniFile::ReadSection(const QString& section) const { return doc_->keyNames(section); }
