// A project file that is there but cannot be read (a folder, a FIFO, a link
// out of the album to a device or a file, no permission) is said at the start
// with the system's reason, as a project file that cannot be made is; the
// start never waits on it, goes on, and nothing is written in its place.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "album_files/readable_file.h"
#include "app_fixture.h"
#include "platform/system_reason.h"

namespace unreadable_project_file_test {

TEST_F(AppTest, AnUnreadableProjectFileIsSaidWithItsReason) {
  const QString project = album.path("\\sys.dat");
  QDir().mkpath(QFileInfo(project).absolutePath());
  QTemporaryDir outside;
  const struct {
    const char* name;
    std::function<bool()> make;
    QString reason;
  } rows[] = {
      {"a folder", [&] { return QDir().mkdir(project); }, systemReason(EISDIR)},
      {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(project).constData(), 0600) == 0; }, "不是普通文件"},
      {"a link to a device", [&] { return QFile::link("/dev/zero", project); }, ReadableFile::reason(EXDEV)},
      {"a link to a file outside",
       [&] {
         writeBytes(outside.filePath("outside.dat"), "[sys]\r\nkeep=true\r\n");
         return QFile::link(outside.filePath("outside.dat"), project);
       },
       ReadableFile::reason(EXDEV)},
      {"no permission",
       [&] {
         QFile file(project);
         if (!file.open(QIODevice::WriteOnly)) return false;
         file.write("[sys]\r\nkeep=true\r\n");
         file.close();
         return file.setPermissions(QFileDevice::WriteOwner) && ::geteuid() != 0;  // the administrator reads it
       },
       systemReason(EACCES)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (!row.make()) {
      QFile::setPermissions(project, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      QFile::remove(project);
      continue;
    }
    const QFileInfo before(project);
    services->messages->errors.clear();
    createAndStart();
    ASSERT_FALSE(services->messages->errors.isEmpty());
    EXPECT_EQ(services->messages->errors.first(), cannotReadMessage(project, row.reason));
    endStart();
    DestroyForms();
    const QFileInfo after(project);
    EXPECT_EQ(after.isDir(), before.isDir());
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(after.isFile(), before.isFile());
    EXPECT_EQ(after.size(), before.size());
    if (after.isDir())
      QDir(project).removeRecursively();
    else
      QFile::remove(project);
  }
}

// The start time runs from the start window's making: a message of its
// set-up held open past it (here: ticked by hand) ends nothing, and the start
// goes on once it is answered.
class TickingMessages : public FakeMessages {
 public:
  void showError(const QString& text) override {
    FakeMessages::showError(text);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* start = qobject_cast<TForm1*>(w); start && start != Form1) start->Timer1Timer();
  }
};

TEST_F(AppTest, AMessageHeldOpenWhileTheStartWindowIsMadeEndsNothing) {
  const QString project = album.path("\\sys.dat");
  ASSERT_TRUE(QDir().mkpath(project));
  auto messages = std::make_unique<TickingMessages>();
  TickingMessages* shown = messages.get();
  Services::setMessages(std::move(messages));
  createAndStart();
  EXPECT_EQ(shown->errors.value(0), cannotReadMessage(project, systemReason(EISDIR)));
  ASSERT_NE(Form3, nullptr);
  endStart();
  EXPECT_EQ(programEnds(), 0);
}

}  // namespace unreadable_project_file_test
