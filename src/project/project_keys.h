#pragma once
// The loader's view of the file being shown: typed reads through LoaderIni
// with a count of the key reads of a run (the benchmark reports it).
#include <QString>

class IniFile;

class ProjectKeys {
 public:
  explicit ProjectKeys(const IniFile& ini) : ini_(ini) {}

  QString text(const QString& section, const QString& key, const QString& def = QString()) const;
  int integer(const QString& section, const QString& key, int def) const;
  bool flag(const QString& section, const QString& key, bool def) const;  // boolean 1/0
  // The text-flag test: exactly "true".
  bool isTrue(const QString& section, const QString& key) const {
    return text(section, key) == QLatin1String("true");
  }
  // [sys] keep with the default given.
  QString keep(const QString& def = QStringLiteral("false")) const {
    return text(QStringLiteral("sys"), QStringLiteral("keep"), def);
  }

  const IniFile& ini() const { return ini_; }
  int reads() const { return reads_; }

 private:
  const IniFile& ini_;
  mutable int reads_ = 0;
};
