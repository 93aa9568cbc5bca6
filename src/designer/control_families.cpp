/*
 * Translates between section names such as "sbutton3", a family with a member number, and the
 * component on Form3. One table drives both directions, so prefix, size and numbering are kept in
 * a single place.
 */
#include "designer/control_families.h"

#include "player/main_window.h"

namespace ControlFamilies {

namespace {
// family() indexes this array by the enum value, so the rows must stay in the order of Kind.
const Family kFamilies[] = {
    {Kind::MainButton, "sbutton", 10, 'B', 1},   {Kind::SubButton, "button", 20, 'B', 11},
    {Kind::MainTitle, "slabel", 10, 'L', 1},     {Kind::SubTitle, "label", 20, 'L', 11},
    {Kind::MainPicture, "spicture", 10, 'I', 8}, {Kind::SubPicture, "picture", 20, 'I', 18},
    {Kind::DecorationPicture, "pic", 5, 'I', 3}, {Kind::Frame, "shape", 5, 'S', 2},
};
}  // namespace

const Family& family(Kind kind) { return kFamilies[int(kind)]; }

QString section(Kind kind, int k) { return QString::fromLatin1(family(kind).prefix) + QString::number(k); }

Control* control(Kind kind, int k) {
  const Family& f = family(kind);
  if (!Form3 || k < 1 || k > f.count) return nullptr;
  // Members count from 1: picture3 is 18 + 3 - 1, Image20.
  const int n = f.firstNumber + k - 1;
  switch (f.component) {
    case 'B': return Form3->speedButton(n);
    case 'L': return Form3->label(n);
    case 'I': return Form3->image(n);
    default: return Form3->shape(n);
  }
}

bool find(const QString& text, Kind& kind, int& k) {
  for (const Family& f : kFamilies) {
    const QString prefix = QString::fromLatin1(f.prefix);
    if (!text.startsWith(prefix)) continue;
    // For "picture5" the prefix "pic" would leave "ture5", which fails as a number, so overlapping
    // prefixes do no harm.
    const QString digits = text.mid(prefix.size());
    // Only the plain decimal spelling names a member: "sbutton01" does not.
    if (digits.isEmpty() || digits.startsWith(QLatin1Char('0'))) continue;
    bool ok = false;
    const int n = digits.toInt(&ok);
    // Comparing the number's own spelling rejects forms toInt() accepts, such as "+3". On failure
    // kind and k keep their old values.
    if (!ok || n < 1 || n > f.count || QString::number(n) != digits) continue;
    kind = f.kind;
    k = n;
    return true;
  }
  return false;
}

bool shown(const Control* control) { return control && !control->isHidden(); }

}  // namespace ControlFamilies
