#pragma once
// The whole program with fake services, for the targets that play an album:
// an offscreen application on a play-time album in fuzzAlbum() (with its
// "data" folder and a "\sys.dat" that keeps its files), per-user settings
// under the fuzz folder, every window made and the loader's history reset.
// The application and the services live as long as the process.
void startFuzzAlbum(int* argc, char*** argv);
