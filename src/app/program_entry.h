#pragma once
// The program's entry (`main` calls it with its arguments): the start window
// first and its start, the event loop, then the end. Every way out of it
// (a refused album before any window, the end of the event loop) ends the
// program's windows and threads before the application object goes.
int RunProgram(int argc, char** argv);
