#pragma once
// TForm13: the end window "结束窗体", shown for a set time when the album
// closes; then it closes the start window, which ends the program. In design
// mode its popup menu opens the window settings dialog on the end window's page.
#include <QMenu>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/timer.h"

class IniFile;

class TForm13 : public Form {
  Q_OBJECT
 public:
  explicit TForm13(QWidget* parent = nullptr);

  // The end of the album (the close tool controls): with [form5] `visible` set
  // the decoration and main windows go, the end window shows for [form5]
  // `timer1` ms and then ends the program; without it the program ends at once,
  // as it does when the time is 0 or missing.
  void EndAlbum(const IniFile& projectIni);

  // Closes the start window: the program ends.
  void Timer1Timer();
  // "结束窗体设置": the window settings dialog on the end window's page.
  void N1Click();

  Image* Image1 = nullptr;   // the end picture
  Timer* Timer1 = nullptr;   // the end time
  QMenu* PopupMenu1 = nullptr;
  // The window's popup menu: a right click opens it only while its automatic
  // popup is on (PopupMenus, "TForm13" / "PopupMenu1": off as created; the
  // main window's first activation switches it on when [sys] keep is "false").
  QAction* N1 = nullptr;
};

extern TForm13* Form13;
