#include "player/minimize_close_tools.h"

#include <QApplication>

#include "album_files/ini_file.h"
#include "app/decoration_window.h"
#include "app/end_window.h"
#include "app/tray_icon.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "platform/error.h"
#include "player/control_forms.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "player/prompt_sound.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace MinimizeCloseTools {
namespace {

using ControlForms::Form;
const ControlForms::Tool kTools[] = {
    {Form::Button, 35, &TForm3::SpeedButton35Click}, {Form::Picture, 39, &TForm3::Image39Click},
    {Form::Title, 31, &TForm3::Label31Click},        {Form::Button, 36, &TForm3::SpeedButton36Click},
    {Form::Picture, 40, &TForm3::Image40Click},      {Form::Title, 32, &TForm3::Label32Click},
};

bool paletteShown() { return Form7 && Form7->isVisible(); }

void hideWindow(QWidget* window) {
  if (window) window->hide();
}

// The memo of the tray: an empty caption for a window that was visible, the
// fixed text for one that was hidden.
void rememberVisibility(TForm3& form) {
  const struct {
    QWidget* window;
    SpeedButton* memo;
    const char* hiddenText;
  } memo[] = {
      {Form14, form.Button1, "转变"},
      {Form15, form.Button2, "转变2"},
      {Form2, form.Button7, "图片隐现"},
      {Form29, form.Button12, "哪一个按钮先按下"},
  };
  for (const auto& m : memo) {
    if (!m.memo) continue;
    const bool visible = m.window && m.window->isVisible();
    m.memo->setCaption(visible ? QString() : QString::fromUtf8(m.hiddenText));
  }
}

}  // namespace

void minimize(TForm3& form, const char* section) {
  PromptSound::playSection(form, QString::fromLatin1(section));
  if (paletteShown()) return;
  // Hiding every window is only safe when the tray icon really stands in for
  // the task-bar entry; otherwise the album would be unreachable.
  const bool trayMode = projectIni().ReadBool("form25", "checkbox2", false) && TrayIcon::taskbarEntryHidden();
  if (!trayMode) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->showMinimized();
    return;
  }
  rememberVisibility(form);
  hideWindow(Form14);
  hideWindow(Form15);
  hideWindow(&form);
  hideWindow(Form2);
  hideWindow(Form29);
}

void close(TForm3& form, const char* section) {
  PromptSound::playSection(form, QString::fromLatin1(section));
  closeAlbum(form);
}

void closeAlbum(TForm3&) {
  hideWindow(Form14);
  hideWindow(Form15);
  if (paletteShown()) return;
  if (Form13) Form13->EndAlbum(projectIni());
}

void desktopClose(TForm3& form) {
  // In design the close tools do nothing, while the main window is where a
  // person's clicks land: its close ends the designer. Each design command
  // has saved what it made, so nothing is lost.
  if (paletteShown() && Form6) {
    Form6->N8Click();
    return;
  }
  closeAlbum(form);
}

void connectTools(TForm3& form) { ControlForms::connectClicks(form, kTools); }

}  // namespace MinimizeCloseTools

void TForm3::SpeedButton35Click() { MinimizeCloseTools::minimize(*this, "minimizeforbutton"); }
void TForm3::Image39Click() { MinimizeCloseTools::minimize(*this, "minimizeforpic"); }
void TForm3::Label31Click() { MinimizeCloseTools::minimize(*this, "minimizeforlabel"); }
void TForm3::SpeedButton36Click() { MinimizeCloseTools::close(*this, "closeforbutton"); }
void TForm3::Image40Click() { MinimizeCloseTools::close(*this, "closeforpic"); }
void TForm3::Label32Click() { MinimizeCloseTools::close(*this, "closeforlabel"); }
