#pragma once
// TForm2: the decoration window "装饰窗体", a borderless screen-filling
// background behind the main window: maximised, it fills the work area of the
// screen the main window is on, and follows the main window to another
// screen. It also carries the screen-size service: Button1Click writes the
// screen width and height into Label1 and Label2.
#include "platform/controls.h"
#include "platform/form.h"

class TForm2 : public Form {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);

  // Writes the primary screen's width and height as decimal text into
  // Label1 and Label2.
  void Button1Click();

  Image* Image1 = nullptr;     // the [form2] background picture
  Label* Label1 = nullptr;     // screen width (hidden)
  Label* Label2 = nullptr;     // screen height (hidden)
  SpeedButton* Button1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Maximised, onto the main window's screen where it is on another.
  void FollowMainWindow();
};

extern TForm2* Form2;

// The screen size the decoration window's labels report (refreshes them);
// before the decoration window exists, the same size read directly.
QSize ScreenSizeFromDecorationWindow();
