#include <QStandardPaths>

#include "viewer_fixture.h"
#include "platform/system_reason.h"
#include "support/file_size_limit.h"

namespace viewer_operations_test {

class ViewerOperations : public ViewerTest {
 protected:
  QPointF centre() const { return QRectF(viewer->Image1->geometry()).center(); }
  QString wallpaperFile() const {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/change.bmp";
  }
  QByteArray bytes(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(ViewerOperations, ZoomInGrowsByAFifthAroundTheCentreUntilTheLimit) {
  openViewer(picture("p.bmp", {1000, 600}));
  settle();
  const QPointF before = centre();
  viewer->N5Click();
  EXPECT_EQ(viewer->Image1->size(), QSize(1200, 720));
  EXPECT_LE(std::abs(centre().x() - before.x()), 1.0);
  EXPECT_LE(std::abs(centre().y() - before.y()), 1.0);
  EXPECT_FALSE(viewer->Image1->isVisible());
  EXPECT_TRUE(viewer->Timer2->enabled());
  for (int i = 0; i < 30; ++i) viewer->N5Click();
  const QSize limit = viewer->Image1->size();
  EXPECT_GE((limit.width() + limit.height()) / 2, 6000);
  viewer->N5Click();
  EXPECT_EQ(viewer->Image1->size(), limit);
  // Zoom never resamples: the picture keeps its own size.
  EXPECT_EQ(shownSize(), QSize(1000, 600));
}

TEST_F(ViewerOperations, ZoomOutStopsAtAMeanOfAHundredAndCentres) {
  openViewer(picture("p.bmp", {120, 90}));
  settle();
  viewer->Image1->move(3, 4);
  QTest::keyClick(viewer, '-');
  EXPECT_EQ(viewer->Image1->size(), QSize(96, 72));
  EXPECT_EQ(viewer->Image1->pos(), QPoint(464, 348));
  viewer->N6Click();
  EXPECT_EQ(viewer->Image1->size(), QSize(96, 72));
}

TEST_F(ViewerOperations, ZoomInFromBestFitStartsFromTheFittedSize) {
  openViewer(picture("upright.bmp", {600, 900}));
  viewer->N8->trigger();  // best fit
  ASSERT_TRUE(viewer->Image1->isVisible());
  viewer->N5Click();
  EXPECT_FALSE(viewer->N8->isChecked());
  EXPECT_EQ(viewer->Label1->caption(), "900");
  EXPECT_EQ(viewer->Label2->caption(), "600");
  EXPECT_EQ(viewer->Image1->size(), QSize(614, 922));  // from 512 x 768
  EXPECT_EQ(viewer->Image1->pos(), QPoint(205, -77));
  // Actual size from best fit.
  viewer->N8->trigger();
  viewer->N7Click();
  EXPECT_FALSE(viewer->N8->isChecked());
  EXPECT_EQ(viewer->Image1->geometry(), QRect(212, -66, 600, 900));
}

TEST_F(ViewerOperations, RotationIsAnExactQuarterTurn) {
  QImage p(3, 2, QImage::Format_RGB32);
  // a b c
  // d e f
  const QRgb a = qRgb(1, 0, 0), b = qRgb(2, 0, 0), c = qRgb(3, 0, 0), d = qRgb(4, 0, 0), e = qRgb(5, 0, 0),
             f = qRgb(6, 0, 0);
  p.setPixel(0, 0, a), p.setPixel(1, 0, b), p.setPixel(2, 0, c);
  p.setPixel(0, 1, d), p.setPixel(1, 1, e), p.setPixel(2, 1, f);
  openViewer(save("p.bmp", p));
  viewer->N8->trigger();
  viewer->N902->trigger();
  EXPECT_FALSE(viewer->N8->isChecked());
  EXPECT_EQ(shownSize(), QSize(2, 3));
  const QImage turned = viewer->ShownBitmap();
  EXPECT_EQ(turned.pixel(0, 0), d);  // the left column read from the bottom
  EXPECT_EQ(turned.pixel(1, 0), a);
  EXPECT_EQ(turned.pixel(0, 2), f);
  EXPECT_EQ(viewer->PicShow1->pictureSize(), QSize(2, 3));
  EXPECT_TRUE(viewer->Timer1->enabled());
  viewer->N902Click();
  viewer->N902Click();
  viewer->N902Click();
  EXPECT_EQ(viewer->ShownBitmap().convertToFormat(QImage::Format_RGB32), p);
  viewer->N1801Click();
  viewer->N1801Click();
  viewer->N2701Click();
  viewer->N902Click();
  EXPECT_EQ(viewer->ShownBitmap().convertToFormat(QImage::Format_RGB32), p);
}

TEST_F(ViewerOperations, RotationAndSaveUseTheWholePictureOfALargePhoto) {
  openViewer(save("big.bmp", pattern({2400, 1200})));
  EXPECT_EQ(viewer->Image1->picture().image.width(), 1024);  // shown first at the screen's size
  viewer->N902Click();
  EXPECT_EQ(viewer->ShownBitmap().size(), QSize(1200, 2400));
  EXPECT_EQ(viewer->ShownBitmap().pixel(1199, 0), pattern({2400, 1200}).pixel(0, 0));
  viewer->N29Click();
  EXPECT_EQ(QImage(pictures.filePath("big.bmp")).size(), QSize(1200, 2400));
}

TEST_F(ViewerOperations, WallpaperTiledAndCentredOnTheScreenAndRestored) {
  services->wallpaper->currentWallpaper = "file:///usr/share/backgrounds/old.jpg";
  QImage p(100, 80, QImage::Format_RGB32);
  p.fill(Qt::red);
  p.setPixel(0, 0, qRgb(0, 0, 255));
  openViewer(save("p.bmp", p));
  viewer->N22->trigger();  // "平铺"
  ASSERT_EQ(services->wallpaper->setFiles, QStringList{wallpaperFile()});
  QImage shown(wallpaperFile(), "BMP");
  EXPECT_EQ(shown.size(), QSize(1024, 768));
  EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(shown.pixel(100, 80), qRgb(0, 0, 255));
  EXPECT_EQ(shown.pixel(1000, 720), qRgb(0, 0, 255));
  EXPECT_EQ(viewer->Edit2->text(), "file:///usr/share/backgrounds/old.jpg");

  services->wallpaper->currentWallpaper = "file:///tmp/change.bmp";
  viewer->N9->trigger();  // "居中"
  shown = QImage(wallpaperFile(), "BMP");
  EXPECT_EQ(shown.pixel(462, 344), qRgb(0, 0, 255));
  EXPECT_EQ(shown.pixel(461, 344), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(561, 423), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(562, 424), qRgb(0, 0, 0));
  EXPECT_EQ(services->wallpaper->currentAsked, 1);  // the first wallpaper is kept

  viewer->N23->trigger();  // "恢复"
  EXPECT_EQ(services->wallpaper->setFiles.last(), "/usr/share/backgrounds/old.jpg");
  EXPECT_TRUE(services->messages->shown.isEmpty());
}

TEST_F(ViewerOperations, RestoreWithNothingRememberedAndNoPortal) {
  openViewer(picture("p.bmp", {10, 10}));
  viewer->N23Click();
  EXPECT_EQ(services->messages->shown, QStringList{"没有可恢复的墙纸。"});
  EXPECT_TRUE(services->wallpaper->setFiles.isEmpty());
  services->messages->shown.clear();
  services->wallpaper->outcome = WallpaperService::Outcome::NoPortal;
  viewer->N9Click();
  EXPECT_EQ(services->messages->shown, QStringList{"无法设置墙纸：桌面没有提供墙纸服务（xdg-desktop-portal）。"});
  services->messages->shown.clear();
  viewer->N23Click();  // the desktop did not tell its wallpaper either
  EXPECT_EQ(services->messages->shown, QStringList{"没有可恢复的墙纸。"});
}

TEST_F(ViewerOperations, SavingAPasswordPictureWritesItOpen) {
  QImage p(5, 4, QImage::Format_RGB32);
  p.fill(qRgb(10, 20, 30));
  const QString path = pictures.filePath("locked.ptt");
  PttPicture::WritePttPicture(p, 4321, path);
  services->input->replies.push_back({true, "4321"});
  openViewer(path);
  ASSERT_EQ(shownSize(), QSize(5, 4));
  viewer->N29->trigger();
  const PttPicture::Header header = PttPicture::parseHeader(bytes(path));
  EXPECT_EQ(header.lockMark, '2');
  QImage back;
  ASSERT_TRUE(PttPicture::readBytes(bytes(path), back, {}));
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), p);
}

TEST_F(ViewerOperations, AFailedSaveLeavesTheOldFileAsItWas) {
  int written = 0;
  for (const char* name : {"p.jpg", "p.bmp", "p.ptt"}) {
    services->messages->errors.clear();
    const QString path = save(name, pattern({300, 200}));
    const QByteArray before = bytes(path);
    openViewer(path);
    viewer->N1801Click();  // something to save
    {
      FileSizeLimit limit(512);
      viewer->N29->trigger();
    }
    EXPECT_EQ(services->messages->errors.join('|').toStdString(),
              ("无法写入文件：" + path + ": " + systemReason(EFBIG)).toStdString())
        << name;
    EXPECT_EQ(bytes(path), before) << name;
    ++written;  // and no temporary file is left behind
    EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files | QDir::Hidden).size(), written) << name;
    DestroyForms();
  }
}

TEST_F(ViewerOperations, SaveAsWritesTheChosenKindAndRemembersItsExtension) {
  openViewer(picture("p.jpg", {40, 30}));
  const QString out = pictures.filePath("copy");
  services->pickers->files.push_back(out);
  services->pickers->filterIndexes.push_back(2);  // "Bmp file(*.bmp)", a name without an extension
  viewer->N901->trigger();
  EXPECT_EQ(services->pickers->filters.last(), "Jpg file(*.jpg)|*.jpg|Bmp file(*.bmp)|*.bmp|Ptt file(*.ptt)|*.ptt");
  EXPECT_EQ(services->pickers->defaultExts.last(), "jpg");
  EXPECT_TRUE(bytes(out).startsWith("BM"));
  services->pickers->files.push_back(pictures.filePath("copy.ptt"));
  viewer->N901Click();
  EXPECT_EQ(services->pickers->defaultExts.last(), "bmp");
  EXPECT_EQ(PttPicture::parseHeader(bytes(pictures.filePath("copy.ptt"))).width, 40);
  EXPECT_EQ(viewer->SavePictureDialog1DefaultExt, "ptt");
  services->pickers->files.clear();
  viewer->N901Click();  // cancelled
  EXPECT_TRUE(services->messages->errors.isEmpty());
}

TEST_F(ViewerOperations, DeleteAsksRemovesAndShowsTheEntryThatFollowed) {
  picture("a.bmp", {10, 8});
  const QString b = picture("b.bmp", {20, 8});
  picture("c.bmp", {30, 8});
  openViewer(b);
  services->messages->answers = {MessageService::AnswerNo};
  viewer->N30->trigger();
  EXPECT_EQ(services->messages->shown, QStringList{"确定删除该图片吗？"});
  EXPECT_EQ(services->messages->captions, QStringList{"信息"});
  EXPECT_TRUE(QFile::exists(b));
  Form42->Edit2->setText("");  // a manager with nothing to read again: its reload would start the list at 0
  Form42->Show();
  services->messages->answers = {MessageService::AnswerYes};
  viewer->N30Click();
  EXPECT_FALSE(QFile::exists(b));
  EXPECT_EQ(viewer->FileListBox1->entries(), (QStringList{"a.bmp", "c.bmp"}));
  EXPECT_EQ(shownEntry(), "c.bmp");
  EXPECT_EQ(shownSize(), QSize(30, 8));
  EXPECT_EQ(Form42->Edit2->text(), "Quillmere软件");
  // The last entry: the first follows.
  services->messages->answers = {MessageService::AnswerYes};
  viewer->N30Click();
  EXPECT_EQ(shownEntry(), "a.bmp");
}

TEST_F(ViewerOperations, AFileThatCannotBeDeletedStays) {
  const QString a = picture("a.bmp", {10, 8});
  picture("b.bmp", {20, 8});
  openViewer(a);
  QFile::remove(a);
  QDir(pictures.path()).mkdir("a.bmp");  // a folder of that name cannot be removed as a file
  services->messages->answers = {MessageService::AnswerYes};
  viewer->N30Click();
  EXPECT_EQ(services->messages->shown.last(), "无法删除文件：" + a);
  EXPECT_EQ(viewer->FileListBox1->entries(), (QStringList{"a.bmp", "b.bmp"}));
  EXPECT_EQ(shownSize(), QSize(10, 8));
}

TEST_F(ViewerOperations, DeletingTheOnlyPictureEndsTheProgram) {
  const QString only = picture("only.bmp", {10, 8});
  openViewer(only);
  QSignalSpy ends(Form1, &TForm1::programEnds);
  services->messages->answers = {MessageService::AnswerYes};
  viewer->N30Click();
  EXPECT_FALSE(QFile::exists(only));
  EXPECT_EQ(ends.count(), 1);
}

}  // namespace viewer_operations_test
