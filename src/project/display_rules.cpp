/*
 * Answers from the project keys whether a control may be shown; ShowRule::shows picks the function
 * that fits its kind. The keys are read anew on each call and nothing is stored.
 */
#include "project/display_rules.h"

#include "project/project_keys.h"

bool SubControlDisplayRule(const ProjectKeys& keys) {
  if (keys.keep() == QLatin1String("false")) return true;
  // A missing key counts as 0, so outside design mode the sub controls stay unshown by default.
  return keys.integer(QStringLiteral("form25"), QStringLiteral("down"), 0) != 0;
}

bool DecorationDisplayRule(const ProjectKeys& keys, int k) {
  const QString s = QStringLiteral("form20");
  const bool right = keys.flag(s, QStringLiteral("right"), false);
  const bool down = keys.flag(s, QStringLiteral("down"), false);
  const int appear = keys.integer(s, QStringLiteral("appear"), 0);
  const int appear2 = keys.integer(s, QStringLiteral("appear2"), 0);
  // With right true, appear 3 and down false, k = 3 gives false and k = 8 gives true.
  return !((right && appear == k) || (down && appear2 == k));
}

bool DesignOnlyDisplayRule(const ProjectKeys& keys) {
  return keys.keep() == QLatin1String("false");
}

bool ShowRule::shows(const ProjectKeys& keys) const {
  switch (kind) {
    case Always: return true;
    case SubControl: return SubControlDisplayRule(keys);
    case DesignOnly: return DesignOnlyDisplayRule(keys);
    case Decoration: return DecorationDisplayRule(keys, decoration);
  }
  return false;
}
