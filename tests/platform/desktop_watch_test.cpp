// The program's windows on a person's desktop, as the window system delivers
// its events to them:
//  - Alt+F4 closes a window as the window manager's close does: through its
//    close handler, or through the command the window has for the desktop's
//    close in its place. A disabled window takes no input and stays; other
//    keys close nothing; a close the program makes is no desktop close.
//  - A window floating over another is a tool window transient for it; a
//    modal dialog opens over the program's top window and asks to stay above
//    all of them.
//  - A press on a window a dialog disabled gives the focus back to the dialog.
//  - A press tells a window where it stands where Qt counts it elsewhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/desktop_services.h"
#include "platform/desktop_watch.h"
#include "platform/form.h"
#include "support/real_input.h"

namespace desktop_watch_test {

class Window : public Form {
 public:
  Window() : Form("Window") {}
  void FormClose(TCloseAction&) override { ++closes; }
  void closeEvent(QCloseEvent* e) override {
    askedByDesktop = DesktopWatch::closeAsked(this, e);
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
  DesktopWatch::watch();
  QDialog dialog;
  QSignalSpy rejected(&dialog, &QDialog::rejected);
  dialog.show();
  key(&dialog, Qt::Key_F4, Qt::AltModifier);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(rejected.count(), 1);
}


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
  // Its owner keeps the keys; its hints show all the same.
  EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(bar.testAttribute(Qt::WA_AlwaysShowToolTips));

  // Shown before its owner.
  bar.Show();
  ASSERT_TRUE(bar.windowHandle());
  EXPECT_EQ(bar.windowHandle()->transientParent(), viewer.windowHandle());
  viewer.Show();
  EXPECT_EQ(bar.windowHandle()->transientParent(), viewer.windowHandle());

  // Over another window: named for it, the same tool window, still shown.
  Form main("Form3", nullptr);
  main.Show();
  bar.SetFloatsOver(&main);
  EXPECT_EQ(bar.windowHandle()->transientParent(), main.windowHandle());
  EXPECT_EQ(bar.windowType(), Qt::Tool);
  EXPECT_TRUE(bar.isVisible());

  // An ordinary window again.
  bar.SetFloatsOver(nullptr);
  EXPECT_EQ(bar.windowType(), Qt::Window);
  EXPECT_FALSE(bar.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(bar.Visible());
}

// A floating window shown while its owner is being shown (the viewer shows
// its bars from its show handler) is mapped after its owner, from the event
// loop: a window manager takes it on knowing its owner. For the program it is
// shown at once.
TEST(WindowStacking, AFloatingWindowShownWithItsOwnerIsMappedAfterIt) {
  class Owner : public Form {
   public:
    Owner() : Form("Form27") {}
    void FormShow() override {
      bar->Show();
      barMapped = bar->windowHandle() && bar->windowHandle()->isVisible();
    }
    Form* bar = nullptr;
    bool barMapped = true;
  };
  Owner viewer;
  Form bar("Form38");
  bar.SetBorderStyle(Form::bsNone);
  bar.SetFloatsOver(&viewer);
  viewer.bar = &bar;
  viewer.Show();
  EXPECT_FALSE(viewer.barMapped);
  EXPECT_TRUE(bar.isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar.windowHandle() && bar.windowHandle()->isVisible(); }, 2000));
  EXPECT_TRUE(viewer.windowHandle()->isVisible());
  EXPECT_FALSE(bar.testAttribute(Qt::WA_DontShowOnScreen));
  EXPECT_EQ(bar.windowHandle()->transientParent(), viewer.windowHandle());
}

// The owner of a dialog: the active window, else the window shown last that
// is visible and takes input; never a hidden window or a disabled one (the
// decoration window in design mode lies over the screen without input).
TEST(WindowStacking, DialogsOpenOverAWindowThatIsShownAndTakesInput) {
  DesktopWatch::watch();
  Form main("Form3", nullptr);
  Form decoration("Form2", nullptr);
  Form hidden("Form13", nullptr);
  main.Show();
  decoration.Show();
  decoration.setEnabled(false);
  hidden.Show();
  hidden.Hide();
  EXPECT_EQ(DesktopWatch::dialogOwner(), &main);
  // A window that closes itself before its message (the build's progress
  // window at the end) while the designer's tool strips come back: the
  // message stands over the main window, not over a strip at the screen's edge.
  Form bar("Form6");
  bar.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  Form progress("Form33");
  progress.SetBorderStyle(Form::bsDialog);
  progress.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&progress));
  progress.Hide();
  bar.Show();
  EXPECT_EQ(DesktopWatch::dialogOwner(), &main);
  main.Hide();
  EXPECT_EQ(DesktopWatch::dialogOwner(), &bar);
  bar.Hide();
  main.Show();
  decoration.Hide();
  main.Hide();
  EXPECT_EQ(DesktopWatch::dialogOwner(), nullptr);
}

// A message box of the real service is modal over the top window and asks
// the window manager to keep it above ("stay on top"). (That a window shown
// while it is open does not cover it shows only on an X server: end to end.)
TEST(WindowStacking, AMessageBoxOpensOverTheTopWindowAndAsksToStayOnTop) {
  DesktopWatch::watch();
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


// A press on a window a dialog disabled (as the settings dialogs disable the
// main window) gives the focus back to the dialog: the window system had
// moved it to the pressed window, which takes no keys. A press on a window
// that takes input, or with no dialog shown, leaves the focus where it went.
TEST(DialogFocus, APressOnAWindowADialogDisabledGivesTheFocusBackToTheDialog) {
  const struct Case {
    const char* name;
    bool mainEnabled;
    bool dialogShown;
    bool dialogGetsTheFocus;
  } cases[] = {
      {"the main window disabled by the dialog", false, true, true},
      {"the main window taking input beside a dialog", true, true, false},
      {"the main window disabled with no dialog shown", false, false, false},
  };
  DesktopWatch::watch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form main("Form3");
    main.SetBounds(0, 0, 300, 200);
    Form settings("Form5");
    settings.SetBorderStyle(Form::bsDialog);
    settings.SetBounds(400, 0, 200, 100);
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    if (c.dialogShown) {
      settings.Show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
    }
    main.setEnabled(c.mainEnabled);
    // The click's focus, as a window manager (or Qt without one) moves it.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    RealInput::press(&main);
    RealInput::release(&main);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), c.dialogGetsTheFocus ? &settings : &main);
  }
}

// A dialog that closes while it has the keys gives them back to the window
// it was opened from, not to a tool strip shown again meanwhile (the designer
// bar, shown by the dialog's close before the dialog goes).
TEST(DialogFocus, ADialogThatClosesGivesTheKeysBackToTheWindowItWasOpenedFrom) {
  DesktopWatch::watch();
  Form main("Form3");
  main.SetBounds(0, 0, 300, 200);
  Form bar("Form6");
  bar.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  bar.SetBounds(0, 250, 200, 40);
  Form settings("Form5");
  settings.SetBorderStyle(Form::bsDialog);
  settings.SetBounds(400, 0, 200, 100);
  main.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  bar.Show();
  bar.Hide();
  settings.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
  bar.Show();
  bar.activateWindow();  // a window manager's choice
  ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
  settings.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
  settings.Hide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }, 2000))
      << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
}

// The design backdrop (below the others, never focused) given the focus by a
// desktop that reads neither (weston raises and focuses a window that is
// clicked): the keys come back to the window above it that takes them last,
// the windows keep their native windows where the desktop restacks and
// activates on request (weston does neither: there they are mapped again,
// tests/e2e/desktops), and the backdrop stays as it was.
TEST(DialogFocus, ABackdropGivenTheFocusHandsItBackToTheWindowsAboveIt) {
  class Counted : public Form {
   public:
    explicit Counted(const char* name) : Form(name) {}
    void FormShow() override { ++shows; }
    int shows = 0;
  };
  DesktopWatch::watch();
  Form backdrop("Form2");
  backdrop.SetBorderStyle(Form::bsNone);
  backdrop.setWindowFlags(backdrop.windowFlags() | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus);
  backdrop.SetBounds(0, 0, 600, 400);
  Counted main("Form3");
  main.SetBounds(100, 100, 300, 200);
  Counted rim("Form29");
  rim.SetBounds(420, 100, 100, 100);
  backdrop.Show();
  rim.Show();
  main.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  const WId mainWindow = main.winId(), rimWindow = rim.winId(), backdropWindow = backdrop.winId();
  const QRect place = main.geometry();
  // The desktop's answer to a click on it, whatever its hint (Qt itself
  // would activate no window that refuses the focus).
  QWindow* refusing = backdrop.windowHandle();
  refusing->setFlag(Qt::WindowDoesNotAcceptFocus, false);
  refusing->requestActivate();
  refusing->setFlag(Qt::WindowDoesNotAcceptFocus, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &backdrop; }, 2000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }, 2000));
  EXPECT_EQ(main.winId(), mainWindow);
  EXPECT_EQ(rim.winId(), rimWindow);
  EXPECT_EQ(backdrop.winId(), backdropWindow);
  EXPECT_TRUE(main.isVisible() && rim.isVisible() && backdrop.isVisible());
  EXPECT_EQ(main.geometry(), place);
  // No show of the program's: the show handlers did not run again.
  EXPECT_EQ(main.shows, 1);
  EXPECT_EQ(rim.shows, 1);
}


namespace {
// A press as the X server reports it: the pointer's place on the screen
// (`screen`) and in the window (`local`), whatever Qt counts the window's
// place to be.
void pressReported(QWindow* window, QPoint local, QPoint screen) {
  QMouseEvent press(QEvent::MouseButtonPress, local, local, screen, Qt::LeftButton, Qt::LeftButton, {});
  QCoreApplication::sendEvent(window, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, local, screen, Qt::LeftButton, Qt::NoButton, {});
  QCoreApplication::sendEvent(window, &release);
  QCoreApplication::processEvents();
}
}  // namespace

// A window manager that put a window shown again into a new frame may tell
// Qt the frame's place at the screen's corner and then move the frame to the
// window's place without a word: a press tells the window where it stands,
// so that its menus open under their titles. A press that comes after the
// program moved the window, before the window system has it there, moves it
// nowhere.
TEST(WindowPlace, APressTellsAWindowWhereItStands) {
  DesktopWatch::watch();
  Form bar("Form6");
  bar.SetBorderStyle(Form::bsNone);
  bar.SetBounds(188, 50, 300, 40);
  bar.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  QWindow* window = bar.windowHandle();
  // What the window manager told Qt.
  window->setGeometry(QRect(QPoint(0, 0), window->geometry().size()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar.pos() == QPoint(0, 0); }, 2000));

  pressReported(window, QPoint(20, 10), QPoint(208, 60));
  EXPECT_EQ(bar.pos(), QPoint(188, 50));
  EXPECT_EQ(bar.mapToGlobal(QPoint(20, 10)), QPoint(208, 60));  // where a menu opens from

  bar.SetBounds(400, 300, 300, 40);
  pressReported(window, QPoint(20, 10), QPoint(208, 60));
  EXPECT_EQ(bar.pos(), QPoint(400, 300));
}

}  // namespace desktop_watch_test
