#pragma once
// How much a web page asks of Qt's rich text, measured before Qt reads it.
// Qt's HTML reader and its layout are built for pages people write, not for
// any page at all: the reader's work per element grows with how deeply the
// element lies (20,000 nested elements take it minutes), the layout recurses
// into nested tables and lists (a few thousand overflow the stack), and a
// table's contents are laid out again for every table around it, so 20 nested
// tables, or a few thousand cells 8 tables deep, hold the program for minutes.
//
// The measure reads the page as Qt's reader builds its tree: which tags open
// an element, which end one (a closing tag ends the nearest open element of
// its name and all within it), which next tag ends the one before (a
// paragraph, a list item, a table cell or row, a definition term), which tags
// hold nothing ("br", "hr", "img", "meta", or one written "<x/>"), and what
// quotes, comments and character references hide. Where the tree Qt builds
// could be deeper than the one measured (a tag name written with a character
// reference), it counts the deeper one: the measure is never below Qt's.
#include <QStringView>
#include <QtGlobal>

struct PageMeasure {
  enum class Verdict {
    Ok,
    TooDeep,      // more elements open at once than kDepthLimit
    TablesTooLarge  // its tables' layout work above kTableWorkLimit
  };

  // No page a person writes nests a hundred elements.
  static constexpr int kDepthLimit = 100;
  // The layout work of a page's tables: every character and element inside
  // tables, and every slot of each table's grid of rows and columns (an
  // element or slot counts as 32 characters), each times 2 to the power of
  // the number of tables it lies in. A page of 64,000 table cells, or 100,000
  // characters in cells 4 tables deep, takes a few seconds to lay out.
  static constexpr qint64 kTableWorkLimit = qint64(1) << 22;

  Verdict verdict = Verdict::Ok;
  int depth = 0;          // the most elements open at once
  int tableDepth = 0;     // the most tables open at once
  qint64 tableWork = 0;   // see kTableWorkLimit

  // The measure of `html`, read no further than to its verdict.
  static PageMeasure of(QStringView html);
};
