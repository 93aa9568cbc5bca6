// The settings dialogs' frame: the close table over the sixteen dialogs, the
// openers' locks, the designer bar parking, the activation once per showing
// and the colour swatch.
#include <QWindow>

#include "dialogs/about_box_window.h"
#include "dialogs/association_window.h"
#include "dialogs/attachment_window.h"
#include "dialogs/batch_settings_window.h"
#include "dialogs/browser_settings_window.h"
#include "dialogs/help_window.h"
#include "dialogs/music_window.h"
#include "dialogs/other_settings_window.h"
#include "dialogs/page_list_window.h"
#include "dialogs/shared_text_window.h"
#include "dialogs/skins_window.h"
#include "dialogs/stretch_window.h"
#include "dialogs/text_entry_window.h"
#include "dialogs_fixture.h"
#include "links/link_editor_window.h"
#include "media/music_bar_window.h"
#include "media/picture_manager_window.h"
#include "media/viewer_bar_window.h"
#include "media/viewer_window.h"
#include "platform/caption_bar.h"
#include "support/waits.h"

namespace dialog_frame_test {

class FrameTest : public DialogsTest {
 protected:
  // Every window a close row touches.
  void startAll() {
    start();
    windows.add(Form8, Form10, Form11, Form12, Form16, Form17, Form18, Form19, Form20, Form21, Form23,
                Form24, Form25, Form27, Form38, Form39, Form41, Form42);
  }

  static Form* window(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == name) return qobject_cast<Form*>(w);
    return nullptr;
  }

  // The windows a row can enable.
  static QStringList lockable() {
    return {"Form3", "Form5", "Form8", "Form13", "Form14", "Form15", "Form16", "Form27", "Form29",
            "Form38", "Form39", "Form42"};
  }
  static QStringList enabledOnes() {
    QStringList out;
    for (const QString& name : lockable())
      if (window(name)->isEnabled()) out << name;
    return out;
  }
};

struct CloseCase {
  const char* name;
  const char* dialog;
  const char* edited;  // TForm6.Label1
  bool mainShown;
  bool n34;
  QStringList enabled;  // after the close
  bool designer;
  bool palette;
  int bar;  // the designer's top after the close, from -5
};

// The close of every dialog, by the rows of the frame.
const CloseCase kCloses[] = {
    {"property, main window", "Form4", "2", true, true, {"Form3", "Form29"}, true, true, -63},
    {"property, about window", "Form4", "5", false, false, {"Form14"}, true, false, -63},
    {"property, settings window", "Form4", "4", false, false, {"Form15"}, true, false, -63},
    {"window settings, main window", "Form5", "2", true, true, {"Form3"}, true, true, -63},
    {"window settings, end window", "Form5", "3", false, true, {"Form13"}, false, false, -63},
    {"window settings, settings window", "Form5", "4", false, false, {"Form15"}, true, false, -63},
    {"window settings, about window", "Form5", "5", false, false, {"Form14"}, true, false, -63},
    {"associations", "Form10", "2", true, true, {"Form3", "Form14", "Form15", "Form29"}, true, true, -63},
    {"associations, main hidden", "Form10", "2", false, true, {"Form3", "Form14", "Form15", "Form29"}, true, false, -63},
    {"interface list", "Form11", "2", false, true, {"Form3", "Form29"}, true, true, -5},
    {"about", "Form12", "2", true, true, {"Form3", "Form14", "Form15", "Form29"}, true, true, -63},
    {"shared text", "Form16", "2", true, true, {"Form3", "Form29"}, true, true, -5},
    {"text entry from the link editor", "Form17", "2", true, true, {"Form8"}, false, false, -5},
    {"music", "Form18", "2", true, true, {"Form3", "Form14", "Form15", "Form29"}, true, true, -63},
    {"attachments", "Form19", "2", false, true, {"Form3", "Form14", "Form15", "Form29"}, true, false, -63},
    {"window stretch", "Form20", "2", false, true, {"Form3", "Form29"}, true, true, -63},
    {"page list, main window", "Form21", "2", true, true, {"Form3", "Form14", "Form15", "Form29"}, true, true, -63},
    {"page list, settings window", "Form21", "4", false, false, {"Form14", "Form15"}, true, false, -63},
    {"picture browser", "Form23", "2", true, true, {"Form3", "Form29"}, true, true, -63},
    {"quick settings", "Form24", "2", true, true, {"Form3", "Form14", "Form15", "Form29"}, true, true, -63},
    {"other settings", "Form25", "2", true, true, {"Form3", "Form14", "Form15", "Form29"}, true, true, -63},
    {"full screen", "Form26", "2", true, true, {"Form3", "Form5", "Form14", "Form15", "Form29"}, true, true, -63},
    {"help", "Form41", "2", true, true, {"Form27", "Form38", "Form39"}, false, false, -5},
};

TEST_F(FrameTest, EveryCloseRestoresTheWindowsOfItsRow) {
  startAll();
  for (const CloseCase& c : kCloses) {
    SCOPED_TRACE(c.name);
    for (const QString& name : lockable()) window(name)->setEnabled(false);
    Form6->hide();
    Form7->hide();
    Form6->SetTop(-5);
    Form6->Label1->setCaption(c.edited);
    Form6->N34->setVisible(c.n34);
    Form3->setVisible(c.mainShown);
    Form3->SetAlphaBlend(true);
    Form* dialog = window(c.dialog);
    ASSERT_TRUE(dialog);
    dialog->Show();
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    QStringList expected = c.enabled;
    expected.sort();
    QStringList actual = enabledOnes();
    actual.sort();
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(Form6->isVisible(), c.designer);
    EXPECT_EQ(Form7->isVisible(), c.palette);
    EXPECT_EQ(Form6->Top(), c.bar);
    // Only the other settings dialog switches the album windows' blending off.
    EXPECT_EQ(Form3->AlphaBlend(), QLatin1String(c.dialog) != QLatin1String("Form25"));
  }
  EXPECT_EQ(DialogFrame::dialogs().size(), 16);
}

TEST_F(FrameTest, ClosesThatDependOnAnotherWindow) {
  startAll();
  Form6->SetTop(-5);
  // The about box over the visible picture manager gives back only the manager.
  Form42->show();
  for (const QString& name : lockable()) window(name)->setEnabled(false);
  Form12->Show();
  Form12->close();
  EXPECT_EQ(enabledOnes(), QStringList{"Form42"});
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_EQ(Form6->Top(), -5);

  // The start text's entry gives back the shared text settings.
  Form17->SetCaption(QStringLiteral("请输入您的原始文本内容："));
  Form16->setEnabled(false);
  Form8->setEnabled(false);
  Form17->Show();
  Form17->close();
  EXPECT_TRUE(Form16->isEnabled());
  EXPECT_FALSE(Form8->isEnabled());

  // A bar set aside at -65 stays there.
  Form6->SetTop(-65);
  Form10->Show();
  Form10->close();
  EXPECT_EQ(Form6->Top(), -65);
}

TEST_F(FrameTest, OpenersLockTheWindowsOfTheRowAndStepTheDesignerAside) {
  startAll();
  struct OpenCase {
    Form* (*dialog)();
    QStringList locked;
    bool designerHidden;
  };
  const OpenCase cases[] = {
      {[]() -> Form* { return Form10; }, {"Form3", "Form14", "Form15", "Form29"}, true},
      {[]() -> Form* { return Form26; }, {"Form3", "Form5", "Form14", "Form15", "Form29"}, true},
      {[]() -> Form* { return Form5; }, {"Form3", "Form15"}, true},
      {[]() -> Form* { return Form41; }, {"Form27", "Form38", "Form39"}, false},
  };
  for (const OpenCase& c : cases) {
    Form* dialog = c.dialog();
    SCOPED_TRACE(dialog->objectName().toStdString());
    for (const QString& name : lockable()) window(name)->setEnabled(true);
    Form6->Show();
    Form7->Show();
    DialogFrame::open(dialog);
    EXPECT_TRUE(dialog->isVisible());
    QStringList locked;
    for (const QString& name : lockable())
      if (!window(name)->isEnabled()) locked << name;
    EXPECT_EQ(locked, c.locked);
    EXPECT_EQ(Form6->isHidden(), c.designerHidden);
    EXPECT_EQ(Form7->isHidden(), c.designerHidden);
    dialog->hide();
  }
  // An opener on the about window locks only that window and hides the designer.
  Form7->hide();
  Form6->Show();
  DialogFrame::openOver(Form4, Form14);
  EXPECT_FALSE(Form14->isEnabled());
  EXPECT_TRUE(Form3->isEnabled());
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_TRUE(Form4->isVisible());
}

TEST_F(FrameTest, DialogsDrawTheirCaptionBarsAndHaveTheirOwnSizes) {
  startAll();
  for (const QString& name : DialogFrame::dialogs()) {
    SCOPED_TRACE(name.toStdString());
    Form* dialog = window(name);
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_EQ(dialog->font().pixelSize(), 13);
    // No frame of the desktop's: the dialog draws its caption bar.
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_NE(dialog->findChild<CaptionBar*>("XP_Form1", Qt::FindDirectChildrenOnly), nullptr);
    EXPECT_EQ(bool(flags & Qt::WindowStaysOnTopHint), name != QLatin1String("Form16"));
  }
  // The client areas below the bar; the batch settings' band is its own.
  EXPECT_EQ(QSize(Form4->ClientWidth(), Form4->ClientHeight()), QSize(240, 236 + CaptionBar::kHeight));
  EXPECT_EQ(QSize(Form5->ClientWidth(), Form5->ClientHeight()), QSize(471, 444 + CaptionBar::kHeight));
  EXPECT_EQ(QSize(Form24->ClientWidth(), Form24->ClientHeight()), QSize(649, 427));
  // Closing hides and keeps the fields.
  Form4->Edit1->setText("77");
  Form4->Show();
  Form4->close();
  EXPECT_EQ(Form4->Edit1->text(), "77");
}

// ---- activation

TEST_F(FrameTest, ActivationRunsOncePerShowing) {
  start({{"forms", "part", "2"}});
  Form26->Show();
  EXPECT_EQ(Form26->ComboBox1->currentText(), "800*600");
  // A later activation by the window system keeps what the user chose.
  Form26->ComboBox1->setCurrentIndex(3);
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(Form26, &activate);
  EXPECT_EQ(Form26->ComboBox1->currentIndex(), 3);
  // Moved off every screen and back, it is mapped again, which is no new
  // showing: activated then, it still holds what the user chose.
  const QPoint place = Form26->pos();
  Form26->SetTop(-5000);
  ASSERT_FALSE(Form26->windowHandle()->isVisible());
  Form26->move(place);
  ASSERT_TRUE(QTest::qWaitFor([] { return Form26->windowHandle()->isVisible(); }, kWaitMs));
  QApplication::sendEvent(Form26, &activate);
  EXPECT_EQ(Form26->ComboBox1->currentIndex(), 3);
  // The next showing reads it again.
  Form26->hide();
  IniFile(album.path("\\sys.dat")).WriteString("forms", "part", "1");
  Form26->Show();
  EXPECT_EQ(Form26->ComboBox1->currentIndex(), 1);
}

// ---- swatch

TEST_F(FrameTest, SwatchTakesThePickedColourAndKeepsItsOwnOnCancel) {
  start();
  Form6->Button1Click();
  Form5->PageControl1->setActivePage(Form5->TabSheet3);
  Shape* swatch = Form5->Shape2;
  swatch->setBrushColor(Colours::clBtnFace);
  const QByteArray before = project();
  // Any button opens the picker; a cancel keeps the system colour.
  QTest::mousePress(swatch, Qt::RightButton, {}, QPoint(4, 4));
  QTest::mouseRelease(swatch, Qt::RightButton, {}, QPoint(4, 4));  // no button left held for later tests
  EXPECT_EQ(swatch->brushColor(), Colours::clBtnFace);
  fakes.pickers->colours.push_back(QColor(255, 0, 0));
  QTest::mousePress(swatch, Qt::LeftButton, {}, QPoint(4, 4));
  QTest::mouseRelease(swatch, Qt::LeftButton, {}, QPoint(4, 4));  // no button left held for later tests
  EXPECT_EQ(swatch->brushColor(), 0x0000FF);
  EXPECT_EQ(project(), before);

  // The property dialog's swatch is the same.
  fakes.pickers->colours.push_back(QColor(0, 0, 255));
  Form4->Show();
  Form4->PageControl1->setActivePage(Form4->TabSheet2);
  QTest::mousePress(Form4->Shape1, Qt::MiddleButton, {}, QPoint(2, 2));
  QTest::mouseRelease(Form4->Shape1, Qt::MiddleButton, {}, QPoint(2, 2));
  EXPECT_EQ(Form4->Shape1->brushColor(), 0xFF0000);

  // And the shared text dialog's (TForm16.Shape1MouseDown).
  windows.add(Form16);
  fakes.pickers->colours.push_back(QColor(0, 255, 0));
  Form16->Show();
  Form16->PageControl1->setActivePage(Form16->TabSheet2);
  QTest::mousePress(Form16->Shape1, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseRelease(Form16->Shape1, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(Form16->Shape1->brushColor(), 0x00FF00);
  EXPECT_EQ(project(), before);
}

}  // namespace dialog_frame_test
