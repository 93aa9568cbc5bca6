#include "dialogs/browser_settings_window.h"

#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "media/small_browser_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/services.h"
#include "platform/str_to_int.h"
#include "player/project_ini.h"
#include "player/main_window.h"
#include "windows/rim_window.h"

TForm23* Form23 = nullptr;

namespace {
// The integer of a dialog field, or the conversion message.
int fieldValue(const Edit* edit) { return StrToInt(edit->text()); }
}  // namespace

TForm23::TForm23(QWidget* parent) : SettingsDialog("Form23", parent) {
  SetCaption(QStringLiteral("图像浏览器设置"));
  Edit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8};
  for (int i = 0; i < 8; ++i) *edits[i] = new Edit(this, "Edit" + QString::number(i + 1));
  Shape** shapes[] = {&Shape1, &Shape2, &Shape3};
  for (int i = 0; i < 3; ++i) {
    *shapes[i] = new Shape(this, "Shape" + QString::number(i + 1));
    DialogFrame::attachSwatch(*shapes[i]);
  }
}

void TForm23::BitBtn1Click() {
  UndoBackup::take();
  IniFile& project = writableProject();
  // Field by field: a field that is not a number stops here, what was written stays.
  const struct {
    const char* section;
    const char* key;
    Edit* edit;
  } fields[] = {{"picshell", "height", Edit1}, {"picshell", "width", Edit2}, {"picshell", "top", Edit3},
                {"picshell", "left", Edit4}};
  for (const auto& f : fields) project.WriteInteger(f.section, f.key, fieldValue(f.edit));
  project.WriteInteger("picshell", "color1", Shape1->brushColor());
  project.WriteInteger("picshell", "color2", Shape2->brushColor());
  project.WriteInteger("picshell", "color", Shape3->brushColor());
  project.WriteInteger("picshell", "pen1", fieldValue(Edit5));
  project.WriteInteger("picshell", "pen2", fieldValue(Edit6));
  project.WriteInteger("form22", "width", fieldValue(Edit8));
  project.WriteInteger("form22", "height", fieldValue(Edit7));

  if (TForm3* main = Form3) {
    if (main->Panel1) {
      main->Panel1->setBounds(fieldValue(Edit4), fieldValue(Edit3), qMax(0, fieldValue(Edit2)),
                              qMax(0, fieldValue(Edit1)));
      main->Panel1->setColor(Shape3->brushColor());
    }
    if (main->Shape8) {
      main->Shape8->setPenWidth(qBound(0, fieldValue(Edit5), 100));
      main->Shape8->setPenColor(Shape1->brushColor());
    }
    if (main->Shape7) {
      main->Shape7->setPenWidth(qBound(0, fieldValue(Edit6), 100));
      main->Shape7->setPenColor(Shape2->brushColor());
    }
  }
  if (Form22) {
    Form22->SetWidth(qBound(1, fieldValue(Edit8), 4096));
    Form22->SetHeight(qBound(1, fieldValue(Edit7), 4096));
  }
  Close();
}
