// The album's windows as a desktop's window manager sees them: which carry no
// frame of the desktop's, which float over the viewer. (What the window
// manager then does with them is checked end to end under openbox.)
#include <QWindow>

#include "app_fixture.h"
#include "media/lyrics_bar_window.h"
#include "media/small_browser_window.h"
#include "media/song_bar_window.h"
#include "media/viewer_bar_window.h"
#include "support/waits.h"
#include "windows/frame_window.h"
#include "windows/rim_settings_window.h"

namespace {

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

}  // namespace
