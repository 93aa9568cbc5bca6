// The album's windows as a desktop's window manager sees them: which carry no
// frame of the desktop's, which float over the viewer. (What the window
// manager then does with them is checked end to end under openbox.)
#include <QScreen>
#include <QWindow>

#include "app_fixture.h"
#include "builder/copy_engine_window.h"
#include "builder/output_window.h"
#include "designer/new_album_window.h"
#include "dialogs/about_box_window.h"
#include "dialogs/association_window.h"
#include "dialogs/attachment_window.h"
#include "dialogs/batch_settings_window.h"
#include "dialogs/browser_settings_window.h"
#include "dialogs/full_screen_window.h"
#include "dialogs/help_window.h"
#include "dialogs/music_window.h"
#include "dialogs/other_settings_window.h"
#include "dialogs/page_list_window.h"
#include "dialogs/property_window.h"
#include "dialogs/shared_text_window.h"
#include "dialogs/skins_window.h"
#include "dialogs/stretch_window.h"
#include "dialogs/text_entry_window.h"
#include "dialogs/window_settings_window.h"
#include "links/converter_window.h"
#include "links/link_editor_window.h"
#include "links/page_filler_window.h"
#include "links/wizard_window.h"
#include "media/lyrics_bar_window.h"
#include "media/lyrics_maker_window.h"
#include "media/small_browser_window.h"
#include "media/song_bar_window.h"
#include "media/viewer_bar_window.h"
#include "platform/caption_bar.h"
#include "platform/speed_button.h"
#include "support/real_input.h"
#include "support/waits.h"
#include "windows/frame_window.h"
#include "windows/rim_settings_window.h"

namespace desktop_windows_test {

bool frameless(const QWidget* w) { return w->windowFlags().testFlag(Qt::FramelessWindowHint); }

// Every window that draws its own look, in play and in design mode: the start,
// decoration, main and end windows, the album's about, settings, rim and small
// browser windows, the frame and motion dialogs, the viewer and its bars, the
// palette and the designer bar.
TEST_F(AppTest, WindowsThatDrawTheirOwnLookHaveNoDesktopFrame) {
  for (const char* keep : {"true", "false"}) {
    SCOPED_TRACE(keep);
    album.writeProject({{"sys", "keep", keep}, {"form1", "visible", "1"}, {"form2", "visible", "1"}});
    createAndStart();
    endStart();
    const QWidget* windows[] = {Form1,  Form2,  Form3,  Form6,  Form7,  Form9,  Form13, Form14, Form15,
                                Form22, Form27, Form29, Form30, Form38, Form39, Form40, Form46};
    for (const QWidget* w : windows) EXPECT_TRUE(frameless(w)) << w->objectName().toStdString();
    DestroyForms();
  }
}

// The start sequence gives the main window a frame only where [form3]
// borderstyle names one (never written by the program; an old album may).
TEST_F(AppTest, MainWindowBorderComesOnlyFromAStyleTheAlbumNames) {
  const struct {
    const char* style;  // nullptr: no key
    bool frame;
  } rows[] = {{nullptr, false}, {"bsNone", false}, {"bsSingle", true}, {"bsToolWindow", true},
              {"bssingle", false}, {"thick", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.style ? row.style : "(none)");
    IniRows project = {{"sys", "keep", "true"}, {"form1", "visible", "0"}};
    if (row.style) project.push_back({"form3", "borderstyle", row.style});
    album.writeProject(project);
    createAndStart();
    endStart();
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(!frameless(Form3), row.frame);
    DestroyForms();
  }
}

// The bars over the full-screen viewer are tool windows transient for it:
// a window manager keeps them above the viewer in whatever layer it puts the
// viewer, and each names the viewer before it is mapped.
TEST_F(AppTest, ViewerBarsFloatOverTheViewer) {
  album.writePicture("\\data\\p.jpg", QSize(40, 30), Qt::blue);
  create({album.path("\\data\\p.jpg")});
  Form1->show();  // as the entry does: the first show runs the start
  ASSERT_TRUE(QTest::qWaitFor([] { return Form38->isVisible(); }, kWaitMs));
  for (Form* bar : std::initializer_list<Form*>{Form38, Form39, Form40, Form46}) {
    SCOPED_TRACE(bar->objectName().toStdString());
    EXPECT_EQ(bar->FloatsOver(), Form27);
    EXPECT_EQ(bar->windowType(), Qt::Tool);
    EXPECT_TRUE(frameless(bar));
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }
  ASSERT_TRUE(Form38->windowHandle());
  EXPECT_EQ(Form38->windowHandle()->transientParent(), Form27->windowHandle());
  // Shown again later (after the picture manager), it still names the viewer.
  Form38->Hide();
  Form38->Show();
  EXPECT_EQ(Form38->windowHandle()->transientParent(), Form27->windowHandle());
}

// The designer bar floats over the album window it edits: a tool window
// transient for it that never takes the keys (a window manager keeps it above
// that window and shows it while that window is active; KWin kept a bar that
// named no window hidden), shown at the start after the album window. Its
// buttons work through real events (that the album window keeps the keys
// shows only under a window manager: end to end); shown again over another
// window it edits (the system settings window), it names that one.
TEST_F(AppTest, TheDesignerBarFloatsOverTheWindowItEditsWithoutTakingTheKeys) {
  // The order in which the window system's windows come up.
  class Maps : public QObject {
   public:
    bool eventFilter(QObject* watched, QEvent* e) override {
      if (e->type() == QEvent::Show && watched->isWindowType()) order.append(static_cast<QWindow*>(watched));
      return false;
    }
    QList<QWindow*> order;
  } maps;
  qApp->installEventFilter(&maps);
  album.writeProject({{"sys", "keep", "false"}});
  createAndStart();
  endStart();
  const auto mapped = [](QWidget* w) { return w->windowHandle() && w->windowHandle()->isVisible(); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return mapped(Form6) && mapped(Form3); }, kWaitMs));
  qApp->removeEventFilter(&maps);
  ASSERT_GE(maps.order.indexOf(Form3->windowHandle()), 0);
  EXPECT_LT(maps.order.indexOf(Form3->windowHandle()), maps.order.indexOf(Form6->windowHandle()));
  EXPECT_EQ(Form6->FloatsOver(), Form3);
  EXPECT_EQ(Form6->windowHandle()->transientParent(), Form3->windowHandle());
  EXPECT_EQ(Form6->windowType(), Qt::Tool);
  EXPECT_TRUE(frameless(Form6));
  EXPECT_TRUE(Form6->windowFlags().testFlags(Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus));

  RealInput::click(Form6->SpeedButton16);  // ">>": the two other bars
  EXPECT_TRUE(Form6->ToolBar2->isVisibleTo(Form6));
  EXPECT_EQ(Form6->windowHandle()->transientParent(), Form3->windowHandle());

  Form6->Hide();
  Form6->Label1->setCaption(QStringLiteral("4"));
  Form15->Show();
  Form6->Show();
  EXPECT_EQ(Form6->FloatsOver(), Form15);
  EXPECT_EQ(Form6->windowHandle()->transientParent(), Form15->windowHandle());
  DestroyForms();
}

// Every window that draws its caption bar in place of a desktop frame (the
// settings dialogs, the link tools, the frame and motion dialogs, the builder's
// windows, the new-album, viewer-settings and lyrics windows): no frame of the
// desktop's; the bar across its top, showing the caption in white, with the
// buttons the window has; its controls clear of the bar. Through real mouse
// events: a drag on the bar keeps the pressed point under the pointer, the
// maximise button fills the screen's work area and gives the window back its
// place at the next press, and the close button closes the window.
TEST_F(AppTest, CaptionedWindowsDrawTheirCaptionBarAndCloseByIt) {
  album.writeProject({{"sys", "keep", "false"}});
  createAndStart();
  endStart();
  Form4->SetCaption(QStringLiteral("Sbutton1"));
  const struct {
    Form* window;
    bool maximise;
    bool minimise;
  } rows[] = {{Form4, true, false},  {Form5, true, false},  {Form8, true, false},  {Form9, false, false},
              {Form10, true, false}, {Form11, true, false}, {Form12, true, false}, {Form16, true, false},
              {Form17, true, false}, {Form18, true, false}, {Form19, true, false}, {Form20, true, false},
              {Form21, true, false}, {Form23, true, false}, {Form24, true, false}, {Form25, true, false},
              {Form26, true, false}, {Form28, true, false}, {Form30, true, false}, {Form31, true, false},
              {Form32, true, false}, {Form33, true, false}, {Form34, true, false}, {Form36, true, false},
              {Form37, true, false}, {Form41, true, false}, {Form45, true, true}};
  const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
  for (const auto& row : rows) {
    Form* w = row.window;
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_TRUE(frameless(w));
    auto* bar = w->findChild<CaptionBar*>(QStringLiteral("XP_Form1"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximiseButton() != nullptr, row.maximise);
    EXPECT_EQ(bar->minimiseButton() != nullptr, row.minimise);
    w->SetBounds(40, 30, w->Width(), w->Height());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(bar->geometry(), QRect(0, 0, w->width(), CaptionBar::kHeight));
    for (QWidget* child : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child == bar || child->isWindow() || !child->isVisibleTo(w)) continue;
      EXPECT_GE(child->y(), CaptionBar::kHeight) << child->objectName().toStdString();
    }
    // The caption is drawn: white text left of the buttons.
    int buttons = bar->closeButton()->x();
    for (SpeedButton* b : {bar->maximiseButton(), bar->minimiseButton()})
      if (b) buttons = qMin(buttons, b->x());
    const QImage band = bar->grab(QRect(0, 0, buttons, CaptionBar::kHeight)).toImage();
    int white = 0;
    for (int y = 0; y < band.height(); ++y)
      for (int x = 0; x < band.width(); ++x) white += band.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 10) << "caption " << w->Caption().toStdString();

    RealInput::drag(bar, QPoint(60, 10), QPoint(110, 40));
    EXPECT_EQ(w->pos(), QPoint(90, 60));
    if (row.maximise) {
      const QRect normal = w->geometry();
      RealInput::click(bar->maximiseButton());
      EXPECT_EQ(w->geometry(), workArea);
      EXPECT_EQ(bar->width(), workArea.width());
      RealInput::click(bar->maximiseButton());
      EXPECT_EQ(w->geometry(), normal);
    }
    RealInput::click(bar->closeButton());
    EXPECT_FALSE(w->isVisible());
  }
}

// In design the main window is where a person's clicks land, and its close
// tools do nothing there: the desktop's close of it (Alt+F4 as the window
// system delivers it) after a real design start is the designer's exit, as
// 文件→退出: the designer bar's place is kept and the program ends.
TEST_F(AppTest, AltF4OnTheDesignMainWindowIsTheDesignersExit) {
  album.writeProject({{"sys", "keep", "false"}});
  createAndStart();
  endStart();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form3));
  ASSERT_TRUE(Form7->isVisible());
  Form6->SetTop(37);
  Form6->SetLeft(250);
  QTest::keyClick(Form3->windowHandle(), Qt::Key_F4, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return programEnds() == 1; }, kWaitMs));
  EXPECT_EQ(pref("form6.left"), 250);
}

}  // namespace desktop_windows_test
