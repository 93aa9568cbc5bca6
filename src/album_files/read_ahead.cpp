#include "album_files/read_ahead.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "album_files/album_text.h"
#include "album_files/event_deadline.h"
#include "album_files/ini_file.h"
#include "album_files/slow_read_note.h"
#include "album_files/small_files.h"
#include "platform/error.h"

namespace ReadAhead {

void profileFiles(const QStringList& paths) {
  for (const QString& path : paths) IniFile(path).freshen();
}

namespace {

// One file of the click whose look is under way.
struct Look {
  SmallFiles::Freshness fresh;
  std::function<quint64()> versionNow;
  QString path;
};

// The looks that came late, and what the click does when they are all done.
struct Late {
  int left = 0;
  bool wanting = false;  // a file had no copy: the click waits for it
  bool changed = false;
  int note = 0;
  WhenRead whenRead;
};

}  // namespace

bool heldWithin(const Needs& needs, int waitMs, QObject* near, WhenRead whenRead) {
  std::vector<Look> looks;
  for (const QString& path : needs.profiles) {
    const IniFile file(path);
    Look l{file.freshen(), [file] { return file.version(); }, path};
    if (l.fresh.look) looks.push_back(std::move(l));
  }
  for (const QString& path : needs.texts) {
    Look l{AlbumText::freshen(path), [path] { return AlbumText::version(path); }, path};
    if (l.fresh.look) looks.push_back(std::move(l));
  }
  if (looks.empty()) return true;
  // Within the event's deadline too: the rest of the click waits on it. A
  // look of a copy held that was under way before (late for an earlier
  // click) is not waited for again.
  const auto until = std::min(EventDeadline::until(), EventDeadline::Clock::now() + std::chrono::milliseconds(waitMs));
  std::erase_if(looks, [&](const Look& l) {
    return l.fresh.joined && l.fresh.held ? l.fresh.look->done() : l.fresh.look->waitUntil(until);
  });
  if (looks.empty()) return true;
  auto late = std::make_shared<Late>();
  late->left = int(looks.size());
  late->whenRead = std::move(whenRead);
  for (const Look& l : looks) late->wanting = late->wanting || !l.fresh.held;
  const QPointer<QObject> box(near);
  for (const Look& l : looks)
    l.fresh.look->whenDone(near, [late, l] {
      if (l.versionNow() != l.fresh.version) late->changed = true;
      if (--late->left > 0) return;
      SlowReadNote::end(late->note);
      late->note = 0;
      if (late->wanting || late->changed) guard([late] { late->whenRead(late->wanting); });
    });
  // A read still going on after a few seconds is said at the foot of the window.
  const QString first = looks.front().path;
  if (near)
    QTimer::singleShot(SmallFiles::kNoteAfterMs, near, [late, box, first] {
      if (late->left > 0 && box && !late->note) late->note = SlowReadNote::show(box, first);
    });
  return !late->wanting;
}

}  // namespace ReadAhead
