// From exec to the first paint, under a private X server (Xvfb, see
// x_session.h), each against a program of its own as the baseline:
//  - the start window of the sample album (build/sample-album) and of the big
//    albums (bench/big_album), against a bare Qt widget window of the same size
//    (bench_bare_window);
//  - the picture viewer with a 24-megapixel photo as the program's argument
//    (the file opened in the viewer), against a program that decodes the photo
//    fitted to the screen and shows it (bench_bare_viewer).
// Each sample is a fresh process with fresh per-user settings; the two sides
// of a case take turns; medians of several samples.
//
//   bench_start_bench [--runs N] [--program PATH] [--albums DIR] [--only TEXT]
// --only: just the cases whose name holds TEXT.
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
#include "bench_photo.h"
#include "big_album.h"
#include "x_session.h"

using namespace XSession;

namespace {

struct Figures {
  std::vector<double> mapped, painted;
  int width = 0, height = 0;
};

bool sample(Watcher& watcher, const std::string& display, const std::vector<std::string>& argv,
            const QString& album, Target target, Figures& figures) {
  QTemporaryDir settings;
  Result r;
  if (!watcher.measure(argv, sampleEnvironment(display, settings.path(), album), target, r)) return false;
  figures.mapped.push_back(r.mapped);
  figures.painted.push_back(r.painted);
  figures.width = r.width;
  figures.height = r.height;
  return true;
}

// A copy of the album, so that nothing the program writes stays behind.
bool copyAlbum(const QString& from, const QString& to) {
  return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), from, to}) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  QCoreApplication app(argc, argv);
  const QString here = app.applicationDirPath();
  QString program = QDir::cleanPath(here + "/../tessaly");
  QString albums = here + "/albums", only;
  int runs = qEnvironmentVariableIntValue("TESSALY_BENCH_RUNS");
  if (runs <= 0) runs = 7;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
    else if (args[i] == "--program" && i + 1 < args.size()) program = QFileInfo(args[++i]).absoluteFilePath();
    else if (args[i] == "--albums" && i + 1 < args.size()) albums = args[++i];
    else if (args[i] == "--only" && i + 1 < args.size()) only = args[++i];
    else {
      std::fprintf(stderr, "usage: bench_start_bench [--runs N] [--program PATH] [--albums DIR] [--only TEXT]\n");
      return 2;
    }
  }
  const QString bare = here + "/bench_bare_window", bareViewer = here + "/bench_bare_viewer";
  const QString sampleAlbum = QFileInfo(program).absolutePath() + "/sample-album";
  for (const QString& f : {program, bare, bareViewer, sampleAlbum + "/sys.dat"})
    if (!QFileInfo::exists(f)) {
      std::fprintf(stderr, "missing %s (build the tessaly, bench_bare_window and bench_bare_viewer targets first)\n",
                   qPrintable(f));
      return 1;
    }
  QString error;
  const QSize photoSizes[] = {{640, 480}, {1600, 1200}};
  for (QSize s : photoSizes)
    if (!BigAlbum::ensure(albums + QStringLiteral("/big-%1x%2").arg(s.width()).arg(s.height()), s, &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
  QTemporaryDir copies;
  if (!copyAlbum(sampleAlbum, copies.path() + "/sample") || !copyAlbum(albums + "/big-640x480", copies.path() + "/big640") ||
      !copyAlbum(albums + "/big-1600x1200", copies.path() + "/big1600") || !QDir(copies.path()).mkdir("viewer")) {
    std::fprintf(stderr, "cannot copy the albums\n");
    return 1;
  }
  // The viewer's photo and the album of the program's folder (none: an empty one).
  const QString photo = copies.path() + "/photos/photo.jpg";
  QDir(copies.path()).mkdir("photos");
  writeBenchPhoto(photo, 12345, 90);

  struct Case {
    const char* name;
    QString album;
    std::vector<std::string> program, baseline;  // an empty size in the baseline: the program's window size
    Target target;
  };
  const Case cases[] = {
      {"sample album", copies.path() + "/sample", {program.toStdString()}, {bare.toStdString()}, Target::FirstPainted},
      {"big album, 640 x 480 photos", copies.path() + "/big640", {program.toStdString()}, {bare.toStdString()},
       Target::FirstPainted},
      {"big album, 1600 x 1200", copies.path() + "/big1600", {program.toStdString()}, {bare.toStdString()},
       Target::FirstPainted},
      {"viewer, 24 MP photo", copies.path() + "/viewer", {program.toStdString(), photo.toStdString()},
       {bareViewer.toStdString(), photo.toStdString()}, Target::ScreenCovering}};

  XServer server;
  Watcher watcher;
  if (!startSession(server, watcher)) return 1;
  printLoad();
  std::printf("exec -> first paint under Xvfb %dx%d, fresh process per sample, medians of %d (ms)\n", kScreenWidth,
              kScreenHeight, runs);
  std::printf("%-28s %8s %8s %10s %9s %7s\n", "case", "mapped", "painted", "window", "baseline", "ratio");
  int failed = 0;
  for (const Case& c : cases) {
    if (!QString::fromUtf8(c.name).contains(only)) continue;
    Figures started, baseline;
    const bool sized = c.baseline.size() == 1;  // the bare window takes the program's window size
    // The first round only warms the caches.
    for (int n = -1; n < runs; ++n) {
      if (n == 0) started = baseline = Figures();
      if (!sample(watcher, server.display(), c.program, c.album, c.target, started)) break;
      std::vector<std::string> argvBase = c.baseline;
      if (sized) {
        argvBase.push_back(std::to_string(started.width));
        argvBase.push_back(std::to_string(started.height));
      }
      if (!sample(watcher, server.display(), argvBase, QString(), c.target, baseline)) break;
    }
    if (started.painted.size() != size_t(runs) || baseline.painted.size() != size_t(runs)) {
      ++failed;
      std::printf("%-28s failed\n", c.name);
      continue;
    }
    const double base = median(baseline.painted);
    std::printf("%-28s %8.1f %8.1f %5dx%-4d %9.1f %6.2f x\n", c.name, median(started.mapped),
                median(started.painted), started.width, started.height, base, median(started.painted) / base);
    std::fflush(stdout);
  }
  std::printf("baselines: the albums a bare Qt window of the same size, the viewer a program that decodes the\n"
              "photo fitted to the screen and shows it\n");
  std::printf("goals: the albums at most 1.5 x, the viewer at most 1.2 x the baseline\n");
  return failed ? 1 : 0;
}
