// The program's entry in a process of its own, that the app tests watch end:
//   exit_child [--close-at-once] [program arguments]
// Every dialog is answered at once (fake services), as by a person who
// dismisses a refusal the moment it shows; with --close-at-once the start
// window closes as soon as the event loop runs, while the start's background
// work is still under way. The exit code is the program's.
#include <QCoreApplication>
#include <QTimer>
#include <cstring>
#include <vector>

#include "app/program_entry.h"
#include "app/start_window.h"
#include "support/fake_services.h"

namespace {
bool closeAtOnce = false;

void closeWhenTheLoopRuns() {
  if (!closeAtOnce) return;
  QTimer::singleShot(0, qApp, [] {
    if (Form1) Form1->Close();
  });
}
Q_COREAPP_STARTUP_FUNCTION(closeWhenTheLoopRuns)
}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--close-at-once") == 0) closeAtOnce = true;
    else args.push_back(argv[i]);
  }
  int count = int(args.size());
  args.push_back(nullptr);
  FakeServices fakes;
  return RunProgram(count, args.data());
}
