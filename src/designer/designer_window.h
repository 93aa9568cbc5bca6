#pragma once
// TForm6: the designer window.
#include <QAction>

#include "platform/form.h"
#include "platform/controls.h"

class TForm6 : public Form {
  Q_OBJECT
 public:
  explicit TForm6(QWidget* parent = nullptr);

  // Menu items the start sets: "完成" (N24), "关于" (N27) and the user tools
  // 1..5 of "\DATA\TOOLS\tool.ini" (N131, N210, N310, N410, N125; hidden until
  // a tool is set).
  QAction* N24 = nullptr;
  QAction* N27 = nullptr;
  QAction* N131 = nullptr;
  QAction* N210 = nullptr;
  QAction* N310 = nullptr;
  QAction* N410 = nullptr;
  QAction* N125 = nullptr;

  // Colours the loader sets from the per-user values and the designer reads
  // back: the focus-frame colour (Memo1.Color) and the background (Label1.Color).
  Memo* Memo1 = nullptr;
  Label* Label1 = nullptr;
};

extern TForm6* Form6;
