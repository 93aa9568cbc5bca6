#pragma once
// The main window's activation (TForm3.FormActivate). The first block runs
// once, until it has run to its end (marker TForm3.Edit4 "Kestrune"): popup
// menus by mode, ProjectIni on TForm1.Edit1 + TForm1.Edit2, the CD-album state,
// the window region in ErrMode, the first button link file, the start-up press
// in play mode and the rim window. The music block runs once too (marker
// TForm3.Edit3, written again by every activation): the first song of [song].
class TForm3;

namespace MainWindowActivation {

void activate(TForm3& form);

// Draws the main window once off the screen while it is still hidden (the
// start window shows), so that what its first paint needs (pictures at their
// boxes' sizes, frames, text) is ready when it appears.
void paintAhead(TForm3& form);

}  // namespace MainWindowActivation
