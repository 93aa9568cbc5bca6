/*
 * Checks the object files that carry an attachment, from writing and reading to handing the
 * unpacked copy to the desktop. Two layouts behind the same 12 byte header are covered: the
 * program's own, and the compound files of albums made on Windows. The real attachment service
 * does the work, while the fake shell only records which files it was asked to open. Damaged input
 * of either layout has to end in the same error text.
 */
#include "platform/attachment_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/gbk.h"
#include "support/compound_fixture.h"
#include "support/fake_services.h"

namespace {

class AttachmentFilesTest : public ::testing::Test {
 protected:
  // Unpacked copies go below XDG_CACHE_HOME, so pointing it at a temporary folder keeps them out
  // of the user's cache and lets a test check where they land. The fakes are members and so
  // already in place here, which is why the attachment service can be put back after them.
  void SetUp() override {
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    Services::setAttachments(nullptr);  // the real service, the other fakes stay
  }
  QString file(const QString& name) const { return dir.filePath(name); }
  void writeBytes(const QString& name, const QByteArray& bytes) {
    QFile f(file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir;
  QTemporaryDir cache;
  FakeServices fakes;
};

TEST_F(AttachmentFilesTest, WritesOurFormatAndReadsItBack) {
  AttachmentService& s = Services::attachments();
  s.write(file("soft.dat"), {4, "报告.txt", "hello"});
  QFile f(file("soft.dat"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  ASSERT_GE(bytes.size(), 12);
  EXPECT_EQ(bytes.left(4), QByteArray("BDOC"));
  // The header is the signature at 0, the draw aspect at 4 and, at 8, the count N of the bytes
  // that follow the header, all numbers little endian. A file of 100 bytes has N = 88.
  const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
  EXPECT_EQ(u32(4), 4u);
  EXPECT_EQ(u32(8), quint32(bytes.size() - 12));
  EXPECT_EQ(bytes.mid(12, 8), QByteArray("TSLYATT1"));
  const Attachment back = s.read(file("soft.dat"));
  EXPECT_EQ(back.drawAspect, 4u);
  EXPECT_EQ(back.fileName, "报告.txt");
  EXPECT_EQ(back.data, QByteArray("hello"));
}

TEST_F(AttachmentFilesTest, DamagedFilesAreInvalidStreams) {
  AttachmentService& s = Services::attachments();
  s.write(file("good.dat"), {1, "a.txt", "0123456789"});
  QFile f(file("good.dat"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray good = f.readAll();
  // N becomes the size of the whole file, 12 more than the bytes left behind the header.
  QByteArray longer = good;
  qToLittleEndian<quint32>(quint32(good.size()), longer.data() + 8);  // N past the end
  QByteArray badName = good;
  // Offset 20 lies right behind the eight byte mark at 12, and 5000 is far more than this small
  // file holds.
  qToLittleEndian<quint32>(5000u, badName.data() + 20);
  // The last case keeps a correct header and length but has no mark behind it, nor a compound
  // file.
  const QByteArray cases[] = {QByteArray(), QByteArray("XDOC") + good.mid(4), good.left(30), longer,
                              badName, good.left(12) + QByteArray(good.size() - 12, 'x')};
  int i = 0;
  for (const QByteArray& bytes : cases) {
    writeBytes("bad.dat", bytes);
    try {
      s.read(file("bad.dat"));
      // A failure added this way does not end the test, so the remaining cases still run and the
      // number tells them apart.
      ADD_FAILURE() << "case " << i << " was read";
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), "Invalid stream format") << i;
    }
    ++i;
  }
}

TEST_F(AttachmentFilesTest, OpenExtractsACleanPrivateNonExecutableFile) {
  AttachmentService& s = Services::attachments();
  // The stored name tries to leave the folder, to hide itself and to break the line; the folders,
  // the leading dot and the line break go, and evil.sh is left.
  s.write(file("soft.dat"), {1, "../../.evil\n.sh", "#!/bin/sh\n"});
  s.open(file("soft.dat"));
  ASSERT_EQ(fakes.shell->openedFiles.size(), 1);
  const QFileInfo opened(fakes.shell->openedFiles[0]);
  EXPECT_EQ(opened.fileName(), "evil.sh");
  EXPECT_TRUE(opened.absoluteFilePath().startsWith(cache.path()));
  EXPECT_EQ(opened.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther |
                                    QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
  // Every opening gets a folder of its own.
  s.open(file("soft.dat"));
  ASSERT_EQ(fakes.shell->openedFiles.size(), 2);
  EXPECT_NE(QFileInfo(fakes.shell->openedFiles[1]).absolutePath(), opened.absolutePath());
}

// Object files of albums made on Windows hold a compound file after the header.
TEST_F(AttachmentFilesTest, ReadsTheCompoundFilesOfOldAlbums) {
  using namespace CompoundFixture;
  const ClassId excel = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  const ClassId other = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // The data has a zero byte in the middle, so its length is taken from the array, less the
  // closing zero; a plain C string would end at the first zero.
  static const char kPdf[] = "%PDF-1.4 \0\x01\x02 end";
  const QByteArray pdf(kPdf, sizeof kPdf - 1);
  const QByteArray word = make({{"WordDocument", "word bytes"}, {"1Table", "t"}});
  const QByteArray sheet = make({{"Workbook", "cells"}}, &excel);
  const QByteArray book = make({{"Book", "cells"}});
  const QByteArray show = make({{"PowerPoint Document", "slides"}});
  const QByteArray unknown = make({{"Contents", "x"}}, &other);
  struct Case {
    const char* what;
    QByteArray object;
    QString name;
    QByteArray data;
  } cases[] = {
      {"package by source path", package(Gbk::encode("报告.pdf"), Gbk::encode("C:\\文档\\报告.pdf"), pdf),
       "报告.pdf", pdf},
      {"package by label", package("label.txt", "", "abc"), "label.txt", "abc"},
      {"word stream", word, "soft.doc", word},
      {"excel class", sheet, "soft.xls", sheet},
      {"old excel stream", book, "soft.xls", book},
      {"powerpoint stream", show, "soft.ppt", show},
      {"unknown class", unknown, "soft.bin", unknown},
  };
  // A package gives back the packed file under its own name, taken from the source path or else
  // the label. The other objects come back as the whole compound file, named after the object file
  // with an ending chosen by class or stream: soft.dat with a WordDocument stream gives soft.doc,
  // an unknown one soft.bin.
  for (const Case& c : cases) {
    writeBytes("soft.dat", objectFile(4, c.object));
    const Attachment a = Services::attachments().read(file("soft.dat"));
    EXPECT_EQ(a.fileName, c.name) << c.what;
    EXPECT_EQ(a.data, c.data) << c.what;
    EXPECT_EQ(a.drawAspect, 4u) << c.what;
  }
}

TEST_F(AttachmentFilesTest, DamagedCompoundFilesAreInvalidStreams) {
  using namespace CompoundFixture;
  const QByteArray good = package("a.txt", "C:\\a.txt", QByteArray(600, 'a'));
  QByteArray longData = good;  // the packaged data's size runs past the stream
  const qsizetype at = longData.indexOf(QByteArray(600, 'a'));
  // The search gives -1 when nothing is found, and the size is written four bytes ahead of the
  // data, so a smaller position would write before the buffer.
  ASSERT_GT(at, 4);
  qToLittleEndian<quint32>(5000u, longData.data() + at - 4);
  // The explicit length keeps the zero bytes inside the literal and leaves out its closing one, so
  // the label has no end within the stream.
  QByteArray noEnd = make({{"\001Ole10Native", QByteArray("\x10\0\0\0\x02\0label-without-end", 22)}});
  const QByteArray cases[] = {
      objectFile(1, good.left(good.size() / 2)),            // cut compound file
      objectFile(1, good).left(12 + good.size() - 1),       // N past the end
      objectFile(1, good).replace(0, 4, "BDOX"),             // wrong signature
      objectFile(1, longData),
      objectFile(1, noEnd),
  };
  int i = 0;
  for (const QByteArray& bytes : cases) {
    writeBytes("bad.dat", bytes);
    try {
      Services::attachments().read(file("bad.dat"));
      ADD_FAILURE() << "case " << i << " was read";
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), "Invalid stream format") << i;
    }
    ++i;
  }
}

// The shell gets the compound file itself without the 12 byte header, under a name with the
// document's ending.
TEST_F(AttachmentFilesTest, OpensAnOldAlbumsWordObjectAsADocument) {
  const QByteArray word = CompoundFixture::make({{"WordDocument", "word bytes"}});
  writeBytes("soft.dat", CompoundFixture::objectFile(1, word));
  Services::attachments().open(file("soft.dat"));
  ASSERT_EQ(fakes.shell->openedFiles.size(), 1);
  QFile opened(fakes.shell->openedFiles[0]);
  EXPECT_EQ(QFileInfo(opened).fileName(), "soft.doc");
  ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
  EXPECT_EQ(opened.readAll(), word);
}

}  // namespace
