#pragma once
// The small pictures of the controls palette's items, drawn by our own code.
#include <QImage>

namespace PalettePictures {
QImage mainPicture();        // 58 x 58: a framed photo marked "主"
QImage subPicture();         // 58 x 58: a framed photo marked "副"
QImage decorationPicture();  // 48 x 48: an ornament
QImage framePicture();       // 65 x 41: an empty frame
QImage logoPicture();        // 80 x 69: the palette's sign
}  // namespace PalettePictures
