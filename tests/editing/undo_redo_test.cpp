// Undo and redo of a design change with every album window laid out again from
// the project file, and the reload they share.
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>

#include "album_files/readable_file.h"
#include "designer/project_reload.h"
#include "editing/editing_fixture.h"
#include "editing/menu_items.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/system_reason.h"

namespace undo_redo_test {

class UndoRedoTest : public EditingTest {};

TEST_F(UndoRedoTest, DraggedMainPictureComesBackAndGoesAgain) {
  IniRows rows;
  rows.push_back({"spicture3", "visible", "true"});
  rows.push_back({"spicture3", "top", "120"});
  rows.push_back({"spicture3", "left", "200"});
  rows.push_back({"spicture3", "height", "58"});
  rows.push_back({"spicture3", "width", "58"});
  rows.push_back({"spicture1", "visible", "true"});
  rows.push_back({"spicture2", "visible", "true"});
  start(rows);
  RunProjectLoader();
  Image* picture = form_->Image10;
  ASSERT_EQ(picture->pos(), QPoint(200, 120));
  MenuItems::find(form_, "N7")->setChecked(true);

  press(picture, QPoint(10, 10));
  moveTo(picture, QPoint(-20, 55), Qt::LeftButton);
  release(picture, QPoint(10, 10));
  ASSERT_EQ(key("spicture3", "left"), "170");
  ASSERT_EQ(key("spicture3", "top"), "165");
  ASSERT_TRUE(undo()->isEnabled());

  undo()->trigger();
  EXPECT_EQ(key("spicture3", "left"), "200");
  EXPECT_EQ(key("spicture3", "top"), "120");
  EXPECT_EQ(form_->Image10->pos(), QPoint(200, 120));
  EXPECT_FALSE(form_->Image10->isHidden());
  EXPECT_FALSE(undo()->isEnabled());
  EXPECT_TRUE(redo()->isEnabled());
  EXPECT_TRUE(form_->isVisible());

  redo()->trigger();
  EXPECT_EQ(key("spicture3", "left"), "170");
  EXPECT_EQ(form_->Image10->pos(), QPoint(170, 165));
  EXPECT_TRUE(undo()->isEnabled());
  EXPECT_FALSE(redo()->isEnabled());
}

// Every undo and redo resets the shared text box and gives it the album's
// colours back. Its text area and scroll bars keep their palettes through it:
// the style keeps the scroll bars' drawn parts per palette, so a new palette
// at every reload made each undo and redo keep a few KB for good. A text box
// hidden by one reload and shown by the next shows the colours it was given.
TEST_F(UndoRedoTest, ReloadsKeepTheTextBoxPalettes) {
  const IniRows memo = {{"memo", "visible", "true"}, {"memo", "color", "65535"}, {"memo", "font.color", "255"},
                        {"memo", "ScrollBars", "Both"}, {"memo", "height", "80"}, {"memo", "width", "120"}};
  start(memo);
  RunProjectLoader();
  QTextEdit* text = form_->Memo1->textEdit();
  const auto keys = [text] {
    return QList<qint64>{text->palette().cacheKey(), text->verticalScrollBar()->palette().cacheKey(),
                         text->horizontalScrollBar()->palette().cacheKey()};
  };
  const auto colours = [text] {
    const QPalette p = text->palette();
    return std::pair(p.color(QPalette::Active, QPalette::Base), p.color(QPalette::Active, QPalette::Text));
  };
  const auto yellowOnRed = std::pair(QColor(255, 255, 0), QColor(255, 0, 0));
  ASSERT_EQ(colours(), yellowOnRed);

  const QByteArray file = album_.read("\\sys.dat");
  album_.writeFile("\\bak.dat", file);
  undo()->setEnabled(true);
  // The first reload also gives the main window its colour from [form3].
  Form6->N17Click();
  Form6->N18Click();
  const QList<qint64> before = keys();
  for (int n = 0; n < 3; ++n) {
    Form6->N17Click();
    Form6->N18Click();
  }
  EXPECT_EQ(keys(), before);
  EXPECT_EQ(colours(), yellowOnRed);
  EXPECT_FALSE(form_->Memo1->isHidden());

  // Undone to an album without the text box, then redone.
  album_.writeFile("\\bak.dat", "[sys]\r\nkeep=false\r\n");
  Form6->N17Click();
  EXPECT_TRUE(form_->Memo1->isHidden());
  Form6->N18Click();
  EXPECT_FALSE(form_->Memo1->isHidden());
  EXPECT_EQ(colours(), yellowOnRed);
  EXPECT_EQ(keys(), before);

  // Undone to other colours: they show at once.
  IniRows green = memo;
  green[1].value = "65280";
  green.insert(green.begin(), {"sys", "keep", "false"});
  album_.writeProject(green);
  album_.writeFile("\\bak.dat", album_.read("\\sys.dat"));
  album_.writeFile("\\sys.dat", file);
  undo()->setEnabled(true);
  Form6->N17Click();
  EXPECT_EQ(colours(), std::pair(QColor(0, 255, 0), QColor(255, 0, 0)));
}

TEST_F(UndoRedoTest, UndoKeepsTheSettingsWindowShownAndHidesTheRimWindow) {
  start({{"rimform", "visible", "true"}, {"move", "pic0", "\\DATA\\rim.bmp"}});
  album_.writePicture("\\DATA\\rim.bmp", QSize(40, 30), Qt::green);
  album_.writeFile("\\bak.dat", album_.read("\\sys.dat"));
  undo()->setEnabled(true);
  Form15->show();
  Form6->N17Click();
  EXPECT_TRUE(Form15->isVisible());
  EXPECT_FALSE(Form29->isVisible());
}

TEST_F(UndoRedoTest, UndoFreesAClientAlignedWindowAndTheReloadAlignsItAgain) {
  start({{"form3", "align", "alclient"}});
  album_.writeFile("\\bak.dat", album_.read("\\sys.dat"));
  undo()->setEnabled(true);
  form_->setWindowState(Qt::WindowMaximized);
  bool freedFirst = false;
  struct Spy : QObject {
    bool* seen;
    explicit Spy(bool* s) : seen(s) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::WindowStateChange && !(static_cast<QWidget*>(o)->windowState() & Qt::WindowMaximized))
        *seen = true;
      return false;
    }
  } spy(&freedFirst);
  form_->installEventFilter(&spy);
  Form6->N17Click();
  form_->removeEventFilter(&spy);
  EXPECT_TRUE(freedFirst);
  EXPECT_TRUE(form_->windowState() & Qt::WindowMaximized);
}

TEST_F(UndoRedoTest, UndoThenRedoKeepsEveryByteAndEndsTheLastLine) {
  start();
  // Bytes that are not GBK, lines ended by CR LF, a lone CR and a lone LF, and
  // a last line without a line end.
  const QByteArray file("[sys]\r\nkeep=false\r\n[odd]\rname=\x81\x20\xff\nlast=1");
  album_.writeFile("\\sys.dat", file);
  album_.writeFile("\\bak.dat", "[sys]\r\nkeep=false\r\n");
  undo()->setEnabled(true);
  Form6->N17Click();
  EXPECT_EQ(album_.read("\\sys.dat"), "[sys]\r\nkeep=false\r\n");
  // The redo copy reads as text lines in the designer's hidden memo.
  EXPECT_EQ(Form6->Memo3->lines(), QStringList({"[sys]", "keep=false", "[odd]", "name=" + Gbk::decode("\x81\x20\xff"), "last=1"}));
  Form6->N18Click();
  EXPECT_EQ(album_.read("\\sys.dat"), QByteArray("[sys]\r\nkeep=false\r\n[odd]\r\nname=\x81\x20\xff\r\nlast=1\r\n"));
  EXPECT_EQ(album_.read("\\bak.dat"), "[sys]\r\nkeep=false\r\n");

  // A project file changed after the undo without a backup becomes the snapshot.
  Form6->N17Click();
  album_.writeFile("\\sys.dat", "[sys]\r\nkeep=true\r\n");
  Form6->N18Click();
  EXPECT_EQ(album_.read("\\bak.dat"), "[sys]\r\nkeep=true\r\n");
  EXPECT_EQ(album_.read("\\sys.dat"), QByteArray("[sys]\r\nkeep=false\r\n[odd]\r\nname=\x81\x20\xff\r\nlast=1\r\n"));
}

// Redo writes the project file back whole: never through a link out of the
// album (the project file replaced by one after the undo), and reads nothing
// through it either: the file outside goes into no snapshot.
TEST_F(UndoRedoTest, RedoNeverWritesThroughALinkOutOfTheAlbum) {
  start();
  album_.writeFile("\\bak.dat", "[sys]\r\nkeep=false\r\n");
  undo()->setEnabled(true);
  Form6->N17Click();
  ASSERT_TRUE(redo()->isEnabled());
  QTemporaryDir outside;
  const QString victim = outside.filePath("victim.ini");
  {
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine\r\n");
  }
  QFile::remove(album_.path("\\sys.dat"));
  ASSERT_TRUE(QFile::link(victim, album_.path("\\sys.dat")));
  EXPECT_FALSE(guard([] { Form6->N18Click(); }));
  ASSERT_EQ(fakes_.messages->errors.size(), 1u);
  EXPECT_EQ(fakes_.messages->errors[0],
            cannotReadMessage(album_.path("\\sys.dat"), ReadableFile::reason(EXDEV)));
  EXPECT_EQ(album_.read("\\bak.dat"), "[sys]\r\nkeep=false\r\n");
  QFile f(victim);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "mine\r\n");
  EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"victim.ini"});
}

TEST_F(UndoRedoTest, LinesSplitAsAMemoSplitsThem) {
  const struct {
    QByteArray bytes;
    QList<QByteArray> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\nc\n\rd", {"a", "b", "c", "", "d"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RedoCopy::splitLines(c.bytes), c.lines) << c.bytes.toStdString();
  }
  EXPECT_EQ(RedoCopy::joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
  // Bytes whose every line already ends in CR LF are kept as they are.
  for (const QByteArray& bytes : {QByteArray(""), QByteArray("a\r\n\r\nb\r\n"), QByteArray("a\r\nb"),
                                  QByteArray("a\n"), QByteArray("a\r"), QByteArray("\r\n\r")})
    EXPECT_EQ(RedoCopy::withLineEnds(bytes), RedoCopy::joinLines(RedoCopy::splitLines(bytes))) << bytes.toStdString();
}

TEST_F(UndoRedoTest, UnreadableSnapshotStopsUndoBeforeAnythingChanges) {
  start({{"picture1", "visible", "true"}});
  ASSERT_TRUE(QDir(album_.root()).mkdir("bak.dat"));
  const QByteArray before = album_.read("\\sys.dat");
  undo()->setEnabled(true);
  redo()->setEnabled(false);
  RedoCopy::set("kept");
  form_->Image18->hide();
  guard([] { Form6->N17Click(); });
  EXPECT_EQ(fakes_.messages->errors.size(), 1u);
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_TRUE(form_->Image18->isHidden());  // no reload
  EXPECT_TRUE(undo()->isEnabled());
  EXPECT_FALSE(redo()->isEnabled());
  EXPECT_EQ(RedoCopy::lines(), QList<QByteArray>{"kept"});
  EXPECT_EQ(Form6->Memo3->text(), "kept");
}

TEST_F(UndoRedoTest, ReloadPlacesTheRimWindowOnlyWithAPicture) {
  start({{"rimform", "visible", "true"}, {"move", "move0.top", "30"}, {"move", "move0.left", "50"},
         {"move", "pic0", "\\DATA\\rim.bmp"}});
  album_.writePicture("\\DATA\\rim.bmp", QSize(40, 30), Qt::green);
  ProjectReload();
  EXPECT_TRUE(Form29->isVisible());
  EXPECT_EQ(Form29->Left(), form_->Left() + 50);
  EXPECT_EQ(Form29->Top(), form_->Top() + 30);
  EXPECT_EQ(Form29->Width(), 40);
  EXPECT_EQ(Form29->Height(), 30);

  windows_.clear();
  start({{"rimform", "visible", "true"}, {"move", "pic0", "\\DATA\\none.bmp"}});
  ProjectReload();
  // A missing picture leaves the window its own built-in one: never a window of no size.
  ASSERT_TRUE(Form29->Image1->hasPicture());
  EXPECT_EQ(QSize(Form29->Width(), Form29->Height()), Form29->Image1->pictureSize());
}

TEST_F(UndoRedoTest, HidingStepLeavesTheOverlayAndRoutineControls) {
  start();
  for (Control* c : std::initializer_list<Control*>{form_->SpeedButton5, form_->Label40, form_->Image1, form_->Image50,
                                                   form_->Shape1, form_->Shape6})
    c->show();
  Form14->show();
  Form6->Button2Click();
  for (Control* c : std::initializer_list<Control*>{form_->SpeedButton5, form_->Label40, form_->Image1, form_->Image50,
                                                   form_->Shape1, form_->Shape6})
    EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
  EXPECT_FALSE(Form14->isVisible());
  EXPECT_FALSE(form_->Image2->isHidden());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(form_->isEnabled());
}

}  // namespace undo_redo_test
