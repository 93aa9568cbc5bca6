#pragma once
// What the property commands of the main window's picture menu (PopupMenu3)
// and title menu (PopupMenu4) share: the control under edit, the sound pick,
// the property dialog opener and the connection of the items by name.
// Every command dispatches on CurrentControlSection exactly (case-sensitive)
// over the control table and takes the undo backup just before its first
// write; a command that writes nothing takes none.
#include <QString>

#include "editing/control_sections.h"

class QAction;
class TForm3;

namespace PropertyCommands {

// The row of CurrentControlSection when it is a picture / a title of the
// main window, else nullptr.
const ControlSections::Row* selectedPicture();
const ControlSections::Row* selectedTitle();

// The item's check mark (already flipped by the menu); false without an item.
bool ticked(const QAction* item);

// "点击音效" / "经过音效": [section] <key> from a picked sound file through the
// import check (ticked), or emptied (unticked). Edit10 gets the key first,
// whatever the section. A cancelled pick writes nothing; a stored value that
// names no file becomes empty.
void pickSound(TForm3& form, const ControlSections::Row* row, const QString& key, bool ticked);

// Shows the property dialog over the album: TForm4 shown, the main window and
// the rim window disabled, the designer and the palette hidden.
void showPropertyDialog();

// Connects the commands of both menus to their items, found by name; an item
// that does not exist yet is made (and put into its menu when the menu
// exists) so that whoever makes the menus later takes it over. Once.
void connectItems(TForm3& form);

}  // namespace PropertyCommands
