// Where the program's windows stand among each other: a window floating over
// another is a tool window transient for it; a modal dialog opens over the
// program's top window and asks to stay above all of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>

#include "platform/desktop_services.h"
#include "platform/dialog_stacking.h"
#include "platform/form.h"

namespace window_stacking_test {

TEST(WindowStacking, AFloatingWindowIsAToolWindowTransientForItsOwner) {
  Form viewer("Form27", nullptr);
  viewer.SetBorderStyle(Form::bsNone);
  Form bar("Form38", nullptr);
  bar.SetBorderStyle(Form::bsNone);
  bar.SetFormStyle(Form::fsStayOnTop);
  bar.SetFloatsOver(&viewer);
  EXPECT_EQ(bar.windowType(), Qt::Tool);
  EXPECT_TRUE(bar.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  // Shown before its owner (the viewer shows its bars while it is being shown).
  bar.Show();
  ASSERT_TRUE(bar.windowHandle());
  EXPECT_EQ(bar.windowHandle()->transientParent(), viewer.windowHandle());
  viewer.Show();
  EXPECT_EQ(bar.windowHandle()->transientParent(), viewer.windowHandle());

  // An ordinary window again.
  bar.SetFloatsOver(nullptr);
  EXPECT_EQ(bar.windowType(), Qt::Window);
  EXPECT_TRUE(bar.Visible());
}

// The owner of a dialog: the active window, else the window shown last that
// is visible and takes input; never a hidden window or a disabled one (the
// decoration window in design mode lies over the screen without input).
TEST(WindowStacking, DialogsOpenOverAWindowThatIsShownAndTakesInput) {
  DialogStacking::watch();
  Form main("Form3", nullptr);
  Form decoration("Form2", nullptr);
  Form hidden("Form13", nullptr);
  main.Show();
  decoration.Show();
  decoration.setEnabled(false);
  hidden.Show();
  hidden.Hide();
  EXPECT_EQ(DialogStacking::owner(), &main);
  decoration.Hide();
  main.Hide();
  EXPECT_EQ(DialogStacking::owner(), nullptr);
}

// A message box of the real service is modal over the top window and asks
// the window manager to keep it above ("stay on top"). (That a window shown
// while it is open does not cover it shows only on an X server: end to end.)
TEST(WindowStacking, AMessageBoxOpensOverTheTopWindowAndAsksToStayOnTop) {
  DialogStacking::watch();
  Form main("Form3", nullptr);
  main.Show();
  bool opened = false, onTop = false;
  QWidget* parent = nullptr;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box) return;
    opened = true;
    onTop = box->windowHandle() && box->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    parent = box->parentWidget();
    box->done(0);
  });
  Desktop::makeMessages()->ask("tessaly", "Bitmap image is not valid", MessageService::Ok,
                               MessageService::Critical);
  ASSERT_TRUE(opened) << "no modal box opened";
  EXPECT_TRUE(onTop);
  EXPECT_EQ(parent, &main);
}

}  // namespace window_stacking_test
