#include "album_files/picture_decodes.h"
#include "album_files/picture_files.h"

#include "album_files/event_deadline.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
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
#include "support/held_reads.h"
#include "support/waits.h"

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

// A read the disk fails (a share that hiccups, a soft mount timing out) is
// answered by the pool with its reason: the load says why, on time or when it
// comes late, and the file is not read again for it (on the GUI thread or
// anywhere). The next load reads it anew, and shows the picture once the disk
// is back.
TEST_F(PictureDecodesTest, AFailedReadSaysWhyOnceAndIsNotReadAgain) {
  const QString photo = write("photo.jpg", encoded({40, 30}, Qt::darkCyan, "jpeg"));
  static std::atomic<bool> failing;
  setPictureReadFault([](const QString&) { return failing ? PictureReadFault{EIO, 0} : PictureReadFault{}; });
  const QString why = cannotReadMessage(photo, systemReason(EIO));
  for (const bool late : {false, true}) {
    SCOPED_TRACE(late ? "late" : "on time");
    failing = true;
    FakeServices fakes;
    Image image(nullptr, QStringLiteral("Image8"));
    const int before = PictureDecodes::filesRead();
    {
      HeldReads disk({late ? "photo.jpg" : ""});
      const std::chrono::milliseconds bound = EventDeadline::bound();
      if (late) EventDeadline::setBound(std::chrono::milliseconds(0));
      guard([&] { image.loadFromFile(photo); });
      EventDeadline::setBound(bound);
      EXPECT_EQ(fakes.messages->errors, late ? QStringList() : QStringList{why});
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fakes.messages->errors.isEmpty(); }, kWaitMs));
    QTest::qWait(20);
    EXPECT_EQ(fakes.messages->errors, QStringList{why});
    EXPECT_EQ(PictureDecodes::filesRead() - before, 1);
    EXPECT_TRUE(image.picture().isNull());
    failing = false;
    image.loadFromFile(photo);
    EXPECT_EQ(image.pictureSize(), QSize(40, 30));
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
  small.loadFromFile(photo);
  big.loadFromFile(photo);
  button.setGlyphFromFile(photo);
  EXPECT_EQ(small.picture().image.size(), QSize(40, 30));
  EXPECT_EQ(big.picture().image.size(), QSize(200, 150));
  EXPECT_EQ(button.glyph().size(), QSize(400, 300));
  EXPECT_EQ(PictureDecodes::laidOutOtherwise(), otherwise);
}

// A file asked for while its job is in flight (held up by the disk) is read
// once, whoever asks: a glyph on every button, boxes of other sizes, runs of
// later clicks. Each load gets its own decode; a load superseded meanwhile
// (the box loaded something else since) gets nothing.
TEST_F(PictureDecodesTest, AFileAskedForWhileInFlightIsReadOnce) {
  const QString glyph = write("glyph.bmp", encoded({400, 300}, Qt::darkGreen, "bmp"));
  const QString other = write("other.bmp", encoded({40, 30}, Qt::red, "bmp"));
  Image box(nullptr, QStringLiteral("Image18")), small(nullptr, QStringLiteral("Image19"));
  box.resize(200, 150);
  box.setStretch(true);
  small.resize(40, 30);
  small.setStretch(true);
  std::vector<std::unique_ptr<SpeedButton>> buttons;
  const int before = PictureDecodes::filesRead();
  const std::chrono::milliseconds bound = EventDeadline::bound();
  EventDeadline::setBound(std::chrono::milliseconds(0));
  {
    HeldReads disk({"glyph.bmp"});
    for (int click = 0; click < 20; ++click) {
      PictureDecodes decodes;
      decodes.addBitmap(glyph);
      decodes.addPicture(glyph, box.layout());
      buttons.push_back(std::make_unique<SpeedButton>(nullptr, QStringLiteral("SpeedButton%1").arg(click + 1)));
      buttons.back()->setGlyphFromFile(glyph);
      box.loadFromFile(glyph);
      small.loadFromFile(glyph);  // not listed for this box
      if (click == 10) small.loadFromFile(other);
      QCoreApplication::processEvents();
    }
    EXPECT_TRUE(box.picture().isNull()) << "held up";
  }
  EventDeadline::setBound(bound);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !box.picture().isNull() && !buttons.back()->glyph().isNull(); }, kWaitMs));
  EXPECT_EQ(box.picture().image.size(), QSize(200, 150));
  EXPECT_EQ(small.picture().image.size(), QSize(40, 30));
  for (const auto& b : buttons) EXPECT_EQ(b->glyph().size(), QSize(400, 300)) << b->objectName().toStdString();
  EXPECT_EQ(PictureDecodes::filesRead() - before, 1 + 1) << "the glyph once, and the other picture";
}

// A file written again after a run read it is loaded as it is now by the
// next load that is not that run's.
TEST_F(PictureDecodesTest, AFileWrittenSinceIsLoadedAnew) {
  const QString file = write("p.jpg", encoded({40, 30}, Qt::red, "jpeg"));
  Image box(nullptr, QStringLiteral("Image8"));
  {
    PictureDecodes decodes;
    decodes.addPicture(file, box.layout());
    ASSERT_TRUE(DecodeWatch::get().waitDone(file));  // read as it was listed
    box.loadFromFile(file);
  }
  EXPECT_EQ(box.pictureSize(), QSize(40, 30));
  write("p.jpg", encoded({64, 48}, Qt::blue, "jpeg"));
  box.loadFromFile(file);
  EXPECT_EQ(box.pictureSize(), QSize(64, 48));
  write("p.jpg", "damaged now");
  EXPECT_EQ(errorOf([&] { box.loadFromFile(file); }), "JPEG error #53");
}

// Whatever a pool's pictures, it decodes at most one per core at once, also
// while a few of its reads stall: two, as many as it keeps threads for beyond
// one per core, so that the rest still load on a machine of one core.
TEST_F(PictureDecodesTest, NoMoreDecodesAtOnceThanCores) {
  Image box(nullptr, QStringLiteral("Image18"));
  box.resize(160, 120);
  box.setStretch(true);
  HeldReads disk({"p0.jpg", "p1.jpg"});
  PictureDecodes decodes;
  for (int n = 0; n < 40; ++n)
    decodes.addPicture(write(QStringLiteral("p%1.jpg").arg(n), encoded({800, 600}, Qt::red, "jpeg")), box.layout());
  for (int n = 2; n < 40; ++n) box.loadFromFile(dir_.filePath(QStringLiteral("p%1.jpg").arg(n)));
  EXPECT_EQ(box.picture().image.size(), QSize(160, 120));
  EXPECT_LE(PictureDecodes::mostDecodesAtOnce(), QThread::idealThreadCount());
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
