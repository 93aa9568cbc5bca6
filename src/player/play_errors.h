#pragma once
// Errors met while the album plays. Nothing in play stops the album: what
// fails then (a picture, a link or text file that cannot be read, a song or a
// sound) is said aside, in a box that takes no focus and blocks nothing
// (MessageService::showErrorAside), once while it shows, and the album goes
// on; a late one whose page went is not said (player/sub_control_page.h). In
// the designer such an error is the error box, the answer to a command.
#include <QString>

namespace PlayErrors {

// Whether the album plays: [sys] keep of the project file in use is "true"
// (while the main window has none yet, the start's and its loader's).
bool inPlay();

// An error of what the album shows: aside in play, else the error box.
void say(const QString& text);

}  // namespace PlayErrors
