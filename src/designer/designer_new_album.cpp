// The designer's "新建" and the purge step of a new album.
#include "app/start_window.h"
#include "designer/album_purge.h"
#include "designer/designer_window.h"
#include "designer/new_album_template.h"
#include "designer/new_album_window.h"
#include "designer/self_relaunch.h"

void TForm6::N23Click() {
  DesignerStepAside();
  if (Form36) Form36->Show();
}

// A tick with PurgeCount at 1 or more runs one purge step; below 1 it stops the timer and
// relaunches.
void TForm6::Timer4Timer() {
  const auto restart = [this] {
    Timer4->setEnabled(false);
    SelfRelaunch(NewAlbumTemplate::restartFailedText());
    if (Form1) Form1->Close();
  };
  if (PurgeCount < 1) {
    restart();
    return;
  }
  try {
    AlbumPurge::step();
  } catch (...) {
    // A failed step ends in the same restart, and the error still reaches the caller.
    restart();
    throw;
  }
}
