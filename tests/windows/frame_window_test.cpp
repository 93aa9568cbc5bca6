/*
 * Exercises the frame dialog Form9: filling it from a frame, storing its fields, and deleting a
 * frame. The dialog's caption names the section it edits, so open sets the caption, fills the
 * fields from the live frame and then shows the dialog. BitBtn3 writes the fields to the project
 * and to the frame, while BitBtn1 puts a frame back to its defaults and hides it. Which frame a
 * delete means depends on whether the dialog is open: then its caption counts, otherwise
 * CurrentControlSection.
 */
#include <QCheckBox>
#include <QComboBox>

#include "platform/caption_bar.h"
#include "project/shape_sections.h"
#include "windows_fixture.h"

namespace frame_window_test {

class FrameWindowTest : public WindowsTest {
 protected:
  void open(const QString& caption, Shape* frame) {
    Form9->SetCaption(caption);
    Form9->FillFromShape(frame);
    Form9->show();
  }
  static void press(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
};

// The frame dialog and the motion dialog have no frame of the desktop's: each
// draws its caption bar with its caption and a close button (so it shows one
// without a window manager too), above its own controls.
TEST_F(FrameWindowTest, FrameAndMotionDialogsDrawTheirCaptionBars) {
  start({{"sys", "keep", "false"}});
  Form9->SetCaption("Shape2");
  // Both dialogs must pass the same checks. They are clicked through the drawn bar's own close
  // button, since a frameless window gets none from the desktop.
  for (Form* dialog : std::initializer_list<Form*>{Form9, Form30}) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    auto* bar = dialog->findChild<CaptionBar*>(QStringLiteral("XP_Form1"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->caption(), dialog->Caption());
    EXPECT_EQ(bar->geometry(), QRect(0, 0, dialog->ClientWidth(), CaptionBar::kHeight));
    for (QWidget* child : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child != bar && child->isVisibleTo(dialog)) {
        EXPECT_GE(child->y(), CaptionBar::kHeight) << child->objectName().toStdString();
      }
    }
    dialog->show();
    QTest::mouseClick(bar->closeButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(dialog->isVisible());
  }
}

TEST_F(FrameWindowTest, ListsStoreTheirRowsAndOpenOnThemAgain) {
  start({{"sys", "keep", "false"}, {"shape2", "visible", "true"}});
  // Form3's members are numbered one above their sections: section shape2 belongs to Shape3, and
  // shape4 to Shape5.
  Shape* frame = Form3->Shape3;
  open("Shape2", frame);
  Form9->ComboBox3->setCurrentText("Xor");
  Form9->ComboBox2->setCurrentText("Diagcross");
  Form9->ComboBox1->setCurrentText("Top");
  Form9->Edit1->setText("30");
  Form9->Edit2->setText("40");
  Form9->Edit3->setText("5");
  Form9->Edit4->setText("6");
  Form9->Edit5->setText("2");
  press(Form9->BitBtn3);
  // The lists are stored as row numbers and not as texts. Xor is the last of the 16 modes, so
  // counting from 0 it is stored as 15.
  EXPECT_EQ(key("shape2", "mode"), "15");
  EXPECT_EQ(key("shape2", "style"), "3");
  EXPECT_EQ(key("shape2", "align"), "4");
  EXPECT_EQ(key("shape2", "width"), "40") << "the stored geometry keeps the numbers";
  EXPECT_EQ(frame->penMode(), Shape::PmXor);
  EXPECT_EQ(frame->brushStyle(), Shape::DiagCross);
  EXPECT_EQ(frame->align(), Align::Top);
  EXPECT_FALSE(Form9->isVisible());
  EXPECT_TRUE(backupTaken());

  // Opened again, the dialog shows the frame's rows.
  Form9->ComboBox3->setCurrentIndex(0);
  Form9->ComboBox2->setCurrentIndex(0);
  open("Shape2", frame);
  EXPECT_EQ(Form9->ComboBox3->currentText(), "Xor");
  EXPECT_EQ(Form9->ComboBox2->currentText(), "Diagcross");
  EXPECT_EQ(Form9->ComboBox1->currentText(), "Top");
  EXPECT_EQ(Form9->Edit5->text(), "2");

  // A window frame fills its window: its alignment has no row and leaves the list.
  open("Form15Shape", Form15->Shape1);
  EXPECT_EQ(Form9->ComboBox1->currentText(), "Top");
  EXPECT_EQ(Form9->ComboBox3->currentText(), "Mask");
}

TEST_F(FrameWindowTest, OkShowsAWindowFrameAndStopsAtABadNumber) {
  start({{"sys", "keep", "false"}});
  Form15->Shape1->hide();
  open("Form15Shape", Form15->Shape1);
  press(Form9->BitBtn3);
  EXPECT_EQ(key("form15shape", "visible"), "true");
  EXPECT_TRUE(Form15->Shape1->isVisibleTo(Form15));
  EXPECT_EQ(key("form15shape", "size"), "3");

  write("form14shape", "visible", "false");
  open("Form14Shape", Form14->Shape1);
  Form9->Edit5->setText("1.5");
  // Just one colour is queued: the first swatch takes it, and the second finds none and counts as
  // cancelled.
  fakes_.pickers->colours.push_back(QColor(1, 2, 3));
  press(Form9->Shape1);
  // Colours are numbers with blue in the high byte and red in the low one: red 1, green 2, blue 3
  // give 0x030201, stored in decimal as 197121.
  EXPECT_EQ(Form9->Shape1->brushColor(), 0x030201);
  press(Form9->Shape2);  // cancelled: the swatch keeps its colour
  EXPECT_EQ(Form9->Shape2->brushColor(), Form14->Shape1->penColor());
  press(Form9->BitBtn3);
  // The visible flag and both colours are stored before Edit5 is read, so they stay written
  // although the number is refused. The size key is never made, and the dialog stays open for the
  // number to be corrected.
  EXPECT_EQ(fakes_.messages->errors, QStringList{"'1.5' is not a valid integer value"});
  EXPECT_EQ(key("form14shape", "visible"), "true");
  EXPECT_EQ(key("form14shape", "lcolor"), QString::number(0x030201));
  EXPECT_EQ(key("form14shape", "wcolor"), QString::number(Form14->Shape1->penColor()));
  EXPECT_EQ(key("form14shape", "size"), "<none>");
  EXPECT_TRUE(Form9->isVisible());
}

TEST_F(FrameWindowTest, DecorationFramesAreDeletedFromTheHighestDown) {
  start({{"sys", "keep", "false"}, {"shape1", "visible", "true"}, {"shape2", "visible", "true"},
         {"shape3", "visible", "true"}, {"shape4", "visible", "true"}, {"shape4", "size", "7"}});
  for (int k = 1; k <= 4; ++k) Form3->shape(k + 1)->show();
  const QByteArray before = project();
  // Section shape4 is still visible above shape3, so this delete is refused with no write and no
  // backup. Deleting shape4, the highest, is allowed next.
  CurrentControlSection = "shape3";
  Form9->BitBtn1Click();  // the palette's delete, the dialog hidden
  EXPECT_EQ(fakes_.messages->beeps, 1);
  EXPECT_EQ(fakes_.messages->shown, QStringList{"请按顺序从大到小删除框架！\n先删除Shape5...才能删除Shape1"});
  EXPECT_EQ(project(), before);
  EXPECT_FALSE(backupTaken());

  CurrentControlSection = "shape4";
  // The live pen width is set to match the stored size of 7, so the reset to 1 can be seen both in
  // the key and in the frame.
  Form3->Shape5->setPenWidth(7);
  Form9->BitBtn1Click();
  EXPECT_EQ(key("shape4", "visible"), "false");
  EXPECT_EQ(key("shape4", "size"), "1");
  EXPECT_EQ(key("shape4", "style"), "6");
  EXPECT_EQ(key("shape4", "align"), "2");
  EXPECT_FALSE(Form3->Shape5->isVisibleTo(Form3));
  EXPECT_EQ(Form3->Shape5->penWidth(), 1);
  EXPECT_TRUE(backupTaken());
}

TEST_F(FrameWindowTest, DeleteActsOnTheFrameOfTheDialogOrOfTheCurrentControl) {
  start({{"sys", "keep", "false"}, {"form14shape", "visible", "true"}});
  // The value "5" marks Form14 as the edited window. It is disabled by hand below, as it would be
  // while its dialog is open, so that the close has something to enable.
  Form6->Label1->setCaption("5");
  Form14->setEnabled(false);
  open("Form14Shape", Form14->Shape1);
  press(Form9->BitBtn1);
  EXPECT_FALSE(Form14->Shape1->isVisibleTo(Form14));
  // The live frame of a window goes back to a pen width of 3, while the size key gets 1.
  EXPECT_EQ(Form14->Shape1->penWidth(), 3);
  EXPECT_EQ(Form14->Shape1->brushStyle(), Shape::Clear);
  EXPECT_EQ(key("form14shape", "size"), "1");
  EXPECT_EQ(key("form14shape", "style"), "6");
  EXPECT_EQ(key("form14shape", "visible"), "false");
  EXPECT_FALSE(Form9->isVisible());
  EXPECT_TRUE(Form14->isEnabled()) << "the close enables the edited window";
  EXPECT_TRUE(Form6->isVisible());

  // The palette's delete later, for a control that is no frame: the caption
  // left behind resets nothing.
  write("form14shape", "visible", "true");
  Form14->Shape1->show();
  IniFile::waitForSaves();  // the backups taken so far are on disk
  QFile::remove(album_.path("\\bak.dat"));
  CurrentControlSection = "sbutton1";
  Form9->BitBtn1Click();
  EXPECT_TRUE(Form14->Shape1->isVisibleTo(Form14));
  EXPECT_EQ(key("form14shape", "visible"), "true");
  EXPECT_FALSE(backupTaken());
}

// The position of a text in its list has to equal the enum value, because a stored row number is
// also used as the frame's setting. A text inserted or moved would change the meaning of projects
// already saved.
TEST_F(FrameWindowTest, TheTablesAreTheLoadersOwn) {
  EXPECT_EQ(ShapeKeys::modeItems().size(), 16);
  EXPECT_EQ(ShapeKeys::modeItems().indexOf("NotMask"), int(Shape::PmNotMask));
  EXPECT_EQ(ShapeKeys::styleItems().indexOf("BDiagonal"), int(Shape::BDiagonal));
  EXPECT_EQ(ShapeKeys::shapeItems().indexOf("RoundSquare"), int(Shape::RoundSquare));
  // Alignments go through a mapping instead: rows 0 to 4 must survive the way there and back. Row
  // 5 is the first one refused, and Client has no row, which is reported as -1.
  for (int row = 0; row < 5; ++row) {
    Align a;
    ASSERT_TRUE(ShapeKeys::alignOf(row, a));
    EXPECT_EQ(ShapeKeys::rowOfAlign(a), row);
  }
  Align a = Align::Client;
  EXPECT_FALSE(ShapeKeys::alignOf(5, a));
  EXPECT_EQ(ShapeKeys::rowOfAlign(Align::Client), -1);
}

}  // namespace frame_window_test
