// The project loader on four albums, each run the first of a fresh process
// (the bench starts itself once per sample), medians of several samples:
//   - the big album with 640 x 480 photos,
//   - the big album with 1600 x 1200 photos (both from bench/big_album),
//   - the 64 x 48 album of the other benchmarks (bench_album.h),
//   - an album of 1,000 photos of 640 x 480 whose 30 picture sections name
//     their files in another letter case than the disk has.
// Each is measured against a baseline in the same run: a fresh process that
// decodes the same picture files at the sizes they are shown at
// (QImageReader::setScaledSize) on all cores. Printed: the loader run, the
// loader run plus the first paint of the main window, the baseline, their
// ratio, and the resident memory after the run (VmHWM, VmRSS). A picture
// whose decode waits for its first paint counts in "+paint" only.
//
// Then, in this process: the 64 x 48 album's first run on fresh windows and
// later runs (a reload) with the number of key reads of a run; and the loader
// on an album of 1,000 small photos whose 30 picture sections name their files
// in another letter case than the disk has, against the same album with the
// exact case (goal: at most 1.3 times as long).
//
//   bench_loader_bench [--runs N] [--albums DIR] [--fresh-only]
// Big albums are written once into DIR (default: "albums" beside this program).
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "album_files/album_file_service.h"
#include "app/forms.h"
#include "bench_album.h"
#include "big_album.h"
#include "platform/services.h"
#include "player/main_window.h"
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


// ---- Fresh-process samples ----

// "VmHWM" or "VmRSS" of this process in kB (0 when unknown).
long statusKb(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray key = QByteArray(field) + ':';
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
  return 0;
}

// Loads the picture plugins (JPEG, BMP) the way any first picture would, so
// that neither side of the comparison pays for it.
void primePictureReaders() {
  QImage tiny(8, 8, QImage::Format_RGB32);
  tiny.fill(Qt::gray);
  for (const char* format : {"JPG", "BMP"}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tiny.save(&buffer, format);
    QImage::fromData(bytes, format);
  }
}

// The pictures a loader run reads from the 64 x 48 album, at their shown sizes.
std::vector<BigAlbum::ShownPicture> smallAlbumPictures(const QString& folder) {
  std::vector<BigAlbum::ShownPicture> pictures;
  const QString jpg = folder + "/data/pic.jpg", bmp = folder + "/data/pic.bmp";
  for (int n = 0; n < 59; ++n) pictures.push_back({n % 2 ? jpg : bmp, QSize(48, 48)});
  for (int n = 0; n < 4; ++n) pictures.push_back({jpg, QSize()});  // picshell, form5, form14, form15
  pictures.push_back({bmp, QSize()});                                // the rim window
  for (int n = 0; n < 55; ++n) pictures.push_back({folder + "/data/glyph.bmp", QSize()});
  return pictures;
}

// The photo album's 30 pictures, in 48 x 48 boxes, stretched.
std::vector<BigAlbum::ShownPicture> photoAlbumPictures(const QString& folder) {
  std::vector<BigAlbum::ShownPicture> pictures;
  for (int n = 1; n <= 30; ++n)
    pictures.push_back(
        {folder + QStringLiteral("/data/photos/photo%1.jpg").arg(n * 33, 4, 10, QLatin1Char('0')), QSize(48, 48)});
  return pictures;
}

// The albums of the fresh-process samples: "small" (64 x 48), "photos" (the
// 1,000-photo album) or the big album's photo size ("640x480").
std::vector<BigAlbum::ShownPicture> albumPictures(const QString& folder, const QString& kind) {
  if (kind == QLatin1String("small")) return smallAlbumPictures(folder);
  if (kind == QLatin1String("photos")) return photoAlbumPictures(folder);
  const QStringList size = kind.split(QLatin1Char('x'));
  return BigAlbum::loaderPictures(folder, QSize(size.value(0).toInt(), size.value(1).toInt()));
}

// The 1,000-photo album in `folder`, written once: the big album's photos
// linked (or copied) under 1,000 names, the project file naming 30 of them in
// another letter case.
bool ensurePhotoAlbum(const QString& folder, const QString& big) {
  const QString sys = folder + "/sys.dat";
  if (QFileInfo::exists(sys)) return true;
  if (!QDir().mkpath(folder + "/data/photos")) return false;
  for (int n = 0; n < 1000; ++n) {
    const QString from = big + QStringLiteral("/DATA/photos/photo%1.jpg").arg(n % 40 + 1, 2, 10, QLatin1Char('0'));
    const QString to = folder + QStringLiteral("/data/photos/photo%1.jpg").arg(n, 4, 10, QLatin1Char('0'));
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0 && !QFile::copy(from, to))
      return false;
  }
  return writeText(sys, photoProjectText(false));
}

void printMemoryAndExit(const QByteArray& times) {
  std::printf("%s %ld %ld\n", times.constData(), statusKb("VmHWM"), statusKb("VmRSS"));
  std::fflush(stdout);
  // The samples end here: tearing the windows down is not measured.
  _exit(0);
}

// Message boxes of a sample go to stderr: a modal box would stop the run, and
// an album that raises errors measures something else.
class PrintedMessages : public MessageService {
 public:
  void showError(const QString& text) override { std::fprintf(stderr, "sample: error box: %s\n", qPrintable(text)); }
  Answer ask(const QString&, const QString& text, Buttons, Icon) override {
    std::fprintf(stderr, "sample: message box: %s\n", qPrintable(text));
    return AnswerOk;
  }
  void show(const QString& text) override { std::fprintf(stderr, "sample: message: %s\n", qPrintable(text)); }
  void beep() override {}
};

// Child: the windows made, then one loader run and the first paint of the main
// window. Prints "windows loader loader+paint reads hwm rss".
[[noreturn]] void loaderSample() {
  primePictureReaders();
  Services::setMessages(std::make_unique<PrintedMessages>());
  QElapsedTimer t;
  t.start();
  CreateForms();
  const double windows = t.nsecsElapsed() / 1e6;
  ResetProjectLoaderHistory();
  t.restart();
  const int reads = RunProjectLoader();
  const double loader = t.nsecsElapsed() / 1e6;
  // What the main window shows is ready once it has painted: a picture whose
  // decode waits for its first paint is counted here.
  Form3->grab();
  const double painted = t.nsecsElapsed() / 1e6;
  printMemoryAndExit(QByteArray::number(windows, 'f', 3) + ' ' + QByteArray::number(loader, 'f', 3) + ' ' +
                     QByteArray::number(painted, 'f', 3) + ' ' + QByteArray::number(reads));
  std::abort();
}

// Child: the same pictures decoded at their shown sizes on all cores and kept.
// Prints "decode hwm rss".
[[noreturn]] void decodeSample(const QString& folder, const QString& kind) {
  primePictureReaders();
  const auto pictures = albumPictures(folder, kind);
  QElapsedTimer t;
  t.start();
  const QList<QImage> images = QtConcurrent::blockingMapped<QList<QImage>>(
      pictures, [](const BigAlbum::ShownPicture& p) {
        QImageReader reader(p.file);
        if (p.shown.isValid() && !p.shown.isEmpty()) reader.setScaledSize(p.shown);
        return reader.read();
      });
  const double decode = t.nsecsElapsed() / 1e6;
  int failed = 0;
  for (const QImage& image : images) failed += image.isNull();
  if (failed) std::fprintf(stderr, "sample: %d pictures could not be decoded\n", failed);
  printMemoryAndExit(QByteArray::number(decode, 'f', 3));
  std::abort();
}

struct Sample {
  std::vector<double> values;  // the numbers the child printed
};

// Runs this program once in a child process with the given arguments; the
// child's last line of output holds its numbers.
bool runChild(const QStringList& args, Sample& sample) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), args);
  const bool finished = child.waitForFinished(300000);
  // Only the sample's own remarks: the media framework's chatter about a
  // machine without sound is left out.
  for (const QByteArray& line : child.readAllStandardError().split('\n'))
    if (line.startsWith("sample: ")) std::fprintf(stderr, "%s\n", line.constData());
  if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    std::fprintf(stderr, "sample %s failed\n", qPrintable(args.join(' ')));
    return false;
  }
  const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
  sample.values.clear();
  for (const QByteArray& v : lines.last().simplified().split(' ')) sample.values.push_back(v.toDouble());
  return true;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Case {
  const char* name;
  QString folder;
  QString kind;  // see albumPictures
};

// Loader and baseline samples of one album, in turns; prints one row.
bool measureCase(const Case& c, int runs) {
  const QStringList where = {c.folder, c.kind};
  std::vector<double> windows, loader, painted, decode, hwm, rss, decodeHwm;
  int reads = 0;
  for (int n = 0; n < runs; ++n) {
    Sample s;
    if (!runChild(QStringList{"--sample-loader"} + where, s) || s.values.size() < 6) return false;
    windows.push_back(s.values[0]);
    loader.push_back(s.values[1]);
    painted.push_back(s.values[2]);
    reads = int(s.values[3]);
    hwm.push_back(s.values[4]);
    rss.push_back(s.values[5]);
    if (!runChild(QStringList{"--sample-decode"} + where, s) || s.values.size() < 3) return false;
    decode.push_back(s.values[0]);
    decodeHwm.push_back(s.values[1]);
  }
  // The ratios of each pair of samples (taken one after the other, under
  // the same load on the machine), their medians.
  std::vector<double> loaderRatio, paintedRatio;
  for (size_t n = 0; n < decode.size(); ++n) {
    loaderRatio.push_back(loader[n] / decode[n]);
    paintedRatio.push_back(painted[n] / decode[n]);
  }
  std::printf("%-30s %8.1f %8.1f %9.1f %8.1f  %5.2f x   %5.2f x  %7.1f %7.1f %8.1f %6d\n", c.name,
              median(windows), median(loader), median(painted), median(decode), median(loaderRatio),
              median(paintedRatio), median(hwm) / 1024, median(rss) / 1024, median(decodeHwm) / 1024, reads);
  std::fflush(stdout);
  return true;
}

bool measureFreshProcesses(const QString& albums, int runs) {
  QString error;
  const QString big640 = albums + "/big-640x480", big1600 = albums + "/big-1600x1200";
  if (!BigAlbum::ensure(big640, QSize(640, 480), &error) || !BigAlbum::ensure(big1600, QSize(1600, 1200), &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
  }
  const QString photos = albums + "/photos-1000";
  if (!ensurePhotoAlbum(photos, big640)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(photos));
    return false;
  }
  QTemporaryDir small;
  if (!BenchAlbum::write(small.path())) return false;
  const Case cases[] = {{"big album, 640 x 480 photos", big640, "640x480"},
                        {"big album, 1600 x 1200", big1600, "1600x1200"},
                        {"64 x 48 album", small.path(), "small"},
                        {"1,000 photos, 30 other case", photos, "photos"}};
  {
    // Other work on the machine shows in every figure: say how busy it is.
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
      std::printf("load average %s on %d cores\n", load.readAll().split(' ').value(0).constData(),
                  QThread::idealThreadCount());
  }
  std::printf("Fresh process per sample, medians of %d; baseline: the same pictures decoded at their shown\n"
              "sizes on %d threads (QImageReader::setScaledSize); ratios: medians of the ratios of\n"
              "the pairs of samples (loader, baseline) taken in turns. Times in ms, memory in MB.\n",
              runs, QThreadPool::globalInstance()->maxThreadCount());
  std::printf("%-30s %8s %8s %9s %8s  %7s  %7s  %7s %7s %8s %6s\n", "album", "windows", "loader", "+paint",
              "baseline", "loader/", "+paint/", "VmHWM", "VmRSS", "base HWM", "reads");
  bool ok = true;
  for (const Case& c : cases) ok = measureCase(c, runs) && ok;
  std::printf("goals: the 640 x 480 album and the 1,000 photos at most 1.2 x the baseline (640 x 480 under\n"
              "100 ms); 1600 x 1200 at most 1.3 x the baseline, peak under 120 MB\n\n");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 4 && (args[1] == "--sample-loader" || args[1] == "--sample-decode")) {
    const QString folder = args[2];
    if (args[1] == "--sample-decode") decodeSample(folder, args[3]);
    qputenv("TESSALY_ALBUM", folder.toUtf8());
    loaderSample();
  }
  int runs = qEnvironmentVariableIntValue("TESSALY_BENCH_RUNS");
  if (runs <= 0) runs = 7;
  QString albums = app.applicationDirPath() + "/albums";
  bool freshOnly = false;
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--runs" && i + 1 < args.size()) runs = std::max(1, args[++i].toInt());
    else if (args[i] == "--albums" && i + 1 < args.size()) albums = args[++i];
    else if (args[i] == "--fresh-only") freshOnly = true;
    else {
      std::fprintf(stderr, "usage: bench_loader_bench [--runs N] [--albums DIR] [--fresh-only]\n");
      return 2;
    }
  }
  QTemporaryDir album, config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  if (!measureFreshProcesses(albums, runs)) return 1;
  if (freshOnly) return 0;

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

  std::vector<double> reloads;
  for (int n = 0; n < 20; ++n) {
    t.restart();
    RunProjectLoader();
    reloads.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(reloads.begin(), reloads.end());
  std::printf("64 x 48 album in this process:\n");
  std::printf("process start + windows + first run: %8.2f ms (once per process)\n", cold);
  std::printf("loader first run:        %8.2f ms\n", first);
  std::printf("loader reload (median):  %8.2f ms  (min %.2f, max %.2f, %zu runs)\n",
              reloads[reloads.size() / 2], reloads.front(), reloads.back(), reloads.size());
  std::printf("key reads per run:       %8d\n", reads);
  std::printf("goal: a full run under 100 ms\n");
  DestroyForms();
  return comparePhotoLookups() ? 0 : 1;
}
