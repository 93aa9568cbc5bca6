// The mouse handlers of the main window's titles (Label1..49), tool pictures
// (Image39..61) and tool buttons (SpeedButton35..48): one routine per event
// and family over the rows of the control table.
//  - press: the press point (the sub titles' presses are the sub controls'
//    own, which also move the item cursor); the window-adjust title plays
//    its click sound;
//  - move: while the designer shows, drag with the family's "移动" and the
//    left button, select, set the marks of the family's menu; then the hover
//    look (titles and hover pictures) or the play-time window drag (the
//    page-number title and the six window pictures);
//  - release: while the palette shows, [section] top and left, after the undo
//    backup when "移动" is ticked and the control moved since the press; the
//    focus outline; a right release then opens the family's menu.
#include <QAction>
#include <QMenu>
#include <QPointer>

#include "album_files/ini_file.h"
#include "editing/control_sections.h"
#include "editing/editing_menus.h"
#include "editing/editing_state.h"
#include "editing/focus_outline.h"
#include "editing/inplace_mouse.h"
#include "editing/main_window_mouse_handlers.h"
#include "editing/menu_items.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "player/design_drag.h"
#include "player/hover_state.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/popup_menus.h"
#include "player/project_ini.h"
#include "player/prompt_sound.h"
#include "player/window_drag.h"
#include "project/font_keys.h"
#include "project/project_keys.h"

namespace {

using ControlSections::Component;
using ControlSections::Family;
using ControlSections::PictureKind;
using ControlSections::Row;

// Where the pressed control stood at the press.
QPointer<Control> pressed;
QPoint pressedAt;

const Row* rowOf(Component type, int number) {
  static const char* const prefixes[] = {"SpeedButton", "Label", "Image", "Shape"};
  return ControlSections::byComponent(QString::fromLatin1(prefixes[int(type)]) + QString::number(number));
}

bool handled(const Row& row) {
  switch (row.type) {
    case Component::Label: return true;
    case Component::Image: return row.number >= 39 && row.number <= 61;
    case Component::SpeedButton: return row.number >= 35 && row.number <= 48;
    default: return false;
  }
}

bool ticked(const QAction* item) { return item && item->isChecked(); }
void mark(QAction* item, bool on) {
  if (item) item->setChecked(on);
}
// The hand cursor ticks the item, the arrow clears it, any other cursor
// leaves it as it was.
void markCursor(QAction* item, const Control* control) {
  if (control->cursorNumber() == 0) mark(item, false);
  if (control->cursorNumber() == -21) mark(item, true);
}

bool moveTicked(const TForm3& form, const Row& row) {
  return ticked(MenuItems::find(&form, ControlSections::moveItemName(row)));
}

// --- the common steps ---

void press(TForm3& form, Control* control, int x, int y) {
  DesignDrag::press(x, y);
  InPlaceMouse::notePress(form, control, x, y);
}

void openMenu(TForm3& form, const Row& row, Control* control, int x, int y) {
  QMenu* menu = EditingMenus::menuOf(form, row.menu);
  if (!menu || !PopupMenus::autoPopup(QStringLiteral("TForm3"), menu->objectName())) return;
  // The preparation runs as the menu is about to show.
  menu->popup(control->mapToGlobal(QPoint(x, y)));
}

void release(TForm3& form, const Row& row, Control* control, Qt::MouseButton button, int x, int y) {
  const bool moved = pressed == control && control->pos() != pressedAt;
  DesignDrag::release(control, row.section, moveTicked(form, row) && moved);
  FocusOutline::draw(&form, control);
  if (button == Qt::RightButton) openMenu(form, row, control, x, y);
}

// The windows a play-time drag over a window-drag control moves.
WindowDrag::Followers followers(const Row& row) {
  const IniFile& ini = projectIni();
  WindowDrag::Followers w;
  const bool picture = row.type == Component::Image;
  if (Playback::keep() == QLatin1String("true")) {
    w.main = ini.ReadBool("form3", "cango", false);
    if (!(picture && (row.number == 49 || row.number == 59))) w.rim = ini.ReadBool("rimform", "go", false);
    w.about = ini.ReadBool("form14", "wecango", false);
    if (picture && row.number == 58) w.settings = ini.ReadBool("form15", "wecango", false);
  }
  if (!(picture && row.number == 58)) w.settings = ini.ReadBool("form15", "wecango", false);
  return w;
}

void dragWindows(const Row& row, Control* control, Qt::MouseButtons buttons, int x, int y) {
  if (!buttons.testFlag(Qt::LeftButton)) return;
  const WindowDrag::Followers w = followers(row);
  if (w.any()) WindowDrag::follow(WindowDrag::globalOf(control, x, y), w);
}

// --- titles ---

void titleMove(TForm3& form, const Row& row, Label* title, Qt::MouseButtons buttons, int x, int y) {
  if (DesignDrag::move(title, row.section, ticked(form.N29), buttons.testFlag(Qt::LeftButton), x, y)) {
    mark(form.N36, !projectIni().ReadString(row.section, "sound", QString()).isEmpty());
    markCursor(form.N37, title);
    mark(form.N38, title->transparent());
    mark(form.N41, title->autoSize());
  }
  if (row.hover < 0) {
    // The page-number title: no hover look; it drags the album's windows.
    dragWindows(row, title, buttons, x, y);
    return;
  }
  int& entry = HoverFlags[size_t(row.hover)];
  if (entry != 1) return;
  VclFont font = title->fontProps();
  FontKeys::applyLook(ProjectKeys(projectIni()), row.section, font, QStringLiteral("2"));
  title->setFontProps(font);
  entry = 0;
}

// --- tool pictures ---

void pictureMarks(TForm3& form, const Row& row, Image* image) {
  const IniFile& ini = projectIni();
  mark(form.N27, !ini.ReadString(row.section, "sound", QString()).isEmpty());
  mark(form.N26, !ini.ReadString(row.section, "sound2", QString()).isEmpty());
  markCursor(form.N25, image);
  // The shared picture keeps its [allpic] transparent in Center.
  mark(form.N11, row.number == 54 ? image->center() : image->transparent());
  mark(form.N12, image->autoSize());
  mark(form.N28, image->proportional());
  mark(form.N84, image->stretch());
  mark(form.N9, ini.ReadString(row.section, "picture", QStringLiteral("false")) != row.picture);
  if (row.number != 58)
    mark(form.N56, ini.ReadString(row.section, "picture2", QStringLiteral("false")) != row.picture2);
}

void pictureDesignSteps(TForm3& form, const Row& row, Image* image, Qt::MouseButtons buttons, int x, int y) {
  if (DesignDrag::move(image, row.section, ticked(form.N7), buttons.testFlag(Qt::LeftButton), x, y))
    pictureMarks(form, row, image);
}

// The hover look: the hover picture when its file is there (one that cannot
// be decoded is reported once and skipped), the restorer, the hover sound
// (one the player refuses is reported once and skipped); the entry becomes 0.
void hoverLook(TForm3& form, const Row& row, Image* image) {
  int& entry = HoverFlags[size_t(row.hover)];
  if (entry != 1) return;
  const QString picture2 = projectIni().ReadString(row.section, "picture2", QString());
  if (Playback::mediaExists(picture2)) Playback::loadPictureReportedOnce(image, Playback::mediaPath(picture2));
  form.Button2Click();
  PromptSound::playSectionReportedOnce(form, row.section, QStringLiteral("sound2"));
  entry = 0;
}

void pictureMove(TForm3& form, const Row& row, Image* image, Qt::MouseButtons buttons, int x, int y) {
  if (row.pictureKind == PictureKind::WindowDrag) {
    dragWindows(row, image, buttons, x, y);
    HoverSoundArmed = 1;
    form.Button2Click();
    pictureDesignSteps(form, row, image, buttons, x, y);
    return;
  }
  pictureDesignSteps(form, row, image, buttons, x, y);
  hoverLook(form, row, image);
}

// --- tool buttons ---

void buttonMove(TForm3& form, const Row& row, SpeedButton* button, Qt::MouseButtons buttons, int x, int y) {
  if (!DesignDrag::designing()) return;
  if (ticked(form.N4) && buttons.testFlag(Qt::LeftButton)) {
    button->setLeft(button->left() + x - DragStartX);
    button->setTop(button->top() + y - DragStartY);
  }
  if (form.N1) form.N1->setVisible(true);
  CurrentControlSection = row.section;
  mark(form.N17, button->flat());
  markCursor(form.N21, button);
  const IniFile& ini = projectIni();
  mark(form.N18, ini.ReadString(row.section, "picture", QStringLiteral("false")) != QLatin1String("false"));
  mark(form.N22, !ini.ReadString(row.section, "sound", QString()).isEmpty());
}

template <typename T>
T* controlOf(const TForm3& form, const Row* row) {
  return row && handled(*row) ? qobject_cast<T*>(ControlSections::control(form, *row)) : nullptr;
}

}  // namespace

namespace InPlaceMouse {

void notePress(TForm3& form, Control* control, int x, int y) {
  FocusOutline::hide(&form);
  if (!control) return;
  pressed = control;
  pressedAt = control->pos();
  WindowDrag::press(WindowDrag::globalOf(control, x, y));
}

}  // namespace InPlaceMouse

// --- entry points ---

void TForm3::TitleMouseDown(int number, Qt::MouseButton, int x, int y) {
  const Row* row = rowOf(Component::Label, number);
  Label* title = controlOf<Label>(*this, row);
  if (!title) return;
  press(*this, title, x, y);
  // The window-adjust title plays its click sound at the press.
  if (row->section == QLatin1String("formlabel")) PromptSound::playSection(*this, row->section);
}

void TForm3::TitleMouseMove(int number, Qt::MouseButtons buttons, int x, int y) {
  const Row* row = rowOf(Component::Label, number);
  if (Label* title = controlOf<Label>(*this, row)) titleMove(*this, *row, title, buttons, x, y);
}

void TForm3::TitleMouseUp(int number, Qt::MouseButton button, int x, int y) {
  const Row* row = rowOf(Component::Label, number);
  if (Label* title = controlOf<Label>(*this, row)) release(*this, *row, title, button, x, y);
}

void TForm3::ToolPictureMouseDown(int number, Qt::MouseButton, int x, int y) {
  const Row* row = rowOf(Component::Image, number);
  if (Image* image = controlOf<Image>(*this, row)) press(*this, image, x, y);
}

void TForm3::ToolPictureMouseMove(int number, Qt::MouseButtons buttons, int x, int y) {
  const Row* row = rowOf(Component::Image, number);
  if (Image* image = controlOf<Image>(*this, row)) pictureMove(*this, *row, image, buttons, x, y);
}

void TForm3::ToolPictureMouseUp(int number, Qt::MouseButton button, int x, int y) {
  const Row* row = rowOf(Component::Image, number);
  if (Image* image = controlOf<Image>(*this, row)) release(*this, *row, image, button, x, y);
}

void TForm3::ToolButtonMouseDown(int number, Qt::MouseButton, int x, int y) {
  const Row* row = rowOf(Component::SpeedButton, number);
  if (SpeedButton* button = controlOf<SpeedButton>(*this, row)) press(*this, button, x, y);
}

void TForm3::ToolButtonMouseMove(int number, Qt::MouseButtons buttons, int x, int y) {
  const Row* row = rowOf(Component::SpeedButton, number);
  if (SpeedButton* button = controlOf<SpeedButton>(*this, row)) buttonMove(*this, *row, button, buttons, x, y);
}

void TForm3::ToolButtonMouseUp(int number, Qt::MouseButton button, int x, int y) {
  const Row* row = rowOf(Component::SpeedButton, number);
  if (SpeedButton* b = controlOf<SpeedButton>(*this, row)) release(*this, *row, b, button, x, y);
}

// --- wiring ---

QObject* InstallInPlaceEditing(TForm3* form) {
  auto* hook = new QObject(form);
  QMetaObject::invokeMethod(hook, [form] { guard([form] { form->ConnectInPlaceEditing(); }); }, Qt::QueuedConnection);
  return hook;
}

void TForm3::ConnectInPlaceEditing() {
  if (property("inPlaceEditingConnected").toBool()) return;
  setProperty("inPlaceEditingConnected", true);
  EditingMenus::make(*this);

  for (const Row& row : ControlSections::rows()) {
    if (!handled(row)) continue;
    Control* control = ControlSections::control(*this, row);
    // Each control's handlers by name (main_window_mouse_handlers.def), which
    // forward to the routines above.
    const MainWindowMouse::Handlers* h = MainWindowMouse::handlersOf(row.component);
    if (!control || !h) continue;
    // The menu opens at the right release, after the release steps; the
    // context-menu request of the press opens nothing.
    control->setContextMenuPolicy(Qt::PreventContextMenu);
    // The sub titles' presses are the sub controls' own handlers.
    if (row.family != Family::SubTitle) connect(control, &Control::mouseDown, this, h->press);
    connect(control, &Control::mouseMove, this, h->move);
    connect(control, &Control::mouseUp, this, h->release);
  }
}
