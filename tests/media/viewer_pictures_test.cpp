/*
 * Checks how ViewerPictures decodes picture files, using pictures of known size and colour written
 * to a temporary folder, so that each image returned shows which bytes and which scale it came
 * from. A screen decode comes first and may hold a reduced image; its result is then passed back
 * in to ask for a part, the whole picture or a later screen decode. Results made on a worker are
 * announced by a signal carrying the ticket of the request and are then taken once. Decodes made
 * ahead are tested by rewriting the file between the early decode and its use.
 */
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

#include "media/viewer_pictures.h"
#include "platform/error.h"
#include "support/waits.h"

namespace viewer_pictures_test {

class ViewerPicturesTest : public ::testing::Test {
 protected:
  // Writing to a name already used replaces that file, which is how the tests change a picture
  // behind a decode. The format is passed explicitly, so the name's suffix doesn't choose it. A
  // failed save is only an EXPECT, since ASSERT can't be used in a function that returns a value.
  QString write(const QString& name, QSize size, QColor colour, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, format));
    return path;
  }
  // Declared before pictures, so the folder is removed only after pictures has been destroyed.
  QTemporaryDir dir;
  ViewerPictures pictures;
};

TEST_F(ViewerPicturesTest, ALargePictureIsDecodedAtTheViewsSizeFirstAPartOnAWorkerAndWholeWhenAsked) {
  const QString path = write("big.JPG", {4000, 1000}, Qt::blue, "JPG");
  // The width decides the scale: 1000 / 4000 is 1/4, less than 800 / 1000, so the height becomes
  // 1000 / 4 = 250.
  const ViewerPictures::Decoded d = pictures.screenPicture(path, {1000, 800});
  EXPECT_EQ(d.ownSize, QSize(4000, 1000));
  EXPECT_EQ(d.image.size(), QSize(1000, 250));
  EXPECT_FALSE(d.isFull());
  // The spy is attached before the request so that the signal can't be missed. The part asked for
  // is 800 x 400 in the picture's own pixels, delivered at half scale.
  QSignalSpy ready(&pictures, &ViewerPictures::partReady);
  const quint64 ticket = pictures.decodePart(d, QRect(1000, 200, 800, 400), QSize(400, 200));
  ASSERT_NE(ticket, 0u);
  EXPECT_TRUE(ready.wait(kWaitMs));
  EXPECT_EQ(ready.first().first().toULongLong(), ticket);
  const std::optional<ViewerPictures::Part> part = pictures.takePart();
  ASSERT_TRUE(part);
  EXPECT_EQ(part->rect, QRect(1000, 200, 800, 400));
  EXPECT_EQ(part->image.size(), QSize(400, 200));
  // JPEG is lossy, so the colour gets a tolerance; the BMP tests can compare exactly.
  EXPECT_NEAR(part->image.pixelColor(200, 100).blue(), 255, 8);
  EXPECT_FALSE(pictures.takePart());  // taken
  EXPECT_EQ(ViewerPictures::decodeWhole(d).size(), QSize(4000, 1000));
}

TEST_F(ViewerPicturesTest, APictureNoLargerThanTheViewIsWholeAtOnce) {
  const QString path = write("small.bmp", {300, 200}, Qt::red, "BMP");
  const ViewerPictures::Decoded d = pictures.screenPicture(path, {1000, 800});
  EXPECT_TRUE(d.isFull());
}

TEST_F(ViewerPicturesTest, ThePictureDecodedAheadServesOnlyWhileItsFileIsUnchanged) {
  const QString path = write("next.bmp", {50, 40}, Qt::red, "BMP");
  pictures.preload(path, {1000, 800});
  EXPECT_EQ(pictures.preloadPath(), path);
  ViewerPictures::Decoded d = pictures.screenPicture(path, {1000, 800});
  EXPECT_EQ(d.image.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_TRUE(pictures.preloadPath().isEmpty());  // taken

  pictures.preload(path, {1000, 800});
  EXPECT_EQ(pictures.screenPicture(path, {10, 10}).image.size(), QSize(10, 8));  // another view: decoded now
  // Each rewrite also changes the width, so the file differs in size even if both writes fall
  // within the same clock tick.
  write("next.bmp", {60, 40}, Qt::green, "BMP");
  pictures.preload(path, {1000, 800});
  write("next.bmp", {70, 40}, Qt::yellow, "BMP");
  d = pictures.screenPicture(path, {1000, 800});
  EXPECT_EQ(d.ownSize, QSize(70, 40));
  EXPECT_EQ(d.image.pixelColor(0, 0), QColor(Qt::yellow));
}

// The program's picture, decoded while the windows are made, serves the first
// screen decode of the same file for the same view, while the file is as it was.
TEST_F(ViewerPicturesTest, ThePictureDecodedAtStartServesTheFirstViewerWhileItsFileIsUnchanged) {
  const QString path = write("start.bmp", {50, 40}, Qt::red, "BMP");
  const auto decodedAtStart = [&] {
    ViewerPictures::decodeAtStart(path, {1000, 800});
    // The early decode must have ended before the file is rewritten, or it could read the new
    // bytes.
    QThreadPool::globalInstance()->waitForDone();
  };
  // Other bytes of the same size and time: only a decode made before tells red.
  const auto sameStampGreen = [&] {
    // Read before the write below, which sets a new time.
    const QDateTime modified = QFileInfo(path).lastModified();
    write("start.bmp", {50, 40}, Qt::green, "BMP");
    QFile f(path);
    // ReadWrite keeps the green bytes; WriteOnly alone would truncate the file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
  };
  decodedAtStart();
  sameStampGreen();
  EXPECT_EQ(pictures.screenPicture(path, {1000, 800}).image.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(pictures.screenPicture(path, {1000, 800}).image.pixelColor(0, 0), QColor(Qt::green));  // taken once

  write("start.bmp", {50, 40}, Qt::red, "BMP");
  decodedAtStart();
  EXPECT_EQ(pictures.screenPicture(path, {10, 10}).image.size(), QSize(10, 8));  // another view: decoded now
  decodedAtStart();
  write("start.bmp", {60, 40}, Qt::yellow, "BMP");
  EXPECT_EQ(pictures.screenPicture(path, {1000, 800}).image.pixelColor(0, 0), QColor(Qt::yellow));
}

TEST_F(ViewerPicturesTest, TheCentreOfALargePictureAtItsOwnScaleForATransition) {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::black);
  // The white square covers exactly the expected crop: (400 - 100) / 2 = 150 and (300 - 100) / 2 =
  // 100. A crop one pixel off would bring black into one of the two corners checked.
  for (int y = 100; y < 200; ++y)
    for (int x = 150; x < 250; ++x) image.setPixel(x, y, qRgb(255, 255, 255));
  const QString path = dir.filePath("centre.bmp");
  ASSERT_TRUE(image.save(path, "BMP"));
  const ViewerPictures::Decoded d = pictures.screenPicture(path, {100, 100}, ViewerPictures::Layout::CentreCrop);
  EXPECT_EQ(d.layout, ViewerPictures::Layout::CentreCrop);
  EXPECT_EQ(d.image.size(), QSize(100, 100));
  EXPECT_EQ(d.image.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(d.image.pixelColor(99, 99), QColor(Qt::white));
}

// At its own size a JPEG larger than the view decodes the part on the screen
// (with a part's margin, on 8 x 8 blocks) and its screen decode afterwards,
// on the worker; other pictures decode as fitted.
TEST_F(ViewerPicturesTest, AtItsOwnSizeALargeJpegDecodesThePartOnTheScreenAndItsScreenDecodeAfter) {
  const QString path = write("big.jpg", {4000, 1000}, Qt::blue, "JPG");
  const QSize view(1000, 800);
  // Centring gives (1000 - 4000) / 2 = -1500 and (800 - 1000) / 2 = -100. The part reaches 132
  // pixels past the window on both sides, to 1368 = 171 x 8 and 2632 = 329 x 8; above and below it
  // stops at the picture's edges, 0 and 1000.
  const ViewerPictures::Decoded d = pictures.screenPicture(path, view, ViewerPictures::Layout::ActualSize);
  EXPECT_EQ(d.layout, ViewerPictures::Layout::ActualSize);
  EXPECT_EQ(d.ownSize, QSize(4000, 1000));
  // Drawn at (-1500, -100): the window shows (1500, 100) .. (2500, 900).
  EXPECT_EQ(d.partRect, QRect(1368, 0, 1264, 1000));
  EXPECT_EQ(d.image.size(), QSize(1264, 1000));
  EXPECT_NEAR(d.image.pixelColor(600, 500).blue(), 255, 8);
  QSignalSpy ready(&pictures, &ViewerPictures::screenReady);
  const quint64 ticket = pictures.decodeScreen(d, view);
  ASSERT_TRUE(ready.wait(kWaitMs));
  EXPECT_EQ(ready.first().first().toULongLong(), ticket);
  const std::optional<ViewerPictures::Decoded> screen = pictures.takeScreen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->image.size(), QSize(1000, 250));
  // The worker's result was taken above, so this call has to decode by itself.
  EXPECT_EQ(pictures.screenNow(d, view).image.size(), QSize(1000, 250));  // none asked: decoded now

  struct Case {
    const char* name;
    QSize size;
    const char* format;
    bool full;
  };
  // One case fails each condition for a part: the first is a JPEG that fits the view, the second
  // is large but no JPEG, so it comes reduced and not full.
  for (const Case& c : {Case{"small.jpg", {600, 400}, "JPG", true}, Case{"big.bmp", {4000, 1000}, "BMP", false}}) {
    const ViewerPictures::Decoded f =
        pictures.screenPicture(write(c.name, c.size, Qt::red, c.format), view, ViewerPictures::Layout::ActualSize);
    EXPECT_EQ(f.layout, ViewerPictures::Layout::Fit) << c.name;
    EXPECT_EQ(f.isFull(), c.full) << c.name;
  }
}

TEST_F(ViewerPicturesTest, DamagedAndMissingFilesGiveTheLoadersMessages) {
  const QString bad = dir.filePath("bad.jpg");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  // Closing flushes the buffered bytes, so the loader finds them in the file.
  f.close();
  for (const auto layout : {ViewerPictures::Layout::Fit, ViewerPictures::Layout::ActualSize}) {
    try {
      pictures.screenPicture(bad, {100, 100}, layout);
      // Reached only if no Error was thrown; it ends the test.
      FAIL();
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), "JPEG error #53");
    }
  }
  // Decoding ahead must not throw for a missing file; the error belongs to the call that wants the
  // picture.
  pictures.preload(dir.filePath("none.bmp"), {100, 100});
  EXPECT_THROW(pictures.screenPicture(dir.filePath("none.bmp"), {100, 100}), Error);
}

}  // namespace viewer_pictures_test
