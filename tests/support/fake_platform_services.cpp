/*
 * Puts the fakes in place of the desktop services for as long as a FakePlatformServices object
 * lives. It hands ownership to Services and keeps plain pointers, through which a test sets
 * answers and reads what was recorded. Players made by FakeMedia write to its one log, so their
 * calls appear there in order.
 */
#include "support/fake_platform_services.h"

#include <QFileInfo>

// Succeeds only when `file` names an existing file, not a folder; the attempt is logged either
// way.
bool FakePlayer::open() {
  opened = QFileInfo(file).isFile();
  if (log) *log << "open " + file;
  return opened;
}

std::unique_ptr<MediaPlayer> FakeMedia::createPlayer(QObject* parent) {
  auto p = std::make_unique<FakePlayer>();
  if (parent) p->setParent(nullptr);  // owned by the caller's unique_ptr
  p->log = &log;
  FakePlayer* raw = p.get();
  players << raw;
  // `destroyed` comes from the QObject destructor, when the FakePlayer part is already gone, so
  // `raw` is only compared. The lambda uses `this`, so the FakeMedia must outlive its players.
  QObject::connect(raw, &QObject::destroyed, [this, raw] { players.removeAll(raw); });
  return p;
}

FakePlatformServices::FakePlatformServices() {
  // The raw pointer is taken before the move, which leaves the unique_ptr empty.
  auto m = std::make_unique<FakeMessages>(); messages = m.get(); Services::setMessages(std::move(m));
  auto i = std::make_unique<FakeInput>(); input = i.get(); Services::setInput(std::move(i));
  auto p = std::make_unique<FakePickers>(); pickers = p.get(); Services::setPickers(std::move(p));
  auto s = std::make_unique<FakeShell>(); shell = s.get(); Services::setShell(std::move(s));
  auto md = std::make_unique<FakeMedia>(); media = md.get(); Services::setMedia(std::move(md));
  auto t = std::make_unique<FakeTray>(); tray = t.get(); Services::setTray(std::move(t));
  auto d = std::make_unique<FakeDisplay>(); display = d.get(); Services::setDisplay(std::move(d));
  auto pr = std::make_unique<FakeProcess>(); process = pr.get(); Services::setProcess(std::move(pr));
  auto wp = std::make_unique<FakeWallpaper>(); wallpaper = wp.get(); Services::setWallpaper(std::move(wp));
}

FakePlatformServices::~FakePlatformServices() {
  Services::setMessages(nullptr);
  Services::setInput(nullptr);
  Services::setPickers(nullptr);
  Services::setShell(nullptr);
  Services::setMedia(nullptr);
  Services::setTray(nullptr);
  Services::setDisplay(nullptr);
  Services::setProcess(nullptr);
  Services::setWallpaper(nullptr);
}
