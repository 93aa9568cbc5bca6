#pragma once
// Putting the pending control on the main window: the rows of the controls a
// press or a release places, and the placement of one row.
//
// A press on the main window (its mouse overlay Image2) places the press-time
// row that PendingControl names, then the button waiting in a palette slot
// (TForm7.SpeedButton2 "Button1".."Button20", then TForm7.SpeedButton1
// "Sbutton1".."Sbutton10"); the release places the release-time row that
// PendingControl names. Kinds are compared exactly.
//
// The placement puts the control's top-left corner at the event point (plus
// the row's offsets), gives it the row's size, caption and style, shows it
// and writes [section] visible "true", height, width, top and left (the size
// after auto size for titles).
//
// One undo backup per placing press and release, taken just before the first
// write (takeBackupOnce): a press and release that place nothing take none.
#include <QString>
#include <functional>
#include <vector>

class Control;
class TForm3;

namespace Placement {

enum class Style {
  None,
  Title,      // Transparent false, AutoSize true, Color 15780518
  ToolLabel,  // Transparent false, Color 15780518, AutoSize as it is
};

struct Row {
  QString kind;       // the PendingControl value or the slot caption that selects it
  QString component;  // the control on TForm3 ("Image18")
  int dx = 0;
  int dy = 0;
  int height = 0;
  int width = 0;
  QString caption;  // set when not empty
  Style style = Style::None;
  QString section;  // the project section written
  // The row places only while this allows it (none: always).
  std::function<bool(TForm3&)> guard;
  // Runs after the keys are written (none: nothing more).
  std::function<void(TForm3&, Control*)> extra;
  // A row that places something other than a control of the main window
  // (the rim window): runs instead of the steps above.
  std::function<void(TForm3&, int x, int y)> placeAt;
};

// Press-time rows in the order they are compared, release-time rows likewise.
const std::vector<Row>& pressRows();
const std::vector<Row>& releaseRows();
// The button slots: "Button1".."Button20" (sub buttons), "Sbutton1".."Sbutton10"
// (main buttons).
const std::vector<Row>& subButtonSlots();
const std::vector<Row>& mainButtonSlots();

// The first row of `rows` whose kind is `kind` and whose guard allows it.
const Row* find(const std::vector<Row>& rows, const QString& kind, TForm3& form);

// Places one row at the event point (x, y); takes the backup first.
void place(TForm3& form, const Row& row, int x, int y);
// Places every row of `rows` whose kind is `kind` and whose guard allows it
// at that moment, in table order (a group or pair places its members).
void placeAll(TForm3& form, const std::vector<Row>& rows, const QString& kind, int x, int y);

// The placement's undo backup, taken once between begin() and the end of the
// release that follows it.
void beginGesture();
void takeBackupOnce();
void endGesture();

}  // namespace Placement
