// "删除" of the designer's tool buttons: the tool removed in every form in
// which it can stand, by the delete commands of the windows that own the
// controls, one after another on CurrentControlSection. One user command, one
// undo point: the commands run inside one UndoBackup::Scope, so the first
// one that writes takes the only backup and a chain that writes nothing
// leaves the undo point alone.
#include "designer/designer_window.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "platform/controls.h"
#include "player/main_window.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace {

// Button form, picture form, title form of the tools of PopupMenu1.
struct Forms {
  const char* button;
  const char* picture;
  const char* title;
};

const Forms kForms[] = {
    {"closeforbutton", "closeforpic", "closeforlabel"},
    {"minimizeforbutton", "minimizeforpic", "minimizeforlabel"},
    {"shell", "shellforpic", "shellforlabel"},
    {"egis", "egisforpic", "egisforlabel"},
    {"soft", "softforpic", "softforlabel"},
    {"sysforbutton", "sysforpic", "sysforlabel"},
    {"aboutforbutton", "aboutforpic", "aboutforlabel"},
    {"formbutton", "formpic", "formlabel"},
    {"pagebutton1", "pagepic1", "pagelabel1"},
    {"next1", "next1forpic", "next1forlabel"},
    {"htm", "htmforpic", "htmforlabel"},
    // The partners the chain reaches from the first members.
    {"seebutton", "seepic", "seelabel"},
    {"pagebutton2", "pagepic2", "pagelabel2"},
    {"pagebutton3", "pagepic3", "pagelabel3"},
    {"pagebutton4", "pagepic4", "pagelabel4"},
    {"next2", "next2forpic", "next2forlabel"},
    {"mail", "mailforpic", "mailforlabel"},
};

// The section renamed from one form to the next; a section of no row is
// passed on unchanged.
void rename(const char* Forms::*from, const char* Forms::*to) {
  for (const Forms& f : kForms)
    if (CurrentControlSection == QLatin1String(f.*from)) {
      CurrentControlSection = QString::fromLatin1(f.*to);
      return;
    }
}

// The three forms of one tool, starting from its button form's section.
void removeForms(TForm3& main) {
  main.N15Click();
  rename(&Forms::button, &Forms::picture);
  main.N23Click();
  rename(&Forms::picture, &Forms::title);
  main.N40Click();
}

void removeForms(TForm3& main, const char* buttonSection) {
  CurrentControlSection = QString::fromLatin1(buttonSection);
  removeForms(main);
}

bool shown(const QWidget* w) { return w && !w->isHidden(); }
bool section(const char* name) { return CurrentControlSection == QLatin1String(name); }

}  // namespace

void TForm6::N147Click() {
  if (!Form3) return;
  UndoBackup::Scope undoPoint;
  TForm3& main = *Form3;
  removeForms(main);
  if (section("htmforlabel")) {
    removeForms(main, "mail");
  } else if (section("next1forlabel")) {
    removeForms(main, "next2");
  } else if (section("pagelabel1")) {
    for (const char* page : {"pagebutton2", "pagebutton3", "pagebutton4"}) removeForms(main, page);
  }
  if (CurrentToolBase == QLatin1String("form")) removeForms(main, "seebutton");
}

void TForm6::N146Click() {
  UndoBackup::Scope undoPoint;
  if (Form3 && shown(Form3)) {
    TForm3& main = *Form3;
    main.N23Click();
    if (shown(main.Memo1) && section("memo")) main.N70Click();
    if (shown(main.Image38) && section("picforcaption")) main.N53Click();
    if (shown(main.Panel1) && section("picshell")) main.N79Click();
    if (Form29 && shown(Form29) && section("rimform")) Form29->N6Click();
  }
  if (Form15 && shown(Form15)) Form15->N15Click();
  if (Form14 && shown(Form14)) {
    Form14->N15Click();
    Form14->N40Click();
  }
}

void TForm6::N148Click() {
  if (!Form3) return;
  UndoBackup::Scope undoPoint;
  if (section("pageforpic")) {
    Form3->N23Click();
    CurrentControlSection = QStringLiteral("pageforlabel");
  }
  Form3->N40Click();
}
