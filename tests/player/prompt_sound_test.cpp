#include "player/prompt_sound.h"

#include "playback_fixture.h"

namespace prompt_sound_test {

using PromptSoundTest = PlaybackTest;

TEST_F(PromptSoundTest, TheGateFollowsModeMarkerAndToggle) {
  struct Case {
    const char* keep;
    const char* marker;  // caption of TForm3.Button11
    const char* toggle;  // caption of TForm15.SpeedButton38
    bool plays;
  };
  const Case cases[] = {
      {"true", "", "开", true},
      {"true", "哪一个按钮先按下", "开", false},  // before the start-up press
      {"true", "Quillmere软件", "开", false},     // a skin switch pressing
      {"true", "", "关", false},                   // toggle shows caption2
      {"false", "哪一个按钮先按下", "关", true},  // design mode plays
      {"false", "vorn", "开", false},             // interface load pressing
      {"err", "", "关", true},
  };
  album_.writeWav("\\data\\c.wav");
  start({{"sys", "keep", "true"}, {"wav", "caption", "开"}, {"wav", "caption2", "关"},
         {"closeforbutton", "sound", "\\data\\c.wav"}, {"none", "sound", "\\data\\missing.wav"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keep) + "/" + c.marker + "/" + c.toggle);
    ProjectIni->WriteString("sys", "keep", c.keep);
    form_->Button11->setCaption(QString::fromUtf8(c.marker));
    Form15->SpeedButton38->setCaption(QString::fromUtf8(c.toggle));
    fakes_.media->log.clear();
    PromptSound::playSection(*form_, "closeforbutton");
    EXPECT_EQ(!played().isEmpty(), c.plays);
  }
  // A missing sound file plays nothing and keeps the player's file.
  ProjectIni->WriteString("sys", "keep", "false");
  fakes_.media->log.clear();
  PromptSound::playSection(*form_, "none");
  EXPECT_TRUE(played().isEmpty());
  EXPECT_EQ(form_->MediaPlayer1->fileName(), album_.path("\\data\\c.wav"));
}

}  // namespace prompt_sound_test
