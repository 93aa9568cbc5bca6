// How often the program opens the album's small files: sys.dat and each link
// file, counted by inotify (IN_OPEN) on the album's folders while the program
// runs on a copy of the sample album under a private X server: during the
// start (until the main window has painted, and 2 s more), during idle play
// (--idle seconds, 60 unless told; the pointer outside the main window) and
// per click (--clicks clicks on the three main buttons of the sample album's
// main window, one a second, through xdotool, the pointer moved out after
// each). Give --program twice to put another build beside this
// one (today's main, say); each program runs --runs times, interleaved.
// Goal: no open of an unchanged file during idle play or a click; a start
// opens each file a few times at most.
//
//   bench_small_file_opens_bench [--program PATH]... [--idle S] [--clicks N] [--runs R] [ALBUM]
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "album_files/album_file_service.h"
#include "../tests/support/folder_copy.h"
#include "x_session.h"

namespace {

class OpenCount {
 public:
  explicit OpenCount(const QStringList& folders) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    for (const QString& folder : folders) ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
  }
  ~OpenCount() { ::close(fd_); }
  QMap<QString, int> take() {
    QMap<QString, int> opened;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
      for (const char* p = buffer; p < buffer + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        const QString name = e->len ? QString::fromUtf8(e->name) : QString();
        if (name.compare("sys.dat", Qt::CaseInsensitive) == 0 || name.endsWith(".ini", Qt::CaseInsensitive))
          ++opened[name.toLower()];
        p += sizeof(inotify_event) + e->len;
      }
    return opened;
  }

 private:
  int fd_;
};

QString summary(const QMap<QString, int>& opened, double per = 1) {
  QString links;
  int linkTotal = 0, most = 0;
  for (auto it = opened.cbegin(); it != opened.cend(); ++it)
    if (it.key() != "sys.dat") {
      linkTotal += it.value();
      most = std::max(most, it.value());
    }
  return QStringLiteral("sys.dat %1, link files %2 (%3 files, at most %4 each)")
      .arg(opened.value("sys.dat") / per, 0, 'f', per == 1 ? 0 : 1)
      .arg(linkTotal / per, 0, 'f', per == 1 ? 0 : 1)
      .arg(opened.size() - (opened.contains("sys.dat") ? 1 : 0))
      .arg(most / per, 0, 'f', per == 1 ? 0 : 1);
}

void xdotool(const std::string& display, const QStringList& args) {
  QProcess xdotool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", QString::fromStdString(display));
  xdotool.setProcessEnvironment(env);
  xdotool.start("xdotool", args);
  xdotool.waitForFinished(5000);
}

void click(const std::string& display, int x, int y) {
  xdotool(display, {"mousemove", QString::number(x), QString::number(y), "click", "1"});
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  QCoreApplication app(argc, argv);
  QStringList programs;
  double idle = 60;
  int clicks = 12, runs = 1;
  QString source = QCoreApplication::applicationDirPath() + "/../sample-album";
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--program" && i + 1 < args.size()) programs << args[++i];
    else if (args[i] == "--idle" && i + 1 < args.size()) idle = args[++i].toDouble();
    else if (args[i] == "--clicks" && i + 1 < args.size()) clicks = std::max(1, args[++i].toInt());
    else if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
    else source = args[i];
  }
  if (programs.isEmpty()) programs << QCoreApplication::applicationDirPath() + "/../tessaly";
  if (!QFileInfo::exists(source + "/sys.dat")) {
    std::fprintf(stderr, "no album at %s\n", qPrintable(source));
    return 1;
  }
  XSession::XServer server;
  if (!server.start()) return 1;
  XSession::Watcher watcher;
  if (!watcher.connect(server.display())) return 1;
  XSession::printLoad();
  for (int run = 0; run < runs; ++run)
    for (const QString& program : programs) {
      QTemporaryDir album, settings;
      FolderCopy::copyTree(source, album.path());
      QString data = album.path() + "/DATA";
      if (!QFileInfo::exists(data)) data = album.path() + "/data";
      OpenCount count({album.path(), data});
      // The pointer away from where the main window comes (the window's looks
      // are restored while it is outside).
      xdotool(server.display(), {"mousemove", "5", "5"});
      const pid_t pid = watcher.start({program.toStdString()},
                                      XSession::sampleEnvironment(server.display(), settings.path(), album.path()));
      XSession::Result r;
      if (!watcher.waitFor(pid, XSession::Target::AfterFirst, r)) {
        std::fprintf(stderr, "%s: no main window\n", qPrintable(program));
        watcher.end(pid);
        continue;
      }
      watcher.pump(2000);
      const QMap<QString, int> start = count.take();
      watcher.pump(int(idle * 1000));
      const QMap<QString, int> idled = count.take();
      // The sample album's main window stands in the middle of the screen
      // (640 x 480); its three main buttons at the left.
      const int x0 = (XSession::kScreenWidth - 640) / 2, y0 = (XSession::kScreenHeight - 480) / 2;
      const int buttonY[] = {57, 101, 145};
      for (int c = 0; c < clicks; ++c) {
        click(server.display(), x0 + 66, y0 + buttonY[c % 3]);
        watcher.pump(500);
        xdotool(server.display(), {"mousemove", "5", "5"});
        watcher.pump(500);
      }
      const QMap<QString, int> clicked = count.take();
      watcher.end(pid);
      std::printf("%s (run %d)\n", qPrintable(program), run + 1);
      std::printf("  start:              %s\n", qPrintable(summary(start)));
      std::printf("  idle %4.0f s:        %s  (%.1f opens of sys.dat a second)\n", idle, qPrintable(summary(idled)),
                  idled.value("sys.dat") / idle);
      std::printf("  per click (%d):     %s\n", clicks, qPrintable(summary(clicked, clicks)));
      std::fflush(stdout);
    }
  return 0;
}
