#pragma once
// The one table of the main window's editable controls: the 48 buttons, the
// 49 titles, the 58 pictures that carry the picture menu (Image3..Image37,
// Image39..Image61; the title bar picture Image38 has a menu of its own) and
// the five decoration frames. Each row names the control's project section
// (lower case, compared exactly), its component on TForm3, its family, its
// entry in HoverFlags and, for pictures, its kind and default `picture` /
// `picture2`.
//
// Every routine that works on "each control of a family" walks these rows.
// A new column is a member of Row with a default value, set where the rows
// are made (control_sections.cpp); there is no second table.
#include <QString>
#include <vector>

class Control;
class TForm3;

namespace ControlSections {

// The component type a row names (SpeedButton<n>, Label<n>, Image<n>, Shape<n>).
enum class Component { SpeedButton, Label, Image, Shape };

enum class Family {
  MainButton,         // sbutton1..10: SpeedButton1..10
  SubButton,          // button1..20: SpeedButton11..30
  ToolButton,         // SpeedButton31..48
  MainTitle,          // slabel1..10: Label1..10
  SubTitle,           // label1..20: Label11..30
  ToolTitle,          // Label31..49
  DecorationPicture,  // pic1..5: Image3..7
  MainPicture,        // spicture1..10: Image8..17
  SubPicture,         // picture1..20: Image18..37
  ToolPicture,        // the tool pictures, the start and page-number pictures
  WindowPicture,      // captionpic, allpic, changeforpic, rimforpic
  Frame,              // shape1..5: Shape2..6
};

// What a mouse move over a picture does besides selecting it.
enum class PictureKind {
  None,        // not a picture
  Decoration,  // drags windows at play time, re-arms the hover sound
  Hover,       // shows its hover picture (`picture2`) and plays `sound2`
  WindowDrag,  // no hover look; drags windows at play time
};

struct Row {
  QString section;    // "spicture3"
  QString component;  // "Image10"
  Component type = Component::Image;
  int number = 0;        // component number: 10 for Image10
  Family family = Family::ToolButton;
  int index = 0;         // number within a main or sub family (1..20); 0 for the others
  int hover = -1;        // HoverFlags entry; -1 for none
  // Property commands of the button, picture and title menus:
  // - the delete's size (titles: and `autosize`) and, for pictures, the size
  //   "自动大小" off falls back to when the section lacks `height` / `width`;
  int resetHeight = 0, resetWidth = 0;
  bool resetAutoSize = false;
  int fallbackHeight = 0, fallbackWidth = 0;
  // - "手形鼠标" and the sound commands cover it (48 buttons, 47 pictures,
  //   48 titles);
  bool cursorAndSounds = false;
  // - "加入图像": GIF offered; restoring the default shows it at once;
  bool gifFilter = false;
  bool restoreShows = false;
  // - a title's or button's default caption (written by its delete).
  QString defaultCaption;
  PictureKind pictureKind = PictureKind::None;
  QString picture;    // default `picture` of a picture (what the palette writes)
  QString picture2;   // default `picture2` (hover picture)
  // The popup menu of the control on TForm3: 1 buttons, 3 pictures, 4 titles;
  // 0 for the frames, whose right click opens the frame dialog.
  int menu = 0;
  // One of the 30 pictures whose hover picture "图像转换" sets (it writes
  // `picture2` as the default above when none is chosen).
  bool hoverPictureCommand = false;
  // The id the property dialog TForm4 knows the control by (its caption):
  // the section, with a capital first letter for sbutton, button, slabel and
  // pic ("Sbutton3", "Button7", "Slabel1", "Pic2") and "PageButton1".."4" for
  // pagebutton1..4; empty for the frames, which have no property dialog.
  QString propertyId;
};

// Every row: buttons, titles, pictures, frames, each in component order.
const std::vector<Row>& rows();

// The row of an exact section name ("Picture1" matches nothing), a component
// name, or a HoverFlags entry; nullptr when there is none.
const Row* bySection(const QString& section);
const Row* byComponent(const QString& component);
const Row* byHover(int hover);
// The row of a property dialog id, compared exactly ("sbutton1" matches nothing).
const Row* byPropertyId(const QString& id);

// The row's component on the main window (nullptr when the window lacks it).
Control* control(const TForm3& form, const Row& row);

// The next higher control of a numbered family (sbutton3 -> sbutton4, pic2 ->
// pic3); nullptr for the top one and for controls outside a numbered family.
const Row* nextInFamily(const Row& row);

bool isPicture(const Row& row);
bool isTitle(const Row& row);
bool isButton(const Row& row);

// The control's "移动" item name on TForm3's menus: "N4" (buttons), "N7"
// (pictures), "N29" (titles); empty for the frames.
QString moveItemName(const Row& row);

}  // namespace ControlSections
