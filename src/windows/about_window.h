#pragma once
// TForm14: the album's about window "关于窗体".
#include "platform/controls.h"
#include "platform/form.h"

class TForm14 : public Form {
  Q_OBJECT
 public:
  explicit TForm14(QWidget* parent = nullptr);

  // Puts the album controls of the window back into their state as created.
  void ResetAlbumControls();

  Image* Image1 = nullptr;         // background picture ([form14] picline)
  Shape* Shape1 = nullptr;         // the window frame (section form14shape)
  SpeedButton* SpeedButton1 = nullptr;  // OK (section ok2)
  Label* Label38 = nullptr;        // link title htmii "我的主页"
  Label* Label39 = nullptr;        // link title mailii "给我写信"
};

extern TForm14* Form14;
