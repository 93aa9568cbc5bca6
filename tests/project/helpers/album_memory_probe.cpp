// Starts the album in the folder given (play mode, fake services), paints its
// start window, shows its start page if it has one ("start page <its text>"),
// paints its main window and decoration window, then prints what it painted and how much memory the process needed
// at its peak. The project tests run it in a process of its own,
// so that the peak is this album's alone:
//   album_memory_probe <album folder> x,y ...
// Prints "pixel x,y #rrggbb" for each point of the main window asked for, then
// "peak <kilobytes> kB"; with AddressSanitizer also "sanitizer" (its own
// memory makes the peak meaningless).
#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <cstdio>

#include "album_files/album_file_service.h"
#include "app/decoration_window.h"
#include "app/forms.h"
#include "app/start_window.h"
#include "player/main_window.h"
#include "support/fake_services.h"

#if defined(__SANITIZE_ADDRESS__)
#define PROBE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROBE_SANITIZED 1
#endif
#endif

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (argc < 2) return 2;
#ifndef PROBE_SANITIZED
  // A fault must not take the machine's memory: 4 GB of address space at most.
  rlimit space{4ull << 30, 4ull << 30};
  setrlimit(RLIMIT_AS, &space);
#endif
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("TESSALY_ALBUM", argv[1]);
  QApplication app(argc, argv);
  FakeServices fakes;
  CreateForms();
  Form1->firstActivation();
  (void)Form1->grab();  // the start window painted, at the size it has
  // A start page shows before the main window: painted, with what it loads.
  if (Form1->WebBrowser1 && Form1->WebBrowser1->isVisibleTo(Form1)) {
    (void)Form1->grab();
    std::printf("start page %s\n", qPrintable(Form1->WebBrowser1->toPlainText()));
  }
  Form1->Timer1Timer();  // the start time is over: the main window shows
  QApplication::processEvents();
  const QImage shown = Form3->grab().toImage();
  if (Form2->isVisible()) (void)Form2->grab();  // the decoration window behind it
  for (int i = 2; i < argc; ++i) {
    const QStringList xy = QString::fromLatin1(argv[i]).split(',');
    const QPoint at(xy.value(0).toInt(), xy.value(1).toInt());
    std::printf("pixel %d,%d %s\n", at.x(), at.y(), qPrintable(shown.pixelColor(at).name()));
  }
  for (const QString& error : fakes.messages->errors) std::printf("error %s\n", qPrintable(error));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak %ld kB\n", usage.ru_maxrss);
#ifdef PROBE_SANITIZED
  std::printf("sanitizer\n");
#endif
  std::fflush(stdout);
  DestroyForms();
  return 0;
}
