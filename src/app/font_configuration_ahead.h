#pragma once
// Reads the desktop's font configuration on a thread of its own while the
// application starts. The first text the start window lays out (its hidden
// edits) would otherwise wait for it on the GUI thread before the first paint.
// The font database reads the same configuration later and finds it loaded.
namespace FontConfigurationAhead {

// Starts the read (once), before the application object exists.
void start();
// Waits for the read: the program's end, before the application object goes
// (Qt's font database frees the configuration with it).
void finish();

}  // namespace FontConfigurationAhead
