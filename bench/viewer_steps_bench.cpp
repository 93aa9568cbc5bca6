// The picture viewer stepping through a folder of 12-megapixel photos
// (4000 x 3000, quality 90) on a 1920 x 1080 screen, under a private X server
// (Xvfb, see x_session.h): the program started on the folder's first photo,
// left `--settle` ms after its first paint, then Space pressed `--steps`
// times, each `--pause` ms after the last step showed. A step is timed from
// the key sent to the viewer's window to the first damage of that window
// that changes what its centre shows (the next photo drawn).
// Side by side in the same run, in turns: `--before PATH`, another build of
// the program (the figures before a change; given again, more builds, each
// named by its file name). Each sample is a fresh process with fresh
// per-user settings; the first round only warms the caches. Prints the
// medians of each step and of every step (ratio: this build's over the first
// `--before`'s) and of the processor time each process took. Run it under
// `taskset -c 0,1` for a small machine's two cores.
//
//   bench_viewer_steps_bench [--runs N] [--program PATH] [--before PATH] [--photos DIR]
//                            [--steps N] [--pause MS] [--settle MS]
// --photos: where the photos are made once and kept (default: beside the
// benchmark).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_photo.h"
#include "x_session.h"

using namespace XSession;

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr uint32_t kSpace = 0x20;
// What is compared: a strip across the screen's centre, where no bar is.
constexpr int kStripWidth = 512, kStripHeight = 8;

struct Program {
  QString name;
  std::string path;
  std::vector<std::vector<double>> steps;  // per step, its samples
  std::vector<double> cpuMs;               // the process's processor time over a sample
  int failed = 0;
};

// One sample: the program started on `first`, stepped `steps` times; false
// (said on the standard error) when a step never showed.
// The processor time a process has taken so far, all its threads (ms).
double cpuMs(pid_t pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray line = stat.readAll();
  // After the name in parentheses: state is field 3, utime 14, stime 15.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

bool sample(Watcher& watcher, const std::string& display, Program& program, const QString& first, int steps,
            int settleMs, int pauseMs, bool keep) {
  QTemporaryDir settings, album;
  const pid_t pid = watcher.start({program.path, first.toStdString()},
                                  sampleEnvironment(display, settings.path(), album.path()));
  Result shown;
  if (pid <= 0 || !watcher.waitFor(pid, Target::ScreenCovering, shown)) {
    std::fprintf(stderr, "%s: the viewer did not show\n", qPrintable(program.name));
    if (pid > 0) watcher.end(pid);
    return false;
  }
  watcher.pump(settleMs);
  const xcb_window_t viewer = watcher.largestWindowId();
  int x = 0, y = 0, width = 0, height = 0;
  watcher.largestWindow(x, y, width, height);
  const int left = width / 2 - kStripWidth / 2, top = height / 2 - kStripHeight / 2;
  bool ok = true;
  for (int step = 0; step < steps && ok; ++step) {
    const std::string before = watcher.grab(viewer, left, top, kStripWidth, kStripHeight);
    watcher.mark();
    double ms = 0;
    ok = !before.empty() && watcher.sendKey(viewer, kSpace) &&
         watcher.waitForChange(pid, viewer, left, top, kStripWidth, kStripHeight, before, ms);
    if (!ok) {
      std::fprintf(stderr, "%s: step %d did not show\n", qPrintable(program.name), step + 1);
      break;
    }
    if (keep) program.steps[size_t(step)].push_back(ms);
    watcher.pump(pauseMs);
  }
  if (ok && keep) program.cpuMs.push_back(cpuMs(pid));
  watcher.end(pid);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString here = app.applicationDirPath();
  QString program = QDir::cleanPath(here + "/../tessaly"), photos = here + "/photos";
  QStringList before;
  int runs = 5, steps = 6, pauseMs = 1000, settleMs = 1500;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    const bool value = i + 1 < args.size();
    if (args[i] == "--runs" && value) runs = std::max(1, args[++i].toInt());
    else if (args[i] == "--program" && value) program = QFileInfo(args[++i]).absoluteFilePath();
    else if (args[i] == "--before" && value) before << QFileInfo(args[++i]).absoluteFilePath();
    else if (args[i] == "--photos" && value) photos = args[++i];
    else if (args[i] == "--steps" && value) steps = std::max(1, args[++i].toInt());
    else if (args[i] == "--pause" && value) pauseMs = std::max(0, args[++i].toInt());
    else if (args[i] == "--settle" && value) settleMs = std::max(0, args[++i].toInt());
    else {
      std::fprintf(stderr,
                   "usage: bench_viewer_steps_bench [--runs N] [--program PATH] [--before PATH] [--photos DIR]"
                   " [--steps N] [--pause MS] [--settle MS]\n");
      return 2;
    }
  }
  std::vector<Program> programs{{QStringLiteral("tessaly"), program.toStdString(), {}, {}, 0}};
  for (const QString& b : before)
    programs.push_back({before.size() == 1 ? QStringLiteral("before") : QFileInfo(b).fileName(), b.toStdString(), {}, {}, 0});
  for (Program& p : programs) {
    if (!QFileInfo(QString::fromStdString(p.path)).isExecutable()) {
      std::fprintf(stderr, "missing %s\n", p.path.c_str());
      return 1;
    }
    p.steps.resize(size_t(steps));
  }

  // As many photos as steps and one more: the last step wraps to the first.
  const QString folder = photos + "/12mp-folder";
  QDir().mkpath(folder);
  for (int n = 1; n <= steps + 1; ++n) {
    const QString file = folder + QStringLiteral("/photo%1.jpg").arg(n, 2, 10, QLatin1Char('0'));
    if (!QFileInfo::exists(file)) writeBenchPhoto(file, quint32(n * 7919), 90, QSize(4000, 3000));
  }
  const QString first = folder + "/photo01.jpg";

  XServer server;
  Watcher watcher;
  if (!server.start(kWidth, kHeight) || !watcher.connect(server.display())) {
    std::fprintf(stderr, "cannot start Xvfb (scripts/install-deps.sh installs it)\n");
    return 1;
  }
  watcher.setTimeoutMs(20000);
  printLoad();
  std::printf("viewer on a %dx%d screen, a folder of %d photos of 12 MP: Space -> the next photo drawn (ms),\n"
              "%d ms after the last one showed; fresh process per sample, in turns, medians of %d\n",
              kWidth, kHeight, steps + 1, pauseMs, runs);
  for (int n = -1; n < runs; ++n)
    for (Program& p : programs)
      if (!sample(watcher, server.display(), p, first, steps, settleMs, pauseMs, n >= 0)) ++p.failed;

  std::printf("%-8s", "step");
  for (const Program& p : programs) std::printf(" %10s", qPrintable(p.name));
  if (programs.size() > 1) std::printf(" %8s", "ratio");
  std::printf("\n");
  std::vector<std::vector<double>> all(programs.size());
  for (int s = 0; s < steps; ++s) {
    std::printf("%-8d", s + 1);
    for (size_t i = 0; i < programs.size(); ++i) {
      const std::vector<double>& v = programs[i].steps[size_t(s)];
      all[i].insert(all[i].end(), v.begin(), v.end());
      std::printf(" %10.1f", median(v));
    }
    if (programs.size() > 1) std::printf(" %8.2f", median(programs[0].steps[size_t(s)]) / median(programs[1].steps[size_t(s)]));
    std::printf("\n");
  }
  std::printf("%-8s", "all");
  for (size_t i = 0; i < programs.size(); ++i) std::printf(" %10.1f", median(all[i]));
  if (programs.size() > 1) std::printf(" %8.2f", median(all[0]) / median(all[1]));
  std::printf("\n%-8s", "worst");
  for (size_t i = 0; i < programs.size(); ++i)
    std::printf(" %10.1f", all[i].empty() ? 0.0 : *std::max_element(all[i].begin(), all[i].end()));
  std::printf("\n%-8s", "cpu ms");
  for (size_t i = 0; i < programs.size(); ++i) std::printf(" %10.0f", median(programs[i].cpuMs));
  std::printf("\n");
  int failed = 0;
  for (const Program& p : programs)
    if (p.failed) {
      std::printf("%s: %d samples failed\n", qPrintable(p.name), p.failed);
      failed += p.failed;
    }
  std::printf("goal: every step at or below the build before\n");
  return programs[0].failed ? 1 : 0;
}
