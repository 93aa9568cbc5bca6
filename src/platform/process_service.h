#pragma once
// Running other programs of the desktop (the screen saver command, the desktop's
// small tools, the user's tools, a built album's player): always a program and
// an argument list, never a shell and never a command string made from album
// text. Tests install FakeProcess (tests/support/fake_services.h).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class ProcessService {
 public:
  struct Result {
    bool started = false;   // the program could be started
    bool finished = false;  // it ended before the timeout (else it was killed)
    int exitCode = -1;      // valid when finished
    QByteArray out;         // standard output
    QByteArray err;         // standard error
    bool ok() const { return started && finished && exitCode == 0; }
  };
  virtual ~ProcessService() = default;
  // The full path of the first of names found on the search path (a name with a
  // slash is taken as a path and checked); empty when none is there.
  virtual QString findProgram(const QStringList& names) = 0;
  // Runs program with args and waits at most timeoutMs for it to end.
  virtual Result run(const QString& program, const QStringList& args, int timeoutMs) = 0;
  // Starts program detached in workingFolder (empty: the current one), with the
  // environment variables named in unsetEnv removed. False when it did not start.
  virtual bool startDetached(const QString& program, const QStringList& args,
                             const QString& workingFolder = {}, const QStringList& unsetEnv = {}) = 0;
};

namespace Services {
ProcessService& process();
// Tests replace the service; nullptr restores the real one.
void setProcess(std::unique_ptr<ProcessService> s);
}  // namespace Services
