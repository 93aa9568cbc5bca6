#include "windows/about_window.h"

#include "project/control_design.h"

TForm14* Form14 = nullptr;

TForm14::TForm14(QWidget* parent) : Form("Form14", parent) {
  Image1 = new Image(this, "Image1");
  Image1->hide();
  Image1->setAlign(Align::Client);
  Shape1 = new Shape(this, "Shape1");
  Label38 = new Label(this, "Label38");
  Label39 = new Label(this, "Label39");
  SpeedButton1 = new SpeedButton(this, "SpeedButton1");
  ResetAlbumControls();
}

void TForm14::ResetAlbumControls() {
  ControlDesign::windowFrame(Shape1);
  ControlDesign::speedButton(SpeedButton1, QStringLiteral("确  定"), QString());
  const QString captions[] = {QStringLiteral("我的主页"), QStringLiteral("给我写信")};
  const QString hints[] = {QStringLiteral("我的主页按钮"), QStringLiteral("给我写信按钮")};
  Label* titles[] = {Label38, Label39};
  for (int i = 0; i < 2; ++i) {
    ControlDesign::title(titles[i], captions[i], hints[i], ControlDesign::TitleLayout::Centred,
                         false);
    titles[i]->setBounds(0, 0, 73, 17);
  }
}
