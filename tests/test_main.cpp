#include <gtest/gtest.h>

#include "album_files/album_file_service.h"
#include "album_files/album_path.h"
#include "album_files/event_deadline.h"
#include "album_files/ini_document.h"
#include "album_files/ini_file.h"
#include "support/album_fixture.h"
#include "support/test_run.h"

#include <cstdio>

namespace {
// The album folder is the run's (the start window sets it): each test starts
// without the one an earlier test's windows set, often a folder gone since.
class ForgetTheAlbumFolder : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { AlbumPath::setAlbumFolder(QString()); }
};
// A test's saves end with it (the next test starts with the writer idle), and
// a failed save it left unsaid is said here, not in the next test's boxes.
class SavesEndWithTheTest : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& test) override {
    IniFile::waitForSaves();
    for (const QString& failure : IniDocument::takeFailures())
      std::fprintf(stderr, "%s.%s left a failed save unsaid: %s\n", test.test_suite_name(), test.name(),
                   failure.toLocal8Bit().constData());
  }
};
// Each test is an event of its own: its waits for the disk do not share the
// deadline of an earlier test that never returned to the event loop.
class NewEventPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { EventDeadline::reset(); }
};
}  // namespace

int main(int argc, char** argv) {
  return runTests(argc, argv, [] {
    // The platform layer reads and saves through the album's files, as in the program.
    AlbumFileService::install();
    setSavesWait(&IniFile::waitForSaves);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetTheAlbumFolder);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NewEventPerTest);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SavesEndWithTheTest);
    // A machine loaded by sanitizers and parallel builds must not turn a test
    // album's pictures into late ones; the tests of late pictures set their own.
    EventDeadline::setBound(std::chrono::minutes(1));
  });
}
