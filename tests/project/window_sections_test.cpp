// Window and album sections of the loader, toggles, placements and limits.
#include "loader_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <functional>

#include "album_files/event_deadline.h"
#include "album_files/picture_decodes.h"
#include "app/decoration_window.h"
#include "app/end_window.h"
#include "designer/designer_window.h"
#include "dialogs/music_window.h"
#include "dialogs/property_window.h"
#include "media/small_browser_window.h"
#include "platform/user_prefs.h"
#include "project/placement.h"
#include "support/held_reads.h"
#include "support/waits.h"
#include "windows/rim_window.h"

namespace window_sections_test {

// Ties go to the even neighbour, so 0.5 and 2.5 go down while 1.5 goes up, and the sign makes no
// difference. 360.5 and 232.5 are the corner of a 303-pixel window centred about the point 512,
// 384, which the next test relies on.
TEST(Placement, HalvesRoundToTheEvenNeighbour) {
  const struct { double in; int out; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {360.5, 360}, {232.5, 232}, {2.4, 2},
      {2.6, 3}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

// The odd size of 303 is what produces the halves. Rounding halves up would place the window at
// 361, 233, and this test would fail.
TEST_F(LoaderTest, MainWindowAutoIsCentredWithEvenHalves) {
  load({{"form3", "align", "auto"}, {"form3", "width", "303"}, {"form3", "height", "303"}});
  EXPECT_EQ(Form3->Width(), 303);
  EXPECT_EQ(Form3->Height(), 303);
  EXPECT_EQ(Form3->Left(), 360);  // 512 - 151.5
  EXPECT_EQ(Form3->Top(), 232);   // 384 - 151.5
}

// A main window of no size could not be seen: it keeps the size it has.
TEST_F(LoaderTest, MainWindowAutoOfNoSizeKeepsItsSize) {
  load({{"form3", "align", "auto"}, {"form3", "width", "303"}, {"form3", "height", "303"}});
  // A zero and a negative size are tried together. The rectangle expected is the one left by the
  // first load, so the position has to survive along with the size.
  reload({{"form3", "align", "auto"}, {"form3", "width", "0"}, {"form3", "height", "-4"}});
  EXPECT_EQ(QRect(Form3->Left(), Form3->Top(), Form3->Width(), Form3->Height()), QRect(360, 232, 303, 303));
}

TEST_F(LoaderTest, MainWindowAutoTakesTheStoredPositionWhenRemembered) {
  {
    // prefs goes out of scope before the load, so this object is gone by the time the loader looks
    // for the stored value.
    UserPrefs prefs;
    ASSERT_TRUE(prefs.OpenKey());
    prefs.WriteInteger("Form3.Left", 17);
  }
  load({{"sys", "keep", "true"},
        {"form25", "checkbox4", "1"},
        {"form3", "align", "auto"},
        {"form3", "width", "300"},
        {"form3", "height", "200"}});
  // Centring would give 512 - 150 = 362, so 17 can only be the stored value. The two coordinates
  // are settled separately: the top has nothing stored and is 384 - 100 = 284.
  EXPECT_EQ(Form3->Left(), 17);
  EXPECT_EQ(Form3->Top(), 284) << "no stored top: centred";
}

TEST_F(LoaderTest, TransparencyInPlayModeOnly) {
  // 254 is the highest value that still blends. The reload with 255, fully opaque, expects
  // blending to be switched off.
  load({{"sys", "keep", "true"}, {"form25", "checkbox5", "254"}});
  for (Form* w : {static_cast<Form*>(Form1), static_cast<Form*>(Form2),
                  static_cast<Form*>(Form3), static_cast<Form*>(Form13),
                  static_cast<Form*>(Form14), static_cast<Form*>(Form15)}) {
    EXPECT_TRUE(w->AlphaBlend()) << w->objectName().toStdString();
    EXPECT_EQ(w->AlphaBlendValue(), 254);
  }
  reload({{"sys", "keep", "true"}, {"form25", "checkbox5", "255"}});
  EXPECT_FALSE(Form3->AlphaBlend());
  // The blending is set by hand to 100, a value no file here gives. A design-mode load that
  // applied its row would leave 10, and one that reset the window would turn blending off.
  Form3->SetAlphaBlend(true);
  Form3->SetAlphaBlendValue(100);
  reload({{"sys", "keep", "false"}, {"form25", "checkbox5", "10"}});
  EXPECT_TRUE(Form3->AlphaBlend()) << "design mode keeps the blending";
  EXPECT_EQ(Form3->AlphaBlendValue(), 100);
}

TEST_F(LoaderTest, BeginTextFillsTheSharedTextBox) {
  album_.writeText("\\data\\begin.txt", "欢迎\r\n第二行");
  // The capitals in these values matter: "bsSingle" is not accepted as a border, while "Vertical"
  // is accepted for the scroll bars.
  load({{"memo", "visible", "true"},
        {"memo", "BorderStyle", "bsSingle"},
        {"memo", "Bevelkind", "flat"},
        {"memo", "ScrollBars", "Vertical"},
        {"memo", "Alignment", "center"},
        {"memo", "width", "200"}});
  Memo* m = Form3->Memo1;
  EXPECT_TRUE(m->isVisibleTo(Form3));
  EXPECT_EQ(m->lines(), QStringList({"欢迎", "第二行"}));
  EXPECT_EQ(m->borderStyle(), Memo::BorderNone) << "only \"bssingle\" gives a border";
  EXPECT_EQ(m->bevelKind(), Memo::BevelNone) << "\"flat\" is no keyword: unchanged";
  EXPECT_EQ(m->scrollBars(), Memo::ScrollVertical);
  EXPECT_EQ(m->alignment(), Memo::Center);
  // No row gives a height, so 25 is the box's height when only the width is set.
  EXPECT_EQ(m->size(), QSize(200, 25));
}

// A begin text no album has (300 MB) is refused with the size message; one
// that links out of the album is a missing file, not read and not reported.
// The box keeps nothing of them.
TEST_F(LoaderTest, BeginTextTooLargeOrOutsideTheAlbumIsNotRead) {
  // Lives until the end of the test, so the link's target exists during the load. The file then
  // counts as missing because the link leaves the album, not because it leads nowhere.
  QTemporaryDir outside;
  {
    // The enclosing block closes the file, so its text is written before the link is followed. An
    // empty box later cannot be explained by an empty target.
    QFile secret(outside.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
  }
  const QString begin = album_.path("\\data\\begin.txt");
  // The cases create the file with QFile directly, which does not make missing folders, so the
  // data folder has to be there first.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(begin).absolutePath()));
  const IniRows rows = {{"memo", "visible", "true"}};
  const struct {
    const char* what;
    std::function<void()> make;
    QStringList errors;
  } cases[] = {
      {"300 MB",
       [&] {
         QFile huge(begin);
         // resize sets the length, 300 * 1048576 bytes, without the test writing that much data.
         ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(300LL << 20));
       },
       {"文件太大（超过 2 MB），不能打开：" + begin}},
      {"a link out of the album",
       [&] { ASSERT_TRUE(QFile::link(outside.filePath("secret.txt"), begin)); },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes away what the previous case made. QFile::link fails when the name is already in use,
    // so the second case could not be set up without this.
    QFile::remove(begin);
    c.make();
    // Messages and box text are emptied before each case, so that neither result can come from the
    // case before. Form3 is tested for null because no load has run yet in the first pass.
    fakes_->messages->errors.clear();
    if (Form3) Form3->Memo1->clear();
    load(rows);
    // The whole list is compared, so an extra message fails the case, and the link case must
    // produce none.
    EXPECT_EQ(errors(), c.errors);
    EXPECT_TRUE(Form3->Memo1->text().isEmpty());
  }
}

TEST_F(LoaderTest, PictureBrowserPanel) {
  load({{"picshell", "visible", "true"},
        {"picshell", "width", "300"},
        {"picshell", "pen1", "2"},
        {"picshell", "color2", "255"},
        {"picshell", "color", "65280"}});
  EXPECT_TRUE(Form3->Panel1->isVisibleTo(Form3));
  EXPECT_EQ(Form3->Panel1->size(), QSize(300, 41));
  // The rows spread over three controls: pen1 sets the line width of Shape8, color2 the line
  // colour of Shape7, and color the panel itself. The height of 41 above has no row of its own.
  EXPECT_EQ(Form3->Shape8->penWidth(), 2);
  EXPECT_EQ(Form3->Shape7->penColor(), 255);
  EXPECT_EQ(Form3->Panel1->color(), 65280);
}

TEST_F(LoaderTest, DialogWindowsAreCentredAndTheMusicDialogRaised) {
  load({});
  // The expected places are worked out from each window's own size. Dividing by 2.0 keeps the
  // half: a width of 303 gives 360.5 and so 360, where integer division would give 361.
  EXPECT_EQ(Form4->Left(), RoundHalfEven(512 - Form4->Width() / 2.0));
  EXPECT_EQ(Form4->Top(), RoundHalfEven(384 - Form4->Height() / 2.0));
  // The music dialog sits 30 pixels higher than a centred window would.
  EXPECT_EQ(Form18->Top(), RoundHalfEven(384 - Form18->Height() / 2.0 - 30));
  EXPECT_EQ(Form22->Width(), 138);
  EXPECT_EQ(Form22->Height(), 150);
}

TEST_F(LoaderTest, AboutAndSettingsWindowPlacements) {
  album_.writePicture("\\data\\bg.jpg", QSize(30, 30), Qt::gray);
  // The forms must exist before the load here, because Form14 is placed from Form3's bounds and
  // Form15 from the captions of Form2's labels, all set below.
  CreateForms();
  ResetProjectLoaderHistory();
  Form3->SetBounds(100, 50, 400, 300);
  Form2->Label1->setCaption("800");
  Form2->Label2->setCaption("600");
  load({{"form14", "align", "alnone"},
        {"form14", "top", "10"},
        {"form14", "left", "20"},
        {"form14", "picline", "\\data\\bg.jpg"},
        {"form14", "color", "255"},
        {"form15", "align", "auto2"},
        {"form15", "width", "200"},
        {"form15", "height", "100"},
        {"form15", "picture", "false"}});
  // With alnone, left and top are offsets from the main window's corner: 100 + 20 = 120 and 50 +
  // 10 = 60.
  EXPECT_EQ(Form14->Left(), 120);
  EXPECT_EQ(Form14->Top(), 60);
  // No rows give a size, and the 30 by 30 picture does not supply one, so the window is 0 by 0
  // although its picture control is shown.
  EXPECT_EQ(Form14->Width(), 0);
  EXPECT_EQ(Form14->Height(), 0);
  EXPECT_TRUE(Form14->Image1->isVisibleTo(Form14));
  EXPECT_EQ(Form14->Color(), 255);
  EXPECT_EQ(Form15->Left(), 300);  // 400 - 100 on the 800-wide screen
  // The second label's caption serves as the screen height: 300 - 50 = 250.
  EXPECT_EQ(Form15->Top(), 250);
  EXPECT_FALSE(Form15->Image1->hasPicture());
}

// The windows' pictures are decoded ahead, before their sections size the
// windows: each for the size its window is about to take, so none is decoded
// again when it is put in.
TEST_F(LoaderTest, WindowPicturesAreDecodedAheadForTheSizeTheirSectionsGive) {
  album_.writePicture("\\data\\big.jpg", QSize(1200, 900), Qt::gray);
  CreateForms();
  ResetProjectLoaderHistory();
  // The count belongs to the class and not to this test, so only its change over the load is
  // compared.
  const int before = PictureDecodes::laidOutOtherwise();
  IniRows rows;
  // All three sizes have the picture's own 4:3 shape, so fitting 1200 by 900 in proportion fills
  // each window exactly. The image sizes expected below can therefore equal the window sizes. The
  // form5 section belongs to Form13.
  const struct {
    const char* section;
    const char* align;
    const char* width;
    const char* height;
  } windows[] = {{"form14", "alnone", "400", "300"}, {"form15", "auto1", "200", "150"},
                 {"form5", "alnone", "320", "240"}};
  for (const auto& w : windows)
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"align", w.align}, {"width", w.width}, {"height", w.height}, {"picture", "true"},
             {"picline", "\\data\\big.jpg"}, {"proportional", "1"}})
      rows.push_back({w.section, key, value});
  load(rows);
  EXPECT_EQ(PictureDecodes::laidOutOtherwise(), before);
  EXPECT_EQ(Form14->Image1->picture().image.size(), QSize(400, 300));
  EXPECT_EQ(Form15->Image1->picture().image.size(), QSize(200, 150));
  EXPECT_EQ(Form13->Image1->picture().image.size(), QSize(320, 240));
}

TEST_F(LoaderTest, EndWindowAndRimWindow) {
  // Both sides are odd and no rows give a size, so centring on the picture yields 461.5 and 358.5.
  // One rounds up and the other down, which neither truncation nor rounding halves up would match.
  album_.writePicture("\\data\\end.bmp", QSize(101, 51), Qt::white);
  album_.writePicture("\\data\\rim.bmp", QSize(64, 32), Qt::black);
  load({{"form5", "align", "auto"},
        {"form5", "picline", "\\data\\end.bmp"},
        {"form5", "color", "255"},
        {"rimform", "visible", "true"},
        {"move", "move0.top", "-5"},
        {"move", "move0.left", "7"},
        {"move", "pic0", "\\data\\rim.bmp"}});
  EXPECT_EQ(Form13->Color(), 255);
  EXPECT_TRUE(Form13->Image1->isVisibleTo(Form13));
  EXPECT_EQ(Form13->Left(), 462);  // 512 - 50.5 rounds to the even 462
  EXPECT_EQ(Form13->Top(), 358);   // 384 - 25.5 rounds to the even 358
  EXPECT_EQ(Form29->Width(), 64);
  EXPECT_EQ(Form29->Height(), 32);
  // The move0 values are offsets from the main window, negative ones included, so the expectation
  // is written relative to Form3 and not as screen positions.
  EXPECT_EQ(Form29->Top(), Form3->Top() - 5);
  EXPECT_EQ(Form29->Left(), Form3->Left() + 7);
  EXPECT_FALSE(Form29->isVisible()) << "the main window is not shown yet";
}

// The end and rim windows take their size from their pictures; a slow disk
// holding those up does not hold up the load: each window takes its size (and
// the end window its place) when its picture comes.
TEST_F(LoaderTest, WindowsSizedByAPictureTheDiskHoldsUpTakeTheirSizeWhenItComes) {
  album_.writePicture("\\data\\end.bmp", QSize(101, 51), Qt::white);
  album_.writePicture("\\data\\rim.bmp", QSize(64, 32), Qt::black);
  // The bound is static and would stay at 50 ms for later tests, so the old value is kept and put
  // back at the end.
  const std::chrono::milliseconds wait = EventDeadline::bound();
  EventDeadline::setBound(std::chrono::milliseconds(50));
  {
    HeldReads disk({"end.bmp", "rim.bmp"});
    load({{"form5", "align", "auto"},
          {"form5", "picline", "\\data\\end.bmp"},
          {"rimform", "visible", "true"},
          {"move", "pic0", "\\data\\rim.bmp"}});
    // Checked before letGo: if the read had already ended, the waits below would not show that the
    // sizes can arrive after the load.
    EXPECT_FALSE(HeldReads::ended("rim.bmp")) << "the load went on without the held pictures";
    disk.letGo();
    // qWaitFor keeps handling events while it polls, so work queued for this thread can run and
    // resize the windows.
    EXPECT_TRUE(QTest::qWaitFor([] { return Form29->Width() == 64 && Form29->Height() == 32; }, kWaitMs))
        << Form29->Width() << "x" << Form29->Height();
    EXPECT_TRUE(QTest::qWaitFor([] { return Form13->Left() == 462 && Form13->Top() == 358; }, kWaitMs))
        << Form13->Left() << "," << Form13->Top();
  }
  EventDeadline::setBound(wait);
}

TEST_F(LoaderTest, DesignerColoursFromPerUserValues) {
  {
    UserPrefs prefs;
    ASSERT_TRUE(prefs.OpenKey());
    prefs.WriteInteger("color", 255);
  }
  // The file has no rows at all, so the 255 can only come from the stored value.
  load({});
  EXPECT_EQ(Form6->Memo1->color(), 255);
}

TEST_F(LoaderTest, StartTimeInPlayModeOnly) {
  load({{"form1", "timer1", "800"}});
  EXPECT_EQ(Form1->Timer1->interval(), 5000) << "design mode: the start window's own time stays";
  // This file has no timer1 row, so 3000 is the play-mode time without one. Neither the earlier
  // 800 nor the 5000 of design mode may remain.
  reload({{"sys", "keep", "true"}});
  EXPECT_EQ(Form1->Timer1->interval(), 3000);
}

// Option toggles of the system settings window.
class ToggleTest : public LoaderTest {
 protected:
  // The keep row has to stay first, because HiddenToggleAndDesignMode changes it through
  // rows.front(). checkbox9 is on and checkbox6 off, so music and wav start in opposite states and
  // show different captions.
  IniRows toggles(bool sysControl, bool remember) {
    IniRows rows = {{"sys", "keep", "true"}, {"form25", "checkbox9", "1"},
                    {"form25", "checkbox6", "0"}, {"form25", "checkbox4", remember ? "1" : "0"}};
    // Each entry holds the section, the text shown while the option is on, and the text shown
    // while it is off. The text names what a press would do, so "on" reads as switching off.
    const char* sections[][3] = {{"music", "关闭音乐", "启动音乐"},
                                 {"wav", "关闭提示音", "启动提示音"},
                                 {"lines", "关闭连接", "启动连接"},
                                 {"ende", "非自动激活", "自动激活"}};
    for (auto& s : sections) {
      rows.push_back({s[0], "visible", "true"});
      rows.push_back({s[0], "caption", s[1]});
      rows.push_back({s[0], "caption2", s[2]});
    }
    if (sysControl) rows.push_back({"sysforpic", "visible", "true"});
    return rows;
  }
  void storePrefs(const QString& name, int value) {
    UserPrefs prefs;
    ASSERT_TRUE(prefs.OpenKey());
    prefs.WriteInteger(name, value);
  }
};

TEST_F(ToggleTest, WithoutSettingsControlCaptionsFollowStartOptionsOnly) {
  // A stored 1 would give the off text, so the on text expected for music shows that the store is
  // ignored here, even with remembering switched on.
  storePrefs("music", 1);
  load(toggles(false, true));
  EXPECT_EQ(Form15->SpeedButton37->caption(), "关闭音乐");
  EXPECT_EQ(Form15->SpeedButton38->caption(), "启动提示音");
  EXPECT_FALSE(Form15->SpeedButton37->isVisibleTo(Form15));
}

TEST_F(ToggleTest, WithSettingsControlStoredValuesDecide) {
  // Stored numbers run opposite to the checkboxes: a stored 1 selects caption2 and a stored 0
  // selects caption, whereas checkbox9 at 1 selects caption.
  storePrefs("music", 1);
  storePrefs("lines", 0);
  load(toggles(true, true));
  EXPECT_EQ(Form15->SpeedButton37->caption(), "启动音乐") << "stored 1 beats checkbox9";
  EXPECT_EQ(Form15->SpeedButton38->caption(), "启动提示音") << "no stored wav: checkbox6";
  EXPECT_EQ(Form15->SpeedButton39->caption(), "关闭连接");
  EXPECT_TRUE(Form15->SpeedButton37->isVisibleTo(Form15));
}

TEST_F(ToggleTest, WithSettingsControlNotRememberedStartOptionsDecide) {
  storePrefs("music", 1);
  // The stored 1 is still there, but with checkbox4 at 0 it no longer counts, and checkbox9 gives
  // the on text again.
  load(toggles(true, false));
  EXPECT_EQ(Form15->SpeedButton37->caption(), "关闭音乐");
  EXPECT_EQ(Form15->SpeedButton40->caption(), "自动激活");
}

TEST_F(ToggleTest, HiddenToggleAndDesignMode) {
  IniRows rows = toggles(true, true);
  for (auto& r : rows)
    if (r.section == "wav" && r.key == "visible") r.value = "false";
  load(rows);
  // Hiding a toggle affects only its visibility; the caption is still set from checkbox6.
  EXPECT_EQ(Form15->SpeedButton38->caption(), "启动提示音");
  EXPECT_FALSE(Form15->SpeedButton38->isVisibleTo(Form15));
  rows = toggles(true, true);
  // Replaces the value of the keep row. "err" is not "true", so the reload runs in design mode.
  rows.front().value = "err";
  reload(rows);
  for (SpeedButton* b : {Form15->SpeedButton37, Form15->SpeedButton40})
    EXPECT_TRUE(b->isVisibleTo(Form15));
  EXPECT_EQ(Form15->SpeedButton37->caption(), "关闭音乐");
  EXPECT_EQ(Form15->SpeedButton40->caption(), "非自动激活") << "not play mode: the on text";
}

// Nothing read from the file can break the loader: sizes, positions, pen
// widths, font heights and opacities are brought into range.
TEST_F(LoaderTest, OutOfRangeValuesAreClamped) {
  // Several values are the ends of a 32-bit int, where adding an offset or changing the sign would
  // overflow. Limits therefore have to apply before such arithmetic.
  load({{"sys", "keep", "true"},
        {"sbutton1", "visible", "true"},
        {"sbutton1", "width", "2147483647"},
        {"sbutton1", "height", "-5"},
        {"sbutton1", "left", "-2147483648"},
        {"sbutton1", "font.size", "99999999"},
        {"slabel1", "visible", "true"},
        {"slabel1", "font.height", "-2147483648"},
        {"shape1", "visible", "true"},
        {"shape1", "size", "1000000"},
        {"form3", "align", "auto"},
        {"form3", "width", "100000000"},
        {"form14", "align", "alnone"},
        {"form14", "top", "2147483647"},
        {"form14", "left", "-2147483648"},
        {"form25", "checkbox5", "-7"},
        {"changeforpic", "visible", "true"},
        {"changeforpic", "timer", "-100"}});
  SpeedButton* b = Form3->SpeedButton1;
  // Sizes and positions are held to the 16-bit range, -32768 to 32767, and a negative height
  // becomes 0.
  EXPECT_EQ(b->width(), 32767);
  EXPECT_EQ(b->height(), 0);
  EXPECT_EQ(b->left(), -32768);
  EXPECT_GE(b->fontProps().height(), -1000);
  EXPECT_GE(Form3->Label1->fontProps().height(), -1000);
  EXPECT_LE(Form3->Shape2->penWidth(), 1000);
  EXPECT_LE(Form3->Width(), 8192);
  // Placed from the main window's place at the far ends of the range, off
  // every screen: it stays where it was.
  EXPECT_TRUE(Form14->reachesScreen());
  // -7 as the window's opacity byte, as the original takes it: 249.
  EXPECT_TRUE(Form3->AlphaBlend());
  // The value wraps to its low eight bits, 256 - 7 = 249; raising it to the nearest allowed value
  // would have given 0.
  EXPECT_EQ(Form3->AlphaBlendValue(), 249);
  EXPECT_EQ(Form3->Timer2->interval(), 0);
}

// The shown file of a CD album: "\sys.dat" becomes the program folder's file
// and the file's own [sys] cdrom settles the CD state.
TEST_F(LoaderTest, CdAlbumOpensTheProgramFoldersFile) {
  load({{"sys", "cdrom", "1"}, {"slabel1", "visible", "true"}});
  EXPECT_TRUE(CdAlbum);
  EXPECT_EQ(Form1->Edit1->text(), "");
  EXPECT_EQ(Form1->Edit2->text(), Form1->Edit4->text() + "\\sys.dat");
  EXPECT_EQ(SkinBaseFolderLength, 0);
  EXPECT_TRUE(Form3->Label1->isVisibleTo(Form3));
  // The program folder's file by its full path, in design mode, run again: no
  // interface of its own to check.
  RunProjectLoader();
  // Edit2 already holds the full path, and a second run must not put the folder in front of it
  // again.
  EXPECT_EQ(Form1->Edit2->text(), Form1->Edit4->text() + "\\sys.dat");
  EXPECT_TRUE(fakes_->messages->shown.isEmpty());

  // An interface file without cdrom clears the CD state; Edit1 stays empty.
  album_.writeIni("\\skin1.dat", {{"sys", "keep", "true"}, {"form3", "align", "alclient"}, {"slabel2", "visible", "true"}});
  Form1->Edit2->setText(album_.path("\\skin1.dat"));
  RunProjectLoader();
  EXPECT_FALSE(CdAlbum);
  // With the CD state cleared, the length is that of the folder text in Edit4 again, where the CD
  // album had 0.
  EXPECT_EQ(SkinBaseFolderLength, Form1->Edit4->text().size());
  EXPECT_EQ(Form1->Edit1->text(), "");
  // Only skin1.dat has a slabel2 row, so the visible label shows that this file was the one
  // loaded.
  EXPECT_TRUE(Form3->Label2->isVisibleTo(Form3));
}

}  // namespace window_sections_test
