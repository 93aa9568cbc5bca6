#include "album_files/attachment_files.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include "album_files/album_path.h"
#include "album_files/attachment_cache.h"
#include "album_files/readable_file.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/system_reason.h"
#include "support/attachment_fixture.h"
#include "support/bytes_read.h"
#include "support/compound_fixture.h"
#include "support/fake_services.h"
#include "support/file_size_limit.h"

namespace attachment_files_test {

using AttachmentFixture::filesUnder;
using AttachmentFixture::names;
using AttachmentFixture::WatchingMessages;
using AttachmentFixture::writeSparseObject;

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
  QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Writes the object file `name` attaching the file `attached` holding `data`.
  void writeObject(const QString& name, quint32 aspect, const QString& attached, const QByteArray& data) {
    writeBytes(attached, data);
    Services::attachments().write(file(name), {aspect, QFileInfo(attached).fileName(), file(attached)});
  }
  // The file the last open handed to the desktop: its name and bytes.
  std::pair<QString, QByteArray> lastOpened() {
    if (fakes.shell->openedFiles.isEmpty()) return {};
    const QString path = fakes.shell->openedFiles.last();
    return {QFileInfo(path).fileName(), bytesOf(path)};
  }
  // What the reader makes of the object file `name`: aspect, name, bytes.
  struct Read {
    quint32 aspect = 0;
    QString name;
    QByteArray data;
  };
  Read readObject(const QString& name) {
    QFile f(file(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    AttachmentFormat::Reader reader(f, QFileInfo(name).completeBaseName());
    QByteArray data;
    QBuffer out(&data);
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(reader.copyTo(out));
    EXPECT_EQ(data.size(), reader.size());
    return {reader.drawAspect(), reader.fileName(), data};
  }
  // The message an open of the object file `name` raises; empty when none.
  QString openError(const QString& name) {
    try {
      Services::attachments().open(file(name));
    } catch (const Error& e) {
      return e.message();
    }
    return QString();
  }
  // Each of the object files `cases` (as "bad.dat") is refused as an invalid
  // stream, and nothing reaches the desktop.
  template <typename Cases>
  void expectEachRefusedAsInvalid(const Cases& cases) {
    int i = 0;
    for (const QByteArray& bytes : cases) {
      writeBytes("bad.dat", bytes);
      EXPECT_EQ(openError("bad.dat"), "Invalid stream format") << i;
      ++i;
    }
    EXPECT_TRUE(fakes.shell->openedFiles.isEmpty());
  }
  QTemporaryDir dir;
  QTemporaryDir cache;
  FakeServices fakes;
};

TEST_F(AttachmentFilesTest, WritesOurFormatAndReadsItBack) {
  writeObject("soft.dat", 4, "报告.txt", "hello");
  const QByteArray bytes = bytesOf(file("soft.dat"));
  ASSERT_GE(bytes.size(), 12);
  EXPECT_EQ(bytes.left(4), QByteArray("BDOC"));
  const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
  EXPECT_EQ(u32(4), 4u);
  EXPECT_EQ(u32(8), quint32(bytes.size() - 12));
  EXPECT_EQ(bytes.mid(12, 8), QByteArray("TSLYATT1"));
  const Read back = readObject("soft.dat");
  EXPECT_EQ(back.aspect, 4u);
  EXPECT_EQ(back.name, "报告.txt");
  EXPECT_EQ(back.data, QByteArray("hello"));

  // An attached file that is gone, or not a regular file, writes nothing.
  for (const QString& source : {file("gone.txt"), dir.path()})
    EXPECT_THROW(Services::attachments().write(file("other.dat"), {1, "x", source}), Error);
  EXPECT_FALSE(QFile::exists(file("other.dat")));
}

TEST_F(AttachmentFilesTest, DamagedFilesAreInvalidStreams) {
  writeObject("good.dat", 1, "a.txt", "0123456789");
  const QByteArray good = bytesOf(file("good.dat"));
  QByteArray longer = good;
  qToLittleEndian<quint32>(quint32(good.size()), longer.data() + 8);  // N past the end
  QByteArray badName = good;
  qToLittleEndian<quint32>(5000u, badName.data() + 20);
  QByteArray longData = good;  // the data's length says more than N holds
  qToLittleEndian<quint32>(11u, longData.data() + 12 + 12 + 5);
  const QByteArray cases[] = {QByteArray(), QByteArray("XDOC") + good.mid(4), good.left(30), longer,
                              badName, longData, good.left(12) + QByteArray(good.size() - 12, 'x')};
  expectEachRefusedAsInvalid(cases);
}

// An object file is read header first: one whose header claims more than
// the file holds, or more than our writer's cap, or that is no object file
// at all, is refused after its first bytes, however large it is.
TEST_F(AttachmentFilesTest, AHugeObjectFileIsJudgedByItsHeader) {
  const auto header = [](quint32 n, const QByteArray& object = QByteArray()) {
    QByteArray bytes("BDOC\x01\0\0\0", 8);
    bytes.resize(12);
    qToLittleEndian<quint32>(n, bytes.data() + 8);
    return bytes + object;
  };
  QByteArray ours("TSLYATT1\x05\0\0\0a.txt", 17);
  ours.resize(21);
  qToLittleEndian<quint32>(0x7FFFFFFFu, ours.data() + 17);  // data past N
  const qint64 large = 1900LL << 20;  // 1.9 GB, sparse
  const struct {
    const char* what;
    QByteArray head;
    qint64 size;
  } cases[] = {
      {"N past the end", header(0x7FFFFFFF), large},
      {"N past the writer's cap", header(0x80000010u), (2200LL << 20)},
      {"no object file", QByteArray(), large},
      {"our data past N", header(quint32(large - 12), ours), large},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeSparseFile(file("soft.dat"), c.head, c.size));
    const qint64 before = bytesReadSoFar();
    EXPECT_EQ(openError("soft.dat"), "Invalid stream format");
    EXPECT_LT(bytesReadSoFar() - before, 1 << 20);
    QFile::remove(file("soft.dat"));
  }
  EXPECT_TRUE(fakes.shell->openedFiles.isEmpty());
}

TEST_F(AttachmentFilesTest, OpenExtractsACleanPrivateNonExecutableFile) {
  writeBytes("evil.sh", "#!/bin/sh\n");
  Services::attachments().write(file("soft.dat"), {1, "../../.evil\n.sh", file("evil.sh")});
  fakes.messages->answers = {MessageService::AnswerYes, MessageService::AnswerYes};
  Services::attachments().open(file("soft.dat"));
  ASSERT_EQ(fakes.shell->openedFiles.size(), 1);
  const QFileInfo opened(fakes.shell->openedFiles[0]);
  EXPECT_EQ(opened.fileName(), "evil.sh");
  EXPECT_TRUE(opened.absoluteFilePath().startsWith(cache.path()));
  EXPECT_EQ(opened.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther |
                                    QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
  // Every opening gets a folder of its own.
  Services::attachments().open(file("soft.dat"));
  ASSERT_EQ(fakes.shell->openedFiles.size(), 2);
  EXPECT_NE(QFileInfo(fakes.shell->openedFiles[1]).absolutePath(), opened.absolutePath());
}

// Files larger than the pieces they are copied in come out whole, ours and
// an old album's packaged file alike.
TEST_F(AttachmentFilesTest, LargeObjectsComeOutWholeInPieces) {
  QByteArray data(3 * 1024 * 1024 + 7, Qt::Uninitialized);
  for (qsizetype i = 0; i < data.size(); ++i) data[i] = char((i * 7919) >> 5);
  writeObject("soft.dat", 1, "big.bin", data);
  fakes.messages->answers = {MessageService::AnswerYes};  // unknown data may run
  Services::attachments().open(file("soft.dat"));
  EXPECT_EQ(lastOpened(), std::make_pair(QString("big.bin"), data));

  const QByteArray packaged = data.left(700 * 1024);
  writeBytes("old.dat", CompoundFixture::objectFile(1, CompoundFixture::package("big.pdf", "C:\\big.pdf", packaged)));
  Services::attachments().open(file("old.dat"));
  EXPECT_EQ(lastOpened(), std::make_pair(QString("big.pdf"), packaged));
}

// Object files of albums made on Windows hold a compound file after the header.
TEST_F(AttachmentFilesTest, ReadsTheCompoundFilesOfOldAlbums) {
  using namespace CompoundFixture;
  const ClassId excel = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  const ClassId other = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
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
  for (const Case& c : cases) {
    writeBytes("soft.dat", objectFile(4, c.object) + "trailing bytes after the object");
    const Read a = readObject("soft.dat");
    EXPECT_EQ(a.name, c.name) << c.what;
    EXPECT_EQ(a.data, c.data) << c.what;
    EXPECT_EQ(a.aspect, 4u) << c.what;
  }
}

TEST_F(AttachmentFilesTest, DamagedCompoundFilesAreInvalidStreams) {
  using namespace CompoundFixture;
  const QByteArray good = package("a.txt", "C:\\a.txt", QByteArray(600, 'a'));
  QByteArray longData = good;  // the packaged data's size runs past the stream
  const qsizetype at = longData.indexOf(QByteArray(600, 'a'));
  ASSERT_GT(at, 4);
  qToLittleEndian<quint32>(5000u, longData.data() + at - 4);
  QByteArray noEnd = make({{"\001Ole10Native", QByteArray("\x10\0\0\0\x02\0label-without-end", 22)}});
  const QByteArray cases[] = {
      objectFile(1, good.left(good.size() / 2)),            // cut compound file
      objectFile(1, good).left(12 + good.size() - 1),       // N past the end
      objectFile(1, good).replace(0, 4, "BDOX"),             // wrong signature
      objectFile(1, longData),
      objectFile(1, noEnd),
  };
  expectEachRefusedAsInvalid(cases);
}

TEST_F(AttachmentFilesTest, OpensAnOldAlbumsWordObjectAsADocument) {
  const QByteArray word = CompoundFixture::make({{"WordDocument", "word bytes"}});
  writeBytes("soft.dat", CompoundFixture::objectFile(1, word));
  Services::attachments().open(file("soft.dat"));
  EXPECT_EQ(lastOpened(), std::make_pair(QString("soft.doc"), word));
}

// An object file the album names is opened only inside the album; one the
// person's own object container wrote (Place::Chosen) anywhere.
TEST_F(AttachmentFilesTest, AnObjectFileOutsideTheAlbumDoesNotOpen) {
  writeObject("outside.dat", 1, "a.txt", "secret");
  QDir(dir.path()).mkpath("album");
  ASSERT_TRUE(QFile::link(file("outside.dat"), file("album/soft.dat")));
  AlbumPath::setAlbumFolder(file("album"));
  EXPECT_EQ(openError("album/soft.dat"), cannotReadMessage(file("album/soft.dat"), ReadableFile::reason(EXDEV)));
  EXPECT_TRUE(fakes.shell->openedFiles.isEmpty());
  Services::attachments().open(file("outside.dat"), AlbumFile::Place::Chosen);
  EXPECT_EQ(lastOpened(), std::make_pair(QString("a.txt"), QByteArray("secret")));
  AlbumPath::setAlbumFolder(QString());
}

// An attachment that may run something: the question comes before a single
// byte of it is written, and 否 leaves nothing behind. Its 2,000,000,000 bytes
// are a hole, so reading it whole would show (bytes read) and so would
// writing it (the cache's files).
TEST_F(AttachmentFilesTest, TheQuestionComesFirstAndNoLeavesNothing) {
  ASSERT_TRUE(writeSparseObject(file("soft.dat"), "setup.exe", 2'000'000'000));
  auto owned = std::make_unique<WatchingMessages>(cache.path());
  WatchingMessages& messages = *owned;
  Services::setMessages(std::move(owned));
  messages.answers = {MessageService::AnswerNo};
  const qint64 before = bytesReadSoFar();
  Services::attachments().open(file("soft.dat"));

  ASSERT_EQ(messages.shown.size(), 1);
  const QString question = messages.shown[0];
  EXPECT_TRUE(question.startsWith("是否运行程序“" + AttachmentCache::root() + "/")) << question.toStdString();
  EXPECT_TRUE(question.endsWith("/setup.exe”？")) << question.toStdString();
  ASSERT_EQ(messages.cacheAtQuestion.size(), 1u);
  EXPECT_EQ(names(messages.cacheAtQuestion[0].files), "");
  EXPECT_EQ(messages.cacheAtQuestion[0].bytes, 0);
  EXPECT_LT(bytesReadSoFar() - before, 1 << 20);
  EXPECT_TRUE(fakes.shell->openedFiles.isEmpty());
  EXPECT_EQ(names(filesUnder(cache.path()).files), "");
  // The folder the question named is gone too.
  const QString named = question.mid(7, question.size() - 9);
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(named).path()));
}

// A payload larger than a small one is copied on a worker behind a progress
// window of its own: the event loop runs meanwhile, and the window's 取消,
// clicked, stops the copy and leaves nothing behind. (A document: no
// question.)
TEST_F(AttachmentFilesTest, ALargePayloadIsCopiedBehindAProgressWindow) {
  const struct {
    const char* what;
    qint64 bytes;
    bool cancel;
  } cases[] = {{"copied whole", 40LL << 20, false}, {"cancelled", 1LL << 30, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (AttachmentCache::room() < c.bytes + (64 << 20)) GTEST_SKIP() << "no room for the copy";
    ASSERT_TRUE(writeSparseObject(file("soft.dat"), "notes.txt", c.bytes));
    fakes.shell->openedFiles.clear();
    const QStringList before = filesUnder(cache.path()).files;
    QString label;
    bool shownWhileCopying = false;
    QTimer::singleShot(0, [&] {  // runs only if the event loop runs during the copy
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "CopyProgress" && w->isVisible()) {
          shownWhileCopying = true;
          label = w->findChild<QLabel*>("Label")->text();
          if (c.cancel) QTest::mouseClick(w->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
        }
    });
    Services::attachments().open(file("soft.dat"));
    EXPECT_TRUE(shownWhileCopying);
    EXPECT_EQ(label, "正在取出附件“notes.txt”……");
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "CopyProgress");
    EXPECT_TRUE(fakes.messages->shown.isEmpty());
    EXPECT_TRUE(fakes.messages->errors.isEmpty());
    if (c.cancel) {
      EXPECT_TRUE(fakes.shell->openedFiles.isEmpty());
      EXPECT_EQ(names(filesUnder(cache.path()).files), names(before));
    } else {
      ASSERT_EQ(fakes.shell->openedFiles.size(), 1);
      const QFileInfo copy(fakes.shell->openedFiles[0]);
      EXPECT_EQ(copy.fileName(), "notes.txt");
      EXPECT_EQ(copy.size(), c.bytes);
      EXPECT_EQ(names(filesUnder(cache.path()).files), names(before + QStringList{copy.absoluteFilePath()}));
    }
  }
}

// A payload larger than the room of the cache (made small here with the file
// size limit) is refused in the program's words before anything is asked or
// written.
TEST_F(AttachmentFilesTest, APayloadLargerThanTheRoomIsRefused) {
  ASSERT_TRUE(writeSparseObject(file("soft.dat"), "setup.exe", (5 << 20) + 1));
  {
    const FileSizeLimit full(4 << 20);
    EXPECT_EQ(openError("soft.dat"), "无法打开附件“setup.exe”。磁盘空间不足：需要 6 MB，可用 4 MB。");
  }
  EXPECT_TRUE(fakes.messages->shown.isEmpty());
  EXPECT_TRUE(fakes.shell->openedFiles.isEmpty());
  EXPECT_EQ(names(filesUnder(cache.path()).files), "");
}

// A cache folder that is a link to a folder of the person's is not unpacked
// into: the opening says why, naming the folder, and the folder stays as it was.
TEST_F(AttachmentFilesTest, ALinkedCacheFolderRefusesTheOpeningInWords) {
  writeObject("soft.dat", 1, "notes.txt", "notes");
  QTemporaryDir person;
  ASSERT_TRUE(QDir().mkpath(QFileInfo(AttachmentCache::root()).path()));
  ASSERT_TRUE(QFile::link(person.path(), AttachmentCache::root()));
  EXPECT_EQ(openError("soft.dat"), "无法在“" + AttachmentCache::root() +
                                       "”取出附件：它是一个链接，指向别处，不是本用户自己的文件夹。"
                                       "程序不在那里取出附件，也不清理那里的文件。");
  EXPECT_TRUE(fakes.shell->openedFiles.isEmpty());
  EXPECT_TRUE(QDir(person.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

}  // namespace attachment_files_test
