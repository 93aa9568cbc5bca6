// The big album (640 x 480 photos, play mode) with one picture whose read
// stalls, as a picture on a network share or a sleeping USB disk does: a
// reader that sleeps before it reads the file's bytes stands in for the share.
// Measured on the GUI thread:
//  - start: the loader's run while the main picture 1's photo stalls, beside
//    the same run with nothing stalled;
//  - click: a click on main picture 1 while the photo of its first page's
//    first item stalls, then two more clicks made meanwhile, beside the same
//    click with nothing stalled;
//  - the longest gap between the ticks of a 5 ms timer while the stalled
//    reads go on (what a person feels as a frozen window).
// Printed: medians of the rounds (ms) and the longest wait of the GUI thread:
// what the stall added to the loader's run or to the click, the clicks made
// meanwhile, or the timer's longest gap. Goal: under 150 ms.
//
//   bench_slow_read_bench [--runs N] [--stall MS] [--albums DIR]
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "album_files/album_file_service.h"
#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "album_files/picture_decodes.h"
#include "app/forms.h"
#include "app/start_window.h"
#include "bench_album.h"
#include "big_album.h"
#include "links/link_file.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "player/sub_control_page.h"
#include "project/project_loader.h"
#include "silent_messages.h"

namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The file whose read stalls, and for how long.
std::mutex stalledLock;
QString stalled;
int stallMs = 10000;
std::atomic<int> stallsEnded = 0;

void stallRead(const QString& path, bool done) {
  if (done) return;
  {
    std::lock_guard lock(stalledLock);
    if (path != stalled) return;
  }
  QThread::msleep(stallMs);
  ++stallsEnded;
}

void stall(const QString& path) {
  std::lock_guard lock(stalledLock);
  stalled = path;
}

double timed(const std::function<void()>& f) {
  QElapsedTimer t;
  t.start();
  f();
  return t.nsecsElapsed() / 1e6;
}

// Runs the event loop until `until` is true or `limitMs` have passed; the
// longest gap between two ticks of a 5 ms timer meanwhile.
double longestGap(const std::function<bool()>& until, int limitMs) {
  QElapsedTimer all, tick;
  all.start();
  tick.start();
  double longest = 0;
  QTimer timer;
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    longest = std::max(longest, tick.nsecsElapsed() / 1e6);
    tick.restart();
  });
  timer.start();
  while (!until() && all.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  return std::max(longest, tick.nsecsElapsed() / 1e6);
}

struct Figures {
  std::vector<double> load, loadStalled, click, clickStalled, later, gap;
};

void round(const QString& folder, Figures& f) {
  // Nothing stalled.
  stall(QString());
  BenchAlbum::prepareAlbum(folder);  // the album folder from now on: its files are read beneath it
  const IniFile project(folder + "/sys.dat");
  const QString pagePhoto =
      AlbumPath::resolve(folder, LinkFile::open(folder, LinkKind::Picture, 1).picture(1, 1));
  QString startPhoto;  // a main picture's, not the page's
  for (int n = 1; n <= LinkFile::kControls && (startPhoto.isEmpty() || startPhoto == pagePhoto); ++n)
    startPhoto = AlbumPath::resolve(folder, project.ReadString(QStringLiteral("spicture%1").arg(n), "picture", ""));

  f.load.push_back(timed([] { RunProjectLoader(); }));
  SubControlPage::decodeFirstPagesAhead(*Form3);
  Form3->show();
  longestGap([] { return false; }, 300);
  f.click.push_back(timed([] { Form3->MainControlClick(LinkKind::Picture, 1); }));
  DestroyForms();
  PictureDecodes::finishAll(std::chrono::minutes(1));

  // The start with a stalled picture.
  const int ended = stallsEnded;
  stall(startPhoto);
  BenchAlbum::prepareAlbum(folder);
  f.loadStalled.push_back(timed([] { RunProjectLoader(); }));
  SubControlPage::decodeFirstPagesAhead(*Form3);
  Form3->show();
  double gap = longestGap([&] { return stallsEnded > ended; }, stallMs + 2000);
  // A click on a page whose first picture stalls; two more clicks while it
  // does.
  stall(pagePhoto);
  PictureDecodes::dropAhead();  // the page is read at the click
  f.clickStalled.push_back(timed([] { Form3->MainControlClick(LinkKind::Picture, 1); }));
  gap = std::max(gap, longestGap([] { return false; }, 500));
  f.later.push_back(timed([] {
    Form3->MainControlClick(LinkKind::Label, 2);
    Form3->MainControlClick(LinkKind::Button, 3);
  }));
  gap = std::max(gap, longestGap([&] { return stallsEnded > ended + 1; }, stallMs + 2000));
  gap = std::max(gap, longestGap([] { return false; }, 200));
  f.gap.push_back(gap);
  stall(QString());
  DestroyForms();
  PictureDecodes::finishAll(std::chrono::minutes(1));
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int runs = 3;
  QString albums = app.applicationDirPath() + "/albums";
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
    else if (args[i] == "--stall" && i + 1 < args.size()) stallMs = std::max(1, args[++i].toInt());
    else if (args[i] == "--albums" && i + 1 < args.size()) albums = args[++i];
    else {
      std::fprintf(stderr, "usage: bench_slow_read_bench [--runs N] [--stall MS] [--albums DIR]\n");
      return 2;
    }
  }
  QString error;
  const QString big = albums + "/big-640x480";
  if (!BigAlbum::ensure(big, QSize(640, 480), &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  Services::setMessages(std::make_unique<SilentMessages>());
  PictureDecodes::watchDecodes(stallRead);

  Figures f;
  for (int r = 0; r < runs; ++r) round(big, f);
  {
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
      std::printf("load average %s on %d cores\n", load.readAll().split(' ').value(0).constData(),
                  QThread::idealThreadCount());
  }
  std::printf("big album, 640 x 480 photos, play mode, one read stalled %d ms; medians of %d rounds (ms)\n",
              stallMs, runs);
  std::printf("%-40s %10s %10s\n", "", "nothing", "stalled");
  std::printf("%-40s %10.1f %10.1f\n", "start: the loader's run", median(f.load), median(f.loadStalled));
  std::printf("%-40s %10.1f %10.1f\n", "click on main picture 1", median(f.click), median(f.clickStalled));
  std::printf("%-40s %10s %10.1f\n", "two more clicks meanwhile", "", median(f.later));
  std::printf("%-40s %10s %10.1f\n", "longest gap of a 5 ms timer", "", median(f.gap));
  // What the stall added to the loader's run and to the click, the clicks
  // made meanwhile, and the timer's longest gap.
  const double longest = std::max({median(f.loadStalled) - median(f.load), median(f.clickStalled) - median(f.click),
                                   *std::max_element(f.later.begin(), f.later.end()),
                                   *std::max_element(f.gap.begin(), f.gap.end())});
  std::printf("longest wait of the GUI thread while a read stalls: %.1f ms (goal: under 150 ms)\n", longest);
  return 0;
}
