// One full loader run on a project file with every section family populated:
// 48 buttons, 51 titles, 59 pictures, 8 frames and every window section, with
// small real pictures. Prints the time of the first run, of later runs (a
// reload) and the number of key reads of a run.
//
// Then the same loader on an album of 1,000 photos whose 30 picture sections
// name their files in another letter case than the disk has, against the same
// album with the exact case (goal: at most 1.3 times as long).
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/forms.h"
#include "bench_album.h"
#include "project/project_loader.h"

namespace {

using BenchAlbum::pictureSection;
using BenchAlbum::Writer;

// 30 picture sections naming photos of a folder of 1,000.
QString photoProjectText(bool exactCase) {
  Writer w;
  w.section("sys");
  w.key("keep", "true");
  const auto photo = [&](int n) {
    const QString name = QStringLiteral("photo%1.jpg").arg(n * 33, 4, 10, QLatin1Char('0'));
    return exactCase ? "\\data\\photos\\" + name : "\\DATA\\Photos\\" + name.toUpper();
  };
  for (int n = 1; n <= 20; ++n) pictureSection(w, QStringLiteral("picture%1").arg(n), n, photo(n));
  for (int n = 1; n <= 10; ++n) pictureSection(w, QStringLiteral("spicture%1").arg(n), n, photo(20 + n));
  return w.text;
}

bool writeText(const QString& path, const QString& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  f.write(Gbk::encode(text));
  return true;
}

double medianRun(int runs) {
  std::vector<double> times;
  QElapsedTimer t;
  for (int n = 0; n < runs; ++n) {
    t.restart();
    RunProjectLoader();
    times.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The loader on the photo album, with the stored names in the exact case and
// in another case, in turns; returns false when the album cannot be written.
bool comparePhotoLookups() {
  QTemporaryDir album;
  qputenv("TESSALY_ALBUM", album.path().toUtf8());
  QDir(album.path()).mkpath("data/photos");
  QImage photo(32, 24, QImage::Format_RGB32);
  photo.fill(Qt::darkYellow);
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPG");
  }
  for (int n = 0; n < 1000; ++n) {
    QFile f(album.path() + QStringLiteral("/data/photos/photo%1.jpg").arg(n, 4, 10, QLatin1Char('0')));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(jpeg);
  }
  const QString sys = album.path() + "/sys.dat";
  if (!writeText(sys, photoProjectText(true))) return false;
  CreateForms();
  ResetProjectLoaderHistory();
  RunProjectLoader();  // the process's own first-time costs

  double exact = 0, folded = 0;
  for (int round = 0; round < 3; ++round) {
    writeText(sys, photoProjectText(true));
    exact += medianRun(7);
    writeText(sys, photoProjectText(false));
    folded += medianRun(7);
  }
  std::printf("photo album, exact case:  %8.2f ms per loader run\n", exact / 3);
  std::printf("photo album, other case:  %8.2f ms per loader run  (%.2f x; goal at most 1.3 x)\n", folded / 3,
              folded / exact);
  DestroyForms();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir album, config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  qputenv("TESSALY_ALBUM", album.path().toUtf8());
  if (!BenchAlbum::write(album.path())) return 1;

  // The process's own start (font database, picture plugins, code pages) is
  // paid once by a first start of the windows; the measured start is a second
  // one on fresh windows.
  QElapsedTimer t;
  t.start();
  CreateForms();
  ResetProjectLoaderHistory();
  RunProjectLoader();
  const double cold = t.nsecsElapsed() / 1e6;
  DestroyForms();

  CreateForms();
  ResetProjectLoaderHistory();
  t.restart();
  const int reads = RunProjectLoader();
  const double first = t.nsecsElapsed() / 1e6;

  std::vector<double> runs;
  for (int n = 0; n < 20; ++n) {
    t.restart();
    RunProjectLoader();
    runs.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(runs.begin(), runs.end());
  std::printf("process start + windows + first run: %8.2f ms (once per process)\n", cold);
  std::printf("loader first run:        %8.2f ms\n", first);
  std::printf("loader reload (median):  %8.2f ms  (min %.2f, max %.2f, %zu runs)\n",
              runs[runs.size() / 2], runs.front(), runs.back(), runs.size());
  std::printf("key reads per run:       %8d\n", reads);
  std::printf("goal: a full run under 100 ms\n");
  DestroyForms();
  return comparePhotoLookups() ? 0 : 1;
}
