// Writes one profile file without end until it is killed (the platform tests
// kill it with SIGKILL). Prints a line once the file is complete.
#include <cstdio>

#include <QString>

#include "platform/ini_file.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  IniFile ini(QString::fromLocal8Bit(argv[1]));
  const QString filler(2000, 'x');
  if (!ini.SectionExists("end")) {
    for (int k = 0; k < 25; ++k) ini.WriteString("data", QString("k%1").arg(k), filler + "#0");
    ini.WriteInteger("state", "count", 0);
    ini.WriteInteger("end", "done", 1);
  }
  std::puts("ready");
  std::fflush(stdout);
  for (int i = 1;; ++i) {
    ini.WriteString("data", QString("k%1").arg(i % 25), filler + "#" + QString::number(i));
    ini.WriteInteger("state", "count", i);
  }
}
