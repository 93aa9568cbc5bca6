// The shared text box Memo1 ([memo]) in design mode: dragging it and the
// commands of its popup menu PopupMenu6. The text itself is never written here.
// A command takes the undo backup just before its first write: with another
// control selected or the font dialog cancelled it writes nothing and keeps
// the previous undo point.
#include <QAction>
#include <QComboBox>

#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "dialogs/shared_text_window.h"
#include "editing/editing_state.h"
#include "links/link_editor_window.h"
#include "platform/controls.h"
#include "platform/font_pick.h"
#include "platform/services.h"
#include "player/design_drag.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "project/font_keys.h"
#include "windows/rim_window.h"

namespace {
// Names both the project section all keys below go to and the value CurrentControlSection must
// have for the writing commands.
const QString kSection = QStringLiteral("memo");

// N63Click is the one command that skips this test, since it only fills and opens Form16.
bool memoSelected() { return CurrentControlSection == kSection; }

}  // namespace

void TForm3::Memo1MouseDown(int x, int y) { DesignDrag::press(x, y); }

void TForm3::Memo1MouseMove(bool leftDown, int x, int y) {
  // A false return ends the handler with the menu marks untouched. After a true one the marks are
  // reloaded from the box, because N66Click and N67Click take them as the wanted state.
  if (!DesignDrag::move(Memo1, kSection, N61 && N61->isChecked(), leftDown, x, y)) return;
  if (N66) N66->setChecked(Memo1->borderStyle() == Memo::BorderNone);
  // The mark is the inverse of the property: ticked means Ctl3D is off, and N67Click negates it
  // again on the way back.
  if (N67) N67->setChecked(!Memo1->ctl3D());
}

void TForm3::Memo1MouseUp() { DesignDrag::release(Memo1, kSection, N61 && N61->isChecked()); }

void TForm3::N63Click() {
  if (!Form16 || !Memo1) return;
  Form16->Edit1->setText(QString::number(Memo1->height()));
  Form16->Edit2->setText(QString::number(Memo1->width()));
  Form16->Edit3->setText(QString::number(Memo1->top()));
  Form16->Edit4->setText(QString::number(Memo1->left()));
  Form16->Shape1->setBrushColor(Memo1->color());
  const Memo::Alignment a = Memo1->alignment();
  // The list positions are fixed here, not taken from the enum values, so the order of the lists
  // in Form16 must match these chains. ScrollNone, for example, selects entry 2, and a value that
  // no test names falls to the last number of its chain.
  Form16->ComboBox1->setCurrentIndex(a == Memo::Center ? 1 : a == Memo::RightJustify ? 2 : 0);
  const Memo::BevelKind b = Memo1->bevelKind();
  Form16->ComboBox2->setCurrentIndex(b == Memo::BevelFlat ? 0 : b == Memo::BevelNone ? 1 : b == Memo::BevelSoft ? 2 : 3);
  const Memo::ScrollBars s = Memo1->scrollBars();
  Form16->ComboBox3->setCurrentIndex(s == Memo::ScrollBoth         ? 0
                                     : s == Memo::ScrollHorizontal ? 1
                                     : s == Memo::ScrollNone       ? 2
                                                                   : 3);
  Form16->Show();
  // The main window and Form29 stay disabled when this handler returns; it does not enable them
  // again.
  setEnabled(false);
  if (Form29) Form29->setEnabled(false);
  if (Form6) Form6->hide();
  if (Form7) Form7->hide();
}

void TForm3::N64Click() {
  if (!memoSelected() || !Memo1) return;
  VclFont font = Memo1->fontProps();
  // The dialog edits the local font, so a cancel leaves the box as it was.
  if (!FontPick::pick(font)) return;
  UndoBackup::take();
  Memo1->setFontProps(font);
  // The keys come from the font read back from the box, so the project stores what the box holds
  // after the change.
  FontKeys::write(writableProject(), kSection, Memo1->fontProps());
}

void TForm3::N66Click() {
  if (!memoSelected() || !Memo1) return;
  UndoBackup::take();
  // The mark is the wanted state, and a missing N66 counts as unticked: ticked gives BorderNone
  // and "bsnone", otherwise BorderSingle and "bssingle".
  const bool none = N66 && N66->isChecked();
  Memo1->setBorderStyle(none ? Memo::BorderNone : Memo::BorderSingle);
  writableProject().WriteString(kSection, "BorderStyle", none ? "bsnone" : "bssingle");
}

void TForm3::N67Click() {
  if (!memoSelected() || !Memo1) return;
  UndoBackup::take();
  Memo1->setCtl3D(!(N67 && N67->isChecked()));
  writableProject().WriteBool(kSection, "Ctl3D", Memo1->ctl3D());
}

// Hides the box and resets its section to defaults. The keys are written first because the live
// font is then read back from them. The stored place becomes 0, 0 with size 161 by 25, while the
// hidden box keeps its own.
void TForm3::N70Click() {
  // Runs before the test, so the repaint is requested even when the command then does nothing.
  update();
  if (!memoSelected() || !Memo1) return;
  UndoBackup::take();
  Memo1->hide();
  IniFile& project = writableProject();
  project.WriteInteger(kSection, "color", -2147483643);
  project.WriteString(kSection, "Alignment", "left");
  project.WriteString(kSection, "Bevelkind", "None");
  project.WriteString(kSection, "ScrollBars", "None");
  project.WriteString(kSection, "BorderStyle", "bssingle");
  project.WriteInteger(kSection, "Ctl3D", 1);
  project.WriteInteger(kSection, "top", 0);
  project.WriteInteger(kSection, "left", 0);
  project.WriteInteger(kSection, "height", 25);
  project.WriteInteger(kSection, "width", 161);
  project.WriteInteger(kSection, "font.charset", 1);
  project.WriteInteger(kSection, "font.color", -2147483616);
  project.WriteInteger(kSection, "font.height", -13);
  project.WriteString(kSection, "font.name", QStringLiteral("宋体"));
  project.WriteInteger(kSection, "font.size", 10);
  project.WriteString(kSection, "visible", "false");
  for (const char* key : {"font.style.fsbold", "font.style.fsitalic", "font.style.fsunderline", "font.style.fsstrikeout"})
    project.WriteInteger(kSection, key, 0);

  // The live box gets the same look back; its place, size and text stay.
  VclFont font = Memo1->fontProps();
  // Cleared separately because assign below gets charset, colour, height, name and size but no
  // style; this matches the four style keys set to 0.
  font.setStyles(0);
  // The defaults 0 and the empty name would only be used if a key were absent, and all five were
  // written above.
  font.assign(project.ReadInteger(kSection, "font.charset", 0), project.ReadInteger(kSection, "font.color", 0),
              project.ReadInteger(kSection, "font.height", 0), project.ReadString(kSection, "font.name", QString()),
              project.ReadInteger(kSection, "font.size", 0));
  Memo1->setFontProps(font);
  Memo1->setColor(Colours::clWindow);
  Memo1->setAlignment(Memo::LeftJustify);
  Memo1->setBevelKind(Memo::BevelNone);
  Memo1->setScrollBars(Memo::ScrollNone);
  Memo1->setBorderStyle(Memo::BorderSingle);
  Memo1->setCtl3D(true);
  // Both ends count, so this covers twenty buttons; a number without a button is skipped.
  if (Form8)
    for (int n = 55; n <= 74; ++n)
      if (SpeedButton* b = Form8->button(n)) b->hide();
}
