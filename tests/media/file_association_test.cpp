// The viewer settings window's "文件关联" on the freedesktop.org folders.
#include <QPushButton>
#include <QStandardPaths>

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

TEST(FileAssociation, ExecQuotesTheProgramByTheDesktopEntryRules) {
  const struct {
    const char* program;
    const char* exec;
  } rows[] = {
      {"/opt/tessaly", R"("/opt/tessaly" %f)"},
      {"/home/u/my album/tessaly", R"("/home/u/my album/tessaly" %f)"},
      {"/a/$HOME/`x`", R"("/a/\\$HOME/\\`x\\`" %f)"},
      {"/a/say \"hi\"", R"("/a/say \\"hi\\"" %f)"},
      {"/a/back\\slash", R"("/a/back\\\\slash" %f)"},
      {"/a/100%/p", R"("/a/100%%/p" %f)"},
  };
  for (const auto& row : rows) EXPECT_EQ(FileAssociation::execLine(row.program), QString(row.exec)) << row.program;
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
  EXPECT_TRUE(entry.contains("\nExec=\"/opt/my album/tessaly\" %f\n")) << entry.toStdString();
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
}

TEST_F(AssociationTest, RealXdgMimeAnswersTheEntryAsTheDefault) {
  if (QStandardPaths::findExecutable("xdg-mime").isEmpty()) GTEST_SKIP() << "xdg-mime is not installed";
  // The generic desktop: xdg-mime keeps its defaults in $XDG_CONFIG_HOME/mimeapps.list.
  for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
    qunsetenv(name);
  Services::setProcess(nullptr);
  RealInput::click(Form37->XP_Button1);
  EXPECT_EQ(Form37->Label2->caption(), "文件关联已设置！");
  const ProcessService::Result r = Services::process().run(
      Services::process().findProgram({"xdg-mime"}), {"query", "default", "image/x-ptt"}, 20000);
  EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), "tessaly-viewer.desktop");
}

}  // namespace file_association_test
