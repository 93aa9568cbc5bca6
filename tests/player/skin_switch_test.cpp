// The skin switch: the interface cycle, the per-user index, the layout from
// the new interface and the design-mode sound.
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "app/start_state.h"
#include "platform/user_prefs.h"
#include "player/playback_context.h"
#include "project/project_loader.h"
#include "support/real_input.h"
#include "tool_controls_fixture.h"

namespace skin_switch_test {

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

// An album from a stranger names, as its interface, files it must never show:
// a file outside the album (also through a link), a picture, random bytes
// (also after a [sys] keep line), an interface that would turn the player
// into the designer. A click on the
// switch and then on the window's background leave every one of them as it
// was: the switch refuses the entry before anything of it is used (a file
// outside the album is a missing one; the others get the interface message),
// shows the album's own file, and the player plays on.
TEST_F(SkinSwitchTest, RefusesWhatIsNoInterfaceOfThisAlbumAndWritesNothing) {
  QTemporaryDir outside;
  const QString victim = outside.filePath("victim4.ini");
  {
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[user]\r\nname=mine\r\n");
  }
  album_.writePicture("\\DATA\\album\\welcome.jpg", {8, 8}, Qt::red);
  QByteArray noise(3000, Qt::Uninitialized);
  for (char& c : noise) c = char(QRandomGenerator::global()->bounded(256));
  album_.writeFile("\\data\\noise.dat", noise);
  // A [sys] keep line, then random bytes: no main window in it.
  QByteArray garbage(8192, Qt::Uninitialized);
  QRandomGenerator random(43);
  for (char& c : garbage) c = char(random.bounded(256));
  album_.writeFile("\\data\\garbage.dat", "[sys]\r\nkeep=true\r\n" + garbage);
  album_.writeIni("\\design.dat", {{"sys", "keep", "false"}, {"sbutton2", "visible", "true"}});
  QDir().mkpath(album_.path("\\data"));
  ASSERT_TRUE(QFile::link(victim, album_.path("\\data\\linked.dat")));
  const QString up = "\\..\\" + QFileInfo(outside.path()).fileName();
  const QStringList message{"这不是介面文件，请选择正确的介面文件！"};
  const struct {
    QString stored;
    QString file;
    QStringList shown;
  } cases[] = {
      {up + "\\victim4.ini", victim, {}},
      {QString("\\..").repeated(20) + outside.path().replace('/', '\\') + "\\victim4.ini", victim, {}},
      {"\\data\\linked.dat", victim, {}},
      {"\\DATA\\album\\welcome.jpg", album_.path("\\DATA\\album\\welcome.jpg"), message},
      {"\\data\\noise.dat", album_.path("\\data\\noise.dat"), message},
      {"\\data\\garbage.dat", album_.path("\\data\\garbage.dat"), message},
      {"\\design.dat", album_.path("\\design.dat"), message},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    QFile file(c.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    start(album(c.stored));
    setSkins(3);
    form_->ConnectEditing();
    form_->SetBounds(100, 100, 400, 300);
    form_->Image2->setGeometry(0, 0, 400, 300);
    form_->Image2->show();
    form_->Image2->lower();
    form_->SpeedButton37->setGeometry(10, 10, 60, 20);
    form_->SpeedButton37->show();
    form_->show();
    fakes_.messages->shown.clear();

    RealInput::click(form_->SpeedButton37);
    EXPECT_EQ(fakes_.messages->shown, c.shown);
    EXPECT_EQ(Form1->Edit2->text(), "\\sys.dat");
    EXPECT_EQ(PlayIniPath, album_.path("\\sys.dat"));
    EXPECT_EQ(skins(), 0);
    EXPECT_TRUE(Playback::playMode());
    EXPECT_TRUE(form_->isVisible());
    RealInput::click(form_->Image2, Qt::LeftButton, {200, 200});

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"victim4.ini"});
    EXPECT_EQ(key("form3", "top"), "?");  // nothing written into the album's own file either
    windows_.clear();
  }
}

// An interface whose main window would have no size, or lie off every
// screen, leaves the window as it was in that: after a click on the switch
// the player is still there to use.
TEST_F(SkinSwitchTest, UnusableMainWindowValuesLeaveTheWindowAsItWas) {
  const struct {
    const char* what;
    IniRows form3;
    QRect shown;
  } cases[] = {
      {"no size",
       {{"form3", "align", "alnone"}, {"form3", "width", "0"}, {"form3", "height", "-5"},
        {"form3", "top", "40"}, {"form3", "left", "50"}},
       {50, 40, 400, 300}},
      {"off every screen",
       {{"form3", "align", "alnone"}, {"form3", "width", "300"}, {"form3", "height", "200"},
        {"form3", "top", "30000"}, {"form3", "left", "-30000"}},
       {100, 100, 300, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IniRows skin = {{"sys", "keep", "true"}, {"sbutton2", "visible", "true"}};
    skin.insert(skin.end(), c.form3.begin(), c.form3.end());
    album_.writeIni("\\skin4.dat", skin);
    start(album());
    setSkins(3);
    form_->SetBounds(100, 100, 400, 300);
    form_->SpeedButton37->setGeometry(10, 10, 60, 20);
    form_->SpeedButton37->show();
    form_->show();

    RealInput::click(form_->SpeedButton37);
    EXPECT_EQ(Form1->Edit2->text(), "\\skin4.dat");
    EXPECT_TRUE(fakes_.messages->shown.isEmpty());
    EXPECT_EQ(QRect(form_->Left(), form_->Top(), form_->Width(), form_->Height()), c.shown);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_FALSE(form_->SpeedButton2->isHidden());  // laid out from the interface
    windows_.clear();
  }
}

TEST_F(SkinSwitchTest, DamagedWindowPictureIsReportedAndTheSwitchGoesOn) {
  album_.writeFile("\\data\\pic\\back.jpg", "not a picture");
  album_.writeIni("\\skin4.dat", {{"sys", "keep", "true"}, {"sbutton2", "visible", "true"},
                                  {"form3", "align", "alclient"}, {"form3", "picture", "true"},
                                  {"form3", "picline", "\\data\\pic\\back.jpg"}});
  start(album());
  setSkins(3);
  form_->SpeedButton37Click();
  EXPECT_EQ(fakes_.messages->errors.size(), 1);
  EXPECT_FALSE(form_->SpeedButton2->isHidden());
  EXPECT_EQ(skins(), 4);
}

}  // namespace skin_switch_test
