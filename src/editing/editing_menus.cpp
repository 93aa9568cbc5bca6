/*
 * Builds the main window's four popup menus from constant tables and ties their items to the
 * window's methods. First make has the form set up the items that other parts connect. Then fill
 * takes one table per menu, finds or creates each action by name, sets its look, appends it and
 * stores it in a pointer member of the form. The command list is read from those members, so
 * connecting has to come after filling. From then on menuOf hands out the menus by number.
 */
#include "editing/editing_menus.h"

#include <QAction>
#include <QMenu>

#include "editing/menu_items.h"
#include "platform/error.h"
#include "player/main_window.h"

namespace {

// Decides in fill whether an entry gets a caption and whether it can carry a tick.
enum class Kind { Plain, Check, Separator };

// One menu entry. The member and the name have to mean the same item: fill looks the action up by
// name but stores it through member, so a mismatched row would leave another item's field pointing
// at this action.
struct Item {
  QAction* TForm3::*member;
  const char* name;
  const char* caption;
  Kind kind;
  bool visible;  // as the window is made
};

// The buttons' menu.
const Item kButtonItems[] = {
    {&TForm3::N4, "N4", "移动", Kind::Check, true},
    {&TForm3::N3, "N3", "-", Kind::Separator, true},
    {&TForm3::N83, "N83", "调节设置", Kind::Plain, false},
    {&TForm3::N85, "N85", "按钮变化", Kind::Plain, false},
    {&TForm3::N57, "N57", "介面转换", Kind::Plain, false},
    {&TForm3::N1, "N1", "连接设置", Kind::Plain, true},
    {&TForm3::N14, "N14", "一般设置", Kind::Plain, true},
    {&TForm3::N16, "N16", "字体设置", Kind::Plain, true},
    {&TForm3::N43, "N43", "点击字体", Kind::Plain, false},
    {&TForm3::N20, "N20", "-", Kind::Separator, true},
    {&TForm3::N18, "N18", "加入图片", Kind::Check, true},
    {&TForm3::N22, "N22", "点击音效", Kind::Check, true},
    {&TForm3::N21, "N21", "手形鼠标", Kind::Check, true},
    {&TForm3::N17, "N17", "透明", Kind::Check, true},
    {&TForm3::N19, "N19", "-", Kind::Separator, true},
    {&TForm3::N15, "N15", "删除", Kind::Plain, true},
};

// The background's menu.
const Item kBackgroundItems[] = {
    {&TForm3::N2, "N2", "移动", Kind::Check, true},
    {&TForm3::N60, "N60", "主窗体设置", Kind::Plain, true},
    {&TForm3::N6, "N6", "设置边框", Kind::Plain, true},
};

// The pictures' menu.
const Item kPictureItems[] = {
    {&TForm3::N7, "N7", "移动", Kind::Check, true},
    {&TForm3::N8, "N8", "-", Kind::Separator, true},
    {&TForm3::N58, "N58", "介面转换", Kind::Plain, false},
    {&TForm3::N71, "N71", "页数设置", Kind::Plain, false},
    {&TForm3::N68, "N68", "调节设置", Kind::Plain, true},
    {&TForm3::N86, "N86", "按钮变化", Kind::Plain, false},
    {&TForm3::N24, "N24", "连接设置", Kind::Plain, false},
    {&TForm3::N10, "N10", "一般设置", Kind::Plain, true},
    {&TForm3::N42, "N42", "-", Kind::Separator, true},
    {&TForm3::N9, "N9", "加入图像", Kind::Check, true},
    {&TForm3::N56, "N56", "图像转换", Kind::Check, true},
    {&TForm3::N80, "N80", "-", Kind::Separator, true},
    {&TForm3::N27, "N27", "点击音效", Kind::Check, true},
    {&TForm3::N26, "N26", "经过音效", Kind::Check, true},
    {&TForm3::N81, "N81", "-", Kind::Separator, true},
    {&TForm3::N12, "N12", "自动大小", Kind::Check, true},
    {&TForm3::N28, "N28", "自动缩放", Kind::Check, true},
    {&TForm3::N25, "N25", "手形鼠标", Kind::Check, true},
    {&TForm3::N84, "N84", "拉伸", Kind::Check, true},
    {&TForm3::N11, "N11", "透明", Kind::Check, true},
    {&TForm3::N13, "N13", "-", Kind::Separator, true},
    {&TForm3::N23, "N23", "删除", Kind::Plain, true},
};

// The titles' menu.
const Item kTitleItems[] = {
    {&TForm3::N29, "N29", "移动", Kind::Check, true},
    {&TForm3::N30, "N30", "-", Kind::Separator, true},
    {&TForm3::N82, "N82", "调节设置", Kind::Plain, false},
    {&TForm3::N87, "N87", "按钮变化", Kind::Plain, false},
    {&TForm3::N59, "N59", "介面转换", Kind::Plain, true},
    {&TForm3::N31, "N31", "连接设置", Kind::Plain, true},
    {&TForm3::N32, "N32", "一般设置", Kind::Plain, true},
    {&TForm3::N33, "N33", "字体设置", Kind::Plain, true},
    {&TForm3::N34, "N34", "转换字体", Kind::Plain, true},
    {&TForm3::N35, "N35", "-", Kind::Separator, true},
    {&TForm3::N36, "N36", "点击音效", Kind::Check, true},
    {&TForm3::N41, "N41", "自动大小", Kind::Check, true},
    {&TForm3::N37, "N37", "手形鼠标", Kind::Check, true},
    {&TForm3::N38, "N38", "透明", Kind::Check, true},
    {&TForm3::N39, "N39", "-", Kind::Separator, true},
    {&TForm3::N40, "N40", "删除", Kind::Plain, true},
};

// Returns the form's direct child menu of this name, or makes one. A new menu has the form as its
// parent, which deletes it with the window.
QMenu* menuNamed(TForm3& form, const char* name) {
  const QString n = QString::fromLatin1(name);
  if (auto* existing = form.findChild<QMenu*>(n, Qt::FindDirectChildrenOnly)) return existing;
  auto* menu = new QMenu(&form);
  menu->setObjectName(n);
  menu->setWindowTitle(n);  // the menu's window is found by this name
  return menu;
}

// Fills one menu from one table and returns it. N is deduced from the array, so a row can be added
// without a count to keep in step. For the N4 row it finds or makes the action "N4", gives it its
// caption, makes it checkable and visible, appends it and sets form.N4.
template <size_t N>
QMenu* fill(TForm3& form, const char* menuName, const Item (&items)[N]) {
  QMenu* menu = menuNamed(form, menuName);
  for (const Item& i : items) {
    // A found action stays the same object, so connections made to it earlier keep working; its
    // caption, check and visibility are set from the table.
    QAction* item = MenuItems::find(&form, QString::fromLatin1(i.name));
    if (!item) {
      item = new QAction(&form);
      item->setObjectName(QString::fromLatin1(i.name));
    }
    // Separators get no text, so the "-" in their rows is only a placeholder.
    if (i.kind == Kind::Separator) {
      item->setSeparator(true);
    } else {
      item->setText(QString::fromUtf8(i.caption));
      item->setCheckable(i.kind == Kind::Check);
    }
    item->setVisible(i.visible);
    // Takes an action already in this menu out first, so that it is appended again in table order.
    menu->removeAction(item);
    menu->addAction(item);
    form.*i.member = item;
  }
  return menu;
}

// Connects one item to a method of the form; a null item is passed over. The form is the context
// object, so the connection ends when the form is destroyed.
void onTrigger(TForm3& form, QAction* item, void (TForm3::*handler)()) {
  if (!item) return;
  TForm3* f = &form;
  // The lambda outlives this call, so it holds its own copies of the form pointer and the handler.
  QObject::connect(item, &QAction::triggered, f, [f, handler] { guard([&] { (f->*handler)(); }); });
}

}  // namespace

namespace EditingMenus {

void make(TForm3& form) {
  if (form.property("editingMenusMade").toBool()) return;
  // Set before any work, so that a call arriving while the items are being built returns at once
  // instead of connecting everything a second time.
  form.setProperty("editingMenusMade", true);
  // The items other parts make and connect come first; the menus take them over.
  form.ConnectLivingParts();
  form.ConnectPageTools();
  form.ConnectToolControls();

  // These calls have to stay above the two lists below, which copy the pointers out of the form on
  // the spot. A member still null there would be skipped by onTrigger, and its command would do
  // nothing.
  form.PopupMenu1 = fill(form, "PopupMenu1", kButtonItems);
  form.PopupMenu2 = fill(form, "PopupMenu2", kBackgroundItems);
  form.PopupMenu3 = fill(form, "PopupMenu3", kPictureItems);
  form.PopupMenu4 = fill(form, "PopupMenu4", kTitleItems);

  // The buttons' menu and the commands made with the menus. Each item is
  // connected in one place only (a second connection runs the command twice):
  // the other commands of the picture and title menus and "设置边框" in
  // PropertyCommands::connectItems, N1, N24, N31, N43, N57..N59, N68, N71,
  // N82, N83, N85..N87 where they are made.
  const std::pair<QAction*, void (TForm3::*)()> commands[] = {
      {form.N14, &TForm3::N14Click}, {form.N16, &TForm3::N16Click}, {form.N18, &TForm3::N18Click},
      {form.N22, &TForm3::N22Click}, {form.N21, &TForm3::N21Click}, {form.N17, &TForm3::N17Click},
      {form.N15, &TForm3::N15Click}, {form.N23, &TForm3::N23Click}, {form.N40, &TForm3::N40Click},
      {form.N84, &TForm3::N84Click}, {form.N60, &TForm3::N60Click}, {form.N56, &TForm3::N56Click}};
  for (const auto& [item, handler] : commands) onTrigger(form, item, handler);

  // Each preparation runs right before its menu opens, and once now.
  TForm3* f = &form;
  // PopupMenu2 has no entry because its items get no preparation here.
  const std::pair<QMenu*, void (TForm3::*)()> preparations[] = {
      {form.PopupMenu1, &TForm3::PopupMenu1Change},
      {form.PopupMenu3, &TForm3::PopupMenu3Change},
      {form.PopupMenu4, &TForm3::PopupMenu4Change}};
  for (const auto& row : preparations) {
    // Copied into plain variables because a C++17 lambda cannot capture structured bindings.
    QMenu* menu = row.first;
    void (TForm3::*prepare)() = row.second;
    QObject::connect(menu, &QMenu::aboutToShow, f, [f, prepare] { guard([&] { (f->*prepare)(); }); });
    (form.*prepare)();
  }
}

// Reads the members that make fills, so it is of use only after make. It also answers 2, the
// background's menu; 0, as the frames' rows have, and other numbers give nullptr.
QMenu* menuOf(const TForm3& form, int menu) {
  switch (menu) {
    case 1: return form.PopupMenu1;
    case 2: return form.PopupMenu2;
    case 3: return form.PopupMenu3;
    case 4: return form.PopupMenu4;
  }
  return nullptr;
}

}  // namespace EditingMenus
