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

}  // namespace MainWindowActivation
