#pragma once
// The program's shutdown (the start window's close): the screen resolution the
// album changed comes back, the player's state is stored per user, and the
// instance that a test run started resets the mode keys and starts the designer
// again.
class TForm1;

class Shutdown {
 public:
  explicit Shutdown(TForm1& window) : f_(window) {}
  void run();

 private:
  void storeViewerSong();
  void restoreResolution();
  void storePlayerState();
  void endTestRun();

  TForm1& f_;
};
