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
//  - the attachment tool of the program itself (and of --before, in turns),
//    under the same X server, on a valid object file whose attached program
//    ("setup.exe") is 2,000,000,000 bytes of hole: from the click (xdotool)
//    to the question "是否运行程序…？" painted, the peak resident memory
//    then, and the disk the per-user cache takes then and after 否 (Escape).
// The files are sparse and hold no picture and no object (zeros), but for
// the last object file's header. The click figures of another build come
// from this benchmark built against it.
//
//   bench_album_input_bench [--runs N] [--program PATH] [--before PATH] [--settle MS] [--timeout MS]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtEndian>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "album_files/album_file_service.h"
#include "album_files/ini_file.h"
#include "bench_album.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/main_window.h"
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

// An album whose main window shows the attachment tool as a button at 40,40
// (120 x 40), with a "\soft.dat" attaching the program "setup.exe" whose
// 2,000,000,000 bytes are a hole.
bool makeQuestionAlbum(const QString& folder) {
  constexpr quint32 kBytes = 2'000'000'000;
  const QByteArray name("setup.exe");
  QByteArray head("BDOC\x01\0\0\0", 8);
  head.resize(12);
  qToLittleEndian<quint32>(quint32(16 + name.size()) + kBytes, head.data() + 8);
  QByteArray length(4, '\0');
  qToLittleEndian<quint32>(quint32(name.size()), length.data());
  head += "TSLYATT1" + length + name;
  qToLittleEndian<quint32>(kBytes, length.data());
  head += length;
  QFile object(folder + "/soft.dat");
  return QDir().mkpath(folder) && object.open(QIODevice::WriteOnly) && object.write(head) == head.size() &&
         object.resize(head.size() + kBytes) &&
         writeText(folder + "/sys.dat",
                   "[sys]\r\nkeep=true\r\n[soft]\r\nvisible=true\r\ncaption=soft\r\nleft=40\r\ntop=40\r\n"
                   "width=120\r\nheight=40\r\n");
}

// Bytes the regular files under `folder` take on the disk.
qint64 diskUsed(const QString& folder) {
  qint64 bytes = 0;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    struct stat st;
    if (::lstat(QFile::encodeName(it.next()).constData(), &st) == 0 && S_ISREG(st.st_mode))
      bytes += qint64(st.st_blocks) * 512;
  }
  return bytes;
}

bool xdotool(const std::string& display, const QStringList& args) {
  QProcess tool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", QString::fromStdString(display));
  tool.setProcessEnvironment(env);
  tool.start("xdotool", args);
  return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

struct QuestionFigures {
  std::vector<double> ms, peakMb, diskAtQuestionMb, diskAfterNoMb;
};

// One sample: the program on a copy of nothing but its own settings and
// cache; false when a step failed (said on stderr).
bool questionSample(XServer& server, Watcher& watcher, const QString& program, const QString& album,
                    QuestionFigures& f) {
  QTemporaryDir settings;
  const QString cache = settings.path() + "/cache";
  std::vector<std::string> env;
  for (const std::string& e : sampleEnvironment(server.display(), settings.path(), album))
    if (e.rfind("XDG_CACHE_HOME=", 0) != 0) env.push_back(e);
  env.push_back("XDG_CACHE_HOME=" + cache.toStdString());
  const pid_t pid = watcher.start({program.toStdString()}, env);
  if (pid < 0) return false;
  const auto fail = [&](const char* what) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(program), what);
    watcher.end(pid);
    return false;
  };
  Result r;
  if (!watcher.waitFor(pid, Target::FirstPainted, r)) return fail("no window painted");
  watcher.pump(2000);  // the start ends: the main window shows
  int x = 0, y = 0, width = 0, height = 0;
  if (!watcher.largestWindow(x, y, width, height)) return fail("no main window");
  watcher.mark();
  if (!xdotool(server.display(), {"mousemove", QString::number(x + 100), QString::number(y + 60), "click", "1"}))
    return fail("xdotool cannot click");
  if (!watcher.waitFor(pid, Target::PaintedSinceMark, r)) return fail("no question painted");
  f.ms.push_back(r.painted);
  f.peakMb.push_back(peakResidentKb(pid) / 1024.0);
  f.diskAtQuestionMb.push_back(diskUsed(cache) / double(kMB));
  if (!xdotool(server.display(), {"windowfocus", "--sync", QString::number(r.window), "key", "Escape"}))
    return fail("xdotool cannot answer");
  watcher.pump(1500);
  f.diskAfterNoMb.push_back(diskUsed(cache) / double(kMB));
  watcher.end(pid);
  return true;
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
  AlbumFileService::install();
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

  const QString questionAlbum = files.path() + "/question";
  if (!makeQuestionAlbum(questionAlbum)) {
    std::fprintf(stderr, "cannot write the attachment album\n");
    return 1;
  }
  watcher.setTimeoutMs(std::max(timeoutMs, 120000));  // a build that copies first takes its time
  std::printf("attachment tool, \\soft.dat attaching a 2,000,000,000-byte program that is a hole: click ->"
              " question painted (ms), peak resident MB then, cache on disk (MB) then and after 否\n");
  std::printf("%-9s %10s %10s %14s %15s\n", "program", "question", "peak MB", "disk at ask", "disk after 否");
  std::vector<QuestionFigures> question(programs.size());
  for (int n = 0; n < runs; ++n)
    for (size_t p = 0; p < programs.size(); ++p)
      questionSample(server, watcher, programs[p].second, questionAlbum, question[p]);
  for (size_t p = 0; p < programs.size(); ++p) {
    const QuestionFigures& q = question[p];
    std::printf("%-9s %10.1f %10.1f %14.1f %14.1f  (%zu of %d runs)\n", qPrintable(programs[p].first), median(q.ms),
                median(q.peakMb), median(q.diskAtQuestionMb), median(q.diskAfterNoMb), q.ms.size(), runs);
  }
  return 0;
}
