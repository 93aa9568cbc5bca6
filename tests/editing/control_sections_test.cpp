/*
 * Checks the table behind rows(), which ties each section name of the project file to a main
 * window component, a hover entry and default pictures. The first three tests need no window: they
 * count the families, look for duplicates and compare chosen rows with literal values. The last
 * one builds the main window and resolves each row to a real control. The lookups by section,
 * component and hover entry return pointers, with nullptr for a name the table does not hold.
 */
#include "editing/control_sections.h"

#include <gtest/gtest.h>

#include <QSet>

#include "platform/controls.h"
#include "player/main_window.h"
#include "support/fake_services.h"

namespace control_sections_test {

using namespace ControlSections;

// Takes a plain function pointer, so a lambda passed here must capture nothing.
int countOf(bool (*test)(const Row&)) {
  int n = 0;
  for (const Row& r : rows()) n += test(r) ? 1 : 0;
  return n;
}

// The counts are exact, so adding or removing a row of a family means changing its number here.
TEST(ControlSectionsTest, EveryFamilyIsComplete) {
  EXPECT_EQ(countOf(isButton), 48);
  EXPECT_EQ(countOf(isTitle), 49);
  EXPECT_EQ(countOf(isPicture), 58);
  EXPECT_EQ(countOf([](const Row& r) { return r.type == Component::Shape; }), 5);
  EXPECT_EQ(bySection("picforcaption"), nullptr);  // the title bar picture has its own menu
  EXPECT_EQ(byComponent("Image38"), nullptr);
}

TEST(ControlSectionsTest, SectionsComponentsAndHoverEntriesAreUnique) {
  QSet<QString> sections, components;
  QSet<int> hovers;
  for (const Row& r : rows()) {
    EXPECT_EQ(r.section, r.section.toLower()) << r.section.toStdString();
    EXPECT_FALSE(sections.contains(r.section)) << r.section.toStdString();
    EXPECT_FALSE(components.contains(r.component)) << r.component.toStdString();
    sections.insert(r.section);
    components.insert(r.component);
    // A negative hover means no entry and is shared by several rows, such as pagebutton1 and
    // seebutton, so it must not reach the duplicate check.
    if (r.hover < 0) continue;
    EXPECT_FALSE(hovers.contains(r.hover)) << r.hover;
    hovers.insert(r.hover);
  }
  // Entries 0..94 belong to the main window; 95 and 96 are the about window's titles.
  for (int i = 0; i <= 94; ++i) EXPECT_TRUE(hovers.contains(i)) << i;
  // The loop proves 0 to 94 are present; the size proves nothing else is. A row with hover 95
  // would make it 96.
  EXPECT_EQ(hovers.size(), 95);
}

TEST(ControlSectionsTest, RowsOutOfNumberOrder) {
  struct Case {
    const char* section;
    const char* component;
    int hover;
    const char* picture;
    const char* picture2;
  };
  // Component numbers cannot be worked out from section numbers: slabel10 is Label10, yet label1
  // is Label11 and spicture7 is Image14.
  const Case cases[] = {
      {"pagebutton1", "SpeedButton33", -1, "", ""},
      {"seebutton", "SpeedButton48", -1, "", ""},
      {"pagelabel1", "Label35", 93, "", ""},
      {"pageforlabel", "Label45", -1, "", ""},
      {"shellforlabel", "Label37", 77, "", ""},
      {"label1", "Label11", 47, "", ""},
      {"slabel10", "Label10", 76, "", ""},
      {"pagepic1", "Image43", 34, "\\DATA\\pic\\n3.bmp", "\\DATA\\pic\\n3.bmp"},
      {"minimizeforpic", "Image39", 30, "\\DATA\\pic\\minimize1.bmp", "\\DATA\\pic\\minimize2.bmp"},
      {"next1forpic", "Image51", 36, "\\DATA\\pic\\nn1.bmp", "\\DATA\\pic\\nn1.bmp"},
      {"changeforpic", "Image58", -1, "\\DATA\\pic\\change.jpg", "\\DATA\\pic\\change.jpg"},
      {"spicture7", "Image14", 6, "\\DATA\\pic\\s7.jpg", "\\DATA\\pic\\s7.jpg"},
      {"picture20", "Image37", 29, "\\DATA\\pic\\20.jpg", "\\DATA\\pic\\20.jpg"},
      {"pic3", "Image5", -1, "\\DATA\\pic\\pic.bmp", "\\DATA\\pic\\pic.bmp"},
      {"shape1", "Shape2", -1, "", ""},
  };
  for (const Case& c : cases) {
    const Row* r = bySection(c.section);
    ASSERT_NE(r, nullptr) << c.section;
    EXPECT_EQ(r->component, c.component) << c.section;
    EXPECT_EQ(r->hover, c.hover) << c.section;
    EXPECT_EQ(r->picture, c.picture) << c.section;
    EXPECT_EQ(r->picture2, c.picture2) << c.section;
    // Compares addresses, so both lookups must reach the very same row, not just an equal one.
    EXPECT_EQ(byComponent(c.component), r);
    if (c.hover >= 0) {
      EXPECT_EQ(byHover(c.hover), r);
    }
  }
  EXPECT_EQ(bySection("Picture1"), nullptr);  // exact, case-sensitive
  EXPECT_EQ(bySection("pageforpic")->pictureKind, PictureKind::WindowDrag);
  EXPECT_EQ(bySection("seepic")->pictureKind, PictureKind::Hover);
  EXPECT_EQ(bySection("pic5")->pictureKind, PictureKind::Decoration);
}

TEST(ControlSectionsTest, EveryRowNamesAComponentOfTheMainWindow) {
  // Declared before the form, so the fakes exist while it is built and outlive it.
  FakeServices fakes;
  TForm3 form;
  for (const Row& r : rows()) {
    Control* c = control(form, r);
    ASSERT_NE(c, nullptr) << r.component.toStdString();
    EXPECT_EQ(c->objectName(), r.component);
  }
}

}  // namespace control_sections_test
