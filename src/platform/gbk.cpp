#include "platform/gbk.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>
#include <memory>
#include <vector>
#include <optional>

#include "platform/error.h"
#include "platform/ini_file.h"

namespace Gbk {

bool isAscii(QByteArrayView bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  for (; end - p >= 8; p += 8) {
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    if (word & 0x8080808080808080ull) return false;
  }
  for (; p < end; ++p)
    if (uchar(*p) >= 0x80) return false;
  return true;
}

namespace {

// The characters of GBK's double-byte codes, one row per lead byte (0x81 ..
// 0xFE) over the trail bytes 0x40 .. 0xFE, each row made when a text first
// uses its lead byte: the decoder reads the row's pairs in one go, each pair
// followed by a line break, so what comes out between two breaks is what that
// pair decodes to by itself. A pair that does not give exactly one character
// (not valid, not assigned, or anything unusual) is kept as 0, and a text
// holding it goes to the decoder. Short texts (names, values) decode from the
// rows at a small part of what a call to the decoder costs.
constexpr int kLeadFirst = 0x81, kLeadCount = 0xFE - 0x81 + 1;
constexpr int kTrailFirst = 0x40, kTrailCount = 0xFE - 0x40 + 1;

// The rows of this thread (null until made; kUnusable, all 0, where the
// decoder could not make one); owned by `made`, freed when the thread ends.
const char16_t kUnusable[kTrailCount] = {};
thread_local const char16_t* rows[kLeadCount] = {};

const char16_t* makeRow(uchar lead) {
  const int r = lead - kLeadFirst;
  rows[r] = kUnusable;
  QByteArray pairs;
  pairs.reserve(3 * kTrailCount);
  for (int t = kTrailFirst; t < kTrailFirst + kTrailCount; ++t) {
    pairs += char(lead);
    pairs += char(t);
    pairs += '\n';
  }
  QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
  if (!gbk.isValid()) return kUnusable;
  const QString text = gbk.decode(pairs);
  auto row = std::make_unique<char16_t[]>(kTrailCount);
  const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
  const char16_t* const end = p + text.size();
  for (int t = 0; t < kTrailCount; ++t) {
    const char16_t* at = p;
    while (p < end && *p != u'\n') ++p;
    if (p == end) return kUnusable;  // not one piece per pair: the row is not used
    const char16_t c = *at;
    if (p - at == 1 && c >= 0x80 && c != 0xFFFD && !QChar::isSurrogate(c)) row[t] = c;
    ++p;
  }
  if (p != end) return kUnusable;
  thread_local std::vector<std::unique_ptr<char16_t[]>> made;
  rows[r] = row.get();
  made.push_back(std::move(row));
  return rows[r];
}

qsizetype decodeMakingRow(QByteArrayView bytes, char16_t* out, uchar lead);

// The text from the rows, into out (room for bytes.size() units); -1 when a
// byte or pair of it is not in them, else the length. A row not made yet is
// made out of line and the text decoded again, so this loop calls nothing.
qsizetype decodeByRows(QByteArrayView bytes, char16_t* out) {
  const uchar* p = reinterpret_cast<const uchar*>(bytes.data());
  const uchar* const end = p + bytes.size();
  char16_t* const begin = out;
  const char16_t* const* table = rows;  // this thread's rows, looked up once
  asm("" : "+r"(table));                 // (kept in a register, not looked up per pair)
  const uchar* const last = end - 1;     // a lead byte here has no trail byte
  while (p < end) {
    const uchar c = *p;
    if (c < 0x80) {
      *out++ = c;
      ++p;
      continue;
    }
    if (p == last) return -1;
    const unsigned r = unsigned(c) - kLeadFirst, t = unsigned(p[1]) - kTrailFirst;
    if (r >= unsigned(kLeadCount) || t >= unsigned(kTrailCount)) return -1;
    const char16_t* row = table[r];
    if (!row) [[unlikely]]
      return decodeMakingRow(bytes, begin, uchar(c));
    const char16_t u = row[t];
    if (!u) return -1;
    *out++ = u;
    p += 2;
  }
  return out - begin;
}

[[gnu::noinline]] qsizetype decodeMakingRow(QByteArrayView bytes, char16_t* out, uchar lead) {
  makeRow(lead);  // never leaves the row null, so this ends
  return decodeByRows(bytes, out);
}

}  // namespace

qsizetype decodeCommon(QByteArrayView bytes, char16_t* out) { return decodeByRows(bytes, out); }

QString decode(QByteArrayView bytes) {
  if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), bytes.size());
  if (bytes.size() <= 256) {  // names and values: the text is made once, at its size
    char16_t units[256];
    if (const qsizetype n = decodeByRows(bytes, units); n >= 0) return QString(reinterpret_cast<const QChar*>(units), n);
  } else {
    QString text(bytes.size(), Qt::Uninitialized);
    if (const qsizetype n = decodeByRows(bytes, reinterpret_cast<char16_t*>(text.data())); n >= 0) {
      text.truncate(n);
      return text;
    }
  }
  // The decoders of this thread serve text after text: building one costs far
  // more than decoding a name or a value. A decoder that met an error keeps
  // its error flag (and what it held of a character) for the next text, even
  // after resetState(), so it is dropped then and the next text gets a new
  // one: a badly encoded text never changes how the texts after it decode.
  thread_local std::optional<QStringDecoder> gbk, gb18030;
  if (!gbk) {
    gbk.emplace("GBK", QStringDecoder::Flag::Stateless);
    if (!gbk->isValid()) {
      gbk.reset();
      throw Error("This build has no GBK text codec");
    }
  }
  QString text = gbk->decode(bytes);
  if (!gbk->hasError()) return text;
  gbk.reset();
  // Text we wrote in GB18030 for characters GBK lacks reads back through GB18030.
  if (!gb18030) gb18030.emplace("GB18030", QStringDecoder::Flag::Stateless);
  text = gb18030->decode(bytes);
  if (gb18030->hasError()) gb18030.reset();
  return text;
}

QByteArray encode(const QString& text) {
  QStringEncoder gbk("GBK");
  if (!gbk.isValid()) throw Error("This build has no GBK text codec");
  QByteArray out = gbk.encode(text);
  if (!gbk.hasError()) return out;
  // GB18030 is a superset of GBK: characters GBK lacks get its four-byte form.
  QStringEncoder gb18030("GB18030");
  return gb18030.encode(text);
}

bool readFile(const QString& path, QString& text) {
  IniFile::flushAll();  // a profile file read whole: as its handles see it
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  text = decode(f.readAll());
  return true;
}

}  // namespace Gbk
