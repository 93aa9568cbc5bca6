#include "support/ini_scenario.h"

#include <QSaveFile>
#include <QStringEncoder>
#include <random>
#include <tuple>
#include <utility>

namespace {

// Draws from std::mt19937 by plain arithmetic: the same numbers everywhere.
class Draw {
 public:
  explicit Draw(quint32 seed) : rng_(seed) {}
  int below(int n) { return int(rng_() % quint32(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <typename T>
  const T& pick(const std::vector<T>& from) { return from[size_t(below(int(from.size())))]; }

 private:
  std::mt19937 rng_;
};

QByteArray gbk(const QString& text) { return QStringEncoder("GBK").encode(text); }
QByteArray gb18030(const QString& text) { return QStringEncoder("GB18030").encode(text); }

// Names: plain, dotted, Chinese, letters with a case outside ASCII (Greek,
// Cyrillic, the Kelvin sign that folds to 'k'), and the empty name.
const std::vector<QString>& namePool() {
  static const std::vector<QString> names = {
      "sys", "form1", "Caption", "font.name", "k1", "key", "song0", "a", "sbutton12", "x_y",
      QString::fromUtf8("标题"), QString::fromUtf8("相册"), QString::fromUtf8("Σιγμα"), QString::fromUtf8("Дом"),
      QString::fromUtf8("\u212a1"), QString(),
  };
  return names;
}

// The same name as another program may spell it: letters in another case.
QString respell(Draw& d, QString name) {
  for (QChar& c : name)
    if (d.chance(40)) c = c.isUpper() ? c.toLower() : c.toUpper();
  return name;
}

// Names of a file's lines (bytes), with blanks around them now and then.
QByteArray nameBytes(Draw& d) {
  QByteArray name = d.chance(5) ? gb18030(QString::fromUtf8("名\U0001F600")) : gb18030(respell(d, d.pick(namePool())));
  if (d.chance(8)) name = " " + name;
  if (d.chance(8)) name += "\t ";
  return name;
}

const std::vector<QByteArray>& valuePool() {
  static const std::vector<QByteArray> values = {
      "1", "0", "-5", "+8", "12ab", "0x1F", "0X1f", "0x", "0xFFFFFFFF", "0x100000000", "2147483648",
      "-2147483648", "true", "false", "yes", "", " 7 ", "a=b", "[x]", "; not a comment", "\\data\\pic\\1.jpg",
      gbk(QString::fromUtf8("主按钮")), gbk(QString::fromUtf8("宋体")), gb18030(QString::fromUtf8("图\U0001F600片")),
      "\x80", "\xff\xfe", "ab\x81", "\x81\x30\x81\x30", "\x9f", "x\xd6",
  };
  return values;
}

// A value as a file holds it: short, long (past the 64 and the 2047 bytes,
// with a double-byte character across the cut), or from the pool.
QByteArray valueBytes(Draw& d) {
  const int shape = d.below(20);
  if (shape == 0) return QByteArray(50 + d.below(60), 'v') + gbk(QString::fromUtf8("长"));
  if (shape == 1) {
    QByteArray v(2040 + d.below(10), 'w');
    while (v.size() < 2060) v += gbk(QString::fromUtf8("中"));
    return v;
  }
  if (shape == 2) return QByteArray(3000, 'z');
  QByteArray v = d.pick(valuePool());
  if (d.chance(10)) v = " " + v;
  if (d.chance(10)) v += " \t";
  return v;
}

// A name, `equals`, a value. (Each draw in a statement of its own: the order
// in which an expression's operands are evaluated is the compiler's choice.)
QByteArray keyLine(Draw& d, const char* equals) {
  const QByteArray name = nameBytes(d);
  return name + equals + valueBytes(d);
}

QByteArray lineEnd(Draw& d) {
  const int e = d.below(40);
  if (e == 0) return "\n";
  if (e == 1) return "\r\r\n";
  if (e == 2) return "\r";  // no line break: the next line goes on this one
  return "\r\n";
}

// A file: sections of key lines, with comments, blank and odd lines, keys
// before any section, headers of every shape, names repeated in other cases;
// now and then one section of more than a thousand keys.
QByteArray makeFile(Draw& d) {
  QByteArray file;
  const int lines = d.chance(10) ? 0 : d.below(60);
  for (int i = 0; i < lines; ++i) {
    const int shape = d.below(100);
    QByteArray line;
    if (shape < 18) {
      line = "[" + nameBytes(d) + "]";
      if (d.chance(10)) line = " " + line + " tail";
    } else if (shape < 21) {
      static const std::vector<QByteArray> odd = {"[a]b]", "[]", "[unclosed", "]x[", "[ ]", "[[x]]", "["};
      line = d.pick(odd);
    } else if (shape < 26) {
      line = ";" + keyLine(d, "=");
    } else if (shape < 29) {
      line = d.chance(50) ? QByteArray() : QByteArray(" \t\v\f");
    } else if (shape < 31) {
      line = "not a key";
    } else if (shape < 33) {
      line = "=" + valueBytes(d);
    } else {
      line = keyLine(d, d.chance(10) ? " = " : "=");
    }
    file += line + lineEnd(d);
  }
  if (d.chance(4)) {
    file += "[big]\r\n";
    for (int i = 0; i < 1100; ++i) {
      const QByteArray value = QByteArray::number(i) + (i % 9 ? "" : "\xd6\xf7");
      file += "n" + QByteArray::number(d.below(1500)) + "=" + value + "\r\n";
    }
  }
  if (d.chance(20)) file.chop(1);  // no break after the last line
  return file;
}

// The file as another program leaves it: a few lines changed, added or taken
// away, or another file altogether; never of the size it had.
QByteArray changedFile(Draw& d, const QByteArray& before) {
  QByteArray after = before;
  if (d.chance(30)) {
    after = makeFile(d);
  } else {
    QList<QByteArray> lines = after.split('\n');
    for (int n = 1 + d.below(3); n > 0; --n) {
      const int at = d.below(int(lines.size()) + 1);
      if (d.chance(50) && at < lines.size()) lines.removeAt(at);
      else lines.insert(at, keyLine(d, "=") + "\r");
    }
    after = lines.join('\n');
  }
  if (after.size() == before.size()) after += ";\r\n";
  return after;
}

using NamePairs = std::vector<std::pair<QString, QString>>;

// The (section, key) names of a file's key lines, roughly as a reader sees
// them, and each section with an empty key name.
NamePairs namesOf(const QByteArray& file) {
  NamePairs pairs;
  QString section;
  for (QByteArray line : file.split('\n')) {
    line = line.trimmed();
    const QString text = QStringDecoder("GB18030").decode(line);
    if (line.startsWith('[') && line.lastIndexOf(']') > 0) {
      section = text.mid(1, text.lastIndexOf(u']') - 1).trimmed();
      pairs.emplace_back(section, QString());
    } else if (line.contains('=') && !line.startsWith(';')) {
      pairs.emplace_back(section, text.left(text.indexOf(u'=')).trimmed());
    }
  }
  return pairs;
}

// A section and key asked for: names of the file or written before (in
// another case, or with a blank that makes them other names), names of the
// pool, or names seen nowhere.
std::pair<QString, QString> askedNames(Draw& d, const NamePairs& known) {
  const int shape = d.below(10);
  std::pair<QString, QString> names;
  if (shape < 7 && !known.empty()) {
    names = d.pick(known);
    if (d.chance(20)) names.second = d.pick(known).second;
  } else if (shape < 9) {
    names = {d.pick(namePool()), d.pick(namePool())};
  } else {
    static const std::vector<QString> odd = {"a]b", " sys", "[x", ";c", "[u", "k=1", "nowhere", "n7", ""};
    names = {d.pick(odd), d.pick(odd)};
  }
  for (QString* name : {&names.first, &names.second}) {
    if (d.chance(5)) *name = " " + *name;
    *name = respell(d, *name);
  }
  return names;
}

QString writtenValue(Draw& d) {
  const int shape = d.below(20);
  if (shape == 0) return QString::fromUtf8("one\r\ntwo\nthree\rfour");
  if (shape == 1) return QStringLiteral("before") + QChar(0) + QStringLiteral("after");
  if (shape == 2) return QString::fromUtf8("相册\U0001F600\u00e9");  // characters GBK lacks
  if (shape == 3) return QString(2100, QChar(0x4E2D));
  if (shape == 4) return "]";
  return QStringDecoder("GB18030").decode(valueBytes(d));
}

// The kind of a step, each kind as often as its share (in a hundred) says; no
// reopening inside a command.
IniStep::Kind drawKind(Draw& d, bool inCommand) {
  static const std::pair<int, IniStep::Kind> shares[] = {
      {25, IniStep::ReadString},   {6, IniStep::ReadInteger},    {3, IniStep::ReadBool},    {2, IniStep::IsTrue},
      {4, IniStep::SectionExists}, {4, IniStep::ValueExists},    {4, IniStep::ReadSections}, {5, IniStep::ReadSection},
      {20, IniStep::WriteString},  {4, IniStep::WriteInteger},   {2, IniStep::WriteBool},   {7, IniStep::DeleteKey},
      {5, IniStep::EraseSection},  {3, IniStep::OtherProgram},   {6, IniStep::Reopen},
  };
  int n = d.below(100);
  for (const auto& [share, kind] : shares) {
    if (n < share) return kind == IniStep::Reopen && inCommand ? IniStep::ReadString : kind;
    n -= share;
  }
  return IniStep::ReadString;
}

IniStep makeStep(Draw& d, const QByteArray& file, const NamePairs& known, bool inCommand) {
  IniStep s;
  s.handle = d.below(2);
  std::tie(s.section, s.key) = askedNames(d, known);
  s.kind = drawKind(d, inCommand);
  switch (s.kind) {
    case IniStep::ReadString: s.text = d.chance(50) ? QStringLiteral("<def>") : QString(); break;
    case IniStep::ReadInteger: s.number = d.below(20) - 10; break;
    case IniStep::ReadBool:
    case IniStep::WriteBool: s.number = d.below(2); break;
    case IniStep::WriteString: s.text = writtenValue(d); break;
    case IniStep::WriteInteger: s.number = d.below(2000) - 1000; break;
    case IniStep::OtherProgram:
      s.missing = d.chance(5);
      if (!s.missing) s.bytes = changedFile(d, file);
      break;
    default: break;
  }
  return s;
}

}  // namespace

IniScenario makeIniScenario(quint32 seed, int steps) {
  Draw d(seed);
  IniScenario scenario;
  scenario.exists = !d.chance(5);
  scenario.file = makeFile(d);
  // The names asked for come from the file as it was or as another program
  // left it, and from the writes.
  QByteArray file = scenario.file;
  NamePairs known = namesOf(file);
  auto add = [&](bool inCommand) {
    scenario.steps.push_back(makeStep(d, file, known, inCommand));
    const IniStep& s = scenario.steps.back();
    if (s.kind == IniStep::OtherProgram && !s.missing) {
      file = s.bytes;
      known = namesOf(file);
    } else if (s.kind == IniStep::WriteString || s.kind == IniStep::WriteInteger) {
      known.emplace_back(s.section, s.key);
    }
  };
  for (int i = 0; i < steps; ++i) {
    if (d.chance(8)) {
      IniStep command;
      command.kind = IniStep::Command;
      command.number = 1 + d.below(8);
      scenario.steps.push_back(command);
      for (int j = 0; j < command.number; ++j) add(true);
    } else {
      add(false);
    }
  }
  return scenario;
}

namespace IniScenarioRun {

void put(QByteArray& out, const QString& text) {
  if (text.isNull()) {
    out += "null;";
    return;
  }
  out += QByteArray::number(text.size()) + ':';
  out += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  out += ';';
}

void put(QByteArray& out, const QStringList& texts) {
  out += QByteArray::number(texts.size()) + '[';
  for (const QString& t : texts) put(out, t);
  out += ']';
}

void replaceFile(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  if (f.open(QIODevice::WriteOnly)) {
    f.write(bytes);
    f.commit();
  }
}

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? "file " + f.readAll() + "\n" : QByteArray("no file\n");
}

QByteArray messageOf(const Error& e, const QString& folder) {
  QString message = e.message();
  return message.replace(QDir(folder).canonicalPath(), "<folder>").replace(folder, "<folder>").toUtf8();
}

}  // namespace IniScenarioRun
