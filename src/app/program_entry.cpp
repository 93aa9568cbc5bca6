#include "app/program_entry.h"

#include <QApplication>
#include <QThreadPool>
#include <algorithm>
#include <chrono>

#include "album_files/album_file_service.h"
#include "album_files/attachment_cache.h"
#include "album_files/save_wait.h"
#include "album_files/small_files.h"
#include "album_files/picture_decodes.h"
#include "app/album_folder.h"
#include "app/font_configuration_ahead.h"
#include "app/forms.h"
#include "app/program_end.h"
#include "app/save_leftovers.h"
#include "app/start_window.h"
#include "builder/build_marker.h"
#include "media/viewer_pictures.h"
#include "platform/box_titles.h"
#include "platform/error.h"
#include "platform/file_size_signal.h"
#include "platform/qt_translations.h"
#include "platform/startup_activation.h"

namespace {

// From the last window: the process ends within kEndWithin of time outside
// saves, however it does; the bounded waits for work on other threads take
// kWaitsWithin of it in all, the start's clean-ups of the album folder
// kCleanUpWithin each.
constexpr std::chrono::milliseconds kEndWithin{1000};
constexpr std::chrono::milliseconds kWaitsWithin{500};
constexpr std::chrono::milliseconds kCleanUpWithin{100};

// The program with its application object; the value is the exit code.
int run(QApplication& app) {
  QApplication::setApplicationName("tessaly");
  QtTranslations::loadAhead();  // Qt's own texts in Chinese, read while the start window is made
  // While the start window is made: its picture is most often a JPEG.
  PictureDecodes::loadReadersAhead();
  // The start window is the main window: the program ends when it closes,
  // whichever other windows are still showing.
  QApplication::setQuitOnLastWindowClosed(false);
  AlbumFolder::setParameters(QApplication::arguments().mid(1));
  if (AlbumFolder::parameters().isEmpty()) {
    // The boxes carry the album's name (not the program's, which its
    // untitled windows show).
    BoxTitles::setAlbumName(AlbumFolder::albumName());
    const QString folder = AlbumFolder::programFolder();
    // An album whose folder cannot be opened is said once, and the program
    // ends; a built album whose build never ended is not played.
    if (AlbumFolder::refuseUnopenable(folder) || BuildMarker::refuseUnfinished(folder)) return 1;
  }

  // The start window first: it paints before the other windows are made and
  // before the loader runs (TForm1::StartProgram).
  CreateStartForm();
  QObject::connect(Form1, &TForm1::programEnds, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  Form1->StartProgram();
  return app.exec();
}

// Every way out of the program ends here before the application object goes,
// whether windows were made or not: the windows go (each ends the work of its
// own threads), what was written is saved, and every other piece of work on
// another thread is cancelled where it has not begun and waited for where it
// has, for a bounded time: the save-leftover and attachment clean-ups,
// picture decodes and the readers' loading, the viewer's first decode, any
// task of Qt's shared pool, the read of Qt's translations and of the font
// configuration. Work a slow disk holds up past that (a read of a share that
// went away) is left to the end of the process, which comes at once then;
// and whatever holds the end up past about a second outside the saves,
// however it does, ends with the process (ProgramEnd). The saves of the
// person's work are not cut off: they end first, or the person gives them
// up (SaveWait::atEnd). (An attachment's copy
// ends inside the handler that began it: CopyProgress.)
void finishProgram(int result) {
  using namespace std::chrono;
  ProgramEnd::begin(result, kEndWithin);
  const auto until = steady_clock::now() + kWaitsWithin;
  const auto left = [&] { return std::max(milliseconds(0), duration_cast<milliseconds>(until - steady_clock::now())); };
  // What has not begun is given up first, so that the waits below are short.
  bool ended = SaveLeftovers::stopRemoving(kCleanUpWithin);
  ended = AttachmentCache::stopRemoving(kCleanUpWithin) && ended;
  ViewerPictures::dropAtStart();
  PictureDecodes::dropAhead();
  // Nothing written stays unsaved at exit: what was written before the
  // windows go, and what they write as they go (a window that saves as it
  // goes counts its save as one), each saved by the album's writer however
  // long the disk takes, unless the person stops waiting for it (told then
  // what is not saved; the writer is left to the process's end).
  const auto save = [] {
    ProgramEnd::Saving saving;
    const SmallFiles::Patient patient;
    bool saved = false;
    guard([&] { saved = SaveWait::atEnd(); });
    return saved;
  };
  ended = save() && ended;
  DestroyForms();
  ended = save() && ended;
  ended = PictureDecodes::finishAll(left()) && ended;
  ended = QThreadPool::globalInstance()->waitForDone(int(left().count())) && ended;
  QtTranslations::finish();
  FontConfigurationAhead::finish();
  if (!ended) ProgramEnd::now(result);
}

}  // namespace

int RunProgram(int argc, char** argv) {
  // What the platform layer reads and saves goes through the album's files.
  AlbumFileService::install();
  // Before any other thread starts, as Qt asks.
  QtTranslations::chooseLocale();
  // A write past the file-size limit fails and is reported, as on a full disk.
  FileSizeSignal::ignore();
  FontConfigurationAhead::start();
  // Album windows are positioned, shaped and stacked: Wayland forbids that.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  StartupActivation::take();
  QApplication app(argc, argv);
  const int result = run(app);
  finishProgram(result);
  return result;
}
