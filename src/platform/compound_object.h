#pragma once
// Embedded objects of albums made on Windows: the object part of an object file
// holds a compound file (OLE structured storage). A packaged file comes out as
// itself; any other object is handed out whole, as a compound file named after
// its class ("soft.doc", "soft.xls", "soft.ppt", "soft.bin").
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

class QFile;

namespace CompoundObject {

// True when the bytes start with the compound file signature D0 CF 11 E0 A1 B1 1A E1.
bool looksLikeCompoundFile(const QByteArray& object);

// The object of the compound file that is the `size` bytes of the open `file`
// from `offset`, read from the file itself by libgsf as it needs them, never
// all at once; `file` stays open while the reader lives. `stem` names an
// object kept whole. Raises Error "Invalid stream format" when the bytes do
// not open as a compound file or a packaged file's lengths run past its
// stream, and an Error saying why when libgsf cannot be used.
class Reader {
 public:
  Reader(const QFile& file, qint64 offset, qint64 size, const QString& stem);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  const QString& fileName() const { return fileName_; }
  qint64 size() const { return size_; }  // bytes of the object handed out
  // The first `n` bytes of the object handed out (all of a shorter one).
  // Raises "Invalid stream format" when they cannot be read.
  QByteArray head(qint64 n);
  // Hands the object handed out to `sink` in pieces. Raises "Invalid stream
  // format" when it cannot be read; false when the sink refused a piece.
  bool copyTo(const std::function<bool(QByteArrayView)>& sink);

  struct Inputs;

 private:
  std::unique_ptr<Inputs> inputs_;
  QString fileName_;
  qint64 size_ = 0;
};

}  // namespace CompoundObject
