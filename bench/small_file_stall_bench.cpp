// The GUI thread's longest wait while every open and read of the project
// file and of the link files stalls 10 s (a share whose server is away),
// once the album is shown: a copy of the sample album (build/sample-album, or
// the folder given) plays with the pointer away from its window, a main
// control is clicked every 1.5 s, and halfway another program changes the
// link file of the next click (it must be read again, and stalls). The wait
// is the longest gap between the ticks of a 5 ms timer on the GUI thread,
// less the 5 ms. Goal: under 150 ms.
//
//   bench_small_file_stall_bench [--seconds S] [ALBUM]
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "album_files/album_file_service.h"
#include "../tests/support/folder_copy.h"
#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "album_files/read_ahead.h"
#include "album_files/whole_read.h"
#include "bench_album.h"
#include "links/link_file.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "silent_messages.h"

namespace {

std::atomic<int> t_stalls{0};
std::atomic<bool> t_stalling{false};

WholeRead::Fault stall(const QString& path) {
  const bool small = path.endsWith(QStringLiteral("/sys.dat"), Qt::CaseInsensitive) ||
                     path.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive);
  if (t_stalling.load() && small) {
    ++t_stalls;
    std::this_thread::sleep_for(std::chrono::seconds(10));
  }
  return {};
}

void idle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  double seconds = 30;
  QString source = QCoreApplication::applicationDirPath() + "/../sample-album";
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--seconds" && i + 1 < args.size()) seconds = std::max(5.0, args[++i].toDouble());
    else source = args[i];
  }
  if (!QFileInfo::exists(source + "/sys.dat")) {
    std::fprintf(stderr, "no album at %s (build the sample album first)\n", qPrintable(source));
    return 1;
  }
  QTemporaryDir album, config;
  FolderCopy::copyTree(source, album.path());
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  Services::setMessages(std::make_unique<SilentMessages>());
  IniFile(album.path() + "/sys.dat").WriteString("sys", "keep", "true");
  BenchAlbum::openAlbum(album.path());
  Form3->show();
  Form3->move(QCursor::pos() + QPoint(300, 300));
  // As the start does once the album is shown: its link files read ahead.
  QStringList links;
  for (const LinkKind kind : {LinkKind::Button, LinkKind::Picture, LinkKind::Label})
    for (int n = 1; n <= LinkFile::kControls; ++n)
      if (const QString p = AlbumPath::existingFile(album.path(), LinkFile::storedName(kind, n)); !p.isEmpty()) links << p;
  ReadAhead::profileFiles(links);
  idle(1500);

  WholeRead::setFault(&stall);
  t_stalling = true;
  QElapsedTimer clock;
  clock.start();
  qint64 last = clock.elapsed(), longest = 0, longestAt = 0;
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (now - last - 5 > longest) {
      longest = now - last - 5;
      longestAt = now;
    }
    last = now;
  });
  tick.start();
  int clicks = 0;
  bool changed = false;
  QTimer clicker;
  clicker.setInterval(1500);
  QObject::connect(&clicker, &QTimer::timeout, [&] {
    const int n = clicks++ % 3 + 1;
    if (!changed && clock.elapsed() > seconds * 500) {
      // Another program changes the link file of the next click.
      changed = true;
      const QString next = AlbumPath::existingFile(album.path(), LinkFile::storedName(LinkKind::Button, n));
      QFile f(next);
      if (f.open(QIODevice::Append)) f.write(";\r\n");
    }
    guard([&] { Form3->MainControlClick(LinkKind::Button, n); });
  });
  clicker.start();
  idle(int(seconds * 1000));
  tick.stop();
  clicker.stop();
  std::printf("%.0f s of play with every open and read of sys.dat and the link files stalling 10 s:\n", seconds);
  std::printf("  %d clicks, %d stalled opens or reads (off the GUI thread)\n", clicks, t_stalls.load());
  std::printf("  longest GUI thread wait %lld ms (at %.1f s); goal under 150 ms\n", longest, longestAt / 1000.0);
  std::fflush(stdout);
  // The stalled reads are not waited for.
  std::_Exit(0);
}
