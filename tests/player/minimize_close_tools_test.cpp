// The minimize and close tools in their three forms.
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "app/end_window.h"
#include "app/tray_icon.h"
#include "tool_controls_fixture.h"

namespace minimize_close_tools_test {

// Each test walks kForms and calls the click handlers directly, so the button, the picture and the
// label form are held to the same result.
class MinimizeCloseToolsTest : public ToolControlsTest {
 protected:
  // The flag is set on TrayIcon itself, not on a form, so it would outlast the test that turns it
  // on. It goes back to false first, before the base takes its own things down.
  void TearDown() override {
    TrayIcon::setTaskbarEntryHidden(false);
    ToolControlsTest::TearDown();
  }
  using Handler = void (*)(TForm3&);
  struct ToolForm {
    const char* section;
    Handler handler;
    bool close;
  };
  // `section` is both the ini section that names the form's sound and the trace text of a failing
  // round. The lambdas capture nothing, so they convert to the plain function pointer `Handler`
  // and the table can be constexpr.
  static constexpr ToolForm kForms[] = {
      {"minimizeforbutton", [](TForm3& f) { f.SpeedButton35Click(); }, false},
      {"minimizeforpic", [](TForm3& f) { f.Image39Click(); }, false},
      {"minimizeforlabel", [](TForm3& f) { f.Label31Click(); }, false},
      {"closeforbutton", [](TForm3& f) { f.SpeedButton36Click(); }, true},
      {"closeforpic", [](TForm3& f) { f.Image40Click(); }, true},
      {"closeforlabel", [](TForm3& f) { f.Label32Click(); }, true},
  };
};

TEST_F(MinimizeCloseToolsTest, PaletteShownOnlySoundsAndCloseHidesTheSecondaryWindows) {
  album_.writeWav("\\data\\t.wav");
  for (const ToolForm& f : kForms) {
    SCOPED_TRACE(f.section);
    start({{f.section, "sound", "\\data\\t.wav"}, {"form5", "visible", "1"}, {"form5", "timer1", "3000"}});
    windows_.addOne(Form13);
    designMode();
    form_->show();
    Form14->show();
    Form15->show();
    // Cleared after the windows are shown, so that played() answers for the handler alone.
    fakes_.media->log.clear();
    f.handler(*form_);
    EXPECT_EQ(played(), QStringList{album_.path("\\data\\t.wav")});
    EXPECT_TRUE(form_->isVisible());
    EXPECT_FALSE(form_->isMinimized());
    // The end window stays away in design mode although [form5] visible asks for it.
    EXPECT_FALSE(Form13->isVisible());
    EXPECT_EQ(Form14->isVisible(), !f.close);
    EXPECT_EQ(Form15->isVisible(), !f.close);
    windows_.clear();
  }
}

// What was visible is kept in captions of the main form's buttons. Form2 is the window hidden
// beforehand, and Button2's caption is the one that comes out empty.
TEST_F(MinimizeCloseToolsTest, TrayModeRemembersWhichWindowsWereVisible) {
  for (const ToolForm& f : kForms) {
    if (f.close) continue;
    SCOPED_TRACE(f.section);
    start({{"sys", "keep", "true"}, {"form25", "checkbox2", "1"}});
    TrayIcon::setTaskbarEntryHidden(true);
    form_->show();
    Form15->show();
    Form2->hide();
    f.handler(*form_);
    EXPECT_EQ(form_->Button1->caption(), "转变");
    EXPECT_EQ(form_->Button2->caption(), "");
    EXPECT_EQ(form_->Button7->caption(), "图片隐现");
    EXPECT_EQ(form_->Button12->caption(), "哪一个按钮先按下");
    // A braced list needs one element type, hence the casts to QWidget*.
    for (QWidget* w : {static_cast<QWidget*>(form_), static_cast<QWidget*>(Form14), static_cast<QWidget*>(Form15),
                       static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form29)})
      EXPECT_FALSE(w->isVisible());
    windows_.clear();
  }
}

TEST_F(MinimizeCloseToolsTest, CloseShowsTheEndWindowForItsTime) {
  for (const ToolForm& f : kForms) {
    if (!f.close) continue;
    SCOPED_TRACE(f.section);
    start({{"sys", "keep", "true"}, {"form5", "visible", "1"}, {"form5", "timer1", "3000"}});
    windows_.addOne(Form13);
    form_->show();
    Form2->show();
    Form14->show();
    f.handler(*form_);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_FALSE(Form14->isVisible());
    EXPECT_TRUE(Form13->isVisible());
    // The "3000" of [form5] timer1 arrives as the interval in milliseconds. The timer is seen
    // running, but its end is not waited for.
    EXPECT_EQ(Form13->Timer1->interval(), 3000);
    EXPECT_TRUE(Form13->Timer1->enabled());
    windows_.clear();
  }
}

// Alt+F4 on the main window (the window manager's close): the close tools'
// path, without their sound. In play mode the end window comes; in design
// mode (the palette shows) the window stays, as for the close tools.
TEST_F(MinimizeCloseToolsTest, TheDesktopsCloseTakesTheCloseToolsPath) {
  // The sound exists and [closeforbutton] names it, so an empty played() further down means that
  // this path is silent, not that there was nothing to play.
  album_.writeWav("\\data\\t.wav");
  for (bool design : {false, true}) {
    SCOPED_TRACE(design ? "design mode" : "play mode");
    start({{"sys", "keep", design ? "false" : "true"},
           {"closeforbutton", "sound", "\\data\\t.wav"},
           {"form5", "visible", "1"},
           {"form5", "timer1", "3000"}});
    windows_.addOne(Form13);
    if (design) designMode();
    // A spy counts from its creation on, so it has to be there before the key press.
    QSignalSpy ends(Form1, &TForm1::programEnds);
    form_->show();
    Form14->show();
    fakes_.media->log.clear();
    // windowHandle() is null until the widget has a native window, so show() must come before
    // this.
    QTest::keyClick(form_->windowHandle(), Qt::Key_F4, Qt::AltModifier);
    QCoreApplication::processEvents();
    // Played, the close tools' path without their sound: the end window. In
    // design (the close tools do nothing there), the designer's exit as
    // 文件→退出: the program ends.
    EXPECT_TRUE(played().isEmpty());
    EXPECT_EQ(Form13->isVisible(), !design);
    EXPECT_EQ(ends.count(), design ? 1 : 0);
    if (!design) {
      EXPECT_FALSE(Form14->isVisible());
      EXPECT_FALSE(form_->isVisible());
    }
    windows_.clear();
  }
}

}  // namespace minimize_close_tools_test
