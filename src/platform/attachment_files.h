#pragma once
// Embedded object files ("\soft.dat", "\soft2.dat", "\egis.dat"): the album's
// attachment, the settings window's attachment and the screen saver object.
//
// On disk: a 12-byte header, "BDOC" (0x434F4442 little-endian), the draw aspect
// (32-bit, 1 content, 4 icon) and N (32-bit), then N bytes of object. Ours:
// "TSLYATT1", a 32-bit little-endian name length (1..1024), the UTF-8 base
// name, a 32-bit data length, the file's bytes (N = 16 + name + data). Files of
// existing albums hold a compound file there instead (platform/compound_object.h).
//
// Nothing in an object file is ever run by us: opening extracts the file into a
// new private folder and hands it to the shell service, which asks before a
// program or launcher.
#include <QByteArray>
#include <QString>
#include <memory>

struct Attachment {
  quint32 drawAspect = 1;  // 1 content, 4 icon
  QString fileName;        // base name of the attached file
  QByteArray data;         // its bytes
};

class AttachmentService {
 public:
  virtual ~AttachmentService() = default;
  // Reads an object file. Raises Error "Invalid stream format" for a wrong
  // signature, a length past the end or a payload of no known kind.
  virtual Attachment read(const QString& path) = 0;
  // Writes the object file in our format, atomically; raises Error on failure.
  virtual void write(const QString& path, const Attachment& attachment) = 0;
  // Reads the file, extracts the attached file into a new private folder under
  // the cache location + "/attachments/" (mode 0600, never executable) and opens
  // it through Services::shell().openFile. Raises Error when it cannot.
  virtual void open(const QString& path) = 0;
};

namespace AttachmentFormat {
// Reads the bytes of an object file; `stem` names an object handed out whole
// ("soft" gives "soft.doc"). Raises Error "Invalid stream format".
Attachment parse(const QByteArray& bytes, const QString& stem);
// The bytes of an object file in our format, the name cleaned to a base name.
// Raises Error "文件太大，不能作为附件！" when the file does not fit N.
QByteArray encode(const Attachment& attachment);
}  // namespace AttachmentFormat

namespace Services {
AttachmentService& attachments();
// Tests replace the service; nullptr restores the real one.
void setAttachments(std::unique_ptr<AttachmentService> s);
}  // namespace Services
