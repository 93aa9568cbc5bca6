// The main window's background in design and play mode: its mouse overlay
// Image2 and the window itself. The press and release place the pending
// control; the move drags the main window (and at play time the windows that
// follow it) and re-arms the hover looks and the hover sound.
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>

#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "designer/pending_control.h"
#include "editing/control_placement.h"
#include "editing/editing_menus.h"
#include "editing/editing_state.h"
#include "editing/focus_outline.h"
#include "editing/property_commands.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/timer.h"
#include "player/design_drag.h"
#include "player/hover_state.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/popup_menus.h"
#include "player/project_ini.h"
#include "player/window_drag.h"
#include "project/project_state.h"
#include "windows/rim_window.h"

namespace {

bool designMode() { return Playback::keep() == QLatin1String("false"); }

// The rim window's motion timer that its marker names: Timer2 while it moves
// forward ("vorn"), Timer4 while it moves back ("tallisk").
Timer* rimMotionTimer() {
  if (!Form29 || !Form29->Edit1) return nullptr;
  const QString marker = Form29->Edit1->text();
  if (marker == QLatin1String("vorn")) return Form29->Timer2;
  if (marker == QLatin1String("tallisk")) return Form29->Timer4;
  return nullptr;
}

void layersBack() {
  MouseOverlay::sendToBack();
  PendingControl::clear();
}

// The window itself takes the mouse where its overlay does not lie (a hidden
// Image2). A filter sees the events Qt passes up from a disabled window's
// controls too: a disabled window (while a settings dialog has it) takes no
// mouse input.
class BackgroundMouse : public QObject {
 public:
  explicit BackgroundMouse(TForm3* form) : QObject(form), form_(form) { form->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != form_ || !form_->isEnabled()) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        const QPoint p = m->position().toPoint();
        guard([&] {
          if (event->type() == QEvent::MouseButtonPress)
            form_->FormMouseDown(m->button(), m->modifiers(), p.x(), p.y());
          else if (event->type() == QEvent::MouseMove)
            form_->FormMouseMove(m->buttons(), p.x(), p.y());
          else
            form_->FormMouseUp(m->button(), m->modifiers(), p.x(), p.y());
        });
        return false;
      }
      default:
        return false;
    }
  }

 private:
  TForm3* form_;
};

}  // namespace

void TForm3::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  DragStartX = x;
  DragStartY = y;
  WindowDrag::press(mapToGlobal(QPoint(x, y)));
  if (Timer* motion = rimMotionTimer()) motion->setEnabled(false);
  FocusOutline::hide(this);
  Placement::beginGesture();
  if (!designMode()) return;
  if (button == Qt::RightButton) {
    PendingControl::set(QStringLiteral("clear"));
    PendingControl::resetSlotCaptions();
    return;
  }
  Placement::placeAll(*this, Placement::pressRows(), PendingControl::value(), x, y);
  if (const Placement::Row* slot =
          Placement::find(Placement::subButtonSlots(), PendingControl::subButtonCaption(), *this)) {
    Placement::place(*this, *slot, x, y);
    PendingControl::setSubButtonCaption(PendingControl::kSubButtonIdle);
  }
  if (const Placement::Row* slot =
          Placement::find(Placement::mainButtonSlots(), PendingControl::mainButtonCaption(), *this)) {
    Placement::place(*this, *slot, x, y);
    PendingControl::setMainButtonCaption(PendingControl::kMainButtonIdle);
  }
}

void TForm3::FormMouseMove(Qt::MouseButtons buttons, int x, int y) {
  HoverSoundArmed = 1;
  Button2Click();
  const IniFile& ini = projectIni();
  WindowDrag::Followers windows;
  if (Playback::keep() == QLatin1String("true")) {
    windows.main = ini.ReadBool("form3", "cango", false);
    windows.about = ini.ReadBool("form14", "wecango", false);
    windows.settings = ini.ReadBool("form15", "wecango", false);
    windows.rim = ini.ReadBool("rimform", "go", false);
  }
  if (designMode()) windows.main = N2 && N2->isChecked();
  if (buttons.testFlag(Qt::LeftButton) && windows.any()) WindowDrag::follow(mapToGlobal(QPoint(x, y)), windows);
}

void TForm3::FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  if (Form29 && Form29->isVisible()) {
    RimOffsetTop = Form29->Top() - Top();
    RimOffsetLeft = Form29->Left() - Left();
  }
  if (designMode()) {
    if (button == Qt::RightButton) {
      PendingControl::clear();
      PendingControl::resetSlotCaptions();
    }
    FocusOutline::draw(this, Image2);
    if (projectIni().ReadBool("form3", "cango", false) && Form1) {
      Form1->SetTop(Top());
      Form1->SetLeft(Left());
      Form1->SetHeight(Height());
      Form1->SetWidth(Width());
    }
    const QString pending = PendingControl::value();
    const Placement::Row* row = Placement::find(Placement::releaseRows(), pending, *this);
    // The placement's backup comes before the release's first write.
    if (row) Placement::takeBackupOnce();
    IniFile& project = writableProject();
    project.WriteInteger("form3", "top", Top());
    project.WriteInteger("form3", "left", Left());
    if (row) Placement::placeAll(*this, Placement::releaseRows(), pending, x, y);
    // Also when nothing is pending but the overlay is still in front: the
    // controls take the mouse again.
    if (!pending.isEmpty() || MouseOverlay::inFront()) layersBack();
    if (button == Qt::RightButton) layersBack();
  }
  Placement::endGesture();
  if (Timer* motion = rimMotionTimer()) motion->setEnabled(true);
}

namespace EditingMouse {
void connectControls(TForm3& form);
}

QObject* InstallEditing(TForm3* form) {
  auto* hook = new BackgroundMouse(form);
  QMetaObject::invokeMethod(hook, [form] { guard([form] { form->ConnectEditing(); }); }, Qt::QueuedConnection);
  return hook;
}

void TForm3::ConnectEditing() {
  if (property("editingConnected").toBool()) return;
  setProperty("editingConnected", true);
  EditingMenus::make(*this);
  PropertyCommands::connectItems(*this);
  Image* overlay = Image2;
  connect(overlay, &Control::mouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
    FormMouseDown(b, s, x, y);
  });
  connect(overlay, &Control::mouseMove, this,
          [this, overlay](Qt::KeyboardModifiers, int x, int y) { FormMouseMove(overlay->heldButtons(), x, y); });
  connect(overlay, &Control::mouseUp, this, [this, overlay](Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
    FormMouseUp(b, s, x, y);
    // The background's menu opens after the release steps.
    if (b == Qt::RightButton && PopupMenu2 && PopupMenus::autoPopup("TForm3", "PopupMenu2"))
      PopupMenu2->popup(overlay->mapToGlobal(QPoint(x, y)));
  });
  EditingMouse::connectControls(*this);
  // Any press on the window's controls takes the focus outline away.
  for (Control* c : findChildren<Control*>(Qt::FindDirectChildrenOnly))
    if (c != overlay) connect(c, &Control::mouseDown, this, [this] { FocusOutline::hide(this); });
}
