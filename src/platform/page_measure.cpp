// The rules below follow Qt 6.4.2 (the version Debian 12 ships): its HTML
// reader (which tags open, end and hold what) and the document it builds
// from the reader's tree (where tables go). The tests set each case's page
// into a QTextDocument and check that the measure is never below the nesting
// of the tables and lists Qt builds, so a Qt that builds deeper shows there.
#include "platform/page_measure.h"

#include <QString>
#include <algorithm>
#include <vector>

namespace {

// What an element is to the tree: the kinds the reader has rules for.
enum class Kind : quint8 {
  Other,
  P,
  Li,
  Cell,     // td, th
  Row,      // tr
  Table,
  Section,  // thead, tbody, tfoot
  Caption,
  Head,
  Body,     // body, qt
  Dl,
  Dt,
  Dd,
  Empty,    // br, hr, img, meta: never hold anything
};

// How Qt's element table displays an element. A paragraph ends the paragraph
// it lies in when only inline, table and hidden elements lie between them.
enum class Display : quint8 { Inline, Block, Table, Hidden };

struct Tag {
  const char* name;
  Kind kind;
  Display display;
};

// The elements Qt knows with a kind or a display of their own; any other name
// (an unknown one too) is an inline element of no kind.
constexpr Tag kTags[] = {
    {"blockquote", Kind::Other, Display::Block},  {"body", Kind::Body, Display::Block},
    {"br", Kind::Empty, Display::Inline},         {"caption", Kind::Caption, Display::Block},
    {"center", Kind::Other, Display::Block},      {"dd", Kind::Dd, Display::Block},
    {"div", Kind::Other, Display::Block},         {"dl", Kind::Dl, Display::Block},
    {"dt", Kind::Dt, Display::Block},             {"h1", Kind::Other, Display::Block},
    {"h2", Kind::Other, Display::Block},          {"h3", Kind::Other, Display::Block},
    {"h4", Kind::Other, Display::Block},          {"h5", Kind::Other, Display::Block},
    {"h6", Kind::Other, Display::Block},          {"head", Kind::Head, Display::Hidden},
    {"hr", Kind::Empty, Display::Block},          {"img", Kind::Empty, Display::Inline},
    {"li", Kind::Li, Display::Block},             {"link", Kind::Other, Display::Hidden},
    {"meta", Kind::Empty, Display::Hidden},       {"ol", Kind::Other, Display::Block},
    {"p", Kind::P, Display::Block},               {"pre", Kind::Other, Display::Block},
    {"qt", Kind::Body, Display::Block},          {"script", Kind::Other, Display::Hidden},
    {"style", Kind::Other, Display::Hidden},      {"table", Kind::Table, Display::Table},
    {"tbody", Kind::Section, Display::Table},     {"td", Kind::Cell, Display::Block},
    {"tfoot", Kind::Section, Display::Table},     {"th", Kind::Cell, Display::Block},
    {"thead", Kind::Section, Display::Table},     {"title", Kind::Other, Display::Hidden},
    {"tr", Kind::Row, Display::Table},            {"ul", Kind::Other, Display::Block},
};

// Each element or grid slot in a table counts as this many characters.
constexpr qint64 kElementWork = 32;
// Qt bounds a cell's column span so.
constexpr int kMaxColumnSpan = 20480;
// Sums and products stop here (the limits are far below).
constexpr qint64 kWorkCap = qint64(1) << 60;

qint64 times(qint64 a, qint64 b) {
  if (a <= 0 || b <= 0) return 0;
  return a > kWorkCap / b ? kWorkCap : a * b;
}

// What a character or element costs inside `tables` tables.
qint64 weight(int tables) { return tables <= 0 ? 0 : qint64(1) << std::min(tables, 40); }

struct Element {
  QString name;
  Kind kind = Kind::Other;
  bool block = false;   // a block element, not hidden
  bool hidden = false;  // hidden, or within a hidden element
  // Its name holds a character reference by name, whose character is not
  // known here: its closing tag cannot be told.
  bool unsure = false;
  // A table's grid: rows, the most columns of a row, the last row's columns.
  qint64 rows = 0;
  qint64 columns = 0;
  qint64 rowColumns = 0;
  // A table's tables that ended outside any of its cells, and the tables
  // those kept: what follows them still lies in them (see truncate()).
  int kept = 0;
};

// A word of a tag (name, attribute or value) as the reader reads it.
struct Word {
  QString text;
  bool unsure = false;  // holds a character reference by name
};

class Scanner {
 public:
  explicit Scanner(QStringView html) : t_(html), len_(html.size()) {}

  PageMeasure run() {
    while (pos_ < len_ && !done()) {
      const QChar c = t_[pos_++];
      if (c == u'<')
        tag();
      else if (tables_ > 0)
        addWork(weight(tables_));
    }
    if (!done()) truncate(0);  // the tables still open end with the page
    return result_;
  }

 private:
  bool done() const { return result_.verdict != PageMeasure::Verdict::Ok; }
  bool hasPrefix(QChar c) const { return pos_ < len_ && t_[pos_] == c; }

  void eatSpace() {
    while (pos_ < len_ && t_[pos_].isSpace() && t_[pos_] != QChar::ParagraphSeparator) ++pos_;
  }

  void tag() {
    eatSpace();
    if (hasPrefix(u'!')) return declaration();
    if (hasPrefix(u'/')) return closingTag();
    openingTag();
  }

  // "<!--" to "-->", or "<!" to ">". Qt's reader takes "<!-" followed by
  // anything for the start of a comment.
  void declaration() {
    ++pos_;
    if (pos_ + 1 < len_ && t_[pos_] == u'-') {
      pos_ += 2;
      const qsizetype end = t_.indexOf(u"-->", pos_);
      pos_ = end >= 0 ? end + 3 : len_;
      return;
    }
    skipPast(u'>');
  }

  void skipPast(QChar c) {
    while (pos_ < len_)
      if (t_[pos_++] == c) return;
  }

  // A character reference after "&": a known number gives its character;
  // a name gives the character Qt's table has for it, unknown here; anything
  // else is the "&" alone.
  void reference(Word& word) {
    const qsizetype recover = pos_;
    qsizetype length = 0;
    bool broken = false;
    while (pos_ < len_) {
      const QChar c = t_[pos_++];
      if (c.isSpace() || pos_ - recover > 9) {
        broken = true;
        break;
      }
      if (c == u';') break;
      ++length;
    }
    if (!broken && length > 0) {
      QStringView entity = t_.mid(recover, length);
      if (entity.size() > 1 && entity.at(0) == u'#') {
        entity = entity.mid(1);
        int base = 10;
        if (entity.at(0).toLower() == u'x') {
          entity = entity.mid(1);
          base = 16;
        }
        bool ok = false;
        const uint code = entity.toUInt(&ok, base);
        if (ok) {
          // Qt maps 0x80..0x9f through Windows-1252 (never to a tag's letters).
          if ((code >= 0x80 && code < 0xa0) || code > 0x10ffff)
            word.unsure = true;
          else
            word.text += QStringView{QChar::fromUcs4(code)}.toString();
          return;
        }
      } else {
        word.unsure = true;
      }
    }
    pos_ = recover;
    word.text += u'&';
  }

  Word word() {
    Word w;
    if (hasPrefix(u'"')) {
      ++pos_;
      while (pos_ < len_) {
        const QChar c = t_[pos_++];
        if (c == u'"') break;
        if (c == u'&')
          reference(w);
        else
          w.text += c;
      }
    } else if (hasPrefix(u'\'')) {
      ++pos_;
      while (pos_ < len_) {
        const QChar c = t_[pos_++];
        if (c == u'\'' && t_[pos_ - 2] != u'\\') break;  // a quote after a backslash is part of the word
        w.text += c;
      }
    } else {
      while (pos_ < len_) {
        const QChar c = t_[pos_++];
        if (c == u'>' || (c == u'/' && hasPrefix(u'>')) || c == u'<' || c == u'=' || c.isSpace()) {
          --pos_;
          break;
        }
        if (c == u'&')
          reference(w);
        else
          w.text += c;
      }
    }
    return w;
  }

  // A closing tag ends the nearest open element of its name and every one
  // within it; one that names no open element is passed over.
  void closingTag() {
    ++pos_;
    const Word w = word();
    const QString name = w.text.toLower().trimmed();
    skipPast(u'>');
    if (w.unsure || name.isEmpty()) return;
    for (auto i = qsizetype(open_.size()); i-- > 0;) {
      // An element whose name is not known could be the one it ends: ending
      // nothing is never less deep than Qt.
      if (open_[size_t(i)].unsure) return;
      if (open_[size_t(i)].name == name) return truncate(int(i));
    }
  }

  // The column span a cell's attributes give it, as Qt applies them.
  int attributes() {
    int span = 1;
    while (pos_ < len_) {
      eatSpace();
      if (hasPrefix(u'>') || hasPrefix(u'/')) break;
      const QString key = word().text.toLower();
      if (key.isEmpty()) break;
      Word value{QStringLiteral("1")};
      eatSpace();
      if (hasPrefix(u'=')) {
        ++pos_;
        eatSpace();
        value = word();
      }
      if (value.text.isEmpty() || key != QLatin1String("colspan")) continue;
      bool ok = false;
      const int n = value.text.toInt(&ok);
      if (value.unsure)
        span = kMaxColumnSpan;
      else if (ok)
        span = std::clamp(n, 1, kMaxColumnSpan);
    }
    return span;
  }

  void openingTag() {
    const Word w = word();
    Element e;
    e.name = w.text.toLower();
    e.unsure = w.unsure;
    Display display = Display::Inline;
    if (!e.unsure)
      for (const Tag& tag : kTags)
        if (e.name == QLatin1String(tag.name)) {
          e.kind = tag.kind;
          display = tag.display;
        }
    const int span = pos_ < len_ && t_[pos_].isSpace() ? attributes() : 1;

    truncate(parentFor(e));
    if (done()) return;
    bool closed = false;  // "<x/>": holds nothing
    while (pos_ < len_ && t_[pos_] != u'>') {
      if (t_[pos_] == u'/') closed = true;
      ++pos_;
    }
    ++pos_;
    // An element of no name holds only the text after it: later tags pass it by.
    if (e.name.isEmpty()) return;

    const Element* parent = open_.empty() ? nullptr : &open_.back();
    e.hidden = display == Display::Hidden || (parent && parent->hidden);
    e.block = display == Display::Block && !e.hidden;
    if (e.kind == Kind::Row) startRow();
    if (e.kind == Kind::Cell)
      if (Element* table = nearestTable()) table->rowColumns = std::min(table->rowColumns + span, kWorkCap);
    if (closed || e.kind == Kind::Empty) {
      addWork(times(kElementWork, weight(tables_ + (e.kind == Kind::Table ? 1 : 0))));
      return;
    }
    push(std::move(e));
  }

  // Where an element goes, as the count of open elements left
  // around it; a "td" cell outside any row and a row outside any table are
  // put into one made for them, as Qt's reader does ("th" gets none: it goes
  // up past every open element).
  int parentFor(const Element& e) {
    const Kind kind = e.kind;
    const auto within = [&](Kind k) {
      return std::any_of(open_.begin(), open_.end(), [&](const Element& o) { return o.kind == k; });
    };
    if (kind == Kind::Cell && e.name == u"td" && !within(Kind::Row)) {
      pushMade(Kind::Table, QStringLiteral("table"));
      pushMade(Kind::Row, QStringLiteral("tr"));
    }
    if (kind == Kind::Row && !within(Kind::Table)) pushMade(Kind::Table, QStringLiteral("table"));
    int p = int(open_.size());
    if (kind == Kind::P) {
      int q = p;
      while (q > 0 && !open_[size_t(q - 1)].block) --q;
      if (q > 0 && open_[size_t(q - 1)].kind == Kind::P) p = q;
    }
    // A paragraph or list item right in another is its sibling.
    if ((kind == Kind::P || kind == Kind::Li) && p > 0 && open_[size_t(p - 1)].kind == kind) --p;
    while (p > 0 && !allowedIn(kind, open_[size_t(p - 1)].kind)) --p;
    return p;
  }

  // Where an element may lie; past any other, the reader goes up.
  static bool allowedIn(Kind kind, Kind parent) {
    switch (kind) {
      case Kind::Cell: return parent == Kind::Row;
      case Kind::Row: return parent == Kind::Table || parent == Kind::Section;
      case Kind::Section:
      case Kind::Caption: return parent == Kind::Table;
      case Kind::Body: return parent != Kind::Head;
      case Kind::Dt: return parent == Kind::Dl;
      case Kind::Dd: return parent == Kind::Dl || parent == Kind::Dt;
      default: return true;
    }
  }

  // An element the reader makes takes nothing from the one around it: in a
  // hidden element it is shown, and the elements in it are too.
  void pushMade(Kind kind, const QString& name) {
    if (done()) return;
    Element e;
    e.name = name;
    e.kind = kind;
    if (kind == Kind::Row) startRow();
    push(std::move(e));
  }

  void push(Element e) {
    if (done()) return;
    if (e.kind == Kind::Table) {
      ++tables_;
      result_.tableDepth = std::max(result_.tableDepth, tables_);
    }
    open_.push_back(std::move(e));
    result_.depth = std::max(result_.depth, int(open_.size()) + kept_);
    if (result_.depth > PageMeasure::kDepthLimit) {
      result_.verdict = PageMeasure::Verdict::TooDeep;
      return;
    }
    addWork(times(kElementWork, weight(tables_)));
  }

  // Ends the open elements past the first `count`; a table ended adds the
  // work of its grid.
  //
  // Qt's document puts what follows a table where the table around it has
  // its next cell. A table that ends outside any cell of the table around it
  // (right in the table, a row or a section, as "<td></tr><td>" makes one)
  // may have no next cell there: what follows then stays in the last cell of
  // the table that ended, and the next such table goes in there too, one
  // deeper each time. Such a table stays counted until the table around it
  // ends.
  void truncate(int count) {
    while (int(open_.size()) > count && !done()) {
      const Element e = std::move(open_.back());
      open_.pop_back();
      if (e.kind != Kind::Table) continue;
      const qint64 grid = times(e.rows, std::max(e.columns, e.rowColumns));
      addWork(times(times(grid, kElementWork), weight(tables_)));
      if (Element* around = tableAroundOutsideCells()) {
        around->kept += 1 + e.kept;
        ++kept_;
      } else {
        tables_ -= 1 + e.kept;
        kept_ -= e.kept;
      }
    }
  }

  // The nearest open table when no cell lies between it and the end of the
  // open elements.
  Element* tableAroundOutsideCells() {
    for (auto i = open_.size(); i-- > 0;) {
      if (open_[i].kind == Kind::Cell) return nullptr;
      if (open_[i].kind == Kind::Table) return &open_[i];
    }
    return nullptr;
  }

  Element* nearestTable() {
    for (auto i = open_.size(); i-- > 0;)
      if (open_[i].kind == Kind::Table) return &open_[i];
    return nullptr;
  }

  void startRow() {
    Element* table = nearestTable();
    if (!table) return;
    table->columns = std::max(table->columns, table->rowColumns);
    table->rowColumns = 0;
    table->rows = std::min(table->rows + 1, kWorkCap);
  }

  void addWork(qint64 work) {
    result_.tableWork = std::min(result_.tableWork + work, kWorkCap);
    if (result_.tableWork > PageMeasure::kTableWorkLimit && !done())
      result_.verdict = PageMeasure::Verdict::TablesTooLarge;
  }

  QStringView t_;
  qsizetype len_;
  qsizetype pos_ = 0;
  std::vector<Element> open_;
  int tables_ = 0;  // the open tables and the tables they keep
  int kept_ = 0;    // the tables kept (Element::kept) by the open ones
  PageMeasure result_;
};

}  // namespace

PageMeasure PageMeasure::of(QStringView html) { return Scanner(html).run(); }
