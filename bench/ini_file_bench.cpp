// Reads of a 1 MB project file (about 10,000 keys) through IniFile, against a
// reader that parses the file on every read as the Windows profile functions
// do; then 1,000 writes, and one command of 30 writes (one save) against the
// same writes saved one by one. Prints per-operation times and the ratio.
//
// Then a 1 MB project-shaped file (about 61,000 short keys, GBK captions and
// font names), each measure in a fresh process: open + parse + read every key
// through IniFile, against reading the file's bytes and decoding them from GBK
// once. Prints the medians, their ratio and the heap growth of the IniFile run;
// where valgrind is installed, also both measures' instruction counts (each
// child under callgrind, counting only what is timed) and their ratio, which
// a busy machine does not change.
//
// Between them, a file of the largest size read with every key in one
// section, as an album from a stranger may hold it.
//
// Last, the memory a designer's session leaves: 500 rounds of a write (saved)
// and a read whose value is kept, as commands write and windows keep
// captions and paths, on the project-shaped file, in a fresh process.
#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "album_files/album_file_service.h"
#include "album_files/ini_file.h"
#include "platform/error.h"
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

namespace {

// Under callgrind started with --collect-atstart=no: starts or stops the
// count of instructions. Nothing otherwise.
void toggleCount() {
#ifdef CALLGRIND_TOGGLE_COLLECT
  CALLGRIND_TOGGLE_COLLECT;
#endif
}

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

// A project file as the designer leaves it: many control sections of short
// keys, GBK captions and font names, CR LF lines; at least `bytes` long.
QByteArray projectShaped(qsizetype bytes, std::vector<Key>* keys) {
  auto gbk = [](const char* hex) { return QByteArray::fromHex(hex); };
  const QByteArray captions[] = {gbk("d6f7b0b4c5a5"), gbk("cfe0b2e1"), gbk("b1b3beb0d2f4c0d6"),
                                 gbk("cdcbb3f6")};  // 主按钮 相册 背景音乐 退出
  const QByteArray fonts[] = {gbk("cbcecce5"), gbk("bac2cce5"), gbk("bfaccce55f474232333132")};  // 宋体 黑体 楷体_GB2312
  const char* families[] = {"sbutton", "label", "image", "shape", "tool"};
  QByteArray file = "[sys]\r\ncdrom=0\r\nkeep=true\r\ntryrun=false\r\n";
  if (keys)
    for (const char* k : {"cdrom", "keep", "tryrun"}) keys->push_back({"sys", k});
  for (int s = 0; file.size() < bytes; ++s) {
    const QByteArray section = QByteArray(families[s % 5]) + QByteArray::number(s / 5 + 1);
    file += "[" + section + "]\r\n";
    const QByteArray rows[][2] = {
        {"left", QByteArray::number(s * 7 % 800)},
        {"top", QByteArray::number(s * 13 % 600)},
        {"width", QByteArray::number(40 + s % 200)},
        {"height", QByteArray::number(20 + s % 90)},
        {"visible", s % 7 ? "true" : "false"},
        {"caption", captions[s % 4] + gbk("b0b4c5a5") + QByteArray::number(s % 100)},
        {"font.name", fonts[s % 3]},
        {"font.size", QByteArray::number(9 + s % 5)},
        {"font.color", QByteArray::number(s * 4099 % 16777216)},
        {"font.style", s % 3 ? "0" : "1"},
        {"stretch", s % 2 ? "1" : "0"},
        {"hint", captions[(s + 1) % 4] + captions[(s + 2) % 4]},
        {"cursor", "-21"},
        {"pic", "\\data\\pictures\\holiday_photo_" + QByteArray::number(s % 40) + ".jpg"},
        {"tag", "control" + QByteArray::number(s)},
        {"caption.left", QByteArray::number(s % 17)},
    };
    for (const auto& row : rows) {
      file += row[0] + "=" + row[1] + "\r\n";
      if (keys) keys->push_back({QString::fromLatin1(section), QString::fromLatin1(row[0])});
    }
  }
  return file;
}

size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// 500 rounds of a write and a read whose value is kept, in this (fresh)
// process; prints "<heap bytes after the rounds> <after the first read>",
// both counted from before the file was opened.
int roundsChild(const QString& path) {
  std::vector<Key> keys;
  projectShaped(1 << 20, &keys);
  const size_t before = heapInUse();
  IniFile ini(path);
  std::vector<QString> kept;
  kept.push_back(ini.ReadString(keys[0].section, keys[0].key, QString()));
  const size_t parsed = heapInUse() - before;
  for (size_t i = 0; i < 500; ++i) {
    const Key& written = keys[i * 37 % keys.size()];
    ini.WriteInteger(written.section, written.key, int(i));
    const Key& read = keys[(i * 53 + 11) % keys.size()];
    kept.push_back(ini.ReadString(read.section, read.key, QString()));
  }
  std::printf("%zu %zu\n", heapInUse() - before, parsed);
  return 0;
}

// One measure in this (fresh) process; prints "<ms> <heap bytes>".
int child(const QString& mode, const QString& path) {
  std::vector<Key> keys;
  projectShaped(1 << 20, &keys);
  qsizetype checksum = 0;
  const size_t heapBefore = heapInUse();
  toggleCount();
  QElapsedTimer t;
  t.start();
  size_t heapAfter = 0;
  if (mode == "--child-ini") {
    IniFile ini(path);
    checksum += ini.ReadString(keys[0].section, keys[0].key, QString()).size();  // opens and parses
    const double parsed = msSince(t);
    for (const Key& k : keys) checksum += ini.ReadString(k.section, k.key, QString()).size();
    const double ms = msSince(t);
    toggleCount();
    heapAfter = heapInUse();
    std::printf("%.3f %zu %lld %.3f\n", ms, heapAfter - heapBefore, static_cast<long long>(checksum), parsed);
    return 0;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return 1;
  const QByteArray bytes = f.readAll();
  QStringDecoder gbk("GBK");
  const QString text = gbk.decode(bytes);
  const double ms = msSince(t);
  toggleCount();
  heapAfter = heapInUse();
  std::printf("%.3f %zu %lld\n", ms, heapAfter - heapBefore, static_cast<long long>(text.size()));
  return 0;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The instructions of each measure of the project-shaped case, under
// callgrind (when valgrind is installed): the same every run.
int instructionCounts(const QString& path) {
  const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
  if (valgrind.isEmpty()) {
    std::printf("(no valgrind: no instruction counts)\n");
    return 0;
  }
  double counts[2] = {};
  for (int i = 0; i < 2; ++i) {
    QProcess p;
    p.start(valgrind, {"--tool=callgrind", "--collect-atstart=no", "--callgrind-out-file=/dev/null",
                       QCoreApplication::applicationFilePath(), i == 0 ? "--child-base" : "--child-ini", path});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return 1;
    const QByteArray log = p.readAllStandardError();
    const qsizetype at = log.indexOf("Collected : ");
    if (at < 0) return 1;
    counts[i] = log.mid(at + 12, log.indexOf('\n', at) - at - 12).trimmed().toDouble();
  }
  std::printf("instructions: read + GBK decode once %.1f M, IniFile %.1f M, ratio %.2fx (a diagnosis: the goal is "
              "the wall time)\n",
              counts[0] / 1e6, counts[1] / 1e6, counts[1] / counts[0]);
  return 0;
}

// The project-shaped case: each measure a fresh process, the two kinds taken
// in turn so that both see the same machine.
int projectShapedCase(const QString& folder) {
  const QString path = folder + "/project.dat";
  std::vector<Key> keys;
  const QByteArray file = projectShaped(1 << 20, &keys);
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size()) return 1;
  }
  std::printf("\nproject-shaped file: %.2f MB, %zu keys, fresh process per run\n", double(file.size()) / (1 << 20),
              keys.size());
  std::vector<double> ini, base, heap;
  for (int run = 0; run < 9; ++run) {
    for (const char* mode : {"--child-base", "--child-ini"}) {
      QProcess p;
      p.start(QCoreApplication::applicationFilePath(), {mode, path});
      if (!p.waitForFinished(60000) || p.exitCode() != 0) return 1;
      double ms = 0;
      size_t bytes = 0;
      long long sum = 0;
      if (std::sscanf(p.readAllStandardOutput().constData(), "%lf %zu %lld", &ms, &bytes, &sum) != 3) return 1;
      if (std::strcmp(mode, "--child-ini") == 0) {
        ini.push_back(ms);
        heap.push_back(double(bytes));
      } else {
        base.push_back(ms);
      }
    }
  }
  const double i = median(ini), b = median(base), h = median(heap);
  std::printf("read + GBK decode once:            %.2f ms (median of %zu)\n", b, base.size());
  std::printf("IniFile open + parse + every key:  %.2f ms (median of %zu)\n", i, ini.size());
  std::printf("ratio: %.2fx the read + decode (goal <= 2x)\n", i / b);
  std::printf("heap growth: %.2f MB, %.2fx the file (goal <= 3x)\n", h / (1 << 20), h / double(file.size()));
  if (instructionCounts(path) != 0) return 1;

  QProcess p;
  p.start(QCoreApplication::applicationFilePath(), {"--child-rounds", path});
  if (!p.waitForFinished(600000) || p.exitCode() != 0) return 1;
  size_t after = 0, parsed = 0;
  if (std::sscanf(p.readAllStandardOutput().constData(), "%zu %zu", &after, &parsed) != 2) return 1;
  std::printf("500 rounds of a write and a kept read: heap %.2f MB (%.2f MB after the first read), the file %.2f MB "
              "(goal: within 2 MB of the file)\n",
              double(after) / (1 << 20), double(parsed) / (1 << 20), double(file.size()) / (1 << 20));
  return 0;
}

// A file an album could hold to stall the program: every key in one section
// (each key's search starts in the section's few slots), as large as a profile
// file may be. Open + parse + a read of each of 1,000 keys.
int oneSectionCase(const QString& folder) {
  const QString path = folder + "/one-section.dat";
  QByteArray file = "[form3]\r\n";
  int count = 0;
  while (file.size() < (8 << 20) - 32) file += "k" + QByteArray::number(count++) + "=1\r\n";
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size()) return 1;
  }
  QElapsedTimer t;
  t.start();
  qsizetype checksum = 0;
  {
    IniFile ini(path);
    for (int i = 0; i < 1000; ++i) checksum += ini.ReadString("form3", QString("k%1").arg(i * 97), QString()).size();
  }
  std::printf("\none section of %d keys, %.2f MB: open + parse + 1,000 reads %.2f ms (checksum %lld)\n", count,
              double(file.size()) / (1 << 20), msSince(t), static_cast<long long>(checksum));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  QCoreApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--child-rounds") == 0) return roundsChild(QString::fromLocal8Bit(argv[2]));
  if (argc == 3 && (std::strcmp(argv[1], "--child-ini") == 0 || std::strcmp(argv[1], "--child-base") == 0))
    return child(QString::fromLatin1(argv[1]), QString::fromLocal8Bit(argv[2]));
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

  // One command writing 30 keys (under guard(), as every handler runs): one
  // save when it ends, against 30 writes saved one by one.
  const int commandKeys = 30;
  t.start();
  guard([&] {
    for (int i = 0; i < commandKeys; ++i) ini.WriteInteger(keys[size_t(i) * 41].section, keys[size_t(i) * 41].key, -i);
  });
  const double command = msSince(t);
  t.start();
  for (int i = 0; i < commandKeys; ++i) ini.WriteInteger(keys[size_t(i) * 41].section, keys[size_t(i) * 41].key, i);
  const double oneByOne = msSince(t);

  const double n = double(keys.size());
  std::printf("first read (parses the file): %.2f ms\n", firstRead);
  std::printf("IniFile reads:   %zu in %.2f ms, %.3f us per read\n", keys.size(), ours, ours * 1000 / n);
  std::printf("re-parsing reads: %zu in %.2f ms, %.3f us per read\n", keys.size(), naive, naive * 1000 / n);
  std::printf("ratio: IniFile reads are %.0f times faster\n", naive / ours);
  std::printf("IniFile writes:  %d in %.2f ms, %.3f ms per write (each saved atomically)\n", writes, written,
              written / writes);
  std::printf("one command of %d writes: %.2f ms (one save), the same writes one by one: %.2f ms\n", commandKeys,
              command, oneByOne);
  std::printf("(checksum %lld)\n", static_cast<long long>(checksum));
  if (oneSectionCase(dir.path()) != 0) return 1;
  return projectShapedCase(dir.path());
}
