// The skin switch: the interface cycle, the per-user index, the layout from
// the new interface and the design-mode sound.
#include "app/start_state.h"
#include "platform/user_prefs.h"
#include "project/project_loader.h"
#include "tool_controls_fixture.h"

namespace {

class SkinSwitchTest : public ToolControlsTest {
 protected:
  void SetUp() override {
    ToolControlsTest::SetUp();
    ResetProjectLoaderHistory();
    MusicToggleState = WavToggleState = LinesToggleState = EndeToggleState = 0;
    SkinIndexChar = QLatin1Char('0');
  }
  void setSkins(int value) {
    UserPrefs prefs;
    ASSERT_TRUE(prefs.OpenKey());
    prefs.WriteInteger("Skins", value);
  }
  int skins() const {
    UserPrefs prefs;
    if (!prefs.OpenKey() || !prefs.ValueExists("Skins")) return -1;
    return prefs.ReadInteger("Skins");
  }
  IniRows album(const QString& skins4 = "\\skin4.dat") const {
    return {{"sys", "keep", "true"}, {"shell", "skins4", skins4}, {"shell", "skins1", "\\gone.dat"},
            {"shell", "skins2", "\\sys.dat"}, {"sbutton1", "visible", "true"}};
  }
  void writeInterface() {
    album_.writeIni("\\skin4.dat", {{"sys", "keep", "true"}, {"sbutton2", "visible", "true"},
                                    {"form3", "align", "alnone"}, {"wav", "caption", "提示音开"},
                                    {"wav", "caption2", "提示音关"}});
  }
};

TEST_F(SkinSwitchTest, ShowsTheNextInterfaceAndStoresItsNumber) {
  writeInterface();
  start(album());
  form_->show();
  setSkins(3);
  WavToggleState = 2;
  WindowAdjustState = 1;
  form_->Button11->setCaption(QString());
  form_->SpeedButton37Click();

  EXPECT_EQ(Form1->Edit2->text(), "\\skin4.dat");
  EXPECT_EQ(PlayIniPath, album_.path("\\skin4.dat"));
  EXPECT_EQ(skins(), 4);
  EXPECT_FALSE(form_->SpeedButton2->isHidden());  // laid out from the interface
  EXPECT_TRUE(form_->SpeedButton1->isHidden());
  // [form3] alnone without geometry: 25, 25, 750 x 555.
  EXPECT_EQ(QRect(form_->Left(), form_->Top(), form_->Width(), form_->Height()), QRect(25, 25, 750, 555));
  EXPECT_EQ(Form15->SpeedButton38->caption(), "提示音关");  // the user's toggle state
  EXPECT_EQ(WindowAdjustState, 2);
  EXPECT_TRUE(form_->Button11->caption().isEmpty());  // the start-up press ran
}

TEST_F(SkinSwitchTest, CycleFallsBackToTheAlbumsOwnFile) {
  writeInterface();
  const struct {
    int skins;
    const char* shown;
    int stored;
  } cases[] = {
      {6, "\\sys.dat", 0},        // after the last one
      {0, "\\sys.dat", 0},        // skins1 names a missing file
      {1, "\\sys.dat", 0},        // skins2 is the album's own file
      {2, "\\sys.dat", 0},        // skins3 empty
      {3, "\\skin4.dat", 4},
      {9, "\\sys.dat", 0},        // no such number: continues from the start's index ('0')
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skins);
    SkinIndexChar = QLatin1Char('0');
    start(album());
    setSkins(c.skins);
    form_->SpeedButton37Click();
    EXPECT_EQ(Form1->Edit2->text(), c.shown);
    EXPECT_EQ(skins(), c.stored);
    windows_.clear();
  }
}

TEST_F(SkinSwitchTest, DesignModeOnlySounds) {
  writeInterface();
  album_.writeWav("\\data\\shell.wav");
  IniRows rows = album();
  rows[0].value = "false";
  rows.push_back({"shellforlabel", "sound", "\\data\\shell.wav"});
  start(rows);
  setSkins(3);
  form_->show();
  form_->Label37->show();
  form_->Label37->setBounds(10, 10, 60, 20);
  press(form_->Label37, {5, 5});
  release(form_->Label37, {5, 5});  // a real click on the title form
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\shell.wav")});
  EXPECT_EQ(Form1->Edit2->text(), "\\sys.dat");
  EXPECT_EQ(skins(), 3);
}

TEST_F(SkinSwitchTest, DamagedWindowPictureIsReportedAndTheSwitchGoesOn) {
  album_.writeFile("\\data\\pic\\back.jpg", "not a picture");
  album_.writeIni("\\skin4.dat", {{"sys", "keep", "true"}, {"sbutton2", "visible", "true"},
                                  {"form3", "picture", "true"}, {"form3", "picline", "\\data\\pic\\back.jpg"}});
  start(album());
  setSkins(3);
  form_->SpeedButton37Click();
  EXPECT_EQ(fakes_.messages->errors.size(), 1);
  EXPECT_FALSE(form_->SpeedButton2->isHidden());
  EXPECT_EQ(skins(), 4);
}

}  // namespace
