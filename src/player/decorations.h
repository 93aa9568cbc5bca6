#pragma once
// The decoration pictures (Image3..Image7, sections pic1..pic5) and frames
// (Shape2..Shape6, sections shape1..shape5) of the main window:
//  - a press marks the drag start (DragStartX/Y and the pointer on screen);
//  - a move: at play time, with the left button held, the windows whose
//    switches are on follow the pointer ([form3] cango, [rimform] go,
//    [form14] wecango); in every mode [form15] wecango moves the system
//    settings window; then the hover sound is armed and the restorer runs.
//    While the designer shows a picture follows the mouse with "移动" ticked,
//    becomes the current section and sets the picture menu's marks; a frame
//    follows the mouse in every mode while the frame dialog's "移动" is
//    ticked, and becomes the current section;
//  - a right click on a frame in design mode opens the frame dialog on it
//    when it is the current section.
#include <Qt>

class TForm3;
namespace ControlSections { struct Row; }

namespace Decorations {

void mouseDown(TForm3& form, const ControlSections::Row& row, int x, int y);
void mouseMove(TForm3& form, const ControlSections::Row& row, Qt::MouseButtons buttons, int x, int y);
void contextPopup(TForm3& form, const ControlSections::Row& row);

}  // namespace Decorations
