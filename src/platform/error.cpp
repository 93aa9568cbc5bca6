#include "platform/error.h"

#include "platform/file_access.h"
#include "platform/services.h"

namespace {

// How many guards are running on this thread (modal dialogs run inner ones).
thread_local int guardDepth = 0;

bool run(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const Error& e) {
    if (!e.message().isEmpty()) Services::messages().showError(e.message());
  } catch (const std::exception& e) {
    Services::messages().showError(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    Services::messages().showError(QStringLiteral("Unknown error"));
  }
  return false;
}

}  // namespace

bool inGuard() { return guardDepth > 0; }

bool guard(const std::function<void()>& handler) {
  ++guardDepth;
  bool ok = run(handler);
  --guardDepth;
  // The command is over: what it wrote goes to disk, one save per file. Out
  // of the guard count, so that handlers of a failed save's error box save
  // their own writes when they return.
  if (guardDepth == 0) ok = run([] { FileAccess::flushPendingWrites(); }) && ok;
  return ok;
}
