/*
 * Turns a family and a control number into sections, components and marker edits by way of one
 * table. The component functions add the number to the family's first component number, and the
 * marker functions use the edit number and text from the same row.
 */
#include "player/play_families.h"

#include "platform/controls.h"
#include "player/control_forms.h"
#include "player/main_window.h"

namespace PlayFamilies {

namespace {
// The rows are indexed by the value of LinkKind, so their order must match that enum.
const Family kFamilies[3] = {
    {LinkKind::Button, 1, "button", 1, 11, {LinkKind::Picture, LinkKind::Label}, {"checkbox1", "checkbox2"}},
    {LinkKind::Picture, 7, "pic", 8, 18, {LinkKind::Button, LinkKind::Label}, {"checkbox3", "checkbox4"}},
    {LinkKind::Label, 8, "label", 1, 11, {LinkKind::Button, LinkKind::Picture}, {"checkbox5", "checkbox6"}},
};

Control* component(const TForm3& form, LinkKind kind, int number) {
  return ControlForms::control(form, ControlForms::formOf(kind), number);
}
}  // namespace

const Family& family(LinkKind kind) { return kFamilies[static_cast<int>(kind)]; }

QString mainSection(LinkKind kind, int n) { return LinkFile::kindName(kind) + QString::number(n); }

QString subSection(LinkKind kind, int item) {
  return LinkFile::sectionWord(kind) + QString::number(item);
}

Control* mainControl(const TForm3& form, LinkKind kind, int n) {
  if (n < 1 || n > LinkFile::kControls) return nullptr;
  // Numbers count from 1, hence the - 1: main picture 3 is 8 + 3 - 1, Image10.
  return component(form, kind, family(kind).firstMain + n - 1);
}

Control* subControl(const TForm3& form, LinkKind kind, int item) {
  if (item < 1 || item > LinkFile::kItems) return nullptr;
  // Sub picture 20 is 18 + 20 - 1, Image37.
  return component(form, kind, family(kind).firstSub + item - 1);
}

Edit* marker(const TForm3& form, LinkKind kind) { return form.edit(family(kind).markerEdit); }

bool markerSet(const TForm3& form, LinkKind kind) {
  const Edit* e = marker(form, kind);
  // The comparison is exact, and a missing edit counts as not set.
  return e && e->text() == QLatin1String(family(kind).markerText);
}

void setOnlyMarker(TForm3& form, LinkKind kind) {
  for (LinkKind k : kAll)
    if (Edit* e = marker(form, k)) e->setText(k == kind ? QString::fromLatin1(family(k).markerText) : QString());
}

}  // namespace PlayFamilies
