// Memory kept by clicks in play mode, on a copy of the sample album
// (build/sample-album, or the folder given), under a private X server (Xvfb,
// see x_session.h): the program plays the album, and xdotool moves the pointer
// over the main controls and clicks them in turn, as a person does (the main
// buttons, the main pictures, the page buttons and the item steps, each with
// its click sound, the hover of each on the way). A warm-up of 200 clicks
// (caches filling, the allocator settling; a count, not a time), then 1,000
// clicks measured. Printed every 100 clicks: the program's resident set (RSS),
// its open files and its threads, read from /proc, and its heap in use as
// malloc counts it (read by a probe preloaded into the program, heap_probe.cpp:
// the resident set also moves by a few MB as the allocator takes and gives
// back the tops of its heaps, which the heap in use does not).
// So the resident set is also read every 10 clicks, and the median of the
// readings of each 100 clicks is printed beside the last: what the program
// keeps shows in how the medians rise, a step of the allocator's does not.
// Goal: the 1,000 measured clicks raise the resident set's median (that of
// the last 100 clicks over that of the last 100 of the warm-up) by less than
// 1 MB.
//
// Side by side in the same run: `--before PATH`, another build of the
// program (the figures before a change), measured first.
//
//   bench_play_click_memory_bench [--warmup CLICKS] [--clicks N] [--interval MS]
//                                 [--program PATH] [--before PATH] [ALBUM]
// --interval: the pause after each click (150 ms unless set; the click
// sound lasts 60 ms).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPoint>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "album_files/album_file_service.h"
#include "../tests/support/folder_copy.h"
#include "album_files/ini_file.h"
#include "x_session.h"

using namespace XSession;

namespace {

// The sample album's main window is 640 x 480; these are the middles of its
// main controls in it.
const QPoint kTargets[] = {
    {66, 58},   {66, 102},  {66, 146},             // the main buttons (seasons)
    {66, 217},  {66, 301},                         // the main pictures
    {156, 342}, {208, 342}, {260, 342}, {312, 342},  // 首页 上页 下页 末页
    {156, 372}, {208, 372},                        // 上一个 下一个
};

struct Reading {
  long rssKb = -1, heapKb = -1;
  int files = 0, threads = 0;
};

Reading read(pid_t pid, const QString& heapFile) {
  Reading r;
  QFile heap(heapFile);
  if (heap.open(QIODevice::ReadOnly)) r.heapKb = heap.readAll().trimmed().toLong();
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (status.open(QIODevice::ReadOnly))
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("VmRSS:")) r.rssKb = line.mid(6).trimmed().split(' ').value(0).toLong();
      if (line.startsWith("Threads:")) r.threads = line.mid(8).trimmed().toInt();
    }
  r.files = QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
  return r;
}

struct Run {
  QString name;
  bool ok = false;
  Reading start, end;
  double midStartKb = 0, midEndKb = 0;  // the median resident set of the last 100 warm-up and measured clicks
  double seconds = 0;
};

// One program on a fresh copy of the album: warm-up, then the measured clicks.
Run measure(const QString& name, const QString& program, const QString& source, XServer& server, Watcher& watcher,
            int warmup, int clicks, int intervalMs) {
  Run run{name};
  QTemporaryDir album, settings;
  FolderCopy::copyTree(source, album.path());
  IniFile(album.path() + "/sys.dat").WriteString("sys", "keep", "true");
  IniFile::flushAll();
  std::vector<std::string> env = sampleEnvironment(server.display(), settings.path(), album.path());
  const QString heapFile = settings.filePath(QStringLiteral("heap"));
  env.push_back("LD_PRELOAD=" + std::string(TESSALY_HEAP_PROBE_LIB));
  env.push_back("TESSALY_HEAP_PROBE=" + heapFile.toStdString());
  const pid_t pid = watcher.start({program.toStdString()}, env);
  Result shown;
  int x = 0, y = 0, width = 0, height = 0;
  if (pid <= 0 || !watcher.waitFor(pid, Target::AfterFirst, shown) || !watcher.largestWindow(x, y, width, height)) {
    std::fprintf(stderr, "%s: the album's main window did not show\n", qPrintable(name));
    if (pid > 0) watcher.end(pid);
    return run;
  }
  watcher.pump(1000);
  const QStringList display{QStringLiteral("DISPLAY=") + QString::fromStdString(server.display())};
  int n = 0;
  const auto click = [&] {
    const QPoint at = kTargets[n++ % std::size(kTargets)];
    QProcess xdotool;
    xdotool.setEnvironment(QProcess::systemEnvironment() + display);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(x + at.x()),
                                              QString::number(y + at.y())});
    xdotool.waitForFinished();
    watcher.pump(30);  // the hover
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    xdotool.waitForFinished();
    watcher.pump(intervalMs);
  };
  QElapsedTimer clock;
  clock.start();
  std::vector<double> block;  // the resident set every 10 clicks of the current 100
  const auto lookAtRss = [&](int i) {
    if (i % 100 == 1) block.clear();
    if (i % 10 == 0) block.push_back(double(read(pid, heapFile).rssKb));
  };
  for (int i = 1; i <= warmup; ++i) {
    click();
    lookAtRss(i);
  }
  run.start = read(pid, heapFile);
  run.midStartKb = block.empty() ? double(run.start.rssKb) : median(block);
  std::printf("%s: warm-up of %d clicks in %.1f s; then RSS %ld KB, heap %ld KB, %d open files, %d threads\n",
              qPrintable(name), warmup, clock.elapsed() / 1000.0, run.start.rssKb, run.start.heapKb, run.start.files,
              run.start.threads);
  std::printf("%8s %10s %10s %12s %10s %10s %8s %8s\n", "clicks", "RSS KB", "+RSS KB", "+mid RSS KB", "heap KB",
              "+heap KB", "files", "threads");
  clock.restart();
  for (int i = 1; i <= clicks; ++i) {
    click();
    lookAtRss(i);
    if (i % 100 == 0 || i == clicks) {
      const Reading r = read(pid, heapFile);
      if (r.rssKb < 0) {
        std::fprintf(stderr, "%s: the program ended after %d measured clicks\n", qPrintable(name), i);
        return run;
      }
      std::printf("%8d %10ld %10ld %12.0f %10ld %10ld %8d %8d\n", i, r.rssKb, r.rssKb - run.start.rssKb,
                  median(block) - run.midStartKb, r.heapKb, r.heapKb - run.start.heapKb, r.files, r.threads);
      std::fflush(stdout);
    }
  }
  run.seconds = clock.elapsed() / 1000.0;
  run.end = read(pid, heapFile);
  run.midEndKb = block.empty() ? double(run.end.rssKb) : median(block);
  run.ok = true;
  watcher.end(pid);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  QCoreApplication app(argc, argv);
  const QString here = app.applicationDirPath();
  QString program = QDir::cleanPath(here + "/../tessaly"), before, source = QDir::cleanPath(here + "/../sample-album");
  int warmup = 200, clicks = 1000, intervalMs = 150;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    const bool value = i + 1 < args.size();
    if (args[i] == "--warmup" && value) warmup = std::max(0, args[++i].toInt());
    else if (args[i] == "--clicks" && value) clicks = std::max(1, args[++i].toInt());
    else if (args[i] == "--interval" && value) intervalMs = std::max(0, args[++i].toInt());
    else if (args[i] == "--program" && value) program = QFileInfo(args[++i]).absoluteFilePath();
    else if (args[i] == "--before" && value) before = QFileInfo(args[++i]).absoluteFilePath();
    else if (!args[i].startsWith("--")) source = args[i];
    else {
      std::fprintf(stderr,
                   "usage: bench_play_click_memory_bench [--warmup CLICKS] [--clicks N] [--interval MS]"
                   " [--program PATH] [--before PATH] [ALBUM]\n");
      return 2;
    }
  }
  if (!QFileInfo::exists(source + "/sys.dat")) {
    std::fprintf(stderr, "no album at %s (build the sample album first)\n", qPrintable(source));
    return 1;
  }
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
    std::fprintf(stderr, "xdotool is missing (scripts/install-deps.sh installs it)\n");
    return 1;
  }
  std::vector<std::pair<QString, QString>> programs;
  if (!before.isEmpty()) programs.emplace_back(QStringLiteral("before"), before);
  programs.emplace_back(QStringLiteral("tessaly"), program);
  for (const auto& p : programs)
    if (!QFileInfo(p.second).isExecutable()) {
      std::fprintf(stderr, "missing %s\n", qPrintable(p.second));
      return 1;
    }

  XServer server;
  Watcher watcher;
  if (!startSession(server, watcher)) return 1;
  printLoad();
  std::vector<Run> runs;
  for (const auto& [name, path] : programs)
    runs.push_back(measure(name, path, source, server, watcher, warmup, clicks, intervalMs));

  std::printf("\n%-9s %7s %8s %9s %13s %12s %10s %14s %7s %9s\n", "program", "clicks", "seconds", "+RSS KB",
              "RSS per click", "+mid RSS KB", "+heap KB", "heap per click", "+files", "+threads");
  bool failed = false;
  for (const Run& r : runs) {
    if (!r.ok) {
      std::printf("%-9s     failed\n", qPrintable(r.name));
      failed = true;
      continue;
    }
    const long grown = r.end.rssKb - r.start.rssKb, heap = r.end.heapKb - r.start.heapKb;
    std::printf("%-9s %7d %8.1f %9ld %10.2f KB %12.0f %10ld %11.2f KB %7d %9d\n", qPrintable(r.name), clicks, r.seconds,
                grown, double(grown) / clicks, r.midEndKb - r.midStartKb, heap, double(heap) / clicks,
                r.end.files - r.start.files, r.end.threads - r.start.threads);
  }
  std::printf("goal: the %d measured clicks raise the RSS's median by less than 1024 KB\n", clicks);
  return failed ? 1 : 0;
}
