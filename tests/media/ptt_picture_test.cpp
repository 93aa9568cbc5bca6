#include "media/ptt_picture.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/error.h"
#include "support/bytes_read.h"
#include "support/fake_services.h"

namespace ptt_picture_test {

QImage randomPicture(int w, int h, quint32 seed) {
  QImage image(w, h, QImage::Format_RGB32);
  QRandomGenerator rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      // Runs of equal pixels give "s" tokens, the rest any 24-bit colour.
      image.setPixel(x, y, (x % 3 == 1) ? image.pixel(x - 1, y) : (0xFF000000u | (rng.generate() & 0xFFFFFF)));
  return image;
}

QByteArray check(qint32 colour) { return QByteArray::number(PttPicture::ColourToCheck(colour)); }

class PttPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { PttPicture::password().clear(); }
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QString writeLocked(const QString& name, const QImage& picture, qint32 password) {
    const QString path = dir.filePath(name);
    PttPicture::WritePttPicture(picture, password, path);
    return path;
  }
  QTemporaryDir dir;
  FakeServices fakes;
};

TEST_F(PttPictureTest, WrittenPictureReadsBackPixelIdentical) {
  // The last is read in several pieces, tokens cut at their edges.
  for (QSize size : {QSize(1, 1), QSize(7, 5), QSize(64, 33), QSize(300, 200)}) {
    const QImage source = randomPicture(size.width(), size.height(), size.width());
    const QString path = dir.filePath("p.ptt");
    PttPicture::WritePttPicture(source, std::nullopt, path);
    QImage read;
    ASSERT_TRUE(PttPicture::ReadPttPicture(path, read));
    EXPECT_EQ(read.size(), source.size());
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), source) << size.width();
  }
}

TEST_F(PttPictureTest, TextFollowsTheFormat) {
  QImage two(2, 1, QImage::Format_RGB32);
  two.setPixel(0, 0, qRgb(255, 0, 0));
  two.setPixel(1, 0, qRgb(0, 0, 255));
  EXPECT_EQ(PttPicture::encode(two, std::nullopt),
            "2,1,2" + check(255) + ",255,-16711425,16711681,s,s,s");

  QImage one(1, 1, QImage::Format_RGB32);
  one.fill(qRgb(0x12, 0x34, 0x56));
  const qint32 c = 0x563412;
  EXPECT_EQ(PttPicture::encode(one, std::nullopt),
            "1,1,2" + check(c) + "," + QByteArray::number(c) + "," + QByteArray::number(c + 1) + ",s,s");

  // A later row starting black begins with "-1", one starting white with "-16777216".
  QImage rows(1, 3, QImage::Format_RGB32);
  rows.setPixel(0, 0, qRgb(1, 0, 0));
  rows.setPixel(0, 1, qRgb(0, 0, 0));
  rows.setPixel(0, 2, qRgb(255, 255, 255));
  const QList<QByteArray> fields = PttPicture::encode(rows, std::nullopt).split(',');
  EXPECT_EQ(fields.at(5), "-1");
  EXPECT_EQ(fields.at(7), "-16777216");

  EXPECT_TRUE(PttPicture::encode(one, 1234).startsWith("1,1,1" + QByteArray::number(PttPicture::PasswordToLock(1234)) + ","));
}

TEST_F(PttPictureTest, LockTransformsRoundTripForEveryAcceptedPassword) {
  for (qint32 p : {0, 1, 42, 99999999, -9999999, 12345678, 7})
    EXPECT_EQ(PttPicture::LockToPassword(PttPicture::PasswordToLock(p)), p);
}

TEST_F(PttPictureTest, LineBreaksAnywhereAfterTheHeaderReadTheSame) {
  const QImage source = randomPicture(9, 4, 3);
  const QByteArray text = PttPicture::encode(source, std::nullopt);
  const qsizetype start = PttPicture::parseHeader(text).tokenStart;
  QByteArray broken = text.left(start);
  for (qsizetype i = start; i < text.size(); ++i) {
    broken.append(text.at(i));
    if (i % 5 == 0) broken.append("\r\n");  // also inside tokens
  }
  QImage read;
  int lastLine = -1;
  ASSERT_TRUE(PttPicture::readBytes(broken, read, {}, [&](int line) { lastLine = line; }));
  EXPECT_EQ(read, source);
  EXPECT_GT(lastLine, 10);

  // A trailing "," after the last needed token, or the final "s" missing, read the same.
  QImage cut;
  ASSERT_TRUE(PttPicture::readBytes(text.left(text.size() - 1), cut, {}));
  EXPECT_EQ(cut, source);
}

// A file padded with line breaks reports its progress now and then, not once
// per line: every further 1% of the text (or 50 ms), and the last line. (The
// picture is large enough for its file to hold the padding: a file larger
// than its picture can need is refused.)
TEST_F(PttPictureTest, ProgressOfAPaddedFileIsReportedNowAndThen) {
  const QImage source = randomPicture(300, 200, 7);
  const QByteArray text = PttPicture::encode(source, std::nullopt);
  const qsizetype start = PttPicture::parseHeader(text).tokenStart;
  QByteArray padded = text.left(start);
  for (int n = 0; n < 200000; ++n) padded += (n % 2 ? "\n" : "\r\n");
  padded += text.mid(start, 40);
  padded += "\n\n";
  padded += text.mid(start + 40);
  QImage read;
  QList<int> reported;
  ASSERT_TRUE(PttPicture::readBytes(padded, read, {}, [&](int line) { reported << line; }));
  EXPECT_EQ(read, source);
  ASSERT_FALSE(reported.isEmpty());
  EXPECT_LE(reported.size(), 150);
  EXPECT_EQ(reported.first(), 0);
  EXPECT_EQ(reported.last(), 200002);
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
}

TEST_F(PttPictureTest, EmptyPictureReadsAsEmpty) {
  const QByteArray text = PttPicture::encode(QImage(), std::nullopt);
  EXPECT_EQ(text, "0,0,2" + check(-1) + ",-1");
  QImage read(3, 3, QImage::Format_RGB32);
  ASSERT_TRUE(PttPicture::readBytes(text, read, {}));
  EXPECT_TRUE(read.isNull() || read.size().isEmpty());
}

TEST_F(PttPictureTest, PasswordIsAskedOnceAndAWrongOneIsRefused) {
  QImage shown(2, 2, QImage::Format_RGB32);
  shown.fill(Qt::green);
  const QImage locked = randomPicture(4, 3, 9);
  const QString a = writeLocked("a.ptt", locked, 2468);
  const QString b = writeLocked("b.ptt", locked, 2468);

  // Wrong answer: beep and "密码错误！", the caller keeps its picture; the answer is kept too.
  fakes.input->replies.push_back({true, "1111"});
  QImage picture = shown;
  EXPECT_FALSE(PttPicture::ReadPttPicture(a, picture));
  EXPECT_EQ(picture, shown);
  EXPECT_EQ(fakes.messages->shown, QStringList{"密码错误！"});
  EXPECT_EQ(fakes.messages->beeps, 1);
  EXPECT_EQ(PttPicture::password(), "1111");

  // The right one opens it, and the next picture with the same password opens unasked.
  fakes.input->replies.push_back({true, "2468"});
  ASSERT_TRUE(PttPicture::ReadPttPicture(a, picture));
  EXPECT_EQ(picture, locked);
  ASSERT_TRUE(PttPicture::ReadPttPicture(b, picture));
  EXPECT_EQ(fakes.input->prompts.size(), 2);
  EXPECT_EQ(fakes.input->prompts.last(), "请输入您的密码：");

  // Leading zeros typed when asked are not the password.
  PttPicture::password().clear();
  fakes.input->replies.push_back({true, "02468"});
  EXPECT_FALSE(PttPicture::ReadPttPicture(a, picture));

  // Cancelling ends in "密码错误！" with an empty stored answer.
  EXPECT_FALSE(PttPicture::ReadPttPicture(b, picture));
  EXPECT_TRUE(PttPicture::password().isEmpty());
  EXPECT_EQ(fakes.messages->shown.count("密码错误！"), 3);
}

TEST_F(PttPictureTest, RefusedFilesLeaveThePictureAsItWas) {
  const QImage source = randomPicture(20, 10, 5);
  const QByteArray text = PttPicture::encode(source, std::nullopt);
  QImage before(3, 3, QImage::Format_RGB32);
  before.fill(Qt::red);

  struct Case {
    const char* what;
    QByteArray bytes;
    bool throws;
  };
  const QByteArray badCheck = "20,10,2" + check(qint32(source.pixel(0, 0) & 0xFFFFFF) + 1) +
                             text.mid(PttPicture::parseHeader(text).tokenStart - 1);
  QByteArray badToken = text;
  badToken.replace(",s,", ",x,");
  const Case cases[] = {
      {"truncated", text.left(text.size() / 2), true},
      {"huge size", "100000,100000,2" + check(0) + ",0,1,s", true},
      {"huge pixel count", "20000,20000,2" + check(0) + ",0,1,s", true},
      {"negative size", "-3,2,2" + check(0) + ",0", true},
      {"header only", "5,5", true},
      {"width not a number", "5a,5,2" + check(0) + ",0,s", true},
      {"damaged token", badToken, true},
      {"token overflow", "2,1,2" + check(0) + ",0,99999999999999,s,s,s,s", true},
      {"colour above 24 bits", "2,1,2" + check(0) + ",0,-16777216,s,s,s,s", true},
      {"negative first colour", "1,1,2" + check(-7) + ",-7,s,s,s", true},
      {"check differs", badCheck, false},
      {"unknown lock mark", "1,1,3" + check(0) + ",0,1,s,s", false},
      {"empty lock field", "1,1,,0,1,s,s", false},
      {"larger than its size can need", "1,1,2" + check(0) + ",0,1,s,s" + QByteArray(100, '\n'), true},
      {"header past its first bytes", "1,1,2" + QByteArray(70, '0') + ",0,1,s,s", true},
  };
  for (const Case& c : cases) {
    QImage picture = before;
    bool threw = false;
    try {
      EXPECT_FALSE(PttPicture::readBytes(c.bytes, picture, {})) << c.what;
    } catch (const Error&) {
      threw = true;
    }
    EXPECT_EQ(threw, c.throws) << c.what;
    EXPECT_EQ(picture, before) << c.what;
  }
  EXPECT_TRUE(fakes.messages->shown.isEmpty());
}

// A field that is no number says that the file is not a .ptt picture (a
// garbage file would show its bytes as the number that is not valid).
TEST_F(PttPictureTest, AFieldThatIsNoNumberSaysTheFileIsNoPttPicture) {
  const struct {
    QByteArray bytes;
    const char* message;
  } cases[] = {
      {QByteArray("\xDARP\x07\x91\x00,\x13,\xFF,", 12), "Ptt picture is not valid: the width is not a number"},
      {"5,5a,2" + check(0) + ",0,s", "Ptt picture is not valid: the height is not a number"},
      {"1,1,1x5,0,s,s,s", "Ptt picture is not valid: the lock number is not a number"},
      {"2,1,2" + check(0) + ",0,zz,s,s,s", "Ptt picture is not valid: the pixel at 1, 0 is not a number"},
      {"1,1,2" + check(0) + ",s,s,s,s", "Ptt picture is not valid: the pixel at 0, 0 is not a number"},
  };
  for (const auto& c : cases) {
    QImage picture;
    QString message;
    try {
      PttPicture::readBytes(c.bytes, picture, [](qint64) { return true; });
    } catch (const Error& e) {
      message = e.message();
    }
    EXPECT_EQ(message, c.message) << c.bytes.toStdString();
  }
}

// A file is read header first: one that is no picture, that is larger than
// its header's picture can need, or that holds less than its header says, is
// refused after its first bytes, however large it is.
TEST_F(PttPictureTest, AHugeFileIsJudgedByItsHeader) {
  const qint64 large = 1LL << 30;  // 1 GB, sparse
  const struct {
    const char* what;
    QByteArray head;
    qint64 size;
    const char* message;
  } cases[] = {
      {"no picture", QByteArray(), large, "Ptt picture is not valid: no size"},
      {"larger than its picture", "100,100,2" + check(0) + ",0,", large,
       "Ptt picture is not valid: the file is larger than a 100 x 100 picture can be"},
      {"shorter than its picture", "20000,3000,2" + check(0) + ",0,", 100000000,
       "Ptt picture is not valid: the file is too short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = dir.filePath("big.ptt");
    ASSERT_TRUE(writeSparseFile(path, c.head, c.size));
    const qint64 before = bytesReadSoFar();
    QImage picture;
    QString message;
    try {
      PttPicture::ReadPttPicture(path, picture);
    } catch (const Error& e) {
      message = e.message();
    }
    EXPECT_EQ(message, c.message);
    EXPECT_LT(bytesReadSoFar() - before, 1 << 20);
    EXPECT_TRUE(picture.isNull());
  }
}

// A device whose reads fail once `good` bytes were read, as a share's file
// whose server went away.
class FailingDevice : public QIODevice {
 public:
  FailingDevice(QByteArray bytes, qint64 good) : bytes_(std::move(bytes)), good_(good) {
    open(QIODevice::ReadOnly);
    setErrorString("设备不可用");
  }
  qint64 size() const override { return bytes_.size(); }
  bool isSequential() const override { return false; }

 protected:
  qint64 readData(char* data, qint64 max) override {
    if (pos() >= good_) return -1;
    const qint64 n = std::min(max, good_ - pos());
    memcpy(data, bytes_.constData() + pos(), size_t(n));
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray bytes_;
  qint64 good_;
};

// A read that fails, in the header or among the pixels, is said in the
// program's words with the device's reason, and the picture is left alone.
TEST_F(PttPictureTest, AFailedReadIsSaidWithItsReason) {
  const QByteArray text = PttPicture::encode(randomPicture(300, 300, 3), std::nullopt);
  for (const qint64 good : {qint64(0), qint64(text.size() / 2)}) {
    FailingDevice device(text, good);
    QImage picture;
    try {
      PttPicture::read(device, picture, {});
      ADD_FAILURE() << "read past a failure at " << good;
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), "无法读取图片: 设备不可用") << good;
    }
    EXPECT_TRUE(picture.isNull());
  }
}

TEST_F(PttPictureTest, MissingOrUnwritableFilesRaise) {
  QImage picture;
  EXPECT_THROW(PttPicture::ReadPttPicture(dir.filePath("none.ptt"), picture), Error);
  EXPECT_THROW(PttPicture::WritePttPicture(randomPicture(2, 2, 1), std::nullopt,
                                           dir.filePath("no/such/folder/x.ptt")),
               Error);
}

}  // namespace ptt_picture_test
