#pragma once
// Compound files (OLE structured storage) made with libgsf's writer, as the
// object files of albums made on Windows hold them.
#include <QByteArray>
#include <QList>
#include <array>

namespace CompoundFixture {

struct Stream {
  QByteArray name;
  QByteArray data;
};
using ClassId = std::array<unsigned char, 16>;

// A compound file with the given root streams and, when set, root class id.
QByteArray make(const QList<Stream>& streams, const ClassId* classId = nullptr);
// A Package object: its "\1Ole10Native" stream holds the file (GBK label and source path).
QByteArray package(const QByteArray& label, const QByteArray& sourcePath, const QByteArray& data);
// An object file: "BDOC", the draw aspect, N, then the object.
QByteArray objectFile(quint32 drawAspect, const QByteArray& object);

}  // namespace CompoundFixture
