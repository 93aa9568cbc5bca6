// Label captions measured ahead on other threads.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/label.h"
#include "platform/text_extents.h"

namespace {

// The face name is read as UTF-8, which the Chinese names below need.
VclFont font(const char* name, int height, bool bold) {
  VclFont f;
  f.setName(QString::fromUtf8(name));
  f.setHeight(height);
  if (bold) f.addStyle(VclFont::Bold);
  return f;
}

// Lays the same label out twice from the same starting rectangle, first with the extent measured
// ahead and then without it, and expects equal geometry. Comparing geometry rather than size
// covers the position too.
TEST(TextExtents, AutoSizeTakesTheExtentMeasuredAheadAsItWouldMeasureIt) {
  struct Row {
    const char* name;
    VclFont font;
    const char* caption;
    bool wordWrap;
    Label::Alignment alignment;
    int width;
  };
  const Row rows[] = {{"Chinese in a substituted face", font("宋体", -13, false), "电子相册", false, Label::LeftJustify, 80},
                      {"bold, mnemonic, right-justified", font("黑体", 16, true), "&Album 相册", false, Label::RightJustify, 80},
                      {"empty caption", font("Arial", -20, false), "", false, Label::Center, 50},
                      {"wrapped", font("宋体", -12, false), "a caption long enough to wrap 两行", true, Label::LeftJustify, 60}};
  QWidget window;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Label label(&window, QStringLiteral("Label1"));
    label.setWordWrap(row.wordWrap);
    label.setAlignment(row.alignment);
    // Automatic sizing stays off while the properties change, so the one measurement falls at
    // setAutoSize(true).
    label.setAutoSize(false);
    const QString caption = QString::fromUtf8(row.caption);
    QRect ahead;
    {
      // The list lives only in this block, so the second layout below runs without it.
      TextExtents extents;
      // Word wrap and alignment are set on the label before this request is built; font, caption
      // and width are the ones it receives afterwards.
      extents.add(label.textToMeasure(row.font, caption, row.width));
      extents.start();
      // The counter is static and runs on from row to row, so only its increase is compared.
      const int taken = TextExtents::takenAhead();
      label.setFontProps(row.font);
      label.setCaption(caption);
      label.setGeometry(100, 10, row.width, 13);
      label.setAutoSize(true);
      EXPECT_EQ(TextExtents::takenAhead(), taken + 1);
      ahead = label.geometry();
    }
    // The same, measured here.
    label.setAutoSize(false);
    // Automatic sizing has changed the rectangle, so the second pass must start again from the
    // first one's.
    label.setGeometry(100, 10, row.width, 13);
    label.setAutoSize(true);
    EXPECT_EQ(label.geometry(), ahead);
  }
}

// A prepared extent is used only when both font and caption match a listed text.
TEST(TextExtents, ATextListedOtherwiseIsMeasuredWhereItIsAsked) {
  QWidget window;
  Label label(&window, QStringLiteral("Label1"));
  label.setAutoSize(false);
  const VclFont listed = font("黑体", -15, false);
  TextExtents extents;
  extents.add(label.textToMeasure(listed, QStringLiteral("甲"), 80));
  extents.add(label.textToMeasure(listed, QStringLiteral("乙乙乙"), 80));
  extents.start();
  const int taken = TextExtents::takenAhead();
  // Another caption, another font: nothing taken, each measured as it is.
  label.setFontProps(listed);
  label.setCaption(QStringLiteral("丙丙丙丙丙丙"));
  // From here on each change of font or caption measures again.
  label.setAutoSize(true);
  EXPECT_EQ(label.size(), Label::measure(label.font(), QStringLiteral("丙丙丙丙丙丙"), Qt::TextShowMnemonic | Qt::TextExpandTabs, 100000));
  label.setFontProps(font("黑体", -30, false));
  // This caption is listed, but at height -15 and not -30, so it still does not match.
  label.setCaption(QStringLiteral("乙乙乙"));
  EXPECT_EQ(label.size(), Label::measure(label.font(), QStringLiteral("乙乙乙"), Qt::TextShowMnemonic | Qt::TextExpandTabs, 100000));
  EXPECT_EQ(TextExtents::takenAhead(), taken);
  // The listed one is taken.
  label.setFontProps(listed);
  // Going back to height -15 with 乙乙乙 in place matches the second listed text, and the count rises
  // by one.
  EXPECT_EQ(TextExtents::takenAhead(), taken + 1);
}

}  // namespace
