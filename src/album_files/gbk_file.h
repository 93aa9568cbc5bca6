#pragma once
// A whole GBK text file the album names, read at once.
#include <QString>

namespace Gbk {
// Reads a whole GBK text file the album names (a profile file), as AlbumFile
// opens it: a regular file inside the album, at most
// AlbumFileSize::kProfileBytes; false when there is none such. A read that
// fails or comes short throws AlbumText::unreadableMessage().
bool readFile(const QString& path, QString& text);
}  // namespace Gbk
