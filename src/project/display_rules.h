#pragma once
// The rules that decide, after a control section's keys, whether the loader
// shows its control. A rule that says "no" leaves the control as it is (hidden
// after the start or after a reload's reset); none of them ever hides.
class ProjectKeys;

// Sub buttons, sub titles, sub pictures: shown in design mode ([sys] keep
// exactly "false"), otherwise only when [form25] down is not 0.
bool SubControlDisplayRule(const ProjectKeys& keys);

// Decoration k (pic1..pic5 are 1..5, shape1..shape5 are 6..10): shown unless
// ([form20] right and appear = k) or ([form20] down and appear2 = k).
bool DecorationDisplayRule(const ProjectKeys& keys, int k);

// seebutton, seelabel, seepic: shown only in design mode.
bool DesignOnlyDisplayRule(const ProjectKeys& keys);

// How a family member is shown after its keys.
struct ShowRule {
  enum Kind { Always, SubControl, DesignOnly, Decoration };
  Kind kind = Always;
  int decoration = 0;  // k of a decoration
  bool shows(const ProjectKeys& keys) const;
};
