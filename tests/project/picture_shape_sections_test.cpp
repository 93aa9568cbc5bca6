// Picture and frame sections of the loader.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "album_files/readable_file.h"
#include "app/end_window.h"
#include "loader_fixture.h"
#include "platform/system_reason.h"
#include "support/damaged_pictures.h"

namespace picture_shape_sections_test {

// Loads picture and frame sections and checks the resulting boxes, shapes and reported errors.
// Pictures are written into the test album first, some damaged or behind links, and the rows then
// name them; a box whose picture cannot be loaded must go on showing what it had, usually the
// built-in one of 58 x 58. Tests that compare before and after call load() with no rows to get the
// windows, note the sizes and then call reload(). Error texts gather in one list for the whole
// test, so a check after a reload also counts those of the first run.
TEST_F(LoaderTest, PictureSectionPlaceFileAndStyle) {
  album_.writePicture("\\data\\p.jpg", QSize(100, 60), Qt::blue);
  load({{"spicture1", "visible", "true"},
        {"spicture1", "top", "5"},
        {"spicture1", "left", "7"},
        {"spicture1", "picture", "\\data\\p.jpg"},
        {"spicture1", "autosize", "1"},
        {"spicture2", "visible", "true"},
        {"spicture2", "picture", "\\data\\missing.jpg"},
        {"spicture2", "stretch", "1"}});
  Image* im = Form3->Image8;
  EXPECT_TRUE(im->isVisibleTo(Form3));
  EXPECT_EQ(im->pos(), QPoint(7, 5));
  EXPECT_EQ(im->size(), QSize(100, 60)) << "auto size takes the picture's size";
  EXPECT_EQ(im->picture().kind, Picture::Jpeg);
  Image* kept = Form3->Image9;
  EXPECT_EQ(kept->pictureSize(), QSize(58, 58)) << "a missing file keeps the built-in picture";
  EXPECT_TRUE(kept->stretch());
  // Neither a size nor autosize is given, so the box is 48 x 48 whatever the size of the picture
  // in it.
  EXPECT_EQ(kept->size(), QSize(48, 48));
}

// A picture the album names outside the album ("..", with or without a
// drive, a link out) is a missing file: the box keeps its own picture, as the
// builder leaves the file out of a built album. A name outside says nothing;
// a link that stands in the album is said, naming it and why.
TEST_F(LoaderTest, PicturesOutsideTheAlbumAreMissing) {
  QTemporaryDir outside;
  // The last part of the folder's path, from which the rows build names that climb out of the
  // album with "..".
  const QString name = QFileInfo(outside.path()).fileName();
  // 37 x 23 differs from the built-in 58 x 58, so a box that did load the outside file is told by
  // its size as well as by its kind.
  QImage red(37, 23, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(outside.filePath("secret.jpg"), "JPG"));
  // The link below needs its folder to exist, and no picture has been written into this album yet.
  QDir(album_.root()).mkpath("data");
  ASSERT_TRUE(QFile::link(outside.filePath("secret.jpg"), album_.path("\\data\\link.jpg")));
  load({{"spicture1", "visible", "true"},
        {"spicture1", "picture", "\\..\\" + name + "\\secret.jpg"},
        {"spicture2", "visible", "true"},
        {"spicture2", "picture", "C:\\..\\..\\" + name + "\\secret.jpg"},
        {"spicture3", "visible", "true"},
        {"spicture3", "picture", "\\data\\link.jpg"}});
  for (Image* im : {Form3->Image8, Form3->Image9, Form3->Image10}) {
    EXPECT_NE(im->pictureSize(), QSize(37, 23)) << im->objectName().toStdString();
    EXPECT_NE(im->picture().kind, Picture::Jpeg) << im->objectName().toStdString();
  }
  // One message for three refused names: the two that climb out with ".." add nothing, and only
  // the link is listed.
  EXPECT_EQ(errors(), QStringList{cannotReadMessage(album_.path("\\data\\link.jpg"), ReadableFile::reason(EXDEV))});
}

TEST_F(LoaderTest, PictureMemberDifferences) {
  album_.writePicture("\\data\\a.bmp", QSize(20, 10), Qt::green);
  album_.writePicture("\\data\\b.bmp", QSize(30, 15), Qt::green);
  load({{"changeforpic", "visible", "true"},
        {"changeforpic", "time", "2"},
        {"changeforpic", "picture", "\\data\\a.bmp"},
        {"changeforpic", "page1", "\\data\\b.bmp"},
        {"picforcaption", "visible", "true"},
        {"picforcaption", "align", "altop"},
        {"picforcaption", "stretch", "1"},
        {"allpic", "visible", "true"},
        {"allpic", "transparent", "1"},
        {"captionpic", "visible", "true"},
        {"captionpic", "transparent", "1"},
        {"pic2", "visible", "true"},
        {"pic2", "cursor", "-21"}});
  EXPECT_EQ(Form3->Image58->pictureSize(), QSize(30, 15)) << "time >= 1 loads page1";
  // No timer key is given and the interval is 3000; the next test's timer of 750 is taken as it
  // stands.
  EXPECT_EQ(Form3->Timer2->interval(), 3000);
  EXPECT_FALSE(Form3->Timer2->enabled()) << "the loader does not start the change";
  EXPECT_EQ(ChangeImageIndex, 1);
  EXPECT_EQ(Form3->Image38->align(), Align::Top);
  EXPECT_FALSE(Form3->Image38->stretch()) << "the title bar reads no stretch";
  // For allpic the transparent key switches centring instead, so "1" centres the picture and
  // leaves transparent() false.
  EXPECT_TRUE(Form3->Image54->center());
  EXPECT_FALSE(Form3->Image54->transparent()) << "the shared picture is never transparent";
  EXPECT_TRUE(Form3->Image53->transparent());
  EXPECT_EQ(Form3->Image4->cursorNumber(), 0) << "decorations read no cursor";
}

TEST_F(LoaderTest, ChangingPictureWithoutTimeLoadsPicture) {
  album_.writePicture("\\data\\a.bmp", QSize(20, 10), Qt::green);
  load({{"changeforpic", "visible", "true"},
        {"changeforpic", "picture", "\\data\\a.bmp"},
        {"changeforpic", "timer", "750"},
        {"allpic", "visible", "true"}});
  EXPECT_EQ(Form3->Image58->pictureSize(), QSize(20, 10));
  EXPECT_EQ(Form3->Timer2->interval(), 750);
  EXPECT_FALSE(Form3->Image54->center()) << "allpic transparent false turns centring off";
}

TEST_F(LoaderTest, DecorationDisplayRule) {
  // Two independent switches: right "1" lets appear hide one picture, and down "1" lets appear2
  // hide one frame. With right "0" an appear of 3 hides nothing. The numbers are not plain
  // indexes: appear 6 hides pic5, appear2 8 hides shape3 and appear2 5 hides shape1.
  struct Case {
    const char* right;
    const char* appear;
    const char* down;
    const char* appear2;
    int hiddenPic;    // 1..5, 0 none
    int hiddenShape;  // 1..5, 0 none
  } cases[] = {
      {"1", "3", "0", "0", 3, 0},
      {"0", "3", "0", "0", 0, 0},
      {"0", "0", "1", "8", 0, 3},
      {"1", "6", "1", "5", 5, 1},
  };
  for (const Case& c : cases) {
    IniRows rows = {{"form20", "right", c.right},
                    {"form20", "appear", c.appear},
                    {"form20", "down", c.down},
                    {"form20", "appear2", c.appear2}};
    for (int k = 1; k <= 5; ++k) {
      rows.push_back({QStringLiteral("pic%1").arg(k), "visible", "true"});
      rows.push_back({QStringLiteral("shape%1").arg(k), "visible", "true"});
    }
    // Windows left from the previous case would make load() skip the creation, so they are dropped
    // and each case is a first run.
    DestroyForms();
    load(rows);
    SCOPED_TRACE(QStringLiteral("right=%1 appear=%2 down=%3 appear2=%4")
                     .arg(c.right, c.appear, c.down, c.appear2)
                     .toStdString());
    for (int k = 1; k <= 5; ++k) {
      // Section numbers are shifted against control numbers: pic1 is Image3, hence k + 2, and
      // shape1 is Shape2, hence k + 1, because Shape1 is the window's own frame.
      EXPECT_EQ(Form3->image(k + 2)->isVisibleTo(Form3), k != c.hiddenPic) << "pic" << k;
      EXPECT_EQ(Form3->shape(k + 1)->isVisibleTo(Form3), k != c.hiddenShape) << "shape" << k;
    }
  }
}

TEST_F(LoaderTest, ShapeSectionDefaultsAndOutOfTableValues) {
  load({{"shape1", "visible", "true"},
        {"shape2", "visible", "true"},
        {"shape2", "shape", "3"},
        {"shape2", "mode", "15"},
        {"shape2", "style", "6"},
        {"shape2", "align", "2"},
        {"shape2", "width", "30"},
        {"shape2", "height", "20"},
        {"shape2", "size", "4"},
        {"shape2", "wcolor", "255"}});
  // shape1 has no key but visible, and still does not stay as created: it becomes a Circle with a
  // PmBlack pen, where a created frame is a Rectangle with PmCopy. Missing keys therefore have
  // values of their own, unlike the out-of-table values further down.
  Shape* s = Form3->Shape2;
  EXPECT_TRUE(s->isVisibleTo(Form3));
  EXPECT_EQ(s->shapeType(), Shape::Circle);
  EXPECT_EQ(s->penMode(), Shape::PmBlack);
  EXPECT_EQ(s->brushStyle(), Shape::BDiagonal);
  EXPECT_EQ(s->penWidth(), 0);
  EXPECT_EQ(s->brushColor(), 0);
  EXPECT_EQ(s->align(), Align::Bottom);
  EXPECT_EQ(s->height(), 0);
  Shape* t = Form3->Shape3;
  EXPECT_EQ(t->shapeType(), Shape::RoundRect);
  EXPECT_EQ(t->penMode(), Shape::PmXor);
  EXPECT_EQ(t->brushStyle(), Shape::Solid);
  EXPECT_EQ(t->size(), QSize(30, 20));
  EXPECT_EQ(t->penWidth(), 4);
  // wcolor colours the pen, that is the outline, and size is the pen's width.
  EXPECT_EQ(t->penColor(), 255);

  // Out of their tables: the properties stay.
  reload({{"shape2", "visible", "true"},
          {"shape2", "shape", "3"},
          {"shape2", "mode", "5"},
          {"shape2", "style", "2"},
          {"shape3", "visible", "true"},
          {"shape3", "shape", "6"},
          {"shape3", "mode", "16"},
          {"shape3", "style", "8"},
          {"shape3", "align", "9"},
          {"shape4", "visible", "true"},
          {"shape4", "mode", "-1"}});
  EXPECT_EQ(Form3->Shape4->shapeType(), Shape::Rectangle) << "shape 6 leaves the created type";
  EXPECT_EQ(Form3->Shape4->penMode(), Shape::PmCopy) << "mode 16 leaves the pen mode";
  // Style 8 is out of the table too, and Solid is the brush the frame was created with.
  EXPECT_EQ(Form3->Shape4->brushStyle(), Shape::Solid);
  EXPECT_EQ(Form3->Shape4->align(), Align::None);
  EXPECT_EQ(Form3->Shape5->penMode(), Shape::PmCopy) << "mode -1 leaves the pen mode";
}

TEST_F(LoaderTest, WindowFramesAreHiddenWithoutVisible) {
  load({{"form3shape", "visible", "true"}, {"form3shape", "mode", "1"}});
  EXPECT_TRUE(Form3->Shape1->isVisibleTo(Form3));
  EXPECT_EQ(Form3->Shape1->penMode(), Shape::PmCopy);
  EXPECT_EQ(Form3->Shape1->align(), Align::Client) << "a window frame keeps filling its window";
  // No row names the frames of Form14 and Form15, so the loader must hide them without a section
  // to read.
  EXPECT_FALSE(Form14->Shape1->isVisibleTo(Form14));
  EXPECT_FALSE(Form15->Shape1->isVisibleTo(Form15));
  EXPECT_FALSE(Form3->Shape4->isVisibleTo(Form3)) << "a decoration frame stays hidden";
}

TEST_F(LoaderTest, DamagedPicturesAreReportedOnceAndTheLoadGoesOn) {
  album_.writePicture("\\data\\good.jpg", QSize(40, 30), Qt::yellow);
  album_.writePicture("\\data\\g.bmp", QSize(12, 12), Qt::red);
  QByteArray jpeg = album_.read("\\data\\good.jpg");
  // The first third of a good JPEG followed by junk: the file starts as a real picture and fails
  // only further into the decode.
  album_.writeFile("\\data\\bad.jpg", jpeg.left(jpeg.size() / 3) + QByteArray(200, 'x'));
  album_.writeFile("\\data\\pic.ptt", QByteArray("PTT data"));
  load({{"sbutton5", "visible", "true"},
        {"sbutton5", "caption", "甲"},
        {"sbutton5", "picture", "\\data\\bad.jpg"},
        {"sbutton5", "font.size", "12"},
        {"sbutton1", "visible", "true"},
        {"sbutton1", "picture", "\\data\\g.bmp"},
        {"spicture3", "visible", "true"},
        {"spicture3", "picture", "\\data\\bad.jpg"},
        {"spicture3", "autosize", "1"},
        {"picture1", "visible", "true"},
        {"picture1", "picture", "\\data\\pic.ptt"},
        {"slabel1", "visible", "true"},
        {"sys", "keep", "true"},
        {"form1", "timer1", "1234"}});
  // bad.jpg is named by two controls and counts twice, pic.ptt once, which makes 3. Damage is
  // reported for each control that meets it, unlike a refused link, which is said once.
  EXPECT_EQ(errors().size(), 3) << errors().join(" | ").toStdString();
  // The damaged button keeps what it showed and gets its other keys.
  SpeedButton* b = Form3->SpeedButton5;
  EXPECT_TRUE(b->glyph().isNull());
  EXPECT_TRUE(b->isVisibleTo(Form3));
  // font.size 12 gives -16 as on an undamaged button, so the failed glyph did not end the section
  // early.
  EXPECT_EQ(b->fontProps().height(), -16);
  // The damaged picture keeps its built-in picture.
  EXPECT_EQ(Form3->Image10->pictureSize(), QSize(58, 58));
  // Autosize still works after the failure and fits the box to the picture that stayed.
  EXPECT_EQ(Form3->Image10->size(), QSize(58, 58));
  // Everything after them in the order is applied.
  EXPECT_FALSE(Form3->SpeedButton1->glyph().isNull());
  EXPECT_TRUE(Form3->Label1->isVisibleTo(Form3));
  EXPECT_EQ(Form1->Timer1->interval(), 1234);
}

// A picture that stands in the album but is refused by the read rule (an
// absolute link, as a file manager makes, or a link loop) leaves its box as a
// missing one does, and is said once in a run, naming the file and why.
TEST_F(LoaderTest, ARefusedPictureIsSaidOnceWithWhy) {
  album_.writePicture("\\data\\a.jpg", QSize(40, 30), Qt::yellow);
  // The target lies inside the album, yet the link is refused because it is written as an absolute
  // path.
  ASSERT_TRUE(QFile::link(album_.path("\\data\\a.jpg"), album_.path("\\data\\abs.jpg")));
  // Each link names the other by a relative path, so following them never reaches a file.
  ASSERT_TRUE(QFile::link("loop2.jpg", album_.path("\\data\\loop.jpg")) &&
              QFile::link("loop.jpg", album_.path("\\data\\loop2.jpg")));
  // none.jpg does not exist at all: its box keeps its picture as the others do, but no message is
  // expected for it.
  const IniRows rows = {{"spicture1", "visible", "true"}, {"spicture1", "picture", "\\data\\abs.jpg"},
                        {"spicture2", "visible", "true"}, {"spicture2", "picture", "\\data\\loop.jpg"},
                        {"spicture3", "visible", "true"}, {"spicture3", "picture", "\\data\\none.jpg"}};
  load(rows);
  QStringList said = errors();
  // Sorting makes the check independent of the order in which the sections are loaded; the order
  // has a test of its own below.
  said.sort();
  const QStringList expected = {
      cannotReadMessage(album_.path("\\data\\abs.jpg"), ReadableFile::reason(EXDEV)),
      cannotReadMessage(album_.path("\\data\\loop.jpg"), systemReason(ELOOP))};
  EXPECT_EQ(said, expected);
  EXPECT_TRUE(ReadableFile::reason(EXDEV).contains("链接")) << ReadableFile::reason(EXDEV).toStdString();
  EXPECT_EQ(Form3->Image8->pictureSize(), QSize(58, 58)) << "the built-in picture stays";
  reload(rows);
  // The list still holds the first run's two messages, so a size of 2 means that the second run
  // added none.
  EXPECT_EQ(errors().size(), 2) << errors().join(" | ").toStdString();
}

// The run's pictures are decoded ahead on all cores, yet damaged ones are
// reported in the run's order, each control keeping its picture, and the good
// ones around them show.
TEST_F(LoaderTest, DamagedPicturesAreReportedInTheRunsOrder) {
  // A run with no rows creates the windows, so the sizes and the glyph noted next are those from
  // before any picture of this test.
  load({});
  TForm3* f = Form3;
  // In the order their errors are expected: captionpic, picture3, spicture1, and form5 in the end
  // window. The fifth damaged picture is a button's glyph and is compared separately.
  Image* const damaged[] = {f->Image53, f->Image20, f->Image8, Form13->Image1};
  std::vector<QSize> before;
  for (Image* im : damaged) before.push_back(im->pictureSize());
  const QImage glyphBefore = f->speedButton(2)->glyph();

  album_.writePicture("\\data\\big.jpg", QSize(2400, 1800), Qt::darkGreen);
  album_.writePicture("\\data\\small.bmp", QSize(30, 20), Qt::yellow);
  // A sound picture, refused for its extension alone.
  album_.writePicture("\\data\\a.png", QSize(8, 8), Qt::red);
  album_.writeFile("\\data\\nojpeg.jpg", "no jpeg");
  // Just the six signature bytes of a GIF, so the data ends before the screen size.
  album_.writeFile("\\data\\short.gif", "GIF89a");
  // JPEG bytes under a .bmp name: the extension picks the decoder, which then reports an invalid
  // bitmap rather than showing the photo.
  album_.writeFile("\\data\\jpeg.bmp", album_.read("\\data\\big.jpg"));
  album_.writeFile("\\data\\bomb.jpg", jpegClaiming(65500, 65500));
  // Gives each picture the same 120 x 90 box, so that the decoded sizes below can be compared with
  // one figure.
  const auto section = [](IniRows& rows, const QString& s, const QString& picture, bool stretch) {
    rows.push_back({s, "visible", "true"});
    rows.push_back({s, "width", "120"});
    rows.push_back({s, "height", "90"});
    rows.push_back({s, "stretch", stretch ? "1" : "0"});
    rows.push_back({s, "picture", picture});
  };
  // The damaged sections are written in exactly the reverse of the order in which their errors are
  // expected, so neither the file's order nor the order in which decodes finish can pass for the
  // run's order.
  IniRows rows = {{"form5", "picline", "\\data\\bomb.jpg"}};  // the end window: last
  section(rows, "sbutton2", "\\data\\jpeg.bmp", false);
  section(rows, "spicture1", "\\data\\short.gif", false);
  section(rows, "pic4", "\\data\\big.jpg", true);
  section(rows, "picture3", "\\data\\nojpeg.jpg", true);
  section(rows, "captionpic", "\\data\\a.png", false);
  section(rows, "allpic", "\\data\\big.jpg", true);
  section(rows, "picture2", "\\data\\small.bmp", true);
  reload(rows);

  EXPECT_EQ(errors(), QStringList({"Unknown picture file extension (.png)",  // captionpic, a tool
                                   "JPEG error #53",                         // picture3
                                   "Premature end of data",                  // spicture1
                                   "Bitmap image is not valid",              // sbutton2's glyph
                                   "JPEG error #41"}));                      // form5
  for (size_t i = 0; i < std::size(damaged); ++i)
    EXPECT_EQ(damaged[i]->pictureSize(), before[i]) << damaged[i]->objectName().toStdString();
  EXPECT_EQ(f->speedButton(2)->glyph(), glyphBefore);
  // Both boxes show big.jpg stretched: 2400 x 1800 is 20 times 120 x 90 each way, and the image
  // held is the reduced decode, not the full photo.
  for (Image* good : {f->Image54, f->Image6})
    EXPECT_EQ(good->picture().image.size(), QSize(120, 90)) << good->objectName().toStdString();
  // The small bitmap still reports its own 30 x 20, although it is stretched over a 120 x 90 box.
  EXPECT_EQ(f->Image19->pictureSize(), QSize(30, 20));
  // (60, 45) is the middle of the box, well away from any edge blending.
  EXPECT_EQ(f->Image6->renderedImage().pixelColor(60, 45).green(), QColor(Qt::darkGreen).green());
}

// Pictures cut short or whose headers point past their data or claim more
// than can be decoded: each is reported with the error of its kind, and its
// control keeps its picture.
TEST_F(LoaderTest, PicturesCutShortOrOutOfBoundsAreReported) {
  // The windows must exist before the loop, which notes the picture size of each box while it is
  // still untouched.
  load({});
  const std::vector<DamagedPicture> cases = damagedPictures();
  // The loop below indexes five cases, so a shorter list has to stop the test here instead of
  // being read past its end.
  ASSERT_EQ(cases.size(), 5u);
  IniRows rows;
  QStringList expected;
  std::vector<std::pair<Image*, QSize>> before;
  for (int k = 1; k <= 5; ++k) {  // pic5 loads first
    const DamagedPicture& c = cases[size_t(k - 1)];
    album_.writeFile(QStringLiteral("\\data\\") + c.name, c.bytes);
    const QString s = QStringLiteral("pic%1").arg(k);
    rows.push_back({s, "visible", "true"});
    rows.push_back({s, "width", "120"});
    rows.push_back({s, "height", "90"});
    // Odd sections stretch and even ones do not, so damaged files meet both ways of showing a
    // picture.
    rows.push_back({s, "stretch", k % 2 ? "1" : "0"});
    rows.push_back({s, "picture", QStringLiteral("\\data\\") + c.name});
    // pic5 loads first, so its message must lead the list; prepending while k rises from 1 to 5
    // leaves the messages in the order 5, 4, 3, 2, 1.
    expected.prepend(c.message);
    before.emplace_back(Form3->image(k + 2), Form3->image(k + 2)->pictureSize());
  }
  reload(rows);
  // The whole list is compared, so an extra message, a missing one or a swapped pair fails as
  // well.
  EXPECT_EQ(errors(), expected);
  for (const auto& [image, size] : before) EXPECT_EQ(image->pictureSize(), size) << image->objectName().toStdString();
}

// A 48-megapixel photo in a picture section shows, decoded at the box's size.
TEST_F(LoaderTest, A48MegapixelPhotoShowsDecodedAtItsBox) {
  {
    // 8000 * 6000 pixels at 3 bytes are 144 MB. The enclosing block frees them, and the encoded
    // copy, before the loader starts to decode.
    QImage image(8000, 6000, QImage::Format_RGB888);
    image.fill(QColor(200, 40, 40));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPG", 30));
    album_.writeFile("\\data\\48mp.jpg", jpeg);
  }
  // The box has the photo's 4:3 shape, so proportional scaling fills it exactly: 8000 / 20 = 400
  // and 6000 / 20 = 300.
  load({{"spicture1", "visible", "true"},
        {"spicture1", "width", "400"},
        {"spicture1", "height", "300"},
        {"spicture1", "proportional", "1"},
        {"spicture1", "picture", "\\data\\48mp.jpg"}});
  EXPECT_TRUE(errors().isEmpty()) << errors().join(", ").toStdString();
  Image* im = Form3->Image8;
  // pictureSize() gives the photo's own size, while picture().image holds the reduced decode; code
  // that needs the real measures must not take them from the image.
  EXPECT_EQ(im->pictureSize(), QSize(8000, 6000));
  EXPECT_EQ(im->picture().image.size(), QSize(400, 300));
  const QColor c = im->renderedImage().pixelColor(200, 150);
  // JPEG at quality 30 does not keep colours exactly, hence a tolerance of 8 around the filled 200
  // and 40.
  EXPECT_NEAR(c.red(), 200, 8);
  EXPECT_NEAR(c.green(), 40, 8);
  // Checked again after renderedImage(), because drawing must not replace the reduced image with a
  // full-size decode.
  EXPECT_EQ(im->picture().image.size(), QSize(400, 300)) << "drawn from that decode";
}

}  // namespace picture_shape_sections_test
