#pragma once
// The program's shutdown (the start window's close): the screen resolution the
// album changed comes back, the player's state is stored per user, and the
// instance that a test run started resets the mode keys and starts the designer
// again.
//
// finishProgram is the program's end itself, the one way out of the entry.
class TForm1;

class Shutdown {
 public:
  explicit Shutdown(TForm1& window) : f_(window) {}
  void run();

  // Every way out of the program ends here before the application object
  // goes (app/program_entry.cpp), whether windows were made or not: the
  // windows go (each ends the work of its own threads), what was written is
  // saved, and every other piece of work on another thread is cancelled where
  // it has not begun and waited for where it has: the save-leftover clean-up,
  // picture decodes and the readers' loading, the viewer's first decode, any
  // task of Qt's shared pool, the read of Qt's translations and of the font
  // configuration. Nothing of the program runs on another thread afterwards.
  static void finishProgram();

 private:
  void storeViewerSong();
  void restoreResolution();
  void storePlayerState();
  void endTestRun();

  TForm1& f_;
};
