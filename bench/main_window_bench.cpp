// The main window's first paint in play mode, under a private X server (Xvfb,
// see x_session.h): from the main window mapped (the first window mapped once
// the start window is gone) to its first paint on the screen, against a bare
// Qt widget window of the same size from mapped to painted
// (bench_bare_window), for the sample album (build/sample-album) and the big
// albums (bench/big_album). Each sample is a fresh process with fresh
// per-user settings; program and baseline take turns; medians of several
// samples. Goal: at most 1.5 x the bare window.
//
//   bench_main_window_bench [--runs N] [--program PATH] [--albums DIR]
// Needs Xvfb (scripts/install-deps.sh).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "album_files/album_file_service.h"
#include "big_album.h"
#include "x_session.h"

using namespace XSession;

int main(int argc, char** argv) {
  AlbumFileService::install();
  QCoreApplication app(argc, argv);
  const QString here = app.applicationDirPath();
  QString program = QDir::cleanPath(here + "/../tessaly");
  QString albums = here + "/albums";
  int runs = qEnvironmentVariableIntValue("TESSALY_BENCH_RUNS");
  if (runs <= 0) runs = 7;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
    else if (args[i] == "--program" && i + 1 < args.size()) program = QFileInfo(args[++i]).absoluteFilePath();
    else if (args[i] == "--albums" && i + 1 < args.size()) albums = args[++i];
    else {
      std::fprintf(stderr, "usage: bench_main_window_bench [--runs N] [--program PATH] [--albums DIR]\n");
      return 2;
    }
  }
  const QString bare = here + "/bench_bare_window";
  const QString sampleAlbum = QFileInfo(program).absolutePath() + "/sample-album";
  for (const QString& f : {program, bare, sampleAlbum + "/sys.dat"})
    if (!QFileInfo::exists(f)) {
      std::fprintf(stderr, "missing %s (build the tessaly and bench_bare_window targets first)\n", qPrintable(f));
      return 1;
    }
  QString error;
  for (QSize s : {QSize(640, 480), QSize(1600, 1200)})
    if (!BigAlbum::ensure(albums + QStringLiteral("/big-%1x%2").arg(s.width()).arg(s.height()), s, &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
  QTemporaryDir copies;
  struct Case {
    const char* name;
    QString from, album;
  };
  const Case cases[] = {{"sample album", sampleAlbum, copies.path() + "/sample"},
                        {"big album, 640 x 480 photos", albums + "/big-640x480", copies.path() + "/big640"},
                        {"big album, 1600 x 1200", albums + "/big-1600x1200", copies.path() + "/big1600"}};
  for (const Case& c : cases)
    // A copy, so that nothing the program writes stays behind.
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), c.from, c.album}) != 0) {
      std::fprintf(stderr, "cannot copy %s\n", qPrintable(c.from));
      return 1;
    }

  XServer server;
  Watcher watcher;
  if (!startSession(server, watcher)) return 1;
  printLoad();
  std::printf("main window mapped -> first painted under Xvfb %dx%d, fresh process per sample, medians of %d (ms)\n",
              kScreenWidth, kScreenHeight, runs);
  std::printf("%-28s %10s %10s %9s %7s\n", "album", "window", "main", "bare Qt", "ratio");
  int failed = 0;
  for (const Case& c : cases) {
    std::vector<double> started, baseline;
    Result r;
    // The first round only warms the caches; the bare window takes the main window's size.
    for (int n = -1; n < runs; ++n) {
      QTemporaryDir settings, bareSettings;
      if (!watcher.measure({program.toStdString()}, sampleEnvironment(server.display(), settings.path(), c.album),
                           Target::AfterFirst, r))
        break;
      const Result main = r;
      if (!watcher.measure({bare.toStdString(), std::to_string(main.width), std::to_string(main.height)},
                           sampleEnvironment(server.display(), bareSettings.path(), QString()), Target::FirstPainted, r))
        break;
      if (n < 0) continue;
      started.push_back(main.painted - main.mapped);
      baseline.push_back(r.painted - r.mapped);
      r = main;
    }
    if (started.size() != size_t(runs) || baseline.size() != size_t(runs)) {
      ++failed;
      std::printf("%-28s failed\n", c.name);
      continue;
    }
    const double base = median(baseline), figure = median(started);
    std::printf("%-28s %5dx%-4d %10.1f %9.1f %6.2f x\n", c.name, r.width, r.height, figure, base, figure / base);
    std::fflush(stdout);
  }
  std::printf("goal: at most 1.5 x the bare window\n");
  return failed ? 1 : 0;
}
