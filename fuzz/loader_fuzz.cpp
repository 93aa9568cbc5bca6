// libFuzzer target of a play-time album: a fuzzed project file "\sys.dat" and
// a fuzzed link file (given to main control 1 of every kind), then the loader,
// a click on main control 1 of each kind, the item steps, a sub control and
// the page commands, all with fake services. An album can hold anything: the
// program may refuse it with an error box (Error), never crash or misbehave.
//   input: <project file bytes> "\n--\n" <link file bytes>
#include <QCoreApplication>
#include <cstdint>

#include "app/forms.h"
#include "fuzz_album.h"
#include "fuzz_input.h"
#include "fuzz_step.h"
#include "links/link_file.h"
#include "platform/error.h"
#include "player/item_stepper.h"
#include "player/main_control_selection.h"
#include "player/main_window.h"
#include "player/page_navigation.h"
#include "player/sub_control_activation.h"
#include "project/project_loader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  startFuzzAlbum(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  writeFuzzFile(fuzzAlbum() + QStringLiteral("/sys.dat"), in.until("\n--\n"));
  const QByteArray link = in.bytes();
  for (LinkKind kind : {LinkKind::Button, LinkKind::Picture, LinkKind::Label})
    writeFuzzFile(fuzzAlbum() + LinkFile::storedName(kind, 1).replace(QLatin1Char('\\'), QLatin1Char('/')), link);

  TForm3& form = *Form3;
  runStep([] { RunProjectLoader(); });
  runStep([&] { MainControlSelection::startupPress(form); });
  for (LinkKind kind : {LinkKind::Picture, LinkKind::Label, LinkKind::Button}) {
    runStep([&] { MainControlSelection::click(form, kind, 1); });
    runStep([&] { SubControlActivation::activate(form, kind, 2); });
    runStep([&] { ItemStepper::forward(form, QStringLiteral("next1")); });
    runStep([&] { ItemStepper::backward(form, QStringLiteral("next2")); });
  }
  using PageNavigation::Command;
  for (Command command : {Command::Next, Command::Last, Command::Previous, Command::First, Command::Next})
    runStep([&] { PageNavigation::run(form, command, PageNavigation::ToolForm::Button); });
  QCoreApplication::processEvents();
  return 0;
}
