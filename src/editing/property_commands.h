#pragma once
// What the property commands of the main window's button menu (PopupMenu1),
// picture menu (PopupMenu3) and title menu (PopupMenu4) share: the control under edit, the sound pick,
// the property dialog opener and the connection of the items by name.
// Every command dispatches on CurrentControlSection exactly (case-sensitive)
// over the control table and takes the undo backup just before its first
// write; a command that writes nothing takes none.
#include <QString>
#include <functional>

#include "editing/control_sections.h"

class QAction;
class TForm3;

namespace PropertyCommands {

// The row of CurrentControlSection when it is a button / a picture / a title
// of the main window, else nullptr.
const ControlSections::Row* selectedButton();
const ControlSections::Row* selectedPicture();
const ControlSections::Row* selectedTitle();

// The item's check mark (already flipped by the menu); false without an item.
bool ticked(const QAction* item);

// "点击音效" / "经过音效": [section] <key> from a picked sound file through the
// import check (ticked), or emptied (unticked). Edit10 gets the key first,
// whatever the section. A cancelled pick writes nothing; a stored value that
// names no file becomes empty.
void pickSound(TForm3& form, const ControlSections::Row* row, const QString& key, bool ticked);

// Shows the picture [section] `picture` names with `show`. When showing fails
// the key goes back to `before` (removed when `hadKey` is false) and the error
// goes on to the caller, so a file that cannot be shown is not kept.
void showStoredPicture(const QString& section, const QString& stored, const QString& before, bool hadKey,
                       const std::function<void(const QString& path)>& show);

// Shows the property dialog over the album (DialogFrame::open): the main
// window and the rim window disabled, the designer and the palette hidden,
// TForm4 shown.
void showPropertyDialog();

// The commands, named after their items: of the button menu "一般设置" (N14),
// "字体设置" (N16), "加入图片" (N18), "点击音效" (N22), "手形鼠标" (N21), "透明"
// (N17); of the picture menu "一般设置" (N10),
// "加入图像" (N9), "点击音效" (N27), "经过音效" (N26), "自动大小" (N12), "自动缩放"
// (N28), "手形鼠标" (N25), "透明" / "自动居中" (N11); of the title menu "一般设置"
// (N32), "字体设置" (N33), "转换字体" (N34), "点击音效" (N36), "自动大小" (N41),
// "手形鼠标" (N37), "透明" (N38); "设置边框" (N6) of the background menu, which
// opens the frame dialog on the window's border. The deletes are TForm3's
// N15Click, N23Click and N40Click.
void N14Click(TForm3& form); void N16Click(TForm3& form); void N18Click(TForm3& form);
void N22Click(TForm3& form); void N21Click(TForm3& form); void N17Click(TForm3& form);
void N10Click(TForm3& form); void N9Click(TForm3& form); void N27Click(TForm3& form);
void N26Click(TForm3& form); void N12Click(TForm3& form); void N28Click(TForm3& form);
void N25Click(TForm3& form); void N11Click(TForm3& form);
void N32Click(TForm3& form); void N33Click(TForm3& form); void N34Click(TForm3& form);
void N36Click(TForm3& form); void N41Click(TForm3& form); void N37Click(TForm3& form);
void N38Click(TForm3& form);
void N6Click(TForm3& form);

// Connects the commands of both menus to their items, found by name; an item
// that does not exist yet is made (and put into its menu when the menu
// exists) so that whoever makes the menus later takes it over. Once.
void connectItems(TForm3& form);

}  // namespace PropertyCommands
