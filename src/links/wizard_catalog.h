#pragma once
// The album wizard's catalog "\data\Guide\link.ini": up to eight ready-made
// interfaces [skins1]..[skins8] with name, preview `pic`, `about` (the wizard
// has the about/settings page), `pic1`/`pic2` (lines of that page), the
// interface file `sys` and `num` (pictures per page). Read only.
#include <QString>
#include <QStringList>

#include "album_files/ini_file.h"

class WizardCatalog {
 public:
  static constexpr int kEntries = 8;
  static constexpr int kMaxPageSize = 20;  // sub pictures of a page

  struct Entry {
    QString name;
    QString pic;
    int about = 0;
    QString pic1;
    QString pic2;
    QString sys;
    int num = 0;
  };

  static QString storedName() { return QStringLiteral("\\data\\Guide\\link.ini"); }

  explicit WizardCatalog(const QString& programFolder);

  // Entry n (1..8; any other n reads as an empty entry).
  Entry entry(int n) const;
  // The names that are not empty, in entry order.
  QStringList names() const;
  // The entry whose name equals text exactly; of equal names the last wins; 0: none.
  int match(const QString& text) const;
  // Pictures per page of entry n, clamped to 1..20.
  int pageSize(int n) const;

 private:
  IniFile ini_;
};
