/*
 * Opens the motion settings dialog (Form30) from the rim window (Form29) and works it like a user,
 * with a project file written for the test behind it. The dialog edits a chain of records in
 * [move]: move0 is the start, move1 and up are the legs, and the "from" and "to" fields show two
 * neighbours of that chain. RimEditRecord is the shared position in the chain that browsing,
 * append and delete work from. Results are read back from the edits, from the window positions and
 * from the keys on disk.
 */
#include <QCheckBox>
#include <QComboBox>

#include "platform/open_dialog.h"
#include "windows_fixture.h"

namespace rim_settings_test {

class RimSettingsTest : public WindowsTest {
 protected:
  // Makes a start at top 4, left 5 and two records at 10/11 and 20/21, so a value in an edit tells
  // which record it came from. Form3 stands at 100, 100 because rim positions are stored relative
  // to it.
  void startTwoRecords(IniRows extra = {}) {
    IniRows rows = {{"sys", "keep", "false"},     {"move", "move", "2"},       {"move", "move0.top", "4"},
                    {"move", "move0.left", "5"},  {"move", "move1.top", "10"}, {"move", "move1.left", "11"},
                    {"move", "pic1", "\\p1.bmp"}, {"move", "move2.top", "20"}, {"move", "move2.left", "21"},
                    {"move", "pic2", "\\p2.bmp"}};
    rows.insert(rows.end(), extra.begin(), extra.end());
    start(rows);
    designTime();
    Form3->SetBounds(100, 100, 400, 300);
    Form29->show();
  }
  // Both helpers give top before left, the reverse of QPoint's order; to() adds the picture path
  // as its third entry.
  QStringList from() const { return {Form30->Edit1->text(), Form30->Edit2->text()}; }
  QStringList to() const { return {Form30->Edit6->text(), Form30->Edit7->text(), Form30->Edit9->text()}; }
  static void press(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
};

// With two records the dialog opens at record 2. Nothing follows that record, so "to" is empty and
// ready for a new one.
TEST_F(RimSettingsTest, OpeningShowsTheLastLegAndBrowsingWalksTheRecords) {
  startTwoRecords();
  Form29->N3->trigger();
  EXPECT_TRUE(Form30->isVisible());
  EXPECT_FALSE(Form3->isEnabled());
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_TRUE(Form29->editing());
  EXPECT_EQ(Form30->Edit8->text(), "1000") << "time missing";
  EXPECT_EQ(Form30->Edit3->text(), "4");
  EXPECT_EQ(from(), (QStringList{"20", "21"}));
  EXPECT_EQ(to(), (QStringList{"", "", ""}));
  EXPECT_EQ(RimEditRecord, 2);

  // One step back puts record 1 in "from" and record 2 in "to", including record 2's own picture.
  press(Form30->SpeedButton2);  // <<
  EXPECT_EQ(from(), (QStringList{"10", "11"}));
  EXPECT_EQ(to(), (QStringList{"20", "21", "\\p2.bmp"}));
  press(Form30->SpeedButton2);
  EXPECT_EQ(from(), (QStringList{"4", "5"}));
  EXPECT_EQ(to(), (QStringList{"10", "11", "\\p1.bmp"}));
  // RimEditRecord already stands at 0, the start, so a further step back must leave it there
  // rather than go negative.
  press(Form30->SpeedButton2);  // nothing before the start
  EXPECT_EQ(RimEditRecord, 0);

  press(Form30->SpeedButton3);  // >>
  EXPECT_EQ(from(), (QStringList{"10", "11"}));
  EXPECT_EQ(to(), (QStringList{"20", "21", "\\p2.bmp"}));
  press(Form30->SpeedButton3);
  EXPECT_EQ(from(), (QStringList{"20", "21"}));
  EXPECT_EQ(to(), (QStringList{"", "", ""}));
}

TEST_F(RimSettingsTest, AppendChecksEveryFieldBeforeItWrites) {
  startTwoRecords();
  Form29->N3Click();
  // The raw bytes are kept so that even a partial write by a refused append would show up in the
  // comparison below.
  const QByteArray before = project();
  press(Form30->Button1);
  EXPECT_EQ(fakes_.messages->shown, QStringList{"请确定数据填充完整！"});
  // Edit9 is still empty here, yet the press gets as far as the number check: a picture is not
  // required for a record.
  Form30->Edit6->setText("x");
  Form30->Edit7->setText("3");
  press(Form30->Button1);
  EXPECT_EQ(fakes_.messages->errors, QStringList{"'x' is not a valid integer value"});
  EXPECT_EQ(project(), before);
  // The backup has to wait for the checks as well, otherwise a refused append would leave behind
  // an undo step that undoes nothing.
  EXPECT_FALSE(backupTaken());

  // Dragging the rim window fills "to"; append writes record 3.
  drag(Form29, QPoint(2, 2), QPoint(12, 7));
  // The expected values come from where the window ended up, less Form3's 100, and they must
  // replace the "x" typed above.
  EXPECT_EQ(QStringList({Form30->Edit6->text(), Form30->Edit7->text()}),
            QStringList({QString::number(Form29->Top() - 100), QString::number(Form29->Left() - 100)}));
  Form30->Edit9->setText("\\p3.bmp");
  const QString top = Form30->Edit6->text();
  press(Form30->Button1);
  EXPECT_EQ(key("move", "move"), "3");
  EXPECT_EQ(key("move", "move3.top"), top);
  EXPECT_EQ(key("move", "pic3"), "\\p3.bmp");
  // The appended record becomes the new "from" and "to" is emptied, so records can be appended one
  // after another.
  EXPECT_EQ(from()[0], top);
  EXPECT_EQ(to(), (QStringList{"", "", ""}));
  EXPECT_TRUE(backupTaken());

  // Delete the last record: "from" shows the one before.
  press(Form30->Button2);
  EXPECT_EQ(key("move", "move"), "2");
  EXPECT_EQ(key("move", "move3.top"), "<none>");
  EXPECT_EQ(from(), (QStringList{"20", "21"}));
}

TEST_F(RimSettingsTest, TheFirstRecordAlsoStoresTheStart) {
  start({{"sys", "keep", "false"}});
  designTime();
  // These offsets must be set before the dialog opens, because with no record stored "from" is
  // filled from them. The append then has to write them as move0, or the first leg would have no
  // stored beginning.
  RimOffsetTop = 7;
  RimOffsetLeft = 8;
  Form29->N3Click();
  EXPECT_EQ(from(), (QStringList{"7", "8"}));
  Form30->Edit6->setText("30");
  // A negative left is valid: it places the window to the left of the main window's edge.
  Form30->Edit7->setText("-4");
  Form30->Button1Click();
  EXPECT_EQ(key("move", "move0.top"), "7");
  EXPECT_EQ(key("move", "move1.left"), "-4");
  EXPECT_EQ(key("move", "move"), "1");
}

TEST_F(RimSettingsTest, TrialRunAndCloseReturnTheRimWindowToItsStart) {
  start({{"sys", "keep", "false"}, {"move", "move0.top", "10"}, {"move", "move0.left", "20"}});
  designTime();
  Form3->SetBounds(100, 100, 400, 300);
  Form29->show();
  Form29->N3Click();
  // With no record to walk, the trial still starts and locks the editing controls, but the motion
  // state in Edit1 says standing.
  press(Form30->SpeedButton5);
  EXPECT_EQ(Form29->Edit1->text(), "morvesh");
  EXPECT_EQ(Form30->SpeedButton5->caption(), "||");
  EXPECT_FALSE(Form30->Button1->isEnabled());
  EXPECT_FALSE(Form29->isEnabled());

  // The record goes straight into the file while the first trial is on; stopping and starting
  // again is what brings it into play.
  write("move", "move", "1");
  write("move", "move1.top", "50");
  press(Form30->SpeedButton5);  // stop
  EXPECT_EQ(Form30->SpeedButton5->caption(), ">");
  press(Form30->SpeedButton5);  // again, now with a record
  EXPECT_EQ(Form29->Edit1->text(), "vorn");
  // Timer1 sets up the leg and the two Timer2 ticks move one pixel down each: 100 + 10 + 2 = 112.
  Form29->Timer1Timer();
  Form29->Timer2Timer();
  Form29->Timer2Timer();
  EXPECT_EQ(Form29->Top(), 112);

  Form6->Label1->setCaption("2");
  // Moved off its resting place first, so the -63 checked below must come from closing the dialog.
  Form6->SetTop(-5);
  // The dialog is closed in the middle of a walk, so closing itself has to stop the timer, end
  // editing, enable both windows and put the rim window back at 100 + 20, 100 + 10.
  Form30->close();
  EXPECT_EQ(QPoint(Form29->Left(), Form29->Top()), QPoint(120, 110));
  EXPECT_EQ(Form29->Edit1->text(), "morvesh");
  EXPECT_FALSE(Form29->Timer2->enabled());
  EXPECT_FALSE(Form29->editing());
  EXPECT_TRUE(Form29->isEnabled());
  EXPECT_TRUE(Form3->isEnabled());
  EXPECT_TRUE(Form6->isVisible());
  EXPECT_EQ(Form6->Top(), -63);
  EXPECT_EQ(Form30->SpeedButton5->caption(), ">");
}

TEST_F(RimSettingsTest, ConfirmWritesTheStartAndStopsAtABadNumber) {
  album_.writePicture("\\data\\r.bmp", QSize(9, 6), Qt::blue);
  start({{"sys", "keep", "false"}});
  designTime();
  Form3->SetBounds(100, 100, 400, 300);
  Form29->N3Click();
  Form30->ComboBox1->setCurrentIndex(2);
  Form30->Edit8->setText("250");
  Form30->Edit5->setText("\\data\\r.bmp");
  Form30->CheckBox1->setChecked(true);
  Form30->Edit3->setText("abc");
  press(Form30->BitBtn1);
  // Confirm stores values as it goes: the mode and the check box are already in the file when
  // "abc" is refused, while the start is not. The dialog stays open so that the number can be
  // corrected.
  EXPECT_EQ(fakes_.messages->errors, QStringList{"'abc' is not a valid integer value"});
  EXPECT_EQ(key("move", "mode"), "2");
  EXPECT_EQ(key("rimform", "go"), "1");
  EXPECT_EQ(key("move", "move0.top"), "<none>");
  EXPECT_TRUE(Form30->isVisible());

  Form30->Edit3->setText("-3");
  Form30->Edit4->setText("6");
  Form30->ComboBox1->setEditText("不在列表中");
  press(Form30->BitBtn1);
  EXPECT_EQ(key("move", "mode"), "-1") << "a typed text that is no item";
  EXPECT_FALSE(Form30->isVisible());
  // Left is 100 + 6 and top is 100 - 3; confirming also moves the rim window to the new start and
  // loads the picture named in Edit5.
  EXPECT_EQ(QPoint(Form29->Left(), Form29->Top()), QPoint(106, 97));
  EXPECT_EQ(Form29->Image1->pictureSize(), QSize(9, 6));
}

TEST_F(RimSettingsTest, PickedPicturesGoThroughTheImportCheck) {
  album_.writePicture("\\data\\pic\\a.bmp", QSize(5, 5), Qt::blue);
  start({{"sys", "keep", "false"}});
  designTime();
  Form29->N3Click();
  // Queues the answer for the next file picker. The picker returns a full path, and the edit must
  // receive it relative to the album root.
  fakes_.pickers->files.push_back(album_.path("\\data\\pic\\a.bmp"));
  press(Form30->SpeedButton4);
  EXPECT_EQ(Form30->Edit9->text(), "\\data\\pic\\a.bmp");
  EXPECT_EQ(fakes_.pickers->filters.last(), "Bmp files(*.bmp)|*.bmp");

  // From outside, not copied in: the edit keeps its text.
  QTemporaryDir outside;
  const QString bmp = outside.filePath("o.bmp");
  // The file is a proper bitmap, so its place outside the album is the one reason left for
  // refusing it.
  QImage(4, 4, QImage::Format_RGB32).save(bmp, "BMP");
  fakes_.pickers->files.push_back(bmp);
  press(Form30->SpeedButton1);
  EXPECT_EQ(Form30->Edit5->text(), "");
  EXPECT_EQ(fakes_.messages->shown.last(), "文件不在本软件目录内，请把文件复制到本软件目录内！");

  // The rim window's own picker loads the picture and fits the window.
  fakes_.pickers->files.push_back(album_.path("\\data\\pic\\a.bmp"));
  Form29->N4->trigger();
  EXPECT_EQ(Form29->Image1->pictureSize(), QSize(5, 5));
  EXPECT_EQ(Form29->ClientWidth(), 5);
  EXPECT_EQ(Form5->OpenPictureDialog1->InitialDir, album_.root());
}

}  // namespace rim_settings_test
