// "设置边框" on the main window's border and the border's drawing in each pen
// mode and brush style.
#include <QCheckBox>
#include <QComboBox>

#include "editing/editing_fixture.h"
#include "editing/property_commands.h"
#include "platform/colours.h"

namespace border_command_test {

// Opens the border dialog on a running main window and compares its fields with the stored or the
// built-in border. The BorderDrawing tests further down need no album: they paint one Shape over a
// plain parent and read the pixels back.
class BorderCommandTest : public EditingTest {};

TEST_F(BorderCommandTest, OpensTheFrameDialogOnTheStoredBorder) {
  // The numbers pick entries of the dialog's lists: Shape 4 has to come out as RoundSquare, mode
  // 13 as NotXor and style 3 as Diagcross. lcolor 65280 is 0x00FF00 and ends up in Shape1, wcolor
  // 255 is 0x0000FF and ends up in Shape2.
  start({{"form3shape", "visible", "true"}, {"form3shape", "Shape", "4"}, {"form3shape", "mode", "13"},
         {"form3shape", "style", "3"}, {"form3shape", "size", "5"}, {"form3shape", "lcolor", "65280"},
         {"form3shape", "wcolor", "255"}});
  RunProjectLoader();
  // A marker text in the backup file: a snapshot taken while the dialog opens would overwrite it,
  // and the read at the end would differ.
  album_.writeFile("\\bak.dat", "earlier");
  const QByteArray before = album_.read("\\sys.dat");
  PropertyCommands::N6Click(*form_);
  EXPECT_EQ(Form9->Caption(), "Form3Shape");
  EXPECT_EQ(Form9->ComboBox4->currentText(), "RoundSquare");
  EXPECT_EQ(Form9->ComboBox3->currentText(), "NotXor");
  EXPECT_EQ(Form9->ComboBox2->currentText(), "Diagcross");
  EXPECT_EQ(Form9->Edit5->text(), "5");
  EXPECT_EQ(Form9->Shape1->brushColor(), 65280);  // inner: green
  EXPECT_EQ(Form9->Shape2->brushColor(), 255);    // outer: red
  for (QWidget* w : std::initializer_list<QWidget*>{Form9->Edit1, Form9->Edit2, Form9->Edit3, Form9->Edit4,
                                                    Form9->ComboBox1, Form9->CheckBox1})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(Form9->isVisible());
  EXPECT_FALSE(form_->isEnabled());
  EXPECT_FALSE(Form29->isEnabled());
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_FALSE(Form7->isVisible());
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_FALSE(undo()->isEnabled());
}

TEST_F(BorderCommandTest, TheBuiltInBorderShowsItsOwnLook) {
  start();
  PropertyCommands::N6Click(*form_);
  EXPECT_EQ(Form9->ComboBox4->currentText(), "Rectangle");
  EXPECT_EQ(Form9->ComboBox3->currentText(), "Mask");
  EXPECT_EQ(Form9->ComboBox2->currentText(), "Solid");
  EXPECT_EQ(Form9->Edit5->text(), "3");
  EXPECT_EQ(Form9->Shape1->brushColor(), Colours::clWhite);
  EXPECT_EQ(Form9->Shape2->brushColor(), Colours::clBlue);
}

// The white solid fill under the mask pen mode leaves the window as it was.
TEST_F(BorderCommandTest, TheBuiltInBorderLeavesTheWindowInside) {
  start();
  const QPoint inside(form_->width() / 2, form_->height() / 2);
  // Samples the inside pixel without the border first, then with it. Mask is pen AND background,
  // and white has all its bits set, so the two colours must be equal.
  form_->Shape1->hide();
  const QColor without = form_->grab().toImage().pixelColor(inside);
  form_->Shape1->show();
  EXPECT_EQ(form_->grab().toImage().pixelColor(inside), without);
}

// Drops the top byte, which is 0xFF in the grabbed opaque pixels and is flipped by the ~ in the
// table. ~0x306090 is 0xFFCF9F6F and becomes 0xCF9F6F.
QRgb rgb(QRgb v) { return v & 0xFFFFFFu; }

// One pen mode over a known background: the colour the outline and the
// inside get (pen and brush of the same colour).
TEST(BorderDrawing, EachPenModeCombinesWithTheBackgroundAsMapped) {
  // Between them the two colours hold the bit pairs 0/0, 0/1, 1/0 and 1/1, so the sixteen modes
  // give sixteen different results and two swapped modes cannot pass. Mask gives 0x300010, Merge
  // 0xF06FD5 and Xor 0xC06FC5.
  const QRgb back = 0x306090, pen = 0xF00F55;
  struct Case {
    Shape::PenMode mode;
    QRgb expected;
  };
  const Case cases[] = {
      {Shape::PmBlack, 0x000000},           {Shape::PmWhite, 0xFFFFFF},
      {Shape::PmNop, back},                 {Shape::PmNot, rgb(~back)},
      {Shape::PmCopy, pen},                 {Shape::PmNotCopy, rgb(~pen)},
      {Shape::PmMask, pen & back},          {Shape::PmMerge, pen | back},
      {Shape::PmXor, pen ^ back},           {Shape::PmNotXor, rgb(~(pen ^ back))},
      {Shape::PmMaskNotPen, rgb(~pen) & back}, {Shape::PmMaskPenNot, pen & rgb(~back)},
      {Shape::PmMergeNotPen, rgb(~pen) | back}, {Shape::PmMergePenNot, pen | rgb(~back)},
      {Shape::PmNotMask, rgb(~(pen & back))}, {Shape::PmNotMerge, rgb(~(pen | back))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    QWidget parent;
    parent.resize(60, 60);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(back));
    parent.setPalette(palette);
    Shape shape(&parent, "Shape1");
    shape.setBounds(0, 0, 40, 40);
    // A 4 pixel pen on a 40 by 40 shape puts (1, 1) in the outline and (20, 20) in the fill; (50,
    // 50) is beyond the shape but inside the 60 by 60 parent.
    shape.setPenWidth(4);
    shape.setPenMode(c.mode);
    shape.setBrushStyle(Shape::Solid);
    // The album's colour integers are 0x00BBGGRR.
    const int colour = int(qBlue(pen) << 16 | qGreen(pen) << 8 | qRed(pen));
    shape.setPenColor(colour);
    shape.setBrushColor(colour);
    const QImage drawn = parent.grab().toImage();
    EXPECT_EQ(rgb(drawn.pixel(1, 1)), c.expected) << "outline";
    EXPECT_EQ(rgb(drawn.pixel(20, 20)), c.expected) << "inside";
    EXPECT_EQ(rgb(drawn.pixel(50, 50)), back) << "outside";
  }
}

TEST(BorderDrawing, EachBrushStyleDrawsItsPattern) {
  struct Case {
    Shape::BrushStyle style;
    bool (*at)(int x, int y);
  };
  // Whether a pixel belongs to the pattern, which repeats every 8 pixels from the corner.
  // Horizontal draws rows 15, 23 and 31 of the tested area; FDiagonal draws (9, 17), as both leave
  // 1; BDiagonal draws (8, 15), as 0 equals 7 - 7.
  const Case cases[] = {
      {Shape::Solid, [](int, int) { return true; }},
      {Shape::Clear, [](int, int) { return false; }},
      {Shape::Horizontal, [](int, int y) { return y % 8 == 7; }},
      {Shape::Vertical, [](int x, int) { return x % 8 == 7; }},
      {Shape::Cross, [](int x, int y) { return x % 8 == 7 || y % 8 == 7; }},
      {Shape::FDiagonal, [](int x, int y) { return x % 8 == y % 8; }},
      {Shape::BDiagonal, [](int x, int y) { return x % 8 == 7 - y % 8; }},
      {Shape::DiagCross, [](int x, int y) { return x % 8 == y % 8 || x % 8 == 7 - y % 8; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.style));
    QWidget parent;
    parent.resize(40, 40);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    Shape shape(&parent, "Shape1");
    shape.setBounds(0, 0, 40, 40);
    shape.setPenMode(Shape::PmCopy);
    shape.setBrushStyle(c.style);
    shape.setBrushColor(0);  // black
    const QImage drawn = parent.grab().toImage();
    int wrong = 0;
    // Leaves out a rim of 8 pixels, so the outline is not taken for pattern. The other 24 by 24
    // pixels must be black exactly where the style draws; a grey pixel counts as not drawn.
    for (int y = 8; y < 32; ++y)
      for (int x = 8; x < 32; ++x)
        if ((rgb(drawn.pixel(x, y)) == 0) != c.at(x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace border_command_test
