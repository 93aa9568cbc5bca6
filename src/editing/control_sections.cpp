/*
 * Builds one table that ties the main window's numbered controls to their project sections, and
 * answers lookups in it. makeRows() lays down the identity of each row: component, family, hover
 * number and stock pictures. withCommandColumns() then adds the sizes, captions and flags that the
 * property commands use. index() keeps hashes of pointers into the finished table, by section,
 * component, hover number and property id. Both are built on first use and then stay constant, so
 * callers may keep the Row pointers they get and need no set-up call.
 */
#include "editing/control_sections.h"

#include <QHash>

#include "platform/controls.h"
#include "player/main_window.h"

namespace ControlSections {

namespace {

struct ToolButtonRow {
  int number;
  const char* section;
  const char* caption;  // what "删除" writes as `caption`
};
// SpeedButton31..48. The page buttons are numbered by role, not by component.
const ToolButtonRow kToolButtons[] = {
    {31, "pagebutton2", "上一页"},       {32, "pagebutton3", "下一页"},    {33, "pagebutton1", "最前一页"},
    {34, "pagebutton4", "最后一页"},     {35, "minimizeforbutton", "最小化"}, {36, "closeforbutton", "关闭"},
    {37, "shell", "介面转换"},           {38, "htm", "我的主页"},         {39, "mail", "给我写信"},
    {40, "egis", "屏幕保护"},            {41, "wall", "启动图像"},        {42, "soft", "运行附件"},
    {43, "next1", "上一个"},             {44, "next2", "下一个"},         {45, "aboutforbutton", "关     于"},
    {46, "formbutton", "调节窗体"},      {47, "sysforbutton", "系统设置"}, {48, "seebutton", "调节窗体2"},
};

// Hover numbers are one range shared by titles and pictures. Tool titles use 77 to 94, after the
// 67 to 76 of the main titles; a number used twice would hide one row from byHover().
struct ToolTitleRow {
  int number;
  const char* section;
  int hover;
};
// Label31..49; the page-number title Label45 has no hover look.
const ToolTitleRow kToolTitles[] = {
    {31, "minimizeforlabel", 89}, {32, "closeforlabel", 90}, {33, "pagelabel2", 91},
    {34, "pagelabel3", 92},       {35, "pagelabel1", 93},    {36, "pagelabel4", 94},
    {37, "shellforlabel", 77},    {38, "htmforlabel", 78},   {39, "mailforlabel", 79},
    {40, "egisforlabel", 80},     {41, "wallforlabel", 81},  {42, "softforlabel", 82},
    {43, "next1forlabel", 83},    {44, "next2forlabel", 84}, {45, "pageforlabel", -1},
    {46, "sysforlabel", 85},      {47, "aboutforlabel", 86}, {48, "formlabel", 87},
    {49, "seelabel", 88},
};

// hover also decides the picture kind in makeRows(): 0 or more gives Hover, -1 gives WindowDrag.
// It is independent of family: wallforpic is a ToolPicture with -1.
struct ToolPictureRow {
  int number;
  const char* section;
  Family family;
  int hover;  // -1: a window-drag picture
  const char* picture;
  const char* picture2;  // nullptr: the same as picture
};
// Image39..61 (Image38, the title bar picture, has its own menu and section).
const ToolPictureRow kToolPictures[] = {
    {39, "minimizeforpic", Family::ToolPicture, 30, "\\DATA\\pic\\minimize1.bmp", "\\DATA\\pic\\minimize2.bmp"},
    {40, "closeforpic", Family::ToolPicture, 31, "\\DATA\\pic\\close1.bmp", "\\DATA\\pic\\close2.bmp"},
    {41, "pagepic2", Family::ToolPicture, 32, "\\DATA\\pic\\n1.bmp", nullptr},
    {42, "pagepic3", Family::ToolPicture, 33, "\\DATA\\pic\\n2.bmp", nullptr},
    {43, "pagepic1", Family::ToolPicture, 34, "\\DATA\\pic\\n3.bmp", nullptr},
    {44, "pagepic4", Family::ToolPicture, 35, "\\DATA\\pic\\n4.bmp", nullptr},
    {45, "shellforpic", Family::ToolPicture, 38, "\\DATA\\pic\\shell.jpg", nullptr},
    {46, "htmforpic", Family::ToolPicture, 39, "\\DATA\\pic\\htm.jpg", nullptr},
    {47, "mailforpic", Family::ToolPicture, 40, "\\DATA\\pic\\mail.jpg", nullptr},
    {48, "egisforpic", Family::ToolPicture, 41, "\\DATA\\pic\\egis.jpg", nullptr},
    {49, "wallforpic", Family::ToolPicture, -1, "\\DATA\\pic\\wall.jpg", nullptr},
    {50, "softforpic", Family::ToolPicture, 42, "\\DATA\\pic\\soft.jpg", nullptr},
    {51, "next1forpic", Family::ToolPicture, 36, "\\DATA\\pic\\nn1.bmp", nullptr},
    {52, "next2forpic", Family::ToolPicture, 37, "\\DATA\\pic\\nn2.bmp", nullptr},
    {53, "captionpic", Family::WindowPicture, -1, "\\DATA\\pic\\captionpic.jpg", nullptr},
    {54, "allpic", Family::WindowPicture, -1, "\\DATA\\pic\\allpic.jpg", nullptr},
    {55, "aboutforpic", Family::ToolPicture, 43, "\\DATA\\pic\\about.jpg", nullptr},
    {56, "pageforpic", Family::ToolPicture, -1, "\\DATA\\pic\\pageforpic.jpg", nullptr},
    {57, "sysforpic", Family::ToolPicture, 44, "\\DATA\\pic\\sys.jpg", nullptr},
    {58, "changeforpic", Family::WindowPicture, -1, "\\DATA\\pic\\change.jpg", nullptr},
    {59, "rimforpic", Family::WindowPicture, -1, "\\DATA\\pic\\rim.jpg", nullptr},
    {60, "formpic", Family::ToolPicture, 45, "\\DATA\\pic\\formpic.jpg", nullptr},
    {61, "seepic", Family::ToolPicture, 46, "\\DATA\\pic\\seepic.jpg", nullptr},
};

QString name(const char* prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

const char* componentPrefix(Component type) {
  switch (type) {
    case Component::SpeedButton: return "SpeedButton";
    case Component::Label: return "Label";
    case Component::Image: return "Image";
    case Component::Shape: return "Shape";
  }
  return "";
}

// index is the control's number within its family, from 1. Tool controls keep 0, which
// nextInFamily() takes as having no successor.
Row row(Component type, int number, Family family, const QString& section, int index = 0,
        int hover = -1) {
  Row r;
  r.section = section;
  r.type = type;
  r.number = number;
  r.component = name(componentPrefix(type), number);
  r.family = family;
  r.index = index;
  r.hover = hover;
  // moveItemName() switches on these numbers, so the two must change together. Shapes get 0 and
  // with it no item name.
  r.menu = type == Component::SpeedButton ? 1 : type == Component::Image ? 3 : type == Component::Label ? 4 : 0;
  return r;
}

Row picture(int number, Family family, const QString& section, int index, int hover, PictureKind kind,
            const QString& picture, const QString& picture2) {
  Row r = row(Component::Image, number, family, section, index, hover);
  r.pictureKind = kind;
  r.picture = picture;
  r.picture2 = picture2;
  return r;
}

// Four families get a capital first letter: "sbutton3" becomes "Sbutton3". Sub titles and tool
// controls other than page buttons keep the section name. Frames get an empty id, which index()
// leaves out.
QString propertyIdOf(const Row& r) {
  switch (r.family) {
    case Family::Frame: return QString();
    case Family::MainButton:
    case Family::SubButton:
    case Family::MainTitle:
    case Family::DecorationPicture: return r.section.at(0).toUpper() + r.section.mid(1);
    default: break;
  }
  // "pagebutton" has 10 letters, so mid(10) keeps the number: "pagebutton2" becomes "PageButton2".
  if (r.section.startsWith(QLatin1String("pagebutton")))
    return QStringLiteral("PageButton") + r.section.mid(10);
  return r.section;
}

std::vector<Row> makeRows() {
  std::vector<Row> rows;
  // Buttons.
  for (int n = 1; n <= 10; ++n)
    rows.push_back(row(Component::SpeedButton, n, Family::MainButton, name("sbutton", n), n));
  // The main buttons take SpeedButton1 to 10, so button1 is SpeedButton11 and button20 is
  // SpeedButton30; the tool buttons follow from 31.
  for (int n = 1; n <= 20; ++n)
    rows.push_back(row(Component::SpeedButton, n + 10, Family::SubButton, name("button", n), n));
  for (const ToolButtonRow& t : kToolButtons)
    rows.push_back(row(Component::SpeedButton, t.number, Family::ToolButton, QString::fromLatin1(t.section)));
  // Titles.
  for (int n = 1; n <= 10; ++n)
    rows.push_back(row(Component::Label, n, Family::MainTitle, name("slabel", n), n, 66 + n));
  // label1 is Label11 with hover 47, and label20 is Label30 with hover 66. The main titles above
  // start at 67, so the two ranges meet without overlapping.
  for (int n = 1; n <= 20; ++n)
    rows.push_back(row(Component::Label, n + 10, Family::SubTitle, name("label", n), n, 46 + n));
  for (const ToolTitleRow& t : kToolTitles)
    rows.push_back(row(Component::Label, t.number, Family::ToolTitle, QString::fromLatin1(t.section), 0, t.hover));
  // Pictures.
  const QString decoration = QStringLiteral("\\DATA\\pic\\pic.bmp");
  // pic1 to pic5 are Image3 to Image7. Hover is -1, so byHover() does not find them.
  for (int n = 1; n <= 5; ++n)
    rows.push_back(picture(n + 2, Family::DecorationPicture, name("pic", n), n, -1, PictureKind::Decoration,
                           decoration, decoration));
  for (int n = 1; n <= 10; ++n) {
    const QString stock = QStringLiteral("\\DATA\\pic\\s%1.jpg").arg(n);
    rows.push_back(picture(n + 7, Family::MainPicture, name("spicture", n), n, n - 1, PictureKind::Hover, stock, stock));
  }
  // picture1 is Image18 with hover 10, right after the main pictures' 0 to 9; picture20 is Image37
  // with hover 29. The tool pictures go on from 30.
  for (int n = 1; n <= 20; ++n) {
    const QString stock = QStringLiteral("\\DATA\\pic\\%1.jpg").arg(n);
    rows.push_back(picture(n + 17, Family::SubPicture, name("picture", n), n, n + 9, PictureKind::Hover, stock, stock));
  }
  for (const ToolPictureRow& t : kToolPictures) {
    const QString stock = QString::fromLatin1(t.picture);
    rows.push_back(picture(t.number, t.family, QString::fromLatin1(t.section), 0, t.hover,
                           t.hover >= 0 ? PictureKind::Hover : PictureKind::WindowDrag, stock,
                           t.picture2 ? QString::fromLatin1(t.picture2) : stock));
  }
  // The pictures of "图像转换": the main pictures and the tool and window
  // pictures but the page-number, changing and rim pictures.
  for (Row& r : rows)
    r.hoverPictureCommand = r.family == Family::MainPicture ||
                            (r.type == Component::Image && r.number >= 39 && r.number != 56 && r.number != 58 &&
                             r.number != 59);
  // Decoration frames.
  for (int n = 1; n <= 5; ++n) rows.push_back(row(Component::Shape, n + 1, Family::Frame, name("shape", n), n));
  // Runs after the last push_back so that the frames pass through it too.
  for (Row& r : rows) r.propertyId = propertyIdOf(r);
  return rows;
}

// The columns of the picture and title property commands.
struct CommandSizes {
  // The size tables list exceptions; a section that find() does not meet here gets the general
  // size of its setter.
  const char* section;
  int height, width;
};
// Deleted tool and window pictures: item and page steppers, close and minimize;
// the others of Image39..61 get 41 x 84.
const CommandSizes kPictureResets[] = {
    {"next1forpic", 26, 65}, {"next2forpic", 26, 65}, {"pagepic1", 26, 65}, {"pagepic2", 26, 65},
    {"pagepic3", 26, 65},    {"pagepic4", 26, 65},    {"closeforpic", 23, 23}, {"minimizeforpic", 23, 23},
};
// Deleted tool titles other than the 17 x 73 ones.
const CommandSizes kTitleResets[] = {
    {"pagelabel1", 13, 50}, {"pagelabel2", 13, 50}, {"pagelabel3", 13, 50},
    {"pagelabel4", 13, 50}, {"closeforlabel", 16, 57}, {"minimizeforlabel", 16, 57},
};
// Pictures without "手形鼠标" and the sound commands.
const char* const kQuietPictures[] = {"captionpic", "changeforpic", "rimforpic", "allpic", "pageforpic", "wallforpic"};
const char* const kGifPictures[] = {"captionpic", "wallforpic"};
const char* const kRestoreShown[] = {"pageforpic", "changeforpic", "allpic", "captionpic",
                                     "wallforpic", "closeforpic", "minimizeforpic"};
struct Caption {
  const char* section;
  const char* caption;
};
const Caption kToolTitleCaptions[] = {
    {"minimizeforlabel", "最小化"}, {"closeforlabel", "关闭"},     {"pagelabel2", "上一页"},
    {"pagelabel3", "下一页"},       {"pagelabel1", "最前一页"},   {"pagelabel4", "最后一页"},
    {"shellforlabel", "介面转换"},  {"htmforlabel", "我的主页"},  {"mailforlabel", "给我写信"},
    {"egisforlabel", "屏幕保护"},   {"wallforlabel", "启动图像"}, {"softforlabel", "运行附件"},
    {"next1forlabel", "上一个"},    {"next2forlabel", "下一个"},  {"pageforlabel", "页     数"},
    {"sysforlabel", "系统设置"},    {"aboutforlabel", "关     于"}, {"formlabel", "调节窗体"},
    {"seelabel", "调节窗体2"},
};

template <size_t N>
bool listed(const char* const (&names)[N], const QString& section) {
  for (const char* n : names)
    if (section == QLatin1String(n)) return true;
  return false;
}

// Works for any table whose rows have a `section`. The match is exact, and the result points into
// a constant table, so it stays valid.
template <typename T, size_t N>
const T* find(const T (&rows)[N], const QString& section) {
  for (const T& r : rows)
    if (section == QLatin1String(r.section)) return &r;
  return nullptr;
}

// Numbered pictures reset to 48 x 48 but fall back to 58 x 58. For tool and window pictures the
// fallback is 41 x 84 even where the reset is smaller: closeforpic resets to 23 x 23.
void setPictureColumns(Row& r) {
  const bool numbered = r.family == Family::MainPicture || r.family == Family::SubPicture ||
                        r.family == Family::DecorationPicture;
  r.resetHeight = r.resetWidth = 48;
  if (!numbered) {
    const CommandSizes* s = find(kPictureResets, r.section);
    r.resetHeight = s ? s->height : 41;
    r.resetWidth = s ? s->width : 84;
  }
  r.fallbackHeight = numbered ? 58 : 41;
  r.fallbackWidth = numbered ? 58 : 84;
  const bool decoration = r.family == Family::DecorationPicture;
  // Decoration pictures are tested by family because their sections are not in the name lists.
  // They go without cursor and sounds, but have the GIF filter and are shown on restore.
  r.cursorAndSounds = !decoration && !listed(kQuietPictures, r.section);
  r.gifFilter = decoration || listed(kGifPictures, r.section);
  r.restoreShows = decoration || listed(kRestoreShown, r.section);
}

void setTitleColumns(Row& r) {
  r.cursorAndSounds = r.section != QLatin1String("pageforlabel");
  // Numbered titles build their caption from the index, such as "Slabel3" or "Label12". They
  // return early, because the tool title tables below do not list them.
  if (r.family == Family::MainTitle || r.family == Family::SubTitle) {
    r.resetAutoSize = true;
    r.resetHeight = 16;
    r.resetWidth = 48;
    r.defaultCaption = (r.family == Family::MainTitle ? QStringLiteral("Slabel") : QStringLiteral("Label")) +
                       QString::number(r.index);
    return;
  }
  const CommandSizes* s = find(kTitleResets, r.section);
  r.resetHeight = s ? s->height : 17;
  r.resetWidth = s ? s->width : 73;
  if (const Caption* c = find(kToolTitleCaptions, r.section)) r.defaultCaption = QString::fromUtf8(c->caption);
}

// A deleted button: the page buttons 25 x 65, the others 40 x 80; main
// buttons 1..4 are captioned "Sbutton<n>", 5..10 with their section name.
void setButtonColumns(Row& r) {
  r.cursorAndSounds = true;
  const bool page = r.section.startsWith(QLatin1String("pagebutton"));
  r.resetHeight = page ? 25 : 40;
  r.resetWidth = page ? 65 : 80;
  switch (r.family) {
    case Family::MainButton:
      r.defaultCaption = r.index <= 4 ? QStringLiteral("Sbutton%1").arg(r.index) : r.section;
      break;
    case Family::SubButton: r.defaultCaption = QStringLiteral("Button%1").arg(r.index); break;
    default:
      // Looked up by section, not by component number: pagebutton1 is SpeedButton33 and gets the
      // caption of that table row.
      if (const ToolButtonRow* t = find(kToolButtons, r.section)) r.defaultCaption = QString::fromUtf8(t->caption);
      break;
  }
}

// The type picks the setter; shapes match none and keep their default columns. The family and
// index set by makeRows() must already be in place, since the setters read them.
std::vector<Row> withCommandColumns(std::vector<Row> rows) {
  for (Row& r : rows) {
    if (r.type == Component::SpeedButton) setButtonColumns(r);
    if (r.type == Component::Image) setPictureColumns(r);
    if (r.type == Component::Label) setTitleColumns(r);
  }
  return rows;
}

// The hashes own no rows. Their pointers hold because the table in rows() is constant and is not
// resized after it is built.
struct Index {
  QHash<QString, const Row*> sections;
  QHash<QString, const Row*> components;
  QHash<int, const Row*> hovers;
  QHash<QString, const Row*> propertyIds;
};

const Index& index() {
  static const Index idx = [] {
    Index i;
    for (const Row& r : rows()) {
      // QHash::insert replaces an earlier value under the same key, so sections, components, hover
      // numbers and property ids must each be unique in the table.
      i.sections.insert(r.section, &r);
      i.components.insert(r.component, &r);
      // -1 is shared by many rows and means no hover look, so it must not become a key.
      if (r.hover >= 0) i.hovers.insert(r.hover, &r);
      if (!r.propertyId.isEmpty()) i.propertyIds.insert(r.propertyId, &r);
    }
    return i;
  }();
  return idx;
}

}  // namespace

// The builders must not call index() or the by... lookups: those need rows(), which would enter
// this static's initialisation again. They search the constant tables above instead.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = withCommandColumns(makeRows());
  return table;
}

// Lookups are exact and case-sensitive, and an unknown key gives nullptr. "Button1" is a property
// id and not a section, so byPropertyId() finds it and bySection() does not.
const Row* bySection(const QString& section) { return index().sections.value(section, nullptr); }
const Row* byComponent(const QString& component) { return index().components.value(component, nullptr); }
const Row* byHover(int hover) { return index().hovers.value(hover, nullptr); }
const Row* byPropertyId(const QString& id) { return index().propertyIds.value(id, nullptr); }

// number counts within the component type, so 31 means a different control for a button, a label
// and an image; the type has to choose the accessor.
Control* control(const TForm3& form, const Row& row) {
  switch (row.type) {
    case Component::SpeedButton: return form.speedButton(row.number);
    case Component::Label: return form.label(row.number);
    case Component::Image: return form.image(row.number);
    case Component::Shape: return form.shape(row.number);
  }
  return nullptr;
}

// button3 leads to button4. The last member has no successor, as no row of the family has the next
// index, so button20 gives nullptr.
const Row* nextInFamily(const Row& row) {
  if (row.index < 1) return nullptr;
  for (const Row& r : rows())
    if (r.family == row.family && r.index == row.index + 1) return &r;
  return nullptr;
}

// These go by component type, not family, so decoration, tool and window pictures all count as
// pictures.
bool isPicture(const Row& row) { return row.type == Component::Image; }
bool isTitle(const Row& row) { return row.type == Component::Label; }
bool isButton(const Row& row) { return row.type == Component::SpeedButton; }

// Takes the menu numbers set in row(): buttons give N4, pictures N7 and titles N29. A frame has 0
// and gets an empty name, which a caller has to expect.
QString moveItemName(const Row& row) {
  switch (row.menu) {
    case 1: return QStringLiteral("N4");
    case 3: return QStringLiteral("N7");
    case 4: return QStringLiteral("N29");
  }
  return QString();
}

}  // namespace ControlSections
