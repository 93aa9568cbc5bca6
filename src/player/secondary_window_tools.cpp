/*
 * Opens the settings, about and interface list windows from the main window's controls. The click
 * handlers at the end pass only a window and a sound section to open(), which plays the sound,
 * deals with the rival window, sets whether the main and rim windows take input, and then places
 * and shows the target. Positions come from the project file at each click, so a reopened project
 * takes effect at once.
 */
#include "player/secondary_window_tools.h"

#include <cmath>

#include "album_files/ini_file.h"
#include "app/decoration_window.h"
#include "app/window_layout.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "dialogs/skins_window.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "player/prompt_sound.h"
#include "project/project_state.h"
#include "project/value_limits.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace SecondaryWindowTools {

namespace {

int roundEven(double v) { return ValueLimits::coord(int(std::lrint(v))); }

// The screen size the decoration window's labels hold.
void readScreenSize() {
  bool okWidth = false, okHeight = false;
  const int width = Form2 && Form2->Label1 ? Form2->Label1->caption().toInt(&okWidth) : 0;
  const int height = Form2 && Form2->Label2 ? Form2->Label2->caption().toInt(&okHeight) : 0;
  const QSize screen = Services::display().currentMode();
  // Each dimension falls back by itself: a missing window or label, or a caption that is no
  // number, leaves its flag false and the current screen mode supplies that value.
  ScreenWidth = okWidth ? width : screen.width();
  ScreenHeight = okHeight ? height : screen.height();
}

// An `align` that matches none of the three names, or is absent, leaves the window where it is.
void place(TForm3& form, Form& window, const QString& section) {
  const IniFile& ini = projectIni();
  const QString align = ini.ReadString(section, "align", QString());
  if (align == QLatin1String("auto2")) {
    readScreenSize();
    // Dividing by 2.0 keeps the halves until the one rounding: a screen 1027 wide and a window 400
    // wide give 513.5 - 200 = 313.5, so 314, where integer division would give 313.
    window.SetLeft(roundEven(ScreenWidth / 2.0 - window.Width() / 2.0));
    window.SetTop(roundEven(ScreenHeight / 2.0 - window.Height() / 2.0));
  } else if (align == QLatin1String("alnone")) {
    // Placed off every screen (an album made on a larger one), it stays where it was.
    const QPoint was = window.pos();
    window.SetTop(ValueLimits::coord(form.Top() + ini.ReadInteger(section, "top", 0)));
    window.SetLeft(ValueLimits::coord(form.Left() + ini.ReadInteger(section, "left", 0)));
    // The old position was read before both setters, since afterwards it could no longer be had
    // from the window.
    KeepOnScreens(&window, was);
  } else if (align == QLatin1String("auto1")) {
    window.SetLeft(roundEven(form.Left() + form.Width() / 2.0 - window.Width() / 2.0));
    window.SetTop(roundEven(form.Top() + form.Height() / 2.0 - window.Height() / 2.0));
  }
}

}  // namespace

void open(TForm3& form, Window which, const char* section) {
  Form* window = which == Window::Settings ? static_cast<Form*>(Form15) : static_cast<Form*>(Form14);
  Form* other = which == Window::Settings ? static_cast<Form*>(Form14) : static_cast<Form*>(Form15);
  const QString windowSection = which == Window::Settings ? QStringLiteral("form15") : QStringLiteral("form14");
  const QString otherSection = which == Window::Settings ? QStringLiteral("form14") : QStringLiteral("form15");
  PromptSound::clickSound(form, QString::fromLatin1(section));
  const IniFile& ini = projectIni();
  // The flag is read from the other window's section; the target's own `checked` is used further
  // down for a different purpose.
  if (other && ini.ReadBool(otherSection, "checked", false)) other->close();
  // Leaving before the setEnabled calls keeps the main and rim windows as they were in design
  // mode.
  if (Form6 && Form6->isVisible()) return;
  const bool mainStaysActive = ini.ReadBool(windowSection, "checked", false);
  form.setEnabled(mainStaysActive);
  if (Form29) Form29->setEnabled(mainStaysActive);
  if (!window) return;
  place(form, *window, windowSection);
  window->Show();
}

void interfaceList(TForm3& form) {
  if (!Form11) return;
  // A missing key reads as an empty string, so text left from an earlier opening is cleared.
  for (int n = 1; n <= 6; ++n)
    if (Edit* edit = Form11->edit(n)) edit->setText(projectIni().ReadString("shell", QStringLiteral("skins%1").arg(n), QString()));
  if (Form6) Form6->hide();
  if (Form7) Form7->hide();
  form.setEnabled(false);
  if (Form29) Form29->setEnabled(false);
  Form11->Show();
}

}  // namespace SecondaryWindowTools

using SecondaryWindowTools::Window;

void TForm3::SpeedButton47Click() { SecondaryWindowTools::open(*this, Window::Settings, "sysforbutton"); }
void TForm3::Image57Click() { SecondaryWindowTools::open(*this, Window::Settings, "sysforpic"); }
void TForm3::Label46Click() { SecondaryWindowTools::open(*this, Window::Settings, "sysforlabel"); }
void TForm3::SpeedButton45Click() { SecondaryWindowTools::open(*this, Window::About, "aboutforbutton"); }
void TForm3::Image55Click() { SecondaryWindowTools::open(*this, Window::About, "aboutforpic"); }
void TForm3::Label47Click() { SecondaryWindowTools::open(*this, Window::About, "aboutforlabel"); }
void TForm3::N57Click() { SecondaryWindowTools::interfaceList(*this); }
void TForm3::N58Click() { SecondaryWindowTools::interfaceList(*this); }
void TForm3::N59Click() { SecondaryWindowTools::interfaceList(*this); }
