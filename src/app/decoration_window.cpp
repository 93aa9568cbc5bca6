#include "app/decoration_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "app/window_layout.h"
#include "platform/desktop_bounds.h"
#include "platform/services.h"
#include "player/main_window.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : Form("Form2", parent) {
  setWindowTitle(QStringLiteral("装饰窗体"));
  SetBorderStyle(bsNone);
  // A backdrop behind the album's windows in every mode, shown disabled: kept
  // below them (a window manager by its "below" state, Show without one),
  // whatever is clicked, and never given the focus.
  setWindowFlags(windowFlags() | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus);
  SetColor(Colours::clBlack);
  // Aligned to the whole screen in the window design.
  MaximiseWindow(this);

  Image1 = new Image(this, QStringLiteral("Image1"));
  Image1->setAlign(Align::Client);
  Image1->setCenter(true);
  Image1->hide();

  Label1 = new Label(this, QStringLiteral("Label1"));
  Label1->hide();
  Label2 = new Label(this, QStringLiteral("Label2"));
  Label2->hide();

  Button1 = new SpeedButton(this, QStringLiteral("Button1"));
  Button1->hide();
  connect(Button1, &Control::clicked, this, [this] { Button1Click(); });
}

void TForm2::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    // Before it is mapped: a window manager maximises it where it is then.
    FollowMainWindow();
    // From the event loop: a window system may tell of the main window's new
    // screen before its new place.
    if (Form3 && Form3->windowHandle())
      connect(Form3->windowHandle(), &QWindow::screenChanged, this, &TForm2::FollowMainWindow,
              Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
  }
  Form::showEvent(event);
}

void TForm2::FollowMainWindow() {
  if (!Form3 || !(windowState() & Qt::WindowMaximized)) return;
  const QScreen* screen = DesktopBounds::screenOf(Form3);
  if (!screen || DesktopBounds::screenOf(this) == screen) return;
  // A window manager moves no maximised window: it is maximised again there.
  UnmaximiseWindow(this);
  MaximiseWindow(this, Form3);
}

namespace {
QSize currentScreenSize() {
  QSize size = Services::display().currentMode();
  if (size.isEmpty()) {
    if (const QScreen* s = QGuiApplication::primaryScreen()) size = s->size();
  }
  return size;
}
}  // namespace

void TForm2::Button1Click() {
  const QSize size = currentScreenSize();
  Label1->setCaption(QString::number(size.width()));
  Label2->setCaption(QString::number(size.height()));
}

QSize ScreenSizeFromDecorationWindow() {
  // The start window lays itself out before the other windows exist.
  if (!Form2) return currentScreenSize();
  Form2->Button1Click();
  return {Form2->Label1->caption().toInt(), Form2->Label2->caption().toInt()};
}
