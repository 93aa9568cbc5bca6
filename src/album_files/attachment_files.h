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
// An object file is read header first: a header that claims more than the
// file holds, or more than our writer ever writes (N is a signed 32-bit
// field), is refused before anything else is read, and the attached file is
// copied out in pieces, never held whole; so is a file being attached.
//
// Nothing in an object file is ever run by us: opening hands the attached file
// to the desktop, in this order, nothing written before the last checks:
//  1. its kind is judged by its name and first bytes (LinkedFileKind);
//  2. a file larger than the room of the cache (AttachmentCache::room) is
//     refused: "无法打开附件“<name>”。磁盘空间不足：需要 <n> MB，可用 <m> MB。";
//  3. one that may run something asks "是否运行程序“<the path it will have>”？";
//     否 leaves nothing behind;
//  4. it is copied into a new private folder of the cache
//     (AttachmentCache::newFolder; mode 0600, never executable): at once when
//     small, else on a worker behind a progress window (CopyProgress), whose
//     取消 leaves nothing behind;
//  5. the shell service opens the copy: without a second question when one
//     was asked, else judging the copy itself again. A copy nothing opened is
//     removed; an opened one stays until a later start (AttachmentCache).
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

#include "album_files/album_file.h"

class QFile;
class QIODevice;
namespace CompoundObject {
class Reader;
}

struct Attachment {
  quint32 drawAspect = 1;  // 1 content, 4 icon
  QString fileName;        // base name of the attached file
  QString source;          // the file whose bytes are attached
};

class AttachmentService {
 public:
  virtual ~AttachmentService() = default;
  // Writes the object file in our format, atomically, the attached file
  // copied into it in pieces; raises Error on failure (the attached file
  // cannot be read, has changed its size, or the object cannot be written).
  virtual void write(const QString& path, const Attachment& attachment) = 0;
  // Opens the object file through AlbumFile (`place`; a missing file, or one
  // the album names outside the album, raises "Cannot open file"), reads it
  // header first (a damaged one raises "Invalid stream format") and hands
  // the attached file to the desktop as above. Raises Error when it cannot.
  virtual void open(const QString& path, AlbumFile::Place place = AlbumFile::Place::Album) = 0;
  // The same for an attached file the person's own object container holds,
  // read from its source (no object file is written for it).
  virtual void openHeld(const Attachment& held) = 0;
};

namespace AttachmentFormat {

// A file name safe to create from a stored one: its base name only, no
// separators or control characters, no leading dot ("attachment.bin" when
// nothing is left).
QString cleanName(const QString& name);

// Copies `size` bytes of `in` from where it is into `sink`, in pieces.
// Raises Error(`shortRead`) when `in` ends early; false when the sink refused
// a piece.
bool copyPieces(QIODevice& in, qint64 size, const std::function<bool(QByteArrayView)>& sink,
                const QString& shortRead);

// Whether a file of `bytes` bytes named `fileName` fits one object.
bool fits(qint64 bytes, const QString& fileName);

// Hands the object file of `attachment` to `sink` piece by piece, the
// attached file copied in pieces; the name cleaned to a base name. Raises
// Error "文件太大，不能作为附件！" when the file does not fit N, and Error when
// the attached file cannot be read whole; false when the sink failed.
bool write(const Attachment& attachment, const std::function<bool(QByteArrayView)>& sink);

// An object file read header first from the open `file` (from its start),
// which stays open while the reader lives. Raises Error "Invalid stream
// format" for a wrong signature, a length past the end of the file or past
// our writer's cap, or a payload of no known kind; `stem` names an object
// handed out whole ("soft" gives "soft.doc").
class Reader {
 public:
  Reader(QFile& file, const QString& stem);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  quint32 drawAspect() const { return drawAspect_; }
  const QString& fileName() const { return fileName_; }
  qint64 size() const { return size_; }  // bytes of the attached file
  // The first `n` bytes of the attached file (all of a shorter one). Raises
  // "Invalid stream format" when the object file ends early.
  QByteArray head(qint64 n);
  // Hands the attached file to `sink` in pieces. Raises "Invalid stream
  // format" when the object file ends early; false when the sink refused a
  // piece.
  bool copyTo(const std::function<bool(QByteArrayView)>& sink);
  // The same into `out`; false when a write failed.
  bool copyTo(QIODevice& out);

 private:
  QFile& file_;
  quint32 drawAspect_ = 1;
  QString fileName_;
  qint64 start_ = 0;  // where our object's data begins in the file
  qint64 size_ = 0;
  std::unique_ptr<CompoundObject::Reader> compound_;
};

}  // namespace AttachmentFormat

// The real service is album_files/attachment_service.cpp.
namespace Services {
AttachmentService& attachments();
// Tests replace the service; nullptr restores the real one.
void setAttachments(std::unique_ptr<AttachmentService> s);
}  // namespace Services
