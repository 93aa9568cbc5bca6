#include "dialogs/association_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TForm10* Form10 = nullptr;

TForm10::TForm10(QWidget* parent) : SettingsDialog("Form10", parent) {
  SetCaption(QStringLiteral("关联设置："));
  auto* layout = new QVBoxLayout(this);
  auto* links = new QGroupBox(QStringLiteral("请选择关联："), this);
  auto* linksLayout = new QVBoxLayout(links);
  const char* const captions[] = {"按钮与图像关联", "按钮与标题关联", "图像与按钮关联",
                                  "图像与标题关联", "标题与按钮关联", "标题与图像关联"};
  QCheckBox** boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6};
  for (int k = 0; k < 6; ++k) {
    *boxes[k] = new QCheckBox(QString::fromUtf8(captions[k]), links);
    (*boxes[k])->setObjectName(QStringLiteral("CheckBox%1").arg(k + 1));
    linksLayout->addWidget(*boxes[k]);
  }
  layout->addWidget(links);
  auto* page = new QGroupBox(QStringLiteral("页转换配置："), this);
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->addWidget(new QLabel(QStringLiteral("页转换参照对象："), page));
  ComboBox1 = new QComboBox(page);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("默认"), QStringLiteral("主按钮"), QStringLiteral("主图像"),
                       QStringLiteral("主标题")});
  ComboBox1->setToolTip(QStringLiteral("当使用了关联设置以后,必须把参照对象设为对应的控件."));
  pageLayout->addWidget(ComboBox1);
  layout->addWidget(page);
}

