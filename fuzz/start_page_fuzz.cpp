// libFuzzer target of a start page's resources: a fuzzed page, two fuzzed
// pictures and a fuzzed style sheet in an album folder that also holds a
// FIFO no one writes, a link to /dev/zero and a link to a file outside the
// folder; the page is shown in the start page's browser and laid out, so
// that everything it names is loaded. Whatever it names, nothing may hang,
// crash or read without bound; a page nested too deeply for Qt is refused
// (its corpus holds such pages: run with -max_len=32768 to take them whole).
//   input: <page> "\n--\n" <a.png> "\n--\n" <b.gif> "\n--\n" <s.css>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QUrl>
#include <cstdint>

#include "fuzz_input.h"
#include "platform/web_browser.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QDir().mkpath(fuzzAlbum());
  writeFuzzFile(fuzzFolder() + QStringLiteral("/outside.png"), "outside");
  mkfifo(QFile::encodeName(fuzzAlbum() + QStringLiteral("/fifo.png")).constData(), 0600);
  QFile::link(QStringLiteral("/dev/zero"), fuzzAlbum() + QStringLiteral("/zero.png"));
  QFile::link(fuzzFolder() + QStringLiteral("/outside.png"), fuzzAlbum() + QStringLiteral("/out.png"));
  new QApplication(*argc, *argv);  // lives as long as the process
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  writeFuzzFile(fuzzAlbum() + QStringLiteral("/start.htm"), in.until("\n--\n"));
  writeFuzzFile(fuzzAlbum() + QStringLiteral("/a.png"), in.until("\n--\n"));
  writeFuzzFile(fuzzAlbum() + QStringLiteral("/b.gif"), in.until("\n--\n"));
  writeFuzzFile(fuzzAlbum() + QStringLiteral("/s.css"), in.bytes());
  WebBrowser browser;  // a new one: the page's resources are loaded anew
  browser.setResourceFolder(fuzzAlbum());
  browser.resize(320, 240);
  browser.setSource(QUrl::fromLocalFile(fuzzAlbum() + QStringLiteral("/start.htm")));
  (void)browser.document()->size();  // laid out: every picture asked for
  (void)browser.grab();              // and painted
  return 0;
}
