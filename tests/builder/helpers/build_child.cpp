// Builds an album as the album builder does (the plan, then the copy on this
// thread), as a process of its own that the builder tests kill or limit:
//   build_child <album> <output> <player> [--cd] [--pause-at SUFFIX] [--file-size-limit BYTES]
// It starts as the program does (a write past the file-size limit fails
// instead of ending it). With --pause-at it prints "paused <target>" once the
// first chunk of a copy whose target ends in SUFFIX is written, and waits to be
// killed. At the end it prints "status <Done|Failed|Cancelled> <message>" and
// exits with 0.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <cstdio>

#include "album_files/album_file_service.h"
#include "builder/album_copier.h"
#include "builder/build_environment.h"
#include "builder/build_plan.h"
#include "platform/file_size_signal.h"

int main(int argc, char** argv) {
  AlbumFileService::install();
  FileSizeSignal::ignore();
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: build_child <album> <output> <player> [--cd] [--pause-at S] [--file-size-limit N]\n");
    return 2;
  }
  bool cd = false;
  QString pauseAt;
  for (int i = 4; i < args.size(); ++i) {
    if (args[i] == "--cd") cd = true;
    else if (args[i] == "--pause-at" && i + 1 < args.size()) pauseAt = args[++i];
    else if (args[i] == "--file-size-limit" && i + 1 < args.size()) {
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = rlim_t(args[++i].toLongLong());
      setrlimit(RLIMIT_FSIZE, &limit);
    }
  }
  BuildInput in;
  in.albumFolder = args[1];
  in.mediaBase = cd ? QString() : args[1];
  in.dataList = BuildPlanner::dataList(args[1], false);
  in.albumName = "Seasons";
  const BuildPlan plan = BuildPlanner::plan(in);
  if (!pauseAt.isEmpty())
    BuildEnvironment::setCopyWatch([&](const QString& target, qint64 copied, const std::atomic<bool>&) {
      if (copied == 0 || !target.endsWith(pauseAt)) return;
      std::printf("paused %s\n", qPrintable(target));
      std::fflush(stdout);
      for (;;) ::pause();
    });
  AlbumCopier copier(plan.actions, args[1], args[2], args[3]);
  copier.run();
  const char* status = copier.status() == AlbumCopier::Status::Done     ? "Done"
                       : copier.status() == AlbumCopier::Status::Failed ? "Failed"
                                                                        : "Cancelled";
  std::printf("status %s %s\n", status, qPrintable(copier.message()));
  return 0;
}
