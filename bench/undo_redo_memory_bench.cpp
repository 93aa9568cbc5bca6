// Memory kept by undo and redo in design mode, on a copy of the sample album
// (build/sample-album, or the folder given): one stored change, then a warm-up
// of 4,000 undo/redo pairs (caches filling, the allocator settling; a count,
// not a time, so that a busy machine measures after the same work), then 500
// pairs measured. Printed every 100 pairs: the resident set (RSS) and the heap
// in use (malloc's own count, which the allocator's free lists do not blur).
// Goal: the 500 measured pairs grow the resident set by less than 1 MB.
// With --cycle each pair is the designer's window-settings cycle instead:
// 窗体设置 → 主窗体 → 窗体可移动 → 确定, then 撤消 and 恢复 (three commands,
// each saving the project file); goal: at most 0.5 KB of heap a command.
// --idle MS runs the event loop that long before each pair, as between a
// person's commands (the timers of the windows tick).
//   bench_undo_redo_memory_bench [--cycle] [--idle MS] [--warmup PAIRS] [--pairs N] [ALBUM]
#include <malloc.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "album_files/album_file_service.h"
#include "../tests/support/folder_copy.h"
#include "album_files/ini_file.h"
#include "bench_album.h"
#include "designer/designer_window.h"
#include "dialogs/window_settings_window.h"
#include "designer/undo_backup.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "silent_messages.h"

namespace {

// Resident set in KB (VmRSS of /proc/self/status).
long residentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// Heap in use in KB, as malloc counts it.
long heapKb() {
  const struct mallinfo2 m = mallinfo2();
  return long((m.uordblks + m.hblkhd) / 1024);
}

bool t_cycle = false;

// 窗体设置 → 主窗体 → 窗体可移动 → 确定: the main window's movable box turned.
void settingsCommand() {
  Form6->Form31->trigger();
  QCoreApplication::processEvents();
  for (QCheckBox* box : Form5->findChildren<QCheckBox*>())
    if (box->text() == QStringLiteral("窗体可移动") && box->isVisibleTo(Form5)) {
      box->setChecked(!box->isChecked());
      break;
    }
  Form5->BitBtn1->click();
  QCoreApplication::processEvents();
}

int t_idleMs = 0;

// The event loop for `ms` milliseconds: timers tick as between a person's commands.
void idle(int ms) {
  if (ms <= 0) return;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void pair() {
  idle(t_idleMs);
  if (t_cycle) settingsCommand();
  Form6->N17Click();
  QCoreApplication::processEvents();
  Form6->N18Click();
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int warmupPairs = 4000;
  int pairs = 500;
  QString source = QCoreApplication::applicationDirPath() + "/../sample-album";
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--cycle") t_cycle = true;
    else if (args[i] == "--idle" && i + 1 < args.size()) t_idleMs = args[++i].toInt();
    else if (args[i] == "--warmup" && i + 1 < args.size()) warmupPairs = std::max(0, args[++i].toInt());
    else if (args[i] == "--pairs" && i + 1 < args.size()) pairs = args[++i].toInt();
    else source = args[i];
  }
  QTemporaryDir album, config;
  if (!QFileInfo::exists(source + "/sys.dat")) {
    std::fprintf(stderr, "no album at %s (build the sample album first)\n", qPrintable(source));
    return 1;
  }
  FolderCopy::copyTree(source, album.path());
  Services::setMessages(std::make_unique<SilentMessages>());
  IniFile(album.path() + "/sys.dat").WriteString("sys", "keep", "false");
  BenchAlbum::openWrittenInDesignMode(album.path(), config.path());
  Form3->show();
  Form6->show();
  QCoreApplication::processEvents();

  // One stored change, as a drag of a picture makes it.
  UndoBackup::take();
  IniFile(UndoBackup::projectPath()).WriteInteger("picture1", "left", 170);
  IniFile::flushAll();

  QElapsedTimer clock;
  clock.start();
  for (int n = 0; n < warmupPairs; ++n) pair();
  const long rss0 = residentKb(), heap0 = heapKb();
  std::printf("warm-up: %d undo/redo pairs in %.1f s; then RSS %ld KB, heap %ld KB\n", warmupPairs,
              clock.elapsed() / 1000.0, rss0, heap0);
  std::printf("%8s %10s %10s %10s %10s\n", "pairs", "RSS KB", "+RSS KB", "heap KB", "+heap KB");
  clock.restart();
  for (int n = 1; n <= pairs; ++n) {
    pair();
    if (n % 100 == 0 || n == pairs) {
      const long rss = residentKb(), heap = heapKb();
      std::printf("%8d %10ld %10ld %10ld %10ld\n", n, rss, rss - rss0, heap, heap - heap0);
      std::fflush(stdout);
    }
  }
  const long rss = residentKb(), heap = heapKb();
  const double commands = (t_cycle ? 3.0 : 2.0) * pairs;
  std::printf("%d %s in %.1f s: RSS +%ld KB (%.2f KB per command), heap +%ld KB (%.2f KB per command)\n", pairs,
              t_cycle ? "settings/undo/redo cycles" : "undo/redo pairs", clock.elapsed() / 1000.0, rss - rss0,
              (rss - rss0) / commands, heap - heap0, (heap - heap0) / commands);
  std::printf("goal: the %d measured pairs grow the RSS by less than 1024 KB\n", pairs);
  DestroyForms();
  return 0;
}
