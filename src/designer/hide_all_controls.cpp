// TForm6.Button2Click "隐藏所有控件": before a reload lays the album out again,
// the rim window closes and every control of the main window, the system
// settings window and the about window is hidden; the main window is enabled.
#include "designer/designer_window.h"
#include "platform/controls.h"
#include "player/main_window.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

void TForm6::Button2Click() {
  if (Form29) Form29->close();
  if (Form3) {
    for (int n = 1; n <= 48; ++n)
      if (auto* c = Form3->speedButton(n)) c->hide();
    for (int n = 1; n <= 49; ++n)
      if (auto* c = Form3->label(n)) c->hide();
    for (int n = 1; n <= 61; ++n)
      if (n != 2)
        if (auto* c = Form3->image(n)) c->hide();
    for (int n = 1; n <= 7; ++n)
      if (auto* c = Form3->shape(n)) c->hide();
    for (QWidget* w : {static_cast<QWidget*>(Form3->Image62), static_cast<QWidget*>(Form3->Panel1),
                       static_cast<QWidget*>(Form3->Memo1)})
      if (w) w->hide();
  }
  if (Form15) {
    Form15->hide();
    for (QWidget* w : {static_cast<QWidget*>(Form15->Shape1), static_cast<QWidget*>(Form15->SpeedButton1),
                       static_cast<QWidget*>(Form15->SpeedButton37), static_cast<QWidget*>(Form15->SpeedButton38),
                       static_cast<QWidget*>(Form15->SpeedButton39), static_cast<QWidget*>(Form15->SpeedButton40),
                       static_cast<QWidget*>(Form15->SpeedButton41)})
      if (w) w->hide();
  }
  if (Form14) {
    Form14->hide();
    for (QWidget* w : {static_cast<QWidget*>(Form14->Shape1), static_cast<QWidget*>(Form14->SpeedButton1),
                       static_cast<QWidget*>(Form14->Label38), static_cast<QWidget*>(Form14->Label39)})
      if (w) w->hide();
  }
  if (Form3) Form3->setEnabled(true);
}
