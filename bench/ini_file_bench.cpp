// Reads of a 1 MB project file (about 10,000 keys) through IniFile, against a
// reader that parses the file on every read as the Windows profile functions
// do; then 1,000 writes. Prints per-operation times and the ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "platform/ini_file.h"

namespace {

struct Key {
  QString section;
  QString key;
};

// The reader that parses the file on every read.
QByteArray naiveRead(const QString& path, const QByteArray& section, const QByteArray& key) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = f.readAll();
  bool inSection = false;
  qsizetype pos = 0;
  while (pos < data.size()) {
    qsizetype end = data.indexOf('\n', pos);
    if (end < 0) end = data.size();
    QByteArrayView line = QByteArrayView(data).sliced(pos, end - pos).trimmed();
    pos = end + 1;
    if (line.isEmpty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const qsizetype close = line.lastIndexOf(']');
      if (close > 0) {
        if (inSection) return {};
        inSection = line.sliced(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
        continue;
      }
    }
    if (!inSection) continue;
    const qsizetype eq = line.indexOf('=');
    if (eq >= 0 && line.first(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
      return line.sliced(eq + 1).trimmed().toByteArray();
  }
  return {};
}

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  const QString path = dir.path() + "/sys.dat";

  // About 10,000 keys in 400 sections, 1 MB, with GBK captions.
  std::vector<Key> keys;
  QByteArray file;
  const QByteArray caption = QByteArray::fromHex("d6f7b0b4c5a5");  // 主按钮 in GBK
  for (int s = 0; s < 400; ++s) {
    const QString section = QString("button%1").arg(s);
    file += "[" + section.toLatin1() + "]\r\n";
    for (int k = 0; k < 25; ++k) {
      const QString key = QString("Key%1").arg(k);
      QByteArray value = k % 5 == 0 ? caption + QByteArray::number(s) : QByteArray::number(s * 100 + k);
      value += ' ' + QByteArray(72 + (s + k) % 40, 'v');
      file += key.toLatin1() + "=" + value + "\r\n";
      keys.push_back({section, key});
    }
  }
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(file);
  }
  std::printf("file: %.2f MB, %zu keys\n", double(file.size()) / (1 << 20), keys.size());

  IniFile ini(path);
  QElapsedTimer t;
  t.start();
  (void)ini.ReadString(keys[0].section, keys[0].key, QString());
  const double firstRead = msSince(t);

  qsizetype checksum = 0;
  t.start();
  for (const Key& k : keys) checksum += ini.ReadString(k.section, k.key, QString()).size();
  const double ours = msSince(t);

  t.start();
  for (const Key& k : keys) checksum += naiveRead(path, k.section.toLatin1(), k.key.toLatin1()).size();
  const double naive = msSince(t);

  const int writes = 1000;
  t.start();
  for (int i = 0; i < writes; ++i) {
    const Key& k = keys[size_t(i) * 37 % keys.size()];
    ini.WriteInteger(k.section, k.key, i);
  }
  const double written = msSince(t);

  const double n = double(keys.size());
  std::printf("first read (parses the file): %.2f ms\n", firstRead);
  std::printf("IniFile reads:   %zu in %.2f ms, %.3f us per read\n", keys.size(), ours, ours * 1000 / n);
  std::printf("re-parsing reads: %zu in %.2f ms, %.3f us per read\n", keys.size(), naive, naive * 1000 / n);
  std::printf("ratio: IniFile reads are %.0f times faster\n", naive / ours);
  std::printf("IniFile writes:  %d in %.2f ms, %.3f ms per write (each saved atomically)\n", writes, written,
              written / writes);
  std::printf("(checksum %lld)\n", static_cast<long long>(checksum));
  return 0;
}
