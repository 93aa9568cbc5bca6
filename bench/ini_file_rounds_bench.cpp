// The project file read key by key in a warm process, round after round, as
// a session reads it (every key of a 1 MB file of about 10,000 keys, each
// round the same): the time per key, and how often the file was opened a
// round (each look at the file is an open). Two cases: the project file of
// an album (the album folder known, as in the program) and a file outside
// any album (no album folder known).
//
//   bench_ini_file_rounds_bench [ROUNDS] [album-file|outside-file]
// prints one line per case: "<case> <µs per key, median round> <opens a round, median>".
// The source builds against earlier versions of the program too, so that the
// same measure runs side by side with them (interleaved fresh processes).
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#if __has_include("album_files/ini_file.h")
#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#else
#include "platform/album_path.h"
#include "platform/ini_file.h"
#endif

namespace {

struct Key {
  QString section;
  QString key;
};

// About 10,000 keys in 400 sections, 1 MB, with GBK captions.
QByteArray projectFile(std::vector<Key>& keys) {
  QByteArray file;
  const QByteArray caption = QByteArray::fromHex("d6f7b0b4c5a5");  // 主按钮 in GBK
  for (int s = 0; s < 400; ++s) {
    const QString section = QString("button%1").arg(s);
    file += "[" + section.toLatin1() + "]\r\n";
    for (int k = 0; k < 25; ++k) {
      const QString key = QString("Key%1").arg(k);
      QByteArray value = k % 5 == 0 ? caption + QByteArray::number(s) : QByteArray::number(s * 100 + k);
      value += ' ' + QByteArray(72 + (s + k) % 40, 'v');
      file += key.toLatin1() + "=" + value + "\r\n";
      keys.push_back({section, key});
    }
  }
  return file;
}

// The opens of files in a folder since the last call.
class Opens {
 public:
  explicit Opens(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // Closes too: inotify merges an event with the same one before it.
    ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE);
  }
  ~Opens() { ::close(fd_); }
  int take() {
    int opens = 0;
    alignas(inotify_event) char buffer[16384];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
      for (const char* p = buffer; p < buffer + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len && (e->mask & IN_OPEN)) ++opens;
        p += sizeof(inotify_event) + e->len;
      }
    return opens;
  }

 private:
  int fd_;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void runCase(const char* name, const QString& folder, bool album, int rounds) {
  std::vector<Key> keys;
  const QByteArray bytes = projectFile(keys);
  const QString path = folder + "/sys.dat";
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::exit(1);
  }
  AlbumPath::setAlbumFolder(album ? folder : QString());
  const IniFile ini(path);
  qsizetype checksum = 0;
  for (const Key& k : keys) checksum += ini.ReadString(k.section, k.key, QString()).size();  // warm
  Opens opens(folder);
  opens.take();
  std::vector<double> perKey, opened;
  for (int r = 0; r < rounds; ++r) {
    QElapsedTimer t;
    t.start();
    for (const Key& k : keys) checksum += ini.ReadString(k.section, k.key, QString()).size();
    perKey.push_back(double(t.nsecsElapsed()) / 1e3 / double(keys.size()));
    opened.push_back(double(opens.take()));
  }
  std::printf("%s %.3f %.0f (checksum %lld)\n", name, median(perKey), median(opened), static_cast<long long>(checksum));
  AlbumPath::setAlbumFolder(QString());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The program is never single-threaded (its windows' event reader, its
  // decoders), and glibc and libstdc++ take shortcuts in a process that is:
  // locks and shared counts without atomic operations. One thread started
  // and ended here measures every version as it runs.
  std::thread([] {}).join();
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  QTemporaryDir album, outside;
  if (!album.isValid() || !outside.isValid()) return 1;
  const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();
  if (only.isEmpty() || only == "album-file") runCase("album-file", QDir(album.path()).canonicalPath(), true, rounds);
  if (only.isEmpty() || only == "outside-file")
    runCase("outside-file", QDir(outside.path()).canonicalPath(), false, rounds);
  return 0;
}
