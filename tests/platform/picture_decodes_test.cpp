#include "platform/picture_decodes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QThread>

#include "platform/error.h"
#include "platform/image.h"
#include "platform/speed_button.h"

namespace {

QByteArray encoded(QSize size, QColor colour, const char* format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(image);
  return bytes;
}

class PictureDecodesTest : public ::testing::Test {
 protected:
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

// A file written again after it was listed is loaded as it is now.
TEST_F(PictureDecodesTest, AFileWrittenSinceIsLoadedAnew) {
  const QString file = write("p.jpg", encoded({40, 30}, Qt::red, "jpeg"));
  Image box(nullptr, QStringLiteral("Image8"));
  PictureDecodes decodes;
  decodes.addPicture(file, box.layout());
  decodes.start();
  QThread::msleep(50);  // most likely read by now; either way the load sees the new file
  write("p.jpg", encoded({64, 48}, Qt::blue, "jpeg"));
  box.loadFromFile(file);
  EXPECT_EQ(box.pictureSize(), QSize(64, 48));
  write("p.jpg", "damaged now");
  EXPECT_EQ(errorOf([&] { box.loadFromFile(file); }), "JPEG error #53");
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

}  // namespace
