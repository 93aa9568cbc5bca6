/*
 * Gives the play routines their folders, mode, media paths and option captions, and loads pictures
 * with errors reported. Values are fetched from the windows and the project file at each call, so
 * changes take effect at once. The loaders turn a thrown Error into a message and a false result.
 */
#include "player/playback_context.h"

#include <QSet>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/image.h"
#include "platform/speed_button.h"
#include "player/play_errors.h"
#include "player/project_ini.h"
#include "windows/settings_window.h"

namespace Playback {

namespace {
// A missing window or edit reads as empty text, not as an error.
QString form1Edit(const char* name) {
  const Edit* e = part<Edit>(Form1, QString::fromLatin1(name));
  return e ? e->text() : QString();
}
}  // namespace

QString mediaBase() { return form1Edit("Edit1"); }
QString programFolder() { return form1Edit("Edit4"); }

QString keep() { return projectIni().ReadString("sys", "keep", "false"); }
bool playMode() { return keep() == QLatin1String("true"); }

QString mediaPath(const QString& stored) { return AlbumPath::resolve(mediaBase(), stored); }

bool mediaExists(const QString& stored) {
  if (stored.isEmpty()) return false;
  return AlbumPath::fileExists(mediaBase(), stored);
}

QString existingMediaPath(const QString& stored) {
  if (stored.isEmpty()) return {};
  return AlbumPath::existingFile(mediaBase(), stored);
}

QString settingsToggleCaption(const QString& component) {
  const SpeedButton* b = part<SpeedButton>(Form15, component);
  return b ? b->caption() : QString();
}

bool settingsToggleOn(const QString& component, const QString& section) {
  // The match is on text, so a missing toggle and a missing `caption` key, both empty, count as
  // on.
  return settingsToggleCaption(component) == projectIni().ReadString(section, "caption", QString());
}

bool loadPictureReported(Image* image, const QString& path) {
  if (!image) return false;
  try {
    image->loadFromFile(path);
    return true;
  } catch (const Error& e) {
    PlayErrors::say(e.message());
    return false;
  }
}

bool loadPictureReportedOnce(Image* image, const QString& path) {
  if (!image) return false;
  // Paths are kept for the whole run and never removed, so a file that loads later and then fails
  // again stays silent. Loading itself is still tried at every call.
  static QSet<QString> reported;
  try {
    image->loadFromFile(path);
    return true;
  } catch (const Error& e) {
    if (!reported.contains(path)) {
      reported.insert(path);
      PlayErrors::say(e.message());
    }
    return false;
  }
}

bool loadGlyphReported(SpeedButton* button, const QString& path) {
  // A missing button returns false without a message.
  if (!button) return false;
  try {
    button->setGlyphFromFile(path);
    return true;
  } catch (const Error& e) {
    PlayErrors::say(e.message());
    return false;
  }
}

}  // namespace Playback
