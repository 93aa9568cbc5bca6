#pragma once
// The three families of the main window's controls, as tables: main control N
// of a form (main button, main picture, main title) and sub control i of a kind
// (sub button, sub picture, sub title), their project sections, the family
// marker, the main kind and the associations of the project file.
#include <QString>
#include <array>

#include "links/link_file.h"

class Control;
class Edit;
class TForm3;

namespace PlayFamilies {

constexpr std::array<LinkKind, 3> kAll{LinkKind::Button, LinkKind::Picture, LinkKind::Label};

struct Family {
  LinkKind kind;
  int markerEdit;           // TForm3.Edit<n>: 1, 7, 8
  const char* markerText;   // "button", "pic", "label"
  int firstMain;            // SpeedButton1, Image8, Label1 (number of main control 1)
  int firstSub;             // SpeedButton11, Image18, Label11 (number of sub control 1)
  // Associations: a click on a main control of this form also selects the
  // family `also[k]` when [form10] `alsoKey[k]` is true (in this order).
  std::array<LinkKind, 2> also;
  std::array<const char*, 2> alsoKey;
};

const Family& family(LinkKind kind);

// "sbutton3", "spicture1", "slabel10": project section of main control n.
QString mainSection(LinkKind kind, int n);
// "button5", "picture7", "label20": project section of sub control i.
QString subSection(LinkKind kind, int item);

// The components (nullptr outside 1..10 / 1..20).
Control* mainControl(const TForm3& form, LinkKind kind, int n);
Control* subControl(const TForm3& form, LinkKind kind, int item);
Edit* marker(const TForm3& form, LinkKind kind);

// The family whose marker holds its text, in the order buttons, titles, pictures.
bool markerSet(const TForm3& form, LinkKind kind);
// Sets the family's marker and empties the other two.
void setOnlyMarker(TForm3& form, LinkKind kind);

}  // namespace PlayFamilies
