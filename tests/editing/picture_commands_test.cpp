// The property commands of the main window's picture menu on the picture
// CurrentControlSection names: flags, "加入图像", sounds, "删除", "一般设置".
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editing/editing_fixture.h"

#include <QDir>
#include <QFile>

#include "album_files/album_path.h"
#include "editing/import_check.h"
#include "editing/menu_items.h"
#include "editing/property_commands.h"
#include "platform/error.h"
#include "platform/timer.h"
#include "player/link_commands.h"
#include "player/play_state.h"
#include "support/real_input.h"

namespace picture_commands_test {

// Each test points the global CurrentControlSection at a section of sys.dat, sets the check mark
// of a menu item and runs the command behind it. The result is then read back from the live Image,
// from the section's keys and from bak.dat, the snapshot behind undo. The section has to be set
// before the command runs, since nothing else tells the command which picture is meant. Files for
// the pickers are queued beforehand, and an empty queue stands for a cancelled dialog. A few tests
// go through real mouse input instead, where moving over the picture makes the selection.
class PictureCommandsTest : public EditingTest {
 protected:
  // The colour drawn at a point of a control.
  static QColor drawn(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }
};

using Command = void (*)(TForm3&);

// Every writing command on a section that is no picture of its own writes
// nothing and takes no backup.
TEST_F(PictureCommandsTest, ForeignSectionsWriteNothingAndTakeNoBackup) {
  start();
  // Seeds a state that a backup would disturb: a snapshot with recognisable text, and undo off,
  // which a command that writes turns on.
  album_.writeFile("\\bak.dat", "earlier");
  undo()->setEnabled(false);
  redo()->setEnabled(true);
  const QByteArray before = album_.read("\\sys.dat");
  // Queued so that a command which did open a picker would get a real pick and store it; the empty
  // filter list checked at the end shows that none opened.
  fakes_.pickers->files.push_back(album_.path("\\data\\x.wav"));
  // The two entries without a name have no check mark to set, so the loop skips item() for them.
  // N23Click is a member of TForm3, hence the lambda: without captures it converts to the plain
  // function pointer Command.
  const std::pair<const char*, Command> commands[] = {
      {"N9", &PropertyCommands::N9Click},   {"N11", &PropertyCommands::N11Click}, {"N12", &PropertyCommands::N12Click},
      {"N25", &PropertyCommands::N25Click}, {"N26", &PropertyCommands::N26Click}, {"N27", &PropertyCommands::N27Click},
      {"N28", &PropertyCommands::N28Click}, {nullptr, [](TForm3& f) { f.N23Click(); }}, {nullptr, &PropertyCommands::N10Click}};
  // Near misses of real picture sections: "Picture4" differs from the picture family only by its
  // capital, and "picforcaption" begins like pic5. With nine commands and both marks this makes 5
  // x 9 x 2 = 90 runs, all on the same untouched files.
  for (const char* section : {"Slabel2", "Picture4", "sbutton1", "picforcaption", ""}) {
    for (const auto& [name, command] : commands) {
      for (bool mark : {true, false}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(section, name ? name : "").arg(mark).toStdString());
        CurrentControlSection = section;
        if (name) item(name)->setChecked(mark);
        command(*form_);
      }
    }
  }
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_FALSE(undo()->isEnabled());
  EXPECT_TRUE(redo()->isEnabled());
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_TRUE(fakes_.pickers->filters.isEmpty());
}

// The stored cursor starts at 5, so both values written later, -21 for the mark and 0 without it,
// are real changes. Clearing the mark writes 0 and does not bring the 5 back.
TEST_F(PictureCommandsTest, TransparencyCentringCursorAndZoomFollowTheMark) {
  start({{"formpic", "cursor", "5"}});
  CurrentControlSection = "spicture2";
  choose("N11", true, &PropertyCommands::N11Click);
  EXPECT_TRUE(form_->Image9->transparent());
  EXPECT_EQ(key("spicture2", "transparent"), "1");

  // Twice: back to the first state; the snapshot holds the file after the first.
  CurrentControlSection = "spicture5";
  choose("N11", true, &PropertyCommands::N11Click);
  // Taken between the two commands because each one saves the file as it stood before its own
  // write: after the second, bak.dat must hold transparent=1 while sys.dat holds 0.
  const QByteArray afterFirst = album_.read("\\sys.dat");
  choose("N11", false, &PropertyCommands::N11Click);
  EXPECT_FALSE(form_->Image12->transparent());
  EXPECT_EQ(key("spicture5", "transparent"), "0");
  EXPECT_EQ(album_.read("\\bak.dat"), afterFirst);

  // "自动居中" centres allpic's picture and leaves its transparency alone.
  CurrentControlSection = "allpic";
  choose("N11", true, &PropertyCommands::N11Click);
  EXPECT_TRUE(form_->Image54->center());
  EXPECT_FALSE(form_->Image54->transparent());
  // The centring is stored under the key "transparent" all the same. For this section the key
  // therefore says nothing about the live transparent property, which stays false.
  EXPECT_EQ(key("allpic", "transparent"), "1");

  CurrentControlSection = "formpic";
  choose("N25", true, &PropertyCommands::N25Click);
  EXPECT_EQ(form_->Image60->cursorNumber(), -21);
  EXPECT_EQ(key("formpic", "cursor"), "-21");
  choose("N25", false, &PropertyCommands::N25Click);
  EXPECT_EQ(key("formpic", "cursor"), "0");

  // Not covered by "手形鼠标": nothing written, no backup.
  const QByteArray before = album_.read("\\sys.dat");
  // The last command left cursor=0 in sys.dat and its snapshot still has -21, so the two files
  // differ and an unwanted backup here would show.
  const QByteArray bak = album_.read("\\bak.dat");
  CurrentControlSection = "captionpic";
  choose("N25", true, &PropertyCommands::N25Click);
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_EQ(album_.read("\\bak.dat"), bak);
  EXPECT_EQ(form_->Image53->cursorNumber(), 0);
}

// Width and height fall back separately. next1forpic stores only a height, so it gets the fallback
// width 84 with the stored 50; sysforpic stores both and gets 70 x 30; spicture1 stores neither
// and gets 58 x 58.
TEST_F(PictureCommandsTest, AutoSizeOffTakesTheStoredSizeWithTheTablesFallback) {
  start({{"next1forpic", "height", "50"}, {"sysforpic", "height", "30"}, {"sysforpic", "width", "70"},
         {"spicture1", "visible", "true"}});
  struct Case {
    const char* section;
    Image* picture;
    QSize size;
  };
  const Case cases[] = {{"next1forpic", form_->Image51, QSize(84, 50)},
                        {"sysforpic", form_->Image57, QSize(70, 30)},
                        {"spicture1", form_->Image8, QSize(58, 58)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    c.picture->setAutoSize(true);
    // A live size that matches none of the expected ones, so a command that merely kept the
    // current size would fail.
    c.picture->resize(200, 150);
    const QStringList keysBefore = keysOf(c.section);
    CurrentControlSection = c.section;
    choose("N12", false, &PropertyCommands::N12Click);
    EXPECT_EQ(c.picture->size(), c.size);
    EXPECT_FALSE(c.picture->autoSize());
    EXPECT_EQ(key(c.section, "autosize"), "0");
    // Only "autosize" is added, at the end of the section: a size taken from the fallback is
    // applied to the control but not written to the file.
    EXPECT_EQ(keysOf(c.section), keysBefore + QStringList{"autosize"});
  }
  // On: the picture's own size; the stored size stays.
  album_.writePicture("\\data\\pic\\p.bmp", QSize(33, 22), Qt::red);
  form_->Image57->loadFromFile(album_.path("\\data\\pic\\p.bmp"));
  CurrentControlSection = "sysforpic";
  choose("N12", true, &PropertyCommands::N12Click);
  EXPECT_EQ(form_->Image57->size(), QSize(33, 22));
  EXPECT_EQ(key("sysforpic", "autosize"), "1");
  // Keeping the stored 70 while the control is 33 wide is what lets a later switch to off find the
  // old size again.
  EXPECT_EQ(key("sysforpic", "width"), "70");
}

TEST_F(PictureCommandsTest, ZoomDrawsALargePictureShrunkInProportion) {
  start();
  album_.writePicture("\\data\\pic\\big.bmp", QSize(400, 300), Qt::red);
  Image* picture = form_->Image20;  // picture3
  showAt(picture, "picture3", 10, 10, 100, 100);
  picture->loadFromFile(album_.path("\\data\\pic\\big.bmp"));
  const QStringList keysBefore = keysOf("picture3");
  CurrentControlSection = "picture3";
  choose("N28", true, &PropertyCommands::N28Click);
  EXPECT_EQ(key("picture3", "proportional"), "1");
  EXPECT_EQ(keysOf("picture3"), keysBefore + QStringList{"proportional"});
  // The scale is the smaller of 100/400 and 100/300, that is 0.25, so 400 x 300 becomes 100 x 75
  // and leaves 25 rows of the control uncovered.
  const QRect shown = picture->destinationRect();
  EXPECT_EQ(shown.size(), QSize(100, 75));
  EXPECT_EQ(drawn(picture, shown.center()), QColor(Qt::red));
  // Samples a row just above the drawn picture, or just below it when it starts at the top edge,
  // so the check holds wherever the 75 rows are placed.
  const QPoint outside = shown.top() > 0 ? QPoint(50, shown.top() - 1) : QPoint(50, shown.bottom() + 1);
  EXPECT_NE(drawn(picture, outside), QColor(Qt::red));
  // Only the drawing shrinks; the control keeps its bounds.
  EXPECT_EQ(picture->size(), QSize(100, 100));
}

TEST_F(PictureCommandsTest, AddImageStoresThePickedFileAndRestoresTheDefault) {
  start({{"pagepic2", "picture", "\\data\\mine.jpg"}});
  album_.writePicture("\\data\\pic\\x.jpg", QSize(20, 10), Qt::blue);
  CurrentControlSection = "spicture8";
  // Picked from inside the album folder, so the key gets the path relative to it with the leading
  // backslash, and no message about a foreign file appears.
  fakes_.pickers->files.push_back(album_.path("\\data\\pic\\x.jpg"));
  choose("N9", true, &PropertyCommands::N9Click);
  EXPECT_EQ(key("spicture8", "picture"), "\\data\\pic\\x.jpg");
  EXPECT_TRUE(form_->Image15->hasPicture());
  EXPECT_TRUE(fakes_.messages->shown.isEmpty());
  EXPECT_EQ(form_->Edit10->text(), "picture");
  EXPECT_EQ(form_->Edit9->text(), "spicture8");
  EXPECT_EQ(fakes_.pickers->filters,
            QStringList{"Picture files(*.jpg *.bmp)|*.jpg;*.bmp|All files(*.*)|*.*"});

  // GIF is offered for the caption picture and the decorations.
  for (const char* section : {"captionpic", "pic5"}) {
    CurrentControlSection = section;
    // The fake collects filters across calls, so the list is emptied to leave just the one from
    // this section.
    fakes_.pickers->filters.clear();
    choose("N9", true, &PropertyCommands::N9Click);  // cancelled: the default is written
    EXPECT_EQ(fakes_.pickers->filters,
              QStringList{"Picture files(*.jpg *.bmp *.gif)|*.jpg;*.bmp;*.gif|All files(*.*)|*.*"});
  }

  // Restoring: the page pictures do not follow their numbers; not shown at once.
  const QSize shownBefore = form_->Image41->picture().size;
  CurrentControlSection = "pagepic2";
  choose("N9", false, &PropertyCommands::N9Click);
  EXPECT_EQ(key("pagepic2", "picture"), "\\DATA\\pic\\n1.bmp");
  EXPECT_EQ(form_->Image41->picture().size, shownBefore);
}

TEST_F(PictureCommandsTest, AddImageInACdAlbumRestoresFromTheProgramFolder) {
  start({{"changeforpic", "picture", "\\data\\mine.jpg"}});
  album_.writePicture("\\DATA\\pic\\change.jpg", QSize(30, 20), Qt::green);
  CdAlbum = true;
  Form1->Edit1->setText(QString());
  CurrentControlSection = "changeforpic";
  choose("N9", false, &PropertyCommands::N9Click);
  EXPECT_EQ(key("changeforpic", "picture"), "\\DATA\\pic\\change.jpg");
  // Unlike the page pictures, this one is shown at once. The 30 x 20 size is that of the file
  // written above, so the restored default path was resolved to it and loaded.
  ASSERT_TRUE(form_->Image58->hasPicture());
  EXPECT_EQ(form_->Image58->picture().size, QSize(30, 20));
}

// "加入图像" from a real right click on a main picture of a CD album (the type
// "新建" preselects): a photo inside the album folder is stored relative to it,
// so the album still shows it when its folder is copied or renamed.
TEST_F(PictureCommandsTest, AddImageInACdAlbumStoresThePhotoRelativeToTheAlbum) {
  start({{"sys", "cdrom", "1"}, {"spicture1", "visible", "true"}, {"spicture1", "picture", "\\DATA\\pic\\s1.jpg"}});
  CdAlbum = true;
  Form1->Edit1->setText(QString());
  AlbumPath::setAlbumFolder(album_.root());
  album_.writePicture("\\photos\\lake.jpg", QSize(24, 18), Qt::green);
  // The right click below opens the menu through this setting, so it has to be on before the
  // press.
  PopupMenus::setAutoPopup("TForm3", "PopupMenu3", true);
  Image* picture = form_->Image8;
  showAt(picture, "spicture1", 40, 50, 60, 60);
  picture->raise();
  // The move has to come before the press: it is what selects the section, and the menu command
  // acts on whatever is selected.
  RealInput::move(picture, {5, 5});
  ASSERT_EQ(CurrentControlSection, "spicture1");
  RealInput::press(picture, Qt::RightButton, {5, 5});
  RealInput::release(picture, Qt::RightButton, {5, 5});
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  // Also stops the test when no popup is open, since the cast then gives null and the menu is used
  // below.
  ASSERT_EQ(menu, form_->PopupMenu3);
  // Has to be queued before the click, which runs the command and with it the picker.
  fakes_.pickers->files.push_back(album_.path("\\photos\\lake.jpg"));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item("N9")).center());
  EXPECT_EQ(key("spicture1", "picture"), "\\photos\\lake.jpg");
  EXPECT_EQ(picture->picture().size, QSize(24, 18));
  EXPECT_TRUE(fakes_.messages->shown.isEmpty());

  // The album as a friend gets it: another folder, the stored path still names the photo.
  QTemporaryDir copy;
  ASSERT_TRUE(QFile::copy(album_.path("\\photos\\lake.jpg"), copy.path() + "/lake.jpg"));
  // Neither QFile::copy nor QFile::rename creates folders, so "photos" must exist before the file
  // is moved into it.
  ASSERT_TRUE(QDir(copy.path()).mkdir("photos") && QFile::rename(copy.path() + "/lake.jpg", copy.path() + "/photos/lake.jpg"));
  const QString stored = key("spicture1", "picture");
  AlbumPath::setAlbumFolder(copy.path());
  EXPECT_TRUE(AlbumPath::fileExists(QString(), stored));
  // The album folder is shared static state. Left set, it would keep naming the temporary copy
  // after that folder is deleted at the end of this test.
  AlbumPath::setAlbumFolder(QString());
}

// "加入图像" from a real right click, with a photo from outside the album: after
// the warning the copy's save dialog opens in the album folder on the photo's
// own name, and saving it as offered copies the photo in and stores it.
TEST_F(PictureCommandsTest, AddImageFromOutsideOffersTheCopyUnderThePhotosOwnName) {
  start({{"spicture1", "visible", "true"}, {"spicture1", "picture", "\\DATA\\pic\\s1.jpg"}});
  QTemporaryDir outside;
  const QString photo = outside.filePath("Lake at dawn.jpg");
  QImage shot(24, 18, QImage::Format_RGB32);
  shot.fill(Qt::green);
  ASSERT_TRUE(shot.save(photo, "JPG"));
  PopupMenus::setAutoPopup("TForm3", "PopupMenu3", true);
  Image* picture = form_->Image8;
  showAt(picture, "spicture1", 40, 50, 60, 60);
  picture->raise();
  RealInput::move(picture, {5, 5});
  RealInput::press(picture, Qt::RightButton, {5, 5});
  RealInput::release(picture, Qt::RightButton, {5, 5});
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_EQ(menu, form_->PopupMenu3);
  // The order matters: the first entry answers the open dialog, the second accepts the save dialog
  // with the name it proposes.
  fakes_.pickers->files = {photo, FakePickers::kAsOffered};
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item("N9")).center());
  EXPECT_EQ(fakes_.messages->shown, QStringList{"文件不在本软件目录内，请把文件复制到本软件目录内！"});
  EXPECT_EQ(fakes_.pickers->saveFolders, QStringList{album_.root() + "/Lake at dawn.jpg"});
  EXPECT_EQ(key("spicture1", "picture"), "\\Lake at dawn.jpg");
  QFile copy(album_.path("\\Lake at dawn.jpg")), source(photo);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
  // Compares the bytes, so a copy that was decoded and saved again as JPEG would not pass even if
  // it looked the same.
  EXPECT_EQ(copy.readAll(), source.readAll());
  EXPECT_EQ(picture->picture().size, QSize(24, 18));
}

TEST_F(PictureCommandsTest, AddImageWithADamagedFileKeepsThePreviousValueAndPicture) {
  start({{"spicture8", "picture", "\\data\\pic\\x.jpg"}});
  album_.writePicture("\\data\\pic\\x.jpg", QSize(20, 10), Qt::blue);
  album_.writeFile("\\data\\pic\\bad.jpg", "not a picture");
  // Gives the control a picture of known size, so that the 20 x 10 check after the failed load
  // proves the old one is still there.
  form_->Image15->loadFromFile(album_.path("\\data\\pic\\x.jpg"));
  CurrentControlSection = "spicture8";
  fakes_.pickers->files.push_back(album_.path("\\data\\pic\\bad.jpg"));
  item("N9")->setChecked(true);
  // The failure leaves the command, so guard returns false. Deleting with a missing default
  // picture behaves differently: there the error is reported and guard returns true.
  EXPECT_FALSE(guard([&] { PropertyCommands::N9Click(*form_); }));
  EXPECT_EQ(fakes_.messages->errors.size(), 1);
  EXPECT_EQ(key("spicture8", "picture"), "\\data\\pic\\x.jpg");
  EXPECT_EQ(form_->Image15->picture().size, QSize(20, 10));

  // Cancelled with a stored file that exists: reloaded, nothing written.
  const QByteArray before = album_.read("\\sys.dat");
  // Emptied so that a picture afterwards can only come from a reload. N9 is still marked and the
  // queued file is used up, which makes the next call a cancelled pick.
  form_->Image15->clearPicture();
  PropertyCommands::N9Click(*form_);
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_TRUE(form_->Image15->hasPicture());
}

TEST_F(PictureCommandsTest, SoundsArePickedInsideTheAlbumAndClearedWithoutADialog) {
  start({{"closeforpic", "sound2", "\\data\\old.wav"}});
  album_.writeWav("\\data\\s.wav");
  album_.writeFile("\\bak.dat", "earlier");
  CurrentControlSection = "closeforpic";

  // A cancelled pick keeps the key and takes no backup.
  choose("N26", true, &PropertyCommands::N26Click);
  EXPECT_EQ(key("closeforpic", "sound2"), "\\data\\old.wav");
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_EQ(fakes_.pickers->filters, QStringList{"Sound files(*.wav *.mp3)|*.wav;*.mp3|all files(*.*)|*.*"});

  fakes_.pickers->files.push_back(album_.path("\\data\\s.wav"));
  choose("N26", true, &PropertyCommands::N26Click);
  EXPECT_EQ(key("closeforpic", "sound2"), "\\data\\s.wav");
  // The fallback text tells a missing key from an empty one: N26 writes "sound2" and must not
  // create "sound".
  EXPECT_EQ(key("closeforpic", "sound", "<none>"), "<none>");
  EXPECT_TRUE(fakes_.messages->shown.isEmpty());
  EXPECT_EQ(form_->Edit10->text(), "sound2");

  choose("N26", false, &PropertyCommands::N26Click);
  EXPECT_EQ(key("closeforpic", "sound2"), "");
  // The cancelled pick and the successful one account for the two dialogs; clearing opened none.
  EXPECT_EQ(fakes_.pickers->filters.size(), 2);

  // The click sound of a picture the menu offers none for: nothing.
  const QByteArray before = album_.read("\\sys.dat");
  CurrentControlSection = "wallforpic";
  // Queued so that a picker opened by mistake would have a file to store and change sys.dat.
  fakes_.pickers->files.push_back(album_.path("\\data\\s.wav"));
  choose("N27", true, &PropertyCommands::N27Click);
  EXPECT_EQ(album_.read("\\sys.dat"), before);
}

TEST_F(PictureCommandsTest, DeleteResetsTheToolPictureInTheKeyOrder) {
  start({{"mailforpic", "visible", "true"}, {"mailforpic", "proportional", "1"}});
  album_.writePicture("\\DATA\\pic\\mail.jpg", QSize(40, 30), Qt::yellow);
  Image* picture = form_->Image47;
  showAt(picture, "mailforpic", 300, 200, 90, 60);
  // All three flags are switched on first, so the false values checked after the delete come from
  // the reset.
  picture->setProportional(true);
  picture->setTransparent(true);
  picture->setAutoSize(true);
  CurrentControlSection = "mailforpic";
  form_->N23Click();
  const QStringList keys = keysOf("mailforpic");
  // "visible" and "proportional" lead because the test's start already wrote them and a rewritten
  // key keeps its place; the rest follow in the order the delete appends them.
  EXPECT_EQ(keys, (QStringList{"visible", "proportional", "top", "left", "height", "width", "line", "picture",
                               "picture2", "autosize", "transparent", "Stretch", "cursor", "sound", "sound2"}));
  EXPECT_EQ(key("mailforpic", "line"), LinkCommands::kDefaultMail);
  EXPECT_EQ(key("mailforpic", "visible"), "false");
  EXPECT_EQ(key("mailforpic", "proportional"), "0");
  EXPECT_TRUE(picture->isHidden());
  EXPECT_EQ(picture->picture().size, QSize(40, 30));
  EXPECT_FALSE(picture->proportional());
  EXPECT_FALSE(picture->autoSize());
  EXPECT_FALSE(picture->transparent());
  // The position stays, while the size becomes the default 84 x 41, neither the old 90 x 60 nor
  // the 40 x 30 of the loaded default picture.
  EXPECT_EQ(picture->geometry(), QRect(300, 200, 84, 41));
  EXPECT_EQ(CurrentControlSection, "mailforpic");
}

TEST_F(PictureCommandsTest, DeleteWithAMissingDefaultPictureReportsOnceAndResetsEverything) {
  start({{"mailforpic", "visible", "true"}, {"mailforpic", "sound", "\\a.wav"}});
  showAt(form_->Image47, "mailforpic", 300, 200, 90, 60);
  CurrentControlSection = "mailforpic";
  // No mail.jpg is written in this test, so loading the default fails. The error is handled inside
  // the command, which is why the keys after "picture" are still reset.
  EXPECT_TRUE(guard([&] { form_->N23Click(); }));
  EXPECT_EQ(fakes_.messages->errors.size(), 1);
  EXPECT_EQ(key("mailforpic", "visible"), "false");
  EXPECT_EQ(key("mailforpic", "sound"), "");
  EXPECT_EQ(key("mailforpic", "proportional"), "0");
  EXPECT_TRUE(form_->Image47->isHidden());
}

TEST_F(PictureCommandsTest, DeleteOfTheChangingPictureStopsItAndKeepsItsHoverPicture) {
  start({{"changeforpic", "picture2", "\\data\\h.jpg"}});
  form_->Timer2->setEnabled(true);
  ChangeImageIndex = 3;
  CurrentControlSection = "changeforpic";
  // The result of guard is ignored, because the default picture is not in the album here and its
  // load error is not what this test is about.
  guard([&] { form_->N23Click(); });
  EXPECT_FALSE(form_->Timer2->enabled());
  EXPECT_EQ(ChangeImageIndex, 0);
  // The other tool pictures differ: a delete writes picture2 for mailforpic and puts
  // minimizeforpic's back to its default.
  EXPECT_EQ(key("changeforpic", "picture2"), "\\data\\h.jpg");
  EXPECT_EQ(key("changeforpic", "height"), "41");
}

TEST_F(PictureCommandsTest, DeleteOrderPerFamily) {
  start();
  album_.writeFile("\\bak.dat", "earlier");
  // A numbered picture may go only when the next higher one is hidden, so picture12 blocks
  // picture11 and pic5 blocks pic4.
  form_->Image29->show();  // picture12
  form_->Image7->show();   // pic5
  const QByteArray before = album_.read("\\sys.dat");
  const std::pair<const char*, const char*> refused[] = {
      {"picture11", "请按顺序从大到小删除控件！\n先删除Picture20...才能删除Picture1"},
      {"pic4", "请按顺序从大到小删除控件！\n先删除Pic5...才能删除Pic1"}};
  for (const auto& [section, text] : refused) {
    CurrentControlSection = section;
    form_->N23Click();
    EXPECT_EQ(fakes_.messages->shown.last(), text);
  }
  EXPECT_EQ(fakes_.messages->beeps, 2);
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");

  // The top of a family and a picture whose next higher one is hidden go.
  form_->Image17->show();  // spicture10
  item("N12")->setChecked(true);
  item("N9")->setChecked(true);
  // spicture10 has no higher neighbour. picture13 may go although picture12 is still shown, as
  // only the next higher number counts.
  for (const char* section : {"spicture10", "picture13"}) {
    CurrentControlSection = section;
    guard([&] { form_->N23Click(); });
    EXPECT_EQ(key(section, "visible"), "false");
  }
  EXPECT_TRUE(form_->Image17->isHidden());
  EXPECT_FALSE(item("N12")->isChecked());
  EXPECT_FALSE(item("N9")->isChecked());
  EXPECT_EQ(key("spicture10", "picture"), "\\DATA\\pic\\s10.jpg");
  // Still the two beeps of the refusals, so neither of these deletes was refused.
  EXPECT_EQ(fakes_.messages->beeps, 2);
}

TEST_F(PictureCommandsTest, DeletesInOneScopeLeaveOneSnapshot) {
  start({{"closeforpic", "visible", "true"}, {"minimizeforpic", "visible", "true"}});
  album_.writeFile("\\bak.dat", "earlier");
  const QByteArray before = album_.read("\\sys.dat");
  {
    // Within a scope only the first write takes a snapshot. Without it the second delete would
    // save the file again, and undo would bring back just minimizeforpic.
    UndoBackup::Scope command;
    for (const char* section : {"closeforpic", "minimizeforpic"}) {
      CurrentControlSection = section;
      guard([&] { form_->N23Click(); });
      EXPECT_EQ(CurrentControlSection, section);
    }
  }
  EXPECT_EQ(key("minimizeforpic", "picture2"), "\\DATA\\pic\\minimize2.bmp");
  EXPECT_EQ(key("closeforpic", "width"), "23");
  EXPECT_EQ(album_.read("\\bak.dat"), before);

  // A scope whose deletes find nothing of theirs leaves the snapshot.
  album_.writeFile("\\bak.dat", "earlier");
  undo()->setEnabled(false);
  {
    // Opening a scope saves nothing by itself: the snapshot waits for a command that writes, and
    // sbutton1 is no picture.
    UndoBackup::Scope command;
    CurrentControlSection = "sbutton1";
    form_->N23Click();
  }
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_FALSE(undo()->isEnabled());
}

TEST_F(PictureCommandsTest, GeneralSettingsFillsTheDialogFromTheLivePicture) {
  start();
  // Four different numbers, one of them negative, so that swapped fields show up: Edit1 to Edit4
  // take height, width, top and left.
  form_->Image42->setBounds(-30, 12, 70, 25);  // pagepic3
  CurrentControlSection = "pagepic3";
  PropertyCommands::N10Click(*form_);
  EXPECT_EQ(Form4->Caption(), "pagepic3");
  EXPECT_EQ(Form4->Edit1->text(), "25");
  EXPECT_EQ(Form4->Edit2->text(), "70");
  EXPECT_EQ(Form4->Edit3->text(), "12");
  EXPECT_EQ(Form4->Edit4->text(), "-30");
  EXPECT_TRUE(Form4->TabSheet2->isHidden());
  EXPECT_TRUE(Form4->isVisible());
  EXPECT_FALSE(form_->isEnabled());
  EXPECT_FALSE(Form29->isEnabled());
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_FALSE(Form7->isVisible());

  // A width that is no number: the message, the field focused, nothing
  // written, no backup, the dialog still open.
  album_.writeFile("\\bak.dat", "earlier");
  const QByteArray before = album_.read("\\sys.dat");
  QLineEdit* width = Form4->Edit2->lineEdit();
  // Selects the old 70 so that the typed text replaces it instead of being added to it.
  width->selectAll();
  QTest::keyClicks(width, "12a");
  QTest::mouseClick(Form4->BitBtn1, Qt::LeftButton, {}, Form4->BitBtn1->rect().center());
  EXPECT_EQ(fakes_.messages->errors, QStringList{"'12a' is not a valid integer value"});
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_EQ(form_->Image42->geometry(), QRect(-30, 12, 70, 25));
  EXPECT_TRUE(Form4->isVisible());
  Form4->Close();

  CurrentControlSection = "pic3";
  PropertyCommands::N10Click(*form_);
  // The caption is not always the section name: pagepic3 appears as it is, pic3 with a capital.
  EXPECT_EQ(Form4->Caption(), "Pic3");
}

// Through the window system's events: a right click on a picture in design
// mode opens its menu, and a click on "透明" there runs the command.
TEST_F(PictureCommandsTest, TransparencyFromTheRealMenu) {
  start({{"spicture2", "visible", "true"}});
  Image* picture = form_->Image9;
  showAt(picture, "spicture2", 60, 70, 58, 58);
  PopupMenus::setAutoPopup("TForm3", "PopupMenu3", true);
  moveTo(picture, QPoint(10, 10));
  press(picture, QPoint(10, 10), Qt::RightButton);
  release(picture, QPoint(10, 10), Qt::RightButton);
  QMenu* menu = form_->PopupMenu3;
  ASSERT_TRUE(menu->isVisible());
  QAction* transparent = item("N11");
  ASSERT_TRUE(menu->actions().contains(transparent));
  // No mark is set beforehand here. Clicking a checkable action toggles it before it is triggered,
  // so the command already finds N11 on and stores 1.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(transparent).center());
  EXPECT_TRUE(picture->transparent());
  EXPECT_EQ(key("spicture2", "transparent"), "1");
  EXPECT_TRUE(undo()->isEnabled());
}

}  // namespace picture_commands_test
