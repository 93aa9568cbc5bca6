#include "media/picture_manager_window.h"

#include "app/start_window.h"
#include "platform/controls.h"

TForm42* Form42 = nullptr;

TForm42::TForm42(QWidget* parent) : Form("Form42", parent) {
  SetCaption(QStringLiteral("图片管理"));
  Image13 = new Image(this, QStringLiteral("Image13"));
  Image13->setBounds(0, 0, 249, 246);
  Image13->setCenter(true);
  Image13->setProportional(true);
  Label13 = new Label(this, QStringLiteral("Label13"));
  Label13->setAutoSize(false);
  Label13->setBounds(0, 250, 249, 13);
  Label13->setAlignment(Label::Center);
  Label13->setCaption(QStringLiteral("Picture"));
  Edit2 = new Edit(this, QStringLiteral("Edit2"));
  Edit2->setText(QStringLiteral("Kestrune"));
  Edit2->hide();
  FormCreate();
}

// Closing the manager ends the program.
void TForm42::FormClose(TCloseAction& action) {
  action = caHide;
  if (Form1) Form1->Close();
}
