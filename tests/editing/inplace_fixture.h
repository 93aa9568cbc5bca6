#pragma once
// The main window with its in-place editing connected (menus, title, tool
// picture and tool button handlers) over the tool controls' fixture, in
// design mode or play mode, with the menus' automatic popup as the main
// window's first activation would set it.
#include <QMenu>

#include "dialogs/window_settings_window.h"
#include "player/tool_controls_fixture.h"

class InPlaceTest : public ToolControlsTest {
 protected:
  // Design mode ([sys] keep "false"): designer and palette shown, menus pop up.
  void startDesign(IniRows rows = {}) {
    rows.insert(rows.begin(), {"sys", "keep", "false"});
    startWith(rows);
    designMode();
    for (const char* menu : {"PopupMenu1", "PopupMenu2", "PopupMenu3", "PopupMenu4"})
      PopupMenus::setAutoPopup("TForm3", menu, true);
  }
  // Play mode ([sys] keep "true"): no designer, no menus.
  void startPlay(IniRows rows = {}) {
    rows.insert(rows.begin(), {"sys", "keep", "true"});
    startWith(rows);
  }

  void startWith(const IniRows& rows) {
    start(rows);
    windows_.add(Form5);
    form_->ConnectPlayback();
    form_->ConnectInPlaceEditing();
    form_->show();
  }

  QByteArray project() const { return album_.read("\\sys.dat"); }
  QByteArray backup() const { return album_.read("\\bak.dat"); }

  // The visible, non-separator captions of a menu, in order.
  static QStringList shownItems(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
      if (a->isVisible() && !a->isSeparator()) out << a->objectName();
    return out;
  }
};
