// The main window's popup menus of the buttons (PopupMenu1), the background
// (PopupMenu2) and the pictures (PopupMenu3), with the items the in-place
// editing reads and ticks. An item or menu made elsewhere first is taken over
// by its name, never made twice. The commands of the items come with the
// property commands.
#include <QAction>
#include <QMenu>

#include "editing/control_sections.h"
#include "editing/editing_state.h"
#include "editing/menu_items.h"
#include "player/main_window.h"

namespace {

struct Item {
  QAction* TForm3::*member;  // nullptr: found by name only
  const char* name;
  const char* caption;
  bool autoCheck;
};

const Item kButtonItems[] = {
    {&TForm3::N4, "N4", "移动", true},
    {nullptr, "N1", "连接设置", false},
    {&TForm3::N17, "N17", "透明", true},
    {&TForm3::N18, "N18", "加入图片", true},
    {&TForm3::N21, "N21", "手形鼠标", true},
    {&TForm3::N22, "N22", "点击音效", true},
};

const Item kBackgroundItems[] = {
    {&TForm3::N2, "N2", "移动", true},
    {&TForm3::N6, "N6", "设置边框", false},
    {&TForm3::N60, "N60", "主窗体设置", false},
};

// Items of the pictures' menu: "移动" and those other work made already.
const char* const kPictureItems[] = {"N7", "N24", "N9", "N11", "N12", "N25", "N26", "N27", "N28", "N56", "N84"};

QMenu* menuOf(TForm3& form, const char* name) {
  const QString n = QString::fromLatin1(name);
  if (auto* existing = form.findChild<QMenu*>(n)) return existing;
  auto* menu = new QMenu(&form);
  menu->setObjectName(n);
  menu->setWindowTitle(n);  // the menu's window is found by this name
  return menu;
}

template <size_t N>
void fill(TForm3& form, QMenu* menu, const Item (&items)[N]) {
  for (const Item& i : items) {
    QAction* item = MenuItems::ensure(&form, i.name, QString::fromUtf8(i.caption), i.autoCheck);
    if (!menu->actions().contains(item)) menu->addAction(item);
    if (i.member) form.*i.member = item;
  }
}

bool isMainButtonSection(const QString& s) {
  const ControlSections::Row* row = ControlSections::bySection(s);
  return row && row->family == ControlSections::Family::MainButton;
}

// Sections whose button has no link to set.
bool hidesLink(const QString& s) {
  static const QStringList tools = {"shell", "egis", "wall", "soft", "next1", "next2", "sysforbutton",
                                    "aboutforbutton", "formbutton", "see", "minimize", "close",
                                    "minimizeforbutton", "closeforbutton"};
  const ControlSections::Row* row = ControlSections::bySection(s);
  return tools.contains(s) || (row && row->family == ControlSections::Family::SubButton) ||
         (row && row->section.startsWith(QLatin1String("pagebutton")));
}

}  // namespace

namespace EditingMenus {

void make(TForm3& form) {
  form.PopupMenu1 = menuOf(form, "PopupMenu1");
  fill(form, form.PopupMenu1, kButtonItems);
  form.PopupMenu2 = menuOf(form, "PopupMenu2");
  fill(form, form.PopupMenu2, kBackgroundItems);
  form.PopupMenu3 = menuOf(form, "PopupMenu3");
  QAction* move = MenuItems::ensure(&form, "N7", QStringLiteral("移动"), true);
  for (const char* name : kPictureItems) {
    QAction* item = name == QLatin1String("N7") ? move : MenuItems::find(&form, QString::fromLatin1(name));
    if (item && !form.PopupMenu3->actions().contains(item)) form.PopupMenu3->addAction(item);
  }
}

}  // namespace EditingMenus

// The item rules of the buttons' menu by the current section: "连接设置" for
// the main buttons and the home-page and mail buttons, "点击字体" for the
// main buttons only.
void TForm3::PopupMenu1Change() {
  static bool running = false;
  if (running) return;
  running = true;
  const QString s = CurrentControlSection;
  if (QAction* link = MenuItems::find(this, QStringLiteral("N1"))) {
    if (s == QLatin1String("htm") || s == QLatin1String("mail") || isMainButtonSection(s))
      link->setVisible(true);
    else if (hidesLink(s))
      link->setVisible(false);
  }
  if (QAction* font = MenuItems::find(this, QStringLiteral("N43"))) font->setVisible(isMainButtonSection(s));
  running = false;
}
