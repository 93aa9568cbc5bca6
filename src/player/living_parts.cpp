// Connects the main window's living parts once it is made: the change, music
// and hover timers, the music and sound players' notices, the mouse of the picture
// browser and of the shared text box, and their popup menus.
#include <QAction>
#include <QGuiApplication>
#include <QMenu>

#include "platform/controls.h"
#include "platform/error.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "player/music_playlist.h"
#include "player/popup_menus.h"
#include "player/prompt_sound.h"

namespace {

// Adds an entry under a fixed object name. With autoCheck Qt flips the check mark before it emits
// triggered, so a handler already finds the new state.
QAction* item(QMenu* menu, const char* name, const QString& caption, bool autoCheck = false) {
  auto* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(autoCheck);
  return action;
}

// The move signal is received with modifiers and a position but no buttons, so the button state is
// asked from the application at the time of the move.
bool leftDown() { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }

// Mouse of a control into handlers (press position, move with the left button
// state, release).
template <typename Down, typename Move, typename Up>
void connectMouse(Control* control, Down down, Move move, Up up) {
  // A control that does not exist is skipped, so callers pass their members untested.
  if (!control) return;
  QObject::connect(control, &Control::mouseDown, control,
                   [down](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { guard([&] { down(b, x, y); }); });
  QObject::connect(control, &Control::mouseMove, control,
                   [move](Qt::KeyboardModifiers, int x, int y) { guard([&] { move(x, y); }); });
  QObject::connect(control, &Control::mouseUp, control,
                   [up](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { guard([&] { up(); }); });
}

// The form is the context object of the connection, so the action stops calling the handler once
// the form is destroyed.
void onTrigger(QAction* action, TForm3* form, void (TForm3::*handler)()) {
  QObject::connect(action, &QAction::triggered, form, [form, handler] { guard([&] { (form->*handler)(); }); });
}

}  // namespace

// Queues the call, so the parts are connected from the event loop after the running code has
// returned. The hook is the context of that call and a child of the form: if the form is destroyed
// first, the pending call goes with it.
QObject* InstallLivingParts(TForm3* form) {
  auto* hook = new QObject(form);
  QMetaObject::invokeMethod(hook, [form] { form->ConnectLivingParts(); }, Qt::QueuedConnection);
  return hook;
}

void TForm3::ConnectLivingParts() {
  // The mark is a dynamic property of the form. Without it a second call would build the menus
  // again and make each notice run its handler twice.
  if (property("livingPartsConnected").toBool()) return;
  setProperty("livingPartsConnected", true);

  // Only the handler is set here. Interval and enabled state stay as they are; the constructor
  // gave 3000 and disabled.
  if (Timer2) Timer2->setOnTimer([this] { Timer2Timer(); });
  if (Timer3) {
    Timer3->setInterval(500);
    Timer3->setOnTimer([this] { Timer3Timer(); });
  }
  // The one timer started here. Its interval of 10 replaces the 1000 from the constructor.
  if (Timer4) {
    Timer4->setInterval(10);
    Timer4->setOnTimer([this] { Timer4Timer(); });
    Timer4->setEnabled(true);
  }
  // Gets the same interval as Timer4 but is left stopped, so Timer5Timer does not run until other
  // code enables the timer.
  if (Timer5) {
    Timer5->setInterval(10);
    Timer5->setEnabled(false);
    Timer5->setOnTimer([this] { Timer5Timer(); });
  }
  // For this player both the end and a failure are passed on, while for MediaPlayer1 below only a
  // failure is.
  if (MediaPlayer* player = MediaPlayer2.get()) {
    connect(player, &MediaPlayer::finished, this, [this] { guard([this] { MediaPlayer2Notify(); }); });
    connect(player, &MediaPlayer::failed, this,
            [this](const QString& reason) { guard([&] { MusicPlaylist::playerFailed(*this, reason); }); });
  }
  if (MediaPlayer* player = MediaPlayer1.get())
    connect(player, &MediaPlayer::failed, this,
            [this](const QString& reason) { guard([&] { PromptSound::playerFailed(*this, reason); }); });

  PopupMenu6 = new QMenu(this);
  PopupMenu6->setObjectName(QStringLiteral("PopupMenu6"));
  N61 = item(PopupMenu6, "N61", QStringLiteral("移动"), true);
  // N61, like N72 below, starts checked and has no row in the commands table, so choosing it
  // changes its check mark and calls no handler from here.
  N61->setChecked(true);
  PopupMenu6->addSeparator();
  N63 = item(PopupMenu6, "N63", QStringLiteral("一般设置"));
  N64 = item(PopupMenu6, "N64", QStringLiteral("字体设置"));
  PopupMenu6->addSeparator();
  N66 = item(PopupMenu6, "N66", QStringLiteral("去掉框架"), true);
  N67 = item(PopupMenu6, "N67", QStringLiteral("平面效果"), true);
  PopupMenu6->addSeparator();
  N70 = item(PopupMenu6, "N70", QStringLiteral("删除"));

  PopupMenu8 = new QMenu(this);
  PopupMenu8->setObjectName(QStringLiteral("PopupMenu8"));
  N72 = item(PopupMenu8, "N72", QStringLiteral("移动"), true);
  N72->setChecked(true);
  PopupMenu8->addSeparator();
  N74 = item(PopupMenu8, "N74", QStringLiteral("一般设置"));
  N75 = item(PopupMenu8, "N75", QStringLiteral("小浏览器"), true);
  N77 = item(PopupMenu8, "N77", QStringLiteral("背景图像"), true);
  PopupMenu8->addSeparator();
  N79 = item(PopupMenu8, "N79", QStringLiteral("删除"));

  // Belongs to the form and is put in neither menu here. Its handler is connected with the others,
  // so it works from whatever menu the action is added to.
  N71 = new QAction(QStringLiteral("图片转变设置"), this);
  N71->setObjectName(QStringLiteral("N71"));

  // An item that runs a command needs a row here besides its item call above; without the row,
  // choosing it calls nothing.
  const std::pair<QAction*, void (TForm3::*)()> commands[] = {
      {N63, &TForm3::N63Click}, {N64, &TForm3::N64Click}, {N66, &TForm3::N66Click}, {N67, &TForm3::N67Click},
      {N70, &TForm3::N70Click}, {N74, &TForm3::N74Click}, {N75, &TForm3::N75Click}, {N77, &TForm3::N77Click},
      {N79, &TForm3::N79Click}, {N71, &TForm3::N71Click}};
  for (const auto& [action, handler] : commands) onTrigger(action, this, handler);

  // Shape7 is told which button was pressed. The other three controls get only the position of a
  // press, but their move handlers learn whether the left button is down.
  connectMouse(
      Shape7, [this](Qt::MouseButton b, int x, int y) { Shape7MouseDown(b, x, y); },
      [this](int x, int y) { Shape7MouseMove(x, y); }, [this] { Shape7MouseUp(); });
  connectMouse(
      Panel1, [this](Qt::MouseButton, int x, int y) { Panel1MouseDown(x, y); },
      [this](int x, int y) { Panel1MouseMove(leftDown(), x, y); }, [this] { Panel1MouseUp(); });
  connectMouse(
      Image63, [this](Qt::MouseButton, int x, int y) { Image63MouseDown(x, y); },
      [this](int x, int y) { Image63MouseMove(leftDown(), x, y); }, [this] { Image63MouseUp(); });
  connectMouse(
      Memo1, [this](Qt::MouseButton, int x, int y) { Memo1MouseDown(x, y); },
      [this](int x, int y) { Memo1MouseMove(leftDown(), x, y); }, [this] { Memo1MouseUp(); });
  const QString main = QStringLiteral("TForm3");
  PopupMenus::attach(Panel1, PopupMenu8, main, QStringLiteral("PopupMenu8"));
  // Image63 covers the panel and takes the mouse there, so it needs the same menu as Panel1.
  PopupMenus::attach(Image63, PopupMenu8, main, QStringLiteral("PopupMenu8"));
  PopupMenus::attach(Memo1, PopupMenu6, main, QStringLiteral("PopupMenu6"));
}
