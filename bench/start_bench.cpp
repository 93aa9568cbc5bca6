// From exec to the start window painted, under a private X server (Xvfb),
// against a bare Qt widget window of the same size (bench_bare_window).
//
// An X client of its own watches the server: every top-level window the
// started program creates gets a DAMAGE object; the time counts from just
// before the program is started to the first damage of a mapped window that
// lies on the screen and leaves something other than black there (a window
// mapped off the screen and painted there shows nothing yet; one moved on the
// screen before it painted only has the black root copied in). Each sample is a fresh process with fresh per-user settings;
// medians of several samples, for the sample album (build/sample-album) and
// the big albums (bench/big_album).
//
//   bench_start_bench [--runs N] [--program PATH] [--albums DIR]
// Needs Xvfb (scripts/install-deps.sh).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ctime>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "big_album.h"

extern char** environ;

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr int kTimeoutMs = 30000;

double nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// A private Xvfb on a display number it picks itself (-displayfd).
class XServer {
 public:
  ~XServer() { stop(); }
  bool start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server left behind when the bench is stopped
      close(fds[0]);
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      const std::string fd = std::to_string(fds[1]);
      const std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-dpi", "96", "-br",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
  }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct Window {
  int x = 0, y = 0, width = 0, height = 0;
  bool mapped = false;
  double mappedAt = 0;
  bool onScreen() const {
    return mapped && x < kScreenWidth && y < kScreenHeight && x + width > 0 && y + height > 0;
  }
};

struct Result {
  double mapped = 0;   // exec -> the painted window mapped
  double painted = 0;  // exec -> its first damage on the screen
  int width = 0, height = 0;
};

// Watches the server's top-level windows and their damage.
class Watcher {
 public:
  bool connect(const std::string& display) {
    conn_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(conn_)) return false;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(conn_, &xcb_damage_id);
    if (!damage || !damage->present) {
      std::fprintf(stderr, "the X server has no DAMAGE extension\n");
      return false;
    }
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(conn_, xcb_damage_query_version(conn_, 1, 1), nullptr));
    root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(conn_);
    return true;
  }
  ~Watcher() {
    if (conn_) xcb_disconnect(conn_);
  }

  // Starts argv with env and waits for its first paint on the screen; the
  // program is ended before this returns.
  bool measure(const std::vector<std::string>& argv, const std::vector<std::string>& env, Result& result) {
    drain();
    windows_.clear();
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const double start = nowMs();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      std::fprintf(stderr, "cannot start %s\n", args[0]);
      return false;
    }
    bool done = false;
    double traceUntil = 0;  // with the trace, events are shown for 3 s more
    while ((!done || nowMs() < traceUntil) && nowMs() - start < kTimeoutMs) {
      if (done && trace_ && traceUntil == 0) traceUntil = nowMs() + 3000;
      pollfd p{xcb_get_file_descriptor(conn_), POLLIN, 0};
      poll(&p, 1, 50);
      while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
        const double at = nowMs() - start;
        const uint8_t type = e->response_type & 0x7f;
        if (trace_) trace(e, type, at);
        if (type == damageEvent_) {
          // Level "non-empty" reports once until the damage is taken away.
          xcb_damage_subtract(conn_, reinterpret_cast<xcb_damage_notify_event_t*>(e)->damage, XCB_NONE, XCB_NONE);
          xcb_flush(conn_);
        }
        if (!done && handle(e, type, at, result)) done = true;
        free(e);
      }
      if (xcb_connection_has_error(conn_)) break;
      int status;
      if (!done && waitpid(pid, &status, WNOHANG) == pid) {
        std::fprintf(stderr, "%s ended before it painted\n", args[0]);
        return false;
      }
    }
    end(pid);
    if (!done) std::fprintf(stderr, "%s painted no window on the screen in %d ms\n", args[0], kTimeoutMs);
    return done;
  }

 private:
  // Returns true on the first damage of an on-screen window.
  bool handle(xcb_generic_event_t* e, uint8_t type, double at, Result& result) {
    if (type == XCB_CREATE_NOTIFY) {
      auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
      if (c->parent != root_) return false;
      Window& w = windows_[c->window];
      w = Window{c->x, c->y, c->width, c->height};
      xcb_damage_create(conn_, xcb_generate_id(conn_), c->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      xcb_flush(conn_);
    } else if (type == XCB_CONFIGURE_NOTIFY) {
      auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
      if (auto it = windows_.find(c->window); it != windows_.end()) {
        it->second.x = c->x;
        it->second.y = c->y;
        it->second.width = c->width;
        it->second.height = c->height;
      }
    } else if (type == XCB_MAP_NOTIFY) {
      auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
      if (auto it = windows_.find(m->window); it != windows_.end() && !it->second.mapped) {
        it->second.mapped = true;
        it->second.mappedAt = at;
      }
    } else if (type == XCB_UNMAP_NOTIFY) {
      auto* u = reinterpret_cast<xcb_unmap_notify_event_t*>(e);
      if (auto it = windows_.find(u->window); it != windows_.end()) it->second.mapped = false;
    } else if (type == damageEvent_) {
      auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
      auto it = windows_.find(d->drawable);
      if (it == windows_.end() || !it->second.onScreen() || d->area.width == 0 || d->area.height == 0 ||
          !showsSomething(d->drawable, it->second, d->area))
        return false;
      result.mapped = it->second.mappedAt;
      result.painted = at;
      result.width = it->second.width;
      result.height = it->second.height;
      return true;
    }
    return false;
  }

  // Whether the damaged part of the window on the screen holds any pixel that
  // is not black. The root window is black (Xvfb -br): a window moved on the
  // screen before it ever painted has its old, black pixels copied, which
  // reports damage too.
  bool showsSomething(xcb_window_t id, const Window& w, const xcb_rectangle_t& area) {
    const int left = std::max<int>(area.x, -w.x), top = std::max<int>(area.y, -w.y);
    const int right = std::min<int>(area.x + area.width, kScreenWidth - w.x);
    const int bottom = std::min<int>(area.y + area.height, kScreenHeight - w.y);
    if (right <= left || bottom <= top) return false;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        conn_,
        xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, id, int16_t(left), int16_t(top), uint16_t(right - left),
                      uint16_t(bottom - top), ~0u),
        nullptr);
    if (!image) return false;
    const uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    bool found = false;
    // 24-bit depth in 32-bit pixels: the fourth byte is padding.
    for (int i = 0; i + 3 < length && !found; i += 4) found = data[i] || data[i + 1] || data[i + 2];
    free(image);
    return found;
  }

  // TESSALY_BENCH_TRACE=1: every window event on stderr.
  void trace(xcb_generic_event_t* e, uint8_t type, double at) {
    const auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
    if (type == XCB_CREATE_NOTIFY) {
      const auto* n = reinterpret_cast<xcb_create_notify_event_t*>(e);
      std::fprintf(stderr, "%8.1f create %x %dx%d%+d%+d\n", at, n->window, n->width, n->height, n->x, n->y);
    } else if (type == XCB_CONFIGURE_NOTIFY) {
      std::fprintf(stderr, "%8.1f configure %x %dx%d%+d%+d\n", at, c->window, c->width, c->height, c->x, c->y);
    } else if (type == XCB_MAP_NOTIFY) {
      std::fprintf(stderr, "%8.1f map %x\n", at, reinterpret_cast<xcb_map_notify_event_t*>(e)->window);
    } else if (type == XCB_UNMAP_NOTIFY) {
      std::fprintf(stderr, "%8.1f unmap %x\n", at, reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window);
    } else if (type == damageEvent_) {
      const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
      std::fprintf(stderr, "%8.1f damage %x %dx%d%+d%+d\n", at, d->drawable, d->area.width, d->area.height,
                   d->area.x, d->area.y);
    }
  }

  void drain() {
    xcb_aux_sync();
    while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) free(e);
  }
  void xcb_aux_sync() { free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr)); }

  // Ends the program and waits until its windows are gone.
  void end(pid_t pid) {
    kill(pid, SIGTERM);
    for (int n = 0; n < 100; ++n) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) return settle();
      usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    settle();
  }
  void settle() {
    usleep(100000);
    drain();
  }

  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = 0;
  uint8_t damageEvent_ = 0;
  std::map<xcb_window_t, Window> windows_;
  const bool trace_ = qEnvironmentVariableIntValue("TESSALY_BENCH_TRACE") != 0;
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Figures {
  std::vector<double> mapped, painted;
  int width = 0, height = 0;
};

// The environment of a sample: this process's, with the display, a fresh
// per-user settings folder and the album. The caches (GStreamer's plugin
// registry, fontconfig) stay the user's: a person's second start finds them.
std::vector<std::string> sampleEnvironment(const std::string& display, const QString& settings, const QString& album) {
  std::vector<std::string> env;
  const auto replaced = [](const std::string& v) {
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "XDG_CONFIG_HOME=",
                             "XDG_DATA_HOME=", "TESSALY_ALBUM="})
      if (v.rfind(name, 0) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!replaced(*e)) env.push_back(*e);
  env.push_back("DISPLAY=" + display);
  env.push_back("QT_QPA_PLATFORM=xcb");
  env.push_back("XDG_CONFIG_HOME=" + (settings + "/config").toStdString());
  env.push_back("XDG_DATA_HOME=" + (settings + "/data").toStdString());
  if (!album.isEmpty()) env.push_back("TESSALY_ALBUM=" + album.toStdString());
  return env;
}

bool sample(Watcher& watcher, const std::string& display, const std::vector<std::string>& argv,
            const QString& album, Figures& figures) {
  QTemporaryDir settings;
  Result r;
  if (!watcher.measure(argv, sampleEnvironment(display, settings.path(), album), r)) return false;
  figures.mapped.push_back(r.mapped);
  figures.painted.push_back(r.painted);
  figures.width = r.width;
  figures.height = r.height;
  return true;
}

// A copy of the album, so that nothing the program writes stays behind.
bool copyAlbum(const QString& from, const QString& to) {
  return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), from, to}) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString here = app.applicationDirPath();
  QString program = QDir::cleanPath(here + "/../tessaly");
  QString albums = here + "/albums";
  int runs = qEnvironmentVariableIntValue("TESSALY_BENCH_RUNS");
  if (runs <= 0) runs = 7;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
    else if (args[i] == "--program" && i + 1 < args.size()) program = QFileInfo(args[++i]).absoluteFilePath();
    else if (args[i] == "--albums" && i + 1 < args.size()) albums = args[++i];
    else {
      std::fprintf(stderr, "usage: bench_start_bench [--runs N] [--program PATH] [--albums DIR]\n");
      return 2;
    }
  }
  const QString bare = here + "/bench_bare_window";
  const QString sampleAlbum = QFileInfo(program).absolutePath() + "/sample-album";
  for (const QString& f : {program, bare, sampleAlbum + "/sys.dat"})
    if (!QFileInfo::exists(f)) {
      std::fprintf(stderr, "missing %s (build the tessaly and bench_bare_window targets first)\n", qPrintable(f));
      return 1;
    }
  QString error;
  const QSize photoSizes[] = {{640, 480}, {1600, 1200}};
  for (QSize s : photoSizes)
    if (!BigAlbum::ensure(albums + QStringLiteral("/big-%1x%2").arg(s.width()).arg(s.height()), s, &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
      return 1;
    }
  QTemporaryDir copies;
  struct Case {
    const char* name;
    QString album;
  };
  const Case cases[] = {{"sample album", copies.path() + "/sample"},
                        {"big album, 640 x 480 photos", copies.path() + "/big640"},
                        {"big album, 1600 x 1200", copies.path() + "/big1600"}};
  if (!copyAlbum(sampleAlbum, cases[0].album) || !copyAlbum(albums + "/big-640x480", cases[1].album) ||
      !copyAlbum(albums + "/big-1600x1200", cases[2].album)) {
    std::fprintf(stderr, "cannot copy the albums\n");
    return 1;
  }

  XServer server;
  Watcher watcher;
  if (!server.start() || !watcher.connect(server.display())) {
    std::fprintf(stderr, "cannot start Xvfb (scripts/install-deps.sh installs it)\n");
    return 1;
  }
  {
    // Other work on the machine shows in every figure: say how busy it is.
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
      std::printf("load average %s on %d cores\n", load.readAll().split(' ').value(0).constData(),
                  QThread::idealThreadCount());
  }
  std::printf("exec -> start window painted under Xvfb %dx%d, fresh process per sample, medians of %d (ms)\n",
              kScreenWidth, kScreenHeight, runs);
  std::printf("%-28s %8s %8s %10s %9s %7s\n", "album", "mapped", "painted", "window", "bare Qt", "ratio");
  int failed = 0;
  for (const Case& c : cases) {
    Figures started, baseline;
    const std::vector<std::string> argvProgram = {program.toStdString()};
    // The program's window size is known after its first sample; the bare
    // window gets the same. The first round only warms the caches.
    for (int n = -1; n < runs; ++n) {
      if (n == 0) started = baseline = Figures();
      if (!sample(watcher, server.display(), argvProgram, c.album, started)) break;
      const std::vector<std::string> argvBare = {bare.toStdString(), std::to_string(started.width),
                                                 std::to_string(started.height)};
      if (!sample(watcher, server.display(), argvBare, QString(), baseline)) break;
    }
    if (started.painted.size() != size_t(runs) || baseline.painted.size() != size_t(runs)) {
      ++failed;
      std::printf("%-28s failed\n", c.name);
      continue;
    }
    const double base = median(baseline.painted);
    std::printf("%-28s %8.1f %8.1f %5dx%-4d %9.1f %6.2f x\n", c.name, median(started.mapped),
                median(started.painted), started.width, started.height, base, median(started.painted) / base);
    std::fflush(stdout);
  }
  std::printf("goal: at most 1.5 x the bare window\n");
  return failed ? 1 : 0;
}
