// Profile files: one parsed copy per file per process, shared by every handle.
//
// The copy is the file's bytes, kept once, with the start of every line in one
// flat array, beside it where the line's first '=' is and whether it holds
// bytes other than ASCII (one pass over the bytes finds all three), and a hash
// table that finds a section by its name. A section's values are decoded from
// GBK when a read first asks for one of its keys: all of them at once, into one
// block of text the reads hand out shares of (a read copies and decodes
// nothing). Reads that take a section's keys in file order find each at the
// line after the last one; a section gets a table of its key names only when a
// read asks for its keys in another order.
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
#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <atomic>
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

// ' ', or one of '\t' '\n' '\v' '\f' '\r' (9 .. 13).
constexpr auto kBlanks = [] {
  std::array<uchar, 256> blank{};
  for (const unsigned c : {unsigned(' '), 9u, 10u, 11u, 12u, 13u}) blank[c] = 1;
  return blank;
}();
bool isBlank(char c) { return kBlanks[uchar(c)] != 0; }

Q_ALWAYS_INLINE QByteArrayView trimmed(QByteArrayView v) {
  qsizetype b = 0, e = v.size();
  while (b < e && isBlank(v[b])) ++b;
  while (e > b && isBlank(v[e - 1])) --e;
  return v.sliced(b, e - b);
}

using Gbk::decode;
using Gbk::isAscii;

// Maps the pages of freshly allocated memory at once: filling a large buffer
// page by page takes a fault per page, which costs more than the filling.
// Only a hint; nothing happens where the system cannot do it.
void prefault(void* memory, size_t bytes, quintptr minPages = 16) {
#ifdef MADV_POPULATE_WRITE
  constexpr quintptr kPage = 4096;
  const quintptr from = (quintptr(memory) + kPage - 1) & ~(kPage - 1);
  const quintptr to = (quintptr(memory) + bytes) & ~(kPage - 1);
  if (to > from + minPages * kPage) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
  Q_UNUSED(memory);
  Q_UNUSED(bytes);
  Q_UNUSED(minPages);
#endif
}

// What the parse keeps of each line besides its start: where its first '='
// is, from the line's start (kNoEquals: none), and kNonAscii when a byte of
// it is not ASCII. The index adds kKeyLine to a section's key lines, and
// decoding a section's values kShadowed to those whose name an earlier key
// line of the section has.
constexpr quint32 kNonAscii = 0x8000'0000u;
constexpr quint32 kShadowed = 0x4000'0000u;
constexpr quint32 kKeyLine = 0x2000'0000u;
constexpr quint32 kNoEquals = 0x1FFF'FFFFu;  // lines are far shorter (kMaxFileBytes)
static_assert(kMaxFileBytes < kNoEquals);

quint32 markOf(QByteArrayView raw) {
  const qsizetype eq = raw.indexOf('=');
  return (eq < 0 ? kNoEquals : quint32(eq)) | (isAscii(raw) ? 0u : kNonAscii);
}

// Calls line(end, mark) for each line of the n bytes at p, in order: `end`
// just past its '\n' (or the end of the bytes), `mark` as markOf() gives it.
// One pass over the bytes, sixteen at a time: a line's '\n', its '=' and its
// bytes above 0x7F come out of the same look.
template <typename Line>
void scanLines(const char* p, size_t n, Line&& line) {
  size_t i = 0, start = 0;
  quint32 mark = kNoEquals;
  auto byte = [&](size_t at) {
    const char c = p[at];
    if (c == '\n') {
      line(at + 1, mark);
      start = at + 1;
      mark = kNoEquals;
    } else if (c == '=') {
      if ((mark & kNoEquals) == kNoEquals) mark = (mark & kNonAscii) | quint32(at - start);
    } else if (uchar(c) >= 0x80) {
      mark |= kNonAscii;
    }
  };
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n'), equals = _mm_set1_epi8('=');
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const unsigned breaks = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
    const unsigned high = unsigned(_mm_movemask_epi8(bytes));
    unsigned events = breaks | high | unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, equals)));
    while (events) {
      const unsigned at = unsigned(__builtin_ctz(events));
      const unsigned bit = 1u << at;
      events ^= bit;
      byte(i + at);
      if (high & bit) {
        // The line's other high bytes among these sixteen tell nothing more.
        const unsigned later = breaks & ~(bit - 1);
        events &= ~(high & (later ? (later & (0u - later)) - 1 : ~0u));
      }
    }
  }
#endif
  for (; i < n; ++i) byte(i);
  if (start < n) line(n, mark);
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
// (except names with non-ASCII bytes, which are rare). Both are taken four
// characters at a time: the folded UTF-16 units of a name, four to a 64-bit
// word (the first in the low bits), the last word filled up with zeros.
char16_t foldAscii(char16_t u) { return char16_t(u + (unsigned(u) - 'A' < 26u ? 32 : 0)); }
char16_t fold(char16_t u) { return u < 0x80 ? foldAscii(u) : QChar(u).toCaseFolded().unicode(); }

constexpr quint64 kNonAsciiLanes = 0xFF80'FF80'FF80'FF80ull;

// Four units below 0x80, one to each 16 bits, folded: 'A'..'Z' gain 0x20.
quint64 foldLanes(quint64 w) {
  const quint64 upper = (w + 0x003F'003F'003F'003Full) & ~(w + 0x0025'0025'0025'0025ull) & 0x0080'0080'0080'0080ull;
  return w | (upper >> 2);
}

// Units i .. i + count - 1 (count <= 4) of a text as a word, not folded.
Q_ALWAYS_INLINE quint64 textWord(const char16_t* p, qsizetype count) {
  quint64 w = 0;
  if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN && count == 4) {
    std::memcpy(&w, p, sizeof w);
    return w;
  }
  switch (count) {
    case 4: w |= quint64(p[3]) << 48; [[fallthrough]];
    case 3: w |= quint64(p[2]) << 32; [[fallthrough]];
    case 2: w |= quint64(p[1]) << 16; [[fallthrough]];
    default: w |= p[0];
  }
  return w;
}
// ... folded.
Q_ALWAYS_INLINE quint64 foldedTextWord(const char16_t* p, qsizetype count) {
  const quint64 w = textWord(p, count);
  if (!(w & kNonAsciiLanes)) return foldLanes(w);
  quint64 folded = 0;
  for (qsizetype k = 0; k < count; ++k) folded |= quint64(fold(p[k])) << (16 * k);
  return folded;
}

// Bytes i .. i + count - 1 (count <= 4, all ASCII) as a word, not folded.
Q_ALWAYS_INLINE quint64 bytesWord(const char* p, qsizetype count) {
  quint32 x = 0;
  switch (count) {
    case 4: x = qFromLittleEndian<quint32>(p); break;
    case 3: x |= quint32(uchar(p[2])) << 16; [[fallthrough]];
    case 2: x |= quint32(uchar(p[1])) << 8; [[fallthrough]];
    default: x |= uchar(p[0]);
  }
#if defined(__SSE2__) && defined(__x86_64__)
  return quint64(_mm_cvtsi128_si64(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(x)), _mm_setzero_si128())));
#else
  const quint64 w = x;
  return (w & 0xFF) | ((w & 0xFF00) << 8) | ((w & 0xFF'0000) << 16) | ((w & 0xFF00'0000) << 24);
#endif
}

quint64 mixWord(quint64 h, quint64 w) {
  h = (h ^ w) * 0x9E37'79B9'7F4A'7C15ull;
  return h ^ (h >> 29);
}

quint64 nameHash(QStringView s) {
  const char16_t* p = s.utf16();
  const qsizetype n = s.size();
  quint64 h = 0xCBF2'9CE4'8422'2325ull ^ quint64(n);
  qsizetype i = 0;
  for (; n - i >= 4; i += 4) h = mixWord(h, foldedTextWord(p + i, 4));
  if (i < n) h = mixWord(h, foldedTextWord(p + i, n - i));
  return h;
}

// `ascii`: the bytes are known to be ASCII (else they are looked at).
Q_ALWAYS_INLINE quint64 nameHash(QByteArrayView b, bool ascii = false) {
  if (!ascii && !isAscii(b)) return nameHash(QStringView(decode(b)));
  const char* p = b.data();
  const qsizetype n = b.size();
  quint64 h = 0xCBF2'9CE4'8422'2325ull ^ quint64(n);
  qsizetype i = 0;
  for (; n - i >= 4; i += 4) h = mixWord(h, foldLanes(bytesWord(p + i, 4)));
  if (i < n) h = mixWord(h, foldLanes(bytesWord(p + i, n - i)));
  return h;
}

// The hash of a key name in a section's table: cheaper than nameHash(), as
// a section's key names are hashed once each when its values are decoded.
// An ASCII name is taken eight bytes to a word, each byte with 0x20 set (all
// that folding does to ASCII, and what makes "A" and "a" alike); text whose
// folded units are ASCII hashes as those bytes; any other name as nameHash().
constexpr quint64 kKeySeed = 0x9E37'79B9'7F4A'7C15ull;
constexpr quint64 kLowercase = 0x2020'2020'2020'2020ull;

// `n` ASCII bytes at p; the 8 bytes from p + i may be read whenever p + i + 8 <= end.
Q_ALWAYS_INLINE quint64 keyHash(const char* p, qsizetype n, const char* end) {
  quint64 h = kKeySeed * quint64(n + 1);
  qsizetype i = 0;
  for (; n - i >= 8; i += 8) h = mixWord(h, qFromLittleEndian<quint64>(p + i) | kLowercase);
  if (i < n) {
    const qsizetype left = n - i;
    quint64 w = 0;
    if (p + i + 8 <= end) {
      w = qFromLittleEndian<quint64>(p + i);
    } else {
      for (qsizetype k = 0; k < left; ++k) w |= quint64(uchar(p[i + k])) << (8 * k);
    }
    h = mixWord(h, (w | kLowercase) & (~0ull >> (64 - 8 * left)));
  }
  return h;
}

quint64 keyHash(QStringView s) {
  const char16_t* p = s.utf16();
  const qsizetype n = s.size();
  quint64 h = kKeySeed * quint64(n + 1), w = 0;
  int k = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = fold(p[i]);
    if (u >= 0x80) return nameHash(s);
    w |= quint64(u | 0x20) << (8 * k);
    if (++k == 8) {
      h = mixWord(h, w);
      w = 0;
      k = 0;
    }
  }
  if (k) h = mixWord(h, w);
  return h;
}

bool sameNameFolded(QStringView text, QByteArrayView bytes, bool ascii) {
  if (!ascii && !isAscii(bytes)) return text.compare(decode(bytes), Qt::CaseInsensitive) == 0;
  const qsizetype n = text.size();
  if (n != bytes.size()) return false;
  const char16_t* t = text.utf16();
  const auto same = [&](qsizetype i, qsizetype count) {
    const quint64 b = bytesWord(bytes.data() + i, count);
    return textWord(t + i, count) == b || foldedTextWord(t + i, count) == foldLanes(b);
  };
  qsizetype i = 0;
  for (; n - i >= 4; i += 4)
    if (!same(i, 4)) return false;
  return i == n || same(i, n - i);
}

// Whether a name (text) and a name in the file (bytes) are the same name;
// the exact same spelling, the common case, is looked at first.
Q_ALWAYS_INLINE bool sameName(QStringView text, QByteArrayView bytes, bool ascii = false) {
  const qsizetype n = text.size();
  if (n == bytes.size()) {
    // Units below 0x80, each equal to its byte: the bytes are ASCII too, so
    // they need not be looked at first when not known to be.
    const quint64 lanes = ascii ? 0 : kNonAsciiLanes;
    const char16_t* t = text.utf16();
    const char* b = bytes.data();
    qsizetype i = 0;
    for (; n - i >= 4; i += 4) {
      const quint64 w = textWord(t + i, 4);
      if (w != bytesWord(b + i, 4) || (w & lanes)) break;
    }
    if (i < n && n - i < 4) {
      if (n >= 4) {  // the last four units, overlapping some already compared
        const quint64 w = textWord(t + n - 4, 4);
        if (w == bytesWord(b + n - 4, 4) && !(w & lanes)) i = n;
      } else {
        for (; i < n; ++i)
          if (t[i] != char16_t(uchar(b[i])) || t[i] >= 0x80) break;
      }
    }
    if (i == n) return true;
  } else if (ascii) {
    return false;
  }
  return sameNameFolded(text, bytes, ascii);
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

// The lock of one parsed copy: reads come one after another far more often
// than two threads meet, so a free lock is taken with one atomic step, and a
// thread that finds it held waits in the system until it is let go. The lock
// is 0 when free, 1 when held, 2 when held and a thread may wait: only then
// does letting it go look for a thread to wake.
class DocumentLock {
 public:
  void lock() {
    int seen = 0;
    if (state_.compare_exchange_strong(seen, 1, std::memory_order_acquire)) return;
    if (seen != 2) seen = state_.exchange(2, std::memory_order_acquire);
    while (seen != 0) {
      state_.wait(2, std::memory_order_relaxed);
      seen = state_.exchange(2, std::memory_order_acquire);
    }
  }
  void unlock() {
    if (state_.exchange(0, std::memory_order_release) == 2) state_.notify_one();
  }

 private:
  std::atomic<int> state_{0};
};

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
    const qint64 s = sectionNamed(section);
    quint32 at;
    const qint64 line = keyNamed(s, key, &at);
    if (line < 0) return def;
    const QString& values = sections_[size_t(s)].values;
    if (!values.isNull() && values.data_ptr().ptr[at] != kDecodedAtRead) return valueAt(values, at);
    QByteArrayView value = trimmed(lineAt(quint32(line)).sliced((marks_[size_t(line)] & kNoEquals) + 1));
    value = value.first(cutLength(value, kMaxValueBytes));
    return ascii(quint32(line)) ? QString::fromLatin1(value) : decode(value);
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
    quint32 at;
    return keyNamed(sectionNamed(section), key, &at) >= 0;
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
    prepare(size_t(s), false);  // marks the names an earlier key line has
    for (quint32 i = sections_[size_t(s)].header + 1; i < sectionEnd(size_t(s)); ++i)
      if ((marks_[i] & (kKeyLine | kShadowed)) == kKeyLine) names << (ascii(i) ? QString::fromLatin1(keyName(i)) : decode(keyName(i)));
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
  static constexpr quint32 kEmpty = 0xFFFF'FFFF;
  // Where a section's first key line of one name is, and where its value is
  // in the section's values.
  struct KeySlot {
    quint32 line = kEmpty;
    quint32 at = 0;
    quint32 tag = 0;  // high half of the name's hash
  };
  struct Section {
    quint32 header;  // its header line
    quint32 keys;    // how many key lines it holds
    // Made when a read first needs them; every change drops them.
    // The value of each key line, in file order: its length (a value is cut
    // at kMaxValueBytes, so it fits one unit), its text, a 0. A read hands
    // out its text as a QString sharing this one block: no copy, no decode.
    QString values;
    // Made at the first read that does not take the keys in file order.
    std::unique_ptr<std::vector<KeySlot>> index;
  };
  struct Slot {
    quint32 ref = kEmpty;  // a section's number
    quint32 tag = 0;       // high half of the hash, bit 0 set
  };
  static quint32 sectionTag(quint64 h) { return quint32(h >> 32) | 1u; }

  quint32 lineCount() const { return quint32(starts_.size() - 1); }
  QByteArrayView lineAt(quint32 i) const {
    return QByteArrayView(data_).sliced(starts_[i], starts_[i + 1] - starts_[i]);
  }
  bool ascii(quint32 i) const { return !(marks_[i] & kNonAscii); }
  // classify(lineAt(i)) but for the value, from what the parse found of the line.
  LineView view(quint32 i) const {
    const QByteArrayView raw = lineAt(i);
    LineView line;
    qsizetype b = 0;
    while (b < raw.size() && isBlank(raw[b])) ++b;
    if (b == raw.size() || raw[b] == ';') return line;
    if (raw[b] == '[') {
      qsizetype e = raw.size();
      while (e > b && isBlank(raw[e - 1])) --e;
      const QByteArrayView t = raw.sliced(b, e - b);
      qsizetype close = t.size() - 1;  // the last ']' (most often the last byte)
      while (close >= 0 && t[close] != ']') --close;
      if (close > 0) {
        line.kind = LineView::Header;
        line.name = trimmed(t.sliced(1, close - 1));
        return line;
      }
    }
    const quint32 eq = marks_[i] & kNoEquals;
    if (eq == kNoEquals) return line;
    line.kind = LineView::Key;
    line.name = trimmed(raw.sliced(b, qsizetype(eq) - b));
    return line;
  }
  QByteArrayView headerName(size_t s) const { return view(sections_[s].header).name; }
  // view(i).name of a line known to be a key line.
  QByteArrayView keyName(quint32 i) const { return trimmed(lineAt(i).first(marks_[i] & kNoEquals)); }
  quint32 sectionEnd(size_t s) const { return s + 1 < sections_.size() ? sections_[s + 1].header : lineCount(); }
  size_t next(size_t i) const { return i + 1 == table_.size() ? 0 : i + 1; }
  size_t slotOf(quint64 h) const { return size_t((quint64(quint32(h)) * table_.size()) >> 32); }
  // The table's size for `wanted` slots: a power of two.
  static size_t tableSize(size_t wanted) { return std::bit_ceil(std::max<size_t>(16, wanted)); }
  // The first slot to look at for a key of hash h in a section's table of `size` slots.
  static size_t keySlotOf(quint64 h, size_t size) { return size_t((quint64(quint32(h)) * size) >> 32); }

  // Exactly the same text (a caller often passes the same string again).
  static bool sameText(const QString& a, const QString& b) {
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    const char* p = reinterpret_cast<const char*>(a.constData());
    const char* q = reinterpret_cast<const char*>(b.constData());
    qsizetype i = 0;
    for (; 2 * n - i >= 8; i += 8)
      if (qFromUnaligned<quint64>(p + i) != qFromUnaligned<quint64>(q + i)) return false;
    if (i < 2 * n && 2 * n >= 8)  // the last eight bytes, overlapping some already compared
      return qFromUnaligned<quint64>(p + 2 * n - 8) == qFromUnaligned<quint64>(q + 2 * n - 8);
    for (; i < 2 * n; i += 2)
      if (qFromUnaligned<quint16>(p + i) != qFromUnaligned<quint16>(q + i)) return false;
    return true;
  }

  // findSection() for a reader: reads come in runs on one section.
  qint64 sectionNamed(const QString& name) {
    if (!lastSectionValid_ || !sameText(name, lastSectionName_)) {
      lastSection_ = findSection(name);
      lastSectionName_ = name;
      lastSectionValid_ = true;
    }
    return lastSection_;
  }

  // A long value is not kept decoded (keeping it would take more memory than
  // decoding it at each read takes time): its entry holds this in place of a
  // length, and no text.
  static constexpr char16_t kDecodedAtRead = 0xFFFF;
  static constexpr qsizetype kKeptValueBytes = 64;
  static_assert(kMaxValueBytes < kDecodedAtRead);
  // The units of the entry that starts at e.
  static quint32 entryUnits(const char16_t* e) { return 2 + (*e == kDecodedAtRead ? 0u : quint32(*e)); }

  // The value whose entry starts at `at` in a section's values, sharing them.
  static QString valueAt(const QString& values, quint32 at) {
    QString::DataPointer text = values.data_ptr();  // one more reference to the block
    text.ptr += at + 1;
    text.size = values.data_ptr().ptr[at];
    return QString(std::move(text));
  }

  // The first key line of the cursor's section after `line` (within a few
  // lines: key lines rarely stand further apart), or kEmpty.
  quint32 nextKeyLine(quint32 line) const {
    const quint32 end = std::min(cursorEnd_, line + 9);
    for (quint32 i = line + 1; i < end; ++i)
      if (marks_[i] & kKeyLine) return i;
    return kEmpty;
  }

  // findKey() for a reader, also giving where the value is. The reads of a
  // section often take its keys one after another in the order of the file,
  // so the key line after the last key found is looked at first.
  Q_ALWAYS_INLINE qint64 keyNamed(qint64 s, QStringView name, quint32* at) {
    if (s < 0) return -1;
    const size_t sec = size_t(s);
    if (cursorSection_ != s) {
      prepare(sec, false);
      cursorSection_ = s;
      cursorEnd_ = sectionEnd(sec);
      cursor_ = nextKeyLine(sections_[sec].header);
      cursorAt_ = 0;
    }
    qint64 line;
    if (cursor_ != kEmpty && !(marks_[cursor_] & kShadowed) && sameName(name, keyName(cursor_), ascii(cursor_))) {
      line = cursor_;
      *at = cursorAt_;
    } else {
      line = lookUp(sec, name, at);
      if (line < 0) return -1;
    }
    if (const QString& values = sections_[sec].values; !values.isNull())
      cursorAt_ = *at + entryUnits(values.data_ptr().ptr + *at);
    cursor_ = nextKeyLine(quint32(line));
    return line;
  }

  // The first line of this key in section s, or -1; `at`: where its value is.
  qint64 lookUp(size_t s, QStringView name, quint32* at) {
    prepare(s, true);
    const std::vector<KeySlot>& keySlots = *sections_[s].index;
    const size_t size = keySlots.size();
    const quint64 h = keyHash(name);
    const quint32 tag = quint32(h >> 32);
    for (size_t i = keySlotOf(h, size);; i = i + 1 == size ? 0 : i + 1) {
      const KeySlot& slot = keySlots[i];
      if (slot.line == kEmpty) return -1;
      if (slot.tag == tag && sameName(name, keyName(slot.line), ascii(slot.line))) {
        *at = slot.at;
        return slot.line;
      }
    }
  }

  // The first line of this key in section s, or -1.
  qint64 findKey(qint64 s, QStringView name) {
    quint32 at;
    return s < 0 ? -1 : lookUp(size_t(s), name, &at);
  }

  // The first section of this name, or -1.
  qint64 findSection(QStringView name) const {
    if (table_.empty()) return -1;
    const quint64 h = sectionSlotHash(nameHash(name));
    const quint32 tag = sectionTag(h);
    for (size_t i = slotOf(h);; i = next(i)) {
      const Slot& slot = table_[i];
      if (slot.ref == kEmpty) return -1;
      if (slot.tag == tag && sameName(name, headerName(slot.ref), ascii(sections_[slot.ref].header))) return slot.ref;
    }
  }

  static bool sameNames(QByteArrayView a, QByteArrayView b) { return sameNames(a, isAscii(a), b, isAscii(b)); }
  static bool sameNames(QByteArrayView a, bool aAscii, QByteArrayView b, bool bAscii) {
    if (!aAscii || !bAscii) return sameName(decode(a), b);
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
      if (fold(char16_t(uchar(a[i]))) != fold(char16_t(uchar(b[i])))) return false;
    return true;
  }

  // Makes section s's values (when not made) and, with `withIndex`, its
  // index (when not made), and marks kShadowed on each key line whose name
  // an earlier key line of the section has. Without `withIndex` the table
  // that finds those is thrown away.
  void prepare(size_t s, bool withIndex) {
    Section& sec = sections_[s];
    // A large section keeps the table it is made with (finding its keys again
    // for the first read out of order would cost as much), sized to its keys;
    // its values are decoded at each read, as keeping them would take more
    // memory than the file.
    const bool large = sec.keys > kKeptIndexKeys;
    withIndex = withIndex || large;
    const bool makeValues = sec.values.isNull() && !large;
    if (!makeValues && (!withIndex || sec.index)) return;
    const size_t size = large ? size_t(sec.keys) * 10 / 7 + 1 : tableSize(size_t(sec.keys) * 2);
    thread_local std::vector<KeySlot> scratch;
    std::vector<KeySlot> kept;
    std::vector<KeySlot>& keySlots = withIndex ? kept : scratch;
    if (withIndex) {
      keySlots.reserve(size);
      prefault(keySlots.data(), size * sizeof(KeySlot));
    }
    keySlots.assign(size, KeySlot());
    const quint32 from = sec.header + 1, end = sectionEnd(s);
    // Room for every value: a byte gives at most one unit (and eight units
    // more: a value's units are written eight at a time). A small section's
    // values are made in the block of values (chunkRoom()); a large one's in
    // a text of their own, given back what they do not use.
    const size_t needed = makeValues ? size_t(starts_[end] - starts_[from]) + 2 * size_t(sec.keys) + 8 : 0;
    size_t room = needed;
    QString inPlace;
    char16_t* units = nullptr;
    if (needed > kChunkUnits / 4) {
      inPlace = QString(qsizetype(needed), Qt::Uninitialized);
      units = reinterpret_cast<char16_t*>(inPlace.data());
    } else if (makeValues) {
      units = chunkRoom(needed);
    }
    const char* const data = data_.constData();
    const char* const dataEnd = data + data_.size();
    const quint32* const starts = starts_.data();
    quint32* const marks = marks_.data();
    KeySlot* const table = keySlots.data();
    const char16_t* const made = sec.values.isNull() ? nullptr : sec.values.data_ptr().ptr;
    quint32 at = 0;
    for (quint32 i = from; i < end; ++i) {
      const quint32 mark = marks[i];
      if (!(mark & kKeyLine)) continue;
      // The name and value (trimmed) of the line.
      const char* const line = data + starts[i];
      const qsizetype eq = qsizetype(mark & kNoEquals);
      const qsizetype length = starts[i + 1] - starts[i];
      qsizetype nameFrom = 0, nameTo = eq, valueFrom = eq + 1, valueTo = length;
      if (eq > 0 && length >= eq + 4 && line[length - 1] == '\n' && line[length - 2] == '\r' &&
          !(kBlanks[uchar(line[0])] | kBlanks[uchar(line[eq - 1])] | kBlanks[uchar(line[eq + 1])] |
            kBlanks[uchar(line[length - 3])])) {
        valueTo -= 2;  // "name=value" as this program writes it: nothing to trim
      } else {
        if (valueTo >= valueFrom + 2 && line[valueTo - 1] == '\n' && line[valueTo - 2] == '\r') valueTo -= 2;
        if (Q_UNLIKELY(isBlank(line[0])))
          while (nameFrom < nameTo && isBlank(line[nameFrom])) ++nameFrom;
        while (nameTo > nameFrom && isBlank(line[nameTo - 1])) --nameTo;
        while (valueFrom < valueTo && isBlank(line[valueFrom])) ++valueFrom;
        while (valueTo > valueFrom && isBlank(line[valueTo - 1])) --valueTo;
      }
      const QByteArrayView name(line + nameFrom, nameTo - nameFrom);
      const bool plain = !(mark & kNonAscii);
      const bool nameAscii = plain || isAscii(name);
      const quint64 h = nameAscii ? keyHash(name.data(), name.size(), dataEnd) : keyHash(QStringView(decode(name)));
      const quint32 tag = quint32(h >> 32);
      size_t j = keySlotOf(h, size);
      bool first = true;
      for (; table[j].line != kEmpty; j = j + 1 == size ? 0 : j + 1)
        if (table[j].tag == tag && sameNames(keyName(table[j].line), ascii(table[j].line), name, nameAscii)) {
          first = false;
          break;
        }
      if (first) {
        table[j] = {i, at, tag};
        marks[i] = mark & ~kShadowed;
      } else {
        marks[i] = mark | kShadowed;
      }
      if (!makeValues) {
        if (made) at += entryUnits(made + at);
        continue;
      }
      QByteArrayView value(line + valueFrom, valueTo - valueFrom);
      if (value.size() > kKeptValueBytes) {
        units[at] = kDecodedAtRead;
        units[at + 1] = 0;
        at += 2;
        continue;
      }
      char16_t* out = units + at + 1;
      qsizetype n = value.size();
      if (plain) {
        qsizetype k = 0;
#ifdef __SSE2__
        // Eight bytes to eight units at a time, the last eight too where the
        // bytes go on that far (the units past the value are written over next).
        for (; k < n && value.data() + k + 8 <= dataEnd; k += 8)
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k),
                           _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(value.data() + k)),
                                             _mm_setzero_si128()));
#endif
        for (; k < n; ++k) out[k] = uchar(value[k]);
      } else if ((n = Gbk::decodeCommon(value, out)) < 0) {
        const QString text = decode(value);
        n = text.size();
        if (at + 2 + size_t(n) > room) {  // a decoder gives a unit per byte at most; but never overrun
          room = at + 2 + size_t(n) + needed;
          QString larger(qsizetype(room), Qt::Uninitialized);
          std::memcpy(static_cast<void*>(larger.data()), units, size_t(at) * 2);
          inPlace = std::move(larger);
          units = reinterpret_cast<char16_t*>(inPlace.data());
          out = units + at + 1;
        }
        std::memcpy(out, text.constData(), size_t(n) * 2);
      }
      units[at] = char16_t(n);
      out[n] = 0;
      at += 2 + quint32(n);
    }
    if (makeValues) {
      if (at == 0) {
        sec.values = QString(QLatin1StringView(""));
      } else if (!inPlace.isNull()) {
        inPlace.truncate(qsizetype(at));
        inPlace.squeeze();
        sec.values = std::move(inPlace);
      } else {
        sec.values = chunkTake(at);
      }
    }
    if (withIndex) sec.index = std::make_unique<std::vector<KeySlot>>(std::move(kept));
    else if (scratch.capacity() > (1u << 14)) std::vector<KeySlot>().swap(scratch);
  }

  static constexpr quint32 kKeptIndexKeys = 1024;

  // Small sections' values go into blocks of this many units, one after
  // another: far fewer allocations, and the pages of each block are mapped
  // in one go rather than a fault at a time as the values are written.
  static constexpr size_t kChunkUnits = 1 << 15;

  // Room for n units (at most a quarter of a block) in the current block of
  // values, a new block when it has not that much left: where they go.
  // Texts of a block never overlap, and a block shared by more than one text
  // is never written through any of them (QString copies before a change),
  // so only this document writes into it, and only where no text is.
  char16_t* chunkRoom(size_t n) {
    if (chunk_.isNull() || n > kChunkUnits - chunkUsed_) {
      chunk_ = QString(qsizetype(kChunkUnits), Qt::Uninitialized);
      chunkData_ = reinterpret_cast<char16_t*>(chunk_.data());
      prefault(chunkData_, kChunkUnits * 2, 4);
      chunkUsed_ = 0;
    }
    return chunkData_ + chunkUsed_;
  }
  // The first n units of that room, taken, as a text sharing the block.
  QString chunkTake(size_t n) {
    QString::DataPointer text = chunk_.data_ptr();  // one more reference to the block
    text.ptr = chunkData_ + chunkUsed_;
    text.size = qsizetype(n);
    chunkUsed_ += n;
    return QString(std::move(text));
  }

  // Every section's values and index, after a change.
  void dropMade() {
    for (Section& sec : sections_) {
      sec.values = QString();
      sec.index.reset();
    }
    cursorSection_ = -1;
    cursor_ = kEmpty;
    chunk_ = QString();
    chunkUsed_ = 0;
  }

  // Files section s under its name unless an earlier section has it.
  void enterSection(size_t s) {
    const QByteArrayView name = headerName(s);
    const quint64 h = sectionSlotHash(nameHash(name, ascii(sections_[s].header)));
    const quint32 tag = sectionTag(h);
    size_t i = slotOf(h);
    for (; table_[i].ref != kEmpty; i = next(i))
      if (table_[i].tag == tag && sameNames(headerName(table_[i].ref), name)) return;
    table_[i] = {quint32(s), tag};
    ++entries_;
  }

  // Files the lines from `from` on (the end of the file) into sections_ and
  // the table, and marks the key lines of sections.
  void indexLines(quint32 from) {
    const char* data = data_.constData();
    for (quint32 i = from; i < lineCount(); ++i) {
      const quint32 start = starts_[i], eq = marks_[i] & kNoEquals;
      const char first = start < starts_[i + 1] ? data[start] : ';';
      if (eq != kNoEquals && first != '[' && first != ';' && !isBlank(first)) {
        // A key line as the program writes it.
        if (sections_.empty()) continue;
        ++sections_.back().keys;
        marks_[i] |= kKeyLine;
        continue;
      }
      const LineView l = view(i);
      if (l.kind == LineView::Header) {
        reserveSections(1);
        sections_.push_back({i, 0, QString(), nullptr});
        enterSection(sections_.size() - 1);
      } else if (l.kind == LineView::Key && !sections_.empty()) {
        ++sections_.back().keys;
        marks_[i] |= kKeyLine;
      }
    }
  }

  // Room in the table (at most 70% full) for `more` sections; a grown table
  // is filled again.
  void reserveSections(size_t more) {
    if ((entries_ + more) * 10 <= table_.size() * 7) return;
    table_.assign(tableSize((entries_ + more) * 2 * 10 / 7 + 1), Slot());
    entries_ = 0;
    for (size_t s = 0; s < sections_.size(); ++s) enterSection(s);
  }

  // Parses the bytes from scratch: lines, sections, table.
  void reindex() {
    const size_t n = size_t(data_.size());
    std::vector<quint32>().swap(starts_);
    std::vector<quint32>().swap(marks_);
    const size_t guess = n / 16 + 16;  // an album's lines are about 16 bytes long
    starts_.reserve(guess + 1);
    marks_.reserve(guess);
    starts_.push_back(0);
    const char* data = data_.constData();
    size_t headers = 0;
    scanLines(data, n, [&](size_t end, quint32 mark) {
      headers += data[starts_.back()] == '[';  // most headers (reserveSections() finds room for the rest)
      starts_.push_back(quint32(end));
      marks_.push_back(mark);
    });
    // A guess far above the count keeps no room it will not use.
    if (starts_.capacity() > starts_.size() + starts_.size() / 4 + 64) {
      starts_.shrink_to_fit();
      marks_.shrink_to_fit();
    }
    std::vector<Section>().swap(sections_);
    sections_.reserve(headers);
    chunk_ = QString();
    chunkUsed_ = 0;
    lastSectionValid_ = false;
    cursorSection_ = -1;
    cursor_ = kEmpty;
    table_.assign(tableSize(headers * 10 / 7 + 1), Slot());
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
    const bool changed = applyOn(c);
    dropMade();
    return changed;
  }
  bool applyOn(const Change& c) {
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
        marks_[size_t(line)] = markOf(raw) | (marks_[size_t(line)] & (kKeyLine | kShadowed));
        // A key spelled "[..." with a value holding ']' is now a header.
        if (classify(raw).kind != LineView::Key) reindex();
        return true;
      }
      // A new key goes after the last key of its section.
      quint32 after = sections_[size_t(s)].header;
      for (quint32 i = sectionEnd(size_t(s)); i-- > after + 1;)
        if (view(i).kind == LineView::Key) {
          after = i;
          break;
        }
      const QByteArray raw = encodeField(key) + '=' + valueBytes + "\r\n";
      checkRoom(raw.size() + 2);
      if (!lineAt(after).endsWith('\n')) terminateLastLine();  // only the last line lacks one
      insertLine(after + 1, raw);
      const LineView l = classify(raw);
      if (l.kind != LineView::Key) {
        reindex();
      } else {
        ++sections_[size_t(s)].keys;
        marks_[after + 1] |= kKeyLine;
      }
      return true;
    }
    // A new section goes at the end of the file.
    const QByteArray raw = '[' + encodeField(section) + "]\r\n" + encodeField(key) + '=' + valueBytes + "\r\n";
    checkRoom(raw.size() + 2);
    terminateLastLine();
    const quint32 from = lineCount();
    const quint32 base = quint32(data_.size());
    data_ += raw;
    for (qsizetype i = raw.indexOf('\n'); i >= 0; i = raw.indexOf('\n', i + 1)) starts_.push_back(base + quint32(i) + 1);
    for (quint32 i = from; i < lineCount(); ++i) marks_.push_back(markOf(lineAt(i)));
    indexLines(from);
    return true;
  }

  // Inserts a whole line (ending in '\n') before line `at`.
  void insertLine(quint32 at, const QByteArray& raw) {
    const quint32 size = quint32(raw.size());
    const quint32 start = starts_[at];
    data_.insert(start, raw);
    starts_.insert(starts_.begin() + at, start);
    marks_.insert(marks_.begin() + at, markOf(raw));
    for (size_t j = size_t(at) + 1; j < starts_.size(); ++j) starts_[j] += size;
    for (Section& sec : sections_)
      if (sec.header >= at) ++sec.header;
  }

  // Re-reads the file when it is not the one the copy was made from. A read
  // looks at the file at most once per kRecheckNs (a look costs a system call,
  // more than the rest of a read); a write always looks. Changes not saved
  // yet are made again on the file read.
  Q_ALWAYS_INLINE void refresh(bool always = false) {
    const qint64 t = monotonicNs();
    if (loaded_ && !always && t - checkedAt_ < kRecheckNs) return;
    reload(t);
  }
  void reload(qint64 t) {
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

  DocumentLock mutex_;
  const QString path_;
  const QByteArray nativePath_;
  bool loaded_ = false;
  bool tooLarge_ = false;  // the file is larger than kMaxFileBytes: read as empty
  QString unreadable_;     // why the file (there) could not be read: read as empty, never written
  qint64 checkedAt_ = 0;
  Stamp stamp_;

  QByteArray data_;                // the file's bytes
  std::vector<quint32> starts_{0};  // line i is data_[starts_[i], starts_[i + 1])
  std::vector<quint32> marks_;      // of line i: markOf(line i)
  std::vector<Section> sections_;  // every header, in file order
  std::vector<Slot> table_;        // first section of each name
  size_t entries_ = 0;
  QString lastSectionName_;  // the last section a reader looked for, and what it found
  qint64 lastSection_ = -1;
  bool lastSectionValid_ = false;
  qint64 cursorSection_ = -1;  // the section of the cursor
  quint32 cursorEnd_ = 0;      // the end of its section
  quint32 cursor_ = kEmpty;    // the line keyNamed() looks at first
  quint32 cursorAt_ = 0;       // where its value is in the section's values
  QString chunk_;              // the block small sections' values go into
  char16_t* chunkData_ = nullptr;
  size_t chunkUsed_ = 0;       // units of it taken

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
