// The preparations of the buttons', pictures' and titles' menus: right before
// a menu opens, the items that fit the control CurrentControlSection names
// are shown, the others hidden, and two picture items relabelled. Each menu
// is a table of rows (sections -> the state of each column of items); the
// section is compared exactly, and a section that no row names takes the
// last row. Items no column names are never touched here.
#include <QAction>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "editing/editing_state.h"
#include "player/main_window.h"

namespace {

// Keep leaves a column as the previous opening of the menu left it, so its visibility then depends
// on what was selected before.
enum State : char { On, Off, Keep };

using Column = std::vector<QAction* TForm3::*>;

// The states follow the order of the menu's column table. There must be one for each column,
// because apply() indexes them without a check.
struct Row {
  QStringList sections;  // empty: any other section
  std::vector<State> states;
  const char* n71Caption = nullptr;  // pictures' menu: caption of N71 (nullptr: as before)
  const char* n11Caption = nullptr;  // pictures' menu: caption of N11 (nullptr: as before)
};

// Counts from 1 up to and including last: numbered("sbutton", 10) gives "sbutton1" to "sbutton10".
QStringList numbered(const char* prefix, int last) {
  QStringList names;
  for (int n = 1; n <= last; ++n) names << QString::fromLatin1(prefix) + QString::number(n);
  return names;
}

QStringList names(std::initializer_list<const char*> list) {
  QStringList out;
  for (const char* n : list) out << QString::fromLatin1(n);
  return out;
}

// The first row that lists the section wins. The table must not be empty and its catch-all row
// must stay last, since back() is the fallback. The result refers into the table, which therefore
// has to outlive it; the tables here are static.
const Row& rowFor(const std::vector<Row>& rows, const QString& section) {
  for (const Row& r : rows)
    if (!r.sections.isEmpty() && r.sections.contains(section)) return r;
  return rows.back();
}

// Works column by column, so items in one column are shown or hidden together. For "formbutton"
// the states Off, Off, Off, On hide N1, N43 and N57 and show N83 and N85. Members that are still
// null are skipped.
void apply(TForm3& form, const std::vector<Column>& columns, const Row& row) {
  for (size_t c = 0; c < columns.size(); ++c) {
    if (row.states[c] == Keep) continue;
    for (QAction* TForm3::*member : columns[c])
      if (QAction* item = form.*member) item->setVisible(row.states[c] == On);
  }
}

// Captions are decoded as UTF-8 because the tables hold Chinese text.
void setCaption(QAction* item, const char* caption) {
  if (item && caption) item->setText(QString::fromUtf8(caption));
}

// --- the buttons' menu ---

const std::vector<Column>& buttonColumns() {
  // Pointers to members, not to actions: the table is built once, and the actions are read from
  // the form whenever a menu is prepared.
  static const std::vector<Column> columns = {
      {&TForm3::N1}, {&TForm3::N43}, {&TForm3::N57}, {&TForm3::N83, &TForm3::N85}};
  return columns;
}

// An unlisted section keeps N1 as it was and hides the other columns.
const std::vector<Row>& buttonRows() {
  static const std::vector<Row> rows = {
      {numbered("sbutton", 10), {On, On, Off, Off}},
      {names({"htm", "mail"}), {On, Off, Off, Off}},
      {names({"shell"}), {Off, Off, On, Off}},
      {names({"formbutton"}), {Off, Off, Off, On}},
      {numbered("button", 20) + numbered("pagebutton", 4) +
           names({"minimizeforbutton", "closeforbutton", "egis", "wall", "soft", "next1", "next2",
                  "aboutforbutton", "sysforbutton", "seebutton"}),
       {Off, Off, Off, Off}},
      {{}, {Keep, Off, Off, Off}},
  };
  return rows;
}

// --- the pictures' menu ---

const std::vector<Column>& pictureColumns() {
  // N11 stands in no column: it is relabelled by its row but its visibility is left alone.
  static const std::vector<Column> columns = {
      {&TForm3::N24},
      {&TForm3::N56},
      {&TForm3::N27, &TForm3::N26, &TForm3::N81, &TForm3::N25},
      {&TForm3::N71},
      {&TForm3::N58},
      {&TForm3::N68, &TForm3::N86}};
  return columns;
}

// Every row gives N11 a caption, because the text stays on the action between openings: without it
// "自动居中" from "allpic" would still show on the next picture. N71 needs a caption just in the two
// rows that show it. As an example, "spicture3" shows N24, N56 and the N27 group and hides N71,
// N58, N68 and N86.
const std::vector<Row>& pictureRows() {
  static const char* const kTransparent = "透明";
  static const std::vector<Row> rows = {
      {numbered("spicture", 10) + names({"htmforpic", "mailforpic"}), {On, On, On, Off, Off, Off}, nullptr,
       kTransparent},
      {numbered("picture", 20), {Off, Off, On, Off, Off, Off}, nullptr, kTransparent},
      {names({"minimizeforpic", "closeforpic", "pagepic1", "pagepic2", "pagepic3", "pagepic4", "egisforpic",
              "softforpic", "next1forpic", "next2forpic", "aboutforpic", "sysforpic", "seepic", "picforcaption"}),
       {Off, On, On, Off, Off, Off}, nullptr, kTransparent},
      {names({"shellforpic"}), {Off, On, On, Off, On, Off}, nullptr, kTransparent},
      {names({"formpic"}), {Off, On, On, Off, Off, On}, nullptr, kTransparent},
      {numbered("pic", 5) + names({"wallforpic", "captionpic", "rimforpic"}), {Off, Off, Off, Off, Off, Off},
       nullptr, kTransparent},
      {names({"allpic"}), {Off, Off, Off, Off, Off, Off}, nullptr, "自动居中"},
      {names({"pageforpic"}), {Off, Off, Off, On, Off, Off}, "页数设置", kTransparent},
      {names({"changeforpic"}), {Off, Off, Off, On, Off, Off}, "图片转变设置", kTransparent},
      {{}, {Keep, Keep, On, Off, Off, Off}, nullptr, kTransparent},
  };
  return rows;
}

// --- the titles' menu ---

const std::vector<Column>& titleColumns() {
  static const std::vector<Column> columns = {
      {&TForm3::N31}, {&TForm3::N34, &TForm3::N36, &TForm3::N37}, {&TForm3::N59}, {&TForm3::N82, &TForm3::N87}};
  return columns;
}

// "slabel2" shows N31 and the group N34, N36 and N37, and hides N59, N82 and N87. "pageforlabel"
// needs a row of its own because the catch-all would show the N34 group.
const std::vector<Row>& titleRows() {
  static const std::vector<Row> rows = {
      {numbered("slabel", 10) + names({"htmforlabel", "mailforlabel"}), {On, On, Off, Off}},
      {names({"shellforlabel"}), {Off, On, On, Off}},
      {names({"formlabel"}), {Off, On, Off, On}},
      {names({"pageforlabel"}), {Off, Off, Off, Off}},
      {numbered("label", 20) + numbered("pagelabel", 4) +
           names({"minimizeforlabel", "closeforlabel", "egisforlabel", "wallforlabel", "softforlabel",
                  "next1forlabel", "next2forlabel", "aboutforlabel", "sysforlabel", "seelabel"}),
       {Off, On, Off, Off}},
      {{}, {Keep, On, Off, Off}},
  };
  return rows;
}

}  // namespace

// CurrentControlSection must already name the control the menu is for, since it is the one input
// to the choice of row.
void TForm3::PopupMenu1Change() { apply(*this, buttonColumns(), rowFor(buttonRows(), CurrentControlSection)); }

// The row is looked up once and used for both the visibility and the two captions, so they cannot
// disagree.
void TForm3::PopupMenu3Change() {
  const Row& row = rowFor(pictureRows(), CurrentControlSection);
  apply(*this, pictureColumns(), row);
  setCaption(N71, row.n71Caption);
  setCaption(N11, row.n11Caption);
}

void TForm3::PopupMenu4Change() { apply(*this, titleColumns(), rowFor(titleRows(), CurrentControlSection)); }
