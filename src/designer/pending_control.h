#pragma once
// The control waiting to be placed on the main window, and the mouse overlay
// that catches the placing press.
//
// PendingControl is the caption of the palette's hidden label TForm7.Label1:
// a section ("sbutton3", "label12", "shape2"), a group name ("pagelabel",
// "htmmail"), "clear" (names nothing but counts as set) or empty (nothing is
// pending). No copy of it is kept anywhere else. For the two button families
// the palette buttons' own captions name the waiting slot as well: "Sbutton1"
// .. "Sbutton10" on TForm7.SpeedButton1 and "Button1" .. "Button20" on
// TForm7.SpeedButton2; "主按钮" and "副按钮" when idle.
//
// The overlay TForm3.Image2 covers the main window; its layer order, back to
// front, is TForm3.Image1, TForm3.Shape1, TForm3.Image2, every other control.
// A command that names a control brings it to the front so that the next press
// anywhere on the main window reaches the placement.
#include <QString>

namespace PendingControl {

QString value();
// Sets the PendingControl. Emptying it also sends the overlay back, so the
// main window's controls take the mouse again.
void set(const QString& value);
void clear();
// Whether it names a control: neither empty nor "clear".
bool namesControl();

inline const QString kMainButtonIdle = QStringLiteral("主按钮");
inline const QString kSubButtonIdle = QStringLiteral("副按钮");

// The palette buttons' captions.
QString mainButtonCaption();
QString subButtonCaption();
void setMainButtonCaption(const QString& caption);
void setSubButtonCaption(const QString& caption);
// Both buttons idle: no button slot waits.
void resetSlotCaptions();

}  // namespace PendingControl

namespace MouseOverlay {

// Raises TForm3.Image2, then TForm3.Memo1 and TForm3.Panel1 again: the text box
// and the picture browser are windows of their own and stay above it.
void bringToFront();
// Lowers TForm3.Image2, then TForm3.Shape1, then TForm3.Image1.
void sendToBack();
// Whether Image2 lies above every album control of the main window except the
// text box and the picture browser (what bringToFront leaves).
bool inFront();

}  // namespace MouseOverlay
