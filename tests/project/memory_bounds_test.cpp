// Whatever an album holds must not take the machine's memory nor hang it:
// huge controls, pictures whose decode would be huge, a start page that
// names endless files. Each album starts and paints in a process of its own,
// whose peak memory is its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <QRegularExpression>

#include "support/album_fixture.h"
#include "support/damaged_pictures.h"

namespace memory_bounds_test {

constexpr qint64 kPeakBoundKb = 400 * 1024;

// Starts the album in the probe; its output ("pixel", "error" and "peak"
// lines), after checking that it ended normally and stayed under the bound.
QString probeOutput(const AlbumFixture& album, const QStringList& points = {}) {
  QProcess probe;
  probe.start(TESSALY_MEMORY_PROBE, QStringList{album.root()} + points);
  const bool finished = probe.waitForFinished(120000);
  const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
  const std::string said = QString::fromLocal8Bit(probe.readAllStandardError()).toStdString();
  EXPECT_TRUE(finished) << "the album hung the program";
  EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << out.toStdString() << said;
  EXPECT_EQ(probe.exitCode(), 0) << out.toStdString() << said;
  const QRegularExpressionMatch peak = QRegularExpression("peak (\\d+) kB").match(out);
  EXPECT_TRUE(peak.hasMatch()) << out.toStdString();
  if (!out.contains("sanitizer")) {
    EXPECT_LT(peak.captured(1).toLongLong(), kPeakBoundKb) << out.toStdString();
  }
  return out;
}

TEST(MemoryBounds, TenHugeControlsLoadAndPaintInLittleMemory) {
  AlbumFixture album;
  album.writePicture("\\data\\red.bmp", QSize(64, 48), Qt::red);
  IniRows rows = {{"sys", "keep", "true"}, {"form1", "visible", "0"}};
  for (const char* section : {"allpic", "pic1", "pic2", "pic3", "pic4"}) {
    rows.push_back({section, "visible", "true"});
    rows.push_back({section, "left", "320"});
    rows.push_back({section, "width", "32767"});
    rows.push_back({section, "height", "32767"});
    rows.push_back({section, "stretch", "1"});
    rows.push_back({section, "picture", "\\data\\red.bmp"});
  }
  for (int n = 1; n <= 5; ++n) {
    const QString section = QString("shape%1").arg(n);
    for (const auto& [key, value] : {std::pair{"visible", "true"}, {"width", "32767"}, {"height", "32767"},
                                     {"shape", "2"}, {"mode", "1"},
                                     {"style", "1"}, {"size", "20"}, {"wcolor", "16711680"}})
      rows.push_back({section, key, value});
  }
  album.writeProject(rows);

  const QString out = probeOutput(album, {"400,100", "10,300"});
  // Both kinds painted: a stretched picture, and the side of the frames'
  // outline (the frames lie along the bottom, as wide as the window).
  EXPECT_TRUE(out.contains("pixel 400,100 #ff0000")) << out.toStdString();
  EXPECT_TRUE(out.contains("pixel 10,300 #0000ff")) << out.toStdString();
  EXPECT_FALSE(out.contains("error ")) << out.toStdString();
}

// A GIF is decoded whole at its screen's size, whatever size it is shown at.
// Eight picture controls with a 35-byte GIF whose screen is 9985 x 12800
// (just under 512 MB at 32 bits) are refused as damaged; eight with screens of
// 5000 x 5000, each just under the bound, load one after the other rather
// than all at once on the decode threads, and shown 1:1 each keeps only the
// part its box shows.
TEST(MemoryBounds, GifsDecodedWholeStayWithinTheBoundInEightControls) {
  const char* const sections[] = {"allpic", "pic1", "pic2", "pic3", "pic4", "pic5", "spicture1", "spicture2"};
  const struct {
    const char* what;
    QSize screen;
    bool stretch;
    int refused;
  } cases[] = {{"9985 x 12800", {9985, 12800}, true, 8},
               {"5000 x 5000 stretched", {5000, 5000}, true, 0},
               {"5000 x 5000 shown 1:1", {5000, 5000}, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AlbumFixture album;
    IniRows rows = {{"sys", "keep", "true"}, {"form1", "visible", "0"}};
    int n = 0;
    for (const char* section : sections) {
      QByteArray gif = gifScreen(quint16(c.screen.width()), quint16(c.screen.height()));
      gif[13] = char(n);  // another file each: each decoded on its own
      const QString stored = QString("\\data\\%1.gif").arg(++n);
      album.writeFile(stored, gif);
      rows.push_back({section, "visible", "true"});
      rows.push_back({section, "width", "300"});
      rows.push_back({section, "height", "200"});
      rows.push_back({section, "stretch", c.stretch ? "1" : "0"});
      rows.push_back({section, "picture", stored});
    }
    album.writeProject(rows);
    const QString out = probeOutput(album);
    EXPECT_EQ(out.count("error GIF image is not valid"), c.refused) << out.toStdString();
    EXPECT_EQ(out.count("error "), c.refused) << out.toStdString();
  }
}

// Windows as large as an album says: start, decoration and main windows of
// 20000 x 20000, or a start picture of 16000 x 8000 that gives the start
// window its size, are painted at most as large as the screens, in little
// memory (the windows alone would take a gigabyte each).
TEST(MemoryBounds, WindowsAsLargeAsTheAlbumSaysPaintAtTheScreensSize) {
  constexpr qint64 kWindowsBoundKb = 150 * 1024;
  AlbumFixture huge;
  IniRows rows = {{"sys", "keep", "true"}, {"form1", "visible", "1"}, {"form2", "visible", "1"}};
  for (const char* section : {"form1", "form2", "form3"})
    for (const auto& [key, value] : {std::pair{"align", "alnone"}, {"width", "20000"}, {"height", "20000"}})
      rows.push_back({section, key, value});
  huge.writeProject(rows);

  AlbumFixture picture;
  {
    QImage grey(16000, 8000, QImage::Format_Grayscale8);
    grey.fill(128);
    ASSERT_TRUE(grey.save(picture.path("\\start.jpg"), "JPG", 30));
  }
  picture.writeProject({{"sys", "keep", "true"},
                        {"form1", "visible", "1"},
                        {"form1", "align", "auto"},
                        {"form1", "picline", "\\start.jpg"}});

  for (const AlbumFixture* album : {&huge, &picture}) {
    const QString out = probeOutput(*album);
    EXPECT_FALSE(out.contains("error ")) << out.toStdString();
    const QRegularExpressionMatch peak = QRegularExpression("peak (\\d+) kB").match(out);
    if (peak.hasMatch() && !out.contains("sanitizer")) {
      EXPECT_LT(peak.captured(1).toLongLong(), kWindowsBoundKb) << out.toStdString();
    }
  }
}

// A start page whose pictures, background and style sheet are endless files
// (a device, a FIFO in the album that no one writes): the page shows without
// them, at once and in little memory.
TEST(MemoryBounds, AStartPageNamingEndlessFilesShowsWithoutThem) {
  AlbumFixture album;
  album.writeText("\\data\\start.htm",
                  "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                  "<link rel=\"stylesheet\" type=\"text/css\" href=\"file:///dev/zero\"></head>"
                  "<body background=\"fifo.gif\"><p>欢迎</p><img src=\"file:///dev/zero\">"
                  "<img src=\"fifo.gif\"><img src=\"/dev/urandom\"></body></html>");
  ASSERT_EQ(mkfifo(QFile::encodeName(album.path("\\data\\fifo.gif")).constData(), 0600), 0);
  album.writeProject({{"sys", "keep", "true"},
                      {"form1", "visible", "1"},
                      {"form1", "picture", "false"},
                      {"form1", "radio", "false"},
                      {"form1", "webline", "\\data\\start.htm"}});
  const QString out = probeOutput(album);
  EXPECT_TRUE(out.contains("start page 欢迎")) << out.toStdString();
  EXPECT_FALSE(out.contains("error ")) << out.toStdString();
}

}  // namespace memory_bounds_test
