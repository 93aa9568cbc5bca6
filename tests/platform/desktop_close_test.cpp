// Alt+F4, as the window system delivers it to a window, closes the window as
// the window manager's close does: through its close handler, or through the
// command the window has for the desktop's close in its place. A disabled
// window takes no input and stays; other keys close nothing; a close the
// program makes is no desktop close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "platform/desktop_close.h"
#include "platform/form.h"

namespace desktop_close_test {

class Window : public Form {
 public:
  Window() : Form("Window") {}
  void FormClose(TCloseAction&) override { ++closes; }
  void closeEvent(QCloseEvent* e) override {
    askedByDesktop = DesktopClose::asked(this, e);
    Form::closeEvent(e);
  }
  int closes = 0;
  bool askedByDesktop = false;
};

void key(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
  QCoreApplication::processEvents();  // the desktop close command runs from the event loop
}

TEST(DesktopClose, AltF4ClosesTheWindowAsTheWindowManagersCloseDoes) {
  const struct Case {
    const char* name;
    bool enabled;
    bool command;
    bool staysOpen;
    int closes;
    int commands;
  } cases[] = {
      {"an ordinary window closes", true, false, false, 1, 0},
      {"a window with a command of its own runs it and stays", true, true, true, 0, 1},
      {"a disabled window stays", false, false, true, 0, 0},
      {"a disabled window with a command stays and runs nothing", false, true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    int commands = 0;
    if (c.command) w.SetDesktopClose([&] { ++commands; });
    w.Show();
    w.setEnabled(c.enabled);
    key(&w, Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(w.isVisible(), c.staysOpen);
    EXPECT_EQ(w.closes, c.closes);
    EXPECT_EQ(commands, c.commands);
  }
}

TEST(DesktopClose, OtherKeysAndTheProgramsOwnCloseAreNoDesktopClose) {
  Window w;
  int commands = 0;
  w.SetDesktopClose([&] { ++commands; });
  w.Show();
  for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
                                          Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)})
    key(&w, Qt::Key_F4, modifiers);
  key(&w, Qt::Key_F3, Qt::AltModifier);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.closes, 0);

  w.Close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(w.askedByDesktop);
  EXPECT_EQ(w.closes, 1);
  EXPECT_EQ(commands, 0);
  EXPECT_FALSE(w.isVisible());
}

// A dialog that is no Form of the program's (a message box, a picker) closes
// too, as its close button would close it.
TEST(DesktopClose, AltF4ClosesADialog) {
  DesktopClose::watch();
  QDialog dialog;
  QSignalSpy rejected(&dialog, &QDialog::rejected);
  dialog.show();
  key(&dialog, Qt::Key_F4, Qt::AltModifier);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(rejected.count(), 1);
}

}  // namespace desktop_close_test
