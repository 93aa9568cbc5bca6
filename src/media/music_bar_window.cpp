/*
 * Turns the clicks on a strip of five flat buttons into playback of the viewer's background music.
 * The caption of FlatSpeedButton7 is itself the on/off state, and the other four buttons do
 * nothing unless it reads kOn. They work out a new BrowserSongIndex with songAfter and start that
 * song through Form37 and ViewerMusic; when the start fails, Form37's notify handler takes over.
 * FlatSpeedButton7 also starts and stops the timers of Form46 and Form37 and saves the new state.
 * Form37 and Form46 must exist before a button is pressed.
 */
#include "media/music_bar_window.h"

#include "app/start_state.h"
#include "media/lyrics_bar_window.h"
#include "media/viewer_keys.h"
#include "media/viewer_music.h"
#include "media/viewer_settings_window.h"
#include "media/viewer_window.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/user_prefs.h"
#include "platform/vcl_font.h"

TForm39* Form39 = nullptr;

namespace {
struct SongButton {
  SpeedButton* TForm39::*button;
  const char* name;
  const char* caption;
  int left;
  void (TForm39::*click)();
};
const SongButton kButtons[] = {
    {&TForm39::FlatSpeedButton5, "FlatSpeedButton5", "|<", 0, &TForm39::FlatSpeedButton5Click},
    {&TForm39::FlatSpeedButton6, "FlatSpeedButton6", "<", 40, &TForm39::FlatSpeedButton6Click},
    {&TForm39::FlatSpeedButton7, "FlatSpeedButton7", "|>", 80, &TForm39::FlatSpeedButton7Click},
    {&TForm39::FlatSpeedButton8, "FlatSpeedButton8", ">", 120, &TForm39::FlatSpeedButton8Click},
    {&TForm39::FlatSpeedButton9, "FlatSpeedButton9", ">|", 160, &TForm39::FlatSpeedButton9Click},
};
// These texts are compared as well as shown. The "|>" in FlatSpeedButton7's row above must equal
// kOff, or the first press would stop the music instead of starting it.
const QString kOn = QStringLiteral("||");
const QString kOff = QStringLiteral("|>");
}  // namespace

TForm39::TForm39(QWidget* parent) : Form("Form39", parent) {
  SetCaption(QStringLiteral("音乐控制条"));
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetFloatsOverFullScreen(Form27);  // above the full-screen viewer, under a window manager too
  SetAlphaBlend(true);
  SetAlphaBlendValue(180);
  SetClientWidth(201);
  SetClientHeight(25);
  const VclFont font;  // "宋体", 13 pixels high
  setFont(font.toQFont());
  // The buttons are 41 wide but 40 apart, so neighbours share a border column and the last ends at
  // 160 + 41 = 201, the client width.
  for (const SongButton& b : kButtons) {
    auto* button = new SpeedButton(this, QString::fromLatin1(b.name));
    button->setCaption(QString::fromUtf8(b.caption));
    button->setFlat(true);
    button->setFontProps(font);
    button->setBounds(b.left, 0, 41, 25);
    const auto click = b.click;
    connect(button, &SpeedButton::clicked, this, [this, click] { guard([&] { (this->*click)(); }); });
    this->*b.button = button;
  }
  FormCreate();
}

// With 5 songs, Previous from 0 gives 4, Next from 4 gives 0, and Last from 4 stays at 4.
int TForm39::songAfter(SongStep step, int index, int count) {
  switch (step) {
    case SongStep::First: return 0;
    case SongStep::Previous:
      // Tested before the wrap below: with an empty playlist, index 0 is greater than -1 and gives
      // 0, where the wrap would give -1.
      if (index > count - 1) return 0;
      if (index <= 0) return count - 1;
      return index - 1;
    case SongStep::Next: return index < count - 1 ? index + 1 : 0;
    case SongStep::Last: return index < count - 1 ? count - 1 : index;
  }
  return index;
}

void TForm39::pressSongButton(SongStep step) {
  if (FlatSpeedButton7->caption() != kOn) return;
  try {
    // Stored before the start is tried, so after a failure the index already names the song that
    // failed.
    BrowserSongIndex = songAfter(step, BrowserSongIndex, Form37->SongCount());
    try {
      Form37->SelectSong(BrowserSongIndex);
      ViewerMusic::StartSong();
      ViewerMusic::ShowSongName(Form37->SongEntry(BrowserSongIndex));
    } catch (const Error&) {
      // The song timer tries the song after it (in viewer mode, music on).
      Form37->Timer1->setEnabled(false);
      Form37->MediaPlayer1Notify();
    }
  } catch (const Error&) {
  }
  // After the last song nothing further is tried.
  if (step == SongStep::Last) Form37->Timer1->setEnabled(false);
}

void TForm39::FlatSpeedButton5Click() { pressSongButton(SongStep::First); }
void TForm39::FlatSpeedButton6Click() { pressSongButton(SongStep::Previous); }
void TForm39::FlatSpeedButton8Click() { pressSongButton(SongStep::Next); }
void TForm39::FlatSpeedButton9Click() { pressSongButton(SongStep::Last); }

void TForm39::FlatSpeedButton7Click() {
  try {
    if (FlatSpeedButton7->caption() == kOff) {
      // Switched before play() is tried: if that fails, the music still counts as on and the song
      // timer takes over.
      FlatSpeedButton7->setCaption(kOn);
      Form46->Timer1->setEnabled(true);
      try {
        // Plays on from where the music stopped.
        Form37->MediaPlayer1->play();
        ViewerMusic::ShowSongName(Form37->SongEntry(BrowserSongIndex));
      } catch (const Error&) {
        // Nothing open yet (right after the start): the song timer starts the next song.
        Form37->Timer1->setEnabled(true);
        ViewerMusic::ShowSongName(Form37->SongEntry(BrowserSongIndex));
      }
    } else {
      Form46->Timer1->setEnabled(false);
      FlatSpeedButton7->setCaption(kOff);
      // A song start still waiting on this timer would set the music going again after the stop.
      Form37->Timer1->setEnabled(false);
      Form37->MediaPlayer1->stop();
    }
  } catch (const Error&) {
  }
  // Has its own try block, so the state is saved even when playback failed above.
  try {
    UserPrefs prefs;
    if (prefs.OpenKey()) prefs.WriteBool(QStringLiteral("play"), FlatSpeedButton7->caption() == kOn);
  } catch (const Error&) {
  }
}

void TForm39::keyPressEvent(QKeyEvent* event) {
  if (!ViewerKeys::keyPressEvent(event)) Form::keyPressEvent(event);
}

void TForm39::keyReleaseEvent(QKeyEvent* event) {
  if (!ViewerKeys::keyReleaseEvent(event)) Form::keyReleaseEvent(event);
}
