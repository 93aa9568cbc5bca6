#pragma once
// The X side of the window benchmarks: a private Xvfb, and an X client of its
// own that starts a program and watches the server. Every top-level window the
// program creates gets a DAMAGE object; a window counts as painted at its first
// damage, while it is mapped, that lies on the screen and leaves something
// other than black there (a window mapped off the screen and painted there
// shows nothing yet; one moved on the screen before it painted only has the
// black root copied in).
//
// TESSALY_BENCH_TRACE=1 prints every window event on stderr.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>
#include <xcb/xcb.h>

namespace XSession {

constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

double nowMs();
double median(std::vector<double> v);
// "load average <1 min> on <cores> cores": other work on the machine shows in every figure.
void printLoad();
// The peak resident memory of a running process (kB, VmHWM), from /proc.
qint64 peakResidentKb(pid_t pid);

// A private Xvfb on a display number it picks itself (-displayfd), its
// screen kScreenWidth x kScreenHeight unless told; it ends with this object,
// and with the benchmark when that is stopped.
class XServer {
 public:
  ~XServer() { stop(); }
  bool start(int width = kScreenWidth, int height = kScreenHeight);
  void stop();
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Which window a measure waits for.
enum class Target {
  FirstPainted,   // the first window painted on the screen
  AfterFirst,     // the first window mapped after the first painted one was unmapped
  ScreenCovering,  // the first window painted that covers the whole screen
  PaintedSinceMark  // the first window mapped after Watcher::mark() that paints (start()/waitFor() only)
};

struct Result {
  double mapped = 0;   // exec -> the target window mapped
  double painted = 0;  // exec -> its first paint on the screen
  int width = 0, height = 0;
  qint64 peakKb = 0;   // the program's peak resident memory when it was ended (VmHWM)
  xcb_window_t window = 0;  // the target window (waitFor() only)
};

class Watcher {
 public:
  Watcher();
  ~Watcher();
  bool connect(const std::string& display);
  // Starts argv with env and waits until the target window has painted, then
  // `settleMs` more (work after the first paint); the program is ended
  // before this returns.
  bool measure(const std::vector<std::string>& argv, const std::vector<std::string>& env, Target target,
               Result& result, int settleMs = 0);
  // How long measure() waits for the target window (30 s unless set).
  void setTimeoutMs(int ms) { timeoutMs_ = ms; }

  // A program driven step by step: start() leaves it running, waitFor()
  // handles its window events until the target window has painted (false
  // when the program ended or the timeout passed first; times in `result`
  // count from the start, or for PaintedSinceMark from mark()), and end()
  // ends it.
  pid_t start(const std::vector<std::string>& argv, const std::vector<std::string>& env);
  bool waitFor(pid_t pid, Target target, Result& result);
  void mark();
  void end(pid_t pid);
  // Handles window events for `ms`.
  void pump(int ms);
  // The largest window mapped now: false when none is.
  bool largestWindow(int& x, int& y, int& width, int& height) const;
  xcb_window_t largestWindowId() const;

  // A key press and release of `keysym` ("space" is 0x20) sent to `window`
  // itself, at once (no program started to type it).
  bool sendKey(xcb_window_t window, uint32_t keysym);
  // The pixels of a rectangle of `window` (empty when it cannot be read).
  std::string grab(xcb_window_t window, int x, int y, int width, int height);
  // Handles window events until a damage of `window` after mark() shows
  // pixels in the rectangle other than `before` (a grab() of it): true with
  // `ms` from the mark to that damage; false when the program ended or the
  // timeout passed first.
  bool waitForChange(pid_t pid, xcb_window_t window, int x, int y, int width, int height, const std::string& before,
                     double& ms);

 private:
  struct Window {
    int x = 0, y = 0, width = 0, height = 0;
    bool mapped = false;
    double mappedAt = 0;
    double paintedAt = -1;  // first paint of the current mapping
    double unmappedAt = -1;
    bool onScreen(int screenWidth, int screenHeight) const;
  };
  void handle(xcb_generic_event_t* e, uint8_t type, double at);
  bool reached(Target target, Result& result) const;
  bool showsSomething(xcb_window_t id, const Window& w, const xcb_rectangle_t& area);
  void trace(xcb_generic_event_t* e, uint8_t type, double at);
  void drain();
  // Called by pump() for each damage with its time from start() (null: none).
  std::function<void(xcb_window_t, const xcb_rectangle_t&, double)> onDamage_;
  pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, double& startedAt);

  xcb_connection_t* conn_ = nullptr;
  xcb_window_t root_ = 0;
  uint8_t damageEvent_ = 0;
  std::map<xcb_window_t, Window> windows_;
  xcb_window_t firstPainted_ = 0;
  int screenWidth_ = kScreenWidth, screenHeight_ = kScreenHeight;  // the root window's
  int timeoutMs_ = 30000;
  double startedAt_ = 0;  // start(): when the program started
  double markAt_ = 0;     // mark(): ms after startedAt_
  const bool trace_;
};

// The environment of a sample: this process's, with the display, a fresh
// per-user settings folder, a session bus address in it where no bus listens
// (the same for the program and its baseline, whatever the machine has) and
// the album (none when empty). The caches
// (GStreamer's plugin registry, fontconfig) stay the user's: a person's second
// start finds them.
std::vector<std::string> sampleEnvironment(const std::string& display, const QString& settings, const QString& album);

// Starts the server and connects the watcher to it; says why on the standard
// error when it cannot.
bool startSession(XServer& server, Watcher& watcher);

}  // namespace XSession
