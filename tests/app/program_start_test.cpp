// The program entry's start: the start window alone is made, laid out and
// shown where it belongs; after its first paint the other windows are made and
// the rest of the start sequence (the loader last) runs. It ends in the same
// state as the whole sequence run at once.
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include "app_fixture.h"
#include "media/converter_path_window.h"
#include "support/damaged_pictures.h"
#include "support/waits.h"

namespace program_start_test {

// What a start leaves behind, as text (a difference shows in the failure).
QString startState() {
  QStringList s;
  const auto rect = [](const QWidget* w) {
    return QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
  };
  s << "start " + rect(Form1) << QString("start visible %1").arg(Form1->isVisible())
    << QString("start colour %1").arg(Form1->Color())
    << QString("start alpha %1 %2").arg(Form1->AlphaBlend()).arg(Form1->AlphaBlendValue())
    << QString("timer1 %1 %2").arg(Form1->Timer1->interval()).arg(Form1->Timer1->enabled())
    << QString("timer2 %1").arg(Form1->Timer2->enabled());
  for (int n : {1, 2, 7})
    s << QString("image%1 %2 %3 %4")
             .arg(n)
             .arg(Form1->image(n)->isVisibleTo(Form1))
             .arg(rect(Form1->image(n)))
             .arg(Form1->image(n)->pictureSize().width());
  s << QString("templates %1 %2").arg(Form1->Memo1->lines().size()).arg(Form1->Memo2->lines().size());
  s << "edit2 " + Form1->Edit2->text() << "edit3 " + Form1->Edit3->text()
    << QString("screen %1x%2").arg(ScreenWidth).arg(ScreenHeight)
    << "shown " + (LoaderIni ? LoaderIniPath : QString("-"));
  s << "main " + rect(Form3) << QString("main visible %1").arg(Form3->isVisible())
    << "decoration " + rect(Form2) << QString("decoration colour %1").arg(Form2->Color())
    << "palette " + rect(Form6) << "designer " + rect(Form7)
    << QString("viewer visible %1").arg(Form27->isVisible())
    << QString("stay on top %1").arg(Form14->FormStyle());
  return s.join('\n');
}

struct Album {
  const char* name;
  IniRows keys;  // none: the folder starts empty (design mode)
  QStringList parameters;
};

class ProgramStartTest : public AppTest {
 protected:
  // The entry: the start window alone, its start, then the event loop until
  // the rest of the start has run.
  void enter(const QStringList& parameters = {}, bool clocksStopped = false) {
    AlbumFolder::setParameters(parameters);
    ResetProjectLoaderHistory();
    CreateStartForm();
    spy = std::make_unique<QSignalSpy>(Form1, &TForm1::programEnds);
    if (clocksStopped) stopTheStartClocks();
    Form1->StartProgram();
  }
  // The start time and the design start screen's reveal (a step every 300 ms)
  // run on their own from the start on. Two starts that are compared stop
  // those clocks, so that a busy machine cannot let one of them tick before
  // its state is taken; Interval and Enabled stay as the start sets them.
  static void stopTheStartClocks() {
    for (int n = 1; n <= 12; ++n) Form1->timer(n)->setOnTimer(nullptr);
  }
  void waitForTheRest() {
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form1->startFinishing(); }, kWaitMs));
  }
  void forgetTheStart() {
    spy.reset();
    DestroyForms();
    MainSysIni.reset();
    LoaderIni.reset();
    ToolsIni.reset();
    CdAlbum = false;
    ViewerFile.clear();
  }
  void writeStartPictures() {
    album.writePicture("\\data\\start.jpg", QSize(320, 200), Qt::red);
    album.writePicture("\\data\\view.jpg", QSize(64, 48), Qt::green);
  }
};

TEST_F(ProgramStartTest, EndsAsTheWholeSequenceRunAtOnce) {
  writeStartPictures();
  const QList<Album> albums = {
      {"design, new album", {}, {}},
      {"play, placed start picture",
       {{"sys", "keep", "true"}, {"form1", "visible", "1"}, {"form1", "align", "alnone"},
        {"form1", "top", "40"}, {"form1", "left", "30"}, {"form1", "height", "300"},
        {"form1", "width", "500"}, {"form1", "color", "255"}, {"form1", "picline", "\\data\\start.jpg"},
        {"form1", "timer1", "800"}, {"form2", "visible", "1"}, {"form2", "color", "65280"},
        {"form25", "checkbox5", "200"}},
       {}},
      {"play, start picture centred",
       {{"sys", "keep", "true"}, {"form1", "visible", "1"}, {"form1", "align", "auto"},
        {"form1", "picline", "\\data\\start.jpg"}},
       {}},
      {"play, start window unseen", {{"sys", "keep", "true"}, {"form1", "visible", "0"}}, {}},
      {"play, whole screen",
       {{"sys", "keep", "true"}, {"form1", "visible", "1"}, {"form1", "align", "alclient"}},
       {}},
      {"viewer", {{"sys", "keep", "true"}}, {"<view>"}},
  };
  for (const Album& a : albums) {
    SCOPED_TRACE(a.name);
    QFile::remove(album.path("\\sys.dat"));
    if (!a.keys.empty()) album.writeProject(a.keys);
    QStringList parameters = a.parameters;
    parameters.replaceInStrings("<view>", album.path("\\data\\view.jpg"));

    // As the entry was: every window first, then the start window shown, whose
    // first show runs the whole sequence.
    create(parameters);
    stopTheStartClocks();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitFor([] { return Form1->started(); }, kWaitMs));
    const QString atOnce = startState();
    forgetTheStart();

    enter(parameters, true);
    waitForTheRest();
    EXPECT_EQ(startState().toStdString(), atOnce.toStdString());
    EXPECT_EQ(services->messages->errors, QStringList());
    forgetTheStart();
  }
}

// A viewer started on a damaged picture says so in the language of Qt's
// texts, which the start installs before its first message: the program's
// own check of the picture and Qt's reader speak alike.
TEST_F(ProgramStartTest, AViewerOnADamagedPictureSpeaksTheLanguageOfQtsTexts) {
  album.writeProject({{"sys", "keep", "true"}});
  album.writeFile("\\data\\huge.png", pngClaiming(65500, 65500));
  enter({album.path("\\data\\huge.png")});
  waitForTheRest();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !services->messages->errors.isEmpty(); }, kWaitMs));
  const QString readerText = QCoreApplication::translate("QImageReader", "Unable to read image data");
  EXPECT_NE(readerText, "Unable to read image data") << "Qt's Chinese texts are not installed";
  EXPECT_EQ(services->messages->errors, QStringList{readerText});
  forgetTheStart();
}

// A message the start shows before its window (here a refused start page)
// may stay open past the start time, as long as a person reads it: the start
// goes on once it is closed, the main window after the start window.
TEST_F(ProgramStartTest, AMessageOpenPastTheStartTimeHoldsTheStartOnlyWhileOpen) {
  album.writeFile("\\data\\start.htm", QByteArray("<ul><li>").repeated(200));
  album.writeProject({{"sys", "keep", "true"},
                      {"form1", "visible", "1"},
                      {"form1", "picture", "false"},
                      {"form1", "radio", "false"},
                      {"form1", "webline", "\\data\\start.htm"},
                      {"form1", "timer1", "800"}});
  // The start time ends while the box is open.
  class ReadMessages : public FakeMessages {
    void showError(const QString& text) override {
      FakeMessages::showError(text);
      Form1->Timer1->setInterval(1);
      QTest::qWait(50);
    }
  };
  auto read = std::make_unique<ReadMessages>();
  services->messages = read.get();
  Services::setMessages(std::move(read));
  enter();
  waitForTheRest();
  EXPECT_EQ(services->messages->errors,
            QStringList{"网页嵌套太深（超过 100 层），不能打开：" + album.path("\\data\\start.htm")});
  ASSERT_TRUE(QTest::qWaitFor([] { return Form3->isVisible(); }, kWaitMs));
  EXPECT_FALSE(Form1->isVisible());
  EXPECT_FALSE(Form1->Timer1->enabled());
}

// The start window maps where the album places it, paints before any other
// window exists and before the loader runs (which sets the start time here).
TEST_F(ProgramStartTest, StartWindowPaintsPlacedBeforeTheOtherWindowsAndTheLoader) {
  writeStartPictures();
  album.writeProject({{"sys", "keep", "true"}, {"form1", "visible", "1"}, {"form1", "align", "alnone"},
                      {"form1", "top", "40"}, {"form1", "left", "30"}, {"form1", "height", "300"},
                      {"form1", "width", "500"}, {"form1", "picline", "\\data\\start.jpg"},
                      {"form1", "timer1", "3600000"}});  // long: still counting however busy the machine
  struct Watch : QObject {
    QRect shownAt;
    bool exposed = false;
    bool othersAtExpose = true;
    int startTimeAtExpose = 0;
    QSize pictureAtExpose;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (Form1 && watched == Form1 && event->type() == QEvent::Show && shownAt.isNull())
        shownAt = Form1->geometry();
      if (Form1 && !exposed && event->type() == QEvent::Expose && watched == Form1->windowHandle()) {
        exposed = true;
        othersAtExpose = Form2 || Form3 || Form48;
        startTimeAtExpose = Form1->Timer1->interval();
        pictureAtExpose = Form1->Image1->pictureSize();
      }
      return false;
    }
  } watch;
  qApp->installEventFilter(&watch);
  enter();
  EXPECT_TRUE(Form1->startFinishing());
  EXPECT_EQ(Form3, nullptr);
  waitForTheRest();
  qApp->removeEventFilter(&watch);
  EXPECT_EQ(watch.shownAt, QRect(30, 40, 500, 300));
  ASSERT_TRUE(watch.exposed);
  EXPECT_FALSE(watch.othersAtExpose);
  EXPECT_EQ(watch.startTimeAtExpose, 5000);  // the created value: the loader had not run
  EXPECT_EQ(watch.pictureAtExpose, QSize(320, 200));  // decoded while the window was made
  EXPECT_EQ(Form1->geometry(), QRect(30, 40, 500, 300));
  EXPECT_EQ(Form1->Image1->pictureSize(), QSize(320, 200));
  EXPECT_EQ(Form1->Timer1->interval(), 3600000);
  EXPECT_TRUE(Form1->Timer1->isActive());
}

// Qt's own texts are Chinese under an English locale once the start has made
// the other windows: a message box made then says "是" and "否".
TEST_F(ProgramStartTest, QtTextsAreChineseAfterTheStart) {
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  album.writeProject({{"sys", "keep", "true"}, {"form1", "visible", "1"}, {"form1", "timer1", "3600000"}});
  enter();
  waitForTheRest();
  QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), "是(&Y)");
  EXPECT_EQ(box.button(QMessageBox::No)->text().toStdString(), "否(&N)");
  QLocale::setDefault(previous);
}

// No Qt text shows before Qt's Chinese texts are there: the context menu of
// a start page, opened by a right click while the start window shows and
// before the rest of the start has run, says what it says after the start.
TEST_F(ProgramStartTest, QtTextsAreChineseFromTheStartWindowOn) {
  album.writeFile("\\data\\start.htm", "<html><body><p>start</p></body></html>");
  album.writeProject({{"sys", "keep", "true"}, {"form1", "visible", "1"}, {"form1", "picture", "false"},
                      {"form1", "radio", "false"}, {"form1", "webline", "\\data\\start.htm"},
                      {"form1", "timer1", "3600000"}});
  enter();
  ASSERT_TRUE(Form1->startFinishing());  // the other windows are not made yet
  ASSERT_TRUE(Form1->WebBrowser1);
  QWidget* page = Form1->WebBrowser1->viewport();
  QStringList early;
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), page->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(page, &click);  // the menu pops up at once
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) early << action->text();
    menu->close();
  }
  waitForTheRest();
  QStringList after;
  std::unique_ptr<QMenu> menu(Form1->WebBrowser1->createStandardContextMenu());
  for (const QAction* action : menu->actions())
    if (!action->isSeparator()) after << action->text();
  EXPECT_FALSE(early.isEmpty());
  EXPECT_EQ(early.join(" | ").toStdString(), after.join(" | ").toStdString());
}

// A start picture that cannot be decoded is reported once; the start window
// shows without it and the start goes on.
TEST_F(ProgramStartTest, ADamagedStartPictureIsReportedOnceAndTheStartGoesOn) {
  album.writeFile("\\data\\start.jpg", QByteArray("\xFF\xD8 not a photo"));
  album.writeProject({{"sys", "keep", "true"}, {"form1", "visible", "1"}, {"form1", "align", "alnone"},
                      {"form1", "height", "300"}, {"form1", "width", "500"},
                      {"form1", "picline", "\\data\\start.jpg"}, {"form1", "timer1", "3600000"}});
  enter();
  waitForTheRest();
  EXPECT_EQ(services->messages->errors.size(), 1);
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_TRUE(Form1->Image1->pictureSize().isEmpty());
  ASSERT_NE(Form3, nullptr);
}

// A start window that only waits (an album that shows none: at its created
// place, top -800; or one the album places out of sight) is shown, so its
// start runs, but never mapped: nothing of it shows, whatever a window
// manager would do. The start goes on without a paint to wait for, and the
// end of the start time shows the main window on the screen.
TEST_F(ProgramStartTest, AStartWindowThatOnlyWaitsIsNeverMapped) {
  const struct Case {
    const char* name;
    IniRows keys;
    QPoint place;
  } cases[] = {
      {"no start window", {{"sys", "keep", "true"}, {"form1", "visible", "0"}, {"form1", "timer1", "200"}},
       QPoint(-2, -800)},
      {"placed out of sight",
       {{"sys", "keep", "true"}, {"form1", "visible", "1"}, {"form1", "align", "alnone"},
        {"form1", "top", "-3000"}, {"form1", "left", "40"}, {"form1", "height", "300"},
        {"form1", "width", "500"}, {"form1", "timer1", "200"}},
       QPoint(40, -3000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    album.writeProject(c.keys);
    struct Watch : QObject {
      bool mapped = false;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (Form1 && watched == Form1->windowHandle() && Form1->windowHandle()->isVisible()) mapped = true;
        (void)event;
        return false;
      }
    } watch;
    qApp->installEventFilter(&watch);
    enter();
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(Form1->pos(), c.place);
    waitForTheRest();
    ASSERT_NE(Form3, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return Form3->isVisible(); }, kWaitMs));
    qApp->removeEventFilter(&watch);
    EXPECT_FALSE(watch.mapped);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_TRUE(Form3->windowHandle()->isVisible());
    forgetTheStart();
  }
}

// A handler of the start window that needs the other windows, coming before
// the paint did, first finishes the start: the end of the start time shows
// the loaded main window, a close shuts the program down.
TEST_F(ProgramStartTest, HandlersBeforeThePaintFinishTheStartFirst) {
  album.writeProject({{"sys", "keep", "true"}, {"form1", "visible", "1"}, {"form1", "align", "alclient"},
                      {"form1", "timer1", "800"}});
  enter();
  ASSERT_TRUE(Form1->startFinishing());
  endStart();
  EXPECT_FALSE(Form1->startFinishing());
  ASSERT_NE(Form3, nullptr);
  EXPECT_TRUE(Form3->isVisible());
  EXPECT_FALSE(Form1->isVisible());
  EXPECT_FALSE(Form1->Timer1->enabled());
  QTest::qWait(20);  // the pending rest of the start does nothing more

  forgetTheStart();
  enter();
  ASSERT_TRUE(Form1->startFinishing());
  Form1->Close();
  EXPECT_FALSE(Form1->startFinishing());
  EXPECT_NE(Form48, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([this] { return programEnds() == 1; }, kWaitMs));
}

}  // namespace program_start_test
