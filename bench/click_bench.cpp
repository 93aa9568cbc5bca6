// Clicks on the main controls of the big album with 640 x 480 photos, in play
// mode, with 3, 10 and 30 of its 30 main controls owning a link file (5 pages
// of 20 items, an item text file for each item); the others own none. What a
// click costs must not grow with the number of link files in the album. The
// measured clicks touch the same link files on every album: main button 1 and
// main title 1 (a click selects the same-numbered files of the other kinds
// too, and those three are kept on every album). Baseline in the same run: the
// album with 3 link files; rounds take the albums in turns. Printed: the
// median click and its ratio, and (for information) the sum of one click on
// each of the 30 controls, the first clicks on fresh windows. Each click starts
// from an idle event loop (the repaint it asks for is not counted). Goal: at
// most 1.2 x the baseline.
//
// With --busy-folder N the DATA folder of each album holds N more files (a
// synced photo library); while the album is clicked a file is added to it and
// the one before removed every 0.3 s, as a sync client does, and the clicks
// come 0.1 s apart, as a person's do: a click there should cost what it costs
// in a still folder. With --blind as well, no change of a folder is told (a
// share changed on its server; the folder watch takes every folder as blind):
// goal, every click under 0.2 s.
//
//   bench_click_bench [--runs N] [--albums DIR] [--busy-folder N] [--blind]
// The big album is written once into DIR (default: "albums" beside this program).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "album_files/album_file_service.h"
#include "app/forms.h"
#include "app/start_window.h"
#include "album_files/folder_watch.h"
#include "big_album.h"
#include "links/link_file.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "silent_messages.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "player/sub_control_page.h"
#include "project/project_loader.h"

namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

const LinkKind kKinds[] = {LinkKind::Button, LinkKind::Picture, LinkKind::Label};

// Keeps the link files (and their item texts) of `keep` main controls, those
// numbered 1 first; removes the others.
bool keepLinkFiles(const QString& album, int keep) {
  QDir data(album + "/DATA");
  int index = 0;
  for (int n = 1; n <= LinkFile::kControls; ++n)
    for (LinkKind kind : kKinds) {
      if (index++ < keep) continue;
      if (!data.remove(LinkFile::kindName(kind) + QString::number(n) + ".ini")) return false;
      const QString code = LinkFile::linkCode(kind, n);
      for (int page = 1; page <= 5; ++page)
        for (int item = 1; item <= LinkFile::kItems; ++item)
          data.remove(LinkFile::textStem(page, code, item) + ".txt");
    }
  return true;
}

struct Album {
  int linkFiles;
  QString folder;
  std::vector<double> clicks, pass;
};

// The album's windows made and loaded, the main window shown.
void open(const Album& a) {
  qputenv("TESSALY_ALBUM", a.folder.toUtf8());
  CreateForms();
  Form1->Edit1->setText(a.folder);
  Form1->Edit2->setText("\\sys.dat");
  Form1->Edit4->setText(a.folder);
  OpenProjectIni(a.folder + "/sys.dat");
  ResetProjectLoaderHistory();
  RunProjectLoader();
  // What the start does after the loader in play mode; the start window then
  // shows for seconds before the main window can be clicked.
  SubControlPage::decodeFirstPagesAhead(*Form3);
  QElapsedTimer shown;
  shown.start();
  while (shown.elapsed() < 1000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  Form3->show();
  QCoreApplication::processEvents();
}

bool touch(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A sync client at work in `folder`: a file added and the one before removed
// every 0.3 s, while it lives.
class SyncClient {
 public:
  explicit SyncClient(const QString& folder)
      : thread_([this, folder] {
          QString previous;
          for (int k = 0; !stop_.load(); ++k) {
            const QString name = folder + QStringLiteral("/.sync-%1.tmp").arg(k);
            touch(name);
            if (!previous.isEmpty()) QFile::remove(previous);
            previous = name;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
          }
          if (!previous.isEmpty()) QFile::remove(previous);
        }) {}
  ~SyncClient() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A pause before each click (with the sync client at work).
int g_pauseMs = 0;

double click(LinkKind kind, int n) {
  if (g_pauseMs > 0) QThread::msleep(g_pauseMs);
  QCoreApplication::processEvents();  // each click starts from an idle event loop
  QElapsedTimer t;
  t.start();
  Form3->MainControlClick(kind, n);
  return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int runs = 7;
  int busyFolder = 0;
  bool blind = false;
  double longest = 0;
  QString albums = app.applicationDirPath() + "/albums";
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
    else if (args[i] == "--albums" && i + 1 < args.size()) albums = args[++i];
    else if (args[i] == "--busy-folder" && i + 1 < args.size()) busyFolder = std::max(0, args[++i].toInt());
    else if (args[i] == "--blind") FolderWatch::setAllBlind(blind = true);
    else {
      std::fprintf(stderr, "usage: bench_click_bench [--runs N] [--albums DIR] [--busy-folder N] [--blind]\n");
      return 2;
    }
  }
  QString error;
  const QString big = albums + "/big-640x480";
  if (!BigAlbum::ensure(big, QSize(640, 480), &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  QTemporaryDir copies, config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  Services::setMessages(std::make_unique<SilentMessages>());
  std::vector<Album> set = {{3, copies.path() + "/three", {}, {}},
                            {10, copies.path() + "/ten", {}, {}},
                            {30, copies.path() + "/thirty", {}, {}}};
  for (const Album& a : set)
    if (QProcess::execute("cp", {"-r", big, a.folder}) != 0 || !keepLinkFiles(a.folder, a.linkFiles)) {
      std::fprintf(stderr, "cannot copy the album\n");
      return 1;
    }
  for (const Album& a : set)
    for (int n = 0; n < busyFolder; ++n)
      if (!touch(a.folder + QStringLiteral("/DATA/IMG_%1.jpg").arg(n, 6, 10, QLatin1Char('0')))) {
        std::fprintf(stderr, "cannot fill the album's folder\n");
        return 1;
      }

  for (int round = -1; round < runs; ++round) {  // round -1 warms the caches
    for (Album& a : set) {
      open(a);
      std::optional<SyncClient> sync;
      if (busyFolder > 0) sync.emplace(a.folder + "/DATA");
      g_pauseMs = busyFolder > 0 ? 100 : 0;
      double pass = 0;
      for (LinkKind kind : kKinds)
        for (int n = 1; n <= LinkFile::kControls; ++n) pass += click(kind, n);
      std::vector<double> clicks;
      for (int k = 0; k < 5; ++k) {
        clicks.push_back(click(LinkKind::Button, 1));
        clicks.push_back(click(LinkKind::Label, 1));
      }
      sync.reset();
      DestroyForms();
      if (round < 0) continue;
      for (const double c : clicks) longest = std::max(longest, c);
      a.clicks.push_back(median(clicks));
      a.pass.push_back(pass);
    }
  }
  {
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
      std::printf("load average %s on %d cores\n", load.readAll().split(' ').value(0).constData(),
                  QThread::idealThreadCount());
  }
  std::printf("big album, 640 x 480 photos, play mode; medians of %d rounds (ms)\n", runs);
  if (busyFolder > 0)
    std::printf("DATA folder: %d more files, one added and one removed every 0.3 s; clicks 0.1 s apart\n",
                busyFolder);
  std::printf("%-12s %10s %7s %26s\n", "link files", "click", "ratio", "30 clicks, fresh windows");
  const double base = median(set[0].clicks);
  for (const Album& a : set)
    std::printf("%-12d %10.2f %6.2fx %26.1f\n", a.linkFiles, median(a.clicks), median(a.clicks) / base,
                median(a.pass));
  std::printf("baseline: the album with 3 link files; goal: at most 1.2 x the baseline\n");
  std::printf("longest measured click %.2f ms%s\n", longest, blind ? " (no folder change told)" : "");
  return 0;
}
