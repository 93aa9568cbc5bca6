#include "platform/attachment_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "platform/error.h"
#include "support/fake_services.h"

namespace {

class AttachmentFilesTest : public ::testing::Test {
 protected:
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
  QByteArray longer = good;
  qToLittleEndian<quint32>(quint32(good.size()), longer.data() + 8);  // N past the end
  QByteArray badName = good;
  qToLittleEndian<quint32>(5000u, badName.data() + 20);
  const QByteArray cases[] = {QByteArray(), QByteArray("XDOC") + good.mid(4), good.left(30), longer,
                              badName, good.left(12) + QByteArray(good.size() - 12, 'x')};
  int i = 0;
  for (const QByteArray& bytes : cases) {
    writeBytes("bad.dat", bytes);
    try {
      s.read(file("bad.dat"));
      ADD_FAILURE() << "case " << i << " was read";
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), "Invalid stream format") << i;
    }
    ++i;
  }
}

TEST_F(AttachmentFilesTest, OpenExtractsACleanPrivateNonExecutableFile) {
  AttachmentService& s = Services::attachments();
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

}  // namespace
