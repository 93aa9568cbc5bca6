// libFuzzer target of picture decoding: arbitrary bytes decoded by extension
// (".bmp", ".ico", ".emf", ".wmf", ".jpg", ".jpeg", ".gif") at a fuzzed shown
// size, then decoded again for another size. Run with a malloc limit: no
// picture may make the program allocate beyond what the reader's allocation
// limit allows, whatever its header claims.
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
  const QString extension = QString::fromLatin1(extensions[in.byte() % 7]);
  const QSize shown(in.byte() * 8, in.byte() * 8);
  const QSize again(in.byte() * 16, in.byte() * 16);
  const QByteArray bytes = in.bytes();
  (void)peekPictureSize(bytes, extension);
  try {
    const Picture picture = decodePicture(bytes, extension, shown);
    (void)picture.decodedFor(again);
  } catch (const Error&) {
  }
  return 0;
}
