/*
 * Pins down how fonts, colours and cursors given as plain numbers and names turn into their Qt
 * counterparts. The font tests fill a VclFont through its setters, then read it back directly or
 * as a QFont. The colour and cursor tests check fixed number mappings, including the fallback for
 * unknown numbers. Expected system colours are read from the running application's palette, so
 * they follow the desktop theme.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>

#include "platform/colours.h"
#include "platform/cursors.h"
#include "platform/label.h"
#include "platform/vcl_font.h"

namespace font_test {

TEST(VclFont, StartsAsTheWindowsDesignGivesIt) {
  const VclFont f;
  EXPECT_EQ(f.name(), QStringLiteral("宋体"));
  EXPECT_EQ(f.height(), -13);
  // Size and height describe the same font at 96 dpi: 10 * 96 / 72 is 13.33, rounded to 13 and
  // stored negative.
  EXPECT_EQ(f.size(), 10);
  EXPECT_EQ(f.color(), Colours::clWindowText);
  EXPECT_EQ(f.styles(), 0);
}

TEST(VclFont, SizeIsAppliedLastAndDecidesTheHeight) {
  struct Case {
    int height, size, expectedHeight;
  } cases[] = {
      {-20, 12, -16},  // size 12 at 96 dpi
      {-20, 0, 0},     // no size: height 0, the default height
      {30, 9, -12},
      {0, 10, -13},
      {0, 72, -96},
  };
  for (const Case& c : cases) {
    VclFont f;
    // The size wins over whatever height is passed with it: with 30 and 9 the height becomes -(9 *
    // 96 / 72) = -12.
    f.assign(0, 0, c.height, QString(), c.size);
    EXPECT_EQ(f.height(), c.expectedHeight) << c.height << " " << c.size;
  }
}

TEST(VclFont, EmptyNameKeepsThePreviousNameAndCharsetKeepsLowByte) {
  VclFont f;
  f.assign(0, 0, 0, QStringLiteral("黑体"), 12);
  // Only the low byte of 0x186 is kept, giving 0x86, and the empty name leaves the one set by the
  // call before.
  f.assign(0x186, 255, 0, QString(), 9);
  EXPECT_EQ(f.name(), QStringLiteral("黑体"));
  EXPECT_EQ(f.charset(), 0x86);
  EXPECT_EQ(f.color(), 255);
  EXPECT_EQ(f.height(), -12);
}

TEST(VclFont, StylesOnlyAddAndReachTheQtFont) {
  VclFont f;
  f.addStyle(VclFont::Bold);
  f.addStyle(VclFont::StrikeOut);
  // Adding a style twice must not switch it off again.
  f.addStyle(VclFont::Bold);
  const QFont q = f.toQFont();
  EXPECT_TRUE(q.bold());
  EXPECT_FALSE(q.italic());
  EXPECT_FALSE(q.underline());
  EXPECT_TRUE(q.strikeOut());
  // The pixel size is the height without its sign.
  EXPECT_EQ(q.pixelSize(), 13);
  f.setHeight(0);
  EXPECT_EQ(f.toQFont().pixelSize(), VclFont::kDefaultPixelHeight);
}

TEST(VclFont, ChineseNamesAreDrawnWithTheInstalledCjkFont) {
  VclFont::installSubstitutions();
  for (const char* name : {"宋体", "黑体", "楷体_GB2312", "仿宋_GB2312", "新宋体"})
    EXPECT_TRUE(QFont::substitutes(QString::fromUtf8(name))
                    .contains(QStringLiteral("WenQuanYi Zen Hei"), Qt::CaseInsensitive))
        << name;
  // The substitution table can be checked without the font, but the family Qt resolves to depends
  // on its being installed.
  if (!QFontDatabase::families().contains(QStringLiteral("WenQuanYi Zen Hei")))
    GTEST_SKIP() << "WenQuanYi Zen Hei is not installed";
  VclFont f;
  f.setName(QStringLiteral("楷体_GB2312"));
  EXPECT_EQ(QFontInfo(f.toQFont()).family(), QStringLiteral("WenQuanYi Zen Hei"));
}

TEST(Colours, DirectColoursAreBgrIntegers) {
  // 15780518 is 0xF0CAA6: blue 0xF0 = 240, green 0xCA = 202, red 0xA6 = 166, with red in the
  // lowest byte.
  EXPECT_EQ(Colours::toQColor(15780518), QColor(166, 202, 240));
  EXPECT_EQ(Colours::toQColor(Colours::clRed), QColor(255, 0, 0));
  EXPECT_EQ(Colours::toQColor(0x02FF0000), QColor(0, 0, 255));  // high byte ignored
  EXPECT_EQ(Colours::fromQColor(QColor(166, 202, 240)), 15780518);
  EXPECT_EQ(Colours::clSkyBlue, 15780518);
}

TEST(Colours, NegativeValuesAreSystemColoursOfThePalette) {
  const QPalette pal = QApplication::palette();
  // This is 0x8000000F as a signed integer: the top bit marks a system colour and the low part,
  // 15, is its index.
  EXPECT_EQ(Colours::clBtnFace, -2147483633);
  EXPECT_EQ(Colours::toQColor(-2147483633), pal.color(QPalette::Active, QPalette::Button));
  // Window text maps to the palette's Text role, which pairs with Base below, not to WindowText.
  EXPECT_EQ(Colours::toQColor(Colours::clWindowText), pal.color(QPalette::Active, QPalette::Text));
  EXPECT_EQ(Colours::toQColor(Colours::clWindow), pal.color(QPalette::Active, QPalette::Base));
  EXPECT_EQ(Colours::toQColor(int(0x800000FFu)), QColor(0, 0, 0));  // unknown index
}

TEST(Cursors, AlbumNumbersGiveTheirShapes) {
  EXPECT_EQ(Cursors::shapeFor(0), Qt::ArrowCursor);
  EXPECT_EQ(Cursors::shapeFor(-21), Qt::PointingHandCursor);
  EXPECT_EQ(Cursors::shapeFor(-22), Qt::SizeAllCursor);
  // A number without a shape of its own falls back to the arrow.
  EXPECT_EQ(Cursors::shapeFor(12345), Qt::ArrowCursor);
  Label label(nullptr, QStringLiteral("Label1"));
  label.setCursorNumber(-21);
  EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(label.cursorNumber(), -21);
  label.setCursorNumber(0);
  EXPECT_EQ(label.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace font_test
