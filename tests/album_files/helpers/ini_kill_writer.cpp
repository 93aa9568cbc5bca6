// Kills a writer of an album again and again at random moments and checks what
// each kill leaves (the platform tests run it):
//   ini_kill_writer <folder> <kills> <seed> [commands]
// The writer is a child process that saves the project file "sys.dat" without
// end, one key per save, and takes the undo backup ("sys.dat" copied to
// "bak.dat") before every third save. With "commands" it runs commands as the
// event loop does (each under guard()): each writes all 25 keys, saved
// together when its guard returns, and every third takes the undo backup
// before its first write; a "save" is then one command. After each SIGKILL:
//  - "sys.dat" is exactly the version of the last save that returned, or of
//    the one in flight;
//  - "bak.dat" is exactly a whole version: the last backup taken or the one in
//    flight, never newer than "sys.dat";
//  - beside them there is nothing but temporary files of a save, which the
//    start's clean-up removes; after it only "bak.dat" and "sys.dat" remain.
// Prints one line per kill and "<kills> kills, all whole" at the end; on the
// first fault prints "FAIL ..." and exits with 1.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <random>

#include "album_files/album_file_service.h"
#include "album_files/ini_file.h"
#include "app/save_leftovers.h"
#include "designer/undo_backup.h"
#include "platform/error.h"

namespace {

constexpr int kKeys = 25;
const QByteArray kFiller(400, 'x');

// Where the child tells how far it got (shared with the parent).
struct Progress {
  volatile qint64 saved;           // last version whose save returned
  volatile qint64 backupDone;      // version "bak.dat" holds after the last backup
  volatile qint64 backupInFlight;  // version being copied now (== backupDone when none)
};

QByteArray value(qint64 version) { return kFiller + '#' + QByteArray::number(version); }

bool commandMode = false;

// The file after save `version`: save v sets key k(v % 25) to value(v); in
// command mode command v sets every key to value(v).
QByteArray versionBytes(qint64 version) {
  QByteArray out = "[data]\r\n";
  if (commandMode) {
    for (int k = 0; k < kKeys; ++k) out += "k" + QByteArray::number(k) + "=" + value(version) + "\r\n";
    return out;
  }
  for (int k = 0; k < kKeys; ++k) {
    qint64 last = version - ((version - k) % kKeys + kKeys) % kKeys;
    if (last < 1) last = 0;
    out += "k" + QByteArray::number(k) + "=" + value(last) + "\r\n";
  }
  return out;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::exit(2);
}

[[noreturn]] void writer(const QString& folder, Progress* progress) {
  UndoBackup::bind({[folder] { return folder; }, nullptr, nullptr, nullptr, nullptr});
  IniFile ini(folder + "/sys.dat");
  if (commandMode) {
    for (qint64 v = progress->saved + 1;; ++v) {
      const bool ok = guard([&] {
        if (v % 3 == 0) {
          progress->backupInFlight = v - 1;
          UndoBackup::take();
          progress->backupDone = v - 1;
        }
        for (int k = 0; k < kKeys; ++k) ini.WriteString("data", QString("k%1").arg(k), QString::fromLatin1(value(v)));
      });
      if (!ok) std::_Exit(3);
      progress->saved = v;
    }
  }
  for (qint64 v = progress->saved + 1;; ++v) {
    if (v % 3 == 0) {
      progress->backupInFlight = v - 1;
      UndoBackup::take();
      progress->backupDone = v - 1;
    }
    ini.WriteString("data", QString("k%1").arg(v % kKeys), QString::fromLatin1(value(v)));
    progress->saved = v;
  }
}

qint64 nowNs() {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

int fail(int kill, const char* what, qint64 a, qint64 b) {
  std::printf("FAIL kill %d: %s (%lld, %lld)\n", kill, what, static_cast<long long>(a), static_cast<long long>(b));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (argc < 4) return 2;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const int kills = std::atoi(argv[2]);
  std::mt19937 random(static_cast<unsigned>(std::atoi(argv[3])));
  commandMode = argc > 4 && QByteArray(argv[4]) == "commands";
  QDir().mkpath(folder);
  writeAll(folder + "/sys.dat", versionBytes(0));
  writeAll(folder + "/bak.dat", versionBytes(0));
  auto* progress = static_cast<Progress*>(
      mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (progress == MAP_FAILED) return 2;
  progress->saved = 0;
  progress->backupDone = 0;
  progress->backupInFlight = 0;
  {
    // What every writer needs once (code pages, the temporary-file machinery)
    // is set up here, so that each writer starts saving at once.
    const QString scratch = folder + "/../warm-up.dat";
    IniFile(scratch).WriteString("data", "k", "\u6625");
    IniFile(scratch).ReadString("data", "k", "");
    QFile::remove(scratch);
  }
  int leftovers = 0;
  // The kill comes at a random moment within a window that follows the speed
  // of this machine (a save takes from a fraction of a millisecond on a memory
  // file system to tens on a busy synced disk): it grows while writers die
  // before their first save and shrinks while they get through many.
  double window = 2000;  // microseconds
  for (int kill = 1; kill <= kills; ++kill) {
    const qint64 before = progress->saved;
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) writer(folder, progress);
    usleep(useconds_t(std::uniform_real_distribution<double>(0, window)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) return fail(kill, "the writer ended by itself", status, 0);

    const qint64 saved = progress->saved;
    const QByteArray sys = readAll(folder + "/sys.dat");
    qint64 onDisk = -1;
    for (qint64 v : {saved, saved + 1})
      if (sys == versionBytes(v)) onDisk = v;
    if (onDisk < 0) return fail(kill, "sys.dat is no version of the last saves", saved, sys.size());

    const QByteArray bak = readAll(folder + "/bak.dat");
    qint64 backup = -1;
    for (qint64 v : {qint64(progress->backupDone), qint64(progress->backupInFlight)})
      if (bak == versionBytes(v)) backup = v;
    if (backup < 0 || backup > onDisk)
      return fail(kill, "bak.dat is no whole earlier version", progress->backupDone, bak.size());

    QStringList others = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs |
                                                QDir::NoDotAndDotDot);
    others.removeAll("sys.dat");
    others.removeAll("bak.dat");
    for (const QString& name : others)
      if (!SaveLeftovers::isLeftover(name)) return fail(kill, "an unknown file is left", others.size(), 0);
    leftovers += int(others.size());
    SaveLeftovers::remove(folder, nowNs());
    const QStringList after = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs |
                                                     QDir::NoDotAndDotDot);
    if (after != QStringList{"bak.dat", "sys.dat"}) return fail(kill, "the clean-up left files", after.size(), 0);

    std::printf("kill %d: sys.dat %lld, bak.dat %lld, %lld leftover(s)\n", kill, static_cast<long long>(onDisk),
                static_cast<long long>(backup), static_cast<long long>(others.size()));
    const qint64 saves = onDisk - before;
    if (saves == 0) window = std::min(window * 1.3, 100'000.0);
    if (saves > 3) window = std::max(window * 0.7, 200.0);
    progress->saved = onDisk;
    progress->backupInFlight = backup;
    progress->backupDone = backup;
  }
  std::printf("%d kills, all whole; %d temporary file(s) cleaned up\n", kills, leftovers);
  return 0;
}
