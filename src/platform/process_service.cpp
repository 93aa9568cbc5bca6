// The real process service on QProcess.
#include "platform/process_service.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "platform/file_access.h"

namespace {

// Keeps no state of its own: each call builds its own QProcess.
class DesktopProcess : public ProcessService {
 public:
  QString findProgram(const QStringList& names) override {
    for (const QString& name : names) {
      if (name.isEmpty()) continue;
      // A name with a slash is never searched for. If it is not an executable file, the loop goes
      // on to the next name.
      if (name.contains('/')) {
        const QFileInfo info(name);
        if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
        continue;
      }
      const QString found = QStandardPaths::findExecutable(name);
      if (!found.isEmpty()) return found;
    }
    return {};
  }

  Result run(const QString& program, const QStringList& args, int timeoutMs) override {
    Result r;
    if (!FileAccess::waitForPendingWrites()) return r;  // the program may read the album's files
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.start(QIODevice::ReadOnly);
    // On this early return the result keeps its defaults, started false and exitCode -1, so ok()
    // is false.
    if (!p.waitForStarted(timeoutMs)) return r;
    r.started = true;
    // A program that reads its standard input now sees the end of it instead of waiting until the
    // timeout.
    p.closeWriteChannel();
    // Start and end each get the whole timeoutMs. With 5000, a call may wait 5000 for the start,
    // 5000 for the end and 1000 after the kill, besides the pending writes. A program that crashes
    // in time still leaves finished false.
    if (p.waitForFinished(timeoutMs)) {
      r.finished = p.exitStatus() == QProcess::NormalExit;
      r.exitCode = p.exitCode();
    } else {
      p.kill();
      p.waitForFinished(1000);
    }
    // Read after a kill too, so the caller gets what the program wrote before it was stopped.
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
  }

  bool startDetached(const QString& program, const QStringList& args, const QString& workingFolder,
                     const QStringList& unsetEnv) override {
    if (!FileAccess::waitForPendingWrites()) return false;  // the program may read the album's files
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    if (!workingFolder.isEmpty()) p.setWorkingDirectory(workingFolder);
    if (!unsetEnv.isEmpty()) {
      // The environment set below replaces the whole inherited one, so it has to begin as a full
      // copy.
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      for (const QString& name : unsetEnv) env.remove(name);
      p.setProcessEnvironment(env);
    }
    p.setStandardInputFile(QProcess::nullDevice());
    return p.startDetached();
  }
};

std::unique_ptr<ProcessService>& slot() {
  static std::unique_ptr<ProcessService> s;
  return s;
}

}  // namespace

namespace Services {
ProcessService& process() {
  if (!slot()) slot() = std::make_unique<DesktopProcess>();
  return *slot();
}
// The service held before is destroyed here, so a reference taken from process() earlier must not
// be used afterwards.
void setProcess(std::unique_ptr<ProcessService> s) { slot() = std::move(s); }
}  // namespace Services
