// libFuzzer target of the profile-file layer: arbitrary bytes as the file,
// then a few fuzzed writes, key deletes and section erases through a handle.
//  - a written plain value reads back;
//  - no other value changes (a delete may uncover a later key of the same name);
//  - the handle's parsed copy always equals a fresh parse of the file on disk.
#include <QFile>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <tuple>

#include "album_files/ini_file.h"
#include "fuzz_input.h"
#include "platform/error.h"

namespace {

struct Entry {
  QString section, key, value;
  bool operator==(const Entry&) const = default;
};
using Dump = QList<Entry>;

// Every value the file shows, in file order.
Dump dump(const IniFile& ini) {
  Dump out;
  for (const QString& s : ini.ReadSections())
    for (const QString& k : ini.ReadSection(s)) out.push_back({s, k, ini.ReadString(s, k, QStringLiteral("<none>"))});
  return out;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

Dump without(Dump d, const QString& section, const QString& key = QString()) {
  d.removeIf([&](const Entry& e) { return same(e.section, section) && (key.isNull() || same(e.key, key)); });
  return d;
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) abort();
}

[[noreturn]] void fault(const char* what) {
  fprintf(stderr, "ini fuzz: %s\n", what);
  abort();
}

const QString kNameChars = QStringLiteral("abcKEYsec_.-09");
// Values: printable ASCII and some Chinese (all in GBK), no blanks at the ends.
const QString kValueChars = QStringLiteral("aZ09 =[];,.\\/#\"'春夏秋冬相册照片标题");

QString plainName(FuzzInput& in, const QStringList& known) {
  if (!known.isEmpty() && in.byte() % 2) return known[in.byte() % known.size()];
  QString name = in.text(kNameChars, 8);
  return name.isEmpty() ? QStringLiteral("s") : name;
}

QString plainValue(FuzzInput& in) { return in.text(kValueChars, 40).trimmed(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const int ops = in.byte() % 6;
  QByteArray opBytes = in.bytes(ops * 24);
  const QString path = fuzzFolder() + QStringLiteral("/fuzz.ini");
  writeFile(path, in.bytes());
  FuzzInput opIn(reinterpret_cast<const uint8_t*>(opBytes.constData()), size_t(opBytes.size()));
  try {
    IniFile ini(path);
    for (int op = 0; op < ops; ++op) {
      const Dump before = dump(ini);
      const QStringList sections = ini.ReadSections();
      const QString section = plainName(opIn, sections);
      const QString key = plainName(opIn, ini.ReadSection(section));
      const int kind = opIn.byte() % 3;
      if (kind == 0) {
        QString value = plainValue(opIn);
        // A key the file spells with a leading "[" becomes a section header
        // once its line holds a "]" (as in every reader of the format).
        if (key.startsWith(u'[')) value = value.remove(u']').trimmed();  // values are stored trimmed
        ini.WriteString(section, key, value);
        if (ini.ReadString(section, key, QStringLiteral("<none>")) != value) fault("a written value reads back otherwise");
        if (without(dump(ini), section, key) != without(before, section, key)) fault("a write changed another value");
      } else if (kind == 1) {
        ini.DeleteKey(section, key);
        if (without(dump(ini), section, key) != without(before, section, key)) fault("a delete changed another value");
      } else {
        ini.EraseSection(section);
        if (ini.SectionExists(section)) fault("an erased section is still there");
        if (dump(ini) != without(before, section)) fault("an erase changed another section");
      }
      // The handle's copy is the file: a fresh parse of its bytes reads the same.
      const QString copy = fuzzFolder() + QStringLiteral("/fresh.ini");
      writeFile(copy, readFuzzFile(path));
      if (dump(IniFile(copy)) != dump(ini)) fault("the parsed copy differs from the file on disk");
    }
  } catch (const Error&) {
    // A write the file system refused: the layer reports it, nothing more.
  }
  return 0;
}
