/*
 * Runs a private Xvfb server, starts programs on it and times when their top-level windows are
 * mapped and first painted, as a second X client that listens to window and damage events.
 * handle() turns the events into records in windows_, and reached(), waitFor() and the
 * largest-window lookups read those records. measure() takes a whole sample by itself; start()
 * leaves the process running, so that the caller can pump(), mark(), send keys and wait for
 * changes, and must then call end(). connect() has to succeed before any of this, and one Watcher
 * follows one program at a time, since spawn() clears the records.
 */
#include "x_session.h"

#include <QFile>
#include <QThread>
#include <xcb/damage.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace XSession {

// Monotonic clock: a change of the wall clock during a sample cannot bend a difference of two
// readings.
double nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Takes a copy because it sorts. No samples give 0; an even count gives the mean of the middle
// two, so {1, 2, 4, 9} gives 3.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The one-minute load average, so that figures taken on a busy machine can be recognised. Prints
// nothing when the file cannot be read.
void printLoad() {
  QFile load(QStringLiteral("/proc/loadavg"));
  if (load.open(QIODevice::ReadOnly))
    std::printf("load average %s on %d cores\n", load.readAll().split(' ').value(0).constData(),
                QThread::idealThreadCount());
}

// ---- XServer

bool XServer::start(int width, int height) {
  // The pipe brings back the display number: Xvfb picks a free one and writes it to the -displayfd
  // descriptor when it is ready for clients, so reading it is also the wait for the server.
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
    // pipe() sets no close-on-exec flag, so the write end stays open under this same number in
    // Xvfb.
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-dpi", "96", "-br",
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit() skips the exit handlers and the buffered output copied
    // from the parent, which exit() would run and flush a second time.
    _exit(127);
  }
  // With the parent's copy of the write end still open, a server that dies would give no end of
  // file, and the loop below would sit out its time limit.
  close(fds[1]);
  std::string number;
  char c;
  // The 10 s limit holds for each byte, not for the whole number; a newline, the end of the file
  // or an error also ends the reading.
  pollfd p{fds[0], POLLIN, 0};
  while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // pid_ stays set on this failure, so stop() can still end the child.
  if (number.empty()) return false;
  display_ = ":" + number;
  return true;
}

void XServer::stop() {
  // Also makes a second stop() harmless: kill() with 0 or -1 would signal a whole group of
  // processes instead of one.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

// ---- Watcher

Watcher::Watcher() : trace_(qEnvironmentVariableIntValue("TESSALY_BENCH_TRACE") != 0) {}

Watcher::~Watcher() {
  // xcb_connect() returns an object even when the connection fails, and that one has to be
  // released too.
  if (conn_) xcb_disconnect(conn_);
}

bool Watcher::Window::onScreen(int screenWidth, int screenHeight) const {
  // At least one pixel must overlap the screen: a window 100 wide at x = -100 ends at 0 and is off
  // it.
  return mapped && x < screenWidth && y < screenHeight && x + width > 0 && y + height > 0;
}

bool Watcher::connect(const std::string& display) {
  conn_ = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(conn_)) return false;
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(conn_, &xcb_damage_id);
  if (!damage || !damage->present) {
    std::fprintf(stderr, "the X server has no DAMAGE extension\n");
    return false;
  }
  // The server hands out extension event numbers when it runs, so the damage event's number is
  // worked out here, not a constant.
  damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
  // A client has to agree on a version before its other DAMAGE requests; the answer itself is not
  // used.
  free(xcb_damage_query_version_reply(conn_, xcb_damage_query_version(conn_, 1, 1), nullptr));
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data;
  root_ = screen->root;
  screenWidth_ = screen->width_in_pixels;
  screenHeight_ = screen->height_in_pixels;
  // On the root window this reports the creating, moving, mapping and unmapping of its direct
  // children, whichever program owns them.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(conn_);
  return true;
}

// The kernel's high-water mark of resident memory. Ask while the process still runs: one that has
// exited has no such line, and the result is 0.
qint64 peakResidentKb(pid_t pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

bool Watcher::measure(const std::vector<std::string>& argv, const std::vector<std::string>& env, Target target,
                      Result& result, int settleMs) {
  // Local to this call: startedAt_ is left alone, so mark() and pump() belong with start(), not
  // with measure().
  double start = 0;
  const pid_t pid = spawn(argv, env, start);
  if (pid < 0) return false;
  const char* program = argv[0].c_str();
  bool done = false;
  double traceUntil = 0;  // with the trace, events are shown for 3 s more
  double settledAt = 0;   // done, and settled
  // The time limit counts from the start and covers the settling too: with a limit of 10,000 ms, a
  // paint at 8,000 and 3,000 ms to settle, the loop ends at 10,000 and the sample still succeeds.
  while ((!done || nowMs() < settledAt || (trace_ && nowMs() < traceUntil)) && nowMs() - start < timeoutMs_) {
    pollfd p{xcb_get_file_descriptor(conn_), POLLIN, 0};
    // At most 50 ms asleep, so that the limits and the death of the process are noticed even when
    // no event comes.
    poll(&p, 1, 50);
    while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
      const double at = nowMs() - start;
      // The top bit marks events sent by another client; without it the type compares with the
      // plain event numbers.
      const uint8_t type = e->response_type & 0x7f;
      if (trace_) trace(e, type, at);
      handle(e, type, at);
      if (type == damageEvent_) {
        // Level "non-empty" reports once until the damage is taken away.
        xcb_damage_subtract(conn_, reinterpret_cast<xcb_damage_notify_event_t*>(e)->damage, XCB_NONE, XCB_NONE);
        xcb_flush(conn_);
      }
      // Tested after each event, so the result is taken at the first one that meets the target;
      // later events are still handled but no longer change it.
      if (!done && reached(target, result)) {
        done = true;
        traceUntil = nowMs() + 3000;
        settledAt = nowMs() + settleMs;
      }
      free(e);
    }
    if (xcb_connection_has_error(conn_)) break;
    int status;
    // This call reaps the process, so the function returns without end(), whose signal could reach
    // another process given the same number. Once done, the reaping is left to end().
    if (!done && waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "%s ended before it painted\n", program);
      return false;
    }
  }
  // Must come before end(), while the process still has memory to report.
  result.peakKb = peakResidentKb(pid);
  end(pid);
  if (!done) std::fprintf(stderr, "%s painted no such window in %d ms\n", program, timeoutMs_);
  return done;
}

// Starts the program with its output thrown away, noting when; -1 when it
// cannot start.
pid_t Watcher::spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, double& startedAt) {
  // Late events of the program before are thrown away first, or they would be timed as the new
  // program's.
  drain();
  windows_.clear();
  firstPainted_ = 0;
  std::vector<char*> args, envp;
  // The pointers borrow the strings of argv and env, which outlive the spawn call; both lists end
  // with a null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // Read just before the spawn, so that creating the process and loading the program count in its
  // times.
  startedAt = nowMs();
  // Does not search PATH: argv[0] has to be a path to the program.
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "cannot start %s\n", args[0]);
    return -1;
  }
  return pid;
}

pid_t Watcher::start(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  // Until mark() is called, times since the mark are times since the start.
  markAt_ = 0;
  return spawn(argv, env, startedAt_);
}

// Kept as milliseconds since the start, the same scale as the mappedAt and paintedAt of the
// windows.
void Watcher::mark() { markAt_ = nowMs() - startedAt_; }

void Watcher::pump(int ms) {
  const double until = nowMs() + ms;
  // The body runs at least once, so pump(0) still handles what has already arrived.
  do {
    pollfd p{xcb_get_file_descriptor(conn_), POLLIN, 0};
    // Kept from going negative, which would make poll() wait without limit: 120 ms left waits 50,
    // 12.4 left waits 12.
    poll(&p, 1, int(std::clamp(until - nowMs(), 0.0, 50.0)));
    while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
      const uint8_t type = e->response_type & 0x7f;
      const double at = nowMs() - startedAt_;
      if (trace_) trace(e, type, at);
      handle(e, type, at);
      if (type == damageEvent_) {
        auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
        // Taken away before the callback looks at the pixels: anything drawn after this raises a
        // new event, so no change slips between the look and the next report.
        xcb_damage_subtract(conn_, d->damage, XCB_NONE, XCB_NONE);
        xcb_flush(conn_);
        if (onDamage_) onDamage_(d->drawable, d->area, at);
      }
      free(e);
    }
  } while (nowMs() < until && !xcb_connection_has_error(conn_));
}

// Largest by area among the mapped windows; on a tie the one met first stays. 0 when none is
// mapped.
xcb_window_t Watcher::largestWindowId() const {
  xcb_window_t id = 0;
  const Window* largest = nullptr;
  for (const auto& [window, w] : windows_)
    if (w.mapped && (!largest || w.width * w.height > largest->width * largest->height)) {
      largest = &w;
      id = window;
    }
  return id;
}

// True means the key was sent, not that the program acted on it. The event goes straight to the
// window, whatever has the focus.
bool Watcher::sendKey(xcb_window_t window, uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(conn_);
  const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* map =
      xcb_get_keyboard_mapping_reply(conn_, xcb_get_keyboard_mapping(conn_, uint8_t(first), uint8_t(count)), nullptr);
  if (!map) return false;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
  xcb_keycode_t code = 0;
  // The table has one row of keysyms for each keycode, starting at the lowest: with first = 8, a
  // match in row 57 is keycode 65. No modifier is sent, so the keysym should be one the plain key
  // gives.
  for (int k = 0; k < count && !code; ++k)
    for (int i = 0; i < map->keysyms_per_keycode && !code; ++i)
      if (syms[k * map->keysyms_per_keycode + i] == keysym) code = xcb_keycode_t(first + k);
  free(map);
  if (!code) return false;
  for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
    xcb_key_press_event_t key{};
    key.response_type = type;
    key.detail = code;
    key.time = XCB_CURRENT_TIME;
    key.root = root_;
    key.event = window;
    key.child = XCB_NONE;
    key.same_screen = 1;
    xcb_send_event(conn_, 0, window, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char*>(&key));
  }
  xcb_flush(conn_);
  return true;
}

// The raw bytes of a rectangle in the window's own coordinates, good for comparing. Empty when the
// server refuses, as it does for a window that is gone or a rectangle reaching outside it.
std::string Watcher::grab(xcb_window_t window, int x, int y, int width, int height) {
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      conn_,
      xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), int16_t(y), uint16_t(width),
                    uint16_t(height), ~0u),
      nullptr);
  if (!image) return {};
  std::string pixels(reinterpret_cast<const char*>(xcb_get_image_data(image)), size_t(xcb_get_image_data_length(image)));
  free(image);
  return pixels;
}

bool Watcher::waitForChange(pid_t pid, xcb_window_t window, int x, int y, int width, int height,
                            const std::string& before, double& ms) {
  bool changed = false;
  // Called by pump() for each damage event. The time is the one noted before the pixels are
  // fetched, so the fetch is not counted in the step.
  onDamage_ = [&](xcb_window_t drawable, const xcb_rectangle_t& area, double at) {
    if (changed || drawable != window || at < markAt_) return;
    // Damage that merely touches the rectangle is outside: with x = 704 and width 512, an area
    // starting at 1216 is skipped without fetching pixels.
    if (area.x >= x + width || area.y >= y + height || area.x + area.width <= x || area.y + area.height <= y) return;
    const std::string now = grab(window, x, y, width, height);
    // A repaint with the same pixels is not a change; the wait goes on to a later event.
    if (now.empty() || now == before) return;
    changed = true;
    ms = at - markAt_;
  };
  const double until = nowMs() + timeoutMs_;
  while (!changed && nowMs() < until && !xcb_connection_has_error(conn_)) {
    pump(20);
    int status;
    if (!changed && waitpid(pid, &status, WNOHANG) == pid) break;
  }
  // The callback refers to locals of this function, so it must not outlive the call.
  onDamage_ = nullptr;
  return changed;
}

bool Watcher::largestWindow(int& x, int& y, int& width, int& height) const {
  const Window* largest = nullptr;
  for (const auto& [id, w] : windows_)
    if (w.mapped && (!largest || w.width * w.height > largest->width * largest->height)) largest = &w;
  // With no mapped window the four outputs keep the values the caller gave them.
  if (!largest) return false;
  x = largest->x;
  y = largest->y;
  width = largest->width;
  height = largest->height;
  return true;
}

bool Watcher::waitFor(pid_t pid, Target target, Result& result) {
  const double until = nowMs() + timeoutMs_;
  while (nowMs() < until) {
    // The 50 ms turns do not blur the result: the times were noted as each event was handled.
    pump(50);
    if (target == Target::PaintedSinceMark) {
      const Window* first = nullptr;
      xcb_window_t id = 0;
      // Of the windows mapped since the mark, the one painted earliest. Its times are given from
      // the mark: mark at 5000, mapped at 5040, painted at 5090 gives 40 and 90. The other targets
      // count from the start.
      for (const auto& [window, w] : windows_)
        if (w.mapped && w.mappedAt >= markAt_ && w.paintedAt >= 0 && (!first || w.paintedAt < first->paintedAt)) {
          first = &w;
          id = window;
        }
      if (first) {
        result.mapped = first->mappedAt - markAt_;
        result.painted = first->paintedAt - markAt_;
        result.width = first->width;
        result.height = first->height;
        result.window = id;
        return true;
      }
    } else if (reached(target, result)) {
      return true;
    }
    if (xcb_connection_has_error(conn_)) return false;
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
  }
  return false;
}

void Watcher::handle(xcb_generic_event_t* e, uint8_t type, double at) {
  if (type == XCB_CREATE_NOTIFY) {
    auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
    if (c->parent != root_) return;
    Window& w = windows_[c->window];
    // Starts the record afresh, since the server may give an old window's number to a new one.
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
    // A window hidden and shown again has to paint again to count; a repeated map event changes
    // nothing.
    if (auto it = windows_.find(m->window); it != windows_.end() && !it->second.mapped) {
      it->second.mapped = true;
      it->second.mappedAt = at;
      it->second.paintedAt = -1;
    }
  } else if (type == XCB_UNMAP_NOTIFY) {
    auto* u = reinterpret_cast<xcb_unmap_notify_event_t*>(e);
    if (auto it = windows_.find(u->window); it != windows_.end()) {
      // The record is kept, because AfterFirst needs the time at which the first window went away.
      it->second.mapped = false;
      it->second.unmappedAt = at;
    }
  } else if (type == damageEvent_) {
    auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
    auto it = windows_.find(d->drawable);
    // The first paint that shows something wins and later ones are ignored. The pixel test comes
    // last because it costs a round trip to the server.
    if (it == windows_.end() || it->second.paintedAt >= 0 || !it->second.onScreen(screenWidth_, screenHeight_) ||
        d->area.width == 0 ||
        d->area.height == 0 || !showsSomething(d->drawable, it->second, d->area))
      return;
    it->second.paintedAt = at;
    if (!firstPainted_) firstPainted_ = d->drawable;
  }
}

bool Watcher::reached(Target target, Result& result) const {
  const auto take = [&](const Window& w) {
    result.mapped = w.mappedAt;
    result.painted = w.paintedAt;
    result.width = w.width;
    result.height = w.height;
    return true;
  };
  // The record is there: records are dropped only in spawn(), which resets firstPainted_ as well.
  if (target == Target::FirstPainted) return firstPainted_ && take(windows_.at(firstPainted_));
  // All four edges must reach the screen's: on 1920 x 1080, a window of 1940 x 1100 at -10, -10
  // covers it, one of 1919 x 1080 at 0, 0 does not.
  if (target == Target::ScreenCovering) {
    for (const auto& [id, w] : windows_)
      if (w.paintedAt >= 0 && w.x <= 0 && w.y <= 0 && w.x + w.width >= screenWidth_ &&
          w.y + w.height >= screenHeight_)
        return take(w);
    return false;
  }
  // AfterFirst: the first window mapped once the first painted one was unmapped.
  if (!firstPainted_) return false;
  const double gone = windows_.at(firstPainted_).unmappedAt;
  if (gone < 0) return false;
  const Window* next = nullptr;
  for (const auto& [id, w] : windows_)
    if (id != firstPainted_ && w.mapped && w.mappedAt >= gone && (!next || w.mappedAt < next->mappedAt)) next = &w;
  // The earliest mapped window is waited for even if one mapped later paints sooner.
  return next && next->paintedAt >= 0 && take(*next);
}

// Whether the damaged part of the window on the screen holds any pixel that
// is not black. The root window is black (Xvfb -br): a window moved on the
// screen before it ever painted has its old, black pixels copied, which
// reports damage too.
bool Watcher::showsSomething(xcb_window_t id, const Window& w, const xcb_rectangle_t& area) {
  // Cut to the part on the screen, in window coordinates, as the server refuses to read pixels off
  // it: a window 300 wide at x = -100, damaged all over, is read from 100 to 300.
  const int left = std::max<int>(area.x, -w.x), top = std::max<int>(area.y, -w.y);
  const int right = std::min<int>(area.x + area.width, screenWidth_ - w.x);
  const int bottom = std::min<int>(area.y + area.height, screenHeight_ - w.y);
  if (right <= left || bottom <= top) return false;
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      conn_,
      xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, id, int16_t(left), int16_t(top), uint16_t(right - left),
                    uint16_t(bottom - top), ~0u),
      nullptr);
  // The window may have gone since the event; that does not count as a paint.
  if (!image) return false;
  const uint8_t* data = xcb_get_image_data(image);
  const int length = xcb_get_image_data_length(image);
  bool found = false;
  // 24-bit depth in 32-bit pixels: the fourth byte is padding.
  for (int i = 0; i + 3 < length && !found; i += 4) found = data[i] || data[i + 1] || data[i + 2];
  free(image);
  return found;
}

void Watcher::trace(xcb_generic_event_t* e, uint8_t type, double at) {
  // The cast is read in the configure branch alone; the others cast to their own event type.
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

void Watcher::drain() {
  // The focus does not matter, the round trip does: events the server sent before its reply are in
  // the queue by then, so the loop below clears them all.
  free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
  while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) free(e);
}

// Ends the program and waits until its windows are gone.
void Watcher::end(pid_t pid) {
  kill(pid, SIGTERM);
  bool ended = false;
  // Up to 100 looks 20 ms apart give the program about 2 s to close by itself before it is killed.
  for (int n = 0; n < 100 && !ended; ++n) {
    ended = waitpid(pid, nullptr, WNOHANG) == pid;
    if (!ended) usleep(20000);
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  // A pause for the server to notice the closed connection and remove the windows, so that those
  // events are drained here and not left for the next sample.
  usleep(100000);
  drain();
}

std::vector<std::string> sampleEnvironment(const std::string& display, const QString& settings, const QString& album) {
  std::vector<std::string> env;
  const auto replaced = [](const std::string& v) {
    // The equals sign is part of each name, so a longer variable that merely begins alike is kept.
    // WAYLAND_DISPLAY is dropped and not set again, which leaves the X server as the display.
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "XDG_CONFIG_HOME=",
                             "XDG_DATA_HOME=", "TESSALY_ALBUM=", "DBUS_SESSION_BUS_ADDRESS="})
      if (v.rfind(name, 0) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!replaced(*e)) env.push_back(*e);
  // Added after the inherited values were left out: with two entries of one name, which of them
  // the program reads would be uncertain.
  env.push_back("DISPLAY=" + display);
  env.push_back("QT_QPA_PLATFORM=xcb");
  env.push_back("XDG_CONFIG_HOME=" + (settings + "/config").toStdString());
  env.push_back("XDG_DATA_HOME=" + (settings + "/data").toStdString());
  // A session bus address where no bus listens: without one, a Qt program
  // looks for a bus (on the X server, by starting dbus-launch) while its first
  // window shows, and the sample measures the machine rather than the window.
  env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (settings + "/no-session-bus").toStdString());
  if (!album.isEmpty()) env.push_back("TESSALY_ALBUM=" + album.toStdString());
  return env;
}

bool startSession(XServer& server, Watcher& watcher) {
  // The order matters: the display number exists once the server has started. A failure of either
  // step gives the same message.
  if (server.start() && watcher.connect(server.display())) return true;
  std::fprintf(stderr, "cannot start Xvfb (scripts/install-deps.sh installs it)\n");
  return false;
}

}  // namespace XSession
