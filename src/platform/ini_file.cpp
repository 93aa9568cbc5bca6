// Profile files: one parsed copy per file per process, shared by every handle.
//
// The copy keeps each line's bytes as they are on disk, so a write changes only
// the line it touches; the whole file is then saved through QSaveFile (temporary
// file + rename) before the write returns. Reads compare the file's identity
// (device, inode), size and modification time (nanoseconds) with those of the
// copy and re-read the file when another process has replaced or changed it;
// that look costs a system call, so within a burst of reads it is taken at most
// once per 10 microseconds. Writes always look first, so they start from the
// file as it is on disk.
#include "platform/ini_file.h"

#include <sys/stat.h>
#include <time.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <climits>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/album_path.h"
#include "platform/error.h"
#include "platform/gbk.h"

namespace {

constexpr qsizetype kMaxValueBytes = 2047;
// How long a look at the file stays good for reads: shorter than any other
// program takes to write a file, long enough to keep a burst of reads cheap.
constexpr qint64 kRecheckNs = 10'000;

qint64 monotonicNs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Case-insensitive hashing and comparison of section and key names.
struct NameHash {
  size_t operator()(const QString& s) const noexcept {
    size_t h = 1469598103934665603ull;
    for (QChar c : s) {
      char16_t u = c.unicode();
      if (u < 0x80) {
        if (u >= 'A' && u <= 'Z') u = char16_t(u + 32);
      } else {
        u = c.toCaseFolded().unicode();
      }
      h = (h ^ u) * 1099511628211ull;
    }
    return h;
  }
};
struct NameEq {
  bool operator()(const QString& a, const QString& b) const noexcept {
    return a.compare(b, Qt::CaseInsensitive) == 0;
  }
};
using NameIndex = std::unordered_map<QString, int, NameHash, NameEq>;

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

// GBK text (with the four-byte GB18030 forms we write for characters GBK lacks).
QString decode(QByteArrayView bytes) {
  if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), bytes.size());
  thread_local QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
  thread_local QStringDecoder gb18030("GB18030", QStringDecoder::Flag::Stateless);
  if (!gbk.isValid()) throw Error("This build has no GBK text codec");
  gbk.resetState();
  QString text = gbk.decode(bytes);
  if (!gbk.hasError()) return text;
  gb18030.resetState();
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

QByteArray terminatorOf(const QByteArray& raw) {
  if (raw.endsWith("\r\n")) return "\r\n";
  if (raw.endsWith('\n')) return "\n";
  return {};
}

// One line of the file.
struct Line {
  enum Kind { Other, Header, Key };
  QByteArray raw;  // the line's bytes with its terminator, as on disk
  Kind kind = Other;
  QString name;    // section name (Header) or key name (Key), trimmed
  QString value;   // Key: trimmed value cut at 2047 bytes
};

Line parseLine(QByteArray raw) {
  Line line;
  line.raw = std::move(raw);
  const QByteArrayView t = trimmed(line.raw);
  if (t.isEmpty() || t[0] == ';') return line;
  if (t[0] == '[') {
    const qsizetype close = t.lastIndexOf(']');
    if (close > 0) {
      line.kind = Line::Header;
      line.name = decode(trimmed(t.sliced(1, close - 1)));
      return line;
    }
  }
  const qsizetype eq = t.indexOf('=');
  if (eq < 0) return line;
  line.kind = Line::Key;
  line.name = decode(trimmed(t.first(eq)));
  const QByteArrayView value = trimmed(t.sliced(eq + 1));
  line.value = decode(value.first(cutLength(value, kMaxValueBytes)));
  return line;
}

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

}  // namespace

// The parsed copy of one file.
class IniDocument {
 public:
  explicit IniDocument(QString path) : path_(std::move(path)), nativePath_(QFile::encodeName(path_)) {}

  const QString& path() const { return path_; }

  QString readString(const QString& section, const QString& key, const QString& def) {
    std::lock_guard lock(mutex_);
    refresh();
    const Line* line = findKey(section, key);
    return line ? line->value : def;
  }

  bool sectionExists(const QString& section) {
    std::lock_guard lock(mutex_);
    refresh();
    const Section* s = findSection(section);
    return s && !s->keys.empty();
  }

  bool valueExists(const QString& section, const QString& key) {
    std::lock_guard lock(mutex_);
    refresh();
    return findKey(section, key) != nullptr;
  }

  QStringList sectionNames() {
    std::lock_guard lock(mutex_);
    refresh();
    QStringList names;
    for (size_t i = 1; i < sections_.size(); ++i)
      if (sectionIndex_.at(sections_[i].lines.front().name) == int(i)) names << sections_[i].lines.front().name;
    return names;
  }

  QStringList keyNames(const QString& section) {
    std::lock_guard lock(mutex_);
    refresh();
    QStringList names;
    const Section* s = findSection(section);
    if (!s) return names;
    for (size_t i = 0; i < s->lines.size(); ++i) {
      const Line& l = s->lines[i];
      if (l.kind == Line::Key && s->keys.at(l.name) == int(i)) names << l.name;
    }
    return names;
  }

  void writeString(const QString& shownName, const QString& section, const QString& key, const QString& value) {
    std::lock_guard lock(mutex_);
    refresh(true);
    const QByteArray keyBytes = encodeField(key);
    const QByteArray valueBytes = encodeField(value);
    const int si = sectionAt(section);
    if (si > 0) {
      Section& s = sections_[si];
      auto it = s.keys.find(key);
      if (it != s.keys.end()) {
        // The key keeps its spelling in the file; only the value changes.
        Line& old = s.lines[it->second];
        const QByteArrayView t = trimmed(old.raw);
        QByteArray raw = trimmed(t.first(t.indexOf('='))).toByteArray() + '=' + valueBytes + terminatorOf(old.raw);
        if (raw == old.raw) return;
        replaceLine(s, it->second, parseLine(std::move(raw)));
      } else {
        int at = 0;
        for (int i = int(s.lines.size()) - 1; i > 0; --i)
          if (s.lines[i].kind == Line::Key) {
            at = i;
            break;
          }
        terminate(s.lines[at]);
        insertLine(s, at + 1, parseLine(keyBytes + '=' + valueBytes + "\r\n"));
      }
    } else {
      terminateLastLine();
      Section s;
      s.lines.push_back(parseLine('[' + encodeField(section) + "]\r\n"));
      sections_.push_back(std::move(s));
      insertLine(sections_.back(), 1, parseLine(keyBytes + '=' + valueBytes + "\r\n"));
      if (sections_.back().lines.front().kind != Line::Header) reparse();
      else sectionIndex_.try_emplace(sections_.back().lines.front().name, int(sections_.size()) - 1);
    }
    save(shownName);
  }

  void deleteKey(const QString& shownName, const QString& section, const QString& key) {
    std::lock_guard lock(mutex_);
    refresh(true);
    const int si = sectionAt(section);
    if (si <= 0) return;
    Section& s = sections_[si];
    auto it = s.keys.find(key);
    if (it == s.keys.end()) return;
    s.lines.erase(s.lines.begin() + it->second);
    indexKeys(s);
    save(shownName);
  }

  void eraseSection(const QString& shownName, const QString& section) {
    std::lock_guard lock(mutex_);
    refresh(true);
    const size_t before = sections_.size();
    for (size_t i = sections_.size() - 1; i > 0; --i)
      if (NameEq()(sections_[i].lines.front().name, section)) sections_.erase(sections_.begin() + qsizetype(i));
    if (sections_.size() == before) return;
    indexSections();
    save(shownName);
  }

 private:
  // sections_[0] holds the lines before the first section header; every other
  // entry starts with its header line.
  struct Section {
    std::vector<Line> lines;
    NameIndex keys;  // first line of each key name
  };

  const Section* findSection(const QString& section) const {
    const int i = sectionAt(section);
    return i > 0 ? &sections_[i] : nullptr;
  }
  int sectionAt(const QString& section) const {
    auto it = sectionIndex_.find(section);
    return it == sectionIndex_.end() ? -1 : it->second;
  }
  const Line* findKey(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    if (!s) return nullptr;
    auto it = s->keys.find(key);
    return it == s->keys.end() ? nullptr : &s->lines[it->second];
  }

  static void indexKeys(Section& s) {
    s.keys.clear();
    for (size_t i = 1; i < s.lines.size(); ++i)
      if (s.lines[i].kind == Line::Key) s.keys.try_emplace(s.lines[i].name, int(i));
  }
  void indexSections() {
    sectionIndex_.clear();
    for (size_t i = 1; i < sections_.size(); ++i) sectionIndex_.try_emplace(sections_[i].lines.front().name, int(i));
  }

  // A line whose bytes no longer parse as what it replaces (a key name holding
  // '=' or brackets) is rare: the whole copy is then parsed again.
  void replaceLine(Section& s, int at, Line line) {
    const bool sameKey = line.kind == Line::Key && NameEq()(line.name, s.lines[at].name);
    s.lines[at] = std::move(line);
    if (!sameKey) reparse();
  }
  void insertLine(Section& s, int at, Line line) {
    const bool isKey = line.kind == Line::Key;
    const QString name = line.name;
    s.lines.insert(s.lines.begin() + at, std::move(line));
    if (!isKey) {
      reparse();
      return;
    }
    for (auto& [k, index] : s.keys)
      if (index >= at) ++index;
    s.keys.try_emplace(name, at);
  }

  static void terminate(Line& line) {
    if (!line.raw.isEmpty() && !line.raw.endsWith('\n')) line.raw += "\r\n";
  }
  void terminateLastLine() {
    for (auto s = sections_.rbegin(); s != sections_.rend(); ++s)
      if (!s->lines.empty()) {
        terminate(s->lines.back());
        return;
      }
  }

  QByteArray bytes() const {
    qsizetype total = 0;
    for (const Section& s : sections_)
      for (const Line& l : s.lines) total += l.raw.size();
    QByteArray out;
    out.reserve(total);
    for (const Section& s : sections_)
      for (const Line& l : s.lines) out += l.raw;
    return out;
  }

  // The lines share the bytes of the file read (source_) until one is changed.
  void parse(QByteArray data) {
    sections_.clear();
    sections_.emplace_back();
    source_ = std::move(data);
    const QByteArray& src = source_;
    qsizetype pos = 0;
    while (pos < src.size()) {
      qsizetype end = src.indexOf('\n', pos);
      end = end < 0 ? src.size() : end + 1;
      Line line = parseLine(QByteArray::fromRawData(src.constData() + pos, end - pos));
      pos = end;
      if (line.kind == Line::Header) sections_.emplace_back();
      sections_.back().lines.push_back(std::move(line));
    }
    for (size_t i = 1; i < sections_.size(); ++i) indexKeys(sections_[i]);
    indexSections();
  }
  void reparse() { parse(bytes()); }

  // Re-reads the file when it is not the one the copy was made from. A read
  // looks at the file at most once per kRecheckNs (a look costs a system call,
  // more than the rest of a read); a write always looks.
  void refresh(bool always = false) {
    const qint64 t = monotonicNs();
    if (loaded_ && !always && t - checkedAt_ < kRecheckNs) return;
    checkedAt_ = t;
    const Stamp now = stampOfPath(nativePath_);
    if (loaded_ && now == stamp_) return;
    QByteArray data;
    Stamp read;
    QFile f(path_);
    if (now.exists && f.open(QIODevice::ReadOnly)) {
      read = stampOfFd(f.handle());
      if (read.exists) data = f.readAll();
    }
    parse(std::move(data));
    stamp_ = read;
    loaded_ = true;
  }

  void save(const QString& shownName) {
    try {
      AlbumPath::checkWriteInside(shownName);
    } catch (const Error&) {
      loaded_ = false;  // the file on disk is the truth: read it again
      throw;
    }
    const QByteArray data = bytes();
    QSaveFile f(path_);
    bool ok = f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.flush();
    Stamp written;
    if (ok) {
      // The saved file keeps the new file's identity through the rename.
      written = stampOfFd(f.handle());
      ok = f.commit();
    } else {
      f.cancelWriting();
    }
    if (!ok) {
      loaded_ = false;  // the file on disk is the truth: read it again
      throw Error(QStringLiteral("Unable to write to %1").arg(shownName));
    }
    stamp_ = written.exists ? written : stampOfPath(nativePath_);
  }

  std::mutex mutex_;
  const QString path_;
  const QByteArray nativePath_;
  bool loaded_ = false;
  qint64 checkedAt_ = 0;
  Stamp stamp_;
  QByteArray source_;
  std::vector<Section> sections_;
  NameIndex sectionIndex_;  // first section of each name
};

namespace {

// Shared copies by canonical path; an entry goes when its last handle goes.
struct Registry {
  std::mutex mutex;
  QHash<QString, std::weak_ptr<IniDocument>> documents;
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

}  // namespace

IniFile::IniFile(const QString& fileName) : fileName_(fileName), doc_(documentFor(fileName)) {}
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
  doc_->writeString(fileName_, section, key, value);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::DeleteKey(const QString& section, const QString& key) { doc_->deleteKey(fileName_, section, key); }

void IniFile::EraseSection(const QString& section) { doc_->eraseSection(fileName_, section); }

bool IniFile::SectionExists(const QString& section) const { return doc_->sectionExists(section); }

bool IniFile::ValueExists(const QString& section, const QString& key) const { return doc_->valueExists(section, key); }

QStringList IniFile::ReadSections() const { return doc_->sectionNames(); }

QStringList IniFile::ReadSection(const QString& section) const { return doc_->keyNames(section); }
