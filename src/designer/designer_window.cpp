#include "designer/designer_window.h"

TForm6* Form6 = nullptr;

namespace {
QAction* menuItem(QWidget* window, const char* name, const QString& caption, bool visible = true) {
  auto* item = new QAction(caption, window);
  item->setObjectName(QString::fromLatin1(name));
  item->setVisible(visible);
  return item;
}
}  // namespace

TForm6::TForm6(QWidget* parent) : Form("Form6", parent) {
  setWindowTitle(QStringLiteral("Quillmere软件---TessalyXP  V3.02"));
  N24 = menuItem(this, "N24", QString());
  N27 = menuItem(this, "N27", QStringLiteral("关于..."));
  N131 = menuItem(this, "N131", QStringLiteral("工具1"), false);
  N210 = menuItem(this, "N210", QStringLiteral("工具2"), false);
  N310 = menuItem(this, "N310", QStringLiteral("工具3"), false);
  N410 = menuItem(this, "N410", QStringLiteral("工具4"), false);
  N125 = menuItem(this, "N125", QStringLiteral("工具5"), false);
  Memo1 = new Memo(this, QStringLiteral("Memo1"));
  Memo1->hide();
  Label1 = new Label(this, QStringLiteral("Label1"));
  Label1->hide();
}
