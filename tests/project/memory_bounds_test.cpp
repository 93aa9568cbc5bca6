// Sizes an album gives its controls must not take the machine's memory: ten
// controls of 32767 x 32767 (frames and stretched pictures) load and paint,
// measured in a process of their own.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "support/album_fixture.h"

#ifdef TESSALY_MEMORY_PROBE
namespace {

TEST(MemoryBounds, TenHugeControlsLoadAndPaintInLittleMemory) {
  AlbumFixture album;
  album.writePicture("\\data\\red.bmp", QSize(64, 48), Qt::red);
  IniRows rows = {{"sys", "keep", "true"}, {"form1", "visible", "0"}};
  for (const QString& section : {"allpic", "pic1", "pic2", "pic3", "pic4"}) {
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

  QProcess probe;
  probe.start(TESSALY_MEMORY_PROBE, {album.root(), "400,100", "10,300"});
  ASSERT_TRUE(probe.waitForFinished(120000));
  const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
  ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit) << out.toStdString();
  ASSERT_EQ(probe.exitCode(), 0) << out.toStdString();
  // Both kinds painted: a stretched picture, and the side of the frames'
  // outline (the frames lie along the bottom, as wide as the window).
  EXPECT_TRUE(out.contains("pixel 400,100 #ff0000")) << out.toStdString();
  EXPECT_TRUE(out.contains("pixel 10,300 #0000ff")) << out.toStdString();
  EXPECT_FALSE(out.contains("error ")) << out.toStdString();
  const QRegularExpressionMatch peak = QRegularExpression("peak (\\d+) kB").match(out);
  ASSERT_TRUE(peak.hasMatch()) << out.toStdString();
  if (!out.contains("sanitizer")) EXPECT_LT(peak.captured(1).toLongLong(), 400 * 1024) << out.toStdString();
}

}  // namespace
#endif
