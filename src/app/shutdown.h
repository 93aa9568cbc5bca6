#pragma once
// The program's shutdown (the start window's close): the screen resolution the
// album changed comes back, the player's state is stored per user, and the
// instance that a test run started resets the mode keys and starts the designer
// again. In viewer mode (the program started on a picture) only the viewer's
// background song is stored.
//
// The end of the process itself (threads, saves) is app/program_entry.cpp's.
namespace Shutdown {
void run(bool viewerMode);
}
