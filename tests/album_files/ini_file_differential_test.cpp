#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "album_files/ini_file.h"
#include "support/fake_services.h"
#include "support/ini_scenario.h"

namespace ini_file_differential_test {

struct IniRecordedCase {
  quint32 seed;
  const char* digest;  // SHA-1 of the transcript, in hex
};

// Recorded from the reader as it was before it was last rebuilt.
constexpr IniRecordedCase kIniRecordedCases[] = {
#include "fixtures/ini_differential_digests.inc"
};

constexpr int kIniDifferentialSteps = 60;

// Every save syncs its file: in memory (/dev/shm, where the system has it)
// that costs nothing, on a disk far more than the rest of a case.
QString iniDifferentialFolder() {
  const QString base =
      QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
  return base + QStringLiteral("/tessaly-ini-XXXXXX");
}

// Random files and random operations (reads of every kind, writes, deletes,
// erases, listings, commands, a second handle, another program's changes)
// give the results and leave the files the reader gave when they were
// recorded. A case that differs prints its line as the fixture would hold it.
TEST(IniFileDifferential, RandomFilesAndOperationsGiveTheRecordedResultsAndFiles) {
  FakeServices fakes;
  ASSERT_GT(std::size(kIniRecordedCases), 0u);
  for (const IniRecordedCase& c : kIniRecordedCases) {
    QTemporaryDir dir(iniDifferentialFolder());
    ASSERT_TRUE(dir.isValid());
    const QByteArray transcript = runIniScenario<IniFile>(makeIniScenario(c.seed, kIniDifferentialSteps), dir.path());
    const QByteArray digest = QCryptographicHash::hash(transcript, QCryptographicHash::Sha1).toHex();
    EXPECT_EQ(digest, QByteArray(c.digest)) << "{" << c.seed << ", \"" << digest.constData() << "\"},";
  }
  EXPECT_TRUE(fakes.messages->errors.isEmpty()) << fakes.messages->errors.join('\n').toStdString();
}

}  // namespace ini_file_differential_test
