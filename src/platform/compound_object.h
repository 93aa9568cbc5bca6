#pragma once
// Embedded objects of albums made on Windows: the object part of an object file
// holds a compound file (OLE structured storage). A packaged file comes out as
// itself; any other object is handed out whole, as a compound file named after
// its class ("soft.doc", "soft.xls", "soft.ppt", "soft.bin").
#include <QByteArray>
#include <QString>

struct Attachment;

namespace CompoundObject {

// True when the bytes start with the compound file signature D0 CF 11 E0 A1 B1 1A E1.
bool looksLikeCompoundFile(const QByteArray& object);

// Reads a compound file's object into `out` (name and data; the draw aspect is
// left alone). `stem` names an object kept whole. Raises Error "Invalid stream
// format" when the bytes do not open as a compound file or a packaged file's
// lengths run past its stream.
void read(const QByteArray& object, const QString& stem, Attachment& out);

}  // namespace CompoundObject
