// A stored name looked up without regard to case in a folder of many files
// (30,000 photos) right after another program made a burst of files there at
// once (a copy, a sync client catching up): the first lookup after each
// burst, on the thread that asks, as the GUI thread does. Each burst is made
// while the folder watch's own thread reads nothing (its lock held), so that
// the lookup finds every change still queued: the most a lookup can meet.
// Bursts of a few hundred and a few thousand names, and one beyond the
// kernel's queue for the watch (/proc/sys/fs/inotify/max_queued_events), where
// changes are lost. Then lookups every 2 ms while another thread makes the
// same bursts freely (the watch's thread reading as they come). Printed per
// burst: the median and longest first lookup, the changes counted as lost and
// the listings made on the asking thread. Goal: a lookup after a burst well
// under a frame (16 ms), near one in a still folder.
//
//   bench_lookup_after_burst_bench [--files N] [--rounds R]
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "album_files/album_file_service.h"
#include "album_files/album_path.h"
#include "album_files/folder_index.h"
#include "album_files/folder_watch.h"

namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double longest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

bool touch(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

QString photoName(int n) { return QStringLiteral("IMG_%1.jpg").arg(n, 6, 10, QLatin1Char('0')); }
QString storedName(int n) { return QStringLiteral("\\PHOTOS\\img_%1.JPG").arg(n, 6, 10, QLatin1Char('0')); }

int kernelQueue() {
  QFile f("/proc/sys/fs/inotify/max_queued_events");
  return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 16384;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  int files = 30000;
  int rounds = 7;
  for (int i = 1; i + 1 < argc; i += 2) {
    const QByteArray arg = argv[i];
    if (arg == "--files") files = std::max(10, atoi(argv[i + 1]));
    else if (arg == "--rounds") rounds = std::max(1, atoi(argv[i + 1]));
  }
  QTemporaryDir dir;
  const QString album = dir.filePath("album");
  const QString photos = album + "/photos";
  if (!QDir().mkpath(photos)) return 1;
  for (int n = 0; n < files; ++n)
    if (!touch(QFile::encodeName(photos + "/" + photoName(n)))) return 1;
  AlbumPath::setAlbumFolder(album);
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the folder settles
  int asked = 0;
  const auto lookUp = [&] {
    const int n = (asked++ * 7919) % files;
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
  lookUp();  // the folder listed
  std::vector<double> still;
  for (int i = 0; i < 200; ++i) still.push_back(lookUp());

  const auto burstFiles = [&](int round, int count) {
    std::vector<QByteArray> names;
    for (int i = 0; i < count; ++i)
      names.push_back(QFile::encodeName(photos + QStringLiteral("/burst-%1-%2.tmp").arg(round).arg(i)));
    return names;
  };
  // The burst's files removed and their changes read, outside the timings.
  const auto removeBurst = [&](const std::vector<QByteArray>& names) {
    for (const QByteArray& name : names) ::unlink(name.constData());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int i = 0; i < 20; ++i) {
      lookUp();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };

  std::printf("folder of %d files; the kernel queues %d changes for the watch\n", files, kernelQueue());
  std::printf("still folder                  median %8.3f ms  longest %8.3f ms\n", median(still), longest(still));
  const int sizes[] = {300, 3000, kernelQueue() + 500};
  int round = 0;
  for (const int size : sizes) {
    std::vector<double> first, next;
    quint64 losses = 0, listed = 0;
    for (int r = 0; r < rounds; ++r) {
      const std::vector<QByteArray> names = burstFiles(++round, size);
      const quint64 lossesBefore = FolderWatch::losses();
      const quint64 listedBefore = FolderIndex::listedHere();
      {
        std::lock_guard lock(FolderWatch::mutex());  // the watch's thread reads nothing meanwhile
        for (const QByteArray& name : names)
          if (!touch(name)) return 1;
      }
      first.push_back(lookUp());
      next.push_back(lookUp());
      losses += FolderWatch::losses() - lossesBefore;
      listed += FolderIndex::listedHere() - listedBefore;
      removeBurst(names);
    }
    std::printf("burst of %5d held: first lookup median %8.3f ms  longest %8.3f ms  next median %8.3f ms  "
                "losses %llu  listed here %llu\n",
                size, median(first), longest(first), median(next), (unsigned long long)losses,
                (unsigned long long)listed);
  }

  // The same bursts made by another thread while lookups go on every 2 ms.
  for (const int size : sizes) {
    std::vector<double> during;
    quint64 losses = 0, listed = 0;
    for (int r = 0; r < rounds; ++r) {
      const std::vector<QByteArray> names = burstFiles(++round, size);
      const quint64 lossesBefore = FolderWatch::losses();
      const quint64 listedBefore = FolderIndex::listedHere();
      std::atomic<bool> done{false};
      std::thread maker([&] {
        for (const QByteArray& name : names) touch(name);
        done = true;
      });
      while (!done.load()) {
        during.push_back(lookUp());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      maker.join();
      for (int i = 0; i < 5; ++i) {
        during.push_back(lookUp());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      losses += FolderWatch::losses() - lossesBefore;
      listed += FolderIndex::listedHere() - listedBefore;
      removeBurst(names);
    }
    std::printf("burst of %5d free: lookups     median %8.3f ms  longest %8.3f ms  (%zu lookups)  "
                "losses %llu  listed here %llu\n",
                size, median(during), longest(during), during.size(), (unsigned long long)losses,
                (unsigned long long)listed);
  }
  AlbumPath::setAlbumFolder(QString());
  return 0;
}
