#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

#include "platform/error.h"

namespace Gbk {

bool isAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

QString decode(QByteArrayView bytes) {
  if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), bytes.size());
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
