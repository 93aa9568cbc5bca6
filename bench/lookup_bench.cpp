// Stored names looked up without regard to case in a folder of many files (a
// camera's folder, a synced photo library): the first lookup (the folder is
// listed), lookups in the still folder, and lookups while another thread adds
// and removes a file every 0.3 s, as a sync client does. Printed: the first
// lookup, the median and the longest lookup in each state, and the heap the
// folder's index keeps (in use before and after the first lookup). Goal: a
// lookup in the changing folder as in the still one, well under the 0.2 s a
// click may take.
//
//   bench_lookup_bench [--files N] [--seconds S]
#include <fcntl.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "album_files/album_file_service.h"
#include "album_files/album_path.h"

namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double longest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

double total(const std::vector<double>& v) {
  double sum = 0;
  for (const double x : v) sum += x;
  return sum;
}

void report(const char* what, const std::vector<double>& v) {
  const auto slow = std::count_if(v.begin(), v.end(), [](double ms) { return ms > 10; });
  std::printf("%-16s median %8.3f ms  mean %8.3f ms  longest %8.3f ms  over 10 ms: %zd of %zu\n", what, median(v),
              v.empty() ? 0 : total(v) / v.size(), longest(v), ssize_t(slow), v.size());
}

size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// The processor time of this thread: the wall time of a loaded machine
// without the waits for a processor.
double threadCpuMs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool touch(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

QString photoName(int n) { return QStringLiteral("IMG_%1.jpg").arg(n, 6, 10, QLatin1Char('0')); }

// A stored name of photo n in another case than on disk.
QString storedName(int n) { return QStringLiteral("\\PHOTOS\\img_%1.JPG").arg(n, 6, 10, QLatin1Char('0')); }

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  int files = 100000;
  double seconds = 4;
  for (int i = 1; i + 1 < argc; i += 2) {
    const QByteArray arg = argv[i];
    if (arg == "--files") files = std::max(10, atoi(argv[i + 1]));
    else if (arg == "--seconds") seconds = std::max(1.0, atof(argv[i + 1]));
  }
  QTemporaryDir dir;
  const QString album = dir.filePath("album");
  const QString photos = album + "/photos";
  if (!QDir().mkpath(photos)) return 1;
  for (int n = 0; n < files; ++n)
    if (!touch(QFile::encodeName(photos + "/" + photoName(n)))) return 1;
  AlbumPath::setAlbumFolder(album);
  // The folder settles (a change just made may not move its time yet).
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const auto lookUp = [&](int n) {
    QElapsedTimer t;
    t.start();
    const QString found = AlbumPath::resolve(album, storedName(n));
    const double ms = t.nsecsElapsed() / 1e6;
    if (found != photos + "/" + photoName(n)) {
      std::fprintf(stderr, "wrong answer: %s\n", qPrintable(found));
      std::exit(1);
    }
    return ms;
  };

  malloc_trim(0);
  const size_t heapBefore = heapInUse();
  const double cpuBefore = threadCpuMs();
  const double first = lookUp(files / 2);
  const double firstCpu = threadCpuMs() - cpuBefore;
  const size_t heapAfter = heapInUse();

  // A still folder: lookups of names spread over the folder.
  std::vector<double> still;
  for (int i = 0; i < 200; ++i) still.push_back(lookUp((i * 7919) % files));

  // The folder changing: a file added and the one before removed every 0.3 s.
  std::atomic<bool> stop{false};
  std::thread sync([&] {
    QByteArray previous;
    for (int k = 0; !stop.load(); ++k) {
      const QByteArray name = QFile::encodeName(photos + QStringLiteral("/.sync-%1.tmp").arg(k));
      touch(name);
      if (!previous.isEmpty()) ::unlink(previous.constData());
      previous = name;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    if (!previous.isEmpty()) ::unlink(previous.constData());
  });
  std::vector<double> changing;
  QElapsedTimer run;
  run.start();
  for (int i = 0; run.elapsed() < seconds * 1000; ++i) {
    changing.push_back(lookUp((i * 104729) % files));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  stop = true;
  sync.join();

  std::printf("folder of %d files\n", files);
  std::printf("first lookup                 %8.3f ms  (processor time %.3f ms)\n", first, firstCpu);
  report("still folder", still);
  report("changing folder", changing);
  std::printf("heap kept by the first lookup %.2f MB\n", (double(heapAfter) - double(heapBefore)) / (1024.0 * 1024.0));
  AlbumPath::setAlbumFolder(QString());
  return 0;
}
