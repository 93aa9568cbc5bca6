// The designer's buttons for the fixed controls of the system settings window
// (ToolBar4) and the about window (ToolBar5): a press resets the control's
// section and the hidden control to their defaults and names the section in
// TForm6.Label2; the next left click on that window places it. A control
// already shown is left alone.
#include "designer/designer_window.h"
#include "designer/pending_control.h"
#include "designer/tool_forms.h"
#include "platform/controls.h"
#include "player/project_ini.h"
#include "windows/about_window.h"
#include "windows/settings_window.h"

namespace {

struct WindowControl {
  int button;
  bool about;  // on the about window TForm14, else the system settings window TForm15
  bool title;
  const char* section;
  const char* component;
  const char* caption;
  const char* caption2;  // nullptr: not written
};

const WindowControl kControls[] = {
    {24, false, false, "music", "SpeedButton37", "关闭音乐", "启动音乐"},
    {25, false, false, "wav", "SpeedButton38", "关闭提示音", "启动提示音"},
    {26, false, false, "lines", "SpeedButton39", "关闭连接", "启动连接"},
    {27, false, false, "ende", "SpeedButton40", "非自动激活", "自动激活"},
    {28, false, false, "soft2", "SpeedButton41", "运行附件", nullptr},
    {29, false, false, "ok", "SpeedButton1", "确  定", nullptr},
    {30, true, false, "ok2", "SpeedButton1", "确  定", nullptr},
    {31, true, true, "htmii", "Label38", "我的主页", nullptr},
    {32, true, true, "mailii", "Label39", "给我写信", nullptr},
};

void press(TForm6& designer, int number) {
  for (const WindowControl& c : kControls) {
    if (c.button != number) continue;
    AlbumDialog* window = c.about ? static_cast<AlbumDialog*>(Form14) : static_cast<AlbumDialog*>(Form15);
    if (!window) return;
    Control* control = window->findChild<Control*>(QString::fromLatin1(c.component));
    if (!control) return;
    if (!control->isHidden()) return PendingControl::clear();
    IniFile& ini = writableProject();
    const QString s = QString::fromLatin1(c.section);
    const QString caption = QString::fromUtf8(c.caption);
    if (c.title) {
      if (auto* l = qobject_cast<Label*>(control))
        ToolForms::prepareTitle(ini, s, l, caption, 17, 73, nullptr, false);
    } else if (auto* b = qobject_cast<SpeedButton*>(control)) {
      ToolForms::prepareButton(ini, s, b, caption, 40, 80, nullptr,
                               c.caption2 ? QString::fromUtf8(c.caption2) : QString());
    }
    if (window->Image2) window->Image2->raise();
    designer.Label2->setCaption(s);
    return;
  }
}

}  // namespace

void TForm6::SpeedButton24Click() { press(*this, 24); }
void TForm6::SpeedButton25Click() { press(*this, 25); }
void TForm6::SpeedButton26Click() { press(*this, 26); }
void TForm6::SpeedButton27Click() { press(*this, 27); }
void TForm6::SpeedButton28Click() { press(*this, 28); }
void TForm6::SpeedButton29Click() { press(*this, 29); }
void TForm6::SpeedButton30Click() { press(*this, 30); }
void TForm6::SpeedButton31Click() { press(*this, 31); }
void TForm6::SpeedButton32Click() { press(*this, 32); }
