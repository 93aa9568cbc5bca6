#include "dialogs/window_settings_window.h"

#include <QGroupBox>
#include <QTabWidget>

#include "platform/edit.h"
#include "platform/open_dialog.h"
#include "platform/speed_button.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent) : Form("Form5", parent) {
  SetCaption(QStringLiteral("窗体设置"));
  SetClientWidth(480);
  SetClientHeight(360);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(8, 8, 464, 300);
  for (int n = 1; n <= 7; ++n) {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet") + QString::number(n));
    PageControl1->addTab(page, QString::number(n));
  }
  GroupBox16 = new QGroupBox(QStringLiteral("关于窗体设置："), PageControl1->widget(5));
  GroupBox16->setObjectName(QStringLiteral("GroupBox16"));
  GroupBox16->setGeometry(8, 8, 440, 250);
  GroupBox16->hide();
  GroupBox19 = new QGroupBox(QStringLiteral("系统窗体设置："), PageControl1->widget(6));
  GroupBox19->setObjectName(QStringLiteral("GroupBox19"));
  GroupBox19->setGeometry(8, 8, 440, 250);
  GroupBox19->hide();
  Button10 = new SpeedButton(this, QStringLiteral("Button10"));
  Button10->setCaption(QStringLiteral("浏览窗体"));
  Button10->setBounds(8, 320, 75, 25);
  Button10->hide();
  Edit31 = new Edit(this, QStringLiteral("Edit31"));
  Edit31->hide();
  OpenPictureDialog1 = new OpenDialog(this, QStringLiteral("OpenPictureDialog1"));
}
