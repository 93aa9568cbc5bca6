// The measure of a web page before Qt reads it: how deep Qt's reader will
// nest its elements, and what its tables will cost to lay out.
#include <gtest/gtest.h>

#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

#include "platform/page_measure.h"

namespace page_measure_test {

// Compares PageMeasure::of with the document Qt really builds. nestingQtBuilds loads a page into a
// QTextDocument and reads back how its tables, frames and lists nest, with tablesWithin walking
// the frame tree. The first two tests hand each page to both sides and require the measure to be
// at least as deep as Qt's result; the first also fixes the exact measure, the second Qt's exact
// nesting. The last test checks verdicts alone, without Qt, on pages around and far beyond the
// limits.
QString repeated(const QString& part, int times) { return part.repeated(times); }

// How deep the document Qt builds of a page nests: its tables within tables,
// and its frames and list levels around a paragraph (each at least one
// element of the page).
struct QtNesting {
  int tables = 0;
  // Taken from the deepest single paragraph, where a table counts as one of the frames. Two lists
  // nested in one cell give 2 + 1 = 3, with tables at 1.
  int depth = 0;
};

// Does not count the frame it is given, so the root frame of a page without tables yields 0. A
// frame that is no table adds nothing itself but is still searched, and siblings compete for the
// maximum instead of adding up.
int tablesWithin(const QTextFrame* frame) {
  int most = 0;
  for (const QTextFrame* child : frame->childFrames())
    most = std::max(most, (qobject_cast<const QTextTable*>(child) ? 1 : 0) + tablesWithin(child));
  return most;
}

QtNesting nestingQtBuilds(const QString& html) {
  QTextDocument document;
  document.setHtml(html);
  QtNesting nesting{tablesWithin(document.rootFrame()), 0};
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    int depth = block.textList() ? block.textList()->format().indent() : 0;
    // The walk stops at the root frame, the one without a parent, so text outside any table or
    // frame keeps only its list indent.
    for (const QTextFrame* f = QTextCursor(block).currentFrame(); f->parentFrame(); f = f->parentFrame()) ++depth;
    nesting.depth = std::max(nesting.depth, depth);
  }
  return nesting;
}

// The figures are exact, so a tag closed too early or too late shows. In "a closing tag ends all
// within" the first div and its three inline elements make 4; were they still open at the second
// div, it would be 5. In "nor ends one past it" </y> must leave y open, which makes z the third.
TEST(PageMeasure, CountsTheDepthAsQtsReaderNests) {
  const struct {
    const char* what;
    QString html;
    int depth;
  } cases[] = {
      {"nested blocks", "<html><body><div><div>x</div></div></body></html>", 4},
      {"closed siblings", "<div>a</div><div>b</div><div>c</div>", 1},
      {"a paragraph ends the one before", "<p>a<p>b<p>c", 1},
      {"and the inline elements in it", "<p><b><i>a<p><b><i>b<p>c", 3},
      {"a list item ends the one before", "<ul><li>a<li>b<li>c</ul>", 2},
      {"nested lists", "<ul><li>a<ul><li>b<ul><li>c</ul></ul></ul>", 6},
      {"a cell or row ends the one before", "<table><tr><td>a<td>b<tr><td>c<td>d</table>", 3},
      {"a cell outside a table gets one", "<td>x", 3},
      {"empty elements hold nothing", "<br><img src=a.png><hr><meta charset=utf-8>x", 0},
      {"nor does one written <x/>", "<span/><div/><b />x", 0},
      {"a closing tag ends all within", "<div><b><i><u>x</div><div>y", 4},
      {"names in any case", "<DIV><Div><div></div></DIV></div><div>", 3},
      {"a closing tag of nothing open", "<b></i></u><b>", 2},
      {"comments hide tags", "<!-- <div><div><div> --><!doctype html><div>", 1},
      {"so do quoted values", "<a title=\"<b><b><b>\" href='<i><i>'>x</a>", 1},
      {"a quote after a backslash", "<p title='\\'><b><b><b>'>x", 1},
      {"a number reference spells a tag", "<t&#100;>x<t&#x64;>y", 3},
      {"a name reference never ends one", "<x&amp;></x&amp;><x&amp;>", 2},
      {"nor ends one past it", "<y><x&amp;></y><z>", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PageMeasure m = PageMeasure::of(c.html);
    EXPECT_EQ(m.depth, c.depth);
    EXPECT_EQ(m.verdict, PageMeasure::Verdict::Ok);
    // Only a lower bound, since the measure counts elements and Qt's side counts frames and list
    // levels: three nested lists measure 6, a list and an item each, but are 3 levels to Qt.
    EXPECT_GE(m.depth, nestingQtBuilds(c.html).depth);
  }
}

// Pages whose tables and lists Qt builds in ways of its own; the nesting is
// what Qt builds of them, and the measure is never below it.
TEST(PageMeasure, IsNeverBelowTheNestingQtBuilds) {
  const struct {
    const char* what;
    QString html;
    // What Qt builds, not what the measure returns. In the last case the outer table and the three
    // after it nest 4 deep although each of the three is closed.
    int tables;
    int depth;
  } cases[] = {
      {"nested lists", "<ul><li>a<ol><li>b<ul><li>c</ul></ol></ul>", 0, 3},
      {"a list item right in a list", "<ul><ul><ul><li>x</ul></ul></ul>", 0, 3},
      {"nested tables", repeated("<table><tr><td>", 3) + "x" + repeated("</table>", 3), 3, 3},
      {"a list in a cell", "<table><tr><td><ul><li><ul><li>x</ul></ul></table>", 1, 3},
      {"a closing tag ends the tables within", "<table><tr><td><table><tr><td>x</table>y</table><td>z", 2, 2},
      {"a td outside a table gets one", "<div><td>x", 1, 1},
      {"a th outside a row gets none, so a td after it lies in it", "<div><th><td></div><thead><td>x", 2, 2},
      {"a section goes to its table", "<td><tbody><td>x", 2, 2},
      {"and so does a caption", "<td><caption><td>x", 2, 2},
      {"a table made in a hidden element shows", "<p><script><td colspan=3><p><thead><td>x", 2, 2},
      {"a body never lies in a head", "<head><qt><td><tfoot></head><td>x", 2, 2},
      {"a table ended outside a cell keeps what follows",
       "<td></tr><td>x" + repeated("</table><td>x", 4), 6, 6},
      {"and so does one ended in a row", "<table><tr><td>a</td></tr>" + repeated("<table><tr><td>x</table>", 3), 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QtNesting qt = nestingQtBuilds(c.html);
    // Pins Qt's own behaviour, so a Qt that nests these pages differently fails here even while
    // the measure still lies above it.
    EXPECT_EQ(qt.tables, c.tables);
    EXPECT_EQ(qt.depth, c.depth);
    const PageMeasure m = PageMeasure::of(c.html);
    EXPECT_GE(m.tableDepth, qt.tables);
    EXPECT_GE(m.depth, qt.depth);
  }
}

// The depth limit lies between 100 and 101 elements. Table cost is judged apart from it: 20 nested
// tables are only 60 elements deep, yet are refused, while 5 with a page of text pass. Spans count
// as well as cells: 200 rows of one cell spanning 20,480 columns make a grid of 4,096,000 places.
TEST(PageMeasure, RefusesPagesNoPersonWrites) {
  using V = PageMeasure::Verdict;
  const struct {
    const char* what;
    QString html;
    V verdict;
  } cases[] = {
      {"100 nested elements", repeated("<div>", 100) + "x", V::Ok},
      {"101", repeated("<div>", 101) + "x", V::TooDeep},
      {"101 unclosed inline elements", repeated("<font color=red>", 101) + "x", V::TooDeep},
      {"40,000 nested lists", repeated("<ul><li>", 40000) + "x", V::TooDeep},
      // Tables are refused long before they are 100 elements deep.
      {"3,000 nested tables", repeated("<table><tr><td>", 3000) + "x" + repeated("</td></tr></table>", 3000),
       V::TablesTooLarge},
      {"20,000 nested tables", repeated("<table><tr><td>", 20000), V::TablesTooLarge},
      {"a layout of tables 5 deep", repeated("<table width=100%><tr><td>menu</td><td>", 5) +
                                        repeated("<p>some text of the page</p>", 40) +
                                        repeated("</td></tr></table>", 5),
       V::Ok},
      {"20 nested tables", repeated("<table><tr><td>", 20) + "x", V::TablesTooLarge},
      {"20 tables each ended outside a cell", "<td></tr><td>x" + repeated("</table><td>x", 20), V::TablesTooLarge},
      {"2,000 cells 8 tables deep",
       repeated("<table><tr><td>", 8) + "<table>" + repeated("<tr>" + repeated("<td>x", 10), 200), V::TablesTooLarge},
      {"200 rows 20,480 columns wide", "<table>" + repeated("<tr><td colspan=20480>x", 200) + "</table>",
       V::TablesTooLarge},
      {"a column span read through a name reference", "<table>" + repeated("<tr><td colspan=\"2&nbsp;\">x", 200),
       V::TablesTooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PageMeasure::of(c.html).verdict, c.verdict);
  }
}

}  // namespace page_measure_test
