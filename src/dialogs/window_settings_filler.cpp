// TForm6.Button1Click "窗体适应": fills every page of the window settings
// dialog TForm5 from the window sections of the project file and opens it
// (the main and system settings windows locked, the designer and the palette
// hidden). The caller chooses the page.
#include <QCheckBox>
#include <QPushButton>

#include "designer/designer_window.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/window_settings_window.h"
#include "platform/page_control.h"

void TForm6::Button1Click() {
  if (!Form5) return;
  Form5->FillPages();
  DialogFrame::open(Form5);
  Form5->CheckBox11Click();
  Form5->CheckBox12Click();
  Form5->CheckBox14Click();
  // "浏览窗体" only for the pages of windows the designer can show.
  const int tab = Form5->PageControl1->tabIndex();
  Form5->Button10->setVisible(tab >= 2 && tab <= 5);
}
