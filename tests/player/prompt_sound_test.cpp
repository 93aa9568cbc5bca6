#include "player/prompt_sound.h"

#include "living_parts_fixture.h"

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

// A sound the player opened but cannot play (its notice, after the open) is
// said aside, once in a run, and stops nothing: the click that plays it again
// goes on without a word.
TEST_F(LivingPartsTest, ASoundThatCannotBePlayedIsSaidAsideOnce) {
  album_.writeWav("\\data\\c.wav");
  startAlbum({{"sys", "keep", "true"}, {"wav", "caption", "开"}, {"closeforbutton", "sound", "\\data\\c.wav"}});
  Form15->SpeedButton38->setCaption("开");
  pressed();
  auto* player = dynamic_cast<FakePlayer*>(form_->MediaPlayer1.get());
  ASSERT_NE(player, nullptr);
  const QString words = MediaPlayer::cannotPlayMessage(album_.path("\\data\\c.wav"));
  for (int click = 0; click < 2; ++click) {
    PromptSound::clickSound(*form_, "closeforbutton");
    ASSERT_EQ(played().size(), click + 1);
    player->fail(words);
  }
  EXPECT_EQ(fakes_.messages->asides, QStringList{words});
  EXPECT_EQ(fakes_.messages->errors, fakes_.messages->asides);
}

}  // namespace prompt_sound_test
