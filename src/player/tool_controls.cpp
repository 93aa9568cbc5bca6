// Connects the main window's tool controls and hover handlers once it is
// made: the restorer on Button2, the clicks of the skin switch, home page,
// mail, screen saver, attachment, settings, about and window-adjust tools,
// the mouse of the main, sub and decoration pictures, the frames and the
// title bar picture, the title bar menu and the menu items these commands
// hang on.
#include <QAction>
#include <QMenu>

#include "editing/control_sections.h"
#include "editing/main_window_mouse_handlers.h"
#include "editing/menu_items.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "player/main_window.h"
#include "player/popup_menus.h"
#include "player/title_bar_picture.h"

namespace {

using Handler = void (TForm3::*)();

void onClick(TForm3* form, Control* control, Handler handler) {
  if (!control) return;
  QObject::connect(control, &Control::clicked, form, [form, handler] { guard([&] { (form->*handler)(); }); });
}

void onTrigger(TForm3* form, QAction* item, Handler handler) {
  if (!item) return;
  QObject::connect(item, &QAction::triggered, form, [form, handler] { guard([&] { (form->*handler)(); }); });
}

struct MenuItem {
  QAction* TForm3::*member;
  const char* name;
  const char* caption;
  bool autoCheck;
  bool visible;
};

// The items of the button, picture and title menus these handlers read, tick
// or hang on; the menus themselves take them over by name.
const MenuItem kMenuItems[] = {
    {&TForm3::N7, "N7", "移动", true, true},
    {&TForm3::N9, "N9", "加入图像", true, true},
    {&TForm3::N11, "N11", "透明", true, true},
    {&TForm3::N12, "N12", "自动大小", true, true},
    {&TForm3::N25, "N25", "手形鼠标", true, true},
    {&TForm3::N26, "N26", "经过音效", true, true},
    {&TForm3::N27, "N27", "点击音效", true, true},
    {&TForm3::N28, "N28", "自动缩放", true, true},
    {&TForm3::N56, "N56", "图像转换", true, true},
    {&TForm3::N84, "N84", "拉伸", true, true},
    {&TForm3::N43, "N43", "点击字体", false, false},
    {&TForm3::N57, "N57", "介面转换", false, false},
    {&TForm3::N58, "N58", "介面转换", false, false},
    {&TForm3::N59, "N59", "介面转换", false, true},
    {&TForm3::N83, "N83", "调节设置", false, false},
    {&TForm3::N68, "N68", "调节设置", false, true},
    {&TForm3::N82, "N82", "调节设置", false, false},
    {&TForm3::N85, "N85", "按钮变化", false, false},
    {&TForm3::N86, "N86", "按钮变化", false, false},
    {&TForm3::N87, "N87", "按钮变化", false, false},
};

// The pictures' and frames' handlers by name (editing/main_window_mouse_handlers.def)
// that forward to the hover routines: the moves of the main and sub
// pictures, the press of a main picture (the drag start; the sub pictures'
// presses are the sub controls' own), the presses and moves of the
// decoration pictures and frames.
void connectPictureMouse(TForm3* form) {
  using ControlSections::Family;
  for (const ControlSections::Row& row : ControlSections::rows()) {
    Control* control = ControlSections::control(*form, row);
    const MainWindowMouse::Handlers* h = MainWindowMouse::handlersOf(row.component);
    if (!control || !h) continue;
    switch (row.family) {
      case Family::MainPicture:
      case Family::SubPicture:
        QObject::connect(control, &Control::mouseMove, form, h->move);
        if (row.family == Family::MainPicture) QObject::connect(control, &Control::mouseDown, form, h->press);
        break;
      case Family::DecorationPicture:
      case Family::Frame:
        QObject::connect(control, &Control::mouseDown, form, h->press);
        QObject::connect(control, &Control::mouseMove, form, h->move);
        // The frame's right click opens its dialog after the release steps
        // of the in-place editing (src/editing/control_drag.cpp).
        break;
      default:
        break;
    }
  }
}

void connectTitleBar(TForm3* form) {
  Image* picture = form->Image38;
  if (!picture) return;
  TitleBarPicture::makeMenu(*form);
  QObject::connect(picture, &Control::mouseDown, form,
                   [form](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { form->Image38MouseDown(x, y); });
  QObject::connect(picture, &Control::mouseMove, form, [form, picture](Qt::KeyboardModifiers, int x, int y) {
    form->Image38MouseMove(picture->heldButtons(), x, y);
  });
  QObject::connect(picture, &Control::mouseUp, form,
                   [form, picture](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
                     form->Image38MouseUp();
                     // The menu opens after the release steps.
                     if (button == Qt::RightButton && PopupMenus::autoPopup("TForm3", "PopupMenu5"))
                       form->PopupMenu5->popup(picture->mapToGlobal(QPoint(x, y)));
                   });
  const std::pair<QAction*, Handler> commands[] = {
      {form->N46, &TForm3::N46Click}, {form->N47, &TForm3::N47Click}, {form->N48, &TForm3::N48Click},
      {form->N49, &TForm3::N49Click}, {form->N50, &TForm3::N50Click}, {form->N51, &TForm3::N51Click},
      {form->N53, &TForm3::N53Click}, {form->N55, &TForm3::N55Click}};
  for (const auto& [item, handler] : commands) onTrigger(form, item, handler);
}

}  // namespace

QObject* InstallToolControls(TForm3* form) {
  auto* hook = new QObject(form);
  QMetaObject::invokeMethod(hook, [form] { guard([form] { form->ConnectToolControls(); }); }, Qt::QueuedConnection);
  return hook;
}

void TForm3::ConnectToolControls() {
  if (property("toolControlsConnected").toBool()) return;
  setProperty("toolControlsConnected", true);

  if (Button2)
    connect(Button2, &Control::clicked, this, [this] { guard([this] { Button2Click(); }); });

  for (const MenuItem& m : kMenuItems) {
    QAction* item = MenuItems::find(this, QString::fromLatin1(m.name));
    if (!item) {
      item = MenuItems::ensure(this, m.name, QString::fromUtf8(m.caption), m.autoCheck);
      item->setVisible(m.visible);
    }
    this->*m.member = item;
  }
  const std::pair<QAction*, Handler> commands[] = {
      {N43, &TForm3::N43Click}, {N57, &TForm3::N57Click}, {N58, &TForm3::N58Click}, {N59, &TForm3::N59Click},
      {N68, &TForm3::N68Click}, {N82, &TForm3::N82Click}, {N83, &TForm3::N83Click}, {N85, &TForm3::N85Click},
      {N86, &TForm3::N86Click}, {N87, &TForm3::N87Click}};
  for (const auto& [item, handler] : commands) onTrigger(this, item, handler);

  const std::pair<Control*, Handler> clicks[] = {
      {SpeedButton37, &TForm3::SpeedButton37Click}, {Image45, &TForm3::Image45Click}, {Label37, &TForm3::Label37Click},
      {SpeedButton38, &TForm3::SpeedButton38Click}, {Image46, &TForm3::Image46Click}, {Label38, &TForm3::Label38Click},
      {SpeedButton39, &TForm3::SpeedButton39Click}, {Image47, &TForm3::Image47Click}, {Label39, &TForm3::Label39Click},
      {SpeedButton40, &TForm3::SpeedButton40Click}, {Image48, &TForm3::Image48Click}, {Label40, &TForm3::Label40Click},
      {SpeedButton42, &TForm3::SpeedButton42Click}, {Image50, &TForm3::Image50Click}, {Label42, &TForm3::Label42Click},
      {SpeedButton47, &TForm3::SpeedButton47Click}, {Image57, &TForm3::Image57Click}, {Label46, &TForm3::Label46Click},
      {SpeedButton45, &TForm3::SpeedButton45Click}, {Image55, &TForm3::Image55Click}, {Label47, &TForm3::Label47Click},
      {SpeedButton46, &TForm3::SpeedButton46Click}, {Image60, &TForm3::Image60Click}, {Label48, &TForm3::Label48Click},
      {SpeedButton48, &TForm3::SpeedButton48Click}, {Image61, &TForm3::Image61Click}, {Label49, &TForm3::Label49Click},
  };
  for (const auto& [control, handler] : clicks) onClick(this, control, handler);

  connectPictureMouse(this);
  connectTitleBar(this);
}
