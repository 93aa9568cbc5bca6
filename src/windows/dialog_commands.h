#pragma once
// The property commands of the about and system settings windows' controls
// (their popup menus at design time). Each acts on the control of the window's
// table whose section is CurrentControlSection and whose kind is the menu's;
// with no such control it does nothing. A command that writes takes the undo
// backup just before its first write; one that ends up writing nothing
// (cancelled dialog, refused text) takes none.
#include "windows/album_dialog.h"

namespace DialogCommands {

using Kind = DialogControl::Kind;

// "一般设置": fills the general settings dialog TForm4 from the control (its
// section as the dialog's caption) and shows it; the window is disabled and
// the designer steps aside even when no control is current.
void generalSettings(AlbumDialog& window, Kind kind);
// "名称转换" (toggles only): the off text `caption2`; one equal to the on text
// is refused with "名称相同，请重新输入。".
void offText(AlbumDialog& window);
// "字体设置" / "转换字体": the font picker preset with the control's font; the
// FontKeys (hover: the keys with the suffix 2) of the chosen font.
void font(AlbumDialog& window, Kind kind, bool hover);
// "加入图片" (buttons): ticked, a bitmap glyph picked and imported into the
// album (`picture`, "false" for none); unticked, no glyph.
void glyph(AlbumDialog& window, bool ticked);
// "点击音效": ticked, a sound picked and imported (`sound`); unticked, none.
void clickSound(AlbumDialog& window, Kind kind, bool ticked);
// "手形鼠标": `cursor` -21 (hand) or 0.
void handCursor(AlbumDialog& window, Kind kind, bool ticked);
// "透明" of a button: `flat`; of a title: `transparent`. "自动大小": `autosize`.
void flat(AlbumDialog& window, bool ticked);
void transparent(AlbumDialog& window, bool ticked);
void autoSize(AlbumDialog& window, bool ticked);
// "连接设置" (titles): the home page or mail address `line`; an empty answer
// stores the built-in default address.
void linkTarget(AlbumDialog& window);
// "删除": the control hidden and its section reset to the defaults.
void remove(AlbumDialog& window, Kind kind);

}  // namespace DialogCommands
