#include <QCoreApplication>
#include <QImageWriter>
#include <QMenu>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "album_files/whole_read.h"

#include "platform/error.h"
#include "support/damaged_pictures.h"
#include "support/waits.h"
#include "viewer_fixture.h"

namespace viewer_window_test {

TEST_F(ViewerTest, ViewerModeStartsOnTheFileInItsFolderListFullScreen) {
  picture("a1.Jpg", {40, 30});
  const QString b2 = picture("B2.bmp", {20, 10});
  picture("c3.PTT", {8, 6});
  picture("d4.jpeg", {8, 6});
  openViewer(b2);
  EXPECT_EQ(viewer->FileListBox1->entries(), (QStringList{"a1.Jpg", "B2.bmp", "c3.PTT"}));
  EXPECT_EQ(ViewerFileIndex, 1);
  EXPECT_EQ(ViewerFolder, QDir(pictures.path()).absolutePath());
  EXPECT_EQ(shownSize(), QSize(20, 10));
  EXPECT_EQ(viewer->Edit4->text(), "vorn");
  EXPECT_EQ(viewer->geometry(), QRect(0, 0, 1024, 768));
  EXPECT_EQ(viewer->cursor().shape(), Qt::OpenHandCursor);
  // The control bar shows (N26 is checked at start), centred at the bottom.
  EXPECT_TRUE(Form38->isVisible());
  EXPECT_EQ(Form38->geometry(), QRect(256, 735, 513, 25));
  EXPECT_FALSE(Form39->isVisible());  // no background music chosen
  settle();
  EXPECT_EQ(viewer->Image1->geometry(), QRect(502, 379, 20, 10));
  EXPECT_EQ(ViewerDrawRect, QRect(502, 379, 20, 10));
  EXPECT_TRUE(viewer->Timer2->enabled());
  EXPECT_FALSE(viewer->Timer1->enabled());
  // Activating it again changes nothing.
  viewer->Image1->setLeft(3);
  viewer->FormActivate();
  EXPECT_EQ(viewer->Image1->left(), 3);
}

TEST_F(ViewerTest, AMissingCommandLineFileShowsTheErrorOnceAndNothingElse) {
  const QString missing = pictures.filePath("gone.jpg");
  openViewer(missing);
  viewer->FormActivate();  // the error box would activate it again
  EXPECT_EQ(services->messages->errors, QStringList{"Invalid file name - " + missing});
  EXPECT_FALSE(viewer->Image1->hasPicture());
  EXPECT_TRUE(viewer->Edit4->text().isEmpty());
  EXPECT_FALSE(Form38->isVisible());
}

// Started on a picture of a kind the folder list leaves out, the viewer reads
// it by its content: it shows, or says what is wrong with it.
TEST_F(ViewerTest, AFileOfAnotherKindIsTheOnlyEntryAndShowsByItsContent) {
  const QString gif = pictures.filePath("p.gif");
  QFile file(gif);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7"));  // 1 x 1
  file.close();
  picture("a.jpg", {8, 8});
  openViewer(gif);
  EXPECT_EQ(viewer->FileListBox1->entries(), QStringList{"p.gif"});
  EXPECT_EQ(shownSize(), QSize(1, 1));
  EXPECT_TRUE(services->messages->errors.isEmpty());
}

TEST_F(ViewerTest, ADamagedPictureOnTheCommandLineShowsItsErrorAndNothingElse) {
  const QString png = pictures.filePath("huge.png");
  QFile file(png);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pngClaiming(65500, 65500));
  file.close();
  openViewer(png);
  // The reader's own text, in the language of Qt's texts (the program's start
  // installs Chinese ones).
  EXPECT_EQ(services->messages->errors, QStringList{QCoreApplication::translate("QImageReader", "Unable to read image data")});
  EXPECT_FALSE(viewer->Image1->hasPicture());
}

// Pictures cut short, headers that point past their data or claim more than
// can be decoded: each loaded by the viewer gives the error of its kind, and
// the viewer keeps the picture it showed.
TEST_F(ViewerTest, ADamagedPictureIsReportedAndThePictureShownStays) {
  openViewer(picture("good.jpg", {40, 30}));
  std::vector<DamagedPicture> cases = damagedPictures();
  for (const DamagedPicture& c : damagedPngPictures()) cases.push_back(c);
  cases.push_back({"bomb.gif", gifScreen(9985, 12800), "GIF image is not valid"});
  for (const DamagedPicture& c : cases) {
    const QString path = pictures.filePath(c.name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    QString message = "(no error)";
    try {
      viewer->LoadViewerPicture(path, Tform27::BothTargets);
    } catch (const Error& e) {
      message = e.message();
    }
    EXPECT_EQ(message, c.message) << c.name;
    EXPECT_EQ(shownSize(), QSize(40, 30)) << c.name;
  }
}

TEST_F(ViewerTest, ExtensionsInAnyCaseLoadByTheirKind) {
  const struct {
    const char* name;
    QSize size;
  } files[] = {{"a.JPG", {11, 7}}, {"b.jPg", {12, 7}}, {"c.bMp", {13, 7}}, {"d.PTT", {14, 7}}, {"e.pTt", {15, 7}}};
  for (const auto& f : files) picture(f.name, f.size);
  openViewer(pictures.filePath("a.JPG"));
  for (const auto& f : files) {
    EXPECT_EQ(shownEntry(), f.name);
    EXPECT_EQ(shownSize(), f.size) << f.name;
    viewer->N1Click();
  }
  EXPECT_EQ(shownEntry(), "a.JPG");
}

// A 3000 x 500 picture on a 1024 x 768 window, dragged with the mouse.
TEST_F(ViewerTest, AWidePictureIsDraggedSidewaysOnlyAndNeverUncoversAnEdge) {
  openViewer(save("wide.bmp", pattern({3000, 500})));
  settle();
  ASSERT_EQ(viewer->Image1->geometry(), QRect(-988, 134, 3000, 500));
  QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(500, 300));
  EXPECT_EQ(viewer->cursor().shape(), Qt::ClosedHandCursor);
  EXPECT_FALSE(viewer->Timer2->enabled());
  QTest::mouseMove(viewer, QPoint(2500, 100));
  EXPECT_EQ(viewer->Image1->pos(), QPoint(0, 134));
  QTest::mouseMove(viewer, QPoint(-2500, 700));
  EXPECT_EQ(viewer->Image1->pos(), QPoint(-1976, 134));
  EXPECT_EQ(ViewerDrawRect, QRect(-1976, 134, 3000, 500));
  QTest::mouseMove(viewer, QPoint(400, 300));
  EXPECT_EQ(viewer->Image1->pos(), QPoint(-1088, 134));
  QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(400, 300));
  EXPECT_EQ(viewer->cursor().shape(), Qt::OpenHandCursor);
  EXPECT_TRUE(viewer->Timer2->enabled());
  QTest::mouseMove(viewer, QPoint(100, 300));  // released: no drag
  EXPECT_EQ(viewer->Image1->pos(), QPoint(-1088, 134));
}

// Stripes four pixels wide, 3000 x 2000: a screen decode enlarged shows them
// grey; and whether the viewer shows them sharp.
QString writeStripes(const QString& path) {
  QImage stripes(3000, 2000, QImage::Format_RGB32);
  for (int y = 0; y < stripes.height(); ++y)
    for (int x = 0; x < stripes.width(); ++x) stripes.setPixel(x, y, (x / 4) % 2 ? qRgb(250, 250, 250) : qRgb(0, 0, 0));
  QImageWriter writer(path, "jpeg");
  writer.setQuality(95);
  EXPECT_TRUE(writer.write(stripes));
  return path;
}
bool stripesSharp(Tform27* viewer) {
  const QImage shown = viewer->grab().toImage();
  for (int x = 100; x < 140; ++x) {
    const int expected = ((x - ViewerDrawRect.left()) / 4) % 2 ? 250 : 0;
    const int at = (x - ViewerDrawRect.left()) % 4;  // away from the stripes' edges
    if ((at == 1 || at == 2) && std::abs(QColor(shown.pixel(x, 384)).red() - expected) > 40) return false;
  }
  return true;
}

// At actual size a large photo is drawn from the part on the screen decoded
// at its own scale; a drag past that part decodes the part it shows then, a
// zoom the part at its scale. The whole picture is never decoded for it.
TEST_F(ViewerTest, ALargePhotoIsDrawnFromThePartOnTheScreenAtTheScaleShown) {
  openViewer(writeStripes(pictures.filePath("stripes.jpg")));
  settle();
  ASSERT_EQ(ViewerDrawRect, QRect(-988, -616, 3000, 2000));
  const auto visiblePart = [&] { return QRect(-ViewerDrawRect.topLeft(), viewer->size()); };
  const auto sharp = [&] { return stripesSharp(viewer); };
  const auto partCovers = [&](QRect needed) {
    const ViewerPictures::Part* part = viewer->DrawnPart();
    return part && part->rect.contains(needed);
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return partCovers(visiblePart()); }, kWaitMs));
  EXPECT_EQ(viewer->DrawnPart()->image.size(), viewer->DrawnPart()->rect.size());
  EXPECT_LT(viewer->DrawnPart()->rect.width(), 3000);
  EXPECT_TRUE(sharp());
  EXPECT_LT(viewer->DrawnBitmap().width(), 3000);

  QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(500, 300));
  QTest::mouseMove(viewer, QPoint(900, 500));
  QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(900, 500));
  ASSERT_EQ(ViewerDrawRect.topLeft(), QPoint(-588, -416));
  ASSERT_TRUE(QTest::qWaitFor([&] { return partCovers(visiblePart()); }, kWaitMs));
  EXPECT_TRUE(sharp());

  viewer->N6Click();  // four fifths
  viewer->Timer2Timer();
  ASSERT_EQ(ViewerDrawRect.size(), QSize(2400, 1600));
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->DrawnPart() != nullptr; }, kWaitMs));
  const ViewerPictures::Part* part = viewer->DrawnPart();
  EXPECT_NEAR(part->image.width(), (part->rect & QRect(0, 0, 3000, 2000)).width() * 0.8, 1);
  EXPECT_LT(viewer->DrawnBitmap().width(), 3000);
}

// A large JPEG opened or stepped to at its own size shows the part on the
// screen, sharp, before any decode of the whole picture; its screen decode
// follows on the worker, or at once when something needs it first (best fit).
// One damaged is refused when it opens, as before.
TEST_F(ViewerTest, ALargePhotoAtItsOwnSizeShowsThePartOnTheScreenFirst) {
  writeStripes(pictures.filePath("b.jpg"));
  // Cut short below the part on the screen.
  QFile cut(writeStripes(pictures.filePath("c.jpg")));
  ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
  ASSERT_TRUE(cut.resize(cut.size() * 9 / 10));
  cut.close();
  openViewer(writeStripes(pictures.filePath("a.jpg")));
  const QSize fitted = ViewerPictures::fitSize({3000, 2000}, viewer->size());
  const auto partFirst = [&] {
    settle();  // the event loop has not run: nothing decoded on the worker yet
    const ViewerPictures::Part* part = viewer->DrawnPart();
    EXPECT_TRUE(part && part->rect.contains(QRect(-ViewerDrawRect.topLeft(), viewer->size())));
    EXPECT_TRUE(viewer->Image1->picture().image.isNull());
    EXPECT_EQ(shownSize(), QSize(3000, 2000));
    EXPECT_TRUE(stripesSharp(viewer));
  };
  partFirst();
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->Image1->picture().image.size() == fitted; }, kWaitMs));
  EXPECT_NE(viewer->DrawnPart(), nullptr);
  EXPECT_TRUE(stripesSharp(viewer));

  QTest::keyClick(viewer, Qt::Key_Space);  // the next picture
  ASSERT_EQ(shownEntry(), "b.jpg");
  partFirst();
  QTest::keyClick(viewer, Qt::Key_0);  // best fit, before the screen decode came
  EXPECT_TRUE(viewer->Image1->isVisible());
  EXPECT_EQ(viewer->Image1->picture().image.size(), fitted);

  // The one cut short is refused as it opens, as before: the picture shown stays.
  QTest::keyClick(viewer, Qt::Key_0);  // its own size again
  QTest::keyClick(viewer, Qt::Key_Space);
  EXPECT_EQ(services->messages->errors, QStringList{"JPEG error #43"});
  EXPECT_EQ(viewer->Image1->picture().image.size(), fitted);
}

// The opens of picture files, in order, each with whether the GUI thread made
// it; an open of `held` waits (at most kWaitMs) until it is let go, as on a
// slow disk.
class PictureOpens {
 public:
  explicit PictureOpens(QString held) {
    std::lock_guard lock(mutex());
    state() = State();
    state().held = std::move(held);
    WholeRead::setFault(&look);
  }
  ~PictureOpens() {
    letGo();
    WholeRead::setFault(nullptr);
  }
  void letGo() {
    {
      std::lock_guard lock(mutex());
      state().held.clear();
    }
    changed().notify_all();
  }
  struct Open {
    QString name;
    bool gui;
    bool operator==(const Open&) const = default;
  };
  static std::vector<Open> opens() {
    std::lock_guard lock(mutex());
    return state().opens;
  }
  static bool holding() {
    std::lock_guard lock(mutex());
    return state().holding;
  }

 private:
  struct State {
    QString held;
    std::vector<Open> opens;
    bool holding = false;
  };
  static WholeRead::Fault look(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (!name.endsWith(QLatin1String(".jpg"))) return {};
    std::unique_lock lock(mutex());
    state().opens.push_back({name, QThread::currentThread() == qApp->thread()});
    if (name == state().held) {
      state().holding = true;
      changed().wait_for(lock, std::chrono::milliseconds(kWaitMs), [] { return state().held.isEmpty(); });
      state().holding = false;
    }
    return {};
  }
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::condition_variable& changed() {
    static std::condition_variable c;
    return c;
  }
  static State& state() {
    static State s;
    return s;
  }
};

// After a step the worker decodes the next picture before the screen decode
// of the picture shown: a person stepping on waits for no other decode. Best
// fit before that screen decode began makes it at once, not after the next
// picture's.
TEST_F(ViewerTest, AStepDecodesTheNextPictureBeforeTheScreenDecodeOfTheOneShown) {
  writeStripes(pictures.filePath("b.jpg"));
  writeStripes(pictures.filePath("c.jpg"));
  openViewer(writeStripes(pictures.filePath("a.jpg")));
  settle();
  const QSize fitted = ViewerPictures::fitSize({3000, 2000}, viewer->size());
  // The first picture's decodes have ended: its screen decode came.
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->Image1->picture().image.size() == fitted; }, kWaitMs));

  PictureOpens opens(QStringLiteral("c.jpg"));
  QTest::keyClick(viewer, Qt::Key_Space);
  ASSERT_EQ(shownEntry(), "b.jpg");
  settle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return PictureOpens::holding(); }, kWaitMs));
  // b.jpg came decoded ahead; the worker went on to c.jpg first.
  EXPECT_EQ(PictureOpens::opens(), (std::vector<PictureOpens::Open>{{"c.jpg", false}}));

  QTest::keyClick(viewer, Qt::Key_0);  // best fit, while c.jpg is still read
  EXPECT_TRUE(viewer->Image1->isVisible());
  EXPECT_EQ(viewer->Image1->picture().image.size(), fitted);
  EXPECT_EQ(PictureOpens::opens(), (std::vector<PictureOpens::Open>{{"c.jpg", false}, {"b.jpg", true}}));
  opens.letGo();

  // The next step shows c.jpg decoded ahead; b.jpg is not decoded again.
  QTest::keyClick(viewer, Qt::Key_0);  // its own size again
  QTest::keyClick(viewer, Qt::Key_Space);
  ASSERT_EQ(shownEntry(), "c.jpg");
  settle();
  EXPECT_EQ(shownSize(), QSize(3000, 2000));
  const std::vector<PictureOpens::Open> later = PictureOpens::opens();
  EXPECT_EQ(std::count(later.begin(), later.end(), PictureOpens::Open{"b.jpg", false}), 0);
}

// A 64-megapixel photo shows fitted and at its own size; only what needs
// the whole picture (a quarter turn) says it is too large, and the picture
// stays.
TEST_F(ViewerTest, APhotoTooLargeToDecodeWholeShowsAndOnlyATurnIsRefused) {
  QImage image(8000, 8000, QImage::Format_Grayscale8);
  for (int y = 0; y < image.height(); ++y) memset(image.scanLine(y), y < 4000 ? 40 : 210, 8000);
  ASSERT_TRUE(image.save(pictures.filePath("64mp.jpg"), "JPG", 50));
  openViewer(pictures.filePath("64mp.jpg"));
  settle();
  EXPECT_TRUE(services->messages->errors.isEmpty());
  EXPECT_EQ(shownSize(), QSize(8000, 8000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->DrawnPart() != nullptr; }, kWaitMs));
  const QImage shown = viewer->grab().toImage();
  EXPECT_NEAR(QColor(shown.pixel(512, 300)).red(), 40, 8);
  EXPECT_NEAR(QColor(shown.pixel(512, 500)).red(), 210, 8);
  // A slide show without stretching starts from the centre at its own scale
  // (also when it starts before the screen decode came).
  viewer->N3->trigger();
  EXPECT_EQ(viewer->PicShow1->pictureSize(), QSize(1024, 768));
  EXPECT_NEAR(viewer->PicShow1->picture().pixelColor(512, 383).red(), 40, 8);
  EXPECT_NEAR(viewer->PicShow1->picture().pixelColor(512, 384).red(), 210, 8);
  viewer->N18Click();
  viewer->N8->trigger();  // best fit
  EXPECT_EQ(viewer->Image1->picture().image.size(), QSize(768, 768));
  viewer->N902->trigger();
  EXPECT_EQ(services->messages->errors, QStringList{"图片太大，无法显示（8000 × 8000 像素）。"});
  EXPECT_EQ(shownSize(), QSize(8000, 8000));
  EXPECT_TRUE(viewer->Image1->hasPicture());
}

TEST_F(ViewerTest, ASmallPictureDoesNotMoveAndAutoPlayKeepsTheMouseOff) {
  openViewer(picture("small.bmp", {500, 500}));
  settle();
  const QPoint at = viewer->Image1->pos();
  QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(500, 300));
  QTest::mouseMove(viewer, QPoint(700, 500));
  QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(700, 500));
  EXPECT_EQ(viewer->Image1->pos(), at);

  viewer->N27Click();  // auto play
  viewer->RestoreSystemCursors();
  QTest::mousePress(viewer, Qt::LeftButton, {}, QPoint(500, 300));
  EXPECT_EQ(viewer->cursor().shape(), Qt::ArrowCursor);
  QTest::mouseMove(viewer, QPoint(700, 500));
  QTest::mouseRelease(viewer, Qt::LeftButton, {}, QPoint(700, 500));
  EXPECT_EQ(viewer->Image1->pos(), at);
  EXPECT_EQ(viewer->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ViewerTest, ARightPressGivesTheArrowBackAndOpensTheMenu) {
  openViewer(picture("a.bmp", {50, 50}));
  EXPECT_EQ(viewer->cursor().shape(), Qt::OpenHandCursor);
  EXPECT_FALSE(PopupMenus::autoPopup("Tform27", "PopupMenu1"));
  QTest::mousePress(viewer, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(viewer->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(viewer->PopupMenu1->isVisible());
  viewer->PopupMenu1->hide();
  // Its items, captions and check marks as they start.
  QStringList captions;
  for (QAction* a : viewer->PopupMenu1->actions()) captions << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(captions, (QStringList{"下一图像", "上一图像", "幻灯片播放", "自动播放", "-", "放大", "缩小", "实际大小",
                                   "最适合缩放", "旋转图像", "-", "控制栏", "保存", "另存为...", "设为墙纸", "-",
                                   "删除", "帮助", "退出"}));
  EXPECT_TRUE(viewer->N26->isChecked());
  EXPECT_TRUE(viewer->N151->isChecked());
  // Any change of an item gives the arrow back too.
  viewer->SetHandCursor(false);
  viewer->N26->setChecked(false);
  EXPECT_EQ(viewer->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ViewerTest, HandCursorFilesOfTheProgramFolderAreUsed) {
  // A 4 x 4 cursor with its hot spot at (2, 3), in the icon file layout.
  QImage hand(4, 4, QImage::Format_ARGB32);
  hand.fill(Qt::black);
  QByteArray ico;
  {
    QBuffer buffer(&ico);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(hand.save(&buffer, "ICO"));
  }
  ico[2] = 2;   // a cursor resource
  ico[10] = 2;  // hot spot x
  ico[12] = 3;  // hot spot y
  album.writeFile("\\hand2.cur", ico);
  openViewer(picture("a.bmp", {50, 50}));
  viewer->SetHandCursor(true);
  EXPECT_EQ(viewer->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(viewer->cursor().hotSpot(), QPoint(2, 3));
  EXPECT_EQ(Form38->cursor().shape(), Qt::BitmapCursor);
  viewer->SetHandCursor(false);  // no hand1.cur: Qt's open hand
  EXPECT_EQ(viewer->cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(ViewerTest, ADoubleClickHandsOverToTheManagerInViewerModeOnly) {
  openViewer(picture("a.bmp", {50, 50}));
  viewer->N27Click();
  QTest::mouseDClick(viewer, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_FALSE(viewer->isVisible());
  EXPECT_TRUE(Form42->isVisible());
  EXPECT_FALSE(Form38->isVisible());
  EXPECT_TRUE(ControlBarWasVisible);
  EXPECT_FALSE(MusicBarWasVisible);
  EXPECT_FALSE(viewer->Timer4->enabled());
  EXPECT_EQ(viewer->Edit4->text(), "vorn");  // hidden, not closed
}

TEST_F(ViewerTest, ClosingInViewerModeEndsTheProgram) {
  openViewer(picture("a.bmp", {50, 50}));
  QSignalSpy ends(Form1, &TForm1::programEnds);
  viewer->N27Click();
  viewer->Close();
  EXPECT_EQ(ends.count(), 1);
  EXPECT_EQ(Form38->FlatSpeedButton7->caption(), "|>");
  EXPECT_FALSE(Form38->isVisible());
  EXPECT_TRUE(viewer->Edit4->text().isEmpty());
}

TEST_F(ViewerTest, PreferencesOfTheUserAreAppliedAtActivation) {
  setPref("comm", 0);
  setPref("picshow1", 2);
  setPref("picshow2", 1);
  setPref("picshow3", 7);
  setPref("play", 0);
  openViewer(picture("a.bmp", {50, 50}));
  EXPECT_FALSE(viewer->N26->isChecked());
  EXPECT_FALSE(Form38->isVisible());
  EXPECT_TRUE(viewer->PicShow1->Stretch());
  EXPECT_FALSE(viewer->PicShow1->StretchFine());
  EXPECT_TRUE(viewer->N20->isChecked());
  EXPECT_TRUE(viewer->N110->isChecked());
  EXPECT_FALSE(viewer->N151->isChecked());
  EXPECT_EQ(viewer->Timer3->interval(), 60000);
  EXPECT_EQ(Form39->FlatSpeedButton7->caption(), "|>");
}

}  // namespace viewer_window_test
