// The program's entry in a process of its own, that the app tests watch end:
//   exit_child [--close-at-once | --close-while-unpacking] [program arguments]
// Every dialog is answered at once (fake services), as by a person who
// dismisses a refusal the moment it shows; with --close-at-once the start
// window closes as soon as the event loop runs, while the start's background
// work is still under way; with --close-while-unpacking the main window's
// attachment tool is clicked once the main window shows, and the start window
// closes while the attachment's progress window shows. The exit code is the
// program's.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <vector>

#include "app/program_entry.h"
#include "app/start_window.h"
#include "platform/attachment_files.h"
#include "platform/error.h"
#include "player/main_window.h"
#include "support/fake_services.h"

namespace {
bool closeAtOnce = false;
bool closeWhileUnpacking = false;

void closeWhenTheLoopRuns() {
  if (!closeAtOnce) return;
  QTimer::singleShot(0, qApp, [] {
    if (Form1) Form1->Close();
  });
}
Q_COREAPP_STARTUP_FUNCTION(closeWhenTheLoopRuns)

void closeWhileTheAttachmentIsUnpacked() {
  if (!closeWhileUnpacking) return;
  auto* watch = new QTimer(qApp);
  QObject::connect(watch, &QTimer::timeout, qApp, [watch] {
    static bool clicked = false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("CopyProgress") && w->isVisible()) {
        watch->stop();
        if (Form1) Form1->Close();
        return;
      }
    if (!clicked && Form3 && Form3->isVisible()) {
      clicked = true;
      QTimer::singleShot(0, qApp, [] { guard([] { Form3->SpeedButton42Click(); }); });
    }
  });
  watch->start(10);
}
Q_COREAPP_STARTUP_FUNCTION(closeWhileTheAttachmentIsUnpacked)
}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--close-at-once") == 0) closeAtOnce = true;
    else if (std::strcmp(argv[i], "--close-while-unpacking") == 0) closeWhileUnpacking = true;
    else args.push_back(argv[i]);
  }
  int count = int(args.size());
  args.push_back(nullptr);
  FakeServices fakes;
  if (closeWhileUnpacking) Services::setAttachments(nullptr);  // the real one unpacks
  return RunProgram(count, args.data());
}
