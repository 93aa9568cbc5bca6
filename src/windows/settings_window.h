#pragma once
// TForm15: the album's system settings window "系统设置窗体".
#include "platform/controls.h"
#include "platform/form.h"

class TForm15 : public Form {
  Q_OBJECT
 public:
  explicit TForm15(QWidget* parent = nullptr);

  // Puts the album controls of the window back into their state as created.
  void ResetAlbumControls();

  Image* Image1 = nullptr;  // background picture ([form15] picline)
  Shape* Shape1 = nullptr;  // the window frame (section form15shape)
  SpeedButton* SpeedButton1 = nullptr;   // OK (section ok)
  // The option toggles; the shown caption is the state: [music], [wav],
  // [lines] (links) and [ende] (automatic activation).
  SpeedButton* SpeedButton37 = nullptr;
  SpeedButton* SpeedButton38 = nullptr;
  SpeedButton* SpeedButton39 = nullptr;
  SpeedButton* SpeedButton40 = nullptr;
  SpeedButton* SpeedButton41 = nullptr;  // second attachment (section soft2)
};

extern TForm15* Form15;
