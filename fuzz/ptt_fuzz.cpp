// libFuzzer target of the ".ptt" reader, reading the bytes as a file, header
// first: any bytes must give a picture or an Error, never a crash, an
// overflow or a huge allocation; a picture that reads must write and read
// back unchanged. The reading reports its progress.
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "media/ptt_picture.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString path = fuzzFolder() + QStringLiteral("/picture.ptt");
  writeFuzzFile(path, bytes);
  QImage picture;
  bool shown = false;
  try {
    // The progress goes forward only and is reported now and then, not per line.
    int last = -1;
    int reports = 0;
    const qsizetype lines = bytes.count('\n');
    shown = PttPicture::readFile(path, AlbumFile::Place::Chosen, picture, [](qint64) { return true; }, [&](int line) {
      if (line < last || line > lines || ++reports > 400) abort();
      last = line;
    });
  } catch (const Error&) {
    return 0;
  }
  if (!shown) return 0;
  QImage again;
  if (!PttPicture::readBytes(PttPicture::encode(picture, std::nullopt), again, {}) ||
      again.size() != picture.size() || (!picture.isNull() && again != picture))
    abort();
  return 0;
}
