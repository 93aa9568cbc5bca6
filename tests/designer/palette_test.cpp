/*
 * Tests the palette window Form7, whose commands claim a free member of a control family in the
 * project file sys.dat, write its default keys and reset the matching control on Form3. Helpers
 * build the seeded rows and expected key lines; a test passes rows to start(), runs handlers or
 * sends mouse events, then compares the file, the live controls and the recorded messages.
 * PendingControl, CurrentControlSection and the stacking of Image2 carry over between commands, so
 * the order of calls inside a test matters. Later tests cover sliding, hover naming and deletion
 * with a backup in bak.dat.
 */
#include "designer/control_families.h"
#include "designer_fixture.h"
#include "support/file_size_limit.h"

namespace palette_test {

// `visible` rows for a family: members 1..placed "true", the rest "false".
IniRows family(const QString& prefix, int count, int placed) {
  IniRows rows;
  // Numbering starts at 1: family("button", 20, 6) gives button1 to button6 as "true" and button7
  // to button20 as "false", which leaves button7 as the next free member. With placed 0 the whole
  // family is free.
  for (int k = 1; k <= count; ++k)
    rows.push_back({prefix + QString::number(k), "visible", k <= placed ? "true" : "false"});
  return rows;
}

// The left operand is a copy that gets extended, so the caller's rows stay as they were. Row order
// is kept, and the decoration case relies on it: its extra pic3 keys must follow that section's
// `visible`.
IniRows operator+(IniRows a, const IniRows& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Image2 lies above every album control (the placement catches the press).
bool overlayInFront() { return MouseOverlay::inFront(); }
// Image2 lies behind the album controls: they take the mouse.
bool overlayBehind() {
  // Qt keeps children() in stacking order with raised widgets last, so a smaller index means
  // further back. Shape2 is the one sibling used as the yardstick.
  const QObjectList& stack = Form3->children();
  return stack.indexOf(Form3->Image2) < stack.indexOf(Form3->Shape2);
}

// Expected lines of a newly allocated button, without the seeded `visible` that callers put in
// front. Lists are compared whole, so the order here is the order of writing, and literal
// spellings such as `ltems` count.
QStringList buttonKeys(const QString& caption, bool hover) {
  QStringList keys{"sound=", "cursor=0", "ltems=1", "caption=" + caption, "height=40", "width=80",
                   "picture=false", "flat=0", "font.charset=1", "font.color=-2147483640",
                   "font.height=-11", "font.name=宋体", "font.size=10", "font.style.fsbold=0",
                   "font.style.fsitalic=0", "font.style.fsunderline=0", "font.style.fsstrikeout=0"};
  // Main buttons ask for this second font set and sub buttons do not. It repeats the values of the
  // first set under names ending in 2.
  if (hover)
    keys << QStringList{"font.charset2=1", "font.color2=-2147483640", "font.height2=-11", "font.name2=宋体",
                        "font.size2=10", "font.style.fsbold2=0", "font.style.fsitalic2=0",
                        "font.style.fsunderline2=0", "font.style.fsstrikeout2=0"};
  return keys;
}

// One path fills both `picture` and `picture2`. Their place right after height and width matters:
// a command that cannot load its picture stops with exactly these four keys written.
QStringList pictureKeys(const QString& picture) {
  return {"height=48", "width=48", "picture=" + picture, "picture2=" + picture, "autosize=0",
          "transparent=0", "Stretch=0", "cursor=0", "sound=", "sound2=", "proportional=0"};
}

// The state that allocation and deletion both leave on a button. Font colour is not covered, so a
// caller that cares checks it separately.
void expectResetButton(SpeedButton* b) {
  EXPECT_TRUE(b->isHidden());
  EXPECT_TRUE(b->glyph().isNull());
  EXPECT_EQ(b->cursorNumber(), 0);
  EXPECT_EQ(b->layout(), SpeedButton::GlyphLeft);
  EXPECT_FALSE(b->flat());
  EXPECT_EQ(b->fontProps().name(), "宋体");
  EXPECT_EQ(b->fontProps().size(), 10);
  EXPECT_EQ(b->fontProps().styles(), 0);
}

// ---- allocation: the written section, line by line

struct AllocationCase {
  const char* name;
  // Seed for start(); the placed and free members in it decide which section the command picks.
  IniRows rows;
  // Handler of Form7 to run, called through the member pointer without a mouse event.
  void (TForm7::*command)();
  // Section expected to be claimed, for example button7 when six of the sub buttons are placed.
  const char* section;
  QStringList lines;  // the section after the command (seeded lines first)
  // Expected PendingControl afterwards: the claimed section, waiting to be placed.
  const char* pending;
  // Expected caption of Form7's SpeedButton1: the new member's caption after a main button
  // command, otherwise the idle text.
  const char* mainCaption;
  // The same for SpeedButton2 and the sub buttons.
  const char* subCaption;
};

class PaletteTest : public DesignerTest {};

TEST_F(PaletteTest, EachFamilyAllocatesItsNextFreeSectionWithItsDefaults) {
  // Titles carry both font sets like main buttons, but add color, transparent and autosize, and
  // use font height -13 where buttons use -11.
  const QStringList title5 = {"visible=false", "color=15780518", "transparent=0", "autosize=1", "sound=",
                              "cursor=0", "caption=Slabel5", "height=16", "width=48", "font.charset=1",
                              "font.color=-2147483616", "font.height=-13", "font.name=宋体", "font.size=10",
                              "font.style.fsbold=0", "font.style.fsitalic=0", "font.style.fsunderline=0",
                              "font.style.fsstrikeout=0", "font.charset2=1", "font.color2=-2147483616",
                              "font.height2=-13", "font.name2=宋体", "font.size2=10", "font.style.fsbold2=0",
                              "font.style.fsitalic2=0", "font.style.fsunderline2=0",
                              "font.style.fsstrikeout2=0"};
  // The seeds are unbroken runs of placed members, so the claimed number is placed + 1: four
  // placed titles lead to slabel5, nine placed pictures to picture10. The decoration case seeds
  // two keys of its own in pic3; they must keep their values and their position ahead of the newly
  // written defaults.
  const AllocationCase cases[] = {
      {"first main button", family("sbutton", 10, 0), &TForm7::SpeedButton1Click, "sbutton1",
       QStringList{"visible=false"} + buttonKeys("Sbutton1", true), "sbutton1", "Sbutton1", "副按钮"},
      {"seventh sub button", family("button", 20, 6), &TForm7::SpeedButton2Click, "button7",
       QStringList{"visible=false"} + buttonKeys("button7", false), "button7", "主按钮", "Button7"},
      {"fifth main title", family("slabel", 10, 4), &TForm7::Label2Click, "slabel5", title5, "slabel5",
       "主按钮", "副按钮"},
      {"seventh main picture", family("spicture", 10, 6), &TForm7::Image2Click, "spicture7",
       QStringList{"visible=false"} + pictureKeys("\\DATA\\pic\\s7.jpg"), "spicture7", "主按钮", "副按钮"},
      {"tenth sub picture", family("picture", 20, 9), &TForm7::Image3Click, "picture10",
       QStringList{"visible=false"} + pictureKeys("\\DATA\\pic\\10.jpg"), "picture10", "主按钮", "副按钮"},
      {"third decoration keeps its own keys",
       family("pic", 5, 2) + IniRows{{"pic3", "cursor", "-21"}, {"pic3", "sound2", "\\a.wav"}},
       &TForm7::Image1Click, "pic3",
       {"visible=false", "cursor=-21", "sound2=\\a.wav", "height=48", "width=48",
        "picture=\\DATA\\pic\\pic.bmp", "autosize=0", "transparent=0", "Stretch=0"},
       "pic3", "主按钮", "副按钮"},
      {"second frame", family("shape", 5, 1), &TForm7::Image5Click, "shape2",
       {"visible=false", "height=65", "width=65", "lcolor=16777215", "wcolor=0", "size=1", "Shape=2", "mode=1",
        "style=6", "align=2"},
       "shape2", "主按钮", "副按钮"},
  };
  for (const AllocationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // start() runs again for the next case, so the windows of the one before are cleared first.
    windows.clear();
    // Picture commands load their default file and would stop early if it were missing.
    writeStockPictures();
    start(c.rows);
    // Leftovers of earlier work that the command replaces.
    Form7->SpeedButton1->setCaption("Sbutton4");
    Form7->SpeedButton2->setCaption("Button9");
    // Sub button k is SpeedButton(10 + k) on Form3, so button7 is SpeedButton17. Frame k is
    // Shape(k + 1), so shape2 is Shape3.
    Form3->SpeedButton17->setCursorNumber(-21);
    Form3->SpeedButton17->setFlat(true);
    Form3->Shape3->setAlign(Align::Top);
    (Form7->*c.command)();
    // Comparing the whole section catches a missing key, an extra key and a changed order alike.
    EXPECT_EQ(sectionLines(c.section), c.lines);
    EXPECT_EQ(PendingControl::value(), c.pending);
    EXPECT_EQ(Form7->SpeedButton1->caption(), c.mainCaption);
    EXPECT_EQ(Form7->SpeedButton2->caption(), c.subCaption);
    EXPECT_TRUE(overlayInFront());
    EXPECT_EQ(fakes.messages->beeps, 0);
  }
}

// Checks the controls on Form3 where the test above checks the file. One start() serves all the
// commands, because they claim members of different families and do not use up each other's slots.
TEST_F(PaletteTest, AllocationSetsTheSlotsLiveControl) {
  writeStockPictures();
  start(family("sbutton", 10, 0) + family("button", 20, 6) + family("spicture", 10, 6) + family("picture", 20, 9) +
        family("shape", 5, 1) + family("slabel", 10, 0));
  // The control is first put into a state unlike the defaults, so that a passing check proves a
  // reset and not merely an untouched initial value.
  Form3->SpeedButton1->setGlyph(QImage(8, 8, QImage::Format_RGB32));
  Form3->SpeedButton1->setCursorNumber(-21);
  Form3->SpeedButton1->setLayout(SpeedButton::GlyphTop);
  Form3->SpeedButton1->setFlat(true);
  VclFont bold;
  bold.setStyles(VclFont::Bold | VclFont::Italic);
  Form3->SpeedButton1->setFontProps(bold);
  Form7->SpeedButton1Click();
  expectResetButton(Form3->SpeedButton1);
  // Buttons and titles have different default colours; the title further down expects -2147483616.
  EXPECT_EQ(Form3->SpeedButton1->fontProps().color(), -2147483640);

  Form3->SpeedButton17->setFlat(true);
  Form7->SpeedButton2Click();
  expectResetButton(Form3->SpeedButton17);

  Form3->Label1->setCursorNumber(-21);
  Form7->Label2Click();
  EXPECT_EQ(Form3->Label1->cursorNumber(), 0);
  EXPECT_EQ(Form3->Label1->fontProps().color(), -2147483616);
  EXPECT_EQ(Form3->Label1->fontProps().size(), 10);

  // Main picture k is Image(7 + k): with six placed, the command claims spicture7, which is
  // Image14.
  Form3->Image14->setCursorNumber(-21);
  Form3->Image14->setProportional(true);
  Form7->Image2Click();
  EXPECT_TRUE(Form3->Image14->hasPicture());
  EXPECT_TRUE(Form3->Image14->isHidden());
  EXPECT_EQ(Form3->Image14->cursorNumber(), 0);
  EXPECT_FALSE(Form3->Image14->proportional());
  EXPECT_EQ(Form3->Image14->size(), QSize(48, 48));

  Form7->Image3Click();
  // Sub picture k is Image(17 + k), so picture10 is Image27.
  EXPECT_TRUE(Form3->Image27->hasPicture());
  EXPECT_TRUE(Form3->Image27->isHidden());

  Form3->Shape3->setAlign(Align::Top);
  Form7->Image5Click();
  EXPECT_EQ(Form3->Shape3->align(), Align::None);
  EXPECT_EQ(Form3->Shape3->size(), QSize(65, 65));
  // 0xFFFFFF is 16777215, the number the frame case above expects in the file as `lcolor`.
  EXPECT_EQ(Form3->Shape3->brushColor(), 0xFFFFFF);
  EXPECT_EQ(Form3->Shape3->brushStyle(), Shape::Solid);
  EXPECT_EQ(Form3->Shape3->penMode(), Shape::PmCopy);
  EXPECT_EQ(Form3->Shape3->shapeType(), Shape::Rectangle);
  EXPECT_TRUE(Form3->Shape3->isHidden());
}

TEST_F(PaletteTest, AFullFamilyBeepsSaysSoAndChangesNothing) {
  start(family("slabel", 10, 10));
  // PendingControl::value() gives back Label1's caption, so this stands in for a picture still
  // waiting from an earlier command.
  Form7->Label1->setCaption("picture3");
  // A byte snapshot shows that a refused command leaves the file alone, including key order and
  // line ends.
  const QByteArray before = album.read("\\sys.dat");
  Form7->Label2Click();
  EXPECT_EQ(fakes.messages->beeps, 1);
  EXPECT_EQ(fakes.messages->shown, QStringList{"主标题控件共有10个，已经全部用完。"});
  EXPECT_EQ(album.read("\\sys.dat"), before);
  // The refused command does not bring the overlay forward, even though picture3 is still pending.
  EXPECT_TRUE(overlayBehind());
  EXPECT_EQ(PendingControl::value(), "picture3");
}

// A family can hand out a member when its rows are a run of "true" followed by nothing but
// "false". The three projects here break that in turn with a missing `visible`, a placed member
// after a free one, and a value spelled "False".
TEST_F(PaletteTest, AFamilyThatIsNoPrefixAllocatesNothing) {
  // Frames: shape1 placed, shape2 without a `visible`, the rest free; a picture
  // waits from an earlier command.
  start(IniRows{{"shape1", "visible", "true"}, {"shape2", "top", "5"}} + IniRows{{"shape3", "visible", "false"},
                                                                                   {"shape4", "visible", "false"},
                                                                                   {"shape5", "visible", "false"}});
  Form7->Label1->setCaption("spicture4");
  Form7->Image5Click();
  EXPECT_EQ(sectionLines("shape2"), QStringList{"top=5"});
  // Nothing was allocated, yet the overlay comes to the front because spicture4 is still pending.
  EXPECT_TRUE(overlayInFront());
  EXPECT_EQ(PendingControl::value(), "spicture4");
  EXPECT_TRUE(fakes.messages->shown.isEmpty());

  // A button command empties the PendingControl: with nothing allocated the
  // overlay goes back, so the main window's controls take the mouse again.
  album.writeProject({{"sys", "keep", "false"}, {"sbutton1", "visible", "false"}, {"sbutton2", "visible", "true"}});
  Form7->SpeedButton1Click();
  EXPECT_EQ(PendingControl::value(), "");
  EXPECT_TRUE(overlayBehind());
  // "True" is neither placed nor free.
  album.writeProject(IniRows{{"sys", "keep", "false"}} + family("picture", 19, 0) +
                     IniRows{{"picture20", "visible", "False"}});
  const QByteArray before = album.read("\\sys.dat");
  Form7->Image3Click();
  EXPECT_EQ(album.read("\\sys.dat"), before);
}

TEST_F(PaletteTest, AMissingDefaultPictureEndsTheCommandAtThePicture) {
  writeStockPictures();
  // Two main pictures are placed, so the command will claim spicture3 and look for s3.jpg.
  QFile::remove(album.path("\\DATA\\pic\\s3.jpg"));
  start(family("spicture", 10, 2));
  Form7->Label1->setCaption("label4");
  Form7->show();
  QTest::mouseClick(Form7->Image2, Qt::LeftButton);  // through the event loop's guard
  // Both path keys are already written when loading fails, while autosize and the keys after it
  // are absent.
  EXPECT_EQ(sectionLines("spicture3"),
            (QStringList{"visible=false", "height=48", "width=48", "picture=\\DATA\\pic\\s3.jpg",
                         "picture2=\\DATA\\pic\\s3.jpg"}));
  EXPECT_EQ(fakes.messages->errors.size(), 1);
  // PendingControl is set after the picture step, so the earlier label4 survives the failure.
  EXPECT_EQ(PendingControl::value(), "label4");
}

TEST_F(PaletteTest, AFailedWriteEndsTheCommandAtThatKey) {
  start(family("sbutton", 10, 0));
  Form7->show();
  // The limit is relative to the seeded file, so its size is taken after start(). The third line,
  // `ltems=1` with its line end, would bring the growth from 18 to 27 bytes, past the 20 allowed.
  const qint64 size = album.read("\\sys.dat").size();
  {
    // Room for "sound=" and "cursor=0" (18 bytes with their line ends), not for "ltems=1".
    FileSizeLimit limit(rlim_t(size + 20));
    QTest::mouseClick(Form7->SpeedButton1, Qt::LeftButton);
  }
  // The next line indexes the list, so the test must stop here if no error was recorded.
  ASSERT_EQ(fakes.messages->errors.size(), 1);
  EXPECT_TRUE(fakes.messages->errors[0].startsWith("Unable to write to "));
  EXPECT_EQ(sectionLines("sbutton1"), (QStringList{"visible=false", "sound=", "cursor=0"}));
  // A button command empties PendingControl at its start and fills it after the keys. Stopping
  // between the two leaves it empty, which also sends the overlay back.
  EXPECT_EQ(PendingControl::value(), "");
  EXPECT_TRUE(overlayBehind());
}

// One control at a time can be pending. Claiming sbutton1 therefore returns SpeedButton2 to its
// idle caption, while the lines already written for button1 remain.
TEST_F(PaletteTest, ASecondButtonCommandIdlesTheFirst) {
  start(family("sbutton", 10, 0) + family("button", 20, 0));
  Form7->show();
  QTest::mouseClick(Form7->SpeedButton2, Qt::LeftButton);
  EXPECT_EQ(Form7->SpeedButton2->caption(), "Button1");
  QTest::mouseClick(Form7->SpeedButton1, Qt::LeftButton);
  EXPECT_EQ(Form7->SpeedButton2->caption(), "副按钮");
  EXPECT_EQ(Form7->SpeedButton1->caption(), "Sbutton1");
  EXPECT_EQ(PendingControl::value(), "sbutton1");
  EXPECT_EQ(value("button1", "caption"), "Button1");  // its defaults stay, still free
  EXPECT_EQ(value("button1", "visible"), "false");
}

// ---- sliding and the leave watch

QList<int> ticks(Timer* timer, void (TForm7::*tick)()) {
  // Holds the window's Left after each tick, so the last entry is where the handler switched its
  // own timer off.
  QList<int> lefts;
  // The cap of 200 ends the loop if a handler never stops its timer. Calling the handler directly
  // means no real time has to pass.
  for (int i = 0; i < 200 && timer->enabled(); ++i) {
    (Form7->*tick)();
    lefts << Form7->Left();
  }
  return lefts;
}

TEST_F(PaletteTest, SlidesInAndOutInTheStepsOfTheVersionText) {
  start();
  Form7->show();
  Form7->SetLeft(-103);
  Form7->Shape1MouseMove();
  // Steps of 16 from -103 reach -7, past the resting place; the following tick sets -10 and stops.
  EXPECT_EQ(ticks(Form7->Timer1, &TForm7::Timer1Timer), (QList<int>{-87, -71, -55, -39, -23, -7, -10}));
  Form7->Button1Click();
  QList<int> out = ticks(Form7->Timer2, &TForm7::Timer2Timer);
  EXPECT_EQ(out.mid(0, 2), (QList<int>{-18, -26}));
  // Steps of 8 from -10 pass the outer stop after twelve ticks, at -106, and the thirteenth sets
  // -103.
  EXPECT_EQ(out.mid(out.size() - 2), (QList<int>{-106, -103}));

  // An empty Edit3 changes the steps from 16 in and 8 out to 10 in and 1 out.
  Form1->Edit3->setText(QString());
  Form7->GroupBox1MouseMove();
  const QList<int> in = ticks(Form7->Timer1, &TForm7::Timer1Timer);
  EXPECT_EQ(in.mid(0, 2), (QList<int>{-93, -83}));
  EXPECT_EQ(in.mid(in.size() - 2), (QList<int>{-3, -10}));
  Form7->Button1Click();
  out = ticks(Form7->Timer2, &TForm7::Timer2Timer);
  EXPECT_EQ(out.size(), 94);  // one pixel a tick, then the stop at -103
  EXPECT_EQ(out.first(), -11);
  EXPECT_EQ(out.last(), -103);

  // A slide-in stops a slide-out.
  Form7->Button1Click();
  Form7->Timer2Timer();
  // Both timers now run, a state the slide-in tick has to resolve by switching Timer2 off.
  Form7->Timer1->setEnabled(true);
  Form7->Timer1Timer();
  EXPECT_FALSE(Form7->Timer2->enabled());
  // Hidden, the palette does not start a slide-out.
  Form7->hide();
  Form7->Button1Click();
  EXPECT_FALSE(Form7->Timer2->enabled());
}

TEST_F(PaletteTest, TheLeaveWatchCountsTheRightEdgeAsInside) {
  start();
  Form7->show();
  Form7->SetTop(0);
  Form7->SetLeft(-10);
  // The first placement decides whether the platform can do this at all. The second one is
  // asserted, because by then it has been shown to work.
  if (!pointerAt(QPoint(94, 300))) GTEST_SKIP() << "the platform cannot place the pointer";
  Form7->Timer3Timer();
  // With Left at -10, x = 94 still counts as inside and x = 95 as outside. While the pointer is
  // inside, Timer3 and Timer4 hand over to each other; once it is outside, Timer3's tick starts
  // the slide-out on Timer2.
  EXPECT_FALSE(Form7->Timer2->enabled());
  EXPECT_FALSE(Form7->Timer3->enabled());
  EXPECT_TRUE(Form7->Timer4->enabled());
  Form7->Timer4Timer();
  EXPECT_TRUE(Form7->Timer3->enabled());
  ASSERT_TRUE(pointerAt(QPoint(95, 300)));
  Form7->Timer3Timer();
  EXPECT_TRUE(Form7->Timer2->enabled());
}

TEST_F(PaletteTest, ActivationTakesTheScreenHeightAndCentresImage4) {
  start();
  // The pairs fit (height + 398) / 2 with halves rounded to the even number: 721 gives 559.5 and
  // 723 gives 560.5, and both become 560. Plain truncation or rounding up would fail one of the
  // two.
  for (const auto& [height, top] : {std::pair{721, 560}, {723, 560}, {1080, 739}, {768, 583}}) {
    ScreenHeight = height;
    Form7->FormActivate();
    EXPECT_EQ(Form7->Height(), height);
    EXPECT_EQ(Form7->Image4->top(), top);
  }
  EXPECT_EQ(SettingsIniPath, album.path("\\sys.dat"));
}

TEST_F(PaletteTest, Image4HidesTheExtraBarsAndSlidesTheDockedDesignerUp) {
  start();
  Form6->show();
  Form6->SetTop(-5);
  Form6->ToolBar2->show();
  // Timer1 is set running so the test can see it stopped in favour of Timer2.
  Form6->Timer1->setEnabled(true);
  Form7->Image4MouseMove();
  EXPECT_TRUE(Form6->ToolBar2->isHidden());
  EXPECT_TRUE(Form7->Timer1->enabled());
  EXPECT_FALSE(Form6->Timer1->enabled());
  EXPECT_TRUE(Form6->Timer2->enabled());
}

// ---- hover naming, right press, delete

TEST_F(PaletteTest, HoverNamesTheHighestShownMemberAndARightPressOverAnEmptyFamilyClearsIt) {
  start();
  Form7->show();
  // start() gets no rows here, so the hovered name must come from the controls shown on Form3, not
  // from the project file.
  Form3->Label1->show();
  Form3->Label2->show();
  QTest::mouseMove(Form7->Label2, QPoint(5, 5));
  EXPECT_EQ(CurrentControlSection, "slabel2");
  QTest::mouseMove(Form7->Image1, QPoint(5, 5));  // no decoration shown: kept
  EXPECT_EQ(CurrentControlSection, "slabel2");
  QTest::mousePress(Form7->Image3, Qt::RightButton, {}, QPoint(5, 5));
  // A right press names the family's member just as hovering does, but with none shown it clears
  // the section where hovering keeps the old one.
  EXPECT_EQ(CurrentControlSection, "");
  // The right press opened the popup menu; it is closed before the release is sent.
  Form7->PopupMenu1->hide();
  QTest::mouseRelease(Form7->Image3, Qt::RightButton, {}, QPoint(5, 5));
  // A left press changes nothing.
  CurrentControlSection = "label3";
  QTest::mousePress(Form7->Image3, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(CurrentControlSection, "label3");
}

TEST_F(PaletteTest, DeleteResetsTheHoveredFamilysHighestMemberWithOneUndoPoint) {
  writeStockPictures();
  start(family("picture", 20, 4));
  // Images 18 to 21 are picture1 to picture4, matching the four placed rows of the seed.
  for (int n = 18; n <= 21; ++n) Form3->image(n)->show();
  Form7->show();
  QTest::mouseMove(Form7->Image3, QPoint(5, 5));
  ASSERT_EQ(CurrentControlSection, "picture4");
  const QByteArray before = album.read("\\sys.dat");
  Form7->N1->trigger();
  EXPECT_EQ(value("picture4", "visible"), "false");
  EXPECT_EQ(value("picture4", "picture"), "\\DATA\\pic\\4.jpg");
  EXPECT_TRUE(Form3->Image21->isHidden());
  EXPECT_FALSE(Form3->Image20->isHidden());
  // The backup holds the project as it was just before the delete, which is what undo needs.
  EXPECT_EQ(album.read("\\bak.dat"), before);
  EXPECT_TRUE(Form6->N17->isEnabled());
  // The section name stays although its control is now hidden.
  EXPECT_EQ(CurrentControlSection, "picture4");

  // An empty section: nothing deleted, no backup.
  IniFile::waitForSaves();  // the backups taken so far are on disk
  // A save still under way could put the file back after this removal and fail the last check.
  QFile::remove(album.path("\\bak.dat"));
  const QByteArray unchanged = album.read("\\sys.dat");
  CurrentControlSection.clear();
  Form7->N1->trigger();
  EXPECT_EQ(album.read("\\sys.dat"), unchanged);
  EXPECT_FALSE(QFile::exists(album.path("\\bak.dat")));
}

struct DeleteCase {
  const char* name;
  IniRows rows;
  QList<int> shownImages;   // TForm3 images shown
  QList<int> shownButtons;  // TForm3 speed buttons shown
  QList<int> shownLabels;
  QList<int> shownShapes;
  // Put into CurrentControlSection directly, in place of hovering.
  const char* section;
  bool deleted;
  // Expected message texts. Empty both for a delete that succeeds and for sub titles, which refuse
  // with a beep alone.
  QStringList message;
};

// A member can be deleted when no higher one of its family is shown. The refused cases show the
// member above as well, for instance SpeedButton9 together with SpeedButton10 for sbutton9.
TEST_F(PaletteTest, EachDeleteKeepsTheOrderOfItsFamily) {
  // The shown lists use Form3's numbers, not the family's: button k is 10 + k, label k is 10 + k,
  // pic k is 2 + k, spicture k is 7 + k and shape k is k + 1. Main buttons and main titles keep
  // their own number.
  const DeleteCase cases[] = {
      {"main button 10", family("sbutton", 10, 10), {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, {}, "sbutton10", true, {}},
      {"main button 9 under 10", family("sbutton", 10, 10), {}, {9, 10}, {}, {}, "sbutton9", false,
       {"请按顺序从大到小删除按钮！\n先删除Sbutton10...才能删除Sbutton9"}},
      {"sub button 1 under 2", family("button", 20, 2), {}, {11, 12}, {}, {}, "button1", false,
       {"请按顺序从大到小删除按钮！\n先删除Button20...最后删除Button1"}},
      {"main title 1 under 2", family("slabel", 10, 2), {}, {}, {1, 2}, {}, "slabel1", false,
       {"请按顺序从大到小删除标题！\n先删除Slabel10...最后删除Slabel1"}},
      {"sub title 3 under 4 only beeps", family("label", 20, 4), {}, {}, {13, 14}, {}, "label3", false, {}},
      {"sub title 4", family("label", 20, 4), {}, {}, {14}, {}, "label4", true, {}},
      {"decoration 2 under 3", family("pic", 5, 3), {4, 5}, {}, {}, {}, "pic2", false,
       {"请按顺序从大到小删除控件！\n先删除Pic5...才能删除Pic1"}},
      {"main picture 3", family("spicture", 10, 3), {10}, {}, {}, {}, "spicture3", true, {}},
      {"frame 3 under 4", family("shape", 5, 4), {}, {}, {}, {4, 5}, "shape3", false,
       {"请按顺序从大到小删除框架！\n先删除Shape5...才能删除Shape1"}},
      {"frame 4", family("shape", 5, 4), {}, {}, {}, {5}, "shape4", true, {}},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    windows.clear();
    // Messages and beeps add up across cases, so both are reset before the next one.
    fakes.messages->shown.clear();
    fakes.messages->beeps = 0;
    IniFile::waitForSaves();  // the backups taken so far are on disk
    QFile::remove(album.path("\\bak.dat"));
    writeStockPictures();
    start(c.rows);
    for (int n : c.shownImages) Form3->image(n)->show();
    for (int n : c.shownButtons) Form3->speedButton(n)->show();
    for (int n : c.shownLabels) Form3->label(n)->show();
    for (int n : c.shownShapes) Form3->shape(n)->show();
    CurrentControlSection = c.section;
    const QByteArray before = album.read("\\sys.dat");
    Form7->N1Click();
    ControlFamilies::Kind kind;
    int k = 0;
    // Splits the section name into family and number, sbutton10 into main button and 10, so that
    // the matching control can be looked up below.
    ASSERT_TRUE(ControlFamilies::find(c.section, kind, k));
    if (c.deleted) {
      EXPECT_EQ(value(c.section, "visible"), "false");
      EXPECT_TRUE(ControlFamilies::control(kind, k)->isHidden());
      EXPECT_EQ(album.read("\\bak.dat"), before);
      EXPECT_EQ(fakes.messages->beeps, 0);
    } else {
      EXPECT_EQ(album.read("\\sys.dat"), before);
      EXPECT_FALSE(QFile::exists(album.path("\\bak.dat")));  // a refused delete writes nothing
      EXPECT_EQ(fakes.messages->beeps, 1);
      EXPECT_EQ(fakes.messages->shown, c.message);
    }
  }
}

TEST_F(PaletteTest, DeletedButtonsAndTitlesGetTheirResetKeys) {
  // sbutton7 and slabel3 are the highest placed members, so both deletes are allowed. The flat key
  // is seeded as 1 to show that deletion rewrites it.
  start(family("sbutton", 10, 7) + family("slabel", 10, 3) + IniRows{{"sbutton7", "flat", "1"}});
  Form3->SpeedButton7->show();
  Form3->SpeedButton7->setFlat(true);
  Form3->Label3->show();
  CurrentControlSection = "sbutton7";
  Form7->N1Click();
  // A deleted main button gets its section name in lower case as caption, where allocation writes
  // a capital S. The deleted title below does get the capital.
  EXPECT_EQ(value("sbutton7", "caption"), "sbutton7");
  EXPECT_EQ(value("sbutton7", "flat"), "0");
  EXPECT_EQ(value("sbutton7", "font.size2"), "10");
  EXPECT_EQ(value("sbutton7", "top"), "0");
  expectResetButton(Form3->SpeedButton7);
  CurrentControlSection = "slabel3";
  Form7->N1Click();
  EXPECT_EQ(value("slabel3", "caption"), "Slabel3");
  EXPECT_EQ(value("slabel3", "visible"), "false");
  EXPECT_EQ(value("slabel3", "font.color2"), "-2147483616");
  EXPECT_TRUE(Form3->Label3->isHidden());
}

}  // namespace palette_test
