/*
 * Drives Form14 with simulated clicks and moves and checks what reaches the fake shell and message
 * box, which fonts the titles take and which windows stay usable. startAbout stores the rows
 * first, then starts the windows and shows both titles, so the mouse has a visible target. The
 * sys/keep row picks the mode: "true" is play, "false" design. The hover test also goes through
 * the global HoverFlags, where entry 96 arms Label39.
 */
#include "windows_fixture.h"

namespace about_window_test {

class AboutWindowTest : public WindowsTest {
 protected:
  void startAbout(const QString& keep, IniRows extra = {}) {
    IniRows rows = {{"sys", "keep", keep}};
    rows.insert(rows.end(), extra.begin(), extra.end());
    start(rows);
    Form14->show();
    Form14->Label38->show();
    Form14->Label39->show();
  }
};

TEST_F(AboutWindowTest, LinksOpenTheirAddressesInPlayMode) {
  struct Case {
    const char* section;
    const char* line;
    const char* opened;  // nullptr: nothing opened
  };
  const Case cases[] = {
      {"mailii", "y@example.org", "mailto:y@example.org"},
      {"htmii", "example.org", "http://example.org"},
      {"htmii", "https://example.org/a b", "https://example.org/a%20b"},
      {"htmii", "ftp://example.org/a", nullptr},
  };
  startAbout("true");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Both records are emptied for each case, as the checks expect exactly one address or exactly
    // one message.
    fakes_.shell->openedUrls.clear();
    fakes_.messages->shown.clear();
    write(c.section, "line", c.line);
    Label* link = QLatin1String(c.section) == QLatin1String("htmii") ? Form14->Label38 : Form14->Label39;
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, 3));
    if (c.opened) {
      ASSERT_EQ(fakes_.shell->openedUrls.size(), 1);
      EXPECT_EQ(fakes_.shell->openedUrls.first().toString(QUrl::FullyEncoded), c.opened);
    } else {
      EXPECT_TRUE(fakes_.shell->openedUrls.isEmpty());
      EXPECT_EQ(fakes_.messages->shown, QStringList{QString("无法打开该地址：") + c.line});
    }
  }
  // Design mode: the click sound only.
  write("sys", "keep", "false");
  fakes_.shell->openedUrls.clear();
  QTest::mouseClick(Form14->Label39, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(fakes_.shell->openedUrls.isEmpty());
}

TEST_F(AboutWindowTest, ATitleTakesItsHoverFontOnlyWhenArmed) {
  // Keys ending in 2 describe the hover font, the plain ones the normal font. No font.size2 is
  // given, so the hover size falls back to 8.
  startAbout("true", {{"mailii", "font.name2", "黑体"},
                      {"mailii", "font.style.fsbold2", "1"},
                      {"mailii", "font.name", "宋体"},
                      {"mailii", "font.size", "9"}});
  VclFont normal;
  normal.setSize(9);
  normal.addStyle(VclFont::Italic);
  Form14->Label39->setFontProps(normal);

  moveOver(Form14->Label39, QPoint(4, 4));
  EXPECT_EQ(Form14->Label39->fontProps(), normal) << "entry 96 still 0";

  // Taking the hover font uses the arming up: 96 drops to 0 here and is 1 again only after the
  // normal font is restored.
  HoverFlags[96] = 1;
  moveOver(Form14->Label39, QPoint(5, 4));
  const VclFont hover = Form14->Label39->fontProps();
  EXPECT_EQ(hover.name(), "黑体");
  EXPECT_EQ(hover.size(), 8) << "font.size2 missing";
  EXPECT_EQ(hover.styles(), int(VclFont::Bold)) << "italic cleared, bold set";
  EXPECT_EQ(HoverFlags[96], 0);
  EXPECT_EQ(HoverFlags[95], 0);

  // A move over the background runs the restorer: the normal font is back.
  moveOver(Form14->Image2, QPoint(100, 150));
  EXPECT_EQ(Form14->Label39->fontProps().name(), "宋体");
  EXPECT_EQ(Form14->Label39->fontProps().size(), 9);
  EXPECT_FALSE(Form14->Label39->fontProps().hasStyle(VclFont::Bold));
  EXPECT_EQ(HoverFlags[96], 1);
}

TEST_F(AboutWindowTest, OkUsesItsOwnSectionAndWindowKeys) {
  album_.writeText("\\about.txt", "x");
  // The ok section names a different file, so a button reading that section instead of ok2 would
  // show in openedFiles.
  startAbout("true", {{"ok2", "line", "\\about.txt"}, {"form14", "checked", "1"}, {"ok", "line", "\\none.txt"}});
  Form3->setEnabled(false);
  Form14->SpeedButton1->show();
  QTest::mouseClick(Form14->SpeedButton1, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(fakes_.shell->openedFiles, QStringList{album_.path("\\about.txt")});
  EXPECT_FALSE(Form3->isEnabled());
  EXPECT_FALSE(Form14->isVisible());
}

}  // namespace about_window_test
