#include "media/viewer_window.h"

#include "platform/controls.h"
#include "platform/timer.h"
#include "app/start_window.h"
#include "player/main_window.h"

Tform27* Form27 = nullptr;

namespace {
QAction* menuItem(QWidget* window, const char* name, const QString& caption = QString()) {
  auto* item = new QAction(caption, window);
  item->setObjectName(QString::fromLatin1(name));
  return item;
}
}  // namespace

Tform27::Tform27(QWidget* parent) : Form("Form27", parent) {
  N8 = menuItem(this, "N8");
  N11 = menuItem(this, "N11");
  N20 = menuItem(this, "N20");
  N21 = menuItem(this, "N21");
  N29 = menuItem(this, "N29", QStringLiteral("保存"));
  N30 = menuItem(this, "N30", QStringLiteral("删除"));
  N901 = menuItem(this, "N901", QStringLiteral("另存为..."));
  Image1 = new Image(this, QStringLiteral("Image1"));
  PicShow1 = new Image(this, QStringLiteral("PicShow1"));
  N3 = menuItem(this, "N3", QStringLiteral("幻灯片播放"));
  N3->setCheckable(true);
  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  Timer1->setEnabled(false);
  Timer1->setInterval(10);
  Label3 = new Label(this, QStringLiteral("Label3"));
  Label3->setCaption(QStringLiteral("Ptt行数"));
  Label3->hide();
}

void Tform27::FormClose(TCloseAction& action) {
  (void)action;
  if (Form3 && Form3->Button10) Form3->Button10->setCaption(QStringLiteral("注释"));
  // In viewer mode the viewer is the program: closing it closes the start window.
  if (Form1 && !Form1->Edit5->text().isEmpty()) Form1->Close();
}
