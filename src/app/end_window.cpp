/*
 * Ends the album, either at once or after showing a window for a configured time. EndAlbum reads
 * the project settings and arms Timer1 when there is a time to wait; both ways finish by closing
 * Form1. EndAlbum uses Form1, Form2 and Form3 unchecked, so they must exist when it is called.
 */
#include "app/end_window.h"

#include <algorithm>

#include "app/decoration_window.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "dialogs/window_settings_window.h"
#include <QGroupBox>
#include <QPushButton>
#include "album_files/ini_file.h"
#include "platform/error.h"
#include "player/main_window.h"
#include "player/popup_menus.h"

TForm13* Form13 = nullptr;

TForm13::TForm13(QWidget* parent) : Form("Form13", parent) {
  setWindowTitle(QStringLiteral("结束窗体"));
  SetBorderStyle(bsNone);
  SetColor(-16777201);  // clBtnFace
  SetClientWidth(536);
  SetClientHeight(348);

  Image1 = new Image(this, QStringLiteral("Image1"));
  Image1->setAlign(Align::Client);
  Image1->setCenter(true);

  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  // Stays off until EndAlbum arms it; a tick before that would close the start window.
  Timer1->setEnabled(false);
  Timer1->setOnTimer([this] { Timer1Timer(); });

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  N1 = PopupMenu1->addAction(QStringLiteral("结束窗体设置"));
  N1->setObjectName(QStringLiteral("N1"));
  connect(N1, &QAction::triggered, this, [this] { guard([this] { N1Click(); }); });
  PopupMenus::attach(this, PopupMenu1, QStringLiteral("TForm13"), QStringLiteral("PopupMenu1"));
}

void TForm13::EndAlbum(const IniFile& projectIni) {
  const QString form5 = QStringLiteral("form5");
  if (!projectIni.ReadBool(form5, QStringLiteral("visible"), false)) {
    Form1->Close();
    return;
  }
  // In milliseconds: 3000 keeps the window up for three seconds, while 0, a missing key or a
  // negative value ends the album without it.
  const int time = projectIni.ReadInteger(form5, QStringLiteral("timer1"), 0);
  if (time <= 0) {
    // No end time: the album ends at once instead of waiting for ever.
    Form1->Close();
    return;
  }
  Form2->Hide();
  Form3->Hide();
  Show();
  Timer1->setInterval(time);
  Timer1->setEnabled(true);
}

void TForm13::Timer1Timer() {
  // Stopped before the close, so that a repeating timer cannot ask for it a second time.
  Timer1->setEnabled(false);
  Form1->Close();
}

void TForm13::N1Click() {
  // Both windows are needed below; without either, the menu item does nothing.
  if (!Form5 || !Form6) return;
  Form6->Button1Click();
  Form5->ShowGroupBox(Form5->GroupBox13);
  Form5->Button10->show();
}
