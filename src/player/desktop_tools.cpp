/*
 * Runs four desktop tools behind twelve click handlers. Each handler passes its tool and its own
 * section name to click(), which plays that section's sound and goes no further outside play mode.
 * For the two link tools the section also names where the address is stored. The other two depend
 * on a fixed file in the program folder and do nothing when it is missing.
 */
#include "player/desktop_tools.h"

#include <QFile>

#include "album_files/album_path.h"
#include "album_files/attachment_files.h"
#include "album_files/ini_file.h"
#include "platform/error.h"
#include "platform/process_service.h"
#include "platform/services.h"
#include "player/address_links.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/prompt_sound.h"

namespace DesktopTools {

namespace {

// A file of the program folder ("\egis.dat"), or empty when it is not there.
QString programFile(const char* stored) {
  const QString folder = Playback::programFolder();
  const QString name = QString::fromLatin1(stored);
  return AlbumPath::fileExists(folder, name) ? AlbumPath::resolve(folder, name) : QString();
}

// [section] line of the album's own project file, through a handle of its own.
QString storedAddress(const char* section) {
  const IniFile own(AlbumPath::resolve(Playback::programFolder(), QStringLiteral("\\sys.dat")));
  return own.ReadString(QString::fromLatin1(section), "line", QString());
}

// The header of an embedded object file: "BDOC", the draw aspect, the length.
bool isObjectFile(const QString& path) {
  const std::unique_ptr<QFile> file = AlbumFile::open(path);
  if (!file) return false;
  const QByteArray header = file->read(12);
  // A file shorter than 12 bytes fails on size even if it starts with "BDOC". The eight bytes
  // after the mark must be present, but their values are not checked.
  return header.size() == 12 && header.startsWith("BDOC");
}

void startScreenSaver(const QString& objectFile) {
  // The object file acts only as a switch: its header must pass, and nothing else in it is used. A
  // bad header throws before any program is looked up.
  if (!isObjectFile(objectFile)) throw Error(QStringLiteral("Invalid stream format"));
  ProcessService& processes = Services::process();
  const QString program = processes.findProgram({QStringLiteral("xdg-screensaver")});
  // The && keeps run() from being called with an empty program name; a program not found and a
  // failed run both end in the same message.
  const bool started = !program.isEmpty() && processes.run(program, {QStringLiteral("activate")}, 10000).ok();
  if (!started) Services::messages().showError(QString::fromUtf8(kNoScreenSaver));
}

}  // namespace

void click(TForm3& form, Tool tool, const char* section) {
  PromptSound::clickSound(form, QString::fromLatin1(section));
  if (!Playback::playMode()) return;
  switch (tool) {
    case Tool::HomePage:
      AddressLinks::openHomePage(storedAddress(section));
      return;
    case Tool::Mail:
      AddressLinks::openMail(storedAddress(section));
      return;
    case Tool::ScreenSaver:
      // programFile() returns an empty string for a missing file, so the click then ends silently,
      // unlike a screen saver that fails to start.
      if (const QString file = programFile("\\egis.dat"); !file.isEmpty()) startScreenSaver(file);
      return;
    case Tool::Attachment:
      if (const QString file = programFile("\\soft.dat"); !file.isEmpty()) Services::attachments().open(file);
      return;
  }
}

}  // namespace DesktopTools

using DesktopTools::Tool;

// The plain section belongs to the button, "forpic" to the picture and "forlabel" to the title.
// The three forms of a link tool can therefore hold different addresses as well as different
// sounds, and a changed section name here would cut a form off from its stored entries.
void TForm3::SpeedButton38Click() { DesktopTools::click(*this, Tool::HomePage, "htm"); }
void TForm3::Image46Click() { DesktopTools::click(*this, Tool::HomePage, "htmforpic"); }
void TForm3::Label38Click() { DesktopTools::click(*this, Tool::HomePage, "htmforlabel"); }
void TForm3::SpeedButton39Click() { DesktopTools::click(*this, Tool::Mail, "mail"); }
void TForm3::Image47Click() { DesktopTools::click(*this, Tool::Mail, "mailforpic"); }
void TForm3::Label39Click() { DesktopTools::click(*this, Tool::Mail, "mailforlabel"); }
void TForm3::SpeedButton40Click() { DesktopTools::click(*this, Tool::ScreenSaver, "egis"); }
void TForm3::Image48Click() { DesktopTools::click(*this, Tool::ScreenSaver, "egisforpic"); }
void TForm3::Label40Click() { DesktopTools::click(*this, Tool::ScreenSaver, "egisforlabel"); }
void TForm3::SpeedButton42Click() { DesktopTools::click(*this, Tool::Attachment, "soft"); }
void TForm3::Image50Click() { DesktopTools::click(*this, Tool::Attachment, "softforpic"); }
void TForm3::Label42Click() { DesktopTools::click(*this, Tool::Attachment, "softforlabel"); }
