#include "app/decoration_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/window_layout.h"
#include "platform/services.h"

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
