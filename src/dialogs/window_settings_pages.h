#pragma once
// The pages of the window settings dialog TForm5 as one table: a row per page
// with its section, components (by number), size-mode map, defaults and the
// order its keys are stored in. Filling, enabling, checking and storing are
// one routine each over the rows.
#include <QString>
#include <vector>

class Edit;
class IniFile;
class TForm5;

namespace WindowSettingsPages {

// The steps of a page's store, in the order the page writes its keys.
enum class Store {
  PictureChoice,   // "不使用背景": picture "false"; "使用背景": picture "true", picline
  Proportional,    // the scale box
  Visible,         // the show flag
  VisibleAtItem0,  // the show flag, only with the size mode at item 0
  Cango,
  Wecango,
  Checked,
  Color,
  Picline,
  Size,            // align and the size edits of the chosen item
  SizeItem0,       // the same, only at item 0
  SizeOther,       // the same, only at items 1 and 2
  Time,            // timer1
  StartKind,       // radio, picture and the kind's path
};

struct Page {
  const char* section;   // "form1"
  const char* sheet;     // "TabSheet1"
  const char* caption;   // the tab's caption
  const char* groupBox;  // "GroupBox1"
  const char* groupCaption;
  int showBox;           // CheckBox number of "显示窗体"; 0: none
  int visibleBox;        // CheckBox number of the `visible` flag; 0: none
  int sizeGroup;         // RadioGroup number
  const char* items[3];  // the size mode's items
  const char* align[3];  // `align` of each item; nullptr: the item stores none
  int sizeEdits[4];      // Edit numbers of height, width, top, left
  int editsOfItem[3];    // how many of the size edits each item enables and stores
  bool refill;           // "自定义" refills the sizes from the file (width 480)
  int swatch;            // Shape number
  int scaleBox;          // CheckBox "背景宿放"; 0: none
  int noPicture;         // RadioButton "不使用背景"; 0: no choice
  int usePicture;        // RadioButton "使用背景"
  int pathEdit;          // Edit of `picline`; 0: the start kinds instead
  int picker;            // Button of the path
  bool pathAlways;       // picline is filled whatever the choice
  int timeEdit;          // Edit of `timer1`; 0: none
  int cangoBox, wecangoBox, checkedBox;  // CheckBox numbers; 0: none
  std::vector<Store> store;
};

// The start kinds of the start page: the radio button, its path edit, picker
// and key, and the two keys its store writes before the path.
struct StartKind {
  int radio;
  int pathEdit;
  int picker;
  const char* pathKey;
  const char* firstKey;
  const char* firstValue;
  const char* secondKey;
  const char* secondValue;
};

// Rows in the order of the tabs (the hidden secondary page fourth).
const std::vector<Page>& pages();
const std::vector<StartKind>& startKinds();
// The rows in the order the OK stores them: system settings, about, end,
// secondary, main, decoration, start.
std::vector<const Page*> storeOrder();
// The row of a section, a size-mode group, a show box, a background choice;
// nullptr when none.
const Page* bySection(const QString& section);
const Page* bySizeGroup(int group);
const Page* byShowBox(int box);
const Page* byPictureChoice(int radio);

// The filler's steps for one page, reading through `ini`.
void fill(TForm5& form, const Page& page, const IniFile& ini);
// The page's controls enabled as its show box, size mode and choices say.
void enable(TForm5& form, const Page& page);
// The size mode's edits enabled as its item says (the show box aside).
void enableSizes(TForm5& form, const Page& page);
// The start page's kind: its path edit and picker enabled, the others disabled.
void enableStartKind(TForm5& form, int radio);
// A size mode chosen by the user: its edits enabled; "自定义" of the start and
// decoration pages refills them from `ini` (height 480, width 480, top 60,
// left 80 when missing).
void sizeModeClick(TForm5& form, const Page& page, const IniFile& ini);
// A start kind chosen by the user: enabled as above, its path reloaded from `ini`.
void startKindClick(TForm5& form, int radio, const IniFile& ini);

// The fields the page's store converts to integers (the size edits of the
// chosen item, the display time), in the order it converts them.
std::vector<Edit*> numberFields(TForm5& form, const Page& page);
Edit* timeField(TForm5& form, const Page& page);
// Writes the page's keys in its order.
void store(TForm5& form, const Page& page, IniFile& ini);

}  // namespace WindowSettingsPages
