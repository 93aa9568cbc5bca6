// Peak memory of picture decodes, each in a fresh process of its own (this
// program again, with --case N), so that each peak is its own:
//  - a 200-megapixel photo (16384 x 12288) in a stretched box, a 1:1 box, and
//    the viewer's decodes on a 1920 x 1080 screen (fitted; at its own size:
//    the part on the screen, then fitted, both kept); goal: each under 400 MB;
//  - every damaged picture of the tests' tables (and a few more) decoded as
//    the viewer decodes a file given to it; goal: each under 100 MB, with the
//    damaged-picture message. The PNG whose text chunk declares a gigabyte is
//    also handed to Qt's reader alone (what the program did before it checked
//    a PNG's chunks), as the baseline.
// The floor is the same process decoding a small photo.
//   bench_picture_memory_bench [--photos DIR]
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

#include "album_files/album_file_service.h"
#include "../tests/support/damaged_pictures.h"
#include "bench_photo.h"
#include "media/viewer_pictures.h"
#include "platform/error.h"
#include "platform/image.h"
#include "platform/pictures.h"

namespace {

const QSize kScreen(1920, 1080);
const QSize kLarge(16384, 12288);

struct Case {
  QString name;
  std::function<QString()> run;  // the error it gives, empty when none
  double goalMb;
};

QString writeTo(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}

QString messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.message();
  }
  return {};
}

// The viewer's decode of a file given to it.
QString viewerDecode(const QString& path) { return ViewerPictures::decode(path, kScreen, ViewerPictures::Layout::Fit).error; }

QString boxed(const QString& path, bool stretch) {
  return messageOf([&] {
    Image box(nullptr, QStringLiteral("Image54"));
    box.resize(1600, 1200);
    box.setStretch(stretch);
    box.setCenter(true);
    box.loadFromFile(path);
    (void)box.renderedImage();
  });
}

// An icon holding `png` as its one picture.
QByteArray iconOf(const QByteArray& png) {
  QByteArray bytes(6 + 16, '\0');
  qToLittleEndian<quint16>(1, bytes.data() + 2);
  qToLittleEndian<quint16>(1, bytes.data() + 4);
  qToLittleEndian<quint16>(32, bytes.data() + 6 + 6);
  qToLittleEndian<quint32>(quint32(png.size()), bytes.data() + 6 + 8);
  qToLittleEndian<quint32>(6 + 16, bytes.data() + 6 + 12);
  return bytes + png;
}

std::vector<Case> cases(const QString& photos, const QString& scratch) {
  const QString large = photos + QStringLiteral("/%1x%2/photo.jpg").arg(kLarge.width()).arg(kLarge.height());
  const QString small = photos + "/small.jpg";
  std::vector<Case> out;
  out.push_back({"floor: a 640 x 480 photo in the viewer", [=] { return viewerDecode(small); }, 0});
  out.push_back({"200 MP, stretched box 1600 x 1200", [=] { return boxed(large, true); }, 400});
  out.push_back({"200 MP, 1:1 box 1600 x 1200", [=] { return boxed(large, false); }, 400});
  out.push_back({"200 MP, viewer fitted", [=] { return viewerDecode(large); }, 400});
  out.push_back({"200 MP, viewer own size", [=] {
                   const ViewerPictures::Decoded d =
                       ViewerPictures::decode(large, kScreen, ViewerPictures::Layout::ActualSize);
                   if (!d.error.isEmpty()) return d.error;
                   ViewerPictures pictures;
                   const ViewerPictures::Decoded screen = pictures.screenNow(d, kScreen);
                   return screen.image.isNull() ? screen.error + "(no screen decode)" : screen.error;
                 },
                 400});
  std::vector<DamagedPicture> damaged = damagedPictures();
  for (const DamagedPicture& c : damagedPngPictures()) damaged.push_back(c);
  damaged.push_back({"bomb.jpg", jpegClaiming(65500, 65500), "JPEG error #41"});
  damaged.push_back({"bomb.bmp", bitmapClaiming(60000, 60000), "Bitmap image is not valid"});
  damaged.push_back({"bomb.gif", gifScreen(9985, 12800), "GIF image is not valid"});
  damaged.push_back({"ztext.png", pngChunkClaimingAGigabyte("zTXt"), "Unable to read image data"});
  damaged.push_back({"itext.png", pngChunkClaimingAGigabyte("iTXt"), "Unable to read image data"});
  damaged.push_back({"text.ico", iconOf(pngChunkClaimingAGigabyte("tEXt")), "Icon image is not valid"});
  for (const DamagedPicture& c : damaged) {
    const QString path = writeTo(scratch + "/" + c.name, c.bytes);
    const QString expected = QString::fromUtf8(c.message);
    out.push_back({QStringLiteral("damaged %1 (%2 bytes)").arg(c.name).arg(c.bytes.size()),
                   [=] {
                     // An icon is no picture the viewer opens: it loads in a box.
                     const QString error = path.endsWith(".ico") ? boxed(path, true) : viewerDecode(path);
                     return error == expected ? error : QStringLiteral("UNEXPECTED: ") + error;
                   },
                   100});
  }
  const QByteArray bomb = pngChunkClaimingAGigabyte("tEXt");
  out.push_back({"baseline: text.png to Qt's reader alone", [=] {
                   QByteArray data = bomb;
                   QBuffer buffer(&data);
                   buffer.open(QIODevice::ReadOnly);
                   QImageReader reader(&buffer, "png");
                   return reader.read().isNull() ? reader.errorString() : QString();
                 },
                 0});
  return out;
}

// The peak of this process's own memory (VmHWM): getrusage's maximum is kept
// across exec, so a child would report the parent's peak (making the photo).
qint64 peakKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QString photos = app.applicationDirPath() + "/photos";
  int only = -1;
  QString scratch;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--photos") photos = args[++i];
    else if (args[i] == "--case") only = args[++i].toInt();
    else if (args[i] == "--scratch") scratch = args[++i];
  }
  if (only >= 0) {  // one case, in this fresh process
    const std::vector<Case> all = cases(photos, scratch);
    if (only >= int(all.size())) return 2;
    const QString error = all[size_t(only)].run();
    std::printf("%lld\t%s\n", peakKb(), qPrintable(error));
    return 0;
  }

  QTemporaryDir dir;
  const QString large = photos + QStringLiteral("/%1x%2/photo.jpg").arg(kLarge.width()).arg(kLarge.height());
  if (!QFileInfo::exists(large)) {
    QDir().mkpath(QFileInfo(large).path());
    writeBenchPhoto(large, 2024, 90, kLarge);
  }
  if (!QFileInfo::exists(photos + "/small.jpg")) writeBenchPhoto(photos + "/small.jpg", 7, 90, QSize(640, 480));
  const std::vector<Case> all = cases(photos, dir.path());  // writes the damaged pictures
  std::printf("peak resident memory, a fresh process per case (MB); 200 MP photo %lld kB\n",
              QFileInfo(large).size() / 1024);
  int missed = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    QProcess child;
    child.start(app.applicationFilePath(), {"--case", QString::number(i), "--photos", photos, "--scratch", dir.path()});
    child.waitForFinished(300000);
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split('\t');
    const double mb = out.value(0).toLongLong() / 1024.0;
    const QString error = QString::fromUtf8(out.value(1));
    const bool met = all[i].goalMb <= 0 || (mb < all[i].goalMb && !error.startsWith("UNEXPECTED"));
    if (!met) ++missed;
    std::printf("%-46s %8.1f MB%s  %s\n", qPrintable(all[i].name), mb,
                all[i].goalMb > 0 ? qPrintable(QStringLiteral(" (goal < %1)").arg(all[i].goalMb)) : "",
                error.isEmpty() ? "shown" : qPrintable(error));
    std::fflush(stdout);
  }
  std::printf("%d case(s) over their goal\n", missed);
  return 0;
}
