#pragma once
// The control sections of a loader run, in the fixed order of the run: each
// item names its family, its section and its component, and carries what its
// family's step needs (defaults of height and width, show rule, variant).
#include <QString>
#include <vector>

#include "project/display_rules.h"
#include "project/picture_sections.h"
#include "project/shape_sections.h"

class Label;
class SpeedButton;

struct LoadItem {
  enum Family { Button, Title, Picture, Frame };
  Family family = Button;
  QString section;
  SpeedButton* button = nullptr;  // Button
  Label* label = nullptr;         // Title
  PictureMember picture;          // Picture
  ShapeMember shape;              // Frame
  int defaultHeight = 40;         // Title
  int defaultWidth = 80;          // Title
  ShowRule rule;                  // Button, Title
};
using LoadItems = std::vector<LoadItem>;

// Steps 3 and 4: the window-adjust tool controls (formpic, formlabel,
// formbutton) and the second ones (seepic, seelabel, seebutton).
LoadItems WindowAdjustItems();
// Step 6 and 7: the about window's link titles (mailii, htmii), then the frames
// of the about and settings windows (form14shape, form15shape).
LoadItems AboutTitleAndFrameItems();
// Step 8: ok2, ok, soft2.
LoadItems DialogButtonItems();
// Step 10: the tool controls of the main window, in the order of the run.
LoadItems ToolItems();
// Steps 11 to 20: sub titles, main titles, sub pictures, main pictures,
// decoration pictures, the main window frame, decoration frames, page buttons,
// sub buttons, main buttons.
LoadItems FamilyItems();
