// The start sequence: play-mode start window, design-mode start screen,
// interfaces and the first half of a test run.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>

#include "app_fixture.h"
#include "platform/desktop_bounds.h"
#include "links/link_editor_window.h"
#include "support/waits.h"

namespace start_sequence_test {

QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

TEST_F(AppTest, PlayModeShowsTheStartPictureThenTheMainWindow) {
  album.writePicture("\\data\\start.jpg", QSize(320, 200), Qt::red);
  album.writeProject({{"sys", "keep", "true"},
                      {"form1", "visible", "1"},
                      {"form1", "picture", "true"},
                      {"form1", "picline", "\\data\\start.jpg"},
                      {"form1", "timer1", "800"},
                      {"form2", "visible", "1"}});
  createAndStart();
  EXPECT_TRUE(Form1->Image1->isVisibleTo(Form1));
  EXPECT_EQ(Form1->Image1->pictureSize(), QSize(320, 200));
  EXPECT_EQ(Form1->Timer1->interval(), 800);
  EXPECT_TRUE(Form1->Timer1->enabled());
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_FALSE(Form6->isVisible());

  endStart();
  EXPECT_TRUE(Form3->isVisible());
  EXPECT_TRUE(Form2->isVisible());  // behind the main window, without input
  EXPECT_FALSE(Form2->isEnabled());
  EXPECT_FALSE(Form1->isVisible());
  EXPECT_EQ(Form1->Top(), Form3->Top());
  EXPECT_EQ(Form1->Left(), Form3->Left());
}

TEST_F(AppTest, PlayModeWithoutDecorationWindowLeavesItHidden) {
  album.writeProject({{"sys", "keep", "true"}, {"form1", "visible", "0"}, {"form1", "timer1", "800"}});
  createAndStart();
  EXPECT_EQ(Form1->Top(), -800);  // the start window stays off the screen
  endStart();
  EXPECT_TRUE(Form3->isVisible());
  EXPECT_FALSE(Form2->isVisible());
}

TEST_F(AppTest, AutoAlignedStartWindowTakesThePictureCentred) {
  album.writePicture("\\data\\s.bmp", QSize(301, 201), Qt::blue);
  album.writeProject({{"sys", "keep", "true"},
                      {"form1", "visible", "1"},
                      {"form1", "align", "auto"},
                      {"form1", "picline", "\\data\\s.bmp"}});
  createAndStart();  // screen 1024 x 768 (fake display)
  EXPECT_EQ(Form1->ClientWidth(), 301);
  EXPECT_EQ(Form1->ClientHeight(), 201);
  EXPECT_EQ(Form1->Left(), 362);  // 512 - 150.5 = 361.5: half to even
  EXPECT_EQ(Form1->Top(), 284);   // 384 - 100.5 = 283.5: half to even
}

// Sizes no screen can show. The start, decoration and main windows of
// 20000 x 20000, and every other window, are at most as large as the screens
// together; a start picture larger than they are ("auto": the window takes its
// size) is shown whole, scaled into them, and decoded at that size. The
// album's values stay as they are.
TEST_F(AppTest, NoWindowIsLargerThanTheScreens) {
  const QSize desktop = DesktopBounds::size();
  ASSERT_TRUE(desktop.isValid());
  album.writePicture("\\data\\wide.jpg", QSize(desktop.width() * 5, desktop.width() * 5 / 4), Qt::blue);
  // The start, decoration, main and end windows, the album's dialogs and the
  // small browser.
  IniRows huge = {{"sys", "keep", "true"}, {"form1", "visible", "1"}, {"form2", "visible", "1"}};
  for (const char* section : {"form1", "form2", "form3", "form5", "form14", "form15", "form22"})
    for (const auto& [key, value] : {std::pair{"align", "alnone"}, {"width", "20000"}, {"height", "20000"}})
      huge.push_back({section, key, value});
  const IniRows picture = {{"sys", "keep", "true"},
                           {"form1", "visible", "1"},
                           {"form1", "align", "auto"},
                           {"form1", "picline", "\\data\\wide.jpg"}};
  for (const IniRows& rows : {huge, picture}) {
    album.writeProject(rows);
    const QByteArray stored = album.read("\\sys.dat");
    createAndStart();
    endStart();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!qobject_cast<Form*>(w)) continue;
      EXPECT_LE(w->frameGeometry().width(), desktop.width()) << w->objectName().toStdString();
      EXPECT_LE(w->frameGeometry().height(), desktop.height()) << w->objectName().toStdString();
    }
    EXPECT_EQ(album.read("\\sys.dat"), stored);
    if (&rows == &picture) {
      const QSize shown(desktop.width(), desktop.width() / 4);
      EXPECT_EQ(Form1->Image1->pictureSize(), QSize(desktop.width() * 5, desktop.width() * 5 / 4));
      EXPECT_EQ(Form1->ClientWidth(), shown.width());
      EXPECT_EQ(Form1->ClientHeight(), shown.height());
      EXPECT_EQ(Form1->Image1->geometry(), QRect(QPoint(0, 0), shown));
      EXPECT_EQ(Form1->Image1->picture().image.size(), shown);
      const QColor corner = Form1->grab().toImage().pixelColor(shown.width() - 2, shown.height() - 2);
      EXPECT_GT(corner.blue(), 200);  // the picture reaches the window's far corner
      EXPECT_LT(corner.red(), 60);
    }
    spy.reset();
    DestroyForms();
  }
}

// Places no screen shows. A decoration window placed off every screen (the
// far ends of the numbers included) stays where it was made, as the main
// window does; one that a screen shows in part keeps its place. The album's
// values stay as they are.
TEST_F(AppTest, DecorationWindowOffEveryScreenStaysOnTheScreensAsTheMainWindowDoes) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* left;
    const char* top;
    QPoint placed;  // where both windows stand; none: where they were made
  } rows[] = {
      {"-2147483648", "2147483647", {}},
      {"2147483647", "-2147483648", {}},
      {"30000", "0", {}},
      {"-700", "100", {-700, 100}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.left) + ", " + row.top);
    IniRows keys = {{"sys", "keep", "true"}, {"form1", "visible", "0"}, {"form2", "visible", "1"}};
    for (const char* section : {"form2", "form3"})
      for (const auto& [key, value] : {std::pair{"align", "alnone"}, {"left", row.left}, {"top", row.top},
                                       {"width", "800"}, {"height", "600"}})
        keys.push_back({section, key, value});
    album.writeProject(keys);
    const QByteArray stored = album.read("\\sys.dat");
    createAndStart();
    endStart();
    ASSERT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form2->size(), QSize(800, 600));
    EXPECT_TRUE(DesktopBounds::onAnyScreen(Form2->frameGeometry()));
    EXPECT_TRUE(DesktopBounds::onAnyScreen(Form3->frameGeometry()));
    if (row.placed.isNull()) {
      EXPECT_EQ(Form2->pos(), screen.topLeft());  // made to fill the screen
    } else {
      EXPECT_EQ(Form2->pos(), row.placed);
      EXPECT_EQ(Form3->pos(), row.placed);
    }
    EXPECT_EQ(album.read("\\sys.dat"), stored);
    spy.reset();
    DestroyForms();
  }
}

// The end window at its [form5] place and the about and settings windows at
// their [form14] / [form15] distance from the main window's corner, placed
// off every screen (an album made on a larger screen): each appears on the
// screens, mapped, where it was; one that a screen shows in part keeps the
// album's place. The album's values stay as they are.
TEST_F(AppTest, AlbumWindowsPlacedOffEveryScreenAppearOnTheScreens) {
  const struct {
    const char* left;
    const char* top;
    bool kept;  // at the album's place (-700, 100)
  } rows[] = {
      {"-2147483648", "2147483647", false},
      {"30000", "0", false},
      {"0", "-5000", false},
      {"-700", "100", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.left) + ", " + row.top);
    IniRows keys = {{"sys", "keep", "true"}, {"form1", "visible", "0"}, {"form5", "visible", "1"},
                    {"form5", "timer1", "1500"}};
    for (const char* section : {"form3", "form5", "form14", "form15"}) {
      const bool main = QLatin1String(section) == QLatin1String("form3");
      for (const auto& [key, value] : {std::pair{"align", "alnone"}, {"left", main ? "0" : row.left},
                                       {"top", main ? "0" : row.top}, {"width", "800"}, {"height", "600"}})
        keys.push_back({section, key, value});
    }
    album.writeProject(keys);
    const QByteArray stored = album.read("\\sys.dat");
    createAndStart();
    endStart();
    ASSERT_EQ(Form3->pos(), QPoint(0, 0));
    const auto mappedOnScreens = [](const Form* w) {
      return w->isVisible() && w->windowHandle() && w->windowHandle()->isVisible() &&
             DesktopBounds::onAnyScreen(w->frameGeometry());
    };
    Form3->SpeedButton45Click();  // the about tool
    EXPECT_TRUE(mappedOnScreens(Form14));
    Form3->SpeedButton47Click();  // the system settings tool
    EXPECT_TRUE(mappedOnScreens(Form15));
    Form13->EndAlbum(*LoaderIni);
    EXPECT_TRUE(mappedOnScreens(Form13));
    for (const Form* w : {static_cast<Form*>(Form13), static_cast<Form*>(Form14), static_cast<Form*>(Form15)}) {
      EXPECT_EQ(w->size(), QSize(800, 600)) << w->objectName().toStdString();
      if (row.kept) {
        EXPECT_EQ(w->pos(), QPoint(-700, 100)) << w->objectName().toStdString();
      }
    }
    EXPECT_EQ(album.read("\\sys.dat"), stored);
    spy.reset();
    DestroyForms();
  }
}

TEST_F(AppTest, StartVideoPlaysInThePanelAndEndsTheStartEarly) {
  album.writeWav("\\data\\start.wav");
  album.writeProject({{"sys", "keep", "true"},
                      {"form1", "visible", "1"},
                      {"form1", "radio", "true"},
                      {"form1", "radioline", "\\data\\start.wav"}});
  createAndStart();
  auto* player = dynamic_cast<FakePlayer*>(Form1->MediaPlayer1.get());
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->playing);
  EXPECT_EQ(player->display, Form1->Panel1);
  EXPECT_TRUE(Form1->Panel1->isVisibleTo(Form1));
  player->fail("no decoder");
  EXPECT_NE(Form1->Timer1->interval(), 100);
  player->finish();
  EXPECT_EQ(Form1->Timer1->interval(), 100);
}

TEST_F(AppTest, MissingStartVideoLeavesThePanelHidden) {
  album.writeProject({{"sys", "keep", "true"},
                      {"form1", "visible", "1"},
                      {"form1", "radio", "true"},
                      {"form1", "radioline", "\\data\\gone.avi"}});
  createAndStart();
  EXPECT_FALSE(Form1->Panel1->isVisibleTo(Form1));
  EXPECT_TRUE(Form1->Image1->isVisibleTo(Form1));
  EXPECT_TRUE(services->media->log.filter("play").isEmpty());
}

TEST_F(AppTest, StartWebPageShowsInTheBrowser) {
  // Its pictures: one of the album, one outside it.
  QTemporaryDir outside;
  album.writePicture("\\data\\logo.bmp", QSize(30, 20), Qt::red);
  QImage blue(30, 20, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(outside.filePath("logo.bmp")));
  album.writeText("\\data\\start.htm",
                  "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                  "</head><body><p>欢迎</p><img src=\"logo.bmp\"><img src=\"" +
                      QUrl::fromLocalFile(outside.filePath("logo.bmp")).toString() + "\"></body></html>");
  album.writeProject({{"sys", "keep", "true"},
                      {"form1", "visible", "1"},
                      {"form1", "picture", "false"},
                      {"form1", "radio", "false"},
                      {"form1", "webline", "\\data\\start.htm"}});
  createAndStart();
  EXPECT_EQ(canonical(Form1->WebBrowser1->source().toLocalFile()), canonical(album.path("\\data\\start.htm")));
  EXPECT_EQ(Form1->WebBrowser1->size(), Form1->size());
  EXPECT_EQ(Form1->WebBrowser1->toPlainText().left(2), "欢迎");
  const QImage shown = Form1->grab().toImage();
  const auto has = [&](QColor colour) {
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixelColor(x, y) == colour) return true;
    return false;
  };
  EXPECT_TRUE(has(Qt::red));
  EXPECT_FALSE(has(Qt::blue));  // the missing picture in its place
  endStart();
  EXPECT_TRUE(Form1->WebBrowser1->toPlainText().isEmpty());
}

TEST_F(AppTest, DesignStartScreenRevealsPicturesOnTheTable) {
  createAndStart();
  // (timer, picture shown, time of showing from the set-up)
  struct Step {
    int timer;
    int image;
    int at;
  };
  const Step chain[] = {{2, 2, 300},   {3, 3, 600},   {4, 4, 900},   {5, 5, 1200},
                        {6, 6, 1500},  {7, 8, 1800},  {8, 9, 2800},  {9, 10, 3300},
                        {10, 11, 3800}, {11, 12, 4300}, {12, 0, 4800}};
  int elapsed = 0;
  for (const Step& step : chain) {
    SCOPED_TRACE(step.timer);
    Timer* timer = Form1->timer(step.timer);
    ASSERT_TRUE(timer->enabled());
    elapsed += timer->interval();
    EXPECT_EQ(elapsed, step.at);
    if (step.image) {
      EXPECT_FALSE(Form1->image(step.image)->isVisibleTo(Form1));
    }
    Form1->RevealTimer(step.timer);
    if (step.image) {
      EXPECT_TRUE(Form1->image(step.image)->isVisibleTo(Form1));
    }
    EXPECT_FALSE(timer->enabled());
  }
  // The designer and the palette come 3000 ms after the chain: 7.8 s in all.
  EXPECT_EQ(Form1->Timer1->interval(), 3000);
  EXPECT_FALSE(Form6->isVisible());
  endStart();
  EXPECT_TRUE(Form6->isVisible());
  EXPECT_TRUE(Form7->isVisible());
}

// A start ended half way through the reveal (a click on the start screen)
// ends the reveal with it: no timer of the hidden start window ticks on.
TEST_F(AppTest, TheStartsEndStopsItsReveal) {
  createAndStart();
  Form1->RevealTimer(2);
  ASSERT_TRUE(Form1->Timer3->enabled());
  endStart();
  for (int n = 1; n <= 12; ++n) EXPECT_FALSE(Form1->timer(n)->enabled()) << n;
  EXPECT_TRUE(Form1->Image2->isVisibleTo(Form1));
  EXPECT_FALSE(Form1->Image3->isVisibleTo(Form1));
}

TEST_F(AppTest, StartScreenPlacesAreCentredWithHalvesToEven) {
  EXPECT_EQ(StartSequence::startScreenPlace(7, 1024, 768), QPoint(192, 144));
  EXPECT_EQ(StartSequence::startScreenPlace(2, 1024, 768), QPoint(203, 162));
  EXPECT_EQ(StartSequence::startScreenPlace(12, 1024, 768), QPoint(697, 409));
  // (1025 - 640) / 2 = 192.5 -> 192; (1027 - 640) / 2 = 193.5 -> 194
  EXPECT_EQ(StartSequence::startScreenPlace(7, 1025, 769).x(), 192);
  EXPECT_EQ(StartSequence::startScreenPlace(7, 1027, 771).x(), 194);
  EXPECT_EQ(StartSequence::startScreenPlace(7, 1027, 771).y(), 146);
}

TEST_F(AppTest, ClickOnAStartPictureEndsTheDesignStartScreen) {
  create();
  Form1->show();
  ASSERT_TRUE(QTest::qWaitFor([] { return Form1->started(); }, kWaitMs));
  ASSERT_TRUE(Form1->Image7->isVisible());
  QTest::mouseClick(Form1->Image7, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(Form1->Timer1->interval(), 1);
  EXPECT_TRUE(QTest::qWaitFor([] { return Form6->isVisible(); }, kWaitMs));
  EXPECT_TRUE(Form3->isVisible());
}

TEST_F(AppTest, ClickOnTheStartPictureInPlayModeDoesNothing) {
  album.writeProject({{"sys", "keep", "true"}, {"form1", "visible", "1"}, {"form1", "timer1", "800"}});
  createAndStart();
  Form1->Image1MouseUp(Qt::LeftButton, {}, 10, 10);
  EXPECT_EQ(Form1->Timer1->interval(), 800);
}

TEST_F(AppTest, InterfaceChoiceByTheSkinsValue) {
  album.writeProject({{"sys", "keep", "true"},
                      {"shell", "skins2", "\\skin2.dat"},
                      {"shell", "skins4", ""},
                      {"shell", "skins5", "\\gone.dat"}});
  album.writeIni("\\skin2.dat", {{"sys", "keep", "true"}, {"form1", "timer1", "1234"}, {"form3", "align", "alclient"}});
  struct Row {
    int skins;
    const char* shown;
  };
  const Row rows[] = {{2, "\\skin2.dat"}, {4, "\\sys.dat"}, {5, "\\sys.dat"}, {9, "\\sys.dat"}, {0, "\\sys.dat"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.skins);
    setPref("Skins", row.skins);
    createAndStart();
    EXPECT_EQ(Form1->Edit2->text(), row.shown);
    EXPECT_EQ(canonical(LoaderIni->FileName()), canonical(album.path(row.shown)));
    EXPECT_EQ(SkinIndexChar, row.skins <= 6 ? QChar(u'0' + row.skins) : QChar(u'0'));
    // Skins exists: the screen size before any change is recorded.
    EXPECT_EQ(pref("part.width"), 1024);
    EXPECT_EQ(pref("part.height"), 768);
    DestroyForms();
  }
}

// The start shows the interface whose number the user's settings hold, which
// another album may have stored: what this album lists there is checked as
// the skin switch checks it. Random bytes, one that would start the designer
// or one of many megabytes: a word; a file outside the album: a missing one.
// Then the album's own file plays, and its main window shows.
TEST_F(AppTest, InterfaceOfTheStoredNumberIsCheckedBeforeItIsShown) {
  QTemporaryDir outside;
  IniFile(outside.filePath("victim.dat"), IniFile::Place::Chosen).WriteString("sys", "keep", "true");
  QByteArray noise(2000, Qt::Uninitialized);
  for (qsizetype i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919) % 251);
  album.writeFile("\\data\\noise.dat", noise);
  album.writeIni("\\design.dat", {{"sys", "keep", "false"}});
  album.writeFile("\\big.dat", "[sys]\r\nkeep=true\r\n[x]\r\n" + QByteArray(9 << 20, 'a'));
  QDir().mkpath(album.path("\\data"));
  ASSERT_TRUE(QFile::link(outside.filePath("victim.dat"), album.path("\\data\\linked.dat")));
  album.writeProject({{"sys", "keep", "true"},
                      {"shell", "skins1", "\\data\\noise.dat"},
                      {"shell", "skins2", "\\design.dat"},
                      {"shell", "skins3", "\\data\\linked.dat"},
                      {"shell", "skins4", "\\big.dat"}});
  const QString notInterface = "这不是介面文件，请选择正确的介面文件！";
  const QString tooLarge = "文件太大（超过 8 MB），不能打开：" + album.path("\\big.dat");
  // A link out of the album is a missing interface: nothing to say.
  const struct {
    int skins;
    QStringList shown;
  } rows[] = {{1, {notInterface}}, {2, {notInterface}}, {3, {}}, {4, {tooLarge}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.skins);
    setPref("Skins", row.skins);
    services->messages->shown.clear();
    createAndStart();
    EXPECT_EQ(services->messages->shown, row.shown);
    EXPECT_EQ(Form1->Edit2->text(), "\\sys.dat");
    EXPECT_EQ(canonical(LoaderIni->FileName()), canonical(album.path("\\sys.dat")));
    endStart();
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_FALSE(Form6->isVisible());
    DestroyForms();
  }
  EXPECT_EQ(IniFile(outside.filePath("victim.dat"), IniFile::Place::Chosen).ReadString("sys", "keep", ""), "true");
  EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"victim.dat"});
}

// A start page no album has is refused with a word said aside; the start goes on.
TEST_F(AppTest, StartPageBeyondTheSizeLimitIsRefused) {
  album.writeFile("\\data\\start.htm", "<html><body><p>" + QByteArray(3 << 20, 'x') + "</p></body></html>");
  album.writeProject({{"sys", "keep", "true"},
                      {"form1", "visible", "1"},
                      {"form1", "picture", "false"},
                      {"form1", "radio", "false"},
                      {"form1", "webline", "\\data\\start.htm"}});
  createAndStart();
  EXPECT_EQ(services->messages->errors,
            QStringList{"文件太大（超过 2 MB），不能打开：" + album.path("\\data\\start.htm")});
  EXPECT_EQ(services->messages->asides, services->messages->errors) << "the album plays on";
  EXPECT_TRUE(Form1->WebBrowser1->toPlainText().isEmpty());
  endStart();
  EXPECT_TRUE(Form3->isVisible());
}

// A start page nested beyond any page a person writes would crash the start
// (3,000 nested tables overflow the stack in Qt's layout) or hold it for
// minutes: it is measured and refused before Qt reads it, and the start goes on.
TEST_F(AppTest, StartPageNestedTooDeeplyIsRefused) {
  const struct {
    QByteArray page;
    QString message;
  } cases[] = {
      {QByteArray("<table><tr><td>").repeated(3000) + "x" + QByteArray("</td></tr></table>").repeated(3000),
       "网页的表格太复杂，不能打开："},
      {QByteArray("<ul><li>").repeated(40000) + "x", "网页嵌套太深（超过 100 层），不能打开："},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    album.writeFile("\\data\\start.htm", c.page);
    album.writeProject({{"sys", "keep", "true"},
                        {"form1", "visible", "1"},
                        {"form1", "picture", "false"},
                        {"form1", "radio", "false"},
                        {"form1", "webline", "\\data\\start.htm"}});
    services->messages->errors.clear();
    services->messages->asides.clear();
    createAndStart();
    EXPECT_EQ(services->messages->errors, QStringList{c.message + album.path("\\data\\start.htm")});
    EXPECT_EQ(services->messages->asides, services->messages->errors);
    EXPECT_TRUE(Form1->WebBrowser1->toPlainText().isEmpty());
    endStart();
    EXPECT_TRUE(Form3->isVisible());
    DestroyForms();
  }
}

TEST_F(AppTest, CdAlbumWithMissingInterfaceFallsBackToTheProjectFile) {
  album.writeProject({{"sys", "keep", "true"}, {"sys", "cdrom", "1"}, {"shell", "skins3", "/no/such/skin.dat"}});
  setPref("Skins", 3);
  createAndStart();
  EXPECT_EQ(Form1->Edit2->text(), album.root() + "\\sys.dat");
  EXPECT_EQ(canonical(LoaderIni->FileName()), canonical(album.path("\\sys.dat")));
}

TEST_F(AppTest, TestRunStartShowsTheProjectFileAndMarksTheRun) {
  album.writeProject({{"sys", "keep", "true"},
                      {"sys", "tryrun", "true"},
                      {"sys", "newtryrun", "false"},
                      {"shell", "skins1", "\\skin1.dat"}});
  album.writeIni("\\skin1.dat", {{"sys", "keep", "true"}});
  setPref("Skins", 1);
  createAndStart();
  EXPECT_EQ(Form1->Edit2->text(), "\\sys.dat");  // no interface choice
  EXPECT_EQ(sysKey("keep"), "true");
  EXPECT_EQ(sysKey("tryrun"), "false");
  EXPECT_EQ(sysKey("newtryrun"), "true");
  endStart();
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_FALSE(Form7->isVisible());
}

TEST_F(AppTest, DisplayModeAndScreenSize) {
  album.writeProject({{"sys", "keep", "true"}, {"forms", "part", "2"}});
  createAndStart();
  ASSERT_EQ(services->display->requests.size(), 1);
  EXPECT_EQ(services->display->requests.first(), QSize(800, 600));
  EXPECT_EQ(ScreenWidth, 800);
  EXPECT_EQ(ScreenHeight, 600);
  EXPECT_EQ(Form2->Label1->caption(), "800");
  EXPECT_EQ(Form2->Label2->caption(), "600");
}

TEST_F(AppTest, DesignStartPlacesDesignerWindowsAndUserTools) {
  setPref("form6.top", -40);
  setPref("form6.left", 300);
  setPref("color2", 0x00FF00);
  album.writeIni("\\DATA\\TOOLS\\tool.ini",
                 {{"tool1", "visible", "1"}, {"tool1", "name", "画图"}, {"tool3", "visible", "1"}});
  createAndStart();
  EXPECT_EQ(Form6->Top(), 0);  // a negative top becomes 0
  EXPECT_EQ(Form6->Left(), 300);
  EXPECT_EQ(Form7->Top(), 0);
  EXPECT_EQ(Form7->Left(), -103);
  EXPECT_EQ(Form7->Height(), 600);
  EXPECT_EQ(Form2->Color(), 0x00FF00);
  EXPECT_TRUE(Form6->N131->isVisible());
  EXPECT_EQ(Form6->N131->text(), "画图");
  EXPECT_FALSE(Form6->N210->isVisible());
  EXPECT_TRUE(Form6->N310->isVisible());
  EXPECT_EQ(Form6->N310->text(), "工具3");
  EXPECT_TRUE(Form8->LinkEditorIniPath.endsWith("/data/sbutton1.ini", Qt::CaseInsensitive));
  EXPECT_FALSE(Form27->N29->isVisible());
  EXPECT_FALSE(Form27->N30->isVisible());
}

}  // namespace start_sequence_test
