// Undo and redo in design mode on two albums: the benchmark album (about
// 30 KB of project file) and the same album with its project file grown to
// 300 KB (15,000 lines: control sections the loader never reads, as a long
// designed album piles them up). One stored change, then in turns: the
// baseline, undo, the baseline, redo; 20 rounds. Baseline in the same run:
// what undo and redo cannot do without, one whole-file copy of the project
// file and the reload (ProjectReload). Goal: the median undo and the median
// redo each at most 1.5 times the baseline's median.
// Prints the load average too: other work on the machine shows in every figure.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "album_files/album_file_service.h"
#include "album_files/ini_file.h"
#include "app/forms.h"
#include "bench_album.h"
#include "designer/designer_window.h"
#include "designer/project_reload.h"
#include "designer/undo_backup.h"
#include "designer/whole_file_copy.h"
#include "platform/gbk.h"
#include "player/main_window.h"

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Control sections the loader never reads, GBK captions and font names, until
// the file is at least `bytes` long.
QString grown(QString text, qsizetype bytes) {
  for (int s = 0; Gbk::encode(text).size() < bytes; ++s) {
    QString block;
    for (int k = 0; k < 40; ++k, ++s) {
      const int n = 100 + s;
      block += QStringLiteral("[sbutton%1]\r\nvisible=false\r\ncaption=相册主按钮%2\r\ntop=%3\r\nleft=%4\r\n"
                              "font.name=楷体_GB2312\r\npicture=\\data\\pictures\\holiday_photo_%2.jpg\r\n")
                   .arg(n)
                   .arg(s % 100)
                   .arg(s * 13 % 600)
                   .arg(s * 7 % 800);
    }
    text += block;
  }
  return text;
}

struct Figures {
  double baseline, undo, redo;
  qsizetype bytes, lines;
};

// Undo and redo on the album in `folder` (already written), with the baseline in turns.
Figures measure(const QString& folder, const QString& config, const QString& projectText) {
  BenchAlbum::openInDesignMode(folder, config);
  if (!projectText.isEmpty()) {
    QFile sys(folder + "/sys.dat");
    sys.open(QIODevice::WriteOnly | QIODevice::Truncate);
    sys.write(Gbk::encode(projectText));
    sys.close();
    ProjectReload();
  }
  Form3->show();
  // One stored change.
  UndoBackup::take();
  IniFile(UndoBackup::projectPath()).WriteInteger("picture3", "left", 170);
  IniFile::flushAll();
  QFile sys(UndoBackup::projectPath());
  sys.open(QIODevice::ReadOnly);
  const QByteArray bytes = sys.readAll();

  const QString scratch = folder + "/copy.dat";
  // Each step starts from an idle event loop, as a person's next command does.
  const auto idle = [] { QCoreApplication::processEvents(); };
  const auto baseline = [&] {
    idle();
    QElapsedTimer t;
    t.start();
    WholeFileCopy::copy(UndoBackup::projectPath(), scratch);
    ProjectReload();
    return t.nsecsElapsed() / 1e6;
  };
  QElapsedTimer t;
  std::vector<double> base, undos, redos;
  for (int n = 0; n < 20; ++n) {
    base.push_back(baseline());
    idle();
    t.start();
    Form6->N17Click();
    undos.push_back(t.nsecsElapsed() / 1e6);
    base.push_back(baseline());
    idle();
    t.start();
    Form6->N18Click();
    redos.push_back(t.nsecsElapsed() / 1e6);
  }
  DestroyForms();
  return {median(base), median(undos), median(redos), bytes.size(), qsizetype(bytes.count('\n'))};
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  {
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
      std::printf("load average %s on %d cores\n", load.readAll().split(' ').value(0).constData(),
                  QThread::idealThreadCount());
  }
  std::printf("medians of 20 rounds (baseline, undo, baseline, redo); baseline: one whole-file copy of the\n"
              "project file + the reload. Times in ms.\n");
  std::printf("%-24s %8s %7s %9s %7s %6s %7s %6s\n", "project file", "bytes", "lines", "baseline", "undo",
              "ratio", "redo", "ratio");
  for (const bool big : {false, true}) {
    QTemporaryDir album, config;
    const QString text = big ? grown(BenchAlbum::projectText(QStringLiteral("false")), 300 * 1024) : QString();
    const Figures f = measure(album.path(), config.path(), text);
    std::printf("%-24s %8lld %7lld %9.2f %7.2f %5.2fx %7.2f %5.2fx\n", big ? "grown to 300 KB" : "benchmark album",
                static_cast<long long>(f.bytes), static_cast<long long>(f.lines), f.baseline, f.undo,
                f.undo / f.baseline, f.redo, f.redo / f.baseline);
    std::fflush(stdout);
  }
  std::printf("goal: undo and redo each at most 1.5 x the baseline\n");
  return 0;
}
