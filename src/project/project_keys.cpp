/*
 * Passes typed reads on to the INI file and counts each call, whether or not the key exists;
 * isTrue and keep count through text.
 */
#include "project/project_keys.h"

#include "album_files/ini_file.h"

QString ProjectKeys::text(const QString& section, const QString& key, const QString& def) const {
  ++reads_;
  return ini_.ReadString(section, key, def);
}

int ProjectKeys::integer(const QString& section, const QString& key, int def) const {
  ++reads_;
  return ini_.ReadInteger(section, key, def);
}

bool ProjectKeys::flag(const QString& section, const QString& key, bool def) const {
  ++reads_;
  return ini_.ReadBool(section, key, def);
}
