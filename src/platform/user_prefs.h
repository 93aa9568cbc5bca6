#pragma once
// The per-user settings key (HKEY_CURRENT_USER "Control Panel\Desktop\Change"
// on Windows), kept as a small INI-style file in the user's configuration
// folder (QStandardPaths::AppConfigLocation, under XDG_CONFIG_HOME).
//
// Used like a registry object: construct one per use, OpenKey() (the key and its
// file are created when missing), read or write values, let it go. Value names
// compare without regard to case; a value keeps the spelling it was first
// written with. Values are typed as in the registry: integers (booleans are the
// integers 1 and 0) and strings.
//  - reading a missing value throws Error("Failed to get data for '<name>'");
//  - reading a value of the other type throws Error("Invalid data type for '<name>'");
//  - a failed write throws Error("Failed to set data for '<name>'").
// Every read sees the file as it is now; every write re-reads the file, changes
// the one value and replaces the file atomically, so two running instances of
// the program lose none of each other's values.
#include <QString>
#include <vector>

class UserPrefs {
 public:
  UserPrefs();

  // Opens the key, creating it when missing; false when it cannot be created.
  bool OpenKey();
  void CloseKey();

  bool ValueExists(const QString& name) const;
  int ReadInteger(const QString& name) const;
  QString ReadString(const QString& name) const;
  bool ReadBool(const QString& name) const;

  void WriteInteger(const QString& name, int value);
  void WriteString(const QString& name, const QString& value);
  void WriteBool(const QString& name, bool value);

  // The file that holds the key.
  static QString filePath();

 private:
  struct Value {
    QString name;
    bool isInteger = false;
    int integer = 0;
    QString text;
  };
  using Values = std::vector<Value>;

  static Values load(const QString& path);
  // False on failure, with the system's reason in `why` when given.
  static bool save(const QString& path, const Values& values, QString* why = nullptr);
  static Value* find(Values& values, const QString& name);
  Value read(const QString& name) const;
  void write(const Value& value);

  QString path_;
  bool open_ = false;
};
