// The big album's start with photos of 24 megapixels beside the same album
// with 640 x 480 photos, under a private X server (x_session.h), for this
// program and for others given with --against (an earlier build), each
// sample a fresh process, the programs taking turns:
//  - exec -> the first paint (the start window, its photo decoded for it);
//  - the peak resident memory (VmHWM) and the most threads the process had,
//    over the start and the loader's run that follows (--settle ms after the
//    first paint);
//  - the 24 MP start divided by the 640 x 480 start, the median of the
//    ratios of the samples taken one after the other.
//
//   bench_picture_start_bench [--runs N] [--settle MS] [--albums DIR] [--against NAME=PATH ...]
// Needs Xvfb (scripts/install-deps.sh). Albums are written once into DIR
// (default: "albums" beside this program); the 24 MP one takes a few minutes.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "album_files/album_file_service.h"
#include "big_album.h"
#include "x_session.h"

using namespace XSession;

namespace {

// The threads the process has now (0 when it is gone).
int threadsOf(pid_t pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("Threads:")) return line.mid(8).trimmed().toInt();
  return 0;
}

struct Sample {
  double painted = 0;
  double peakMb = 0;
  int threads = 0;
};

// One start of `program` on a copy of `album`; false when it painted nothing.
bool sample(Watcher& watcher, const std::string& display, const QString& program, const QString& album, int settleMs,
            Sample& s) {
  QTemporaryDir settings, copy;
  if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), album + "/.", copy.path()}) != 0) return false;
  const pid_t pid = watcher.start({program.toStdString()}, sampleEnvironment(display, settings.path(), copy.path()));
  if (pid < 0) return false;
  Result r;
  const bool painted = watcher.waitFor(pid, Target::FirstPainted, r);
  int threads = threadsOf(pid);
  for (int waited = 0; painted && waited < settleMs; waited += 50) {
    watcher.pump(50);
    threads = std::max(threads, threadsOf(pid));
  }
  const qint64 peakKb = peakResidentKb(pid);
  watcher.end(pid);
  if (!painted) return false;
  s = {r.painted, peakKb / 1024.0, threads};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  QCoreApplication app(argc, argv);
  const QString here = app.applicationDirPath();
  QString albums = here + "/albums";
  int runs = 7, settleMs = 4000;
  std::vector<std::pair<QString, QString>> programs = {{"NEW", QDir::cleanPath(here + "/../tessaly")}};
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
    else if (args[i] == "--settle" && i + 1 < args.size()) settleMs = std::max(0, args[++i].toInt());
    else if (args[i] == "--albums" && i + 1 < args.size()) albums = args[++i];
    else if (args[i] == "--against" && i + 1 < args.size() && args[i + 1].contains('=')) {
      const QString a = args[++i];
      programs.push_back({a.section('=', 0, 0), QFileInfo(a.section('=', 1)).absoluteFilePath()});
    } else {
      std::fprintf(stderr, "usage: bench_picture_start_bench [--runs N] [--settle MS] [--albums DIR] "
                           "[--against NAME=PATH ...]\n");
      return 2;
    }
  }
  for (const auto& [name, path] : programs)
    if (!QFileInfo(path).isExecutable()) {
      std::fprintf(stderr, "missing %s (%s)\n", qPrintable(path), qPrintable(name));
      return 1;
    }
  const QSize vga(640, 480), mp24(6000, 4000);
  const QString vgaAlbum = albums + "/big-640x480", mp24Album = albums + "/big-6000x4000";
  QString error;
  if (!BigAlbum::ensure(vgaAlbum, vga, &error) || !BigAlbum::ensure(mp24Album, mp24, &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }

  XServer server;
  Watcher watcher;
  if (!startSession(server, watcher)) return 1;
  printLoad();
  std::map<QString, std::vector<Sample>> big, small;
  std::map<QString, std::vector<double>> ratios;
  // The first round only warms the caches.
  for (int n = -1; n < runs; ++n)
    for (const auto& [name, path] : programs) {
      Sample s24, sVga;
      if (!sample(watcher, server.display(), path, mp24Album, settleMs, s24) ||
          !sample(watcher, server.display(), path, vgaAlbum, settleMs, sVga)) {
        std::fprintf(stderr, "%s: a sample failed\n", qPrintable(name));
        return 1;
      }
      if (n < 0) continue;
      big[name].push_back(s24);
      small[name].push_back(sVga);
      ratios[name].push_back(s24.painted / sVga.painted);
    }
  const auto medianOf = [](const std::vector<Sample>& v, auto field) {
    std::vector<double> values;
    for (const Sample& s : v) values.push_back(double(s.*field));
    return median(values);
  };
  std::printf("big album start under Xvfb %dx%d, fresh process per sample, medians of %d; memory and threads\n"
              "over the start and %d ms after its first paint\n",
              kScreenWidth, kScreenHeight, runs, settleMs);
  std::printf("%-10s %12s %10s %9s %12s %10s %9s %10s\n", "program", "24 MP paint", "peak MB", "threads",
              "VGA paint", "peak MB", "threads", "24MP/VGA");
  for (const auto& [name, path] : programs)
    std::printf("%-10s %9.1f ms %10.1f %9.0f %9.1f ms %10.1f %9.0f %8.2f x\n", qPrintable(name),
                medianOf(big[name], &Sample::painted), medianOf(big[name], &Sample::peakMb),
                medianOf(big[name], &Sample::threads), medianOf(small[name], &Sample::painted),
                medianOf(small[name], &Sample::peakMb), medianOf(small[name], &Sample::threads),
                median(ratios[name]));
  std::printf("goals: the 24 MP start's peak and paint no more than the previous head's\n");
  return 0;
}
