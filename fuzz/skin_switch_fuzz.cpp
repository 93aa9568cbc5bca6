// libFuzzer target of the skin switch: a play-time album whose interface list
// names a fuzzed interface file, in the album or out of it (by a path that
// climbs out, a full path, a linked file, a linked folder), then a click on
// the switch and a press and release on the main window's background, with
// fake services. Whatever the file holds, nothing is ever written outside the
// album folder: the file outside keeps its bytes and nothing is added beside
// it. The program may refuse the file with a message, never write through it.
//   input: <flags byte> <interface file bytes>
//   flags: bits 0-2 the entry's form (see kEntries), bit 3 a CD album
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/start_state.h"
#include "app/start_window.h"
#include "fuzz_album.h"
#include "fuzz_input.h"
#include "fuzz_step.h"
#include "platform/error.h"
#include "platform/user_prefs.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "player/window_adjust.h"
#include "project/project_state.h"

namespace {

QString outside() { return fuzzFolder() + QStringLiteral("/outside"); }
QString victim() { return outside() + QStringLiteral("/victim.ini"); }

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The interface list's entry: the fuzzed file in the album, or the same bytes
// outside it reached in the ways an album could name it.
QString entry(int form) {
  switch (form % 6) {
    case 0:
      return QStringLiteral("\\skin.dat");
    case 1:
      return QStringLiteral("\\data\\linked.dat");  // a link to the file outside
    case 2:
      return QStringLiteral("\\data\\elsewhere\\victim.ini");  // a linked folder
    case 3:
      return QStringLiteral("\\..\\outside\\victim.ini");  // climbs out
    case 4:
      return QStringLiteral("\\..\\..\\..\\..\\..\\..\\..\\..") + QDir::toNativeSeparators(victim());
    default:
      return QDir::toNativeSeparators(victim());  // a full path (as a CD album has them)
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  startFuzzAlbum(argc, argv);
  // The file outside the album, reached through a linked file and a linked folder.
  QDir().mkpath(outside());
  writeFuzzFile(victim(), "[sys]\r\nkeep=true\r\n");
  QFile::link(victim(), fuzzAlbum() + QStringLiteral("/data/linked.dat"));
  QFile::link(outside(), fuzzAlbum() + QStringLiteral("/data/elsewhere"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const uint8_t flags = in.byte();
  const QByteArray interface = in.bytes();
  const bool cd = flags & 8;
  writeFuzzFile(fuzzAlbum() + QStringLiteral("/skin.dat"), interface);
  writeFuzzFile(victim(), interface);
  writeFuzzFile(fuzzAlbum() + QStringLiteral("/sys.dat"),
            "[sys]\r\nkeep=true\r\ncdrom=" + QByteArray(cd ? "1" : "0") + "\r\n[shell]\r\nskins1=" +
                entry(flags & 7).toLocal8Bit() + "\r\n");
  const QStringList outsideBefore = entries(outside());
  const QStringList rootBefore = entries(fuzzFolder());

  // The start's state of a play-time album showing its own file.
  CdAlbum = cd;
  Form1->Edit1->setText(cd ? QString() : fuzzAlbum());
  Form1->Edit2->setText(QStringLiteral("\\sys.dat"));
  Form1->Edit4->setText(fuzzAlbum());
  AlbumPath::setAlbumFolder(fuzzAlbum());
  SkinIndexChar = QLatin1Char('0');
  WindowAdjust::relaidOut();
  {
    UserPrefs prefs;
    if (prefs.OpenKey()) prefs.WriteInteger(QStringLiteral("Skins"), 0);
  }
  OpenProjectIni(fuzzAlbum() + QStringLiteral("/sys.dat"));

  TForm3& form = *Form3;
  runStep([&] { form.SpeedButton37Click(); });
  runStep([&] { form.FormMouseDown(Qt::LeftButton, {}, 10, 10); });
  runStep([&] { form.FormMouseUp(Qt::LeftButton, {}, 12, 14); });
  runStep([&] { form.FormMouseUp(Qt::RightButton, {}, 12, 14); });
  runStep([] { IniFile::flushAll(); });
  QCoreApplication::processEvents();

  // Nothing written outside the album folder.
  if (readFuzzFile(victim()) != interface || entries(outside()) != outsideBefore || entries(fuzzFolder()) != rootBefore)
    std::abort();
  return 0;
}
