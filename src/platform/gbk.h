#pragma once
// The GBK code page of the album's text files (Chinese Windows, code page 936).
#include <QByteArray>
#include <QString>

namespace Gbk {
// Decodes GBK bytes. Throws Error when this Qt build has no GBK codec.
QString decode(const QByteArray& bytes);
// Encodes in GBK; a character GBK lacks is written in GB18030, never as '?'.
QByteArray encode(const QString& text);
// Reads a whole GBK text file; false when it cannot be read.
bool readFile(const QString& path, QString& text);
}  // namespace Gbk
