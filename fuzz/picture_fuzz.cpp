// libFuzzer target of picture decoding: arbitrary bytes decoded by extension
// (".bmp", ".ico", ".emf", ".wmf", ".jpg", ".jpeg", ".gif") or, when the first
// byte is 0x80 or more, by their content (PNG too), at a fuzzed shown size,
// then decoded again for another size and a part of them. Run with a malloc
// limit: no picture may make the program allocate beyond what the decode
// bound and the reader's allocation limit allow, whatever its header claims.
#include <QGuiApplication>
#include <cstdint>

#include "fuzz_input.h"
#include "platform/error.h"
#include "platform/pictures.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QGuiApplication(*argc, *argv);  // image plugins; lives as long as the process
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const extensions[] = {"bmp", "ico", "emf", "wmf", "jpg", "JPEG", "gif"};
  FuzzInput in(data, size);
  const uint8_t choice = in.byte();
  const bool byContent = choice >= 0x80;
  const QString extension = QString::fromLatin1(extensions[choice % 7]);
  const QSize shown(in.byte() * 8, in.byte() * 8);
  const QSize again(in.byte() * 16, in.byte() * 16);
  const QByteArray bytes = in.bytes();
  const QRect part(QPoint(again.width() / 4, again.height() / 4), again);
  try {
    if (byContent) {
      (void)pictureSizeByContent(bytes);
      const Picture picture = decodePictureByContent(bytes, shown);
      (void)picture.decodedFor(again);
      (void)decodePicturePartByContent(bytes, part, shown);
    } else {
      (void)peekPictureSize(bytes, extension);
      const Picture picture = decodePicture(bytes, extension, shown);
      (void)picture.decodedFor(again);
      (void)decodePicturePart(bytes, extension, part, shown);
    }
  } catch (const Error&) {
  }
  return 0;
}
