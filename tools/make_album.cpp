// Writes the program's stock DATA folder, or the sample album, into a folder.
//   make_album --stock <folder>    stock pictures under <folder>/DATA
//   make_album --sample <folder>   the sample album (with its own stock pictures)
#include <QGuiApplication>
#include <cstdio>

#include "album_files/album_file_service.h"
#include "sample_album.h"
#include "stock_pictures.h"

int main(int argc, char** argv) {
  AlbumFileService::install();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3 || (args[1] != "--stock" && args[1] != "--sample")) {
    std::fprintf(stderr, "usage: make_album --stock|--sample <folder>\n");
    return 2;
  }
  const bool ok = args[1] == "--stock" ? writeStockData(args[2]) : writeSampleAlbum(args[2]);
  if (!ok) {
    std::fprintf(stderr, "make_album: cannot write %s\n", qPrintable(args[2]));
    return 1;
  }
  return 0;
}
