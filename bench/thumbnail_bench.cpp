// The picture manager's thumbnails: 30 JPEGs of 24 megapixels through its
// thumbnail loader and worker pool (all 30 asked for at once, as for the
// cells of consecutive pages), against QImageReader decoding the same files
// to fit 130 x 100 one after the other on one thread. Prints the core count,
// both times and their ratio (goal: at most 0.5 on 4 cores or more, 0.8 on 2).
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "album_files/album_file_service.h"
#include "bench_photo.h"
#include "media/thumbnail_loader.h"
#include "platform/pictures.h"

namespace {
constexpr int kFiles = 30;
const QSize kBox(130, 100);

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double oneThread(const QStringList& files) {
  QElapsedTimer t;
  t.start();
  for (const QString& path : files) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QImageReader r(&f, "jpeg");
    r.setScaledSize(r.size().scaled(kBox, Qt::KeepAspectRatio));
    if (r.read().isNull()) std::fprintf(stderr, "reader failed on %s\n", qPrintable(path));
  }
  return t.nsecsElapsed() / 1e6;
}

double throughLoader(const QStringList& files) {
  ThumbnailLoader loader;
  int arrived = 0;
  QEventLoop loop;
  QObject::connect(&loader, &ThumbnailLoader::ready, [&](const ThumbnailLoader::Result& r) {
    if (r.image.isNull()) std::fprintf(stderr, "loader failed on %s: %s\n", qPrintable(r.path), qPrintable(r.error));
    if (++arrived == files.size()) loop.quit();
  });
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < files.size(); ++i) loader.request(i % 12 + 1, files.at(i), kBox);
  loop.exec();
  return t.nsecsElapsed() / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  QStringList files;
  std::fprintf(stderr, "writing %d photos of 24 megapixels...\n", kFiles);
  for (int i = 0; i < kFiles; ++i) {
    files << dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
    writeBenchPhoto(files.last(), 12345u + quint32(i) * 7919u);
  }
  setPictureAllocationLimit();

  const int rounds = 3;
  std::vector<double> single, pool;
  for (int i = 0; i < rounds; ++i) {
    single.push_back(oneThread(files));
    pool.push_back(throughLoader(files));
  }
  const double s = median(single);
  const double p = median(pool);
  const int cores = QThread::idealThreadCount();
  std::printf("cores: %d\n", cores);
  std::printf("one thread, QImageReader scaled to fit 130 x 100: %.1f ms for %d files\n", s, kFiles);
  std::printf("thumbnail loader, worker pool:                    %.1f ms for %d files\n", p, kFiles);
  std::printf("ratio: %.2f (goal: <= %.1f on %s)\n", p / s, cores >= 4 ? 0.5 : 0.8,
              cores >= 4 ? "4 cores or more" : "2 cores");
  return 0;
}
