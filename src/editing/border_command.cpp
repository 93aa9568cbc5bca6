// "设置边框" (N6) of the main window's background menu: the frame dialog on the
// window's border Shape1. Its place and size follow the window, so those
// fields are disabled. Writes nothing; the dialog's OK does.
#include <QCheckBox>
#include <QComboBox>

#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "editing/property_commands.h"
#include "platform/controls.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "player/main_window.h"
#include "windows/frame_window.h"
#include "windows/rim_window.h"

void PropertyCommands::N6Click(TForm3& form) {
  if (!Form9) throw Error(QStringLiteral("The frame dialog is not available"));
  Form9->SetCaption(QStringLiteral("Form3Shape"));
  Form9->FillFromShape(form.Shape1);
  for (QWidget* w : std::initializer_list<QWidget*>{Form9->Edit1, Form9->Edit2, Form9->Edit3, Form9->Edit4,
                                                    Form9->ComboBox1, Form9->CheckBox1})
    if (w) w->setEnabled(false);
  Form9->Show();
  form.setEnabled(false);
  if (Form29) Form29->setEnabled(false);
  if (Form6) Form6->hide();
  if (Form7) Form7->hide();
}
