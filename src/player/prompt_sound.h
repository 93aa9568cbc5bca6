#pragma once
// The prompt sound (TForm3.Button5Click): plays the click or hover sound its
// caller has just given the click-sound player TForm3.MediaPlayer1, when the
// mode and the prompt-sound toggle allow it.
//  - play mode ([sys] keep "true"): only once the start-up press has run (the
//    caption of TForm3.Button11 is empty) and while the toggle
//    TForm15.SpeedButton38 shows [wav] caption;
//  - any other mode: unless TForm3.Button11 shows "vorn" (the designer's
//    interface load is pressing its main control).
#include <QString>

class TForm3;

namespace PromptSound {

bool allowed(const TForm3& form);

// TForm3.Button5Click: (re)opens MediaPlayer1 on its file and starts it
// without waiting, when allowed. A sound still playing is cut off.
void play(TForm3& form);

// The click sound of a project section: when TForm1.Edit1 + [section] key
// names an existing file, MediaPlayer1 takes that file and the prompt sound
// plays it; otherwise nothing happens and the player keeps its file.
void playSection(TForm3& form, const QString& section, const QString& key = QStringLiteral("sound"));

// The click sound of a tool control (playSection with `sound`): a sound that
// cannot be played is said (PlayErrors::say: in play, aside) and the tool
// goes on.
void clickSound(TForm3& form, const QString& section);

// playSection for a sound a mouse move plays again and again (a hover
// sound): one the player refuses is said only the first time in a run.
void playSectionReportedOnce(TForm3& form, const QString& section, const QString& key);

// MediaPlayer1 could not play its sound (its notice, after the open): said
// aside, once in a run for each file, and nothing else stops.
void playerFailed(TForm3& form, const QString& reason);

}  // namespace PromptSound
