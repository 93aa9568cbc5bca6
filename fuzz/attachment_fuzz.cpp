// libFuzzer target of the object file reader (ours and the compound files of
// old albums): any bytes must give an attachment or an Error, never a crash, an
// overflow or a huge allocation; an attachment that reads must write and read
// back unchanged.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "platform/attachment_files.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  Attachment a;
  try {
    a = AttachmentFormat::parse(bytes, "soft");
  } catch (const Error&) {
    return 0;
  }
  if (a.data.size() > bytes.size()) abort();
  const Attachment again = AttachmentFormat::parse(AttachmentFormat::encode(a), "soft");
  if (again.data != a.data || again.drawAspect != a.drawAspect || again.fileName.isEmpty()) abort();
  return 0;
}
