/*
 * Checks the album's controls, mostly by what they paint: a control is put on a backdrop of one
 * colour, the backdrop is grabbed as an image, and single pixels or the box around a colour are
 * compared. The rest is checked through properties, signals and the Qt widgets inside the
 * controls. The colours are chosen so that glyph, caption and ground cannot be taken for each
 * other. Several tests also hand over numbers or files a control must refuse and then check that
 * the former state is still there.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QLineEdit>
#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "platform/controls.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/system_reason.h"
#include "support/fake_platform_services.h"

namespace controls_test {

// A failed assertion leaves only this helper, not the test that called it.
void writeImage(const QString& path, const QImage& image, const char* format) {
  QImageWriter writer(path, format);
  ASSERT_TRUE(writer.write(image)) << path.toStdString();
}

// A parent of one colour to draw controls on.
struct Backdrop {
  QWidget widget;
  // The widget paints the palette's window colour by itself only with automatic filling on; the
  // pixel checks rely on that known ground.
  explicit Backdrop(QColor colour, QSize size = QSize(200, 120)) {
    widget.resize(size);
    widget.setAutoFillBackground(true);
    QPalette pal = widget.palette();
    pal.setColor(QPalette::Window, colour);
    widget.setPalette(pal);
  }
  // Grabbing paints the widget and its children even when the window was never shown. The fixed
  // format has no alpha, so colours compare exactly.
  QImage render() { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// Bounding box of the pixels for which `match` holds.
template <typename F>
QRect boxOf(const QImage& image, F match) {
  // The box starts empty and grows by one pixel at a time. With no match it stays empty, which the
  // tests read as "this colour was not drawn"; matches at 3 and 12 alone give a width of 10.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (match(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

// The limits leave room for blended edges, more of it for the thin strokes of text. Magenta is not
// taken for red, since its blue is far above 60.
bool isRed(QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
bool isBlueText(QColor c) { return c.blue() > 120 && c.red() < 90 && c.green() < 90; }
bool isMagenta(QColor c) { return c.red() > 200 && c.blue() > 200 && c.green() < 60; }

class ControlsTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // A 16 x 16 bitmap: magenta ground (lower-left pixel) and a red square.
  QString glyphFile() {
    QImage g(16, 16, QImage::Format_RGB32);
    g.fill(QColor(255, 0, 255));
    // The square covers 3 to 12 both ways, so it is 10 x 10 pixels with a ground of 3 around it.
    for (int y = 3; y < 13; ++y)
      for (int x = 3; x < 13; ++x) g.setPixelColor(x, y, Qt::red);
    const QString path = dir.filePath("glyph.bmp");
    writeImage(path, g, "bmp");
    return path;
  }
};

TEST_F(ControlsTest, SpeedButtonGlyphKeepsItsNameAndDrawsLowerLeftColourTransparent) {
  Backdrop back(QColor(0, 200, 0));
  SpeedButton button(&back.widget, QStringLiteral("SpeedButton12"));
  EXPECT_EQ(button.objectName(), "SpeedButton12");
  button.setBounds(10, 10, 100, 60);
  button.setFlat(true);
  button.setGlyphFromFile(glyphFile());
  // Row 15 is the lowest, so (0, 15) is the corner that names the transparent colour, and (8, 8)
  // lies within the red square.
  EXPECT_EQ(qAlpha(button.glyph().pixel(0, 15)), 0);
  EXPECT_EQ(qAlpha(button.glyph().pixel(8, 8)), 255);
  const QImage shot = back.render();
  EXPECT_TRUE(boxOf(shot, isMagenta).isEmpty());
  // Ten by ten is the square's own size, so the glyph was drawn without scaling.
  EXPECT_EQ(boxOf(shot, isRed).size(), QSize(10, 10));
}

TEST_F(ControlsTest, SpeedButtonGlyphLayoutsPlaceGlyphAroundCaption) {
  // ltems 0 below, 1 left, 2 right, 3 above the caption.
  const QString glyph = glyphFile();
  // Each layout is judged by the centres of the red and the blue pixels: more than 8 pixels apart
  // along the axis of the layout and at most 3 apart across it, since fonts do not sit exactly in
  // the middle.
  for (int ltems = 0; ltems <= 3; ++ltems) {
    Backdrop back(QColor(230, 230, 230));
    SpeedButton button(&back.widget, QStringLiteral("SpeedButton1"));
    button.setBounds(0, 0, 160, 100);
    button.setGlyphFromFile(glyph);
    button.setCaption(QStringLiteral("MMMM"));
    VclFont font;
    font.assign(0, Colours::clBlue, 0, QString(), 14);
    font.addStyle(VclFont::Bold);
    button.setFontProps(font);
    button.setLayout(ltems);
    const QImage shot = back.render();
    const QPoint g = boxOf(shot, isRed).center();
    const QPoint t = boxOf(shot, isBlueText).center();
    SCOPED_TRACE(ltems);
    ASSERT_FALSE(boxOf(shot, isBlueText).isEmpty());
    switch (ltems) {
      case 0: EXPECT_GT(g.y(), t.y() + 8); EXPECT_NEAR(g.x(), t.x(), 3); break;
      case 1: EXPECT_LT(g.x(), t.x() - 8); EXPECT_NEAR(g.y(), t.y(), 3); break;
      case 2: EXPECT_GT(g.x(), t.x() + 8); EXPECT_NEAR(g.y(), t.y(), 3); break;
      case 3: EXPECT_LT(g.y(), t.y() - 8); EXPECT_NEAR(g.x(), t.x(), 3); break;
    }
  }
  SpeedButton button(nullptr, QStringLiteral("SpeedButton2"));
  // The layout is set to 0 first, so that the two refused numbers, 7 and -1, have a known value to
  // leave in place.
  button.setLayout(0);
  button.setLayout(7);
  button.setLayout(-1);
  EXPECT_EQ(button.layout(), SpeedButton::GlyphBottom);
}

TEST_F(ControlsTest, SpeedButtonKeepsItsGlyphWhenAFileIsNoBitmapAndClicks) {
  SpeedButton button(nullptr, QStringLiteral("SpeedButton3"));
  button.setGlyphFromFile(glyphFile());
  QFile f(dir.filePath("bad.bmp"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a bitmap");
  f.close();
  // Loading has to fail before the old glyph is given up; its 16 x 16 size is checked after the
  // error.
  try {
    button.setGlyphFromFile(dir.filePath("bad.bmp"));
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Bitmap image is not valid");
  }
  EXPECT_EQ(button.glyph().size(), QSize(16, 16));

  button.resize(50, 30);
  QSignalSpy clicks(&button, &Control::clicked);
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(10, 10));
  // Only the left button makes a click, so two presses count as one.
  EXPECT_EQ(clicks.count(), 1);
}

// A flat button draws its edge while the pointer is over it. Its window
// minimised from under the pointer (the album's own minimise button) and
// restored, no leave may ever be reported: the edge must not stay.
TEST_F(ControlsTest, FlatSpeedButtonDropsItsHoverEdgeWhenItsWindowIsMinimised) {
  Backdrop back(QColor(0, 200, 0));
  SpeedButton button(&back.widget, QStringLiteral("SpeedButton32"));
  button.setBounds(20, 20, 60, 30);
  button.setFlat(true);
  back.widget.show();
  // The button covers x 20 to 79 and y 20 to 49, so (50, 20) is the middle of its top row. A flat
  // button without its edge lets the green ground show there.
  const auto edgeShows = [&] { return back.render().pixelColor(50, 20) != QColor(0, 200, 0); };
  ASSERT_FALSE(edgeShows());
  // The enter event is sent by hand and no leave event follows it, which is the state a minimised
  // window leaves behind.
  QEnterEvent enter(QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)), button.mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(&button, &enter);
  ASSERT_TRUE(edgeShows());

  back.widget.setWindowState(Qt::WindowMinimized);
  back.widget.setWindowState(Qt::WindowNoState);
  back.widget.show();
  EXPECT_FALSE(edgeShows());
}

TEST_F(ControlsTest, LabelAutoSizeFollowsCaptionAndFont) {
  Label label(nullptr, QStringLiteral("Label1"));
  label.setAutoSize(false);
  label.setBounds(5, 6, 80, 40);
  label.setCaption(QStringLiteral("标题文字"));
  // Without auto size a new caption must not touch the bounds; once it is turned on, the label
  // takes the measured size at once.
  EXPECT_EQ(label.size(), QSize(80, 40));
  label.setAutoSize(true);
  EXPECT_EQ(label.size(), label.textExtent());
  const QSize small = label.size();
  // The album sets the geometry and then the font: the font decides.
  label.setBounds(5, 6, 80, 40);
  // The font is changed on a copy and given back whole, since it is setFontProps that makes the
  // label measure itself anew.
  VclFont big = label.fontProps();
  big.setSize(24);
  label.setFontProps(big);
  EXPECT_GT(label.width(), small.width());
  EXPECT_GT(label.height(), small.height());
  EXPECT_EQ(label.pos(), QPoint(5, 6));
  label.setCaption(QString());  // an empty caption measures one blank
  EXPECT_GT(label.width(), 0);
  EXPECT_GT(label.height(), 0);
}

TEST_F(ControlsTest, LabelIsOpaqueOnItsColourOrTransparent) {
  Backdrop back(QColor(255, 0, 0));
  Label label(&back.widget, QStringLiteral("Label11"));
  label.setAutoSize(false);
  label.setBounds(10, 10, 60, 30);
  label.setColor(Colours::clSkyBlue);
  label.setCaption(QStringLiteral("x"));
  // The label covers x 10 to 69 and y 10 to 39, so this point is one pixel in from its lower right
  // corner, well away from the single letter.
  EXPECT_EQ(back.render().pixelColor(68, 38), QColor(166, 202, 240));
  label.setTransparent(true);
  EXPECT_EQ(back.render().pixelColor(68, 38), QColor(255, 0, 0));
}

TEST_F(ControlsTest, ImageAutoSizeStretchProportionalCentreAndTransparent) {
  QImage pic(100, 60, QImage::Format_RGB32);
  pic.fill(QColor(0, 0, 255));
  pic.setPixelColor(0, 59, QColor(255, 255, 0));  // lower-left: the transparent colour
  // A second pixel of the same yellow, in the other lower corner, shows later that the colour
  // counts and not the place.
  pic.setPixelColor(99, 59, QColor(255, 255, 0));
  const QString bmp = dir.filePath("pic.bmp");
  writeImage(bmp, pic, "bmp");

  Backdrop back(QColor(0, 255, 0), QSize(300, 300));
  Image image(&back.widget, QStringLiteral("Image8"));
  image.setBounds(0, 0, 48, 48);
  image.loadFromFile(bmp);
  image.setAutoSize(true);
  // The size comes from the picture and replaces the 48 x 48 set before loading.
  EXPECT_EQ(image.size(), QSize(100, 60));

  image.setAutoSize(false);
  image.resize(200, 200);
  EXPECT_EQ(image.destinationRect(), QRect(0, 0, 100, 60));
  image.setCenter(true);
  // The space left over is halved: (200 - 100) / 2 = 50 and (200 - 60) / 2 = 70.
  EXPECT_EQ(image.destinationRect(), QRect(50, 70, 100, 60));
  image.setProportional(true);  // smaller than the box: not enlarged
  EXPECT_EQ(image.destinationRect(), QRect(50, 70, 100, 60));
  image.setStretch(true);
  // With both flags the picture grows until one side fits: the width allows 2 times and the height
  // 3.33, so it becomes 200 x 120, centred at (200 - 120) / 2 = 40.
  EXPECT_EQ(image.destinationRect(), QRect(0, 40, 200, 120));
  image.setProportional(false);
  // Stretching alone fills the box and gives up the picture's proportions.
  EXPECT_EQ(image.destinationRect(), QRect(0, 0, 200, 200));
  image.resize(50, 50);
  image.setStretch(false);
  image.setProportional(true);  // larger than the box: scaled down
  // The width allows a factor of 0.5 and the height 0.83, so the smaller one gives 50 x 30, with
  // (50 - 30) / 2 = 10 above it. Centring is still on from before.
  EXPECT_EQ(image.destinationRect(), QRect(0, 10, 50, 30));

  image.setProportional(false);
  image.setCenter(false);
  // At the picture's own size, pixels of the shot and of the picture have the same coordinates.
  image.resize(100, 60);
  EXPECT_EQ(back.render().pixelColor(99, 59), QColor(255, 255, 0));
  image.setTransparent(true);
  const QImage shot = back.render();
  // The yellow pixel now lets the green ground through, while the blue ones stay opaque.
  EXPECT_EQ(shot.pixelColor(99, 59), QColor(0, 255, 0));
  EXPECT_EQ(shot.pixelColor(50, 30), QColor(0, 0, 255));
}

TEST_F(ControlsTest, ImageAlignedToClientFollowsItsParent) {
  QWidget parent;  // a shown parent: hidden widgets get their resize when shown
  parent.resize(300, 200);
  parent.show();
  Image image(&parent, QStringLiteral("Image1"));
  image.setAlign(Align::Client);
  EXPECT_EQ(image.geometry(), QRect(0, 0, 300, 200));
  parent.resize(400, 250);
  EXPECT_EQ(image.geometry(), QRect(0, 0, 400, 250));
  Image title(&parent, QStringLiteral("Image38"));
  title.setBounds(20, 30, 100, 30);
  title.setAlign(Align::Top);
  // Aligned to the top, the image keeps only its height of 30; its place and width come from the
  // parent, whatever bounds were set before.
  EXPECT_EQ(title.geometry(), QRect(0, 0, 400, 30));
}

// A 60 x 40 shape, pen width 1, black on white, no fill, drawn on a backdrop.
QImage drawShape(int type) {
  Backdrop back(Qt::white, QSize(60, 40));
  Shape shape(&back.widget, QStringLiteral("Shape2"));
  shape.setBounds(0, 0, 60, 40);
  shape.setShapeType(type);
  shape.setPenWidth(1);
  shape.setPenColor(Colours::clBlack);
  shape.setBrushStyle(Shape::Clear);
  return back.render();
}

// Circle and the square shapes use the shorter side, 40, centred in the width of 60, so they run
// from (60 - 40) / 2 = 10 to 49. The others reach the edges at 0 and 59. The points off the
// outline include the middle, which must stay unfilled.
TEST(ShapeTest, EachShapeTypeDrawsItsOutline) {
  const QColor black(0, 0, 0), white(255, 255, 255);
  struct Case {
    int type;
    std::vector<QPoint> onOutline, off;
  } cases[] = {
      {Shape::Circle, {{10, 20}, {49, 20}, {30, 0}, {30, 39}}, {{0, 20}, {59, 20}, {10, 0}, {30, 20}}},
      {Shape::Ellipse, {{0, 20}, {59, 20}, {30, 0}, {30, 39}}, {{0, 0}, {59, 39}, {30, 20}}},
      {Shape::Rectangle, {{0, 0}, {59, 0}, {0, 39}, {59, 39}, {30, 0}}, {{30, 20}, {1, 1}}},
      {Shape::RoundRect, {{0, 20}, {59, 20}, {30, 0}, {30, 39}}, {{0, 0}, {59, 39}, {30, 20}}},
      {Shape::RoundSquare, {{10, 20}, {49, 20}, {30, 0}}, {{10, 0}, {0, 20}, {30, 20}}},
      {Shape::Square, {{10, 0}, {49, 39}, {10, 20}, {49, 20}}, {{0, 20}, {59, 20}, {30, 20}}},
  };
  for (const Case& c : cases) {
    const QImage shot = drawShape(c.type);
    for (QPoint p : c.onOutline) EXPECT_EQ(shot.pixelColor(p), black) << c.type << " " << p.x() << "," << p.y();
    for (QPoint p : c.off) EXPECT_EQ(shot.pixelColor(p), white) << c.type << " " << p.x() << "," << p.y();
  }
}

TEST(ShapeTest, EachPenModeGivesItsColourOverAKnownBackground) {
  const QRgb P = 0xF00FAAu, S = 0x3355CCu;  // pen and screen (RGB)
  // Inverting a value also sets its top byte, so the mask cuts every result back to 24 bits before
  // the comparison.
  auto rgb = [](QRgb v) { return QColor::fromRgb(v & 0xFFFFFFu); };
  // The place in the table is the mode's number, so the order must not change. For example P & S
  // is 0x300588 and P ^ S is 0xC35A66.
  const QRgb expected[16] = {
      0x000000,            // pmBlack
      P,                   // pmCopy
      P & S,               // pmMask
      ~P & S,              // pmMaskNotPen
      P & ~S,              // pmMaskPenNot
      P | S,               // pmMerge
      ~P | S,              // pmMergeNotPen
      P | ~S,              // pmMergePenNot
      S,                   // pmNop
      ~S,                  // pmNot
      ~P,                  // pmNotCopy
      ~(P & S),            // pmNotMask
      ~(P | S),            // pmNotMerge
      ~(P ^ S),            // pmNotXor
      0xFFFFFF,            // pmWhite
      P ^ S,               // pmXor
  };
  for (int mode = 0; mode < 16; ++mode) {
    Backdrop back(rgb(S), QSize(40, 40));
    Shape shape(&back.widget, QStringLiteral("Shape1"));
    shape.setBounds(0, 0, 40, 40);
    shape.setShapeType(Shape::Rectangle);
    // With a pen this wide the point (1, 20) lies well on the outline, while (20, 20) is inside
    // the fill.
    shape.setPenWidth(6);
    // Colours in the album's BGR integers.
    shape.setPenColor(Colours::fromQColor(rgb(P)));
    // Pen and brush share one colour, so one expected value serves both points. It also shows that
    // no pixel is painted twice: under pmXor a second pass would bring the ground S back.
    shape.setBrushColor(Colours::fromQColor(rgb(P)));
    shape.setBrushStyle(Shape::Solid);
    shape.setPenMode(mode);
    const QImage shot = back.render();
    EXPECT_EQ(shot.pixelColor(1, 20), rgb(expected[mode])) << "mode " << mode << " outline";
    EXPECT_EQ(shot.pixelColor(20, 20), rgb(expected[mode])) << "mode " << mode << " fill";
  }
}

TEST(ShapeTest, BrushStylesAndOutOfTableNumbers) {
  Backdrop back(Qt::white, QSize(40, 40));
  Shape shape(&back.widget, QStringLiteral("Shape3"));
  shape.setBounds(0, 0, 40, 40);
  shape.setPenColor(Colours::clBlack);
  shape.setBrushColor(Colours::clRed);
  shape.setBrushStyle(Shape::Horizontal);
  QImage shot = back.render();
  int red = 0, white = 0;
  // Going down one column crosses the horizontal lines, and starting at 2 and ending at 37 keeps
  // clear of the outline. Comparisons add as 0 or 1, so the sums count pixels.
  for (int y = 2; y < 38; ++y) {
    const QColor c = shot.pixelColor(20, y);
    red += c == QColor(255, 0, 0);
    white += c == QColor(255, 255, 255);
  }
  EXPECT_GT(red, 2);
  EXPECT_GT(white, red);  // a hatch leaves the ground between its lines
  shape.setBrushStyle(Shape::Solid);
  EXPECT_EQ(back.render().pixelColor(20, 20), QColor(255, 0, 0));

  // These numbers lie just outside the tables and must be ignored. Shape and pen mode were never
  // set here, so their starting values remain; the brush keeps the Solid set above.
  shape.setShapeType(6);
  shape.setPenMode(16);
  shape.setPenMode(-1);
  shape.setBrushStyle(8);
  EXPECT_EQ(shape.shapeType(), Shape::Rectangle);
  EXPECT_EQ(shape.penMode(), Shape::PmCopy);
  EXPECT_EQ(shape.brushStyle(), Shape::Solid);
}

TEST_F(ControlsTest, MemoLoadsGbkTextAndTakesItsStyles) {
  const QString file = dir.filePath("begin.txt");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Gbk::encode(QStringLiteral("欢迎观看\r\n第二行\r\n")));
  f.close();
  Memo memo(nullptr, QStringLiteral("Memo1"));
  memo.loadFromFile(file);
  // The line break at the end of the file does not make an empty third line.
  EXPECT_EQ(memo.lines(), QStringList({QStringLiteral("欢迎观看"), QStringLiteral("第二行")}));
  try {
    memo.loadFromFile(dir.filePath("missing.txt"));
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), cannotReadMessage(dir.filePath("missing.txt"), QString()));
  }
  // A file that cannot be read leaves the former text in place.
  EXPECT_EQ(memo.lines().size(), 2);

  memo.setAlignment(Memo::Center);
  // The alignment belongs to each paragraph of the document, so it is read from a block's format;
  // the mask takes away the vertical part.
  EXPECT_EQ(memo.textEdit()->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  memo.setText(QStringLiteral("a\nb"));  // alignment stays for new text
  EXPECT_EQ(memo.textEdit()->document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  memo.setScrollBars(Memo::ScrollVertical);
  // Each bar is forced on or off by the style, not left to the length of the text.
  EXPECT_EQ(memo.textEdit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo.textEdit()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  memo.setBorderStyle(Memo::BorderNone);
  EXPECT_EQ(memo.textEdit()->frameStyle(), int(QFrame::NoFrame));
  memo.setBorderStyle(Memo::BorderSingle);
  EXPECT_NE(memo.textEdit()->frameStyle(), int(QFrame::NoFrame));
}

// Text given for later is made once, when the memo is first read or shown;
// text set in between replaces it.
TEST_F(ControlsTest, MemoMakesLaterTextWhenReadOrShown) {
  // One counter runs through all three memos, so each check includes the calls made before it.
  int made = 0;
  const auto later = [&made] {
    ++made;
    return QStringLiteral("第一行\n第二行");
  };
  Memo read(nullptr, QStringLiteral("Memo3"));
  read.setTextLater(later);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(read.lines(), QStringList({QStringLiteral("第一行"), QStringLiteral("第二行")}));
  EXPECT_EQ(read.text(), QStringLiteral("第一行\n第二行"));
  // Asking for the lines and then for the text ran the function once; the second call uses what
  // the first one made.
  EXPECT_EQ(made, 1);

  Memo shown(nullptr, QStringLiteral("Memo3"));
  shown.setTextLater(later);
  shown.show();
  // The text is made within show(), without waiting for the event loop.
  EXPECT_EQ(made, 2);
  EXPECT_EQ(shown.textEdit()->toPlainText(), QStringLiteral("第一行\n第二行"));

  Memo replaced(nullptr, QStringLiteral("Memo3"));
  replaced.setTextLater(later);
  // Adding a line needs the text it is added to, so the function runs now: two lines made plus one
  // are three.
  replaced.addLine(QStringLiteral("加"));  // adds to the later text
  EXPECT_EQ(replaced.lines().size(), 3);
  replaced.setTextLater(later);
  replaced.clear();
  EXPECT_EQ(replaced.text(), QString());
  // Only addLine raised the count, from 2 to 3. The second text given for later was dropped by
  // clear() without being made.
  EXPECT_EQ(made, 3);
}

TEST_F(ControlsTest, EditHoldsTextAndReportsChangesAndPanelDrawsItsColour) {
  Edit edit(nullptr, QStringLiteral("Edit4"));
  QSignalSpy changes(&edit, &Edit::changed);
  edit.setText(QStringLiteral("D:\\album"));
  EXPECT_EQ(edit.text(), "D:\\album");
  EXPECT_EQ(changes.count(), 1);

  Backdrop back(Qt::white);
  Panel panel(&back.widget, QStringLiteral("Panel1"));
  panel.setBounds(0, 0, 100, 50);
  // Without the bevel the panel's own colour reaches the corner where the pixel is taken.
  panel.setBevelOuter(Panel::BevelNone);
  panel.setColor(Colours::clBlack);
  panel.setCaption(QStringLiteral("视频文件无法正常播放，请重新设置。"));
  EXPECT_EQ(back.render().pixelColor(2, 2), QColor(0, 0, 0));
}

// An edit or a memo keeps its colours while it takes input; disabled (a
// settings dialog's field that does not apply) it has the style's disabled
// look, as the buttons and boxes beside it do.
TEST_F(ControlsTest, DisabledEditAndMemoShowTheStylesDisabledLook) {
  Backdrop back(Qt::white, QSize(200, 120));
  back.widget.show();
  Edit edit(&back.widget, QStringLiteral("Edit1"));
  edit.setBounds(0, 0, 120, 24);
  edit.setColor(Colours::clYellow);
  VclFont red;
  red.setColor(Colours::clRed);
  edit.setFontProps(red);
  edit.setText(QStringLiteral("ab"));
  edit.show();
  Memo memo(&back.widget, QStringLiteral("Memo1"));
  memo.setBounds(0, 40, 120, 60);
  memo.setColor(Colours::clYellow);
  memo.setFontProps(red);
  memo.setText(QStringLiteral("ab"));
  memo.show();
  QApplication::processEvents();  // the edit lays out its line edit
  // The points are in the backdrop's coordinates, as the shot is. The memo starts at y 40, so 90
  // is 50 pixels down in it, below its single line.
  const struct {
    const char* name;
    QWidget* field;
    QPoint empty;  // a point of the field's background, right of its text
  } fields[] = {{"edit", edit.lineEdit(), {110, 12}}, {"memo", memo.textEdit(), {110, 90}}};
  const QPalette style = QApplication::palette();
  for (bool enabled : {true, false}) {
    // Disabling the parent disables both fields with it, as a dialog does with a group that does
    // not apply.
    back.widget.setEnabled(enabled);
    const QImage shot = back.render();
    for (const auto& f : fields) {
      SCOPED_TRACE(std::string(f.name) + (enabled ? " enabled" : " disabled"));
      const QPalette& own = f.field->palette();
      if (enabled) {
        EXPECT_EQ(shot.pixelColor(f.empty), QColor(255, 255, 0));
        EXPECT_EQ(own.color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
      } else {
        // The expected colours come from the application's palette, so the check holds for
        // whichever style is running.
        EXPECT_EQ(shot.pixelColor(f.empty), style.color(QPalette::Disabled, QPalette::Base));
        EXPECT_EQ(own.color(QPalette::Disabled, QPalette::Text), style.color(QPalette::Disabled, QPalette::Text));
      }
    }
  }
}

// An edit that never shows holds its text as its line edit would; one made
// on first show keeps its place in the tab order.
TEST_F(ControlsTest, EditHoldsItsTextUntilItShowsAndKeepsItsTabPlace) {
  QWidget window;
  window.resize(300, 100);
  Edit first(&window, QStringLiteral("Edit1"));
  QLineEdit between(&window);
  Edit held(&window, QStringLiteral("Edit2"));
  // Hidden explicitly, this edit stays hidden when its window is shown, and so keeps holding its
  // text itself.
  held.hide();
  Edit last(&window, QStringLiteral("Edit3"));
  first.move(0, 0);
  between.move(0, 25);
  last.move(0, 50);
  QSignalSpy changes(&held, &Edit::changed);
  held.setMaxLength(4);
  held.setText(QStringLiteral("abcdef"));  // cut as a line edit cuts it
  held.setText(QStringLiteral("abcd"));    // no change, no notice
  held.setMaxLength(2);
  held.setReadOnly(true);
  EXPECT_EQ(held.text(), "ab");
  // The first text is cut to "abcd" and counts once, the same text again does not count, and the
  // shorter limit cuts it to "ab" and counts a second time.
  EXPECT_EQ(changes.count(), 2);
  EXPECT_TRUE(held.readOnly());
  last.setText(QStringLiteral("typed before"));

  window.show();
  // Key presses below go to the focus widget, and there is none before the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  first.lineEdit()->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &between);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // The hidden edit is passed over, and the last one is reached in the order the fields were made,
  // although its line edit may be newer than that.
  EXPECT_EQ(QApplication::focusWidget(), last.lineEdit());
  EXPECT_EQ(last.text(), "typed before");
  QTest::keyClick(last.lineEdit(), Qt::Key_End);  // Tab selected the whole text
  QTest::keyClicks(last.lineEdit(), "!");
  EXPECT_EQ(last.text(), "typed before!");

  // Asked for, the hidden edit's line edit has what it held.
  QLineEdit* line = held.lineEdit();
  EXPECT_EQ(line->text(), "ab");
  EXPECT_EQ(line->maxLength(), 2);
  EXPECT_TRUE(line->isReadOnly());
  // This asks whether the line edit would be seen if the window is; making it must not bring the
  // hidden edit into view.
  EXPECT_FALSE(line->isVisibleTo(&window));
  held.setText(QStringLiteral("xy"));
  // The text now passes through the line edit and still gives a single notice, the third in all.
  EXPECT_EQ(changes.count(), 3);
}

TEST(ControlEvents, MouseEventsComeInTheOriginalOrder) {
  auto record = [](Control& c, QStringList& log) {
    QObject::connect(&c, &Control::mouseDown, [&log](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
      log << QStringLiteral("down %1,%2").arg(x).arg(y);
    });
    QObject::connect(&c, &Control::mouseUp, [&log](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { log << "up"; });
    QObject::connect(&c, &Control::clicked, [&log] { log << "click"; });
    QObject::connect(&c, &Control::doubleClicked, [&log] { log << "double"; });
  };
  Label label(nullptr, QStringLiteral("Label12"));
  label.resize(60, 20);
  SpeedButton button(nullptr, QStringLiteral("SpeedButton11"));
  button.resize(60, 20);
  QStringList labelLog, buttonLog;
  record(label, labelLog);
  record(button, buttonLog);
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 6));
  QTest::mouseDClick(&label, Qt::LeftButton, {}, QPoint(5, 6));  // ends on the second press
  QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(5, 6));
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 6));
  // A label clicks on the press, before the button is up. The second press of a double click gives
  // "double" and then "down", with no further click.
  EXPECT_EQ(labelLog, QStringList({"down 5,6", "click", "up", "double", "down 5,6", "up"}));
  // A button clicks only after the release.
  EXPECT_EQ(buttonLog, QStringList({"down 5,6", "up", "click"}));
  // A slot that throws ends in the error box; the control goes on.
  FakePlatformServices fakes;
  // Slots run in the order they were connected, so "click" is logged before this one throws; the
  // "up" after it shows that the error did not stop the control.
  QObject::connect(&label, &Control::clicked, [] { throw Error("JPEG error #53"); });
  labelLog.clear();
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 6));
  EXPECT_EQ(labelLog, QStringList({"down 5,6", "click", "up"}));
  EXPECT_EQ(fakes.messages->errors, QStringList({"JPEG error #53"}));
}

}  // namespace controls_test
