#include "dialogs/property_window.h"

#include <QComboBox>

#include "platform/controls.h"
#include "windows/design_time.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : Form("Form4", parent) {
  SetClientWidth(300);
  SetClientHeight(220);
  Edit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
  for (int i = 0; i < 5; ++i) {
    *edits[i] = new Edit(this, QStringLiteral("Edit") + QString::number(i + 1));
    (*edits[i])->setBounds(100, 10 + 30 * i, 120, 22);
  }
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("下"), QStringLiteral("左"), QStringLiteral("右"), QStringLiteral("上")});
  ComboBox1->setGeometry(100, 160, 120, 22);
  Shape1 = new Shape(this, QStringLiteral("Shape1"));
  Shape1->setBounds(230, 10, 41, 22);
  TabSheet2 = new QWidget(this);
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  TabSheet2->setWindowTitle(QStringLiteral("标题"));
}

void TForm4::FormClose(TCloseAction& action) {
  (void)action;
  DesignTime::enableEditedWindow();
  DesignTime::showDesigner();
}
