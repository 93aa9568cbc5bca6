/*
 * Puts a control of the main window at the point of a press or release and records it in the
 * project. Static tables hold the rows; find() and placeAll() pick them by kind and ask their
 * guards at that moment. place() then moves, sizes, captions and shows the control and copies its
 * final geometry into the row's section. The flag backupTaken joins the steps: the first placement
 * of a gesture takes the undo backup and later ones rely on it, until beginGesture() or
 * endGesture() clears it.
 */
#include "editing/control_placement.h"

#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "links/link_editor_window.h"
#include "platform/controls.h"
#include "platform/timer.h"
#include "player/design_drag.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "project/project_state.h"
#include "windows/rim_window.h"

namespace Placement {

namespace {

constexpr int kTitleColour = 15780518;  // clSkyBlue

QString numbered(const char* prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

// The offsets stay 0 and guard, extra and placeAt stay empty, so a row built here goes to the
// event point without any condition.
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
  // Kind and section are the same text. With count 20 and firstComponent 11, "label20" gets
  // Label30 and "label1" gets Label11. A null caption turns into an empty one, which place()
  // leaves unset.
  for (int n = count; n >= 1; --n)
    rows.push_back(row(numbered(kind, n), numbered(component, firstComponent + n - 1), height, width,
                       caption ? numbered(caption, n) : QString(), style, numbered(kind, n)));
}

// ---- the tool controls' rows

enum class Guard { None, Group, Pair };

// A section still free: its `visible` exactly "false" (missing counts so).
bool sectionFree(const QString& section) {
  // The comparison is exact: "FALSE" or "0" counts as taken, like the "true" that place() writes.
  return projectIni().ReadString(section, QStringLiteral("visible"), QStringLiteral("false")) ==
         QLatin1String("false");
}

Row tool(const char* kind, const char* section, const char* component, int dx, int dy, int height, int width,
         const char* caption, Style style, Guard guard = Guard::None) {
  Row r = row(QString::fromLatin1(kind), QString::fromLatin1(component), height, width,
              caption ? QString::fromUtf8(caption) : QString(), style, QString::fromLatin1(section));
  r.dx = dx;
  r.dy = dy;
  // The guards capture these copies by value. They run long after this function has returned, when
  // a reference to r would dangle.
  const QString s = r.section, c = r.component;
  if (guard == Guard::Group) r.guard = [s](TForm3&) { return sectionFree(s); };
  if (guard == Guard::Pair)
    r.guard = [c](TForm3& form) {
      // A pair goes by the control's state, not by the project; a missing control is refused.
      // isHidden() tells whether the control itself is hidden, while !isVisible() would also hold
      // under a parent that is not shown.
      auto* control = form.findChild<QWidget*>(c, Qt::FindDirectChildrenOnly);
      return control && control->isHidden();
    };
  return r;
}

// The rim window at the press point, its offset stored as the first motion
// record. Without any picture (no start picture file and none loaded) the
// window is not placed: it would have no size and no shape.
void placeRimWindow(TForm3& form, int x, int y) {
  // place() hands over to this function completely, so the checks, the backup and the writes are
  // repeated here. The early returns come before takeBackupOnce(), so a press that cannot place
  // the window takes no backup.
  TForm29* rim = Form29;
  if (!rim) return;
  IniFile& project = writableProject();
  const QString start = project.ReadString(QStringLiteral("move"), QStringLiteral("pic0"), QString());
  const bool startFile = !start.isEmpty() && Playback::mediaExists(start);
  if (!startFile && rim->Image1->pictureSize().isEmpty()) return;
  takeBackupOnce();
  rim->SetLeft(form.Left() + x);
  rim->SetTop(form.Top() + y);
  // The offset is measured from the window after the move. With the form at left 200 and x 30, the
  // window goes to 230 and the offset is 30.
  RimOffsetTop = rim->Top() - form.Top();
  RimOffsetLeft = rim->Left() - form.Left();
  project.WriteString(QStringLiteral("rimform"), QStringLiteral("visible"), QStringLiteral("true"));
  project.WriteInteger(QStringLiteral("move"), QStringLiteral("move0.top"), RimOffsetTop);
  project.WriteInteger(QStringLiteral("move"), QStringLiteral("move0.left"), RimOffsetLeft);
  // Reading the offset back makes the globals and the window's position follow what the project
  // now holds; a missing key gives 0.
  RimOffsetTop = project.ReadInteger(QStringLiteral("move"), QStringLiteral("move0.top"), 0);
  RimOffsetLeft = project.ReadInteger(QStringLiteral("move"), QStringLiteral("move0.left"), 0);
  rim->SetTop(RimOffsetTop + form.Top());
  rim->SetLeft(RimOffsetLeft + form.Left());
  // An unreadable picture ends the press here, with the platform's error.
  if (startFile) rim->Image1->loadFromFile(Playback::mediaPath(start));
  // Shaped and shown with its picture, when a slow disk gives it.
  const auto show = [rim] {
    // rim is captured by value because this may run after the function has returned. While the
    // picture is empty there is no size to fit the window to.
    if (rim->Image1->pictureSize().isEmpty()) return;
    rim->FitToPicture();
    rim->show();
  };
  // A true result leaves the showing to the pending load; otherwise nothing is awaited and the
  // window is shown at once.
  if (!rim->Image1->afterPendingLoad(show)) show();
}

// The rim row has no component or size, because place() calls placeAt before it looks for a
// control. It has no guard either, so another press can move the window.
void addPressToolRows(std::vector<Row>& rows) {
  Row rim;
  rim.kind = QStringLiteral("rimform");
  rim.section = QStringLiteral("rimform");
  rim.placeAt = placeRimWindow;
  rows.push_back(rim);

  Row memo = tool("memo", "memo", "Memo1", 0, 0, 25, 161, "文本框", Style::None, Guard::Group);
  memo.extra = [](TForm3&, Control*) {
    if (Form8)
      for (int n = 55; n <= 74; ++n)
        if (SpeedButton* b = Form8->button(n)) b->show();
  };
  rows.push_back(memo);

  const Style none = Style::None;
  const Guard group = Guard::Group;
  // Four rows share one kind, so placeAll() lays out a two by two block. A press at (100, 200)
  // puts Label35 at (100, 200), Label33 at (100, 181), Label34 at (175, 181) and Label36 at (175,
  // 200).
  rows.push_back(tool("pagelabel", "pagelabel1", "Label35", 0, 0, 17, 73, "最前一页", none, group));
  rows.push_back(tool("pagelabel", "pagelabel2", "Label33", 0, -19, 17, 73, "上一页", none, group));
  rows.push_back(tool("pagelabel", "pagelabel3", "Label34", 75, -19, 17, 73, "下一页", none, group));
  rows.push_back(tool("pagelabel", "pagelabel4", "Label36", 75, 0, 17, 73, "最后一页", none, group));
  rows.push_back(tool("pagepic", "pagepic1", "Image43", 0, 0, 26, 65, nullptr, none, group));
  rows.push_back(tool("pagepic", "pagepic2", "Image41", 0, -28, 26, 65, nullptr, none, group));
  rows.push_back(tool("pagepic", "pagepic3", "Image42", 68, -28, 26, 65, nullptr, none, group));
  rows.push_back(tool("pagepic", "pagepic4", "Image44", 68, 0, 26, 65, nullptr, none, group));
}

// The steps of 65 and 25 equal the button size, so the four buttons touch; a change of size needs
// new offsets as well.
void addPageButtonRows(std::vector<Row>& rows) {
  const Style none = Style::None;
  const Guard group = Guard::Group;
  rows.push_back(tool("pagebutton", "pagebutton1", "SpeedButton33", 0, 0, 25, 65, "最前一页", none, group));
  rows.push_back(tool("pagebutton", "pagebutton2", "SpeedButton31", 0, -25, 25, 65, "上一页", none, group));
  rows.push_back(tool("pagebutton", "pagebutton3", "SpeedButton32", 65, -25, 25, 65, "下一页", none, group));
  rows.push_back(tool("pagebutton", "pagebutton4", "SpeedButton34", 65, 0, 25, 65, "最后一页", none, group));
}

void addReleaseToolRows(std::vector<Row>& rows) {
  const Style none = Style::None;
  const Style label = Style::ToolLabel;
  const Guard pair = Guard::Pair;
  // Rows sharing a kind are pairs and carry the pair guard. A row alone in its kind has no offset
  // and no guard, so placing it again moves it. Offsets must clear the partner: the "next" buttons
  // are 80 wide and 83 apart, and htmforpic, 41 high, sits 43 above mailforpic.
  const struct {
    const char* kind;
    const char* section;
    const char* component;
    int dx, dy, height, width;
    const char* caption;
    Style style;
    Guard guard;
  } table[] = {
      {"picshell", "picshell", "Panel1", 0, 0, 280, 280, nullptr, none, Guard::None},
      {"seepic", "seepic", "Image61", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"seelabel", "seelabel", "Label49", 0, 0, 17, 73, "窗体调节2", label, Guard::None},
      {"seebutton", "seebutton", "SpeedButton48", 0, 0, 40, 80, "窗体调节2", none, Guard::None},
      {"formpic", "formpic", "Image60", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"formlabel", "formlabel", "Label48", 0, 0, 17, 73, "调节窗体", label, Guard::None},
      {"formbutton", "formbutton", "SpeedButton46", 0, 0, 40, 80, "调节窗体", none, Guard::None},
      {"aboutforbutton", "aboutforbutton", "SpeedButton45", 0, 0, 40, 80, "关     于", none, Guard::None},
      {"sysforbutton", "sysforbutton", "SpeedButton47", 0, 0, 40, 80, "系统设置", none, Guard::None},
      {"pageforlabel", "pageforlabel", "Label45", 0, 0, 17, 73, "页     数", label, Guard::None},
      {"sysforlabel", "sysforlabel", "Label46", 0, 0, 17, 73, "系统设置", label, Guard::None},
      {"aboutforlabel", "aboutforlabel", "Label47", 0, 0, 17, 73, "关     于", label, Guard::None},
      {"sysforpic", "sysforpic", "Image57", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"pageforpic", "pageforpic", "Image56", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"aboutforpic", "aboutforpic", "Image55", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"rimforpic", "rimforpic", "Image59", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"changeforpic", "changeforpic", "Image58", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"nextforlabel", "next1forlabel", "Label43", -75, 0, 17, 73, "上一个", label, pair},
      {"nextforlabel", "next2forlabel", "Label44", 0, 0, 17, 73, "下一个", label, pair},
      {"softforlabel", "softforlabel", "Label42", 0, 0, 17, 73, "运行附件", label, Guard::None},
      {"wallforlabel", "wallforlabel", "Label41", 0, 0, 17, 73, "启动图像", label, Guard::None},
      {"egisforlabel", "egisforlabel", "Label40", 0, 0, 17, 73, "屏幕保护", label, Guard::None},
      {"htmmailforlabel", "htmforlabel", "Label38", -75, 0, 17, 73, "我的主页", label, pair},
      {"htmmailforlabel", "mailforlabel", "Label39", 0, 0, 17, 73, "给我写信", label, pair},
      {"shellforlabel", "shellforlabel", "Label37", 0, 0, 17, 73, "介面转换", label, Guard::None},
      {"allpic", "allpic", "Image54", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"captionpic", "captionpic", "Image53", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"nextforpic", "next1forpic", "Image51", -68, 0, 41, 84, nullptr, none, pair},
      {"nextforpic", "next2forpic", "Image52", 0, 0, 41, 84, nullptr, none, pair},
      {"softforpic", "softforpic", "Image50", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"wallforpic", "wallforpic", "Image49", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"egisforpic", "egisforpic", "Image48", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"htmmailforpic", "mailforpic", "Image47", 0, 0, 41, 84, nullptr, none, pair},
      {"htmmailforpic", "htmforpic", "Image46", 0, -43, 41, 84, nullptr, none, pair},
      {"shellforpic", "shellforpic", "Image45", 0, 0, 41, 84, nullptr, none, Guard::None},
      {"next", "next1", "SpeedButton43", 0, 0, 40, 80, "上一个", none, pair},
      {"next", "next2", "SpeedButton44", 83, 0, 40, 80, "下一个", none, pair},
      {"soft", "soft", "SpeedButton42", 0, 0, 40, 80, "运行附件", none, Guard::None},
      {"wall", "wall", "SpeedButton41", 0, 0, 40, 80, "启动图像", none, Guard::None},
      {"egis", "egis", "SpeedButton40", 0, 0, 40, 80, "屏幕保护", none, Guard::None},
      {"htmmail", "htm", "SpeedButton38", 0, -42, 40, 80, "我的主页", none, pair},
      {"htmmail", "mail", "SpeedButton39", 0, 0, 40, 80, "给我写信", none, pair},
      {"shell", "shell", "SpeedButton37", 0, 0, 40, 80, "介面转换", none, Guard::None},
      {"closeforlabel", "closeforlabel", "Label32", 0, 0, 16, 57, "关闭", label, Guard::None},
      {"minimizeforlabel", "minimizeforlabel", "Label31", 0, 0, 16, 57, "最小化", label, Guard::None},
      {"closeforpic", "closeforpic", "Image40", 0, 0, 23, 23, nullptr, none, Guard::None},
      {"closeforbutton", "closeforbutton", "SpeedButton36", 0, 0, 25, 65, "关闭", none, Guard::None},
      {"minimizeforpic", "minimizeforpic", "Image39", 0, 0, 23, 23, nullptr, none, Guard::None},
      {"minimizeforbutton", "minimizeforbutton", "SpeedButton35", 0, 0, 25, 65, "最小化", none, Guard::None},
      {"picforcaption", "picforcaption", "Image38", 0, 0, 30, 573, nullptr, none, Guard::None},
  };
  for (const auto& t : table) {
    Row r = tool(t.kind, t.section, t.component, t.dx, t.dy, t.height, t.width, t.caption, t.style, t.guard);
    // The changing picture starts changing as soon as it stands.
    if (r.kind == QLatin1String("changeforpic"))
      r.extra = [](TForm3& form, Control*) {
        if (form.Timer2) form.Timer2->setEnabled(true);
      };
    rows.push_back(r);
  }
}

// The component ranges must not overlap, or two kinds would move the same control: slabel has
// Label1 to Label10, label has Label11 to Label30, spicture has Image8 to Image17 and picture has
// Image18 to Image37.
std::vector<Row> makePressRows() {
  std::vector<Row> rows;
  addPressToolRows(rows);
  addDown(rows, "label", 20, 11, "Label", 16, 54, "Label", Style::Title);
  addDown(rows, "slabel", 10, 1, "Label", 16, 54, "Slabel", Style::Title);
  addDown(rows, "picture", 20, 18, "Image", 58, 58, nullptr, Style::None);
  addDown(rows, "spicture", 10, 8, "Image", 58, 58, nullptr, Style::None);
  addPageButtonRows(rows);
  return rows;
}

// Here pic1 to pic5 map to Image3 to Image7, and shape1 to shape5 to Shape2 to Shape6.
std::vector<Row> makeReleaseRows() {
  std::vector<Row> rows;
  addReleaseToolRows(rows);
  addDown(rows, "pic", 5, 3, "Image", 48, 48, nullptr, Style::None);
  addDown(rows, "shape", 5, 2, "Shape", 65, 65, nullptr, Style::None);
  return rows;
}

// Kind and caption are the same text. With firstButton 11, "Button1" selects SpeedButton11 and
// writes [button1]; "Button20" selects SpeedButton30.
std::vector<Row> makeSlots(const char* caption, const char* section, int count, int firstButton) {
  std::vector<Row> rows;
  for (int n = 1; n <= count; ++n)
    rows.push_back(row(numbered(caption, n), numbered("SpeedButton", firstButton + n - 1), 40, 80,
                       numbered(caption, n), Style::None, numbered(section, n)));
  return rows;
}

bool backupTaken = false;

}  // namespace

// Built on the first call and not changed afterwards, so pointers that find() returns into the
// table stay valid.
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

// When a guard refuses, the search goes on to the next row of the same kind: with SpeedButton43
// already shown, "next" gives the row of SpeedButton44. nullptr means an empty or unknown kind, or
// no member allowed. The result points into rows, which must outlive it.
const Row* find(const std::vector<Row>& rows, const QString& kind, TForm3& form) {
  if (kind.isEmpty()) return nullptr;
  for (const Row& r : rows)
    if (r.kind == kind && (!r.guard || r.guard(form))) return &r;
  return nullptr;
}

// The guard is not asked here, so a caller has to pick the row through find() or ask it first.
void place(TForm3& form, const Row& r, int x, int y) {
  if (r.placeAt) return r.placeAt(form, x, y);
  auto* control = form.findChild<Control*>(r.component, Qt::FindDirectChildrenOnly);
  // Leaving before the backup keeps a row without a matching direct child of the form from taking
  // one.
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
    if (auto* memo = qobject_cast<Memo*>(control)) memo->setText(r.caption);
  }
  if (r.style == Style::Title)
    if (auto* label = qobject_cast<Label*>(control)) {
      // Auto size replaces the 16 x 54 set above with the size the caption needs, so it must be on
      // before the geometry is written below.
      label->setTransparent(false);
      label->setAutoSize(true);
      label->setColor(kTitleColour);
    }
  if (r.style == Style::ToolLabel)
    if (auto* label = qobject_cast<Label*>(control)) {
      label->setTransparent(false);
      label->setColor(kTitleColour);
    }
  IniFile& project = writableProject();
  project.WriteString(r.section, "visible", "true");
  // Read from the control and not from the row, so the project gets the size and position the
  // control really has.
  project.WriteInteger(r.section, "height", control->height());
  project.WriteInteger(r.section, "width", control->width());
  project.WriteInteger(r.section, "top", control->top());
  project.WriteInteger(r.section, "left", control->left());
  if (r.extra) r.extra(form, control);
}

// Each guard looks at its own section or control, so placing one member does not shut out the
// next. With SpeedButton43 already shown, "next" at x 100 places just SpeedButton44, at 183.
void placeAll(TForm3& form, const std::vector<Row>& rows, const QString& kind, int x, int y) {
  if (kind.isEmpty()) return;
  for (const Row& r : rows)
    if (r.kind == kind && (!r.guard || r.guard(form))) place(form, r, x, y);
}

void beginGesture() { backupTaken = false; }

void takeBackupOnce() {
  if (backupTaken) return;
  // The flag is set after the backup, so if take() throws, the next placement tries again.
  UndoBackup::take();
  backupTaken = true;
}

// Clearing it here too lets a placement that comes without beginGesture() take its own backup.
void endGesture() { backupTaken = false; }

}  // namespace Placement
