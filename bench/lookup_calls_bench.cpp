// Lookups of stored names in a folder of many files (100,000 unless told),
// one operation at a time: the first lookup (the folder listed), then
// lookups in the exact case and in another case of names spread over the
// folder, each kind timed per operation (median and mean of --lookups) with
// the system calls each makes (counted by the kernel for this thread, where
// perf events may be read). Builds of other heads compile this file as it is
// (it names the lookup's header wherever it lives), so that a run of each
// stands beside the others:
//
//   bench_lookup_calls_bench [--files N] [--lookups N]
#include <fcntl.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#if __has_include("album_files/album_path.h")
#include "album_files/album_file_service.h"
#include "album_files/album_path.h"
#else
#include "platform/album_path.h"
#endif

namespace {

// The system calls this thread makes, as the kernel counts them
// (raw_syscalls:sys_enter); -1 where it cannot be read.
class SystemCalls {
 public:
  SystemCalls() {
    QFile id(QStringLiteral("/sys/kernel/tracing/events/raw_syscalls/sys_enter/id"));
    if (!id.open(QIODevice::ReadOnly)) id.setFileName(QStringLiteral("/sys/kernel/debug/tracing/events/raw_syscalls/sys_enter/id"));
    if (!id.isOpen() && !id.open(QIODevice::ReadOnly)) return;
    perf_event_attr attr{};
    attr.type = PERF_TYPE_TRACEPOINT;
    attr.size = sizeof attr;
    attr.config = id.readAll().trimmed().toULongLong();
    attr.disabled = 0;
    attr.exclude_kernel = 0;
    fd_ = int(::syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
  }
  ~SystemCalls() {
    if (fd_ >= 0) ::close(fd_);
  }
  long long count() const {
    long long n = 0;
    if (fd_ < 0 || ::read(fd_, &n, sizeof n) != sizeof n) return -1;
    return n;
  }

 private:
  int fd_ = -1;
};

bool touch(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

QString photoName(int n) { return QStringLiteral("IMG_%1.jpg").arg(n, 6, 10, QLatin1Char('0')); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  int files = 100000, lookups = 6000;
  for (int i = 1; i + 1 < argc; i += 2) {
    const QByteArray arg = argv[i];
    if (arg == "--files") files = std::max(10, atoi(argv[i + 1]));
    else if (arg == "--lookups") lookups = std::max(10, atoi(argv[i + 1]));
  }
  QTemporaryDir dir;
  const QString album = dir.filePath("album");
  const QString photos = album + "/photos";
  if (!QDir().mkpath(photos)) return 1;
  for (int n = 0; n < files; ++n)
    if (!touch(QFile::encodeName(photos + "/" + photoName(n)))) return 1;
  AlbumPath::setAlbumFolder(album);
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the folder's time settles
  const SystemCalls calls;

  struct Kind {
    const char* name;
    QString (*stored)(int);
  };
  const Kind kinds[] = {
      {"exact case", [](int n) { return QStringLiteral("\\photos\\IMG_%1.jpg").arg(n, 6, 10, QLatin1Char('0')); }},
      {"other case", [](int n) { return QStringLiteral("\\PHOTOS\\img_%1.JPG").arg(n, 6, 10, QLatin1Char('0')); }},
  };
  QElapsedTimer t;
  t.start();
  const QString first = AlbumPath::resolve(album, kinds[1].stored(files / 2));
  std::printf("folder of %d files: first lookup %.1f ms\n", files, t.nsecsElapsed() / 1e6);
  if (first != photos + "/" + photoName(files / 2)) {
    std::fprintf(stderr, "wrong answer: %s\n", qPrintable(first));
    return 1;
  }
  for (const Kind& kind : kinds) {
    std::vector<double> us;
    us.reserve(size_t(lookups));
    const long long before = calls.count();
    for (int i = 0; i < lookups; ++i) {
      const int n = int((qint64(i) * 7919) % files);
      t.restart();
      const QString found = AlbumPath::resolve(album, kind.stored(n));
      us.push_back(t.nsecsElapsed() / 1e3);
      if (found != photos + "/" + photoName(n)) {
        std::fprintf(stderr, "wrong answer: %s\n", qPrintable(found));
        return 1;
      }
    }
    const long long made = calls.count() - before;
    double sum = 0;
    for (const double x : us) sum += x;
    std::printf("%-10s %6d lookups: median %7.2f us, mean %7.2f us, system calls %s\n", kind.name, lookups,
                median(us), sum / lookups,
                before < 0 ? "n/a" : qPrintable(QStringLiteral("%1 (%2 a lookup)").arg(made).arg(double(made) / lookups, 0, 'f', 2)));
  }
  AlbumPath::setAlbumFolder(QString());
  return 0;
}
