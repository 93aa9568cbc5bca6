/*
 * Reads numbered interface entries from an INI file and looks them up by number or by name. The
 * list, the name search and the page size all go through entry(), so they share its defaults for
 * missing keys.
 */
#include "links/wizard_catalog.h"

#include <algorithm>

#include "album_files/album_path.h"

WizardCatalog::WizardCatalog(const QString& programFolder)
    : ini_(AlbumPath::resolve(programFolder, storedName())) {}

WizardCatalog::Entry WizardCatalog::entry(int n) const {
  Entry e;
  if (n < 1 || n > kEntries) return e;
  const QString s = QStringLiteral("skins%1").arg(n);
  e.name = ini_.ReadString(s, QStringLiteral("name"), QString());
  e.pic = ini_.ReadString(s, QStringLiteral("pic"), QString());
  e.about = ini_.ReadInteger(s, QStringLiteral("about"), 0);
  e.pic1 = ini_.ReadString(s, QStringLiteral("pic1"), QString());
  e.pic2 = ini_.ReadString(s, QStringLiteral("pic2"), QString());
  e.sys = ini_.ReadString(s, QStringLiteral("sys"), QString());
  e.num = ini_.ReadInteger(s, QStringLiteral("num"), 0);
  return e;
}

QStringList WizardCatalog::names() const {
  QStringList list;
  for (int n = 1; n <= kEntries; ++n) {
    const QString name = entry(n).name;
    // Unnamed entries leave no gap: with only 1 and 3 named, entry 3 is second in the list, so a
    // list position is not an entry number.
    if (!name.isEmpty()) list << name;
  }
  return list;
}

int WizardCatalog::match(const QString& text) const {
  int found = 0;
  for (int n = 1; n <= kEntries; ++n)
    if (text == entry(n).name) found = n;
  return found;
}

// A missing num reads as 0 and becomes 1, and 35 becomes 20. The 0 that match() returns for no
// entry also gives 1.
int WizardCatalog::pageSize(int n) const { return std::clamp(entry(n).num, 1, kMaxPageSize); }
