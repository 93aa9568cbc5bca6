#include "editing/control_placement.h"

#include "designer/undo_backup.h"
#include "platform/controls.h"
#include "platform/ini_file.h"
#include "player/design_drag.h"
#include "player/main_window.h"
#include "player/project_ini.h"

namespace Placement {

namespace {

constexpr int kTitleColour = 15780518;  // clSkyBlue

QString numbered(const char* prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

Row row(const QString& kind, const QString& component, int height, int width, const QString& caption,
        Style style, const QString& section) {
  Row r;
  r.kind = kind;
  r.component = component;
  r.height = height;
  r.width = width;
  r.caption = caption;
  r.style = style;
  r.section = section;
  return r;
}

// Members counted down, as the rows are compared: "label20" .. "label1".
void addDown(std::vector<Row>& rows, const char* kind, int count, int firstComponent, const char* component,
             int height, int width, const char* caption, Style style) {
  for (int n = count; n >= 1; --n)
    rows.push_back(row(numbered(kind, n), numbered(component, firstComponent + n - 1), height, width,
                       caption ? numbered(caption, n) : QString(), style, numbered(kind, n)));
}

std::vector<Row> makePressRows() {
  std::vector<Row> rows;
  // The tool controls' rows "rimform", "memo", "pagelabel", "pagepic" come here.
  addDown(rows, "label", 20, 11, "Label", 16, 54, "Label", Style::Title);
  addDown(rows, "slabel", 10, 1, "Label", 16, 54, "Slabel", Style::Title);
  addDown(rows, "picture", 20, 18, "Image", 58, 58, nullptr, Style::None);
  addDown(rows, "spicture", 10, 8, "Image", 58, 58, nullptr, Style::None);
  // The page buttons' row "pagebutton" comes here.
  return rows;
}

std::vector<Row> makeReleaseRows() {
  std::vector<Row> rows;
  // The tool controls' rows "picshell" .. "picforcaption" come here.
  addDown(rows, "pic", 5, 3, "Image", 48, 48, nullptr, Style::None);
  addDown(rows, "shape", 5, 2, "Shape", 65, 65, nullptr, Style::None);
  return rows;
}

std::vector<Row> makeSlots(const char* caption, const char* section, int count, int firstButton) {
  std::vector<Row> rows;
  for (int n = 1; n <= count; ++n)
    rows.push_back(row(numbered(caption, n), numbered("SpeedButton", firstButton + n - 1), 40, 80,
                       numbered(caption, n), Style::None, numbered(section, n)));
  return rows;
}

bool backupTaken = false;

}  // namespace

const std::vector<Row>& pressRows() {
  static const std::vector<Row> rows = makePressRows();
  return rows;
}

const std::vector<Row>& releaseRows() {
  static const std::vector<Row> rows = makeReleaseRows();
  return rows;
}

const std::vector<Row>& subButtonSlots() {
  static const std::vector<Row> rows = makeSlots("Button", "button", 20, 11);
  return rows;
}

const std::vector<Row>& mainButtonSlots() {
  static const std::vector<Row> rows = makeSlots("Sbutton", "sbutton", 10, 1);
  return rows;
}

const Row* find(const std::vector<Row>& rows, const QString& kind, TForm3& form) {
  if (kind.isEmpty()) return nullptr;
  for (const Row& r : rows)
    if (r.kind == kind && (!r.guard || r.guard(form))) return &r;
  return nullptr;
}

void place(TForm3& form, const Row& r, int x, int y) {
  auto* control = form.findChild<Control*>(r.component, Qt::FindDirectChildrenOnly);
  if (!control) return;
  takeBackupOnce();
  control->setLeft(x + r.dx);
  control->setTop(y + r.dy);
  control->setHeight(r.height);
  control->setWidth(r.width);
  control->show();
  if (!r.caption.isEmpty()) {
    if (auto* label = qobject_cast<Label*>(control)) label->setCaption(r.caption);
    if (auto* button = qobject_cast<SpeedButton*>(control)) button->setCaption(r.caption);
  }
  if (r.style == Style::Title)
    if (auto* label = qobject_cast<Label*>(control)) {
      label->setTransparent(false);
      label->setAutoSize(true);
      label->setColor(kTitleColour);
    }
  IniFile& project = writableProject();
  project.WriteString(r.section, "visible", "true");
  project.WriteInteger(r.section, "height", control->height());
  project.WriteInteger(r.section, "width", control->width());
  project.WriteInteger(r.section, "top", control->top());
  project.WriteInteger(r.section, "left", control->left());
  if (r.extra) r.extra(form, control);
}

void beginGesture() { backupTaken = false; }

void takeBackupOnce() {
  if (backupTaken) return;
  UndoBackup::take();
  backupTaken = true;
}

void endGesture() { backupTaken = false; }

}  // namespace Placement
