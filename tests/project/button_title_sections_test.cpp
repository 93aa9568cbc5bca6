// Button and title sections of the loader.
#include "loader_fixture.h"

#include "platform/colours.h"

namespace button_title_sections_test {

// Writes small sets of section, key and value rows as an album's project, runs the loader over
// them and checks what the matching buttons and titles then show. load() creates the windows when
// there are none and reload() runs the loader again on the same ones, so a test that needs fresh
// windows calls DestroyForms() first. Two spellings of yes run through the rows: visible takes
// exactly "true", while flags such as flat, transparent and the font styles are given as "1".
// Section and control numbers can differ: button1 is SpeedButton11 and pagelabel1 is Label35.
TEST_F(LoaderTest, ButtonSectionWithAnyCaseOfVisibleKey) {
  load({{"sbutton1", "Visible", "true"},
        {"sbutton1", "caption", "甲"},
        {"sbutton1", "left", "0x1F"},
        {"sbutton1", "width", "93"},
        {"sbutton1", "height", "27"},
        {"sbutton2", "visible", "True"},
        {"sbutton2", "caption", "乙"}});
  SpeedButton* b = Form3->SpeedButton1;
  EXPECT_TRUE(b->isVisibleTo(Form3));
  EXPECT_EQ(b->caption(), "甲");
  // Numbers may be hexadecimal: "0x1F" is 1 * 16 + 15 = 31. The section has no top key, which
  // gives 0.
  EXPECT_EQ(b->left(), 31);
  EXPECT_EQ(b->top(), 0);
  EXPECT_EQ(b->width(), 93);
  EXPECT_EQ(b->height(), 27);
  EXPECT_FALSE(b->flat());
  EXPECT_EQ(b->layout(), SpeedButton::GlyphLeft);
  // "True" is not "true": the button stays as created.
  EXPECT_FALSE(Form3->SpeedButton2->isVisibleTo(Form3));
  // The created caption: without an exact "true" the section's caption key is not applied either.
  EXPECT_EQ(Form3->SpeedButton2->caption(), "Sbutton2");
}

TEST_F(LoaderTest, ButtonKeysLayoutFlatCursorAndFont) {
  load({{"sbutton3", "visible", "true"},
        {"sbutton3", "ltems", "3"},
        {"sbutton3", "flat", "1"},
        {"sbutton3", "cursor", "-21"},
        {"sbutton3", "font.style.fsbold", "1"},
        {"sbutton3", "font.name", "黑体"},
        {"sbutton3", "font.height", "-20"},
        {"sbutton3", "font.color", "255"},
        {"sbutton4", "visible", "true"},
        {"sbutton4", "ltems", "7"}});
  SpeedButton* b = Form3->SpeedButton3;
  EXPECT_EQ(b->layout(), SpeedButton::GlyphTop);
  EXPECT_TRUE(b->flat());
  EXPECT_EQ(b->cursorNumber(), -21);
  EXPECT_TRUE(b->fontProps().hasStyle(VclFont::Bold));
  EXPECT_EQ(b->fontProps().name(), "黑体");
  EXPECT_EQ(b->fontProps().color(), 255);
  EXPECT_EQ(b->fontProps().height(), 0) << "the size (0) decides the height";
  EXPECT_EQ(Form3->SpeedButton4->layout(), SpeedButton::GlyphLeft) << "ltems 7 leaves the layout";
}

TEST_F(LoaderTest, ButtonGlyphFromBitmapAndMissingFileKeepsIt) {
  album_.writePicture("\\data\\g.bmp", QSize(16, 16), Qt::red);
  // The row spells the path in other case than the file written above, so the lookup must ignore
  // case.
  load({{"button1", "visible", "true"}, {"button1", "picture", "\\DATA\\G.BMP"}});
  EXPECT_FALSE(Form3->SpeedButton11->glyph().isNull());
  reload({{"button1", "visible", "true"}, {"button1", "picture", "false"}});
  EXPECT_TRUE(Form3->SpeedButton11->glyph().isNull()) << "a reload starts from the created button";
  EXPECT_TRUE(errors().isEmpty());
}

TEST_F(LoaderTest, TitleFontSizeDecidesHeightAndEmptyNameKeepsFont) {
  load({{"slabel1", "visible", "true"},
        {"slabel1", "font.height", "-30"},
        {"slabel1", "font.size", "12"},
        {"slabel1", "font.name", ""},
        {"slabel1", "font.style.fsitalic", "0"}});
  const VclFont& f = Form3->Label1->fontProps();
  // 12 points at 96 pixels an inch are 12 * 96 / 72 = 16 pixels, stored negative; the -30 of
  // font.height has no effect.
  EXPECT_EQ(f.height(), -16);
  EXPECT_EQ(f.name(), "宋体");
  EXPECT_EQ(f.styles(), 0);
}

TEST_F(LoaderTest, FalseStyleFlagRemovesNothingOnFirstLoad) {
  // Creating the windows here makes load() skip its own creation and history reset, so the bold
  // font set below is still there when the loader runs for the first time.
  CreateForms();
  ResetProjectLoaderHistory();
  VclFont bold = Form3->Label2->fontProps();
  bold.addStyle(VclFont::Bold);
  Form3->Label2->setFontProps(bold);
  load({{"slabel2", "visible", "true"}, {"slabel2", "font.style.fsbold", "0"}});
  EXPECT_TRUE(Form3->Label2->fontProps().hasStyle(VclFont::Bold));
}

TEST_F(LoaderTest, ReloadGivesTheSameWindowsAsAFreshStart) {
  const IniRows first = {{"slabel3", "visible", "true"},
                         {"slabel3", "font.style.fsbold", "1"},
                         {"slabel3", "caption", "旧"},
                         {"button2", "visible", "true"},
                         {"pic1", "visible", "true"}};
  load(first);
  EXPECT_TRUE(Form3->Label3->fontProps().hasStyle(VclFont::Bold));
  // The file lost the style flag and the other sections (an undo, say).
  reload({{"slabel3", "visible", "true"}, {"slabel3", "caption", "新"}});
  // A missing flag removes no style by itself, so Bold goes only because the second run starts
  // from the label as created.
  EXPECT_FALSE(Form3->Label3->fontProps().hasStyle(VclFont::Bold));
  EXPECT_EQ(Form3->Label3->caption(), "新");
  EXPECT_FALSE(Form3->SpeedButton12->isVisibleTo(Form3));
  EXPECT_FALSE(Form3->Image3->isVisibleTo(Form3));
}

TEST_F(LoaderTest, MainTitleTakesItsSizeAndPageTitlesTheirDefault) {
  load({{"slabel1", "visible", "true"},
        {"slabel1", "width", "77"},
        {"slabel1", "height", "19"},
        {"pagelabel1", "visible", "true"}});
  Label* main = Form3->Label1;
  EXPECT_TRUE(main->isVisibleTo(Form3));
  EXPECT_EQ(main->size(), QSize(77, 19));
  EXPECT_FALSE(main->autoSize());
  EXPECT_FALSE(main->transparent());
  EXPECT_EQ(main->color(), Colours::clSkyBlue);
  EXPECT_EQ(main->caption(), "");
  Label* page = Form3->Label35;
  // pagelabel1 gives no width or height, so this is the size the loader falls back to.
  EXPECT_EQ(page->size(), QSize(50, 13));
}

TEST_F(LoaderTest, OpaqueTitleTakesItsStoredColour) {
  load({{"slabel1", "visible", "true"},
        {"slabel1", "color", "255"},
        {"slabel2", "visible", "true"},
        {"slabel2", "transparent", "1"},
        {"slabel2", "color", "255"},
        {"slabel3", "visible", "true"}});
  EXPECT_EQ(Form3->Label1->color(), 255);
  EXPECT_EQ(Form3->Label2->color(), Colours::clSkyBlue) << "a transparent title keeps its colour";
  EXPECT_EQ(Form3->Label3->color(), Colours::clSkyBlue) << "no color key: unchanged";
}

TEST_F(LoaderTest, AboutWindowLinkTitles) {
  load({{"htmii", "visible", "true"}, {"htmii", "caption", "主页"}, {"mailii", "visible", "1"}});
  EXPECT_TRUE(Form14->Label38->isVisibleTo(Form14));
  EXPECT_EQ(Form14->Label38->caption(), "主页");
  // "1" does not count as visible, though it does switch on flags such as flat.
  EXPECT_FALSE(Form14->Label39->isVisibleTo(Form14));
}

// The display rules of sub controls and design-only controls, over the modes.
TEST_F(LoaderTest, SubControlAndDesignOnlyDisplayRules) {
  // The rows follow two rules. With keep "false" or absent both groups show. With keep "true" or
  // "err" the design-only group is hidden, and the sub controls show only if down is not 0: "true"
  // with "5" gives shown and hidden.
  struct Case {
    const char* keep;  // nullptr: no key
    const char* down;
    bool subShown;
    bool seeShown;
  } cases[] = {
      {"false", "0", true, true}, {nullptr, "0", true, true}, {"true", "0", false, false},
      {"true", "5", true, false}, {"err", "0", false, false}, {"err", "3", true, false},
  };
  for (const Case& c : cases) {
    IniRows rows = {{"button1", "visible", "true"},  {"button1", "width", "61"},
                    {"button1", "height", "23"},     {"label1", "visible", "true"},
                    {"picture4", "visible", "true"}, {"seebutton", "visible", "true"},
                    {"seelabel", "visible", "true"}, {"seepic", "visible", "true"},
                    {"formlabel", "visible", "true"}, {"form25", "down", c.down}};
    if (c.keep) rows.push_back({"sys", "keep", c.keep});
    // load() creates windows only while Form1 is null, so dropping them gives each case a first
    // run with nothing left from the case before.
    DestroyForms();
    load(rows);
    // A null keep is replaced by text, since appending a null pointer to a std::string is
    // undefined.
    SCOPED_TRACE(std::string("keep=") + (c.keep ? c.keep : "(none)") + " down=" + c.down);
    EXPECT_EQ(Form3->SpeedButton11->isVisibleTo(Form3), c.subShown);
    EXPECT_EQ(Form3->Label11->isVisibleTo(Form3), c.subShown);
    EXPECT_EQ(Form3->Image21->isVisibleTo(Form3), c.subShown);
    EXPECT_EQ(Form3->SpeedButton48->isVisibleTo(Form3), c.seeShown);
    EXPECT_EQ(Form3->Label49->isVisibleTo(Form3), c.seeShown);
    EXPECT_EQ(Form3->Image61->isVisibleTo(Form3), c.seeShown);
    // formlabel is in neither group: it shows whatever keep and down say.
    EXPECT_TRUE(Form3->Label48->isVisibleTo(Form3));
    // A sub control left hidden still has its keys applied.
    EXPECT_EQ(Form3->SpeedButton11->size(), QSize(61, 23));
  }
}

}  // namespace button_title_sections_test
