// Writes the big album of the benchmarks into a folder:
//   make_big_album <folder> <photoWidth> <photoHeight>
// e.g. make_big_album /tmp/big 1600 1200. Run the program on it with
// TESSALY_ALBUM=<folder>.
#include <QGuiApplication>
#include <cstdio>

#include "album_files/album_file_service.h"
#include "big_album.h"

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  bool wOk = false, hOk = false;
  const int w = args.value(2).toInt(&wOk), h = args.value(3).toInt(&hOk);
  if (args.size() != 4 || !wOk || !hOk || w < 1 || h < 1 || w > 20000 || h > 20000) {
    std::fprintf(stderr, "usage: make_big_album <folder> <photoWidth> <photoHeight>\n");
    return 2;
  }
  QString error;
  if (!BigAlbum::write(args[1], QSize(w, h), &error)) {
    std::fprintf(stderr, "make_big_album: %s\n", qPrintable(error));
    return 1;
  }
  std::printf("big album with %d x %d photos written to %s\n", w, h, qPrintable(args[1]));
  return 0;
}
