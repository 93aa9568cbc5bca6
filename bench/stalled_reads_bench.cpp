// The big album (640 x 480 photos, play mode) on a disk whose reads of
// chosen pictures stall, as a network share's or a sleeping USB disk's do: a
// decode watcher that sleeps before the file is read stands in for the disk.
// Measured:
//  - the GUI thread's longest wait (the longest gap between the ticks of a
//    5 ms timer) for a click on main picture 1 while two of the pictures it
//    shows stall (its page's first sub picture and the page picture);
//  - the same while one of them stalls and then fails (EIO), until its
//    failure has been said;
//  - 20 clicks between main pictures 1 and 2 while the first page's picture
//    stalls: how many times that file was read, and the process's threads;
//  - the program's end: a process of its own (this program with --exit-child)
//    runs the whole program on a copy of the album with every photo's read
//    stalled for ever, and closes its start window once the reads are held;
//    the time from that close to the process's end.
// Printed: medians of the rounds. Goals: the longest waits under 150 ms, the
// stalled file read once, the end under 1.5 s.
//
//   bench_stalled_reads_bench [--runs N] [--stall MS] [--albums DIR]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <vector>

#include "album_files/album_file_service.h"
#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "album_files/picture_decodes.h"
#include "album_files/picture_files.h"
#include "app/forms.h"
#include "app/program_entry.h"
#include "app/start_window.h"
#include "bench_album.h"
#include "big_album.h"
#include "links/link_file.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/sub_control_page.h"
#include "project/project_loader.h"
#include "silent_messages.h"

namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double monotonicMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The disk: reads of the files named stall `stallMs` (for ever: -1); those
// named as failing fail after their stall.
std::mutex diskLock;
QStringList stalledFiles, failingFiles;
int stallMs = 5000;
std::atomic<int> stallsBegun = 0, stallsEnded = 0;

void stallRead(const QString& path, bool done) {
  if (done) return;
  int ms;
  {
    std::lock_guard lock(diskLock);
    if (!stalledFiles.contains(path) && !stalledFiles.contains(QStringLiteral("*"))) return;
    ms = stallMs;
  }
  ++stallsBegun;
  if (ms < 0)
    for (;;) QThread::sleep(3600);
  QThread::msleep(ms);
  ++stallsEnded;
}

PictureReadFault failRead(const QString& path) {
  std::lock_guard lock(diskLock);
  return failingFiles.contains(path) ? PictureReadFault{EIO, 0} : PictureReadFault{};
}

void setDisk(QStringList stalled, QStringList failing = {}) {
  std::lock_guard lock(diskLock);
  stalledFiles = std::move(stalled);
  failingFiles = std::move(failing);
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

// The longest wait of the GUI thread from a posted click to `until` (and
// 200 ms more): the click runs as an event of the loop the timer ticks in.
double clickWait(const std::function<void()>& click, const std::function<bool()>& until, int limitMs) {
  QTimer::singleShot(0, Form3, click);
  double gap = longestGap(until, limitMs);
  return std::max(gap, longestGap([] { return false; }, 200));
}

int threadsNow() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("Threads:")) return line.mid(8).trimmed().toInt();
  return 0;
}

struct Figures {
  std::vector<double> twoStalled, stallThenFail, reads, threads, threadsBefore;
};

struct Files {
  QString pagePhoto;    // main picture 1's first page, item 1
  QString pagePicture;  // [pages] page1
};

Files filesOf(const QString& folder) {
  const IniFile project(folder + "/sys.dat");
  return {AlbumPath::resolve(folder, LinkFile::open(folder, LinkKind::Picture, 1).picture(1, 1)),
          AlbumPath::resolve(folder, project.ReadString(QStringLiteral("pages"), QStringLiteral("page1"), ""))};
}

void startAlbum(const QString& folder) {
  setDisk({});
  BenchAlbum::prepareAlbum(folder);
  RunProjectLoader();
  Form3->show();
  longestGap([] { return false; }, 300);
  PictureDecodes::dropAhead();  // the pages are read at the clicks
}

void endAlbum() {
  setDisk({});
  DestroyForms();
  PictureDecodes::finishAll(std::chrono::minutes(1));
}

void round(const QString& folder, Figures& f) {
  const Files files = filesOf(folder);
  // Two of the click's pictures stall.
  startAlbum(folder);
  int ended = stallsEnded;
  setDisk({files.pagePhoto, files.pagePicture});
  f.twoStalled.push_back(clickWait([] { Form3->MainControlClick(LinkKind::Picture, 1); },
                                   [&] { return stallsEnded >= ended + 2; }, stallMs + 3000));
  endAlbum();

  // One stalls, then fails.
  startAlbum(folder);
  ended = stallsEnded;
  setDisk({files.pagePhoto}, {files.pagePhoto});
  f.stallThenFail.push_back(clickWait([] { Form3->MainControlClick(LinkKind::Picture, 1); },
                                      [&] { return stallsEnded > ended && PictureDecodes::lateLoads() == 0; },
                                      stallMs + 3000));
  endAlbum();

  // 20 clicks between two pages, one picture of the first stalled.
  startAlbum(folder);
  f.threadsBefore.push_back(threadsNow());
  const int begun = stallsBegun;
  setDisk({files.pagePhoto});
  for (int n = 0; n < 20; ++n) {
    Form3->MainControlClick(LinkKind::Picture, n % 2 ? 2 : 1);
    longestGap([] { return false; }, 20);
  }
  f.reads.push_back(stallsBegun - begun);
  f.threads.push_back(threadsNow());
  longestGap([&] { return stallsEnded >= stallsBegun; }, stallMs + 3000);
  endAlbum();
}

// ---- The program's end

// Child: the whole program on the album copy in TESSALY_ALBUM, every
// picture's read stalled for ever; the start window closes 2 s after the main
// window shows. Prints "<ms at the close> <reads held>" (CLOCK_MONOTONIC).
void closeWhenHeld() {
  if (qEnvironmentVariableIsEmpty("STALLED_READS_EXIT_CHILD")) return;
  auto* watch = new QTimer(qApp);
  QObject::connect(watch, &QTimer::timeout, qApp, [watch] {
    static double shownAt = 0;
    if (!Form3 || !Form3->isVisible() || !Form1) return;
    if (shownAt == 0) shownAt = monotonicMs();
    if (monotonicMs() - shownAt < 2000) return;
    watch->stop();
    std::printf("%.3f %d\n", monotonicMs(), stallsBegun.load());
    std::fflush(stdout);
    Form1->Close();
  });
  watch->start(10);
}
Q_COREAPP_STARTUP_FUNCTION(closeWhenHeld)

int exitChild(int argc, char** argv) {
  stallMs = -1;
  setDisk({QStringLiteral("*")});
  PictureDecodes::watchDecodes(stallRead);
  Services::setMessages(std::make_unique<SilentMessages>());
  return RunProgram(argc, argv);
}

// One end of the program: ms from the start window's close to the process's end.
bool measureExit(const QString& album, double& ms, int& held) {
  QTemporaryDir copy, settings;
  if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), album + "/.", copy.path()}) != 0) return false;
  QProcess child;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("STALLED_READS_EXIT_CHILD", "1");
  env.insert("TESSALY_ALBUM", copy.path());
  env.insert("XDG_CONFIG_HOME", settings.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {});
  const bool ended = child.waitForFinished(60000);
  const double endedAt = monotonicMs();
  if (!ended) {
    child.kill();
    child.waitForFinished();
    std::fprintf(stderr, "the program did not end within 60 s of its close\n");
    return false;
  }
  const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
  if (out.size() < 2) return false;
  ms = endedAt - out[0].toDouble();
  held = out[1].toInt();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsEmpty("STALLED_READS_EXIT_CHILD")) return exitChild(1, argv);
  QApplication app(argc, argv);
  int runs = 3;
  QString albums = app.applicationDirPath() + "/albums";
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
    else if (args[i] == "--stall" && i + 1 < args.size()) stallMs = std::max(1, args[++i].toInt());
    else if (args[i] == "--albums" && i + 1 < args.size()) albums = args[++i];
    else {
      std::fprintf(stderr, "usage: bench_stalled_reads_bench [--runs N] [--stall MS] [--albums DIR]\n");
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
  setPictureReadFault(failRead);

  Figures f;
  for (int r = 0; r < runs; ++r) round(big, f);
  std::vector<double> exitMs, held;
  for (int r = 0; r < runs; ++r) {
    double ms = 0;
    int h = 0;
    if (!measureExit(big, ms, h)) return 1;
    exitMs.push_back(ms);
    held.push_back(h);
  }
  {
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
      std::printf("load average %s on %d cores\n", load.readAll().split(' ').value(0).constData(),
                  QThread::idealThreadCount());
  }
  std::printf("big album, 640 x 480 photos, play mode, reads stalled %d ms; medians of %d rounds\n", stallMs, runs);
  std::printf("%-62s %8.1f ms\n", "GUI thread's longest wait, click with two pictures stalled", median(f.twoStalled));
  std::printf("%-62s %8.1f ms\n", "GUI thread's longest wait, click with one stalling then failing",
              median(f.stallThenFail));
  std::printf("%-62s %8.0f\n", "reads of the stalled file over 20 clicks", median(f.reads));
  std::printf("%-62s %8.0f (%.0f before)\n", "threads after the 20 clicks", median(f.threads), median(f.threadsBefore));
  std::printf("%-62s %8.1f ms (%.0f reads held)\n", "program's end after its close, every read stalled",
              median(exitMs), median(held));
  std::printf("goals: waits under 150 ms, the stalled file read once, the end under 1.5 s\n");
  return 0;
}
