#include <sys/inotify.h>
#include <unistd.h>

#include <QCursor>
#include <QEventLoop>
#include <QTimer>
#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "album_files/event_deadline.h"
#include "album_files/folder_watch.h"
#include "album_files/slow_read_note.h"
#include "album_files/whole_read.h"
#include "platform/system_reason.h"
#include "playback_fixture.h"
#include "support/open_count.h"
#include "support/real_input.h"
#include "support/stalled_disk.h"

namespace main_control_selection_test {

using SelectionTest = PlaybackTest;

TEST_F(SelectionTest, MainButtonClickSelectsItsFamilyPlaysAndShowsItsClickFont) {
  album_.writeWav("\\data\\s3.wav");
  start({{"sys", "keep", "true"},
         {"wav", "caption", "开"},
         {"sbutton3", "sound", "\\data\\s3.wav"},
         {"sbutton2", "font.size", "9"},
         {"sbutton2", "font.style.fsbold2", "1"},
         {"sbutton2", "font.color2", "255"},
         {"sbutton3", "font.size", "9"},
         {"sbutton3", "font.style.fsbold", "1"},
         {"sbutton3", "font.name2", "黑体"},
         {"sbutton3", "font.size2", "20"},
         {"sbutton3", "font.color2", "65280"},
         {"sbutton3", "font.style.fsitalic2", "1"}});
  Form15->SpeedButton38->setCaption("开");
  pressed();

  form_->SpeedButton2Click();
  EXPECT_TRUE(form_->SpeedButton2->fontProps().hasStyle(VclFont::Bold));
  EXPECT_EQ(form_->SpeedButton2->fontProps().color(), 255);
  fakes_.media->log.clear();

  form_->SpeedButton3Click();
  const PlayState& s = playState();
  EXPECT_EQ(s.ActiveLinkCode, "b30000");
  EXPECT_EQ(s.ActiveMainSection, "sbutton3");
  EXPECT_EQ(s.family(LinkKind::Button).page, 1);
  EXPECT_TRUE(s.follows(LinkKind::Button));
  EXPECT_FALSE(s.follows(LinkKind::Picture));
  EXPECT_FALSE(s.follows(LinkKind::Label));
  EXPECT_EQ(QFileInfo(s.family(LinkKind::Button).link.fileName()).fileName(), "sbutton3.ini");
  EXPECT_EQ(form_->Edit1->text(), "button");
  EXPECT_EQ(form_->Edit7->text(), "");
  EXPECT_EQ(form_->Edit8->text(), "");
  EXPECT_EQ(form_->Edit5->text(), "sbutton");
  EXPECT_EQ(form_->Edit2->text(), "0");
  EXPECT_EQ(form_->Label45->caption(), "第1页");
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\s3.wav")});

  // Click font: normal bold plus italic, size, name and colour of the click keys.
  const VclFont& active = form_->SpeedButton3->fontProps();
  EXPECT_TRUE(active.hasStyle(VclFont::Bold));
  EXPECT_TRUE(active.hasStyle(VclFont::Italic));
  EXPECT_EQ(active.size(), 20);
  EXPECT_EQ(active.name(), "黑体");
  EXPECT_EQ(active.color(), 65280);
  // The button active before has its normal font back.
  const VclFont& before = form_->SpeedButton2->fontProps();
  EXPECT_FALSE(before.hasStyle(VclFont::Bold));
  EXPECT_EQ(before.size(), 9);
  EXPECT_EQ(before.color(), 0);

  // A main picture click re-applies no main button font.
  form_->Image8Click();
  EXPECT_TRUE(form_->SpeedButton3->fontProps().hasStyle(VclFont::Italic));
  EXPECT_EQ(playState().ActiveMainSection, "spicture1");
}

TEST_F(SelectionTest, Associations) {
  struct Case {
    LinkKind form;
    int n;
    IniRows keys;
    const char* code;
    int markerEdit;  // the only marker set
    bool buttons, pictures, labels;
  };
  const Case cases[] = {
      {LinkKind::Button, 2, {{"form10", "checkbox1", "1"}, {"form10", "checkbox2", "1"}}, "l20000", 8, true, true, true},
      {LinkKind::Label, 4, {{"form10", "checkbox5", "1"}, {"form10", "checkbox6", "1"}}, "c40000", 7, true, true, true},
      {LinkKind::Picture, 1, {{"form10", "checkbox4", "1"}}, "l10000", 8, false, true, true},
      {LinkKind::Picture, 10, {}, "c100000", 7, false, true, false},
  };
  start({{"sys", "keep", "true"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    for (int k = 1; k <= 6; ++k) ProjectIni->WriteString("form10", "checkbox" + QString::number(k), "0");
    for (const IniRow& r : c.keys) ProjectIni->WriteString(r.section, r.key, r.value);
    form_->MainControlClick(c.form, c.n);
    const PlayState& s = playState();
    EXPECT_EQ(s.ActiveLinkCode, c.code);
    EXPECT_EQ(s.follows(LinkKind::Button), c.buttons);
    EXPECT_EQ(s.follows(LinkKind::Picture), c.pictures);
    EXPECT_EQ(s.follows(LinkKind::Label), c.labels);
    for (int e : {1, 7, 8}) EXPECT_EQ(form_->edit(e)->text().isEmpty(), e != c.markerEdit) << e;
    EXPECT_EQ(form_->Edit5->text(), LinkFile::kindName(c.form));
    for (LinkKind k : {LinkKind::Button, LinkKind::Picture, LinkKind::Label})
      if (s.follows(k)) {
        EXPECT_EQ(s.family(k).page, 1);
        EXPECT_TRUE(s.family(k).link.fileName().endsWith(LinkFile::kindName(k) + QString::number(c.n) + ".ini"));
      }
  }
}

TEST_F(SelectionTest, ClosesTheAboutAndSettingsWindowsWhenAsked) {
  start({{"sys", "keep", "true"}, {"form14", "checked", "1"}});
  Form14->show();
  Form15->show();
  form_->Label3Click();
  EXPECT_FALSE(Form14->isVisible());
  EXPECT_TRUE(Form15->isVisible());
}

// A link file no real album has (9 MB) is said at the click and read as
// empty: no pages.
TEST_F(SelectionTest, LinkFileBeyondTheSizeLimitIsSaidAndShowsNoPages) {
  album_.writeFile("\\data\\sbutton5.ini",
                   "[button]\r\nfontpic=1\r\nline=1\r\n[button1]\r\nfont1=a\r\n[x]\r\n" + QByteArray(9 << 20, 'a'));
  start({{"sys", "keep", "true"}, {"sbutton5", "visible", "true"}});
  form_->SpeedButton5Click();
  EXPECT_EQ(fakes_.messages->errors,
            QStringList{"文件太大（超过 8 MB），不能打开：" + album_.path("\\data\\sbutton5.ini")});
  EXPECT_EQ(playState().family(LinkKind::Button).link.counterText(LinkSet::Links), "");
}

// A link file whose read fails at a click is said with the reason, once,
// and shows no pages; once it reads, a click shows its pages.
TEST_F(SelectionTest, ALinkFileThatCannotBeReadIsSaidAtTheClick) {
  album_.writeIni("\\data\\sbutton5.ini", {{"button", "fontpic", "1"}, {"button", "line", "1"}, {"button1", "font1", "一"}});
  start({{"sys", "keep", "true"}, {"sbutton5", "visible", "true"}});
  static std::atomic<bool> failing{true};
  WholeRead::setFault([](const QString& path) {
    return failing && path.endsWith("sbutton5.ini") ? WholeRead::Fault{EIO, false} : WholeRead::Fault{};
  });
  form_->SpeedButton5Click();
  WholeRead::setFault(nullptr);
  EXPECT_EQ(fakes_.messages->errors,
            QStringList{cannotReadMessage(album_.path("\\data\\sbutton5.ini"), systemReason(EIO))});
  EXPECT_EQ(fakes_.messages->asides, fakes_.messages->errors) << "in play: aside";
  EXPECT_NE(form_->SpeedButton11->caption(), "一");
  fakes_.messages->errors.clear();
  form_->SpeedButton5Click();
  EXPECT_EQ(fakes_.messages->errors, QStringList());
  EXPECT_EQ(form_->SpeedButton11->caption(), "一");
}

// The reads of one link file held back (a disk that stalls) until let go, at
// most a few seconds (a click that waited for it would hold the test that long).
class HeldLinkFile {
 public:
  explicit HeldLinkFile(const QString& name) {
    std::lock_guard lock(mutex());
    name_() = name;
    held() = true;
    WholeRead::setFault([](const QString& path) {
      std::unique_lock lock(mutex());
      if (path.endsWith("/" + name_())) changed().wait_for(lock, std::chrono::seconds(5), [] { return !held(); });
      return WholeRead::Fault{};
    });
  }
  ~HeldLinkFile() {
    letGo();
    WholeRead::setFault(nullptr);
  }
  void letGo() {
    std::lock_guard lock(mutex());
    held() = false;
    changed().notify_all();
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::condition_variable& changed() {
    static std::condition_variable c;
    return c;
  }
  static bool& held() {
    static bool h = false;
    return h;
  }
  static QString& name_() {
    static QString n;
    return n;
  }
};

// A click whose link file must be looked at again (changed by another
// program) while the disk stalls goes on at once with the copy held; when the
// look brings the change, the click is made again with it, unless another
// click came first. A click whose link file was never read waits for it
// (a note says so after a few seconds) and is made when it comes.
TEST_F(SelectionTest, AStalledLinkFileHoldsNoClick) {
  for (const char* n : {"1", "2", "3"})
    album_.writeIni(QStringLiteral("\\data\\sbutton%1.ini").arg(n),
                    {{"button", "fontpic", "1"}, {"button", "line", "1"}, {"button1", "font1", QStringLiteral("第%1个").arg(n)}});
  start({{"sys", "keep", "true"}, {"sbutton1", "visible", "true"}, {"sbutton2", "visible", "true"},
         {"sbutton3", "visible", "true"}});
  form_->SpeedButton2Click();
  form_->SpeedButton1Click();
  ASSERT_EQ(form_->SpeedButton11->caption(), "第1个");
  const auto changeButton2 = [&](const QString& title) {
    album_.writeIni("\\data\\sbutton2.ini", {{"button", "fontpic", "1"}, {"button", "line", "1"}, {"button1", "font1", title}});
  };
  // A click waits for its link file within its deadline, as for its pictures.
  const std::chrono::milliseconds bound = EventDeadline::bound();
  EventDeadline::setBound(std::chrono::milliseconds(100));

  changeButton2("改过");
  {
    HeldLinkFile held("sbutton2.ini");
    EXPECT_TRUE(guard([&] { form_->SpeedButton2Click(); }));
    EXPECT_EQ(form_->SpeedButton11->caption(), "第2个");  // the copy held
    form_->SpeedButton1Click();  // meanwhile
    EXPECT_EQ(form_->SpeedButton11->caption(), "第1个");
    held.letGo();
    QTest::qWait(200);
    EXPECT_EQ(playState().ActiveMainSection, "sbutton1");
    EXPECT_EQ(form_->SpeedButton11->caption(), "第1个");
  }

  changeButton2("再改");
  {
    HeldLinkFile held("sbutton2.ini");
    form_->SpeedButton2Click();
    EXPECT_EQ(form_->SpeedButton11->caption(), "改过");
    held.letGo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_->SpeedButton11->caption() == "再改"; }, 5000));
    EXPECT_EQ(playState().ActiveMainSection, "sbutton2");
  }

  {
    HeldLinkFile held("sbutton3.ini");
    form_->SpeedButton3Click();
    EXPECT_EQ(playState().ActiveMainSection, "sbutton2");  // not read yet: the click waits for it
    EXPECT_TRUE(QTest::qWaitFor([] { return SlowReadNote::shown().join("").contains("sbutton3.ini"); }, 5000));
    held.letGo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_->SpeedButton11->caption() == "第3个"; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([] { return SlowReadNote::shown().isEmpty(); }, 5000));
  }
  EventDeadline::setBound(bound);
  EXPECT_EQ(fakes_.messages->errors, QStringList());
}

// A click waits for its link file as long as its deadline allows, no
// shorter: a read of 300 ms within a deadline of a minute is on time, and the
// click shows its page before it returns.
TEST_F(SelectionTest, AClickWaitsForItsLinkFileWithinItsDeadline) {
  album_.writeIni("\\data\\sbutton1.ini", {{"button", "fontpic", "1"}, {"button", "line", "1"}, {"button1", "font1", "慢"}});
  start({{"sys", "keep", "true"}, {"sbutton1", "visible", "true"}});
  ASSERT_GE(EventDeadline::bound(), std::chrono::seconds(10));
  WholeRead::setFault([](const QString& path) {
    if (path.endsWith("/sbutton1.ini")) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return WholeRead::Fault{};
  });
  form_->SpeedButton1Click();
  WholeRead::setFault(nullptr);
  EXPECT_EQ(form_->SpeedButton11->caption(), "慢");
  EXPECT_EQ(playState().ActiveMainSection, "sbutton1");
}

TEST_F(SelectionTest, ASecondClickStartsAgainAtPageOne) {
  start({{"sys", "keep", "true"}});
  form_->SpeedButton5Click();
  playState().family(LinkKind::Button).page = 3;
  form_->SpeedButton5Click();
  EXPECT_EQ(playState().family(LinkKind::Button).page, 1);
}

// A click reads its link files and the project file many times: the first
// opens each at most once (on a slow disk every open waits), a click on a
// page whose files have not changed opens none, and a file another program
// changed is read again at the next click.
TEST_F(SelectionTest, AClickOpensOnlyFilesThatChanged) {
  IniRows button, picture;
  for (int i = 1; i <= LinkFile::kItems; ++i) {
    const QString n = QString::number(i);
    button.push_back({"button" + n, "font1", "第" + n + "首"});
    button.push_back({"button" + n, "line1", "\\data\\a.txt"});
    picture.push_back({"picture" + n, "pic1", "\\data\\p.bmp"});
  }
  album_.writePicture("\\data\\p.bmp", QSize(4, 4), Qt::red);
  album_.writeFile("\\data\\a.txt", "a");
  album_.writeIni("\\data\\sbutton1.ini", button);
  album_.writeIni("\\data\\spicture1.ini", picture);
  start({{"sys", "keep", "true"}, {"form10", "checkbox1", "1"}, {"button1", "visible", "true"}});
  form_->SpeedButton1->setBounds(10, 10, 60, 30);
  form_->SpeedButton1->show();
  RealInput::windowOf(form_);
  QTest::qWait(20);

  OpenCount count({album_.root(), album_.path("\\data")});
  RealInput::click(form_->SpeedButton1);
  ASSERT_EQ(form_->SpeedButton20->caption(), "第10首");
  ASSERT_EQ(form_->SpeedButton30->caption(), "第20首");
  ASSERT_EQ(form_->Image37->pictureSize(), QSize(4, 4));
  QMap<QString, int> opened = count.take();
  for (const char* file : {"sys.dat", "sbutton1.ini", "spicture1.ini"}) EXPECT_LE(opened.value(file), 1) << file;

  RealInput::click(form_->SpeedButton1);
  ASSERT_EQ(form_->SpeedButton20->caption(), "第10首");
  opened = count.take();
  for (const char* file : {"sys.dat", "sbutton1.ini", "spicture1.ini"}) EXPECT_EQ(opened.value(file), 0) << file;

  button[18].value = "第十首";  // button10 font1, written by another program
  album_.writeIni("\\data\\sbutton1.ini", button);
  count.take();  // the write's own open
  RealInput::click(form_->SpeedButton1);
  EXPECT_EQ(form_->SpeedButton20->caption(), "第十首");
  opened = count.take();
  EXPECT_EQ(opened.value("sbutton1.ini"), 1);
  EXPECT_EQ(opened.value("sys.dat"), 0);
}

// An album that only plays opens none of its files while nothing changes,
// though its timers read them (the pointer away from the window: the looks
// are restored every few milliseconds), on a disk whose changes are told and
// on a share whose are not.
class IdlePlay : public SelectionTest, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    FolderWatch::setAllBlind(false);
    SelectionTest::TearDown();
  }
};

TEST_P(IdlePlay, OpensNoFile) {
  FolderWatch::setAllBlind(GetParam());
  album_.writeIni("\\data\\sbutton1.ini", {{"button", "fontpic", "1"}, {"button", "line", "1"}});
  start({{"sys", "keep", "true"}, {"sbutton1", "visible", "true"}});
  form_->SpeedButton1Click();
  form_->move(QCursor::pos() + QPoint(200, 200));
  QTest::qWait(50);
  OpenCount count({album_.root(), album_.path("\\data")});
  QTest::qWait(2500);
  EXPECT_EQ(count.take(), (QMap<QString, int>()));
}

INSTANTIATE_TEST_SUITE_P(DiskAndShare, IdlePlay, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Share" : "Disk"; });

// The project file changed on a share (no watch tells) whose reads stall:
// every click takes effect at once with the copies held while the reader
// looks at the file, the window's timer keeps ticking, and the change comes
// into the copy when the look ends.
TEST_F(SelectionTest, AChangedProjectFileOnAShareThatStallsHoldsNoClick) {
  FolderWatch::setAllBlind(true);
  for (const char* n : {"1", "2"})
    album_.writeIni(QStringLiteral("\\data\\sbutton%1.ini").arg(n),
                    {{"button", "fontpic", "1"}, {"button", "line", "1"}, {"button1", "font1", QStringLiteral("第%1个").arg(n)}});
  const IniRows rows = {{"sys", "keep", "true"}, {"sbutton1", "visible", "true"}, {"sbutton2", "visible", "true"}};
  start(rows);
  for (SpeedButton* b : {form_->SpeedButton1, form_->SpeedButton2}) {
    b->setBounds(b == form_->SpeedButton1 ? 10 : 80, 10, 60, 30);
    b->show();
  }
  RealInput::windowOf(form_);
  RealInput::click(form_->SpeedButton2);
  RealInput::click(form_->SpeedButton1);
  ASSERT_EQ(form_->SpeedButton11->caption(), "第1个");
  IniRows changed = rows;
  changed.push_back({"form30", "top", "7"});
  album_.writeProject(changed);  // on the server
  QTest::qWait(1100);            // a look is due at the next click

  const std::chrono::milliseconds bound = EventDeadline::bound();
  EventDeadline::setBound(std::chrono::milliseconds(100));
  StalledDisk disk({"sys.dat"}, StalledDisk::Reads);
  QEventLoop loop;
  int clicks = 0, tookEffect = 0;
  HeldTicker ticker(disk);
  QTimer clicker;
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    SpeedButton* b = clicks++ % 2 ? form_->SpeedButton1 : form_->SpeedButton2;
    RealInput::click(b);
    if (form_->SpeedButton11->caption() == (b == form_->SpeedButton1 ? "第1个" : "第2个")) ++tookEffect;
    if (projectIni().ReadInteger("form30", "top", 0) == 7 && clicks >= 6) loop.quit();
  });
  clicker.start(60);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  EventDeadline::setBound(bound);
  EXPECT_EQ(disk.timedOut(), 0) << "the GUI thread waited for the share";
  EXPECT_GE(ticker.held(), 10);
  EXPECT_EQ(tookEffect, clicks);
  EXPECT_EQ(projectIni().ReadInteger("form30", "top", 0), 7);
  FolderWatch::setAllBlind(false);
}

}  // namespace main_control_selection_test
