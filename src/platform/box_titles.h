#pragma once
// The titles of the program's message boxes and small dialogs. A desktop
// numbers windows that carry the same title ("tessaly <2>": KWin) and cuts a
// title that does not fit beside its caption buttons. A box the program
// gives no caption of its own (the program's name) carries the album's name,
// or the program's name where a window of the program already carries the
// album's; and every box and input box is wide enough for its title.
#include <QString>

class QDialog;

namespace BoxTitles {

// The album's name (the built player's own name, or the album folder's);
// empty without an album (the picture viewer).
void setAlbumName(const QString& name);

// The title for a box with this caption: the caption itself when it is one of
// its own; for the program's name (or none) the first of the album's name and
// the program's name that no shown window of the program carries, else the
// program's name.
QString titleFor(const QString& caption);

// The width a window needs for `title` beside a desktop's caption buttons.
int roomFor(const QString& title);

// The dialog (a message box, an input box) at least as wide as its title
// needs.
void keepRoom(QDialog& dialog);

}  // namespace BoxTitles
