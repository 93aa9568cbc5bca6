/*
 * Lays out the folders and environment before constructing the application, because Qt picks its
 * platform plugin at that moment.
 */
#include "fuzz_album.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include "album_files/album_file_service.h"
#include "app/forms.h"
#include "fuzz_input.h"
#include "project/project_loader.h"
#include "support/fake_services.h"

void startFuzzAlbum(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Also makes the album folder itself, without which writing sys.dat below would silently do
  // nothing.
  QDir().mkpath(fuzzAlbum() + QStringLiteral("/data"));
  QDir().mkpath(fuzzFolder() + QStringLiteral("/config"));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(fuzzFolder() + QStringLiteral("/config")));
  qputenv("TESSALY_ALBUM", QFile::encodeName(fuzzAlbum()));
  writeFuzzFile(fuzzAlbum() + QStringLiteral("/sys.dat"), "[sys]\r\nkeep=true\r\n");
  AlbumFileService::install();
  // Qt keeps a reference to the caller's argc, so it and argv must outlive the application.
  new QApplication(*argc, *argv);
  new FakeServices;
  CreateForms();
  ResetProjectLoaderHistory();
}
