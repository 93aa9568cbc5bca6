// The viewer's way from picture to picture: next and previous, first and
// last, the slide show with its transitions and settings, auto play, the
// control bar switch, help and exit. In viewer mode the steps walk the folder
// picture list; in album play they walk the album's sub items through the
// main window's stepper, whose item activations load the pictures.
#include "album_files/picture_files.h"
#include "app/start_window.h"
#include "dialogs/help_window.h"
#include "media/folder_picture_list.h"
#include "media/music_bar_window.h"
#include "media/picture_manager_window.h"
#include "media/ptt_picture.h"
#include "media/song_bar_window.h"
#include "media/transition_view.h"
#include "media/viewer_bar_window.h"
#include "media/viewer_settings_window.h"
#include "media/viewer_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/speed_button.h"
#include "platform/timer.h"
#include "platform/user_prefs.h"
#include "player/main_window.h"
#include "player/picture_browser.h"

namespace {

bool viewerMode() { return Form1 && !Form1->Edit5->text().isEmpty(); }
bool musicOn() { return viewerMode() && Form37 && Form37->XP_CheckBox1->isChecked(); }

bool kindIs(const QString& path, const char* name) {
  return path.right(3).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The next (+1) or previous (-1) index of a list of n entries, wrapping.
int stepIndex(int index, int delta, int n) {
  int i = index + delta;
  if (i > n - 1) i = delta > 0 ? 0 : n - 1;
  if (i < 0) i = n - 1;
  return i;
}

// The slide interval items: (item, interval in ms, `picshow3`).
struct IntervalRow {
  QAction* Tform27::*item;
  int interval;
  int picshow3;
};
constexpr IntervalRow kIntervals[] = {
    {&Tform27::N51, 5000, 1},   {&Tform27::N101, 10000, 2}, {&Tform27::N151, 15000, 3},
    {&Tform27::N201, 20000, 4}, {&Tform27::N251, 25000, 5}, {&Tform27::N301, 30000, 6},
    {&Tform27::N110, 60000, 7},
};

}  // namespace

void Tform27::WritePreference(const QString& name, int value) {
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  prefs.WriteInteger(name, value);
  prefs.CloseKey();
}

// ---- next and previous

void Tform27::StepFolder(int delta, int targets) {
  ViewerFileIndex = stepIndex(ViewerFileIndex, delta, FileListBox1->count());
  LoadViewerPicture(FileListBox1->path(ViewerFileIndex), targets);
}

void Tform27::N1Click() {
  // An empty folder list gives no picture to go to: nothing happens.
  if (viewerMode() && FileListBox1->isEmpty()) return;
  StopAutoPlay();
  ReleaseAutoSize();
  if (viewerMode()) {
    StepFolder(+1, BothTargets);
    if (!kindIs(FileListBox1->entry(ViewerFileIndex), "jpg")) UpdateManagerPreview();
  } else if (Form3) {
    Form3->SpeedButton44Click();
  }
  AfterStep();
}

void Tform27::N2Click() {
  if (viewerMode() && FileListBox1->isEmpty()) return;
  StopAutoPlay();
  ReleaseAutoSize();
  if (viewerMode())
    StepFolder(-1, BothTargets);
  else if (Form3)
    Form3->SpeedButton43Click();
  AfterStep();
}

void Tform27::UpdateManagerPreview() {
  if (!Form42 || !Form42->isVisible()) return;
  NeedScreenDecode();
  Form42->Image13->setPicture(Image1->picture());
  Form42->Label13->setCaption(FileListBox1->entry(ViewerFileIndex));
}

void Tform27::ShowFirstOrLast(bool last) {
  StopAutoPlay();
  if (viewerMode() && FileListBox1->isEmpty()) return;
  ReleaseAutoSize();
  if (!viewerMode()) {
    if (Form3) {
      if (last)
        Form3->SpeedButton34Click();
      else
        Form3->SpeedButton33Click();
      Form3->SpeedButton44Click();
    }
  } else {
    ViewerFileIndex = last ? std::max(0, FileListBox1->count() - 1) : 0;
    LoadViewerPicture(FileListBox1->path(ViewerFileIndex), BothTargets);
  }
  AfterStep();
}

void Tform27::AlbumStepWithWrap() {
  if (!Form3) return;
  const QString last = Form3->Edit6->text();  // AlbumStepLastLink
  Form3->SpeedButton44Click();
  if (Form3->Edit6->text() == last) {
    // The end of the album: on from its first page.
    Form3->SpeedButton33Click();
    Form3->SpeedButton44Click();
  }
}

// ---- auto play

void Tform27::ToggleAutoPlay() {
  SpeedButton* state = Form38 ? Form38->FlatSpeedButton7 : nullptr;
  const bool running = state ? state->caption() != QLatin1String("|>") : Timer4->enabled();
  if (running) {
    if (state) state->setCaption(QStringLiteral("|>"));
    Timer4->setEnabled(false);
    N27->setChecked(false);
  } else {
    if (state) state->setCaption(QStringLiteral("||"));
    Timer4->setInterval(Timer3->interval());
    Timer4->setEnabled(true);
    N27->setChecked(true);
  }
}

void Tform27::N27Click() { ToggleAutoPlay(); }

void Tform27::Timer4Timer() {
  for (Timer* t : {Timer5, Timer6, Timer7, Timer8}) t->setEnabled(false);
  ReleaseAutoSize();
  // A picture that cannot be shown is said aside: the show goes on with the
  // next one at the next tick, and no box waits for a person meanwhile.
  try {
    if (viewerMode()) {
      if (FileListBox1->isEmpty()) return;
      StepFolder(+1, BothTargets);
    } else {
      AlbumStepWithWrap();
    }
  } catch (const Error& e) {
    Services::messages().showErrorAside(e.message());
    return;
  }
  AfterStep();
}

// ---- slide show

void Tform27::StartSlideShow() {
  StopAutoPlay();
  for (Form* bar : std::initializer_list<Form*>{Form38, Form39, Form40})
    if (bar) bar->Hide();
  NeedScreenDecode();
  GiveTransitionTheCentre();
  PicShow1->setStyle(PlatformRandom::Random(150));
  PicShow1->start();
  PicShow1->setStyle(PlatformRandom::Random(150));
  PicShow1->start();  // ignored while the first one runs
  Timer2->setEnabled(false);
  PicShow1->show();
  PicShow1->raise();
  Timer3->setEnabled(true);
  RestoreSystemCursors();
  if (viewerMode()) {
    pendingPreload_ = true;
    ScheduleBackground();
  }
}

void Tform27::Timer3Timer() {
  if (PicShow1->busy()) return;  // waits for the next interval
  if (N20->isChecked()) PicShow1->clear();
  // As in the auto play: a picture that fails is said aside, the next tick
  // goes on with the next one.
  try {
    if (viewerMode()) {
      if (FileListBox1->isEmpty()) return;
      ViewerFileIndex = stepIndex(ViewerFileIndex, +1, FileListBox1->count());
      const QString path = FileListBox1->path(ViewerFileIndex);
      if (kindIs(path, "ptt") || kindIs(path, "jpg") || kindIs(path, "bmp")) {
        LoadViewerPicture(path, TargetPicShow1);
      } else {
        const Picture p = loadPicture(path, QSize(), AlbumFile::Place::Chosen);  // by its extension, as the platform knows them
        PicShow1->setPicture(p.image, p.size);
      }
    } else {
      AlbumStepWithWrap();
    }
  } catch (const Error& e) {
    Services::messages().showErrorAside(e.message());
    return;
  }
  int style = PlatformRandom::Random(150);
  if (style == 0) style = 1;
  PicShow1->setStyle(style);
  PicShow1->start();
  Timer3->setEnabled(false);
}

void Tform27::PicShow1Complete() {
  for (const IntervalRow& row : kIntervals)
    if ((this->*row.item)->isChecked()) Timer3->setInterval(row.interval);
  Timer3->setEnabled(true);
}

void Tform27::ShowBarsAfterSlideShow() {
  if (!N26->isChecked()) return;
  if (Form38) Form38->Show();
  if (musicOn() && Form39) Form39->Show();
}

void Tform27::EndSlideShow() {
  if (viewerMode() && !FileListBox1->isEmpty() && ViewerFileIndex >= 0 && ViewerFileIndex < FileListBox1->count()) {
    const QString path = FileListBox1->path(ViewerFileIndex);
    LoadViewerPicture(path, kindIs(path, "ptt") ? BothTargets : TargetImage1);
  }
  PicShow1->hide();
  PicShow1->stop();
  N3->setChecked(false);
  Timer3->setEnabled(false);
  Timer1->setEnabled(true);
  SetHandCursor(false);
  ShowBarsAfterSlideShow();
}

void Tform27::N18Click() { EndSlideShow(); }

void Tform27::N3Click() {
  if (N3->isChecked()) {
    StartSlideShow();
    return;
  }
  StopAutoPlay();
  for (Form* bar : std::initializer_list<Form*>{Form38, Form39, Form40})
    if (bar) bar->Hide();
  PicShow1->stop();
  Timer3->setEnabled(false);
  PicShow1->hide();
  Timer1->setEnabled(true);
  SetHandCursor(false);
}

// ---- slide show settings

void Tform27::N14Click() {
  PicShow1->setStretch(false);
  PicShow1->setStretchFine(false);
  WritePreference(QStringLiteral("picshow1"), 0);
}

void Tform27::N15Click() {
  PicShow1->setStretch(true);
  PicShow1->setStretchFine(true);
  WritePreference(QStringLiteral("picshow1"), 1);
}

void Tform27::N16Click() {
  PicShow1->setStretch(true);
  PicShow1->setStretchFine(false);
  WritePreference(QStringLiteral("picshow1"), 2);
}

void Tform27::N20Click() { WritePreference(QStringLiteral("picshow2"), N20->isChecked() ? 1 : 0); }

void Tform27::ApplySlideInterval(int picshow3) {
  for (const IntervalRow& row : kIntervals)
    if (row.picshow3 == picshow3) {
      Timer3->setInterval(row.interval);
      for (const IntervalRow& other : kIntervals) (this->*other.item)->setChecked(other.picshow3 == picshow3);
    }
}

void Tform27::ChooseInterval(int picshow3) {
  ApplySlideInterval(picshow3);
  WritePreference(QStringLiteral("picshow3"), picshow3);
}

void Tform27::N51Click() { ChooseInterval(1); }
void Tform27::N101Click() { ChooseInterval(2); }
void Tform27::N151Click() { ChooseInterval(3); }
void Tform27::N201Click() { ChooseInterval(4); }
void Tform27::N251Click() { ChooseInterval(5); }
void Tform27::N301Click() { ChooseInterval(6); }
void Tform27::N110Click() { ChooseInterval(7); }

// ---- control bar, help, exit

void Tform27::N26Click() {
  if (N26->isChecked()) {
    if (musicOn() && Form39) Form39->Show();
    if (Form38) Form38->Show();
  } else {
    if (Form39) Form39->Hide();
    if (Form38) Form38->Hide();
  }
  WritePreference(QStringLiteral("comm"), N26->isChecked() ? 1 : 0);
}

void Tform27::N24Click() {
  setEnabled(false);
  if (Form39) Form39->setEnabled(false);
  if (Form38) Form38->setEnabled(false);
  if (Form41) {
    Form41->SetLeft(roundHalfEven(width() / 2.0 - Form41->Width() / 2.0));
    Form41->SetTop(roundHalfEven(height() / 2.0 - Form41->Height() / 2.0));
  }
  Services::messages().beep();
  if (Form41) Form41->Show();
}

void Tform27::N25Click() { N24Click(); }

void Tform27::N13Click() {
  if (!viewerMode()) {
    Close();
    return;
  }
  RestoreSystemCursors();
  if (Form42 && Form42->isVisible())
    HandOverToManager();
  else if (Form1)
    Form1->Close();
}
