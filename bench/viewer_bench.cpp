// The picture viewer on 24-megapixel JPEGs (6000 x 4000, quality 90) on a
// 1920 x 1080 screen, against QImageReader decoding the same file fitted into
// 1920 x 1080 (the baseline), in the same run:
//  - first paint: from the load request (the viewer's activation) to the
//    first frame drawn; goal at most 1.25 x the baseline;
//  - next picture, decoded ahead on a worker: from N1Click to the first
//    frame drawn; goal at most 0.4 x the baseline.
// Prints medians and ratios; it asserts nothing.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "album_files/album_file_service.h"
#include "app/album_folder.h"
#include "bench_photo.h"
#include "app/forms.h"
#include "media/viewer_window.h"
#include "platform/image.h"
#include "platform/pictures.h"
#include "platform/services.h"
#include "silent_messages.h"
#include "platform/timer.h"

namespace {

const QSize kScreen(1920, 1080);

class Screen1080 : public DisplayService {
 public:
  QSize currentMode() const override { return kScreen; }
  bool setMode(QSize) override { return false; }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// The viewer's first frame: the centring tick, then the window drawn.
QPixmap drawn(Tform27* viewer) {
  if (viewer->Timer1->enabled()) viewer->Timer1Timer();
  return viewer->grab();
}

void settle(int msecs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < msecs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
  qputenv("TESSALY_ALBUM", dir.path().toLocal8Bit());
  Services::setDisplay(std::make_unique<Screen1080>());
  Services::setMessages(std::make_unique<SilentMessages>());
  const QString first = dir.filePath("photo1.jpg"), second = dir.filePath("photo2.jpg");
  writeBenchPhoto(first, 12345, 90);
  writeBenchPhoto(second, 54321, 90);
  setPictureAllocationLimit();

  std::vector<double> baseline, firstPaint, nextPaint;
  for (int round = 0; round < 5; ++round) {
    {
      QElapsedTimer t;
      t.start();
      QFile f(first);
      f.open(QIODevice::ReadOnly);
      QImageReader r(&f, "jpeg");
      r.setScaledSize(r.size().scaled(kScreen, Qt::KeepAspectRatio));
      const QImage img = r.read();
      baseline.push_back(ms(t));
      if (img.isNull()) return 1;
    }
    AlbumFolder::setParameters({first});
    CreateForms();
    Tform27* viewer = Form27;
    {
      QElapsedTimer t;
      t.start();
      viewer->Show();  // its activation loads the picture
      const QPixmap frame = drawn(viewer);
      firstPaint.push_back(ms(t));
      if (frame.isNull() || !viewer->Image1->hasPicture()) return 1;
    }
    settle(1500);  // the full decode and the next picture's decode ahead finish
    {
      QElapsedTimer t;
      t.start();
      viewer->N1Click();
      const QPixmap frame = drawn(viewer);
      nextPaint.push_back(ms(t));
      if (frame.isNull()) return 1;
    }
    settle(1500);
    DestroyForms();
  }
  const double base = median(baseline), firstMs = median(firstPaint), nextMs = median(nextPaint);
  std::printf("cores: %d\n", QThread::idealThreadCount());
  std::printf("QImageReader fitted to 1920 x 1080: %8.1f ms\n", base);
  std::printf("first paint:                        %8.1f ms  ratio %.2f (goal <= 1.25)\n", firstMs, firstMs / base);
  std::printf("next picture, decoded ahead:        %8.1f ms  ratio %.2f (goal <= 0.40)\n", nextMs, nextMs / base);
  return 0;
}
