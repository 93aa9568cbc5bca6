/*
 * Reads and writes the designer's settings, with a fresh UserPrefs opened and closed by each call,
 * so no state is kept between calls. A failed OpenKey ends the call quietly, and readers report a
 * missing or mistyped flag as an empty optional, leaving the default to the caller. The colour
 * picker at the end touches no settings; storing its result is a separate call.
 */
#include "designer/designer_prefs.h"

#include <QAction>

#include "platform/colours.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/user_prefs.h"

namespace DesignerPrefs {

namespace {
std::optional<bool> boolIn(const UserPrefs& prefs, const QString& name) {
  if (!prefs.ValueExists(name)) return std::nullopt;
  try {
    return prefs.ReadBool(name);
  } catch (const Error&) {
    return std::nullopt;  // a string where a flag belongs: as if missing
  }
}
}  // namespace

std::optional<bool> readBool(const QString& name) {
  UserPrefs prefs;
  if (!prefs.OpenKey()) return std::nullopt;
  return boolIn(prefs, name);
}

void restoreChecks(QAction* focusItem, QAction* hintItem) {
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  focusItem->setChecked(boolIn(prefs, QStringLiteral("focus")).value_or(true));
  hintItem->setChecked(boolIn(prefs, QStringLiteral("hint")).value_or(true));
  prefs.CloseKey();
}

void storePosition(int top, int left) {
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  // The docked, shown bar comes back pushed out of sight.
  guard([&] {
    // A top of -5 is stored as -63, a top of 20 as 20. If this write throws, the left value is not
    // written either.
    prefs.WriteInteger(QStringLiteral("form6.top"), top == -5 ? -63 : top);
    prefs.WriteInteger(QStringLiteral("form6.left"), left);
  });
  prefs.CloseKey();
}

void store(const QString& name, bool value) {
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  prefs.WriteBool(name, value);
  prefs.CloseKey();
}

void storeInteger(const QString& name, int value) {
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  prefs.WriteInteger(name, value);
  prefs.CloseKey();
}

std::optional<int> pickColour(int start) {
  // The picker starts from this colour and changes it in place.
  QColor colour = Colours::toQColor(start);
  if (!Services::pickers().colour(colour)) return std::nullopt;
  return Colours::fromQColor(colour);
}

}  // namespace DesignerPrefs
