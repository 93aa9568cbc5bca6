#pragma once
// Media paths of the album as the loader uses them: the media base folder
// (TForm1.Edit1, empty for a CD album) followed by the stored value. A file is
// used only when it exists. A picture that exists but cannot be read is said
// (PlayErrors::say: aside when the album plays, else the error box) and
// treated like a missing file: the control keeps what it showed and the load
// goes on. So is one the album's read rule refuses though it stands in the
// album folder (a link that is absolute or leads out of it, a link loop, a
// FIFO): said once in a run, with the file and why.
#include <QString>

class Image;
class SpeedButton;
struct PictureLayout;

namespace MediaFiles {

// The media base folder (TForm1.Edit1).
QString base();
// The file a stored value names, or an empty string when no such file exists.
QString existing(const QString& stored);

// Loads the picture of the stored path into the box; false when nothing was
// loaded (no file, or a file that could not be read: reported).
bool loadPicture(Image* image, const QString& stored);
// The same, decoded for the box shown as `shownAs` (the style the caller
// gives it after the picture).
bool loadPicture(Image* image, const QString& stored, const PictureLayout& shownAs);
// Loads a button glyph (a Windows bitmap) the same way.
bool loadGlyph(SpeedButton* button, const QString& stored);

}  // namespace MediaFiles
