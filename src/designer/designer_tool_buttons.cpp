// The designer's tool buttons for the main window's tool controls, their
// hover handlers and the form commands "图像形式" / "标题形式". One table of
// tools: a command prepares the tool's section(s) in one form (button,
// picture or title) unless the tool already stands on the main window, brings
// the mouse overlay to the front and names the tool as the PendingControl.
#include <QCoreApplication>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/pending_control.h"
#include "designer/section_defaults.h"
#include "designer/tool_forms.h"
#include "editing/editing_state.h"
#include "platform/colours.h"
#include "platform/controls.h"
#include "platform/timer.h"
#include "platform/vcl_font.h"
#include "player/link_commands.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "project/value_limits.h"
#include "windows/rim_window.h"

// The tool that the form commands act on, set by hovering a tool button or by a menu item just
// before its command. runBase compares it with the base column of the form tables; a value without
// a row, such as "wall", makes "图像形式" and "标题形式" do nothing.
QString CurrentToolBase;

using namespace SectionDefaults;

namespace {

// Decides which control class prepareMember expects and which ToolForms function fills it.
enum class Form { Button, Picture, Title };
// When the tool counts as placed: its (first) component shown; its section's
// `visible` anything but "false"; per member of the page group (`visible`
// exactly "false" prepares it); the pair rule (both shown); the window-adjust
// rule (the first shown; the second prepared only while hidden).
enum class Rule { Shown, SectionSet, Group, Pair, Adjust };
// The default link target written with a member, resolved by linkOf; None gives no target.
enum class Link { None, HomePage, Mail };

// One control of a tool: its section in the project file and the object name of its component on
// the main window.
struct Member {
  const char* section;
  const char* component;
  const char* text;      // caption (button, title) or picture path
  const char* picture2;  // picture form: nullptr = same as the picture, "" = none
  Link link = Link::None;
  bool resetPlace = false;  // the second window-adjust picture
};

// A tool in one form. Height and width hold for all its members, and height comes first in the
// rows: 40, 80 is 40 high and 80 wide.
struct Tool {
  Form form;
  Rule rule;
  int height;
  int width;
  // Name handed to PendingControl. For tools of several members it can be a name of its own, such
  // as "pagebutton" for pagebutton1 to pagebutton4, and then is no section.
  const char* pending;
  // Filled from the front; unused places have a null section, which memberCount takes as the end.
  Member members[4];
};

// Gives 1 for "closeforbutton", 2 for "next" and 4 for "pagebutton". The bound is tested before
// the member is read, so a full row does not run past the array.
int memberCount(const Tool& t) {
  int n = 0;
  while (n < 4 && t.members[n].section) ++n;
  return n;
}

// ---- the designer's tool buttons (button number -> tool)

struct ButtonTool {
  int button;
  Tool tool;
};

// Buttons 2, 7, 8, 16 and 34 have no row because their handlers below do the work themselves.
const ButtonTool kButtonTools[] = {
    {3, {Form::Button, Rule::Shown, 40, 80, "closeforbutton", {{"closeforbutton", "SpeedButton36", "关闭", nullptr}}}},
    {4, {Form::Button, Rule::Shown, 40, 80, "minimizeforbutton",
         {{"minimizeforbutton", "SpeedButton35", "最小化", nullptr}}}},
    {5, {Form::Button, Rule::Shown, 40, 80, "shell", {{"shell", "SpeedButton37", "介面转换", nullptr}}}},
    {13, {Form::Button, Rule::Shown, 40, 80, "egis", {{"egis", "SpeedButton40", "屏幕保护", nullptr}}}},
    {15, {Form::Button, Rule::Shown, 40, 80, "soft", {{"soft", "SpeedButton42", "运行附件", nullptr}}}},
    {12, {Form::Button, Rule::Shown, 40, 80, "sysforbutton", {{"sysforbutton", "SpeedButton47", "系统设置", nullptr}}}},
    {10, {Form::Button, Rule::Shown, 40, 80, "aboutforbutton",
          {{"aboutforbutton", "SpeedButton45", "关     于", nullptr}}}},
    {1, {Form::Button, Rule::Group, 25, 65, "pagebutton",
         {{"pagebutton1", "SpeedButton33", "最前一页", nullptr},
          {"pagebutton2", "SpeedButton31", "上一页", nullptr},
          {"pagebutton3", "SpeedButton32", "下一页", nullptr},
          {"pagebutton4", "SpeedButton34", "最后一页", nullptr}}}},
    {17, {Form::Button, Rule::Pair, 40, 80, "next",
          {{"next1", "SpeedButton43", "上一个", nullptr}, {"next2", "SpeedButton44", "下一个", nullptr}}}},
    {11, {Form::Button, Rule::Pair, 40, 80, "htmmail",
          {{"htm", "SpeedButton38", "我的主页", nullptr, Link::HomePage},
           {"mail", "SpeedButton39", "给我写信", nullptr, Link::Mail}}}},
    {22, {Form::Button, Rule::Adjust, 40, 80, "formbutton",
          {{"formbutton", "SpeedButton46", "调节窗体", nullptr}, {"seebutton", "SpeedButton48", "调节窗体2", nullptr}}}},
    {18, {Form::Picture, Rule::Shown, 41, 84, "changeforpic",
          {{"changeforpic", "Image58", "\\DATA\\pic\\change.jpg", ""}}}},
    {6, {Form::Picture, Rule::SectionSet, 41, 84, "captionpic",
         {{"captionpic", "Image53", "\\DATA\\pic\\captionpic.jpg", nullptr}}}},
    {14, {Form::Picture, Rule::SectionSet, 41, 84, "wallforpic",
          {{"wallforpic", "Image49", "\\DATA\\pic\\wall.jpg", nullptr}}}},
    {33, {Form::Picture, Rule::Shown, 41, 84, "allpic", {{"allpic", "Image54", "\\DATA\\pic\\allpic.jpg", nullptr}}}},
    {9, {Form::Title, Rule::Shown, 17, 73, "pageforlabel", {{"pageforlabel", "Label45", "页     数", nullptr}}}},
};

// ---- the form commands (CurrentToolBase -> tool)

struct BaseTool {
  // Compared with CurrentToolBase; the first matching row wins.
  const char* base;
  Tool tool;
};

// "图像形式" for each base. The bases are the same as in kTitleForms, so a tool that can be placed as
// a picture can be placed as a title too.
const BaseTool kPictureForms[] = {
    {"close", {Form::Picture, Rule::Shown, 23, 23, "closeforpic",
               {{"closeforpic", "Image40", "\\DATA\\pic\\close1.bmp", "\\DATA\\pic\\close2.bmp"}}}},
    {"minimize", {Form::Picture, Rule::Shown, 23, 23, "minimizeforpic",
                  {{"minimizeforpic", "Image39", "\\DATA\\pic\\minimize1.bmp", "\\DATA\\pic\\minimize2.bmp"}}}},
    {"shell", {Form::Picture, Rule::Shown, 41, 84, "shellforpic",
               {{"shellforpic", "Image45", "\\DATA\\pic\\shell.jpg", nullptr}}}},
    {"egis", {Form::Picture, Rule::Shown, 41, 84, "egisforpic",
              {{"egisforpic", "Image48", "\\DATA\\pic\\egis.jpg", nullptr}}}},
    {"soft", {Form::Picture, Rule::Shown, 41, 84, "softforpic",
              {{"softforpic", "Image50", "\\DATA\\pic\\soft.jpg", nullptr}}}},
    {"sys", {Form::Picture, Rule::Shown, 41, 84, "sysforpic", {{"sysforpic", "Image57", "\\DATA\\pic\\sys.jpg", nullptr}}}},
    {"about", {Form::Picture, Rule::Shown, 41, 84, "aboutforpic",
               {{"aboutforpic", "Image55", "\\DATA\\pic\\about.jpg", nullptr}}}},
    {"page", {Form::Picture, Rule::Group, 26, 65, "pagepic",
              {{"pagepic1", "Image43", "\\DATA\\pic\\n3.bmp", nullptr},
               {"pagepic2", "Image41", "\\DATA\\pic\\n1.bmp", nullptr},
               {"pagepic3", "Image42", "\\DATA\\pic\\n2.bmp", nullptr},
               {"pagepic4", "Image44", "\\DATA\\pic\\n4.bmp", nullptr}}}},
    {"next", {Form::Picture, Rule::Pair, 26, 65, "nextforpic",
              {{"next1forpic", "Image51", "\\DATA\\pic\\nn1.bmp", nullptr},
               {"next2forpic", "Image52", "\\DATA\\pic\\nn2.bmp", nullptr}}}},
    {"htmmail", {Form::Picture, Rule::Pair, 41, 84, "htmmailforpic",
                 {{"mailforpic", "Image47", "\\DATA\\pic\\mail.jpg", nullptr, Link::Mail},
                  {"htmforpic", "Image46", "\\DATA\\pic\\htm.jpg", nullptr, Link::HomePage}}}},
    {"form", {Form::Picture, Rule::Adjust, 41, 84, "formpic",
              {{"formpic", "Image60", "\\DATA\\pic\\formpic.jpg", nullptr},
               {"seepic", "Image61", "\\DATA\\pic\\seepic.jpg", nullptr, Link::None, true}}}},
};

const BaseTool kTitleForms[] = {
    {"close", {Form::Title, Rule::Shown, 16, 57, "closeforlabel", {{"closeforlabel", "Label32", "关闭", nullptr}}}},
    {"minimize", {Form::Title, Rule::Shown, 16, 57, "minimizeforlabel",
                  {{"minimizeforlabel", "Label31", "最小化", nullptr}}}},
    {"shell", {Form::Title, Rule::Shown, 17, 73, "shellforlabel", {{"shellforlabel", "Label37", "介面转换", nullptr}}}},
    {"egis", {Form::Title, Rule::Shown, 17, 73, "egisforlabel", {{"egisforlabel", "Label40", "屏幕保护", nullptr}}}},
    {"soft", {Form::Title, Rule::Shown, 17, 73, "softforlabel", {{"softforlabel", "Label42", "运行附件", nullptr}}}},
    {"sys", {Form::Title, Rule::Shown, 17, 73, "sysforlabel", {{"sysforlabel", "Label46", "系统设置", nullptr}}}},
    {"about", {Form::Title, Rule::Shown, 17, 73, "aboutforlabel", {{"aboutforlabel", "Label47", "关     于", nullptr}}}},
    {"page", {Form::Title, Rule::Group, 13, 50, "pagelabel",
              {{"pagelabel1", "Label35", "最前一页", nullptr},
               {"pagelabel2", "Label33", "上一页", nullptr},
               {"pagelabel3", "Label34", "下一页", nullptr},
               {"pagelabel4", "Label36", "最后一页", nullptr}}}},
    {"next", {Form::Title, Rule::Pair, 17, 73, "nextforlabel",
              {{"next1forlabel", "Label43", "上一个", nullptr}, {"next2forlabel", "Label44", "下一个", nullptr}}}},
    {"htmmail", {Form::Title, Rule::Pair, 17, 73, "htmmailforlabel",
                 {{"mailforlabel", "Label39", "给我写信", nullptr, Link::Mail},
                  {"htmforlabel", "Label38", "我的主页", nullptr, Link::HomePage}}}},
    {"form", {Form::Title, Rule::Adjust, 17, 73, "formlabel",
              {{"formlabel", "Label48", "调节窗体", nullptr}, {"seelabel", "Label49", "调节窗体2", nullptr}}}},
};

// Kept out of kPictureForms because the base "page" already stands for the four page buttons
// there; N108Click runs it directly.
const Tool kPageNumberPicture = {Form::Picture, Rule::Shown, 41, 84, "pageforpic",
                                 {{"pageforpic", "Image56", "\\DATA\\pic\\pageforpic.jpg", nullptr}}};

// ---- running a tool

Control* component(const char* name) {
  // Found by object name; nullptr when the main window or the control does not exist, which
  // shown() then counts as not shown.
  return Form3 ? Form3->findChild<Control*>(QString::fromLatin1(name)) : nullptr;
}

// A control's own Visible flag, whether or not its window shows.
bool shown(const QWidget* w) { return w && !w->isHidden(); }
// Asks the control on the main window, not the project file; visibleKey is the question to the
// file.
bool shown(const Member& m) { return shown(component(m.component)); }

// A missing key reads as "false", so a section that was never written counts as not placed.
QString visibleKey(const IniFile& ini, const Member& m) {
  return ini.ReadString(QString::fromLatin1(m.section), QStringLiteral("visible"), QStringLiteral("false"));
}

// nullptr for Link::None is passed on to the ToolForms functions as "no link".
const char* linkOf(Link link) {
  switch (link) {
    case Link::HomePage: return LinkCommands::kDefaultHomePage;
    case Link::Mail: return LinkCommands::kDefaultMail;
    case Link::None: break;
  }
  return nullptr;
}

// Hands one member to the ToolForms function of the tool's form, with the tool's size and the
// member's own text and link. Nothing is prepared when the component is missing or of another
// class, because the cast then gives nullptr.
void prepareMember(IniFile& ini, const Tool& t, const Member& m) {
  const QString s = QString::fromLatin1(m.section);
  const QString text = QString::fromUtf8(m.text);
  Control* c = component(m.component);
  switch (t.form) {
    case Form::Button:
      if (auto* b = qobject_cast<SpeedButton*>(c)) ToolForms::prepareButton(ini, s, b, text, t.height, t.width, linkOf(m.link));
      break;
    case Form::Picture:
      if (auto* p = qobject_cast<Image*>(c)) {
        ToolForms::PictureExtras extras;
        // Close has two pictures, close1.bmp and close2.bmp. Shell gives nullptr, so shell.jpg
        // serves as both.
        extras.picture2 = QString::fromLatin1(m.picture2 ? m.picture2 : m.text);
        extras.line = linkOf(m.link);
        extras.resetPlace = m.resetPlace;
        ToolForms::preparePicture(ini, s, p, t.height, t.width, text, extras);
      }
      break;
    case Form::Title:
      if (auto* l = qobject_cast<Label*>(c)) ToolForms::prepareTitle(ini, s, l, text, t.height, t.width, linkOf(m.link));
      break;
  }
}

// The common end of a command that has a control to place: overlay to the front, then the name.
void pend(const char* name) {
  MouseOverlay::bringToFront();
  PendingControl::set(QString::fromLatin1(name));
}

// The common path of the table-driven tools. The rule decides whether the tool already stands; if
// so the pending control is emptied, otherwise the members that need it are prepared and the tool
// becomes pending. Preparation comes before pend, so the keys are written by the time the name is
// set.
void run(const Tool& t) {
  if (!Form3) return;
  IniFile& ini = writableProject();
  const int n = memberCount(t);
  const Member* m = t.members;
  switch (t.rule) {
    case Rule::Shown:
      // A tool that already stands must not be prepared again, since that would put its stock
      // values over the user's.
      if (shown(m[0])) return PendingControl::clear();
      prepareMember(ini, t, m[0]);
      break;
    case Rule::SectionSet:
      // Goes by the file and not by the control: any text other than "false" counts as placed,
      // even while the control is hidden.
      if (visibleKey(ini, m[0]) != QLatin1String("false")) return PendingControl::clear();
      prepareMember(ini, t, m[0]);
      break;
    // Works member by member from the file. With pagebutton1 and pagebutton3 at "true" and the
    // other two at "false", just pagebutton2 and pagebutton4 are prepared, and "pagebutton"
    // becomes pending.
    case Rule::Group: {
      for (int i = 0; i < n; ++i)
        if (visibleKey(ini, m[i]) == QLatin1String("false")) {
          prepareMember(ini, t, m[i]);
          pend(t.pending);
        }
      bool all = true;
      // Reads the keys again after the preparation and wants exactly "true" from every member. A
      // member with some other text is neither prepared above nor counted here, so it keeps the
      // pending control from being emptied.
      for (int i = 0; i < n; ++i) all = all && visibleKey(ini, m[i]) == QLatin1String("true");
      if (all) PendingControl::clear();
      // Leaves the function here, because the pend after the switch would name the tool even when
      // nothing was prepared.
      return;
    }
    // Both must be shown to count as placed. With next1 shown and next2 hidden, next1 keeps its
    // keys, next2 is prepared and "next" becomes pending.
    case Rule::Pair: {
      bool all = true;
      for (int i = 0; i < n; ++i) all = all && shown(m[i]);
      if (all) return PendingControl::clear();
      for (int i = 0; i < n; ++i)
        if (!shown(m[i])) prepareMember(ini, t, m[i]);
      break;
    }
    // The first member alone decides. If SpeedButton46 is shown, a hidden SpeedButton48 is not
    // prepared from here; the menu has items of its own for the second one.
    case Rule::Adjust:
      if (shown(m[0])) return PendingControl::clear();
      prepareMember(ini, t, m[0]);
      if (!shown(m[1])) prepareMember(ini, t, m[1]);
      break;
  }
  // Reached by every rule except Group, and only when something was left to place.
  pend(t.pending);
}

void runButton(int number) {
  // A number without a row does nothing.
  for (const ButtonTool& b : kButtonTools)
    if (b.button == number) return run(b.tool);
}

// Taking the table by reference keeps its length in the type, so one function serves tables of any
// size without an end mark.
template <size_t N>
void runBase(const BaseTool (&table)[N]) {
  for (const BaseTool& b : table)
    if (CurrentToolBase == QLatin1String(b.base)) return run(b.tool);
}

// The stock paths start with a backslash and are meant relative to the program folder.
QString folderPath(const QString& stored) { return AlbumPath::resolve(Playback::programFolder(), stored); }

// ---- the hover family

struct Hover {
  // Number of the tool button, matched by ToolButtonMouseMove.
  int button;
  const char* base;     // nullptr: CurrentToolBase unchanged
  const char* section;  // nullptr: CurrentControlSection unchanged
  // Whether the move also calls slideAside.
  bool slides;
};

// One row a tool button, with the name of its hover handler. SpeedButton19,
// 20, 21 and 23 have no row: their moves (SpeedButton19MouseMove,
// SpeedButton20MouseMove, SpeedButton21MouseMove, SpeedButton23MouseMove) do
// nothing.
const Hover kHovers[] = {
    {2, nullptr, "picforcaption", true},         // SpeedButton2MouseMove
    {3, "close", "closeforbutton", true},        // SpeedButton3MouseMove
    {4, "minimize", "minimizeforbutton", true},  // SpeedButton4MouseMove
    {5, "shell", "shell", true},                 // SpeedButton5MouseMove
    {1, "page", "pagebutton1", true},            // SpeedButton1MouseMove
    {17, "next", "next1", true},                 // SpeedButton17MouseMove
    {18, nullptr, "changeforpic", true},         // SpeedButton18MouseMove
    {6, nullptr, "captionpic", true},            // SpeedButton6MouseMove
    {16, nullptr, nullptr, true},                // SpeedButton16MouseMove
    {11, "htmmail", "htm", false},               // SpeedButton11MouseMove
    {9, "page", "pageforpic", false},            // SpeedButton9MouseMove
    {8, nullptr, "memo", false},                 // SpeedButton8MouseMove
    {14, "wall", "wallforpic", false},           // SpeedButton14MouseMove
    {13, "egis", "egis", false},                 // SpeedButton13MouseMove
    {15, "soft", "soft", false},                 // SpeedButton15MouseMove
    {12, "sys", "sysforbutton", false},          // SpeedButton12MouseMove
    {10, "about", "aboutforbutton", false},      // SpeedButton10MouseMove
    {34, nullptr, "rimform", false},             // SpeedButton34MouseMove
    {22, "form", "formbutton", false},           // SpeedButton22MouseMove
    {33, nullptr, "allpic", false},              // SpeedButton33MouseMove
    {7, nullptr, "picshell", false},             // SpeedButton7MouseMove
    {24, nullptr, "music", true},                // SpeedButton24MouseMove
    {25, nullptr, "wav", true},                  // SpeedButton25MouseMove
    {26, nullptr, "lines", true},                // SpeedButton26MouseMove
    {27, nullptr, "ende", true},                 // SpeedButton27MouseMove
    {28, nullptr, "soft2", true},                // SpeedButton28MouseMove
    {29, nullptr, "ok", true},                   // SpeedButton29MouseMove
    {30, nullptr, "ok2", true},                  // SpeedButton30MouseMove
    {31, nullptr, "htmii", true},                // SpeedButton31MouseMove
    {32, nullptr, "mailii", true},               // SpeedButton32MouseMove
};

// The palette slides out to the left; a docked designer slides into view.
void slideAside(TForm6& designer) {
  // The palette's two timers drive opposite movements, so Timer1 is stopped before Timer2 starts.
  // A hidden palette is left alone.
  if (Form7 && Form7->isVisible()) {
    Form7->Timer1->setEnabled(false);
    Form7->Timer2->setEnabled(true);
  }
  // A designer that is not docked is already where the user put it and stays there.
  if (designer.isVisible() && designer.docked()) designer.Timer1->setEnabled(true);
}

}  // namespace

// ---- the tool buttons

void TForm6::SpeedButton1Click() { runButton(1); }
void TForm6::SpeedButton3Click() { runButton(3); }
void TForm6::SpeedButton4Click() { runButton(4); }
void TForm6::SpeedButton5Click() { runButton(5); }
void TForm6::SpeedButton6Click() { runButton(6); }
void TForm6::SpeedButton9Click() { runButton(9); }
void TForm6::SpeedButton10Click() { runButton(10); }
void TForm6::SpeedButton11Click() { runButton(11); }
void TForm6::SpeedButton12Click() { runButton(12); }
void TForm6::SpeedButton13Click() { runButton(13); }
void TForm6::SpeedButton14Click() { runButton(14); }
void TForm6::SpeedButton15Click() { runButton(15); }
void TForm6::SpeedButton17Click() { runButton(17); }
void TForm6::SpeedButton18Click() { runButton(18); }
void TForm6::SpeedButton22Click() { runButton(22); }
void TForm6::SpeedButton33Click() { runButton(33); }

// "标题栏": the title bar picture, a shorter set of keys.
void TForm6::SpeedButton2Click() {
  if (!Form3) return;
  Image* p = Form3->Image38;
  // The title bar picture already stands: keep its keys and leave nothing pending.
  if (shown(p)) return PendingControl::clear();
  IniFile& ini = writableProject();
  const QString s = QStringLiteral("picforcaption");
  const QString picture = QStringLiteral("\\DATA\\pic\\CAPTION.bmp");
  // Every value goes to the section and, further down, to the control as well. The two lists have
  // to stay alike, or the picture would look different after the album is loaded again.
  put(ini, s, "height", QStringLiteral("30"));
  put(ini, s, "width", QStringLiteral("573"));
  put(ini, s, "picture", picture);
  p->loadFromFile(folderPath(picture));
  ini.WriteBool(s, QStringLiteral("autosize"), false);
  ini.WriteBool(s, QStringLiteral("transparent"), false);
  put(ini, s, "cursor", QStringLiteral("0"));
  ini.WriteBool(s, QStringLiteral("proportional"), false);
  put(ini, s, "align", QStringLiteral("alnone"));
  p->setAlign(Align::None);
  p->setProportional(false);
  p->setCursorNumber(0);
  p->setAutoSize(false);
  p->setTransparent(false);
  // The size is set last, after the picture, the alignment and the auto size are settled.
  p->setHeight(30);
  p->setWidth(573);
  pend("picforcaption");
}

// "共享文本": the shared text box.
void TForm6::SpeedButton8Click() {
  if (!Form3) return;
  Memo* m = Form3->Memo1;
  if (shown(m)) return PendingControl::clear();
  IniFile& ini = writableProject();
  const QString s = QStringLiteral("memo");
  // Writes a complete set of starting values first; the setters at the end repeat the looks on the
  // live control.
  ini.WriteInteger(s, QStringLiteral("color"), Colours::clWindow);
  put(ini, s, "Alignment", QStringLiteral("left"));
  put(ini, s, "Bevelkind", QStringLiteral("None"));
  put(ini, s, "ScrollBars", QStringLiteral("None"));
  put(ini, s, "BorderStyle", QStringLiteral("bssingle"));
  ini.WriteBool(s, QStringLiteral("Ctl3D"), true);
  // Place and size are written to the section here but not applied to the box in this handler.
  put(ini, s, "top", QStringLiteral("0"));
  put(ini, s, "left", QStringLiteral("0"));
  put(ini, s, "height", QStringLiteral("25"));
  put(ini, s, "width", QStringLiteral("161"));
  putFontValues(ini, s, kTitleFont);
  putNoStyles(ini, s);
  // The font takes a detour through the file: the values just written are read back into a copy of
  // the box's font, which is then set as a whole. That way the box shows what the section holds.
  VclFont font = m->fontProps();
  readBackFont(ini, s, font);
  m->setFontProps(font);
  m->setColor(Colours::clWindow);
  m->setAlignment(Memo::LeftJustify);
  m->setBevelKind(Memo::BevelNone);
  m->setScrollBars(Memo::ScrollNone);
  m->setBorderStyle(Memo::BorderSingle);
  m->setCtl3D(true);
  pend("memo");
}

// "图像浏览器": the embedded picture browser panel.
void TForm6::SpeedButton7Click() {
  if (!Form3) return;
  TForm3* f = Form3;
  if (shown(f->Panel1)) return PendingControl::clear();
  IniFile& ini = writableProject();
  const QString s = QStringLiteral("picshell");
  const QString picture = QStringLiteral("\\DATA\\pic\\picshell.jpg");
  const struct {
    const char* key;
    int value;
  } numbers[] = {{"height", 280}, {"width", 280}, {"color1", 0}, {"color2", 0},
                 {"color", Colours::clBtnFace}, {"pen1", 1}, {"pen2", 1}};
  // top and left are not among these numbers, so a place stored earlier survives and is read back
  // below.
  for (const auto& n : numbers) ini.WriteInteger(s, QString::fromLatin1(n.key), n.value);
  put(ini, s, "picture", picture);
  // If the stock picture is missing the path is still stored, and the image keeps what it shows.
  if (Playback::mediaExists(picture) && f->Image64) f->Image64->loadFromFile(Playback::mediaPath(picture));
  put(ini, s, "small", QStringLiteral("false"));
  // The panel is set from the section and not from the constants above. A fallback counts only
  // when a key gives no number: height was just written as 280, so the 41 below is normally not
  // used.
  const auto integer = [&](const char* key, int fallback) {
    return ini.ReadInteger(s, QString::fromLatin1(key), fallback);
  };
  // Numbers from the file pass through ValueLimits before they reach the widgets, since a project
  // file can hold any integer. Place, size and pen width each have their own limit.
  f->Panel1->setTop(ValueLimits::coord(integer("top", 0)));
  f->Panel1->setLeft(ValueLimits::coord(integer("left", 0)));
  f->Panel1->setHeight(ValueLimits::size(integer("height", 41)));
  f->Panel1->setWidth(ValueLimits::size(integer("width", 84)));
  // The numbering crosses over: pen1 and color1 belong to Shape8, pen2 and color2 to Shape7.
  f->Shape8->setPenWidth(ValueLimits::penWidth(integer("pen1", 0)));
  f->Shape8->setPenColor(integer("color1", 0));
  f->Shape7->setPenWidth(ValueLimits::penWidth(integer("pen2", 0)));
  f->Shape7->setPenColor(integer("color2", 0));
  f->Panel1->setColor(integer("color", 0));
  pend("picshell");
}

// "框架图像": the rim window, shaped to its stock picture.
void TForm6::SpeedButton34Click() {
  if (!Form29 || !Form3) return;
  // The rim is a window of its own, so its real visibility is asked here and not the flag of a
  // control.
  if (Form29->isVisible()) return PendingControl::clear();
  const QString picture = QStringLiteral("\\DATA\\pic\\rimform.bmp");
  // The path is stored under "move" as "pic0"; "rimform" is just the name made pending at the end.
  writableProject().WriteString(QStringLiteral("move"), QStringLiteral("pic0"), picture);
  Form29->Image1->loadFromFile(folderPath(picture));
  // Has to follow the load, as the window takes its shape from the picture now in Image1.
  Form29->FitToPicture();
  pend("rimform");
}

// ">>": the two other bars, the window grown to hold them.
void TForm6::SpeedButton16Click() {
  // ToolBar3 stands for both bars: once it is shown, another click changes nothing.
  if (!ToolBar3->isHidden()) return;
  ToolBar2->show();
  ToolBar3->show();
  hide();
  show();
  // Comes after both bars are shown, so that the new size takes them in.
  RefitToContents();
}

// Makes the tool under the mouse the current one, so that the popup items know what they act on.
// Hovering button 11 sets the base "htmmail" and the section "htm"; N14Click then places the
// titles mailforlabel and htmforlabel, and N147Click starts its deletions at "htm".
void TForm6::ToolButtonMouseMove(int number) {
  for (const Hover& h : kHovers) {
    if (h.button != number) continue;
    // A null base keeps the tool hovered before, so a form command after button 18 still acts on
    // that earlier tool.
    if (h.base) CurrentToolBase = QString::fromLatin1(h.base);
    if (h.slides) slideAside(*this);
    if (h.section) CurrentControlSection = QString::fromLatin1(h.section);
    return;
  }
}

// The bars' own area sets no tool and just moves the windows.
void TForm6::ToolBar4MouseMove() { slideAside(*this); }
void TForm6::ToolBar5MouseMove() { slideAside(*this); }

// ---- the form commands

void TForm6::N12Click() { runBase(kPictureForms); }
// Same lookup as N12Click in the title table, so both depend on CurrentToolBase being set
// beforehand.
void TForm6::N14Click() { runBase(kTitleForms); }

// The page number as a picture, whatever CurrentToolBase says. The test here comes before run
// because run would answer a shown Image56 by emptying the pending control.
void TForm6::N108Click() {
  // Already on the window: nothing at all, the pending control stays.
  if (Form3 && shown(Form3->Image56)) return;
  run(kPageNumberPicture);
}
