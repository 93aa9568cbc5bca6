// The picture viewer's memory and first paint on large photos, under a
// private X server with a 1920 x 1080 screen (Xvfb, see x_session.h): the
// program started with a 24, 50 and 64 megapixel photo as its argument (the
// file opened in the viewer), from exec to its first paint covering the
// screen, then left `--settle` ms (its decodes after the first paint: the
// part on the screen, the next picture of the folder) before its peak
// resident memory (VmHWM) is read. Side by side in the same run, in turns:
//  - `--before PATH`: another build of the program (the figures before a change);
//  - feh (a photo viewer people use instead), when it is installed.
// Each sample is a fresh process with fresh per-user settings; the first round
// only warms the caches; medians.
//
//   bench_viewer_memory_bench [--runs N] [--program PATH] [--before PATH]
//                             [--photos DIR] [--settle MS] [--only TEXT]
// --photos: where the photos are made once and kept (default: beside the
// benchmark); --only: just the photos whose name holds TEXT ("24 MP").
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "album_files/album_file_service.h"
#include "bench_photo.h"
#include "x_session.h"

using namespace XSession;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

struct Photo {
  const char* name;
  QSize size;
};
// Sizes phone cameras take (4:3).
const Photo kPhotos[] = {{"24 MP", {6000, 4000}}, {"50 MP", {8160, 6120}}, {"64 MP", {9248, 6936}}};

struct Viewer {
  QString name;
  std::vector<std::string> argv;  // the photo is added at the end
};

struct Figures {
  std::vector<double> painted, peakMb;
};

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  QCoreApplication app(argc, argv);
  const QString here = app.applicationDirPath();
  QString program = QDir::cleanPath(here + "/../tessaly"), before, photos = here + "/photos", only;
  int runs = 5, settleMs = 3000;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    const bool value = i + 1 < args.size();
    if (args[i] == "--runs" && value) runs = std::max(1, args[++i].toInt());
    else if (args[i] == "--program" && value) program = QFileInfo(args[++i]).absoluteFilePath();
    else if (args[i] == "--before" && value) before = QFileInfo(args[++i]).absoluteFilePath();
    else if (args[i] == "--photos" && value) photos = args[++i];
    else if (args[i] == "--settle" && value) settleMs = std::max(0, args[++i].toInt());
    else if (args[i] == "--only" && value) only = args[++i];
    else {
      std::fprintf(stderr,
                   "usage: bench_viewer_memory_bench [--runs N] [--program PATH] [--before PATH] [--photos DIR]"
                   " [--settle MS] [--only TEXT]\n");
      return 2;
    }
  }
  std::vector<Viewer> viewers{{QStringLiteral("tessaly"), {program.toStdString()}}};
  if (!before.isEmpty()) viewers.push_back({QStringLiteral("before"), {before.toStdString()}});
  const QString feh = QStandardPaths::findExecutable(QStringLiteral("feh"));
  if (!feh.isEmpty()) viewers.push_back({QStringLiteral("feh"), {feh.toStdString(), "--fullscreen"}});
  for (const Viewer& v : viewers)
    if (!QFileInfo(QString::fromStdString(v.argv.front())).isExecutable()) {
      std::fprintf(stderr, "missing %s\n", v.argv.front().c_str());
      return 1;
    }

  QTemporaryDir album;  // the program's album: an empty one
  QDir().mkpath(photos);
  XServer server;
  Watcher watcher;
  if (!server.start(kWidth, kHeight) || !watcher.connect(server.display())) {
    std::fprintf(stderr, "cannot start Xvfb (scripts/install-deps.sh installs it)\n");
    return 1;
  }
  printLoad();
  std::printf("viewer on a %dx%d screen: exec -> first paint (ms), peak resident memory %d ms later (MB);\n"
              "fresh process per sample, in turns, medians of %d\n",
              kWidth, kHeight, settleMs, runs);
  std::printf("%-7s %-9s %10s %10s\n", "photo", "viewer", "painted", "peak MB");
  int failed = 0;
  for (const Photo& photo : kPhotos) {
    if (!QString::fromUtf8(photo.name).contains(only)) continue;
    // Each photo alone in its folder: nothing else to decode ahead.
    const QString folder = photos + QStringLiteral("/%1x%2").arg(photo.size.width()).arg(photo.size.height());
    const QString file = folder + "/photo.jpg";
    if (!QFileInfo::exists(file)) {
      QDir().mkpath(folder);
      writeBenchPhoto(file, 12345, 90, photo.size);
    }
    std::vector<Figures> figures(viewers.size());
    std::vector<bool> shows(viewers.size(), true);  // a viewer that fails once (a refused photo) is left out
    for (int n = -1; n < runs; ++n) {
      for (size_t v = 0; v < viewers.size(); ++v) {
        if (!shows[v]) continue;
        QTemporaryDir settings;
        std::vector<std::string> argv = viewers[v].argv;
        argv.push_back(file.toStdString());
        Result r;
        if (!watcher.measure(argv, sampleEnvironment(server.display(), settings.path(), album.path()),
                             Target::ScreenCovering, r, settleMs)) {
          shows[v] = false;
          if (v == 0) ++failed;
          continue;
        }
        if (n < 0) continue;
        figures[v].painted.push_back(r.painted);
        figures[v].peakMb.push_back(r.peakKb / 1024.0);
      }
    }
    for (size_t v = 0; v < viewers.size(); ++v) {
      if (!shows[v])
        std::printf("%-7s %-9s     failed (did not show the photo)\n", photo.name, qPrintable(viewers[v].name));
      else
        std::printf("%-7s %-9s %10.1f %10.1f\n", photo.name, qPrintable(viewers[v].name), median(figures[v].painted),
                    median(figures[v].peakMb));
    }
    std::printf("        (%lld kB file)\n", QFileInfo(file).size() / 1024);
    std::fflush(stdout);
  }
  std::printf("goal: the program's peak at most the leanest peer's, its first paint ahead of all\n");
  return failed ? 1 : 0;
}
