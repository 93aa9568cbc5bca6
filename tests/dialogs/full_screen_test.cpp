// The full-screen dialog TForm26: its choice, the display switch it asks for,
// the palette laid out for the screen, "不再提示" and its undo point.
#include "dialogs_fixture.h"

namespace full_screen_test {

class FullScreenTest : public DialogsTest {
 protected:
  // The designer's "全屏设置" over an album whose main window fills the screen.
  void open(IniRows rows = {}) {
    rows.push_back({"form3", "align", "alclient"});
    start(std::move(rows));
    Form3->show();
    Form6->SetTop(-5);
    Form6->Show();
    Form6->N145Click();
    ASSERT_TRUE(Form26->isVisible());
  }
  static void setPrefs(int width, int height) {
    UserPrefs prefs;
    ASSERT_TRUE(prefs.OpenKey());
    prefs.WriteInteger("part.width", width);
    prefs.WriteInteger("part.height", height);
  }
};

TEST_F(FullScreenTest, OkStoresTheChoiceAndAsksTheDisplayForIt) {
  open({{"forms", "part", "2"}});
  EXPECT_EQ(Form26->ComboBox1->currentText(), "800*600");
  fakes.display->mode = QSize(1280, 1024);
  fakes.display->canSwitch = false;
  Form26->ComboBox1->setCurrentIndex(3);
  const QByteArray before = project();
  click(Form26->BitBtn1);
  EXPECT_EQ(value("forms", "part"), "3");
  EXPECT_EQ(value("forms", "hint"), "0");
  EXPECT_EQ(fakes.display->requests, QList<QSize>{QSize(1024, 768)});
  // The switch was refused: the screen and the labels stay.
  EXPECT_EQ(Form26->Label2->caption(), "1280");
  EXPECT_EQ(Form26->Label3->caption(), "1024");
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(Form26->isVisible());
  EXPECT_TRUE(Form6->isVisible());
  EXPECT_EQ(Form6->Top(), -63);
  EXPECT_TRUE(Form3->isEnabled());
  EXPECT_TRUE(Form5->isEnabled());
}

TEST_F(FullScreenTest, PaletteIsLaidOutForTheScreen) {
  open();
  fakes.display->mode = QSize(1440, 900);
  Form26->ComboBox1->setCurrentIndex(0);
  click(Form26->BitBtn1);
  EXPECT_EQ(Form7->Height(), 900);
  EXPECT_EQ(Form7->Image4->top(), 649);
  // A switch that happens: the palette follows the new screen.
  Form6->N145Click();
  Form26->ComboBox1->setCurrentIndex(3);
  click(Form26->BitBtn1);
  EXPECT_EQ(Form7->Height(), 768);
  EXPECT_EQ(Form7->Image4->top(), 583);
}

struct NoChangeCase {
  const char* name;
  bool prefs;
  QSize recorded;
  QList<QSize> requests;
};

TEST_F(FullScreenTest, NoChangeGoesBackToTheRecordedSize) {
  const NoChangeCase cases[] = {
      {"nothing recorded", false, {}, {}},
      {"recorded size differs", true, QSize(800, 600), {QSize(800, 600)}},
      {"screen already at it", true, QSize(1024, 768), {}},
  };
  for (const NoChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    windows.clear();
    fakes.display->requests.clear();
    fakes.display->mode = QSize(1024, 768);
    if (c.prefs) setPrefs(c.recorded.width(), c.recorded.height());
    open();
    Form26->ComboBox1->setCurrentIndex(0);
    click(Form26->BitBtn1);
    EXPECT_EQ(fakes.display->requests, c.requests);
    EXPECT_FALSE(Form26->isVisible());
    EXPECT_EQ(value("forms", "part"), "0");
  }
}

TEST_F(FullScreenTest, CancelStoresOnlyTheReminderBox) {
  open({{"forms", "part", "1"}});
  Form26->ComboBox1->setCurrentIndex(3);
  click(Form26->CheckBox1);
  ASSERT_TRUE(Form26->CheckBox1->isChecked());
  const QByteArray before = project();
  click(Form26->BitBtn2);
  EXPECT_EQ(value("forms", "hint"), "1");
  EXPECT_EQ(value("forms", "part"), "1");
  EXPECT_TRUE(fakes.display->requests.isEmpty());
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(Form26->isVisible());
  // The box keeps its state within the run; it is never read back.
  Form6->N145Click();
  EXPECT_TRUE(Form26->CheckBox1->isChecked());
}

TEST_F(FullScreenTest, ClosingByTheCaptionWritesNothing) {
  open();
  const QByteArray before = project();
  Form26->close();
  EXPECT_EQ(project(), before);
  EXPECT_FALSE(album.read("\\bak.dat").size());
  EXPECT_TRUE(Form6->isVisible());
}

}  // namespace full_screen_test
