#pragma once
// The GBK code page of the album's text files (Chinese Windows, code page 936).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Gbk {
// Whether every byte is below 0x80 (ASCII reads the same in GBK and Latin-1).
bool isAscii(QByteArrayView bytes);
// Decodes GBK bytes (and the four-byte GB18030 forms encode() writes for
// characters GBK lacks). How one text decodes never depends on the texts
// decoded before it. Throws Error when this Qt build has no GBK codec.
QString decode(QByteArrayView bytes);
// Encodes in GBK; a character GBK lacks is written in GB18030, never as '?'.
QByteArray encode(const QString& text);
}  // namespace Gbk
