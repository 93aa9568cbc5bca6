// The picture reader target runs without the loader's decodes ahead: loading a
// bitmap always reads the file itself.
#include "platform/picture_decodes.h"

PictureDecodes* PictureDecodes::current() { return nullptr; }

std::optional<QImage> PictureDecodes::takeBitmap(const QString&) { return std::nullopt; }
