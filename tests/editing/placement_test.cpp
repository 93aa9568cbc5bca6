// Placing the pending control with presses and releases on the main window's
// background.
#include "designer/palette_allocation.h"
#include "editing/control_placement.h"
#include "editing/editing_fixture.h"
#include "platform/timer.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include "album_files/event_deadline.h"
#include "album_files/small_files.h"
#include "support/real_input.h"
#include "support/stalled_disk.h"

namespace placement_test {

class PlacementTest : public EditingTest {
 protected:
  void pend(const QString& kind) {
    PendingControl::set(kind);
    MouseOverlay::bringToFront();
  }
  QByteArray project() const { return album_.read("\\sys.dat"); }

  // Two placements while the disk holds the saves' syncs or renames (`what`)
  // of sys.dat and bak.dat: the second is made while the first's save is
  // held; both take effect at once and are saved, with their undo copies.
  void placeTwiceWhileTheDiskHolds(int what, const QString& first, const QString& second) {
    StalledDisk disk({"sys.dat", "bak.dat"}, what);
    QEventLoop loop;
    int placed = 0;
    HeldTicker ticker(disk);
    const auto placeAt = [&](const QString& kind, QPoint at) {
      pend(kind);
      RealInput::press(form_->Image2, Qt::LeftButton, at);
      RealInput::release(form_->Image2, Qt::LeftButton, at);
      ++placed;
    };
    QTimer::singleShot(0, [&] { placeAt(first, {70, 30}); });
    QTimer meanwhile;
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
      if (placed == 1 && disk.holding() > 0) placeAt(second, {70, 90});
    });
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
      if (placed == 2 && SmallFiles::writerIdle()) loop.quit();
    });
    meanwhile.start(30);
    done.start(5);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(placed, 2);
    EXPECT_EQ(disk.timedOut(), 0) << "the GUI thread waited for the disk";
    EXPECT_GE(ticker.held(), 10);
    const QByteArray saved = project();
    for (const QString& section : {first, second}) {
      EXPECT_TRUE(saved.contains("[" + section.toLatin1() + "]\r\nvisible=true\r\n")) << saved.toStdString();
      EXPECT_EQ(key(section, "visible"), "true");
    }
    EXPECT_TRUE(saved.startsWith("[sys]\r\nkeep=false\r\n")) << saved.left(40).toStdString();
    EXPECT_EQ(bakKey(first, "visible"), "true");  // the state before the second placement
    EXPECT_EQ(bakKey(second, "visible"), "false");
    EXPECT_EQ(disk.heldFor("bak.dat"), 2);
    EXPECT_GE(disk.heldFor("sys.dat"), 1);
    EXPECT_LE(disk.heldFor("sys.dat"), 4);
  }
};

TEST_F(PlacementTest, AllocatedSubPictureIsPlacedAtThePressUnderOneBackup) {
  IniRows rows = freeFamilies();
  start(rows);
  for (int n = 1; n <= 20; ++n) album_.writePicture(QStringLiteral("\\DATA\\pic\\%1.jpg").arg(n), QSize(30, 30), Qt::blue);
  PaletteAllocation::run(ControlFamilies::Kind::SubPicture);
  ASSERT_EQ(PendingControl::value(), "picture1");
  ASSERT_TRUE(MouseOverlay::inFront());

  QTest::mousePress(form_->Image2, Qt::LeftButton, {}, QPoint(210, 95));
  Image* picture = form_->Image18;
  EXPECT_FALSE(picture->isHidden());
  EXPECT_EQ(picture->geometry(), QRect(210, 95, 58, 58));
  EXPECT_EQ(key("picture1", "visible"), "true");
  EXPECT_EQ(key("picture1", "height"), "58");
  EXPECT_EQ(key("picture1", "width"), "58");
  EXPECT_EQ(key("picture1", "top"), "95");
  EXPECT_EQ(key("picture1", "left"), "210");
  // The backup holds the allocation's defaults, still free.
  EXPECT_EQ(bakKey("picture1", "visible"), "false");
  EXPECT_EQ(bakKey("picture1", "picture"), key("picture1", "picture"));
  EXPECT_TRUE(undo()->isEnabled());

  const QByteArray snapshot = album_.read("\\bak.dat");
  QTest::mouseRelease(form_->Image2, Qt::LeftButton, {}, QPoint(210, 95));
  EXPECT_EQ(album_.read("\\bak.dat"), snapshot);  // one backup for press and release
  EXPECT_EQ(PendingControl::value(), "");
  EXPECT_FALSE(MouseOverlay::inFront());
  EXPECT_EQ(key("form3", "top"), QString::number(form_->Top()));
}

TEST_F(PlacementTest, TitleTakesItsStyleAndTheSizeItsCaptionGives) {
  start(freeFamilies());
  pend("slabel3");
  // Only the right button cancels: a middle press places.
  QTest::mousePress(form_->Image2, Qt::MiddleButton, {}, QPoint(70, 30));
  Label* title = form_->Label3;
  EXPECT_FALSE(title->isHidden());
  EXPECT_EQ(title->caption(), "Slabel3");
  EXPECT_EQ(title->color(), 15780518);
  EXPECT_FALSE(title->transparent());
  EXPECT_EQ(title->pos(), QPoint(70, 30));
  EXPECT_EQ(title->size(), title->textExtent());
  EXPECT_EQ(key("slabel3", "visible"), "true");
  EXPECT_EQ(key("slabel3", "height"), QString::number(title->height()));
  EXPECT_EQ(key("slabel3", "width"), QString::number(title->width()));
  EXPECT_EQ(key("slabel3", "top"), "30");
  EXPECT_EQ(key("slabel3", "left"), "70");
}

TEST_F(PlacementTest, FramesAndDecorationPicturesArePlacedAtTheRelease) {
  start(freeFamilies());
  struct Case {
    const char* kind;
    Control* (*control)(TForm3&);
    QSize size;
  } cases[] = {
      {"shape1", [](TForm3& f) -> Control* { return f.Shape2; }, QSize(65, 65)},
      {"pic2", [](TForm3& f) -> Control* { return f.Image4; }, QSize(48, 48)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    pend(c.kind);
    undo()->setEnabled(false);
    press(form_->Image2, QPoint(40, 60));
    EXPECT_TRUE(c.control(*form_)->isHidden());
    EXPECT_FALSE(undo()->isEnabled());  // nothing written at the press
    moveTo(form_->Image2, QPoint(200, 150), Qt::LeftButton);
    release(form_->Image2, QPoint(330, 210));
    Control* control = c.control(*form_);
    EXPECT_FALSE(control->isHidden());
    EXPECT_EQ(control->geometry(), QRect(QPoint(330, 210), c.size));
    EXPECT_EQ(key(c.kind, "top"), "210");
    EXPECT_EQ(key(c.kind, "left"), "330");
    // The backup came before the release's first write.
    EXPECT_TRUE(undo()->isEnabled());
    EXPECT_EQ(bakKey(c.kind, "visible"), "false");
    EXPECT_EQ(bakKey("form3", "top", "none"), c.kind == QLatin1String("shape1") ? "none" : key("form3", "top"));
  }
}

TEST_F(PlacementTest, RightPressCancelsWithoutBackup) {
  start(freeFamilies());
  album_.writeFile("\\bak.dat", "earlier");
  undo()->setEnabled(true);
  pend("spicture2");
  PendingControl::setMainButtonCaption("Sbutton2");
  PendingControl::setSubButtonCaption("Button5");

  press(form_->Image2, QPoint(50, 50), Qt::RightButton);
  EXPECT_TRUE(form_->Image9->isHidden());
  EXPECT_TRUE(form_->SpeedButton2->isHidden());
  EXPECT_TRUE(form_->SpeedButton15->isHidden());
  EXPECT_EQ(PendingControl::mainButtonCaption(), PendingControl::kMainButtonIdle);
  EXPECT_EQ(PendingControl::subButtonCaption(), PendingControl::kSubButtonIdle);
  release(form_->Image2, QPoint(50, 50), Qt::RightButton);
  EXPECT_EQ(PendingControl::value(), "");
  EXPECT_FALSE(MouseOverlay::inFront());
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_TRUE(undo()->isEnabled());
  EXPECT_FALSE(redo()->isEnabled());
  EXPECT_EQ(key("spicture2", "visible"), "false");
}

TEST_F(PlacementTest, ButtonSlotsPlaceTheirButtonAndGoIdle) {
  start(freeFamilies());
  PendingControl::set("button4");
  PendingControl::setSubButtonCaption("Button4");
  MouseOverlay::bringToFront();
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(120, 140));
  SpeedButton* button = form_->SpeedButton14;
  EXPECT_FALSE(button->isHidden());
  EXPECT_EQ(button->caption(), "Button4");
  EXPECT_EQ(button->geometry(), QRect(120, 140, 80, 40));
  EXPECT_EQ(PendingControl::subButtonCaption(), PendingControl::kSubButtonIdle);
  EXPECT_EQ(key("button4", "visible"), "true");
  EXPECT_EQ(key("button4", "height"), "40");
  EXPECT_EQ(key("button4", "width"), "80");

  // A main-button slot left waiting is placed by the next press whatever is pending.
  PendingControl::setMainButtonCaption("Sbutton1");
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(10, 20));
  EXPECT_EQ(form_->SpeedButton1->geometry(), QRect(10, 20, 80, 40));
  EXPECT_EQ(form_->SpeedButton1->caption(), "Sbutton1");
  EXPECT_EQ(PendingControl::mainButtonCaption(), PendingControl::kMainButtonIdle);
}

TEST_F(PlacementTest, PlayModePlacesAndWritesNothing) {
  IniRows rows = freeFamilies();
  start(rows);
  IniFile(album_.path("\\sys.dat")).WriteString("sys", "keep", "true");
  const QByteArray before = project();
  pend("picture1");
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_TRUE(form_->Image18->isHidden());
  EXPECT_EQ(project(), before);
  EXPECT_EQ(PendingControl::value(), "picture1");
  EXPECT_FALSE(album_.read("\\bak.dat").size());
}

TEST_F(PlacementTest, BackgroundReleaseStoresTheWindowAndOutlinesTheClientArea) {
  start({{"form3", "cango", "1"}});
  Form6->N16->setChecked(true);
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_EQ(key("form3", "top"), QString::number(form_->Top()));
  EXPECT_EQ(key("form3", "left"), QString::number(form_->Left()));
  EXPECT_EQ(QRect(Form1->Left(), Form1->Top(), Form1->Width(), Form1->Height()),
            QRect(form_->Left(), form_->Top(), form_->Width(), form_->Height()));
  EXPECT_EQ(FocusOutline::shown(form_), form_->rect());
  // Nothing pending: no backup.
  EXPECT_FALSE(undo()->isEnabled());
  // The next press takes the outline away.
  QTest::mousePress(form_->Image2, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(FocusOutline::shown(form_).isNull());
  QTest::mouseRelease(form_->Image2, Qt::LeftButton, {}, QPoint(10, 10));
}

TEST_F(PlacementTest, ReleaseWithNothingPendingSendsALeftOverOverlayBack) {
  start();
  MouseOverlay::bringToFront();  // a command emptied the PendingControl and left the overlay in front
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(MouseOverlay::inFront());
}

TEST_F(PlacementTest, PressPausesAndReleaseResumesTheRimMotion) {
  start();
  Timer* walk = Form29->Timer2;
  walk->setInterval(1000);
  walk->setEnabled(true);
  Form29->Edit1->setText("vorn");
  press(form_->Image2, QPoint(5, 5));
  EXPECT_FALSE(walk->enabled());
  release(form_->Image2, QPoint(5, 5));
  EXPECT_TRUE(walk->enabled());
}

// Placements on a disk whose sync or rename stalls: each press and release
// takes effect at once, a timer keeps ticking while a save is held, a second
// placement is made meanwhile, and once the disk goes on the project file is
// whole with both placements, saved no more than once per press and release,
// the undo copy of each placement saved before the project file's save of
// it and holding the state before it.
TEST_F(PlacementTest, APlacementWhoseSaveStallsHoldsNoEvent) {
  start(freeFamilies());
  const std::chrono::milliseconds bound = EventDeadline::bound();
  EventDeadline::setBound(std::chrono::milliseconds(100));
  {
    SCOPED_TRACE("sync");
    placeTwiceWhileTheDiskHolds(StalledDisk::Syncs, "slabel3", "slabel4");
  }
  {
    SCOPED_TRACE("rename");
    placeTwiceWhileTheDiskHolds(StalledDisk::Renames, "slabel5", "slabel6");
  }
  EventDeadline::setBound(bound);
}

// The same on a share (nothing tells of its folders' changes): a command's
// lookups of its files go to the share as well, and while a rename there is
// held up the kernel holds every lookup in its folder; the last listing
// answers them, and the placements still take effect at once.
TEST_F(PlacementTest, APlacementOnAShareWhoseRenameStallsHoldsNoEvent) {
  FolderWatch::setAllBlind(true);
  start(freeFamilies());
  const std::chrono::milliseconds bound = EventDeadline::bound();
  EventDeadline::setBound(std::chrono::milliseconds(100));
  placeTwiceWhileTheDiskHolds(StalledDisk::Renames, "slabel5", "slabel6");
  EventDeadline::setBound(bound);
  FolderWatch::setAllBlind(false);
}

// The project file changed by another program on a share (no watch tells)
// whose reads stall: a placement takes effect on the window at once, with the
// copy held, while the reader's look at the changed file is held, the timer
// ticking all the while; once the share goes on the project file is whole,
// with the placement made again on the other program's version.
TEST_F(PlacementTest, APlacementOnAChangedProjectFileWhoseReadsStallHoldsNoEvent) {
  FolderWatch::setAllBlind(true);
  IniRows rows = freeFamilies();
  start(rows);
  EXPECT_EQ(key("slabel3", "visible"), "false");
  rows.insert(rows.begin(), {"sys", "keep", "false"});
  rows.push_back({"other", "stamp", "2"});
  album_.writeProject(rows);  // another program's save, on the server
  QTest::qWait(1100);         // a look is due at the next command

  const std::chrono::milliseconds bound = EventDeadline::bound();
  EventDeadline::setBound(std::chrono::milliseconds(100));
  StalledDisk disk({"sys.dat"}, StalledDisk::Reads);
  QEventLoop loop;
  bool placed = false, shownAtOnce = false;
  HeldTicker ticker(disk);
  QTimer::singleShot(0, [&] {
    pend("slabel3");
    RealInput::press(form_->Image2, Qt::LeftButton, {70, 30});
    RealInput::release(form_->Image2, Qt::LeftButton, {70, 30});
    shownAtOnce = !form_->Label3->isHidden() && form_->Label3->pos() == QPoint(70, 30);
    placed = true;
  });
  QTimer done;
  QObject::connect(&done, &QTimer::timeout, [&] {
    if (!placed || disk.holding() > 0 || !SmallFiles::writerIdle()) return;
    QFile file(album_.path("\\sys.dat"));  // as on the disk, without waiting for saves
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes.contains("[slabel3]\r\nvisible=true\r\n") && bytes.contains("stamp=2")) loop.quit();
  });
  done.start(5);
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  loop.exec();
  disk.stop();
  IniFile::waitForSaves();
  EventDeadline::setBound(bound);
  FolderWatch::setAllBlind(false);

  EXPECT_TRUE(placed);
  EXPECT_TRUE(shownAtOnce);
  EXPECT_EQ(disk.timedOut(), 0) << "the GUI thread waited for the share";
  EXPECT_GE(disk.heldFor("sys.dat"), 1);
  EXPECT_GE(ticker.held(), 10);
  const QByteArray saved = project();
  EXPECT_TRUE(saved.startsWith("[sys]\r\nkeep=false\r\n")) << saved.left(40).toStdString();
  EXPECT_TRUE(saved.contains("[slabel3]\r\nvisible=true\r\n")) << saved.toStdString();
  EXPECT_TRUE(saved.contains("[other]\r\nstamp=2\r\n")) << saved.toStdString();
  EXPECT_EQ(key("slabel3", "left"), "70");
  EXPECT_EQ(key("other", "stamp"), "2");

  // The undo copy is the state before the placement, the other program's
  // version, on the disk and as the designer holds it: undoing the
  // placement keeps the other program's change.
  const QByteArray undoCopy = album_.read("\\bak.dat");
  EXPECT_TRUE(undoCopy.contains("[other]\r\nstamp=2\r\n")) << undoCopy.toStdString();
  EXPECT_TRUE(undoCopy.startsWith("[sys]\r\nkeep=false\r\n")) << undoCopy.left(40).toStdString();
  EXPECT_EQ(bakKey("slabel3", "visible"), "false");
  ASSERT_TRUE(undo()->isEnabled());
  undo()->trigger();
  IniFile::waitForSaves();
  const QByteArray undone = project();
  EXPECT_TRUE(undone.contains("[other]\r\nstamp=2\r\n")) << undone.toStdString();
  EXPECT_FALSE(undone.contains("[slabel3]\r\nvisible=true\r\n")) << undone.toStdString();
  EXPECT_TRUE(form_->Label3->isHidden());
}

}  // namespace placement_test
