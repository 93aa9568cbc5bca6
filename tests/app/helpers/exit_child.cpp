// The program's entry in a process of its own, that the app tests watch end:
//   exit_child [--close-at-once | --close-while-unpacking | --close-when-held N] [--hold-reads NAMES]
//              [--hold-saves NAMES [--hold-ms MS] [--stop-waiting]] [--report-messages] [program arguments]
// Every dialog is answered at once (fake services), as by a person who
// dismisses a refusal the moment it shows; with --close-at-once the start
// window closes as soon as the event loop runs, while the start's background
// work is still under way; with --close-while-unpacking the main window's
// attachment tool is clicked once the main window shows, and the start window
// closes while the attachment's progress window shows. With --hold-reads the
// picture reads of the files named (by file name, separated by commas) are
// held back for ever, as a share that went away holds them; with
// --close-when-held the start window closes once N of them are held. With
// --hold-saves the syncs of the saves of the files named are held back, for
// MS milliseconds each (--hold-ms) or for ever, as a share that stalls or went
// away holds them; --stop-waiting is the person who stops waiting for them at
// the end as soon as the program asks. With --report-messages
// the messages shown are written to the standard output when the program has
// ended, each as "error\t<text>" or "shown\t<text>" and a NUL. The exit code
// is the program's.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <chrono>
#include <thread>

#include "album_files/atomic_file.h"
#include "album_files/attachment_files.h"
#include "album_files/save_wait.h"
#include "app/program_entry.h"
#include "app/start_window.h"
#include "platform/error.h"
#include "player/main_window.h"
#include "support/fake_services.h"
#include "support/held_reads.h"

namespace {
bool closeAtOnce = false;
bool reportMessages = false;
bool closeWhileUnpacking = false;
int closeWhenHeld = 0;
QStringList heldReads;
QStringList heldSaves;
int holdMs = 0;  // 0: for ever

FakeServices* g_fakes = nullptr;

// The messages shown, each as "error\t<text>" or "shown\t<text>" and a NUL.
void report() {
  static bool reported = false;
  if (reported || !g_fakes) return;
  reported = true;
  const auto write = [](const char* kind, const QStringList& texts) {
    for (const QString& text : texts) {
      const QByteArray line = QByteArray(kind) + '\t' + text.toUtf8();
      std::fwrite(line.constData(), 1, size_t(line.size()) + 1, stdout);  // with its NUL
    }
  };
  write("error", g_fakes->messages->errors);
  write("shown", g_fakes->messages->shown);
  std::fflush(stdout);
}

void holdSave(AtomicFile::Step step, const QString& target) {
  if (step != AtomicFile::Step::Sync || !heldSaves.contains(QFileInfo(target).fileName())) return;
  if (holdMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
  else
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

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

void closeOnceTheReadsAreHeld() {
  if (closeWhenHeld <= 0) return;
  auto* watch = new QTimer(qApp);
  QObject::connect(watch, &QTimer::timeout, qApp, [watch] {
    if (HeldReads::holding() < closeWhenHeld || !Form1) return;
    watch->stop();
    Form1->Close();
  });
  watch->start(10);
}
Q_COREAPP_STARTUP_FUNCTION(closeOnceTheReadsAreHeld)
}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--close-at-once") == 0) closeAtOnce = true;
    else if (std::strcmp(argv[i], "--report-messages") == 0) reportMessages = true;
    else if (std::strcmp(argv[i], "--close-while-unpacking") == 0) closeWhileUnpacking = true;
    else if (std::strcmp(argv[i], "--close-when-held") == 0 && i + 1 < argc) closeWhenHeld = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--hold-reads") == 0 && i + 1 < argc)
      heldReads = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','));
    else if (std::strcmp(argv[i], "--hold-saves") == 0 && i + 1 < argc)
      heldSaves = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(','));
    else if (std::strcmp(argv[i], "--hold-ms") == 0 && i + 1 < argc) holdMs = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--stop-waiting") == 0) SaveWait::setStopAtOnce(true);
    else args.push_back(argv[i]);
  }
  int count = int(args.size());
  args.push_back(nullptr);
  FakeServices fakes;
  g_fakes = &fakes;
  if (closeWhileUnpacking) Services::setAttachments(nullptr);  // the real one unpacks
  // Never let go: the object outlives the program's end.
  if (!heldReads.isEmpty()) new HeldReads(heldReads);
  if (!heldSaves.isEmpty()) AtomicFile::setHold(&holdSave);
  // An end that leaves threads at work ends at once (ProgramEnd::now): the
  // messages are reported then too.
  if (reportMessages) std::at_quick_exit(&report);
  const int result = RunProgram(count, args.data());
  if (reportMessages) report();
  return result;
}
