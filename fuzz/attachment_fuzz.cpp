// libFuzzer target of the object file reader (ours and the compound files of
// old albums), reading the bytes as a file, header first: any bytes must give
// an attachment or an Error, never a crash, an overflow or a huge allocation,
// and never more bytes than the file holds; an attachment that reads must
// write and read back unchanged.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdlib>

#include "album_files/attachment_files.h"
#include "fuzz_input.h"
#include "platform/error.h"

namespace {

struct Read {
  quint32 drawAspect = 0;
  QString fileName;
  QByteArray data;
};

// The object file `path` read and its attached file copied out.
Read readObject(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) abort();
  AttachmentFormat::Reader reader(file, "soft");
  Read out{reader.drawAspect(), reader.fileName(), {}};
  QBuffer buffer(&out.data);
  buffer.open(QIODevice::WriteOnly);
  if (!reader.copyTo(buffer) || out.data.size() != reader.size()) abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString object = fuzzFolder() + QStringLiteral("/soft.dat");
  writeFuzzFile(object, bytes);
  Read a;
  try {
    a = readObject(object);
  } catch (const Error&) {
    return 0;
  }
  if (a.data.size() > bytes.size()) abort();
  const QString attached = fuzzFolder() + QStringLiteral("/attached.bin");
  writeFuzzFile(attached, a.data);
  QByteArray written;
  if (!AttachmentFormat::write({a.drawAspect, a.fileName, attached}, [&](QByteArrayView piece) {
        written.append(piece);
        return true;
      }))
    abort();
  writeFuzzFile(object, written);
  const Read again = readObject(object);
  if (again.data != a.data || again.drawAspect != a.drawAspect || again.fileName.isEmpty()) abort();
  return 0;
}
