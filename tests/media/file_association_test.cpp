// The viewer settings window's "文件关联" on the freedesktop.org folders.
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <utility>
#include <vector>

#include "media/file_association.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/process_service.h"
#include "support/real_input.h"
#include "viewer_fixture.h"

namespace file_association_test {

ProcessService::Result ok() {
  ProcessService::Result r;
  r.started = r.finished = true;
  r.exitCode = 0;
  return r;
}
ProcessService::Result failure() {
  ProcessService::Result r = ok();
  r.exitCode = 4;
  return r;
}

QString readText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class AssociationTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::magenta);
    QDir().mkpath(album.path("\\Data\\pic"));
    ASSERT_TRUE(icon.save(album.path("\\Data\\pic\\ptt.ico"), "ICO"));
    createWindows();
    Form37->Show();
  }
  // The program in a folder with a blank in its name.
  void setProgram(const QString& program) {
    for (int k : {4, 9, 14}) Form37->edit(k)->setText(program);
  }
  QString dataFile(const QString& rel) const { return data.filePath(rel); }
};

TEST(FileAssociation, ExecNamesAPlainPathAsItStandsAndQuotesAnyOtherByTheDesktopEntryRules) {
  const struct {
    const char* program;
    const char* exec;
  } rows[] = {
      {"/opt/tessaly", "/opt/tessaly %f"},
      {"/home/u/src/tessaly-1.0/build/tessaly", "/home/u/src/tessaly-1.0/build/tessaly %f"},
      {"/home/张三/下载/相册/tessaly", "/home/张三/下载/相册/tessaly %f"},
      {"/home/u/my album/tessaly", R"("/home/u/my album/tessaly" %f)"},
      {"/a/$HOME/`x`", R"("/a/\\$HOME/\\`x\\`" %f)"},
      {"/a/say \"hi\"", R"("/a/say \\"hi\\"" %f)"},
      {"/a/back\\slash", R"("/a/back\\\\slash" %f)"},
      {"/a/100%/p", R"("/a/100%%/p" %f)"},
      {"/a/it's/p", R"("/a/it's/p" %f)"},
      {"/a/[1]/p", R"("/a/[1]/p" %f)"},
      {"/a/tab\there", R"("/a/tab\there" %f)"},
      {"/a/full\u3000width", "\"/a/full\u3000width\" %f"},
  };
  for (const auto& row : rows) EXPECT_EQ(FileAssociation::execLine(row.program).toStdString(), row.exec);
}

TEST_F(AssociationTest, TheButtonWritesTheEntryAndTheTypeAndMakesTheProgramTheDefault) {
  EXPECT_EQ(Form37->edit(4)->text(), QCoreApplication::applicationFilePath());
  EXPECT_EQ(Form37->edit(15)->text(), album.path("\\Data\\pic\\ptt.ico"));
  // The program's path is taken at each activation: the window is active first.
  RealInput::activate(Form37);
  setProgram("/opt/my album/tessaly");
  services->process->programs.insert("xdg-mime", "/usr/bin/xdg-mime");
  services->process->results = {ok(), ok(), ok(), ok()};
  RealInput::click(Form37->XP_Button1);

  const QString entry = readText(dataFile("applications/tessaly-viewer.desktop"));
  EXPECT_TRUE(entry.contains("\nName=图像浏览器\n")) << entry.toStdString();
  // A path with a blank is named through the program's link, whose path stands bare.
  const QString link = FileAssociation::programLinkPath();
  EXPECT_TRUE(entry.contains("\nExec=" + link + " %f\n")) << entry.toStdString();
  EXPECT_EQ(QFileInfo(link).symLinkTarget().toStdString(), "/opt/my album/tessaly");
  EXPECT_TRUE(entry.contains("\nMimeType=image/bmp;image/jpeg;image/x-ptt;\n"));
  const QString package = FileAssociation::mimePackagePath("Vellant.ptt");
  const QString xml = readText(package);
  EXPECT_TRUE(xml.contains(R"(<mime-type type="image/x-ptt">)")) << xml.toStdString();
  EXPECT_TRUE(xml.contains("<comment>PTT图像文件</comment>"));
  EXPECT_TRUE(xml.contains(R"(<glob pattern="*.ptt" case-sensitive="false"/>)"));
  EXPECT_FALSE(QImage(FileAssociation::iconPath("image/x-ptt")).isNull());

  const QString entryName = "tessaly-viewer.desktop";
  const QList<QStringList> expected = {{"default", entryName, "image/bmp"},
                                       {"default", entryName, "image/jpeg"},
                                       {"install", "--mode", "user", package},
                                       {"default", entryName, "image/x-ptt"}};
  ASSERT_EQ(services->process->runs.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(services->process->runs[i].program, "/usr/bin/xdg-mime");
    EXPECT_EQ(services->process->runs[i].args, expected[i]);
  }
  EXPECT_TRUE(Form37->Label2->isVisible());
  EXPECT_EQ(Form37->Label2->caption(), "文件关联已设置！");
  // The person is told which file the desktop now runs: moved or deleted, it opens nothing.
  ASSERT_EQ(services->messages->shown.size(), 1);
  EXPECT_EQ(services->messages->captions.value(0), "文件关联");
  EXPECT_TRUE(services->messages->shown[0].contains("\n/opt/my album/tessaly\n")) << services->messages->shown[0].toStdString();

  // Made again from a program whose path stands bare: the entry names it, the link goes.
  setProgram("/opt/tessaly");
  services->process->results = {ok(), ok(), ok(), ok()};
  RealInput::click(Form37->XP_Button1);
  EXPECT_TRUE(readText(dataFile("applications/tessaly-viewer.desktop")).contains("\nExec=/opt/tessaly %f\n"));
  EXPECT_FALSE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(services->messages->shown.value(1).contains("\n/opt/tessaly\n"));
}

TEST_F(AssociationTest, AFailureStopsTheRowsAfterItAndKeepsTheOnesBefore) {
  services->process->programs.insert("xdg-mime", "/usr/bin/xdg-mime");
  services->process->results = {ok(), failure()};
  RealInput::click(Form37->XP_Button1);
  EXPECT_EQ(Form37->Label2->caption(), "文件关联出现问题！");
  EXPECT_EQ(services->process->runs.size(), 2);
  EXPECT_TRUE(QFileInfo::exists(dataFile("applications/tessaly-viewer.desktop")));
  EXPECT_FALSE(QFileInfo::exists(FileAssociation::mimePackagePath("Vellant.ptt")));

  // Without xdg-mime nothing is run and the problem shows.
  services->process->programs.clear();
  services->process->runs.clear();
  Form37->Close();
  EXPECT_FALSE(Form37->Label2->isVisible());
  Form37->Show();
  RealInput::click(Form37->XP_Button1);
  EXPECT_TRUE(services->process->runs.isEmpty());
  EXPECT_EQ(Form37->Label2->caption(), "文件关联出现问题！");
  EXPECT_TRUE(services->messages->errors.isEmpty());
  EXPECT_TRUE(services->messages->shown.isEmpty());
}

// The variables by which xdg-utils tell a desktop, unset for the test's time.
class NoDesktop {
 public:
  NoDesktop() {
    for (const char* name : kNames) {
      if (qEnvironmentVariableIsSet(name)) saved_.emplace_back(name, qgetenv(name));
      qunsetenv(name);
    }
  }
  ~NoDesktop() {
    for (const auto& [name, value] : saved_) qputenv(name, value);
  }

 private:
  static constexpr const char* kNames[] = {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                           "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "DESKTOP"};
  std::vector<std::pair<const char*, QByteArray>> saved_;
};

// xdg-open of a photo after the association, with the real xdg-utils: where
// no desktop is recognised (xdg-open then reads the entry's Exec line itself)
// and on GNOME (gio opens it), from a program whose path stands bare and from
// one in a folder with a blank. A script stands in for the program and
// writes down what it was given.
TEST_F(AssociationTest, XdgOpenRunsTheProgramOnAPhotoWithAndWithoutARecognisedDesktop) {
  for (const char* tool : {"xdg-mime", "xdg-open", "file"})
    if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool << " is not installed";
  const NoDesktop noDesktop;  // xdg-mime keeps the defaults in $XDG_CONFIG_HOME/mimeapps.list
  Services::setProcess(nullptr);
  const QString photo = picture("holiday photo.jpg", QSize(8, 8));
  const QString record = pictures.filePath("record.txt");

  // (program folder, desktop): gio reads any Exec line the rules allow, so only the blank is tried there.
  const struct {
    const char* folder;
    const char* currentDesktop;  // empty: none recognised
  } rows[] = {{"bin", ""}, {"my album", ""}, {"my album", "GNOME"}};
  QString associated;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.folder) + ", desktop \"" + row.currentDesktop + "\"");
    if (*row.currentDesktop && QStandardPaths::findExecutable("gio").isEmpty()) continue;
    const QString program = pictures.filePath(QString(row.folder) + "/tessaly");
    if (program != associated) {
      QDir().mkpath(QFileInfo(program).absolutePath());
      QFile script(program);
      ASSERT_TRUE(script.open(QIODevice::WriteOnly));
      script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + "'\n");
      script.close();
      script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
      RealInput::activate(Form37);
      setProgram(program);
      RealInput::click(Form37->XP_Button1);
      ASSERT_EQ(Form37->Label2->caption(), "文件关联已设置！");
      associated = program;
    }

    QFile::remove(record);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No session bus to find a GNOME session on; a display named (xdg-open
    // wants one) where no server answers.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + pictures.filePath("no-bus"));
    env.insert("DISPLAY", ":" + QString::number(QCoreApplication::applicationPid() % 10000 + 20000));
    if (*row.currentDesktop) env.insert("XDG_CURRENT_DESKTOP", row.currentDesktop);
    QProcess open;
    open.setProcessEnvironment(env);
    open.start("xdg-open", {photo});
    ASSERT_TRUE(open.waitForFinished(30000));
    EXPECT_EQ(open.exitCode(), 0) << open.readAllStandardError().toStdString();
    // gio starts the program and does not wait for it.
    QString given;
    for (int i = 0; i < 200 && given.isEmpty(); ++i) {
      given = readText(record);
      if (given.isEmpty()) QThread::msleep(50);
    }
    EXPECT_EQ(given.trimmed().toStdString(), photo.toStdString());
  }
}

}  // namespace file_association_test
