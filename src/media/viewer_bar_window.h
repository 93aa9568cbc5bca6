#pragma once
// TForm38: the control bar "控制栏", a semi-transparent strip of ten flat
// buttons that stays on top of the picture viewer. Most buttons run the
// viewer's own commands; "|>" switches auto play and shows its state ("||"
// while it runs); "|<" and ">|" show the first and last picture (in an album:
// the first item of the first or last page). Keys pressed while the bar has
// the focus act on the viewer.
#include "platform/form.h"

class SpeedButton;

class TForm38 : public Form {
  Q_OBJECT
 public:
  explicit TForm38(QWidget* parent = nullptr);

  SpeedButton* FlatSpeedButton1 = nullptr;   // "放大"
  SpeedButton* FlatSpeedButton2 = nullptr;   // "缩小"
  SpeedButton* FlatSpeedButton3 = nullptr;   // "实际大小"
  SpeedButton* FlatSpeedButton4 = nullptr;   // "最适合缩放"
  SpeedButton* FlatSpeedButton5 = nullptr;   // "|<"
  SpeedButton* FlatSpeedButton6 = nullptr;   // "<"
  SpeedButton* FlatSpeedButton7 = nullptr;   // "|>" / "||": auto play
  SpeedButton* FlatSpeedButton8 = nullptr;   // ">"
  SpeedButton* FlatSpeedButton9 = nullptr;   // ">|"
  SpeedButton* FlatSpeedButton10 = nullptr;  // "最小化"

  void FlatSpeedButton1Click();
  void FlatSpeedButton2Click();
  void FlatSpeedButton3Click();
  void FlatSpeedButton4Click();
  void FlatSpeedButton5Click();
  void FlatSpeedButton6Click();
  void FlatSpeedButton7Click();
  void FlatSpeedButton8Click();
  void FlatSpeedButton9Click();
  void FlatSpeedButton10Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

extern TForm38* Form38;
