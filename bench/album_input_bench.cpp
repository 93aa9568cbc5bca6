// What a few hostile bytes of album input cost: huge files read header first.
//  - clicks, each in a fresh process of this benchmark (--click, offscreen),
//    on an album playing: the attachment tool on a 1.9 GB "\soft.dat", and a
//    page item whose 1 GB ".ptt" the picture browser loads. Timed from the
//    click to its end (the album is frozen meanwhile), with the process's
//    peak resident memory (VmHWM) after it;
//  - the viewer started on a 1 GB and a 2 GB ".ptt", under a private X server
//    (x_session.h): from exec to its first window painted, and its peak
//    resident memory `--settle` ms later. `--before PATH`: another build of
//    the program, in turns with this one.
// The files are sparse and hold no picture and no object (zeros). The click
// figures of another build come from this benchmark built against it.
//
//   bench_album_input_bench [--runs N] [--program PATH] [--before PATH] [--settle MS] [--timeout MS]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "bench_album.h"
#include "silent_messages.h"
#include "x_session.h"

using namespace XSession;

namespace {

constexpr qint64 kMB = 1 << 20;

// The desktop is never asked to open anything.
class NoShell : public ShellService {
 public:
  bool openFile(const QString&) override { return true; }
  bool openAgreedFile(const QString&) override { return true; }
  bool openUrl(const QUrl&) override { return true; }
  bool relaunchSelf(const QStringList&) override { return false; }
};

bool sparseFile(const QString& path, qint64 bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.resize(bytes);
}

bool writeText(const QString& path, const QByteArray& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// An album that plays: the attachment tool, the picture browser shown, main
// button 1's first item naming the ".ptt".
bool makeAlbum(const QString& folder) {
  return QDir().mkpath(folder + "/data") && sparseFile(folder + "/soft.dat", 1900 * kMB) &&
         sparseFile(folder + "/data/huge.ptt", 1024 * kMB) &&
         writeText(folder + "/sys.dat",
                   "[sys]\r\nkeep=true\r\n[soft]\r\nvisible=true\r\n[picshell]\r\nvisible=true\r\n") &&
         writeText(folder + "/data/sbutton1.ini", "[button]\r\nline=1\r\n[button1]\r\nline1=\\data\\huge.ptt\r\n");
}

// One click on the album in this process: "<ms> <peak MB>" on stdout.
int clickOnce(const QString& album, const QString& which) {
  Services::setMessages(std::make_unique<SilentMessages>());
  Services::setShell(std::make_unique<NoShell>());
  BenchAlbum::openAlbum(album);
  if (which == QLatin1String("page item")) guard([] { Form3->SpeedButton1Click(); });
  QCoreApplication::processEvents();
  QElapsedTimer t;
  t.start();
  if (which == QLatin1String("attachment"))
    guard([] { Form3->SpeedButton42Click(); });
  else
    guard([] { Form3->SpeedButton11Click(); });
  const double ms = t.nsecsElapsed() / 1e6;
  std::printf("%.1f %.1f\n", ms, peakResidentKb(getpid()) / 1024.0);
  std::fflush(stdout);
  std::_Exit(0);  // the figures are out; the windows need no ending
}

struct Figures {
  std::vector<double> ms, peakMb;
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 2 < argc; ++i)
    if (QByteArray(argv[i]) == "--click") {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      QApplication app(argc, argv);
      return clickOnce(QString::fromLocal8Bit(argv[i + 1]), QString::fromLocal8Bit(argv[i + 2]));
    }
  QCoreApplication app(argc, argv);
  const QString here = app.applicationDirPath();
  QString program = QDir::cleanPath(here + "/../tessaly"), before;
  int runs = 3, settleMs = 1000, timeoutMs = 30000;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    const bool value = i + 1 < args.size();
    if (args[i] == "--runs" && value) runs = std::max(1, args[++i].toInt());
    else if (args[i] == "--program" && value) program = QFileInfo(args[++i]).absoluteFilePath();
    else if (args[i] == "--before" && value) before = QFileInfo(args[++i]).absoluteFilePath();
    else if (args[i] == "--settle" && value) settleMs = std::max(0, args[++i].toInt());
    else if (args[i] == "--timeout" && value) timeoutMs = std::max(1000, args[++i].toInt());
    else {
      std::fprintf(stderr,
                   "usage: bench_album_input_bench [--runs N] [--program PATH] [--before PATH] [--settle MS]"
                   " [--timeout MS]\n");
      return 2;
    }
  }
  QTemporaryDir files;
  const QString album = files.path() + "/album";
  if (!makeAlbum(album) || !sparseFile(files.path() + "/1gb.ptt", 1024 * kMB) ||
      !sparseFile(files.path() + "/2gb.ptt", 2048 * kMB)) {
    std::fprintf(stderr, "cannot write the files\n");
    return 1;
  }
  printLoad();

  std::printf("clicks in a fresh process each (ms from the click to its end, peak resident MB); medians of %d\n",
              runs);
  std::printf("%-34s %10s %10s\n", "click", "ms", "peak MB");
  for (const char* which : {"attachment", "page item"}) {
    Figures f;
    for (int n = 0; n < runs; ++n) {
      QProcess child;
      child.start(QCoreApplication::applicationFilePath(), {"--click", album, QString::fromLatin1(which)});
      if (!child.waitForFinished(-1)) continue;
      const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
      if (out.size() != 2) continue;
      f.ms.push_back(out[0].toDouble());
      f.peakMb.push_back(out[1].toDouble());
    }
    const char* name = QByteArray(which) == "attachment" ? "attachment tool, 1.9 GB \\soft.dat"
                                                         : "page item, 1 GB .ptt in the browser";
    std::printf("%-34s %10.1f %10.1f\n", name, median(f.ms), median(f.peakMb));
    std::fflush(stdout);
  }

  XServer server;
  Watcher watcher;
  watcher.setTimeoutMs(timeoutMs);
  if (!server.start(1920, 1080) || !watcher.connect(server.display())) {
    std::fprintf(stderr, "cannot start Xvfb (scripts/install-deps.sh installs it)\n");
    return 1;
  }
  std::vector<std::pair<QString, QString>> programs{{"tessaly", program}};
  if (!before.isEmpty()) programs.push_back({"before", before});
  std::printf("viewer started on the file: exec -> first window painted (ms), peak resident MB %d ms later\n",
              settleMs);
  std::printf("%-8s %-9s %10s %10s\n", "file", "program", "painted", "peak MB");
  for (const char* file : {"1gb.ptt", "2gb.ptt"}) {
    std::vector<Figures> figures(programs.size());
    std::vector<int> failed(programs.size(), 0);
    for (int n = 0; n < runs; ++n)
      for (size_t p = 0; p < programs.size(); ++p) {
        QTemporaryDir settings;
        const std::vector<std::string> argv{programs[p].second.toStdString(),
                                            (files.path() + "/" + file).toStdString()};
        Result r;
        const bool painted = watcher.measure(argv, sampleEnvironment(server.display(), settings.path(), album),
                                             Target::FirstPainted, r, settleMs);
        figures[p].peakMb.push_back(r.peakKb / 1024.0);
        if (painted) figures[p].ms.push_back(r.painted);
        else ++failed[p];
      }
    for (size_t p = 0; p < programs.size(); ++p) {
      if (figures[p].ms.empty())
        std::printf("%-8s %-9s %10s %10.1f  (no window in %d ms)\n", file, qPrintable(programs[p].first), "-",
                    median(figures[p].peakMb), timeoutMs);
      else
        std::printf("%-8s %-9s %10.1f %10.1f%s\n", file, qPrintable(programs[p].first), median(figures[p].ms),
                    median(figures[p].peakMb), failed[p] ? "  (some runs showed no window)" : "");
    }
    std::fflush(stdout);
  }
  return 0;
}
