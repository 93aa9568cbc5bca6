#include "dialogs/stretch_window.h"

#include <QCheckBox>
#include <QComboBox>

#include "platform/edit.h"
#include "platform/label.h"

TForm20* Form20 = nullptr;

namespace {

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, int left, int top) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(left, top, 200, 21);
  return box;
}

QComboBox* decorationList(QWidget* parent, const char* name, int left, int top) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->addItem(QStringLiteral("空白"));
  for (int k = 1; k <= 5; ++k) list->addItem(QStringLiteral("装饰图像%1").arg(k));
  for (int k = 1; k <= 5; ++k) list->addItem(QStringLiteral("装饰框架%1").arg(k));
  list->setGeometry(left, top, 120, 21);
  return list;
}

Label* caption(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = new Label(parent, QString::fromLatin1(name));
  label->setCaption(text);
  label->setLeft(left);
  label->setTop(top);
  return label;
}

}  // namespace

TForm20::TForm20(QWidget* parent) : SettingsDialog("Form20", parent) {
  SetCaption(QStringLiteral("窗体调节设置："));
  CheckBox1 = checkBox(this, "CheckBox1", QStringLiteral("窗体向右伸展"), 16, 16);
  Label1 = caption(this, "Label1", QStringLiteral("伸展长度："), 32, 44);
  Edit1 = new Edit(this, QStringLiteral("Edit1"));
  Edit1->setBounds(110, 40, 80, 21);
  Label3 = caption(this, "Label3", QStringLiteral("显示："), 32, 72);
  ComboBox1 = decorationList(this, "ComboBox1", 110, 68);
  CheckBox2 = checkBox(this, "CheckBox2", QStringLiteral("窗体大小变化后自动调节位置"), 32, 96);
  CheckBox3 = checkBox(this, "CheckBox3", QStringLiteral("窗体向下伸展"), 16, 128);
  Label2 = caption(this, "Label2", QStringLiteral("伸展长度："), 32, 156);
  Edit2 = new Edit(this, QStringLiteral("Edit2"));
  Edit2->setBounds(110, 152, 80, 21);
  Label4 = caption(this, "Label4", QStringLiteral("显示："), 32, 184);
  ComboBox2 = decorationList(this, "ComboBox2", 110, 180);
  CheckBox4 = checkBox(this, "CheckBox4", QStringLiteral("窗体大小变化后自动调节位置"), 32, 208);
}
