#include "project/media_files.h"

#include <QSet>

#include "album_files/album_path.h"
#include "album_files/picture_files.h"
#include "album_files/readable_file.h"
#include "app/start_window.h"
#include "platform/error.h"
#include "platform/image.h"
#include "platform/speed_button.h"
#include "platform/system_reason.h"
#include "player/play_errors.h"

namespace MediaFiles {

QString base() { return Form1 && Form1->Edit1 ? Form1->Edit1->text() : QString(); }

QString existing(const QString& stored) {
  if (stored.isEmpty()) return QString();
  return AlbumPath::existingFile(base(), stored);
}

namespace {
// A file that stands in the album but is not read (a link that is absolute
// or leads out of the album folder, a FIFO, a file the system refuses) is
// said once in a run, naming it and why; a missing one says nothing.
void reportUnread(const QString& stored) {
  static QSet<QString> reported;
  const QString path = AlbumPath::resolve(base(), stored);
  if (reported.contains(path)) return;
  const QString why = ReadableFile::whyNotInside(path);
  if (why.isEmpty()) return;
  reported.insert(path);
  PlayErrors::say(cannotReadMessage(path, why));
}

template <typename Load>
bool loadReported(const QString& stored, Load load) {
  const QString file = existing(stored);
  if (file.isEmpty()) {
    if (!stored.isEmpty()) reportUnread(stored);
    return false;
  }
  try {
    load(file);
    return true;
  } catch (const Error& e) {
    PlayErrors::say(e.message());
  } catch (const std::exception& e) {
    PlayErrors::say(QString::fromLocal8Bit(e.what()));
  }
  return false;
}
}  // namespace

bool loadPicture(Image* image, const QString& stored) {
  return loadReported(stored, [image](const QString& f) { image->loadFromFile(f); });
}

bool loadPicture(Image* image, const QString& stored, const PictureLayout& shownAs) {
  return loadReported(stored, [&](const QString& f) { image->loadFromFile(f, shownAs); });
}

bool loadGlyph(SpeedButton* button, const QString& stored) {
  return loadReported(stored, [button](const QString& f) { button->setGlyphFromFile(f); });
}

}  // namespace MediaFiles
