#pragma once
// TForm15: the album's system settings window "系统设置窗体". Four toggle
// buttons switch the album's background music ([music]), prompt sound ([wav]),
// links ([lines]) and automatic activation ([ende]): a toggle is on while it
// shows its section's `caption` and off while it shows `caption2`; the other
// parts of the program read the caption and keep no flag of their own. A fifth
// button opens the attachment "\soft2.dat", OK ([ok]) closes the window.
#include "windows/album_dialog.h"

class TForm15 : public AlbumDialog {
  Q_OBJECT
 public:
  explicit TForm15(QWidget* parent = nullptr);
  // FormActivate, Image2MouseDown, Image2MouseMove, Image2MouseUp, N1Click,
  // N6Click, N14Click, N15Click and the controls' mouse handlers are
  // AlbumDialog's (windows/album_dialog.h).

  SpeedButton* SpeedButton1 = nullptr;   // OK (section ok)
  SpeedButton* SpeedButton37 = nullptr;  // music
  SpeedButton* SpeedButton38 = nullptr;  // wav (prompt sound)
  SpeedButton* SpeedButton39 = nullptr;  // lines (links)
  SpeedButton* SpeedButton40 = nullptr;  // ende (automatic activation)
  SpeedButton* SpeedButton41 = nullptr;  // the attachment (section soft2)
  QAction* N7 = nullptr;                 // "名称转换" of PopupMenu1

  // The toggles: the click sound in both modes; in play mode the switch.
  void SpeedButton37Click();
  void SpeedButton38Click();
  void SpeedButton39Click();
  void SpeedButton40Click();
  void SpeedButton41Click();  // attachment "\soft2.dat" (play mode)
  void SpeedButton1Click();   // OK

  void N7Click();            // off text of a toggle
  void PopupMenu1Change();   // "名称转换" only for the four toggles

 protected:
  void popupMenu1Changed() override { PopupMenu1Change(); }
};

extern TForm15* Form15;
