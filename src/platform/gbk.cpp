#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/error.h"

namespace Gbk {

bool isAscii(QByteArrayView bytes) {
  // Eight bytes at a time: names and values are looked at key after key.
  const char* p = bytes.data();
  qsizetype n = bytes.size();
  for (; n >= 8; p += 8, n -= 8) {
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    if (word & 0x8080808080808080ULL) return false;
  }
  return std::all_of(p, p + n, [](char c) { return uchar(c) < 0x80; });
}

namespace {

// The characters of GBK's double-byte codes: lead bytes 0x81 .. 0xFE, trail
// bytes 0x40 .. 0xFE. Made once, at the first text that needs it, from what
// the system's decoder reads each code as (0 for 0x7F, no trail byte; GB18030's
// four-byte forms begin with a lead byte and a digit, no trail byte either).
// A text of ASCII and codes of the table decodes from it; any other text goes
// to the decoder whole, so both ways give the same text (a decoder reads such
// a text character by character, each alike wherever it stands).
constexpr unsigned kLeadFirst = 0x81, kLeadCount = 0xFE - 0x81 + 1;
constexpr unsigned kTrailFirst = 0x40, kTrailCount = 0xFE - 0x40 + 1;

class PairTable {
 public:
  PairTable() {
    QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    if (!gbk.isValid()) return;
    // ASCII reads as itself: texts of ASCII alone are taken as Latin-1.
    QByteArray ascii(0x80, Qt::Uninitialized);
    for (int c = 0; c < 0x80; ++c) ascii[c] = char(c);
    const QString asciiText = gbk.decode(ascii);
    if (gbk.hasError() || asciiText != QString::fromLatin1(ascii)) return;
    // Every code, each followed by a line break, in one call: what comes out
    // between two breaks is what that code reads as by itself. The table is
    // used only when every code reads, without an error, as one character.
    constexpr qsizetype kCodes = kLeadCount * (kTrailCount - 1);  // 0x7F is no trail byte
    QByteArray codes(3 * kCodes, Qt::Uninitialized);
    char* at = codes.data();
    for (unsigned i = 0; i < kLeadCount * kTrailCount; ++i)
      if (i % kTrailCount != 0x7F - kTrailFirst) {
        *at++ = char(kLeadFirst + i / kTrailCount);
        *at++ = char(kTrailFirst + i % kTrailCount);
        *at++ = '\n';
      }
    const QString read = gbk.decode(codes);
    if (gbk.hasError() || read.size() != 2 * kCodes) return;
    const char16_t* const units = reinterpret_cast<const char16_t*>(read.constData());
    for (qsizetype k = 0; k < kCodes; ++k) {
      const char16_t c = units[2 * k];
      if (units[2 * k + 1] != u'\n' || c < 0x80 || c == 0xFFFD || QChar::isSurrogate(c)) return;
    }
    const char16_t* p = units;
    for (unsigned i = 0; i < kLeadCount * kTrailCount; ++i)
      if (i % kTrailCount != 0x7F - kTrailFirst) {
        units_[i] = *p;
        p += 2;
      }
    usable_ = true;
  }

  // The text from the table; none when a byte or code of it is not there.
  std::optional<QString> decode(QByteArrayView bytes) const {
    if (!usable_) return std::nullopt;
    const uchar* const begin = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = begin + bytes.size();
    qsizetype length = 0;
    for (const uchar* p = begin; p < end; ++length) {
      if (*p < 0x80) {
        ++p;
        continue;
      }
      if (end - p < 2 || !unit(p[0], p[1])) return std::nullopt;
      p += 2;
    }
    QString text(length, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const uchar* p = begin; p < end;) {
      if (*p < 0x80) {
        *out++ = *p++;
      } else {
        *out++ = unit(p[0], p[1]);
        p += 2;
      }
    }
    return text;
  }

 private:
  char16_t unit(uchar lead, uchar trail) const {
    const unsigned r = lead - kLeadFirst, t = trail - kTrailFirst;
    return r < kLeadCount && t < kTrailCount ? units_[r * kTrailCount + t] : 0;
  }

  bool usable_ = false;
  char16_t units_[kLeadCount * kTrailCount] = {};
};

const PairTable& pairTable() {
  static const PairTable table;  // made by the first thread that needs it, the others wait
  return table;
}

}  // namespace

QString decode(QByteArrayView bytes) {
  if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), bytes.size());
  if (std::optional<QString> text = pairTable().decode(bytes)) return std::move(*text);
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

}  // namespace Gbk
