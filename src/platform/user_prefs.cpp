/*
 * Keeps named integers and strings in a small text file and holds no values in memory between
 * calls. Reads go through load() and find(); a write loads the whole list, changes or appends one
 * entry and passes the list to save(). OpenKey() has to succeed first: until then ValueExists()
 * answers false, and reads and writes throw.
 */
#include "platform/user_prefs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/error.h"
#include "platform/file_access.h"
#include "platform/system_reason.h"

// File layout (UTF-8, one value a line under one section header):
//   [Control Panel\Desktop\Change]
//   Skins=dword:2
//   song=sz:/home/user/music
// Backslash escapes keep names and texts on one line: "\\", "\n", "\r", and in
// names also "\=", "\[" and "\;".

namespace {

const QLatin1String kHeader("[Control Panel\\Desktop\\Change]");
const QLatin1String kInteger("dword:");
const QLatin1String kString("sz:");

// Names need more escapes than texts because they begin the line: load() skips a line that starts
// with '[' or ';' and splits at the first bare '='. The name "a=b" is written as "a\=b", while a
// text after the separator may hold these characters as they are.
QString escape(const QString& text, bool name) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    switch (c.unicode()) {
      case '\\': out += QLatin1String("\\\\"); break;
      case '\n': out += QLatin1String("\\n"); break;
      case '\r': out += QLatin1String("\\r"); break;
      case '=':
      case '[':
      case ';':
        if (name) out += QLatin1Char('\\');
        out += c;
        break;
      default: out += c;
    }
  }
  return out;
}

QString unescape(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    // The character after a backslash stands for itself, except n and r. A lone backslash at the
    // very end is kept.
    if (c == QLatin1Char('\\') && i + 1 < text.size()) {
      c = text[++i];
      if (c == QLatin1Char('n')) c = QLatin1Char('\n');
      else if (c == QLatin1Char('r')) c = QLatin1Char('\r');
    }
    out += c;
  }
  return out;
}

// Position of the first '=' that no backslash escapes; -1 when none.
qsizetype separator(QStringView line) {
  for (qsizetype i = 0; i < line.size(); ++i) {
    // Steps over the escaped character too: in "a\=b=dword:1" the '=' at 2 is passed and 4 is
    // returned.
    if (line[i] == QLatin1Char('\\')) ++i;
    else if (line[i] == QLatin1Char('=')) return i;
  }
  return -1;
}

}  // namespace

UserPrefs::UserPrefs() : path_(filePath()) {}

QString UserPrefs::filePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/user_prefs.ini");
}

bool UserPrefs::OpenKey() {
  const QFileInfo fi(path_);
  if (fi.isFile()) {
    // Opened only to learn whether it can be read; the temporary file object closes it at once.
    open_ = QFile(path_).open(QIODevice::ReadOnly);
    return open_;
  }
  // Something other than a file at the path, such as a folder, is left alone.
  if (fi.exists() || !QDir().mkpath(fi.absolutePath())) return false;
  open_ = save(path_, {});
  return open_;
}

void UserPrefs::CloseKey() { open_ = false; }

// Lines skipped here are not reported, and since save() writes only the header and the values in
// the list, the next write drops them from the file.
UserPrefs::Values UserPrefs::load(const QString& path) {
  Values values;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return values;
  const QString text = QString::fromUtf8(f.readAll());
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    // Takes files with CRLF line ends. A carriage return that belongs to a value is stored
    // escaped, so none is lost here.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.isEmpty() || line[0] == QLatin1Char('[') || line[0] == QLatin1Char(';')) continue;
    const qsizetype eq = separator(line);
    if (eq < 0) continue;
    Value v;
    v.name = unescape(line.first(eq));
    const QStringView data = line.sliced(eq + 1);
    if (data.startsWith(kInteger)) {
      bool ok = false;
      // The number is decimal and may be negative, as save() writes it: "dword:-5" is read,
      // "dword:0x10" is skipped.
      v.integer = data.sliced(kInteger.size()).toInt(&ok);
      if (!ok) continue;
      v.isInteger = true;
    } else if (data.startsWith(kString)) {
      v.text = unescape(data.sliced(kString.size()));
    } else {
      continue;
    }
    // Of names that differ only in case the first in the file counts.
    if (!find(values, v.name)) values.push_back(std::move(v));
  }
  return values;
}

bool UserPrefs::save(const QString& path, const Values& values, QString* why) {
  QString text = kHeader + QLatin1String("\n");
  for (const Value& v : values) {
    text += escape(v.name, true) + QLatin1Char('=');
    text += v.isInteger ? kInteger + QString::number(v.integer) : kString + escape(v.text, false);
    text += QLatin1Char('\n');
  }
  return FileAccess::saveWhole(path, text.toUtf8(), why);
}

// The pointer leads into `values` and holds only until that vector grows or goes away.
UserPrefs::Value* UserPrefs::find(Values& values, const QString& name) {
  for (Value& v : values)
    if (v.name.compare(name, Qt::CaseInsensitive) == 0) return &v;
  return nullptr;
}

bool UserPrefs::ValueExists(const QString& name) const {
  if (!open_) return false;
  Values values = load(path_);
  return find(values, name) != nullptr;
}

UserPrefs::Value UserPrefs::read(const QString& name) const {
  Values values = open_ ? load(path_) : Values();
  const Value* v = find(values, name);
  if (!v) throw Error(QStringLiteral("Failed to get data for '%1'").arg(name));
  return *v;
}

int UserPrefs::ReadInteger(const QString& name) const {
  const Value v = read(name);
  if (!v.isInteger) throw Error(QStringLiteral("Invalid data type for '%1'").arg(name));
  return v.integer;
}

QString UserPrefs::ReadString(const QString& name) const {
  const Value v = read(name);
  if (v.isInteger) throw Error(QStringLiteral("Invalid data type for '%1'").arg(name));
  return v.text;
}

// Any integer but 0 is true; a string value throws as in ReadInteger().
bool UserPrefs::ReadBool(const QString& name) const { return ReadInteger(name) != 0; }

void UserPrefs::write(const Value& value) {
  Values values = open_ ? load(path_) : Values();
  if (Value* v = find(values, value.name)) {
    // Type and both contents are replaced together, so a write may turn a string into an integer.
    v->isInteger = value.isInteger;
    v->integer = value.integer;
    v->text = value.text;
  } else {
    values.push_back(value);
  }
  QString why;
  // With the key not open nothing is saved and `why` stays empty, so the error carries no reason.
  if (!open_ || !save(path_, values, &why))
    throw Error(withReason(QStringLiteral("Failed to set data for '%1'").arg(value.name), why));
}

void UserPrefs::WriteInteger(const QString& name, int value) { write({name, true, value, QString()}); }

void UserPrefs::WriteString(const QString& name, const QString& value) { write({name, false, 0, value}); }

void UserPrefs::WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }
