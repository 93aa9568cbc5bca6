#pragma once
// The eight families of numbered controls that the controls palette places on
// the main window: their sections ("sbutton3", "label12", "shape2"), their
// size, and the main window's component of each member.
#include <QString>

class Control;

namespace ControlFamilies {

enum class Kind {
  MainButton,         // sbutton1..10   TForm3.SpeedButton1..10
  SubButton,          // button1..20    TForm3.SpeedButton11..30
  MainTitle,          // slabel1..10    TForm3.Label1..10
  SubTitle,           // label1..20     TForm3.Label11..30
  MainPicture,        // spicture1..10  TForm3.Image8..17
  SubPicture,         // picture1..20   TForm3.Image18..37
  DecorationPicture,  // pic1..5        TForm3.Image3..7
  Frame,              // shape1..5      TForm3.Shape2..6
};

struct Family {
  Kind kind;
  const char* prefix;  // section k is prefix + k
  int count;           // N
  char component;      // 'B' SpeedButton, 'L' Label, 'I' Image, 'S' Shape
  int firstNumber;     // component number of member 1
};

const Family& family(Kind kind);

// "sbutton" + k.
QString section(Kind kind, int k);

// The main window's component of member k (nullptr without a main window or
// outside 1..N).
Control* control(Kind kind, int k);

// The family and member a section names, compared exactly (case-sensitive, as
// the commands compare CurrentControlSection). False for any other text.
bool find(const QString& section, Kind& kind, int& k);

// A control's own Visible flag: shown unless hidden itself, also while its
// window is hidden.
bool shown(const Control* control);

}  // namespace ControlFamilies
