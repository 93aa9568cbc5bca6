/*
 * Runs a borderless album window whose buttons and titles come from a table of rows. The
 * constructor stacks picture, frame and mouse surface, then makes one control per row and ties its
 * mouse signals to shared handlers that receive the row. Moving over a control while the designer
 * shows stores its section in CurrentControlSection, which the popup commands act on later. A
 * press on the surface can place the control waiting in the designer. Drags of the window and of a
 * control both measure from the press point in DragStartX and DragStartY.
 */
#include "windows/album_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/undo_backup.h"
#include "dialogs/window_settings_window.h"
#include "editing/editing_state.h"
#include "editing/focus_outline.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/popup_menus.h"
#include "project/control_design.h"
#include "project/project_state.h"
#include "windows/design_time.h"
#include "windows/frame_window.h"
#include "windows/rim_window.h"
#include "windows/settings_file.h"

namespace {

// The mouse-move signal carries modifiers but no buttons, so the move handlers get the button
// state from the application instead.
bool leftHeld() { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }

// Shifts a window by an offset and accepts nullptr, so moveTogether can pass the main window
// without a check of its own.
void moveForm(Form* form, int dx, int dy) {
  if (!form) return;
  form->SetLeft(form->Left() + dx);
  form->SetTop(form->Top() + dy);
}

}  // namespace

// Builds the window bottom up: picture, frame and surface come before the controls of the table,
// because a later sibling widget stacks above an earlier one. The traits are copied into traits_
// first, since the connections made below keep pointers into that copy.
AlbumDialog::AlbumDialog(const Traits& traits, QWidget* parent) : Form(traits.name, parent), traits_(traits) {
  SetBorderStyle(bsNone);
  Image1 = new Image(this, QStringLiteral("Image1"));
  Image1->hide();
  Image1->setAlign(Align::Client);
  Shape1 = new Shape(this, QStringLiteral("Shape1"));
  Image2 = new Image(this, QStringLiteral("Image2"));
  Image2->setAlign(Align::Client);
  Image2->setCenter(true);

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  N2 = menuItem(PopupMenu2, "N2", QStringLiteral("移动"), true);
  N5 = menuItem(PopupMenu2, "N5", QString());
  N6 = menuItem(PopupMenu2, "N6", QStringLiteral("设置边框"));
  N1 = menuItem(PopupMenu2, "N1", traits.settingsCaption);
  connect(N6, &QAction::triggered, this, [this] { guard([&] { N6Click(); }); });
  connect(N1, &QAction::triggered, this, [this] { guard([&] { N1Click(); }); });

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  N4 = menuItem(PopupMenu1, "N4", QStringLiteral("移动"), true);
  N3 = menuItem(PopupMenu1, "N3", QString());
  N14 = menuItem(PopupMenu1, "N14", QStringLiteral("一般设置"));
  N16 = menuItem(PopupMenu1, "N16", QStringLiteral("字体设置"));
  N20 = menuItem(PopupMenu1, "N20", QString());
  // Qt flips a checkable item before it emits triggered, so the handlers of these four items read
  // isChecked() as the state the user wants, not the one before the click.
  N18 = menuItem(PopupMenu1, "N18", QStringLiteral("加入图片"), true);
  N22 = menuItem(PopupMenu1, "N22", QStringLiteral("点击音效"), true);
  N21 = menuItem(PopupMenu1, "N21", QStringLiteral("手形鼠标"), true);
  N17 = menuItem(PopupMenu1, "N17", QStringLiteral("透明"), true);
  N19 = menuItem(PopupMenu1, "N19", QString());
  N15 = menuItem(PopupMenu1, "N15", QStringLiteral("删除"));
  const struct {
    QAction* item;
    void (AlbumDialog::*handler)();
  } commands[] = {{N14, &AlbumDialog::N14Click}, {N16, &AlbumDialog::N16Click}, {N18, &AlbumDialog::N18Click},
                  {N22, &AlbumDialog::N22Click}, {N21, &AlbumDialog::N21Click}, {N17, &AlbumDialog::N17Click},
                  {N15, &AlbumDialog::N15Click}};
  // The member pointer is copied into the lambda because the commands array is gone once the
  // constructor returns.
  for (const auto& c : commands)
    connect(c.item, &QAction::triggered, this, [this, h = c.handler] { guard([&] { (this->*h)(); }); });
  // Gives the derived window a last chance to adjust the buttons' popup just before it opens; the
  // same hook also runs on moves over a button.
  connect(PopupMenu1, &QMenu::aboutToShow, this, guarded([this] { popupMenu1Changed(); }));

  connect(Image2, &Control::mouseDown, this,
          guarded([this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { Image2MouseDown(b, x, y); }));
  connect(Image2, &Control::mouseMove, this,
          guarded([this](Qt::KeyboardModifiers, int x, int y) { Image2MouseMove(leftHeld(), x, y); }));
  connect(Image2, &Control::mouseUp, this,
          guarded([this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { Image2MouseUp(b, x, y); }));
  connectPopup(Image2, PopupMenu2, QStringLiteral("PopupMenu2"));

  // Walks the copy in traits_, not the constructor's parameter: the handlers below keep the row's
  // address for the life of the window, so traits_.controls must not grow, shrink or be reassigned
  // afterwards.
  for (const DialogControl& row : traits_.controls) {
    Control* c = row.kind == DialogControl::Button
                     ? static_cast<Control*>(new SpeedButton(this, QString::fromLatin1(row.component)))
                     : static_cast<Control*>(new Label(this, QString::fromLatin1(row.component)));
    const DialogControl* r = &row;
    connect(c, &Control::mouseDown, this,
            guarded([this, r](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { ControlMouseDown(*r, b, x, y); }));
    connect(c, &Control::mouseMove, this,
            guarded([this, r](Qt::KeyboardModifiers, int x, int y) { ControlMouseMove(*r, leftHeld(), x, y); }));
    connect(c, &Control::mouseUp, this,
            guarded([this, r](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ControlMouseUp(*r); }));
    // Titles get no popup here. Their menu belongs to the derived window, and a virtual call to
    // titleMenu() from this constructor would reach the base version, which returns nullptr.
    if (row.kind == DialogControl::Button) connectPopup(c, PopupMenu1, QStringLiteral("PopupMenu1"));
  }
}

// An empty caption gives a separator, which still gets an object name and a returned action, as N5
// and N3 do.
QAction* AlbumDialog::menuItem(QMenu* menu, const char* name, const QString& caption, bool checkable) {
  QAction* action = caption.isEmpty() ? menu->addSeparator() : menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(checkable);
  return action;
}

// Opens the menu by hand so that the popup switch is read at each request. FormActivate can
// therefore turn a popup on long after the connection was made.
void AlbumDialog::connectPopup(QWidget* widget, QMenu* menu, const QString& menuName) {
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(widget, &QWidget::customContextMenuRequested, this, [this, widget, menu, menuName](QPoint p) {
    if (PopupMenus::autoPopup(traits_.className, menuName)) menu->popup(widget->mapToGlobal(p));
  });
}

// Finds the control by its object name among the direct children, so a row's component text must
// match the name its control was created with. Returns nullptr when none matches.
Control* AlbumDialog::control(const DialogControl& row) const {
  return findChild<Control*>(QString::fromLatin1(row.component), Qt::FindDirectChildrenOnly);
}

// Compares case-sensitively and returns the first match, so a section should appear once in the
// table. The pointer leads into traits_.controls and stays owned by the window.
const DialogControl* AlbumDialog::rowOf(const QString& section) const {
  for (const DialogControl& row : traits_.controls)
    if (section == QLatin1String(row.section)) return &row;
  return nullptr;
}

// A section of the other kind counts as not found. This keeps a button command from casting a
// label to a button when the pointer last passed over a title.
const DialogControl* AlbumDialog::rowOf(const QString& section, DialogControl::Kind kind) const {
  const DialogControl* row = rowOf(section);
  return row && row->kind == kind ? row : nullptr;
}

QMenu* AlbumDialog::menuOf(const DialogControl& row) const {
  return row.kind == DialogControl::Button ? PopupMenu1 : titleMenu();
}

// May return nullptr for a title, since the base titleMoveItem() has no item; the mouse handlers
// check for that before they read the tick.
QAction* AlbumDialog::moveItemOf(const DialogControl& row) const {
  return row.kind == DialogControl::Button ? N4 : titleMoveItem();
}

// Uses each row's `created` caption, not the `caption` that a placement gives. It casts and uses
// the controls directly, so it relies on the constructor having made one for each row.
void AlbumDialog::ResetAlbumControls() {
  ControlDesign::windowFrame(Shape1);
  for (const DialogControl& row : traits_.controls) {
    const QString caption = QString::fromUtf8(row.created);
    const QString hint = QString::fromUtf8(row.hint);
    if (row.kind == DialogControl::Button) {
      ControlDesign::speedButton(static_cast<SpeedButton*>(control(row)), caption, hint);
    } else {
      auto* title = static_cast<Label*>(control(row));
      ControlDesign::title(title, caption, hint, ControlDesign::TitleLayout::Centred, false);
      // Buttons take no bounds from the table here, while a title is put at 0, 0 in its row's
      // size.
      title->setBounds(0, 0, row.width, row.height);
    }
  }
}

// ---- activation and play time

void AlbumDialog::FormShow() { FormActivate(); }

// Reopens the settings in both modes, then switches the popups on if the designer shows. It
// switches nothing off, and since FormShow also calls it, it must stay harmless when run twice in
// a row.
void AlbumDialog::FormActivate() {
  SettingsFile::openForAlbumWindow();
  if (!DesignTime::designerShown()) return;
  PopupMenus::setAutoPopup(traits_.className, QStringLiteral("PopupMenu1"), true);
  PopupMenus::setAutoPopup(traits_.className, QStringLiteral("PopupMenu2"), true);
  if (titleMenu()) PopupMenus::setAutoPopup(traits_.className, QStringLiteral("PopupMenu4"), true);
}

// Plays the section's sound on the main window's player, which is shared, so the click replaces
// what that player had open. A missing main window, player or sound file ends the call silently.
void AlbumDialog::ClickSound(const QString& section) {
  const QString stored = SettingsFile::text(section, QStringLiteral("sound"));
  if (!Form3 || !Form3->MediaPlayer1 || !Playback::mediaExists(stored)) return;
  MediaPlayer& player = *Form3->MediaPlayer1;
  // The player is closed before it gets the new file name, and plays only if that file opens.
  player.close();
  player.setFileName(Playback::mediaPath(stored));
  if (player.open()) player.play();
}

// Outside play mode the window stays visible after the sound and the enabling. In play mode it
// hides whether or not the section has a file to open.
void AlbumDialog::OkClick() {
  ClickSound(traits_.okSection);
  if (!SettingsFile::flag(traits_.windowSection, QStringLiteral("checked"))) {
    if (Form3) Form3->setEnabled(true);
    if (Form29) Form29->setEnabled(true);
  }
  if (!SettingsFile::playMode()) return;
  const QString line = SettingsFile::text(traits_.okSection, QStringLiteral("line"));
  if (Playback::mediaExists(line)) Services::shell().openFile(Playback::mediaPath(line));
  Hide();
}

// Shifts this window, the main window and a visible rim by the same amount, then stores the rim's
// offset again. With the main window at top 100, the rim at 90 and dy 5, they end at 105 and 95
// and RimOffsetTop is -10.
void AlbumDialog::moveTogether(int dx, int dy) {
  moveForm(this, dx, dy);
  moveForm(Form3, dx, dy);
  if (Form29 && Form29->isVisible() && Form3) {
    moveForm(Form29, dx, dy);
    RimOffsetTop = Form29->Top() - Form3->Top();
    RimOffsetLeft = Form29->Left() - Form3->Left();
  }
}

// ---- the background

void AlbumDialog::Image2MouseDown(Qt::MouseButton button, int x, int y) {
  // The press point is kept in both modes, because the play-mode drag in Image2MouseMove measures
  // from it too.
  DragStartX = x;
  DragStartY = y;
  FocusOutline::hide(this);
  if (!SettingsFile::designMode()) return;
  // A right press drops the waiting control; another button places it at the pointer.
  if (button == Qt::RightButton)
    DesignTime::setPendingDialogControl(QString());
  else
    placePending(x, y);
  // The controls stay in front of the background, the frame and the surface.
  Image2->lower();
  // Each lower() sends its widget to the very bottom, so the last one called ends lowest. The
  // order from the bottom is Image1, Shape1, Image2, and swapping the calls would let the picture
  // cover the frame.
  Shape1->lower();
  Image1->lower();
}

// Puts the control waiting in the designer at the pointer, shows it and records that in the
// project file. The waiting text is a section name, so it must match a row of this window.
void AlbumDialog::placePending(int x, int y) {
  const DialogControl* row = rowOf(DesignTime::pendingDialogControl());
  if (!row) return;  // a control of the other window, or none, stays pending
  Control* c = control(*row);
  const QString section = QString::fromLatin1(row->section);
  c->setLeft(x);
  c->setTop(y);
  c->setHeight(row->height);
  c->setWidth(row->width);
  c->show();
  // A toggle shows the caption stored in its section, which may differ from the table's; other
  // controls start with the table's caption.
  const QString caption =
      row->toggle() ? SettingsFile::text(section, QStringLiteral("caption")) : QString::fromUtf8(row->caption);
  if (row->kind == DialogControl::Button) {
    static_cast<SpeedButton*>(c)->setCaption(caption);
  } else {
    auto* title = static_cast<Label*>(c);
    title->setCaption(caption);
    title->setTransparent(false);
    title->setColor(Colours::clSkyBlue);
  }
  IniFile& ini = SettingsFile::writable();
  // One backup comes before the five writes, so it holds the section as it was before the
  // placement.
  UndoBackup::take();
  ini.WriteString(section, QStringLiteral("visible"), QStringLiteral("true"));
  // Size and place are read back from the control, so the file records what the control really
  // took.
  ini.WriteInteger(section, QStringLiteral("height"), c->height());
  ini.WriteInteger(section, QStringLiteral("width"), c->width());
  ini.WriteInteger(section, QStringLiteral("top"), c->top());
  ini.WriteInteger(section, QStringLiteral("left"), c->left());
  // Clearing the waiting name ends the placement; otherwise the next press on the surface would
  // move the same control again.
  DesignTime::setPendingDialogControl(QString());
}

// Drags the window. The coordinates are relative to the surface, which travels along, so the press
// point stays fixed during the drag. Pressed at x 10 and now at 14, dx is 4 and a window at left
// 200 goes to 204, which brings the pointer back to 10 on the surface.
void AlbumDialog::Image2MouseMove(bool leftDown, int x, int y) {
  const int dx = x - DragStartX;
  const int dy = y - DragStartY;
  if (SettingsFile::playMode()) {
    // The section's `cango` permits the drag at all; `wecango` then decides whether the main and
    // rim windows come along.
    if (leftDown && SettingsFile::flag(traits_.windowSection, QStringLiteral("cango"))) {
      if (SettingsFile::flag(traits_.windowSection, QStringLiteral("wecango")))
        moveTogether(dx, dy);
      else
        moveForm(this, dx, dy);
    }
  } else if (SettingsFile::designMode() && N2->isChecked() && leftDown) {
    // Where the window stands is set in the window settings dialog, not here.
    moveForm(this, dx, dy);
  }
  DesignTime::slideDesignerAway();
  if (Form3) Form3->Button2Click();
}

void AlbumDialog::Image2MouseUp(Qt::MouseButton, int, int) {
  // Brings back the focus outline that the press had hidden, now around the surface.
  if (SettingsFile::designMode()) FocusOutline::draw(this, Image2);
}

// ---- the controls at design time

void AlbumDialog::ControlMouseDown(const DialogControl& row, Qt::MouseButton, int x, int y) {
  DragStartX = x;
  DragStartY = y;
  // ControlMouseUp compares the final position with this one to tell a drag from a plain click.
  if (Control* c = control(row)) pressedAt_ = c->pos();
  FocusOutline::hide(this);
}

// Besides dragging, a move selects: the control under the pointer becomes the target of the popup
// commands, with no click needed. The popup's check marks are set at the same time, so they
// already fit this control when the menu opens.
void AlbumDialog::ControlMouseMove(const DialogControl& row, bool leftDown, int x, int y) {
  DesignTime::slidePaletteAway();
  DesignTime::slideDesignerAway();
  DesignTime::hideDesignerToolBars();
  Control* c = control(row);
  if (DesignTime::designerShown() && c) {
    QAction* move = moveItemOf(row);
    if (move && move->isChecked() && leftDown) {
      // The coordinates are relative to the control. With left 50, pressed at x 5 and now at x 8,
      // it goes to 53.
      c->setLeft(c->left() + x - DragStartX);
      c->setTop(c->top() + y - DragStartY);
    }
    CurrentControlSection = QString::fromLatin1(row.section);
    if (row.kind == DialogControl::Button) {
      markButtonMenu(row);
      // Runs after the common marks, so a derived window's changes to the menu are not overwritten
      // by them.
      popupMenu1Changed();
    } else {
      markTitleMenu(row);
    }
  }
  // Outside the designer check on purpose of both modes: a title can take its hover look in play
  // mode too.
  if (row.kind == DialogControl::Title) titleHover(row);
}

void AlbumDialog::markButtonMenu(const DialogControl& row) {
  const auto* button = static_cast<const SpeedButton*>(control(row));
  const QString section = QString::fromLatin1(row.section);
  N17->setChecked(button->flat());
  // Any cursor number other than 0 ticks the item.
  N21->setChecked(button->cursorNumber() != 0);
  // The word "false" stands for no picture, and a missing key falls back to it, so neither ticks
  // the item.
  N18->setChecked(SettingsFile::text(section, QStringLiteral("picture"), QStringLiteral("false")) !=
                  QLatin1String("false"));
  N22->setChecked(!SettingsFile::text(section, QStringLiteral("sound")).isEmpty());
}

// Saves the position while the designer shows, then draws the outline around the control in either
// mode.
void AlbumDialog::ControlMouseUp(const DialogControl& row) {
  Control* c = control(row);
  if (!c) return;
  if (DesignTime::designerShown()) {
    const QString section = QString::fromLatin1(row.section);
    IniFile& ini = SettingsFile::writable();
    QAction* move = moveItemOf(row);
    // A drag that moved the control is one undo point.
    if (move && move->isChecked() && c->pos() != pressedAt_) UndoBackup::take();
    // A click without a drag writes as well, with the position the control already has.
    ini.WriteInteger(section, QStringLiteral("top"), c->top());
    ini.WriteInteger(section, QStringLiteral("left"), c->left());
  }
  FocusOutline::draw(this, c);
}

// ---- window commands

void AlbumDialog::N6Click() {
  // Without the frame dialog nothing happens, and this window stays enabled.
  if (!Form9) return;
  Form9->SetCaption(traits_.frameCaption);
  // The dialog is filled from the frame's present look before it shows, and the fields that do not
  // apply here are disabled.
  Form9->FillFromShape(Shape1);
  for (QWidget* w : {static_cast<QWidget*>(Form9->Edit1), static_cast<QWidget*>(Form9->Edit2),
                     static_cast<QWidget*>(Form9->Edit3), static_cast<QWidget*>(Form9->Edit4),
                     static_cast<QWidget*>(Form9->ComboBox1), static_cast<QWidget*>(Form9->CheckBox1)})
    w->setEnabled(false);
  Form9->Show();
  // This window takes no input while the frame dialog is up. DesignTime::enableEditedWindow can
  // enable it again, going by the designer's marker.
  setEnabled(false);
  DesignTime::hideDesigner();
}

// The designer's Button1Click runs first and does so even when there is no settings dialog to
// show. Page 6 selects GroupBox19 and any other value GroupBox16.
void AlbumDialog::N1Click() {
  if (Form6) Form6->Button1Click();
  if (!Form5) return;
  // Showing the window's group box turns the dialog to its page.
  Form5->ShowGroupBox(traits_.settingsTab == 6 ? Form5->GroupBox19 : Form5->GroupBox16);
  Form5->Button10->show();
}
