#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QtEndian>
#include <atomic>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include "album_files/picture_files.h"
#include "platform/error.h"
#include "platform/image.h"
#include "platform/pictures.h"
#include "platform/qt_translations.h"
#include "platform/system_reason.h"
#include "support/album_fixture.h"
#include "support/damaged_pictures.h"
#include "support/fake_services.h"
#include "support/waits.h"

namespace pictures_test {

// A reader's own message in the language of Qt's texts the process has
// installed (a real dialog of an earlier test installs the Chinese ones).
QString readerText(const QString& message) {
  return QCoreApplication::translate("QImageReader", message.toUtf8().constData());
}

QString messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.message();
  }
  return QStringLiteral("(no error)");
}

QByteArray encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  EXPECT_TRUE(writer.write(image));
  return bytes;
}

QImage filled(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// A two-frame animated GIF of one pixel: red, then black.
QByteArray twoFrameGif() {
  return QByteArray(
      "GIF89a\x01\x00\x01\x00\x80\x00\x00"  // screen 1x1, global table of 2 colours
      "\xff\x00\x00\x00\x00\x00"            // red, black
      "!\xf9\x04\x00\x0a\x00\x00\x00"       // frame delay
      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00"  // pixel 0
      "!\xf9\x04\x00\x0a\x00\x00\x00"
      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x4c\x01\x00"  // pixel 1
      ";",
      62);
}

class PicturesTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(PicturesTest, FormatIsChosenByExtensionWithoutRegardToCase) {
  writeBytes(path("a.png"), encode(filled({4, 4}, Qt::red), "png"));
  writeBytes(path("b.JPG"), encode(filled({40, 30}, Qt::green), "jpeg"));
  writeBytes(path("c.Bmp"), encode(filled({5, 3}, Qt::blue), "bmp"));
  writeBytes(path("d.ptt"), QByteArray("whatever"));
  writeBytes(path("noext"), QByteArray("whatever"));
  writeBytes(path("e.gif"), twoFrameGif());

  EXPECT_EQ(messageOf([&] { loadPicture(path("a.png")); }), "Unknown picture file extension (.png)");
  EXPECT_EQ(messageOf([&] { loadPicture(path("d.ptt")); }), "Unknown picture file extension (.ptt)");
  EXPECT_EQ(messageOf([&] { loadPicture(path("noext")); }), "Unknown picture file extension (.)");
  const Picture jpg = loadPicture(path("b.JPG"));
  EXPECT_EQ(jpg.kind, Picture::Jpeg);
  EXPECT_EQ(jpg.size, QSize(40, 30));
  const Picture bmp = loadPicture(path("c.Bmp"));
  EXPECT_EQ(bmp.kind, Picture::Bitmap);
  EXPECT_EQ(bmp.image.pixelColor(0, 0), QColor(Qt::blue));
  // An animated GIF shows its first frame.
  const Picture gif = loadPicture(path("e.gif"));
  EXPECT_EQ(gif.kind, Picture::Gif);
  EXPECT_EQ(gif.size, QSize(1, 1));
  EXPECT_EQ(gif.image.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(PicturesTest, DamagedDataRaisesThePictureErrors) {
  const QByteArray jpeg = encode(filled({64, 48}, Qt::gray), "jpeg");
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* message;
  } cases[] = {
      {"text.jpg", QByteArray("this is no picture"), "JPEG error #53"},
      {"empty.jpeg", QByteArray(), "JPEG error #42"},
      {"header.jpg", jpeg.left(40), "JPEG error #43"},
      {"text.bmp", QByteArray("this is no picture"), "Bitmap image is not valid"},
      {"short.bmp", QByteArray("BM\x10\x00", 4), "Bitmap image is not valid"},
      {"jpeg.bmp", jpeg, "Bitmap image is not valid"},
      {"text.gif", QByteArray("this is no picture"), "Invalid GIF signature"},
      {"text.ico", QByteArray("this is no picture"), "Icon image is not valid"},
      {"text.wmf", QByteArray("this is no picture"), "Metafile is not valid"},
  };
  for (const Case& c : cases) {
    writeBytes(path(c.name), c.bytes);
    EXPECT_EQ(messageOf([&] { loadPicture(path(c.name)); }), readerText(c.message)) << c.name;
  }
  // Pictures cut short or pointing past their data: the readers would show a
  // part of them (the rest grey or black) without a word.
  for (const DamagedPicture& c : damagedPictures()) {
    writeBytes(path(c.name), c.bytes);
    EXPECT_EQ(messageOf([&] { loadPicture(path(c.name)); }), readerText(c.message)) << c.name;
    EXPECT_EQ(messageOf([&] { loadPicture(path(c.name), QSize(16, 12)); }), readerText(c.message)) << c.name;
  }
  EXPECT_EQ(messageOf([&] { loadPicture(path("missing.jpg")); }), "无法读取文件：" + path("missing.jpg") + ": 没有那个文件或目录");
  // The glyph reader wants a Windows bitmap whatever the name says.
  writeBytes(path("photo.bmp"), jpeg);
  EXPECT_EQ(messageOf([&] { loadBitmap(path("photo.bmp")); }), "Bitmap image is not valid");
}

// A file that cannot be read says so in the program's words, with the
// system's reason in Chinese whatever the person's locale.
TEST_F(PicturesTest, AnUnreadableFileSaysWhy) {
  writeBytes(path("ok.jpg"), encode(filled({8, 6}, Qt::red), "jpeg"));
  ASSERT_TRUE(QFile::link("loop2.jpg", path("loop.jpg")) && QFile::link("loop.jpg", path("loop2.jpg")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.jpg")).constData(), 0600), 0);
  static QString failing;
  failing = path("ok.jpg");
  setPictureReadFault([](const QString& p) { return p == failing ? PictureReadFault{EIO, 0} : PictureReadFault{}; });
  const struct {
    const char* name;
    QString reason;
  } rows[] = {
      {"missing.jpg", "没有那个文件或目录"},
      {"loop.jpg", "符号链接的层数过多"},
      {"fifo.jpg", "不是普通文件"},
      {"ok.jpg", "输入/输出错误"},  // the disk fails the read
  };
  for (const auto& row : rows) {
    const QString expected = "无法读取文件：" + path(row.name) + ": " + row.reason;
    EXPECT_EQ(messageOf([&] { loadPicture(path(row.name)); }), expected);
    EXPECT_EQ(messageOf([&] { loadBitmap(path(row.name)); }), expected);
  }
  setPictureReadFault(nullptr);
  EXPECT_EQ(loadPicture(path("ok.jpg")).size, QSize(8, 6));
}

// A read the disk fails part way (Qt's files would hand over the bytes read
// before it without a word), or one that ends short of the file (a share cut
// off, a file being rewritten), is never decoded as the file: a pass cut short
// is made again, and one that fails, or keeps coming short, says why.
TEST_F(PicturesTest, AReadCutShortOrFailedPartWayIsNeverTheFile) {
  writeBytes(path("photo.jpg"), encode(filled({400, 300}, Qt::red), "jpeg"));
  ASSERT_GT(QFileInfo(path("photo.jpg")).size(), 1000);
  static std::atomic<int> pass;
  static PictureReadFault fault;
  static int faultyPasses = 0;
  setPictureReadFault([](const QString&) { return pass++ < faultyPasses ? fault : PictureReadFault{}; });
  const QString cannot = "无法读取文件：" + path("photo.jpg") + ": ";
  const struct {
    const char* name;
    PictureReadFault fault;
    int faultyPasses;
    QString error;  // empty: the whole picture
  } rows[] = {
      {"fails part way", {EIO, 500}, 1, cannot + systemReason(EIO)},
      {"cut short once", {0, 500}, 1, ""},
      {"cut short twice", {0, 1}, 2, ""},
      {"always cut short", {0, 500}, 1000, cannot + systemReason(EIO)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    pass = 0;
    fault = row.fault;
    faultyPasses = row.faultyPasses;
    EXPECT_EQ(messageOf([&] { loadPicture(path("photo.jpg")); }), row.error.isEmpty() ? "(no error)" : row.error);
    if (row.error.isEmpty()) {
      const QColor last = loadPicture(path("photo.jpg")).image.pixelColor(200, 299);
      EXPECT_TRUE(last.red() > 240 && last.green() < 16) << "red to its last line: " << last.name().toStdString();
    }
  }
  setPictureReadFault(nullptr);
}

TEST_F(PicturesTest, ThroughTheGuardAnErrorIsOneBoxAndThePictureStays) {
  FakeServices fakes;
  writeBytes(path("ok.jpg"), encode(filled({20, 10}, Qt::red), "jpeg"));
  writeBytes(path("a.png"), encode(filled({4, 4}, Qt::red), "png"));
  writeBytes(path("bad.jpg"), QByteArray("no jpeg"));
  Image image(nullptr, QStringLiteral("Image8"));
  image.loadFromFile(path("ok.jpg"));
  int after = 0;
  QTimer::singleShot(0, guarded([&] { image.loadFromFile(path("a.png")); }));
  QTimer::singleShot(1, guarded([&] { image.loadFromFile(path("bad.jpg")); }));
  QTimer::singleShot(5, [&] { ++after; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return after == 1; }, kWaitMs));
  EXPECT_EQ(fakes.messages->errors,
            QStringList({"Unknown picture file extension (.png)", "JPEG error #53"}));
  EXPECT_EQ(image.pictureSize(), QSize(20, 10));
}

// A few hundred bytes whose header claims more than can be decoded are a
// damaged picture: refused before anything is decoded, and a box keeps what
// it showed (also with auto size, which would take the claimed size).
TEST_F(PicturesTest, HeadersClaimingMoreThanCanBeDecodedAreDamaged) {
  writeBytes(path("bomb.jpg"), jpegClaiming(65500, 65500));
  writeBytes(path("bomb.bmp"), bitmapClaiming(60000, 60000));
  writeBytes(path("ok.jpg"), encode(filled({20, 10}, Qt::red), "jpeg"));
  ASSERT_LT(QFileInfo(path("bomb.jpg")).size(), 1000);
  EXPECT_EQ(peekPictureSize(readPictureFile(path("bomb.jpg")), "jpg"), QSize(65500, 65500));
  EXPECT_EQ(messageOf([&] { loadPicture(path("bomb.jpg")); }), "JPEG error #41");
  EXPECT_EQ(messageOf([&] { loadPicture(path("bomb.jpg"), QSize(100, 100)); }), "JPEG error #41");
  EXPECT_EQ(messageOf([&] { loadPicture(path("bomb.bmp")); }), "Bitmap image is not valid");
  EXPECT_EQ(messageOf([&] { loadBitmap(path("bomb.bmp")); }), "Bitmap image is not valid");
  for (bool autoSize : {true, false}) {
    Image box(nullptr, QStringLiteral("Image1"));
    box.setAutoSize(autoSize);
    box.loadFromFile(path("ok.jpg"));
    EXPECT_EQ(messageOf([&] { box.loadFromFile(path("bomb.jpg")); }), "JPEG error #41");
    EXPECT_EQ(box.pictureSize(), QSize(20, 10));
    EXPECT_FALSE(box.grab().isNull());
  }
  // Shown small it would fit a decode at 1/8, but its scans cannot hold the
  // blocks its frame claims: damaged all the same.
  writeBytes(path("claim.jpg"), jpegClaiming(20000, 20000));
  EXPECT_EQ(messageOf([&] { loadPicture(path("claim.jpg"), QSize(100, 100)); }), "JPEG error #41");
}

// A GIF is decoded whole at the size of its screen, whatever size it is shown
// at, and converted after: a 35-byte file whose screen is 9985 x 12800 (just
// under 512 MB at 32 bits) would take a gigabyte. It is refused as damaged
// before anything is decoded; a screen half as large in pixels decodes.
TEST_F(PicturesTest, AGifIsDecodedWholeAndItsScreenCountsTwice) {
  writeBytes(path("bomb.gif"), gifScreen(9985, 12800));
  writeBytes(path("large.gif"), gifScreen(5000, 5000));
  EXPECT_EQ(peekPictureSize(readPictureFile(path("bomb.gif")), "gif"), QSize(9985, 12800));
  EXPECT_EQ(messageOf([&] { loadPicture(path("bomb.gif"), QSize(300, 200)); }), "GIF image is not valid");
  const Picture large = loadPicture(path("large.gif"), QSize(300, 200));
  EXPECT_EQ(large.size, QSize(5000, 5000));  // the screen, not the frame drawn on it
  EXPECT_EQ(large.image.size(), QSize(300, 200));
}

// A metafile is sized from its header's bounds, at most 10000 each way, also
// when they span more than an int.
TEST_F(PicturesTest, AMetafileIsSizedFromItsBoundsWithinTheirLimit) {
  const auto emf = [](qint32 left, qint32 top, qint32 right, qint32 bottom) {
    QByteArray bytes(88, '\0');
    qToLittleEndian<quint32>(1, bytes.data());
    for (const auto& [at, v] : {std::pair{8, left}, {12, top}, {16, right}, {20, bottom}})
      qToLittleEndian<qint32>(v, bytes.data() + at);
    bytes.replace(40, 4, " EMF");
    return bytes;
  };
  EXPECT_EQ(decodePicture(emf(0, 0, 99, 49), "emf").size, QSize(100, 50));
  EXPECT_EQ(decodePicture(emf(-2147483647, -5, 2147483647, 5), "emf").size, QSize(10000, 11));
}

// A picture read by its content, whatever its name, as a web page's pictures
// are: PNG through its own reader and message, the other formats with the
// checks and messages of their kind; anything else is no picture.
TEST_F(PicturesTest, APictureReadByItsContentGetsTheMessageOfItsKind) {
  // With Qt's Chinese texts, as the program runs: a picture refused by the
  // program's own checks says what Qt's reader says, in the same language.
  ASSERT_TRUE(QtTranslations::install());
  ASSERT_NE(readerText("Unable to read image data"), "Unable to read image data");
  std::vector<DamagedPicture> cases = damagedPngPictures();
  for (const DamagedPicture& c : damagedPictures()) cases.push_back(c);
  cases.push_back({"bomb.gif", gifScreen(9985, 12800), "GIF image is not valid"});
  cases.push_back({"text.txt", QByteArray("<html>no picture</html>"), "Unsupported image format"});
  cases.push_back({"icon.ico", encodedPicture("ico", QSize(16, 16)), "Unsupported image format"});
  for (const DamagedPicture& c : cases)
    EXPECT_EQ(messageOf([&] { decodePictureByContent(c.bytes); }), readerText(c.message)) << c.name;

  // Good ones decode to fit the size asked for, keeping their proportions.
  for (const QByteArray& bytes : {encodedPicture("png", QSize(400, 100)), encodedPicture("jpeg", QSize(400, 100)),
                                  encodedPicture("bmp", QSize(400, 100)), gifScreen(400, 100)}) {
    const Picture p = decodePictureByContent(bytes, QSize(200, 200));
    EXPECT_EQ(p.size, QSize(400, 100)) << bytes.left(4).toStdString();
    EXPECT_EQ(p.image.size(), QSize(200, 50)) << bytes.left(4).toStdString();
  }
  EXPECT_EQ(decodePictureByContent(encodedPicture("png", QSize(40, 30)), QSize(200, 200)).image.size(), QSize(40, 30));
}

// A box far larger than any screen: the picture is decoded at most at the
// screen's size and only the painted part is scaled.
TEST_F(PicturesTest, AHugeStretchedBoxDecodesAtMostTheScreen) {
  writeBytes(path("big.jpg"), encode(filled({3000, 2000}, QColor(10, 120, 200)), "jpeg", 40));
  Image box(nullptr, QStringLiteral("Image54"));
  box.resize(30000, 20000);
  box.setStretch(true);
  box.loadFromFile(path("big.jpg"));
  const QImage corner = box.grab(QRect(100, 100, 50, 40)).toImage();
  EXPECT_EQ(corner.size(), QSize(50, 40));
  const QColor c = corner.pixelColor(25, 20);
  EXPECT_NEAR(c.blue(), 200, 8);
  EXPECT_NEAR(c.green(), 120, 8);
  EXPECT_LE(box.picture().image.width(), box.decodeLimit().width());
  EXPECT_LE(box.picture().image.height(), box.decodeLimit().height());
  EXPECT_EQ(box.pictureSize(), QSize(3000, 2000));
}

TEST_F(PicturesTest, LargePhotosDecodeAtTheSizeShown) {
  writeBytes(path("big.jpg"), encode(filled({1600, 1200}, QColor(10, 120, 200)), "jpeg"));
  const Picture small = loadPicture(path("big.jpg"), QSize(200, 150));
  EXPECT_EQ(small.size, QSize(1600, 1200));
  EXPECT_EQ(small.image.size(), QSize(200, 150));
  EXPECT_EQ(small.decodedFor(QSize(100, 75)).size(), QSize(200, 150));  // enough pixels
  EXPECT_EQ(small.decodedFor(QSize(800, 600)).size(), QSize(800, 600));  // decoded again
  EXPECT_EQ(small.decodedFor(QSize()).size(), QSize(1600, 1200));
  // Never more pixels than the picture has either way.
  EXPECT_EQ(loadPicture(path("big.jpg"), QSize(3200, 100)).image.size(), QSize(1600, 100));
  EXPECT_EQ(loadPicture(path("big.jpg"), QSize(3200, 2400)).image.size(), QSize(1600, 1200));

  // A stretched box decodes at its own size.
  Image box(nullptr, QStringLiteral("Image54"));
  box.resize(160, 90);
  box.setStretch(true);
  box.loadFromFile(path("big.jpg"));
  EXPECT_EQ(box.pictureSize(), QSize(1600, 1200));
  EXPECT_EQ(box.picture().image.size(), QSize(160, 90));
}

TEST_F(PicturesTest, APhotoStretchedAfterItsLoadIsDrawnFromASmallDecode) {
  // The album sets the style flags after the picture: a large photo is only
  // checked at load and decoded at the box's size when drawn.
  writeBytes(path("wide.jpg"), encode(filled({2600, 1600}, QColor(200, 30, 30)), "jpeg", 50));
  Image box(nullptr, QStringLiteral("Image18"));
  box.resize(130, 80);
  box.loadFromFile(path("wide.jpg"));
  EXPECT_LT(box.picture().image.width(), 2600);
  box.setStretch(true);
  const QImage shown = box.renderedImage();
  EXPECT_LT(box.picture().image.width(), 2600);
  const QColor c = shown.pixelColor(65, 40);
  EXPECT_NEAR(c.red(), 200, 6);
  EXPECT_NEAR(c.green(), 30, 6);
  // Stretch off again: shown 1:1, only the part the box shows is decoded.
  box.setStretch(false);
  EXPECT_NEAR(box.renderedImage().pixelColor(65, 40).red(), 200, 6);
  EXPECT_LT(box.picture().image.width(), 2600);
}

// A large picture shown 1:1 in a smaller box (or window): only the part that
// can be seen is decoded, and drawn where it belongs.
TEST_F(PicturesTest, ALargePictureShownOneToOneDecodesOnlyWhatCanBeSeen) {
  QImage halves = filled({2600, 1600}, Qt::red);
  for (int y = 0; y < 1600; ++y)
    for (int x = 1300; x < 2600; ++x) halves.setPixel(x, y, qRgb(0, 0, 255));
  for (const char* format : {"jpeg", "bmp"}) {
    const QString file = path(QString("halves.") + format);
    writeBytes(file, encode(halves, format, 90));
    Image box(nullptr, QStringLiteral("Image18"));
    box.resize(130, 80);
    box.setCenter(true);  // the middle of the picture: red on the left, blue on the right
    box.loadFromFile(file);
    const QImage shown = box.renderedImage();
    EXPECT_NEAR(shown.pixelColor(40, 40).red(), 255, 8) << format;
    EXPECT_NEAR(shown.pixelColor(90, 40).blue(), 255, 8) << format;
    EXPECT_LT(box.picture().image.width(), 2600) << format;
  }
}

TEST_F(PicturesTest, A48MegapixelPhotoLoads) {
  {
    // A 8000 x 6000 colour JPEG (written in strips of one colour: quick to encode).
    QImage image(8000, 6000, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
      memset(image.scanLine(y), (y / 500) * 20, size_t(image.bytesPerLine()));
    writeBytes(path("48mp.jpg"), encode(image, "jpeg", 30));
  }
  const Picture full = loadPicture(path("48mp.jpg"));
  EXPECT_EQ(full.size, QSize(8000, 6000));
  EXPECT_EQ(full.image.size(), QSize(8000, 6000));
  // Shown in a window-sized box it is decoded small.
  Image box(nullptr, QStringLiteral("Image1"));
  box.resize(800, 600);
  box.setProportional(true);
  box.loadFromFile(path("48mp.jpg"));
  EXPECT_EQ(box.picture().image.size(), QSize(800, 600));
}

// A 64-megapixel photo (8000 x 8000; dark above its middle, light below)
// takes more than the bound to decode whole, but is priced at the decode
// made: at 1/8 for a small box, only the part a 1:1 box shows.
TEST_F(PicturesTest, APhotoLargerThanAWholeDecodeShowsAtTheSizeShown) {
  {
    QImage image(8000, 8000, QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) memset(image.scanLine(y), y < 4000 ? 40 : 210, 8000);
    writeBytes(path("64mp.jpg"), encode(image, "jpeg", 50));
  }
  EXPECT_EQ(messageOf([&] { loadPicture(path("64mp.jpg")); }), "图片太大，无法显示（8000 × 8000 像素）。");
  const Picture small = loadPicture(path("64mp.jpg"), QSize(800, 800));
  EXPECT_EQ(small.size, QSize(8000, 8000));
  EXPECT_EQ(small.image.size(), QSize(800, 800));
  EXPECT_EQ(small.decodedFor(QSize()).size(), QSize(800, 800));  // the whole cannot be decoded: what it has
  const QByteArray bytes = readPictureFile(path("64mp.jpg"));
  const QImage part = decodePicturePart(bytes, "jpg", QRect(3990, 3990, 20, 20));
  EXPECT_EQ(part.size(), QSize(20, 20));
  EXPECT_NEAR(QColor(part.pixel(5, 5)).red(), 40, 8);
  EXPECT_NEAR(QColor(part.pixel(5, 15)).red(), 210, 8);
  // A part delivered smaller, by the reader's 1/2 .. 1/8 where its edges allow.
  EXPECT_EQ(decodePicturePart(bytes, "jpg", QRect(0, 3200, 1600, 1600), QSize(200, 200)).size(), QSize(200, 200));

  for (bool stretch : {true, false}) {
    Image box(nullptr, QStringLiteral("Image54"));
    box.resize(400, 300);
    box.setStretch(stretch);
    box.setCenter(true);  // 1:1: the middle of the picture
    box.loadFromFile(path("64mp.jpg"));
    const QImage shown = box.renderedImage();
    EXPECT_NEAR(shown.pixelColor(200, 20).red(), 40, 8) << stretch;
    EXPECT_NEAR(shown.pixelColor(200, 280).red(), 210, 8) << stretch;
    EXPECT_LT(box.picture().image.width(), 8000) << stretch;
  }
}

// A progressive JPEG is read into a buffer of every coefficient of the
// picture, whatever size it is shown at: 10000 x 10000 takes 200 MB so.
TEST_F(PicturesTest, AProgressivePhotoIsPricedWithItsCoefficients) {
  QImage small(16, 16, QImage::Format_Grayscale8);
  small.fill(90);
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(small));
  }
  const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC2", 2));
  ASSERT_GT(sof, 0);
  qToBigEndian<quint16>(10000, bytes.data() + sof + 5);
  qToBigEndian<quint16>(10000, bytes.data() + sof + 7);
  // Scan data enough for a bit a block, before the end-of-image marker.
  bytes.insert(bytes.size() - 2, QByteArray(1250 * 1250 / 8 + 1, '\0'));
  writeBytes(path("progressive.jpg"), bytes);
  EXPECT_EQ(messageOf([&] { loadPicture(path("progressive.jpg"), QSize(100, 100)); }),
            "图片太大，无法显示（10000 × 10000 像素）。");
}

// A PNG's chunks are checked against its bytes before its reader sees it, and
// what the reader needs only to keep texts, profiles or palette suggestions
// (a thousand chunks of eight megabytes each) is left out.
TEST_F(PicturesTest, APngReachesItsReaderCheckedAndWithoutTheChunksNoPixelNeeds) {
  QImage red(6, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  red.setText("Title", "a text the reader would keep");
  const QByteArray png = encode(red, "png");
  ASSERT_FALSE(QImage::fromData(png, "png").text("Title").isEmpty());
  const Picture p = decodePictureByContent(png);
  EXPECT_EQ(p.image.pixelColor(5, 3), QColor(Qt::red));
  EXPECT_TRUE(p.image.text("Title").isEmpty());

  // An icon holding such a PNG: the same checks, the same reader.
  const auto icon = [](const QByteArray& picture) {
    QByteArray bytes(6 + 16, '\0');
    qToLittleEndian<quint16>(1, bytes.data() + 2);  // an icon
    qToLittleEndian<quint16>(1, bytes.data() + 4);  // one picture
    bytes[6] = 6;
    bytes[7] = 4;
    qToLittleEndian<quint16>(32, bytes.data() + 6 + 6);
    qToLittleEndian<quint32>(quint32(picture.size()), bytes.data() + 6 + 8);
    qToLittleEndian<quint32>(6 + 16, bytes.data() + 6 + 12);
    return bytes + picture;
  };
  writeBytes(path("good.ico"), icon(png));
  EXPECT_EQ(loadPicture(path("good.ico")).image.pixelColor(5, 3), QColor(Qt::red));
  writeBytes(path("text.ico"), icon(pngChunkClaimingAGigabyte("zTXt")));
  EXPECT_EQ(messageOf([&] { loadPicture(path("text.ico")); }), "Icon image is not valid");
  QByteArray past = icon(png);
  qToLittleEndian<quint32>(quint32(png.size() + 1), past.data() + 6 + 8);  // past the end of the file
  writeBytes(path("past.ico"), past);
  EXPECT_EQ(messageOf([&] { loadPicture(path("past.ico")); }), "Icon image is not valid");
}

// The size a box decodes its picture at, for the layout it has once its
// section is applied: what covers the box, the whole picture only when shown
// 1:1.
TEST_F(PicturesTest, ABoxDecodesAtTheSizeThatCoversIt) {
  writeBytes(path("photo.jpg"), encode(filled({800, 600}, QColor(10, 120, 200)), "jpeg"));
  struct Case {
    const char* what;
    QSize box;
    bool autoSize, stretch, proportional;
    QSize decoded;
  } cases[] = {
      {"stretched", {100, 75}, false, true, false, {100, 75}},
      {"stretched out of proportion", {200, 50}, false, true, false, {200, 50}},
      {"proportional", {100, 100}, false, false, true, {100, 75}},
      {"stretched wider than the picture", {1000, 100}, false, true, false, {800, 100}},
      {"auto size: 1:1", {100, 75}, true, true, false, {800, 600}},
      {"neither stretched nor shrunk: 1:1", {100, 75}, false, false, false, {800, 600}},
      {"proportional in a larger box: 1:1", {1000, 1000}, false, false, true, {800, 600}},
  };
  for (const Case& c : cases) {
    Image box(nullptr, QStringLiteral("Image18"));
    box.resize(c.box);
    // As the album loads: the picture first, for the flags set after it.
    PictureLayout shown = box.layout();
    shown.autoSize = c.autoSize;
    shown.stretch = c.stretch;
    shown.proportional = c.proportional;
    box.loadFromFile(path("photo.jpg"), shown);
    EXPECT_EQ(box.picture().image.size(), c.decoded) << c.what;
    EXPECT_EQ(box.pictureSize(), QSize(800, 600)) << c.what;
    box.setAutoSize(c.autoSize);
    box.setStretch(c.stretch);
    box.setProportional(c.proportional);
    const QImage drawn = box.renderedImage();
    EXPECT_EQ(box.picture().image.size(), c.decoded) << c.what << ": drawn without a new decode";
    const QPoint inside = box.destinationRect().intersected(box.rect()).center();
    EXPECT_NEAR(drawn.pixelColor(inside).blue(), 200, 8) << c.what;
  }
  // A box whose flags are already set decodes at its size without being told.
  Image box(nullptr, QStringLiteral("Image18"));
  box.resize(160, 120);
  box.setStretch(true);
  box.loadFromFile(path("photo.jpg"));
  EXPECT_EQ(box.picture().image.size(), QSize(160, 120));

  // Auto size in a box that fills its window (the start window's picture): the
  // window decides the size, so a larger picture shrinks to it.
  QWidget window;
  window.resize(200, 200);
  Image filling(&window, QStringLiteral("Image1"));
  filling.setAlign(Align::Client);
  filling.setAutoSize(true);
  filling.setProportional(true);
  filling.loadFromFile(path("photo.jpg"));
  EXPECT_EQ(filling.size(), QSize(200, 200));
  EXPECT_EQ(filling.picture().image.size(), QSize(200, 150));
  EXPECT_EQ(filling.destinationRect().size(), QSize(200, 150));

  // The album sizes the hidden window and loads its picture before it shows:
  // the window's resize has not reached the box yet, the picture is still
  // decoded for the size the box will have.
  window.resize(320, 240);
  filling.loadFromFile(path("photo.jpg"));
  EXPECT_EQ(filling.picture().image.size(), QSize(320, 240));
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(filling.size(), QSize(320, 240));
}

// A transparent bitmap drawn smaller takes its transparent colour from the
// whole picture's lower-left pixel and is shrunk pixel by pixel, also when it
// is decoded at the size it is drawn.
TEST_F(PicturesTest, ATransparentBitmapDecodedSmallKeysTheWholePicturesLowerLeftColour) {
  // Blue with a red lower-left pixel and a red square: a one-pixel corner that
  // a smaller picture would lose.
  QImage full(40, 30, QImage::Format_RGB32);
  full.fill(Qt::blue);
  full.setPixel(0, 29, qRgb(255, 0, 0));
  for (int y = 8; y < 20; ++y)
    for (int x = 10; x < 26; ++x) full.setPixel(x, y, qRgb(255, 0, 0));
  writeBytes(path("glyph.bmp"), encode(full, "bmp"));
  const QImage expected = withLowerLeftTransparent(full).scaled(20, 15, Qt::IgnoreAspectRatio,
                                                                Qt::FastTransformation);
  for (bool flagsFirst : {true, false}) {
    Image box(nullptr, QStringLiteral("Image53"));
    box.resize(20, 15);
    PictureLayout shown = box.layout();
    shown.stretch = true;
    if (flagsFirst) {
      box.setStretch(true);
      box.setTransparent(true);
      box.loadFromFile(path("glyph.bmp"));
    } else {
      box.loadFromFile(path("glyph.bmp"), shown);
      box.setStretch(true);
      box.setTransparent(true);
    }
    EXPECT_EQ(box.picture().image.size(), QSize(20, 15));
    EXPECT_EQ(box.renderedImage().convertToFormat(QImage::Format_ARGB32),
              expected.convertToFormat(QImage::Format_ARGB32))
        << (flagsFirst ? "flags first" : "picture first");
  }
}

// A box keeps no copy of the file's bytes: a larger decode reads the file
// again, and only while it is the file that was loaded.
TEST_F(PicturesTest, ALargerDecodeReadsTheFileAgainOnlyWhileUnchanged) {
  writeBytes(path("p.jpg"), encode(filled({1200, 900}, QColor(200, 30, 30)), "jpeg"));
  for (bool changed : {false, true}) {
    Image box(nullptr, QStringLiteral("Image18"));
    box.resize(120, 90);
    box.setStretch(true);
    box.loadFromFile(path("p.jpg"));
    EXPECT_TRUE(box.picture().data.isEmpty());
    if (changed) {
      QTest::qWait(20);  // another modification time
      writeBytes(path("p.jpg"), encode(filled({1200, 900}, QColor(30, 30, 200)), "jpeg", 50));
    }
    box.setStretch(false);  // now shown 1:1
    const QColor c = box.renderedImage().pixelColor(60, 45);
    EXPECT_NEAR(c.red(), 200, 8) << (changed ? "changed" : "unchanged");
    EXPECT_EQ(box.picture().image.size(), changed ? QSize(120, 90) : QSize(1200, 900));
  }
}

}  // namespace pictures_test
