/*
 * Sends a click on N24 down one of two paths, chosen by the section that is current at that
 * moment. The table of address prompts is searched first and a match ends the command; otherwise
 * the name is parsed for a picture number, and a nonzero one opens the link editor. A further
 * address prompt therefore needs only a new table row.
 */
#include "player/tool_picture_links.h"

#include <QAction>

#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "editing/editing_state.h"
#include "links/link_editor_window.h"
#include "links/link_file.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/services.h"
#include "player/design_drag.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "windows/rim_window.h"

QString LinkInputText;

namespace ToolPictureLinks {

const char* const kDefaultHomePage = "www.example.com";
const char* const kDefaultMail = "webmaster@example.com";

namespace {

struct AddressPrompt {
  // Both the name compared with the current section and the project section the answer goes to.
  const char* section;
  const char* caption;
  const char* prompt;
  const char* fallback;
};

const AddressPrompt kPrompts[] = {
    {"htmforpic", "主页连接", "请输入你要连接的网页地址：", kDefaultHomePage},
    {"mailforpic", "E-mail", "请输入你的E-mail地址：", kDefaultMail},
};

// Asks for the address, starting with the stored one; Cancel changes nothing.
void askAddress(const AddressPrompt& p) {
  IniFile& project = writableProject();
  const QString section = QString::fromLatin1(p.section);
  QString answer = project.ReadString(section, "line", QString());
  if (!Services::input().inputQuery(QString::fromUtf8(p.caption), QString::fromUtf8(p.prompt), answer)) return;
  // Keeps the answer as given: an empty one stays empty here, while the project gets the fallback.
  LinkInputText = answer;
  // The project file turns line breaks inside a value into spaces, so an
  // answer never adds a line of its own.
  project.WriteString(section, "line", answer.isEmpty() ? QString::fromLatin1(p.fallback) : answer);
}

// Main picture N of "spicture<N>", or 0.
int mainPictureNumber(const QString& section) {
  static const QString prefix = QStringLiteral("spicture");
  if (!section.startsWith(prefix)) return 0;
  const QString digits = section.mid(prefix.size());
  // Rejects signs and spaces, which toInt would accept, so "spicture+3" is not taken for picture
  // 3.
  for (QChar ch : digits)
    if (!ch.isDigit()) return 0;
  bool ok = false;
  const int n = digits.toInt(&ok);
  // An empty rest fails in toInt, so plain "spicture" gives 0. The leading zero test leaves each
  // picture one spelling: "spicture07" gives 0, not 7.
  if (!ok || digits.startsWith(QLatin1Char('0')) || n < 1 || n > LinkFile::kControls) return 0;
  return n;
}

void openLinkEditor(TForm3& form, int n) {
  // Thrown before any window is hidden or disabled, so a failure leaves the main window usable.
  if (!Form8) throw Error(QStringLiteral("The link settings window is not available"));
  Form8->SetCaption(QStringLiteral("Spicture%1").arg(n));
  Form8->Label63->setCaption(LinkFile::kindName(LinkKind::Picture));
  Form8->Label64->setCaption(LinkFile::linkCode(LinkKind::Picture, n));
  Form8->setPictureLayout();
  if (Form6) Form6->hide();
  if (Form7) Form7->hide();
  form.setEnabled(false);
  if (Form29) Form29->setEnabled(false);
  Form8->Show();
}

}  // namespace

void linkCommand(TForm3& form) {
  const QString section = CurrentControlSection;
  for (const AddressPrompt& p : kPrompts) {
    if (section == QLatin1String(p.section)) {
      askAddress(p);
      return;
    }
  }
  if (const int n = mainPictureNumber(section)) openLinkEditor(form, n);
}

void connectMenuItem(TForm3& form) {
  if (form.N24) return;
  form.N24 = new QAction(QStringLiteral("连接设置"), &form);
  form.N24->setObjectName(QStringLiteral("N24"));
  form.N24->setVisible(false);  // shown by the picture menu for the pictures it fits
  TForm3* f = &form;
  // The form is also the context object, so the connection ends with it and the captured pointer
  // is not used afterwards.
  QObject::connect(form.N24, &QAction::triggered, &form, [f] { guard([f] { f->N24Click(); }); });
}

}  // namespace ToolPictureLinks

void TForm3::N24Click() { ToolPictureLinks::linkCommand(*this); }
