#include "windows/settings_window.h"

#include "project/control_design.h"

TForm15* Form15 = nullptr;

TForm15::TForm15(QWidget* parent) : Form("Form15", parent) {
  Image1 = new Image(this, "Image1");
  Image1->hide();
  Image1->setAlign(Align::Client);
  Shape1 = new Shape(this, "Shape1");
  SpeedButton1 = new SpeedButton(this, "SpeedButton1");
  SpeedButton37 = new SpeedButton(this, "SpeedButton37");
  SpeedButton38 = new SpeedButton(this, "SpeedButton38");
  SpeedButton39 = new SpeedButton(this, "SpeedButton39");
  SpeedButton40 = new SpeedButton(this, "SpeedButton40");
  SpeedButton41 = new SpeedButton(this, "SpeedButton41");
  ResetAlbumControls();
}

void TForm15::ResetAlbumControls() {
  ControlDesign::windowFrame(Shape1);
  ControlDesign::speedButton(SpeedButton1, QStringLiteral("确  定"), QString());
  ControlDesign::speedButton(SpeedButton37, QStringLiteral("关闭音乐"), QString());
  ControlDesign::speedButton(SpeedButton38, QStringLiteral("关闭提示音"), QString());
  ControlDesign::speedButton(SpeedButton39, QStringLiteral("关闭连接"), QString());
  ControlDesign::speedButton(SpeedButton40, QStringLiteral("非自动激活"), QString());
  ControlDesign::speedButton(SpeedButton41, QStringLiteral("运行附件"), QString());
}
