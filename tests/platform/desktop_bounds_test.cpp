// The monitors' work areas: what the desktop's panels leave of each monitor,
// told by the struts of the panels' windows in the X screen's coordinates.
#include <gtest/gtest.h>

#include "platform/desktop_bounds.h"

namespace desktop_bounds_test {

using Edge = WindowManager::Strut::Edge;

TEST(DesktopBounds, EachMonitorLosesOnlyTheStripsThatReachIntoIt) {
  // Two monitors side by side: 1280x800 at 0,0 and 1024x768 at 1280,0 (an X
  // screen of 2304x800).
  const QRect left(0, 0, 1280, 800), right(1280, 0, 1024, 768);
  const struct {
    const char* name;
    QList<WindowManager::Strut> struts;
    QRect left, right;
  } cases[] = {
      {"no panel", {}, left, right},
      {"a top panel across the X screen",
       {{Edge::Top, QRect(0, 0, 2304, 32)}},
       QRect(0, 32, 1280, 768),
       QRect(1280, 32, 1024, 736)},
      {"a top panel on each monitor",
       {{Edge::Top, QRect(0, 0, 1280, 32)}, {Edge::Top, QRect(1280, 0, 1024, 28)}},
       QRect(0, 32, 1280, 768),
       QRect(1280, 28, 1024, 740)},
      {"a top panel on the left monitor only",
       {{Edge::Top, QRect(0, 0, 1280, 32)}},
       QRect(0, 32, 1280, 768),
       right},
      {"a bottom panel along the taller monitor's foot, below the other",
       {{Edge::Bottom, QRect(0, 770, 1280, 30)}},
       QRect(0, 0, 1280, 770),
       right},
      {"a bottom panel across the X screen reaches the shorter monitor",
       {{Edge::Bottom, QRect(0, 760, 2304, 40)}},
       QRect(0, 0, 1280, 760),
       QRect(1280, 0, 1024, 760)},
      {"a dock at the left edge and one at the right",
       {{Edge::Left, QRect(0, 0, 64, 800)}, {Edge::Right, QRect(2254, 0, 50, 800)}},
       QRect(64, 0, 1216, 800),
       QRect(1280, 0, 974, 768)},
      {"a strut that would leave nothing leaves the monitor whole",
       {{Edge::Left, QRect(0, 0, 1400, 800)}},
       left,
       QRect(1400, 0, 904, 768)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DesktopBounds::areaLeftBy(left, c.struts), c.left);
    EXPECT_EQ(DesktopBounds::areaLeftBy(right, c.struts), c.right);
  }
}

TEST(DesktopBounds, AWindowIsKeptWithinAnAreaMovedAsLittleAsItTakes) {
  const QRect area(0, 32, 1280, 768);
  const struct {
    QRect frame;
    QPoint kept;
  } cases[] = {
      {QRect(188, 50, 470, 56), QPoint(188, 50)},      // inside: where it is
      {QRect(188, 0, 470, 56), QPoint(188, 32)},       // under the panel: below it
      {QRect(-40, -63, 470, 56), QPoint(0, 32)},       // up and left of the area
      {QRect(1000, 780, 470, 56), QPoint(810, 744)},   // past the right and bottom
      {QRect(100, 100, 2000, 900), QPoint(0, 32)},     // larger: its corner inside
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopBounds::keptWithin(c.frame, area), c.kept) << c.frame.x();
  EXPECT_EQ(DesktopBounds::keptWithin(QRect(5, 6, 10, 10), QRect()), QPoint(5, 6));
}

}  // namespace desktop_bounds_test
