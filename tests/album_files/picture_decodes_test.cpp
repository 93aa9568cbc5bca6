#include "album_files/picture_decodes.h"
#include "album_files/picture_files.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/error.h"
#include "platform/image.h"
#include "platform/speed_button.h"
#include "platform/system_reason.h"
#include "support/fake_services.h"

namespace picture_decodes_test {

QByteArray encoded(QSize size, QColor colour, const char* format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(image);
  return bytes;
}

// What the decode threads report: the files whose decode has begun, and those
// done. A test waits for the point its name speaks of rather than hope a
// decode has reached it.
class DecodeWatch {
 public:
  static DecodeWatch& get() {
    static DecodeWatch watch;
    return watch;
  }
  static void report(const QString& path, bool done) {
    DecodeWatch& w = get();
    {
      std::lock_guard lock(w.mutex_);
      (done ? w.done_ : w.begun_) << path;
    }
    w.changed_.notify_all();
  }
  // Whether `path`'s decode has begun (or is done) within a generous bound.
  bool waitBegun(const QString& path) { return waitFor(begun_, path); }
  bool waitDone(const QString& path) { return waitFor(done_, path); }

 private:
  bool waitFor(const QStringList& list, const QString& path) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return list.contains(path); });
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  QStringList begun_, done_;
};

class PictureDecodesTest : public ::testing::Test {
 protected:
  void SetUp() override { PictureDecodes::watchDecodes(&DecodeWatch::report); }
  void TearDown() override { PictureDecodes::watchDecodes(nullptr); }
  QString write(const QString& name, const QByteArray& bytes) {
    QFile f(dir_.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return f.fileName();
  }
  // What a load throws, "" when it loads.
  static QString errorOf(const std::function<void()>& load) {
    try {
      load();
    } catch (const Error& e) {
      return e.message();
    }
    return QString();
  }
  QTemporaryDir dir_;
};

// Loads taken from the decodes give what loading the files then gives: the
// pictures at the size each box needs, and each error at its own load, in the
// order of the loads (not of the decodes). A box keeps its picture on failure.
TEST_F(PictureDecodesTest, LoadsTakeTheSameResultsInTheirOwnOrder) {
  const QString photo = write("photo.jpg", encoded({1200, 900}, Qt::darkCyan, "jpeg"));
  const QString noJpeg = write("bad.jpg", "no jpeg");
  const QString noGif = write("bad.gif", "GIF89a");
  const QString glyph = write("glyph.bmp", encoded({16, 16}, Qt::green, "bmp"));
  const QString jpegGlyph = write("jpeg.bmp", encoded({16, 16}, Qt::green, "jpeg"));
  Image stretched(nullptr, QStringLiteral("Image18")), plain(nullptr, QStringLiteral("Image19"));
  stretched.resize(120, 90);
  stretched.setStretch(true);
  plain.setPicture(QImage(7, 5, QImage::Format_RGB32));
  SpeedButton button(nullptr, QStringLiteral("SpeedButton1"));

  PictureDecodes decodes;
  // Listed in another order than they are loaded, and each once only.
  decodes.addBitmap(jpegGlyph);
  decodes.addPicture(noGif, plain.layout());
  decodes.addPicture(photo, stretched.layout());
  decodes.addBitmap(glyph);
  decodes.addPicture(noJpeg, plain.layout());
  decodes.start();
  ASSERT_EQ(PictureDecodes::current(), &decodes);

  const QStringList errors = {
      errorOf([&] { plain.loadFromFile(noJpeg); }),
      errorOf([&] { stretched.loadFromFile(photo); }),
      errorOf([&] { plain.loadFromFile(photo); }),  // not listed for this box: decoded for it here
      errorOf([&] { button.setGlyphFromFile(glyph); }),
      errorOf([&] { plain.loadFromFile(noGif); }),
      errorOf([&] { button.setGlyphFromFile(jpegGlyph); }),
      errorOf([&] { plain.loadFromFile(dir_.filePath("a.png")); }),
  };
  EXPECT_EQ(errors, QStringList({"JPEG error #53", "", "", "", "Premature end of data", "Bitmap image is not valid",
                                 "Unknown picture file extension (.png)"}));
  EXPECT_EQ(stretched.picture().image.size(), QSize(120, 90));
  EXPECT_EQ(plain.picture().image.size(), QSize(1200, 900)) << "shown 1:1";
  EXPECT_EQ(plain.pictureSize(), QSize(1200, 900)) << "kept after the later failures";
  EXPECT_EQ(button.glyph().size(), QSize(16, 16));
}

// A read the disk fails (a share that hiccups) says why, once for the load
// that meets it: the decode ahead that met it first says nothing, and the
// load reads the file again, which shows the picture when the disk is back.
TEST_F(PictureDecodesTest, AFailedReadSaysWhyOnce) {
  const QString photo = write("photo.jpg", encoded({40, 30}, Qt::darkCyan, "jpeg"));
  static std::atomic<int> failures;  // reads still to fail
  setPictureReadFault([](const QString&) { return failures-- > 0 ? PictureReadFault{EIO, 0} : PictureReadFault{}; });
  for (const int failing : {1000, 1}) {
    SCOPED_TRACE(failing);
    failures = failing;
    FakeServices fakes;
    Image image(nullptr, QStringLiteral("Image8"));
    {
      PictureDecodes decodes;
      decodes.addPicture(photo, image.layout());
      decodes.start();
      ASSERT_TRUE(DecodeWatch::get().waitDone(photo));
      guard([&] { image.loadFromFile(photo); });
    }
    if (failing > 1) {
      EXPECT_EQ(fakes.messages->errors, QStringList{"Cannot open file " + photo + ": " + systemReason(EIO)});
      EXPECT_TRUE(image.picture().isNull());
    } else {
      EXPECT_TRUE(fakes.messages->errors.isEmpty()) << fakes.messages->errors.join('\n').toStdString();
      EXPECT_EQ(image.pictureSize(), QSize(40, 30));
    }
  }
  setPictureReadFault(nullptr);
}

// Decoding begins as each file is listed: a file listed again for another box
// (or as a glyph) once its decode has begun is decoded for that one as well.
TEST_F(PictureDecodesTest, AFileListedAgainAfterItsDecodeBeganServesEveryBox) {
  const QString photo = write("photo.bmp", encoded({400, 300}, Qt::darkCyan, "bmp"));
  Image big(nullptr, QStringLiteral("Image18")), small(nullptr, QStringLiteral("Image19"));
  big.resize(200, 150);
  big.setStretch(true);
  small.resize(40, 30);
  small.setStretch(true);
  SpeedButton button(nullptr, QStringLiteral("SpeedButton1"));
  const int otherwise = PictureDecodes::laidOutOtherwise();
  PictureDecodes decodes;
  decodes.addPicture(photo, big.layout());
  ASSERT_TRUE(DecodeWatch::get().waitBegun(photo));
  decodes.addPicture(photo, small.layout());
  decodes.addBitmap(photo);
  decodes.start();
  small.loadFromFile(photo);
  big.loadFromFile(photo);
  button.setGlyphFromFile(photo);
  EXPECT_EQ(small.picture().image.size(), QSize(40, 30));
  EXPECT_EQ(big.picture().image.size(), QSize(200, 150));
  EXPECT_EQ(button.glyph().size(), QSize(400, 300));
  EXPECT_EQ(PictureDecodes::laidOutOtherwise(), otherwise);
}

// A file listed for many boxes (one glyph on every button, one picture in
// several boxes of the same size) is read once for all those its first decode
// serves and once more for all those listed after it had begun.
TEST_F(PictureDecodesTest, AFileListedManyTimesIsReadAtMostTwice) {
  const QString glyph = write("glyph.bmp", encoded({400, 300}, Qt::darkGreen, "bmp"));
  Image box(nullptr, QStringLiteral("Image18")), other(nullptr, QStringLiteral("Image19"));
  box.resize(200, 150);
  box.setStretch(true);
  other.resize(40, 30);
  other.setStretch(true);
  const int before = PictureDecodes::filesRead();
  PictureDecodes decodes;
  decodes.addBitmap(glyph);
  ASSERT_TRUE(DecodeWatch::get().waitBegun(glyph));
  for (int i = 0; i < 6; ++i) {
    decodes.addBitmap(glyph);
    decodes.addPicture(glyph, box.layout());
    decodes.addPicture(glyph, other.layout());
  }
  decodes.start();
  for (int i = 0; i < 6; ++i) {
    SpeedButton button(nullptr, QStringLiteral("SpeedButton%1").arg(i + 1));
    button.setGlyphFromFile(glyph);
    EXPECT_EQ(button.glyph().size(), QSize(400, 300));
    box.loadFromFile(glyph);
    other.loadFromFile(glyph);
  }
  EXPECT_EQ(box.picture().image.size(), QSize(200, 150));
  EXPECT_EQ(other.picture().image.size(), QSize(40, 30));
  EXPECT_LE(PictureDecodes::filesRead() - before, 2);
}

// A file written again after it was listed is loaded as it is now.
TEST_F(PictureDecodesTest, AFileWrittenSinceIsLoadedAnew) {
  const QString file = write("p.jpg", encoded({40, 30}, Qt::red, "jpeg"));
  Image box(nullptr, QStringLiteral("Image8"));
  PictureDecodes decodes;
  decodes.addPicture(file, box.layout());
  decodes.start();
  ASSERT_TRUE(DecodeWatch::get().waitDone(file));  // read as it was listed
  write("p.jpg", encoded({64, 48}, Qt::blue, "jpeg"));
  box.loadFromFile(file);
  EXPECT_EQ(box.pictureSize(), QSize(64, 48));
  write("p.jpg", "damaged now");
  EXPECT_EQ(errorOf([&] { box.loadFromFile(file); }), "JPEG error #53");
}

// Pictures decoded ahead and kept serve every later run that lists the same
// file for the same box, while the file is as it was; anything else is
// decoded as usual.
TEST_F(PictureDecodesTest, KeptDecodesServeLaterRunsOfTheSameBoxWhileTheFileIsUnchanged) {
  const QString photo = write("photo.jpg", encoded({1200, 900}, Qt::red, "jpeg"));
  const QString glyph = write("glyph.bmp", encoded({16, 16}, Qt::green, "bmp"));
  Image box(nullptr, QStringLiteral("Image18")), other(nullptr, QStringLiteral("Image19")),
      own(nullptr, QStringLiteral("Image20"));
  box.resize(120, 90);
  box.setStretch(true);
  other.resize(60, 45);
  other.setStretch(true);
  SpeedButton button(nullptr, QStringLiteral("SpeedButton21"));
  PictureDecodes::decodeAhead(photo, box.layout());
  PictureDecodes::decodeAhead(photo, own.layout());  // its own size: not known ahead, not kept
  PictureDecodes::decodeBitmapAhead(glyph);
  // One run listing `photo` for `image`, then the load; how many loads the kept decodes served.
  const auto run = [&](Image& image) {
    const int before = PictureDecodes::keptServed();
    PictureDecodes decodes;
    decodes.addPicture(photo, image.layout());
    decodes.addBitmap(glyph);
    decodes.start();
    image.loadFromFile(photo);
    button.setGlyphFromFile(glyph);
    return PictureDecodes::keptServed() - before;
  };
  EXPECT_EQ(run(box), 2);
  EXPECT_EQ(box.picture().image.size(), QSize(120, 90));
  EXPECT_EQ(run(box), 2) << "kept for the next run too";
  EXPECT_EQ(run(other), 1) << "another box: decoded for it";
  EXPECT_EQ(other.picture().image.size(), QSize(60, 45));
  EXPECT_EQ(run(own), 1);
  EXPECT_EQ(own.picture().image.size(), QSize(1200, 900));

  write("photo.jpg", encoded({800, 600}, Qt::blue, "jpeg"));
  EXPECT_EQ(run(box), 1) << "the file was written since";
  EXPECT_EQ(box.pictureSize(), QSize(800, 600));
  PictureDecodes::dropAhead();
  EXPECT_EQ(run(box), 0);
}

// A run that took over kept decodes still loads its pictures when the kept
// ones are dropped before it loads them, begun or not.
TEST_F(PictureDecodesTest, ARunKeepsWhatItTookOverWhenTheKeptDecodesAreDropped) {
  Image box(nullptr, QStringLiteral("Image18"));
  box.resize(160, 120);
  box.setStretch(true);
  QStringList photos;
  for (int n = 0; n < 24; ++n) {
    photos << write(QStringLiteral("p%1.jpg").arg(n), encoded({1600, 1200}, QColor::fromHsv(10 + n * 14, 200, 200), "jpeg"));
    PictureDecodes::decodeAhead(photos.last(), box.layout());
  }
  {
    PictureDecodes decodes;
    for (const QString& p : photos) decodes.addPicture(p, box.layout());
    decodes.start();
    PictureDecodes::dropAhead();
    for (int n = 23; n >= 0; --n) {
      box.loadFromFile(photos[n]);
      EXPECT_NEAR(box.picture().image.pixelColor(80, 60).hue(), 10 + n * 14, 4) << n;
    }
  }
}

// Only the GUI thread's loads take them, and only while the object lives.
TEST_F(PictureDecodesTest, CurrentOnlyOnTheGuiThreadWhileAlive) {
  EXPECT_EQ(PictureDecodes::current(), nullptr);
  {
    PictureDecodes outer;
    {
      PictureDecodes inner;
      EXPECT_EQ(PictureDecodes::current(), &inner);
      PictureDecodes* seen = &inner;
      QThread* t = QThread::create([&] { seen = PictureDecodes::current(); });
      t->start();
      t->wait();
      delete t;
      EXPECT_EQ(seen, nullptr);
    }
    EXPECT_EQ(PictureDecodes::current(), &outer);
  }
  EXPECT_EQ(PictureDecodes::current(), nullptr);
}

}  // namespace picture_decodes_test
