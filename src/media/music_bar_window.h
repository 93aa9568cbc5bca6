#pragma once
// TForm39: the music bar.
#include "platform/form.h"
#include "platform/speed_button.h"

class TForm39 : public Form {
  Q_OBJECT
 public:
  explicit TForm39(QWidget* parent = nullptr);

  // The song buttons: "|<" first, "<" previous, "|>" play or stop ("||" while
  // playing), ">" next, ">|" last.
  SpeedButton* FlatSpeedButton5 = nullptr;
  SpeedButton* FlatSpeedButton6 = nullptr;
  SpeedButton* FlatSpeedButton7 = nullptr;
  SpeedButton* FlatSpeedButton8 = nullptr;
  SpeedButton* FlatSpeedButton9 = nullptr;

  // The buttons' commands; the viewer's keys "8", "4", "5", "6", "2" press them.
  // (Least form until the viewer's background music is built: they do nothing.)
  void FlatSpeedButton5Click() {}
  void FlatSpeedButton6Click() {}
  void FlatSpeedButton7Click() {}
  void FlatSpeedButton8Click() {}
  void FlatSpeedButton9Click() {}
};

extern TForm39* Form39;
