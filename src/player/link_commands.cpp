/*
 * Carries out the link settings command for the control under edit and makes the three menu items
 * that start it. The menus differ only by their row in a table: run looks up the row, then
 * compares CurrentControlSection with it. A section equal to one of the row's two address sections
 * goes through an input box into the project file, while the name of a main control of the row's
 * kind opens Form8 on that control. A menu click arrives through the TForm3 methods at the end,
 * each of which passes its own menu to run.
 */
#include "player/link_commands.h"

#include <QAction>

#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "links/link_editor_window.h"
#include "links/link_file.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/project_ini.h"

QString LinkInputText;

namespace LinkCommands {

const char* const kDefaultHomePage = "www.example.com";
const char* const kDefaultMail = "webmaster@example.com";

namespace {

struct AddressPrompt {
  const char* section;
  const char* caption;
  const char* prompt;
  const char* fallback;
};

struct MenuDesign {
  Menu menu;
  LinkKind kind;               // of the main controls
  AddressPrompt home;
  AddressPrompt mail;
  bool promptStartsWithStored;  // Cancel keeps it; the undo backup just before the write
  bool othersOpenTheEditor;     // a section of no main control
};

const char kHomeCaption[] = "主页连接";
const char kHomePrompt[] = "请输入你要连接的网页地址：";
const char kMailCaption[] = "E-mail";
const char kMailPrompt[] = "请输入你的E-mail地址：";

// The two flags that end each row are promptStartsWithStored and othersOpenTheEditor. With the
// second one false, a section that is neither an address nor a main control of the row's kind does
// nothing.
const MenuDesign kMenus[] = {
    {Menu::Buttons, LinkKind::Button, {"htm", kHomeCaption, kHomePrompt, kDefaultHomePage},
     {"mail", kMailCaption, kMailPrompt, kDefaultMail}, true, false},
    {Menu::Pictures, LinkKind::Picture, {"htmforpic", kHomeCaption, kHomePrompt, kDefaultHomePage},
     {"mailforpic", kMailCaption, kMailPrompt, kDefaultMail}, true, false},
    {Menu::Titles, LinkKind::Label, {"htmforlabel", kHomeCaption, kHomePrompt, kDefaultHomePage},
     {"mailforlabel", kMailCaption, kMailPrompt, kDefaultMail}, true, false},
};

// A menu without a row gets the first one, so the returned reference is valid for any value.
const MenuDesign& design(Menu menu) {
  for (const MenuDesign& d : kMenus)
    if (d.menu == menu) return d;
  return kMenus[0];
}

void askAddress(const AddressPrompt& p, bool startsWithStored) {
  IniFile& project = writableProject();
  const QString section = QString::fromLatin1(p.section);
  QString answer = startsWithStored ? project.ReadString(section, "line", QString()) : QString();
  const bool given =
      Services::input().inputQuery(QString::fromUtf8(p.caption), QString::fromUtf8(p.prompt), answer);
  if (!given) {
    if (startsWithStored) return;
    answer.clear();
  }
  // This keeps the answer as given: after an empty answer it is empty, while the project holds the
  // fallback address.
  LinkInputText = answer;
  if (startsWithStored) UndoBackup::take();
  // The project file turns line breaks inside a value into spaces, so an
  // answer never adds a line of its own.
  project.WriteString(section, "line", answer.isEmpty() ? QString::fromLatin1(p.fallback) : answer);
}

// Main control N of "<kind name><N>" ("sbutton3"), or 0.
int mainControlNumber(LinkKind kind, const QString& section) {
  const QString prefix = LinkFile::kindName(kind);
  if (!section.startsWith(prefix)) return 0;
  const QString digits = section.mid(prefix.size());
  // A leading zero is refused, so "sbutton03" gives 0 and not 3, and each control has just one
  // accepted spelling.
  if (digits.isEmpty() || digits.startsWith(QLatin1Char('0'))) return 0;
  for (QChar ch : digits)
    if (!ch.isDigit()) return 0;
  // Digits too long for an int make toInt return 0, which the range test then reports as no main
  // control.
  const int n = digits.toInt();
  return n >= 1 && n <= LinkFile::kControls ? n : 0;
}

}  // namespace

void run(TForm3& form, Menu menu) {
  (void)form;
  const MenuDesign& d = design(menu);
  const QString section = CurrentControlSection;
  for (const AddressPrompt* p : {&d.home, &d.mail}) {
    if (section == QLatin1String(p->section)) {
      askAddress(*p, d.promptStartsWithStored);
      return;
    }
  }
  const int n = mainControlNumber(d.kind, section);
  if (!n && !d.othersOpenTheEditor) return;
  // Tested only once the section is known to need the window, so the address prompts work without
  // Form8.
  if (!Form8) throw Error(QStringLiteral("The link settings window is not available"));
  if (n) Form8->prepareFor(d.kind, n);
  Form8->openOverAlbum();
}

void connectMenuItems(TForm3& form) {
  const struct {
    QAction** item;
    const char* name;
    void (TForm3::*handler)();
  } items[] = {{&form.N1, "N1", &TForm3::N1Click}, {&form.N24, "N24", &TForm3::N24Click},
               {&form.N31, "N31", &TForm3::N31Click}};
  for (const auto& i : items) {
    // An item that is already set is left alone, so a second call neither replaces the action nor
    // connects its click twice.
    if (*i.item) continue;
    auto* action = new QAction(QStringLiteral("连接设置"), &form);
    action->setObjectName(QString::fromLatin1(i.name));
    action->setVisible(false);  // shown by the menu for the controls it fits
    *i.item = action;
    // The lambda takes copies of the form pointer and the handler, because the items table is gone
    // by the time a click comes.
    TForm3* f = &form;
    auto handler = i.handler;
    QObject::connect(action, &QAction::triggered, &form, [f, handler] { guard([&] { (f->*handler)(); }); });
  }
}

}  // namespace LinkCommands

void TForm3::N1Click() { LinkCommands::run(*this, LinkCommands::Menu::Buttons); }
void TForm3::N24Click() { LinkCommands::run(*this, LinkCommands::Menu::Pictures); }
void TForm3::N31Click() { LinkCommands::run(*this, LinkCommands::Menu::Titles); }
