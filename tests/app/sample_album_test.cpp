// The sample album the README starts says what it opens: the items a main
// button or title opens are of the season its caption names ("四季杂谈": one
// of each season), and a main picture shows the first photo of the pages it
// opens, all of one season. Opened for design as it ships, its window
// settings save.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>

#include "album_files/album_path.h"
#include "album_files/gbk_file.h"
#include "album_files/ini_file.h"
#include "app_fixture.h"
#include "dialogs/window_settings_window.h"
#include "platform/edit.h"
#include "platform/gbk.h"
#include "platform/page_control.h"
#include "support/folder_copy.h"

namespace sample_album_test {

const QString kRoot = QStringLiteral(TESSALY_SAMPLE_ALBUM);
const QString kSeasons = QStringLiteral("春夏秋冬");

// The season of an item as its text says it: its title ("秋山13") and the line
// after it ("这是秋天的…") name the same one; an empty string otherwise.
QString seasonOfItem(const QString& code, int page, int item) {
  QString text;
  if (!Gbk::readFile(AlbumPath::resolve(kRoot, QStringLiteral("\\DATA\\%1%2%3.txt").arg(page).arg(code).arg(item)),
                     text))
    return {};
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  if (lines.size() < 2 || lines[0].isEmpty() || !lines[1].startsWith(QStringLiteral("这是") + lines[0][0]))
    return {};
  return lines[0].left(1);
}

// The seasons of the items of one link file's pages, in order.
QStringList seasonsOf(const QString& code, int items) {
  QStringList seasons;
  for (int page = 1; page <= 2; ++page)
    for (int item = 1; item <= items; ++item) seasons << seasonOfItem(code, page, item);
  return seasons;
}

QColor bandColour(const QString& file) {
  const QImage picture(file);
  return picture.pixelColor(picture.width() * 4 / 100, picture.height() * 95 / 100);
}

bool closeTo(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
         std::abs(a.blue() - b.blue()) <= 24;
}

TEST(SampleAlbum, ButtonsAndTitlesOpenTheSeasonTheirCaptionNames) {
  const IniFile project(kRoot + "/sys.dat");
  // Main button n opens its own pages and, through the association, those of
  // main picture n; title n its own.
  const struct {
    const char* section;
    QStringList codes;
    int items;
  } controls[] = {{"sbutton1", {"b10000", "c10000"}, 4}, {"sbutton2", {"b20000", "c20000"}, 4},
                  {"sbutton3", {"b30000", "c30000"}, 4}, {"slabel1", {"l10000"}, 4},
                  {"slabel2", {"l20000"}, 4}};
  for (const auto& c : controls) {
    const QString caption = project.ReadString(c.section, "caption", QString());
    SCOPED_TRACE((QString(c.section) + " " + caption).toStdString());
    ASSERT_EQ(project.ReadString(c.section, "visible", QString()), "true");
    for (const QString& code : c.codes) {
      const QStringList seasons = seasonsOf(code, code.startsWith('c') ? 6 : c.items);
      if (caption == QStringLiteral("四季杂谈")) {
        EXPECT_EQ(QSet<QString>(seasons.begin(), seasons.begin() + 4), (QSet<QString>{"春", "夏", "秋", "冬"}));
      } else {
        ASSERT_TRUE(kSeasons.contains(caption.left(1)));
        EXPECT_EQ(seasons, QStringList(seasons.size(), caption.left(1))) << code.toStdString();
      }
    }
  }
}

TEST(SampleAlbum, MainPicturesShowTheFirstPhotoOfTheirPages) {
  const IniFile project(kRoot + "/sys.dat");
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    const QString section = QStringLiteral("spicture%1").arg(n);
    ASSERT_EQ(project.ReadString(section, "visible", QString()), "true");
    const QString shown = AlbumPath::resolve(kRoot, project.ReadString(section, "picture", QString()));
    const IniFile links(AlbumPath::resolve(kRoot, QStringLiteral("\\DATA\\spicture%1.ini").arg(n)));
    const QString first = AlbumPath::resolve(kRoot, links.ReadString("picture1", "line1", QString()));
    EXPECT_TRUE(closeTo(bandColour(shown), bandColour(first)));
    const QStringList seasons = seasonsOf(QStringLiteral("c%1").arg(n * 10000), 6);
    EXPECT_FALSE(seasons.first().isEmpty());
    EXPECT_EQ(seasons, QStringList(seasons.size(), seasons.first()));
  }
}

// The sample album opened for design as it ships: "窗体设置" → "主窗体" from
// the designer's menu bar, a new width typed, "确  定" clicked. The key is
// written, with no word about a display time of a window the album does not show.
TEST_F(AppTest, SampleAlbumSavesTheMainWindowSettings) {
  AlbumFixture copy;
  FolderCopy::copyTree(kRoot, copy.root());
  IniFile(copy.path("\\sys.dat")).WriteString("sys", "keep", "false");
  qputenv("TESSALY_ALBUM", copy.root().toLocal8Bit());
  createAndStart();
  endStart();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form6));

  QMenuBar* bar = Form6->MainMenu1;
  QAction* windows = nullptr;
  for (QAction* a : bar->actions())
    if (a->text() == QStringLiteral("窗体设置")) windows = a;
  ASSERT_TRUE(windows && windows->menu());
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(windows).center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(windows->menu()));
  QTest::mouseClick(windows->menu(), Qt::LeftButton, {}, windows->menu()->actionGeometry(Form6->Form31).center());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form5));
  ASSERT_EQ(Form5->PageControl1->tabIndex(), 2);

  QLineEdit* width = Form5->Edit12->lineEdit();
  ASSERT_TRUE(width->isEnabled());
  QTest::mouseDClick(width, Qt::LeftButton, {}, width->rect().center());
  QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(width, QStringLiteral("700"));
  QTest::mouseClick(Form5->BitBtn1, Qt::LeftButton, {}, Form5->BitBtn1->rect().center());

  EXPECT_TRUE(services->messages->shown.isEmpty()) << services->messages->shown.join("; ").toStdString();
  EXPECT_FALSE(Form5->isVisible());
  const IniFile project(copy.path("\\sys.dat"));
  EXPECT_EQ(project.ReadString("form3", "width", QString()), "700");
  // The end window stays off, with its time.
  EXPECT_EQ(project.ReadString("form5", "visible", QString()), "0");
  EXPECT_EQ(project.ReadString("form5", "timer1", QString()), "3000");
}

}  // namespace sample_album_test
