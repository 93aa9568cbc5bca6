// A read that fails after the open (a bad sector, a share that timed out) or
// comes short (another program cut the file meanwhile) is never a file's
// text: the file reads as unreadable with its reason, an edit of it is
// refused with that reason and writes nothing, and once the file reads again
// it is read again. A profile file read with its sections and removed before
// an edit is not replaced by that edit alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>

#include "album_files/album_text.h"
#include "album_files/atomic_file.h"
#include "album_files/gbk_file.h"
#include "album_files/ini_file.h"
#include "album_files/whole_read.h"
#include "media/lyrics_file.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/system_reason.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"

namespace failed_reads_test {

// The reads of files whose name is `failing` fail as `fault` says.
std::atomic<bool> t_failing{false};
WholeRead::Fault t_fault;
QString t_name;

WholeRead::Fault faultFor(const QString& path) {
  if (!t_failing.load() || QFileInfo(path).fileName() != t_name) return {};
  return t_fault;
}

class FailedReadsTest : public ::testing::Test {
 protected:
  void SetUp() override { WholeRead::setFault(&faultFor); }
  void TearDown() override {
    t_failing = false;
    WholeRead::setFault(nullptr);
  }
  void fail(const QString& name, WholeRead::Fault fault) {
    t_name = name;
    t_fault = fault;
    t_failing = true;
  }
  void heal() { t_failing = false; }
  QString path(const QString& name) const { return dir_.path() + "/" + name; }

  // A project file of many sections, as an album's is.
  static QByteArray project() {
    QByteArray bytes;
    for (int i = 1; i <= 126; ++i)
      bytes += "[form" + QByteArray::number(i) + "]\r\ntop=" + QByteArray::number(i) + "\r\nleft=7\r\n";
    return bytes;
  }

  QTemporaryDir dir_;
};

struct Fault {
  const char* what;
  WholeRead::Fault fault;
  QString reason;
};

const Fault kFaults[] = {
    {"a read that fails", {EIO, false}, systemReason(EIO)},
    {"a read that comes short", {0, true}, WholeRead::cutText()},
};

// The designer's edit of a project file whose read failed: refused with the
// reason, at once or when the command ends, and the file stays byte for byte;
// once the file reads again, the edit is made on the whole file.
TEST_F(FailedReadsTest, AnEditOfAFileThatCannotBeReadIsRefusedAndTheFileKept) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.what);
    const QString file = path("sys.dat");
    writeBytes(file, project());
    IniFile ini(file);
    ASSERT_EQ(ini.ReadInteger("form3", "top", 0), 3);
    // Changed by another program (so that the next look reads it), read badly.
    writeBytes(file, project() + "[more]\r\nx=1\r\n");
    fail("sys.dat", f.fault);
    EXPECT_EQ(ini.unreadable(), f.reason);
    try {
      ini.WriteInteger("form3", "top", 144);
      ADD_FAILURE() << "the edit was made";
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), "Unable to write to " + file + ": " + f.reason);
    }
    FakeServices fakes;
    EXPECT_FALSE(guard([&] { ini.WriteInteger("form3", "left", 192); }));
    EXPECT_EQ(fakes.messages->errors, QStringList{"Unable to write to " + file + ": " + f.reason});
    EXPECT_EQ(fileBytes(file), project() + "[more]\r\nx=1\r\n");

    heal();
    EXPECT_EQ(ini.unreadable(), "");
    EXPECT_EQ(ini.ReadInteger("form3", "top", 0), 3);
    ini.WriteInteger("form3", "top", 144);
    EXPECT_EQ(IniFile(file).ReadSections().size(), 127);
    EXPECT_EQ(ini.ReadInteger("form126", "top", 0), 126);
  }
}

// A text, a profile file read whole and lyrics whose read fails: said with
// the reason, never an empty text; read again once the file reads.
TEST_F(FailedReadsTest, TextsWhoseReadFailsAreSaidNotEmpty) {
  writeBytes(path("a.txt"), Gbk::encode("第一行\r\n"));
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.what);
    fail("a.txt", f.fault);
    const QString said = cannotReadMessage(path("a.txt"), f.reason);
    const auto message = [](const auto& read) -> QString {
      try {
        read();
      } catch (const Error& e) {
        return e.message();
      }
      return "read";
    };
    EXPECT_EQ(message([&] { AlbumText::read(path("a.txt")); }), said);
    EXPECT_EQ(message([&] {
                QString text;
                Gbk::readFile(path("a.txt"), text);
              }),
              said);
    EXPECT_EQ(message([&] { LyricsFile::read(path("a.txt")); }), said);
    heal();
    EXPECT_EQ(AlbumText::read(path("a.txt")).value_or("none"), "第一行\r\n");
  }
}

// A project file read with its sections and removed before an edit (a sync
// client removes it before it writes it anew): the edit is refused once,
// saying so, and nothing is made in its place; the edit after that makes it.
// A file this program removes is made anew without a word.
TEST_F(FailedReadsTest, AProjectFileRemovedSinceItWasReadIsNotReplacedByOneEdit) {
  const QString file = path("sys.dat");
  writeBytes(file, project());
  IniFile ini(file);
  ASSERT_EQ(ini.ReadInteger("form3", "top", 0), 3);
  ASSERT_TRUE(QFile::remove(file));
  FakeServices fakes;
  EXPECT_FALSE(guard([&] { ini.WriteInteger("form3", "top", 144); }));
  ASSERT_EQ(fakes.messages->errors.size(), 1);
  EXPECT_TRUE(fakes.messages->errors[0].startsWith("Unable to write to " + file + ": ")) << fakes.messages->errors[0].toStdString();
  EXPECT_TRUE(fakes.messages->errors[0].contains("删除")) << fakes.messages->errors[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(file));

  // Back (the sync client wrote it): the edit is made on the whole file.
  writeBytes(file, project());
  ini.WriteInteger("form3", "top", 144);
  EXPECT_EQ(IniFile(file).ReadSections().size(), 126);

  // Gone again and edited twice: the second edit makes the file.
  ASSERT_TRUE(QFile::remove(file));
  EXPECT_THROW(ini.WriteInteger("form3", "top", 1), Error);
  ini.WriteInteger("form3", "top", 2);
  EXPECT_EQ(fileBytes(file), "[form3]\r\ntop=2\r\n");

  // Removed by this program (a new album's purge): made anew at once.
  writeBytes(file, project());
  ASSERT_EQ(ini.ReadInteger("form3", "top", 0), 3);
  ASSERT_TRUE(AtomicFile::remove(file));
  ini.WriteInteger("form3", "top", 5);
  EXPECT_EQ(fileBytes(file), "[form3]\r\ntop=5\r\n");
}

}  // namespace failed_reads_test
