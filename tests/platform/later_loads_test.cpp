/*
 * Checks what an Image and a SpeedButton do when a file they asked for arrives late, after a
 * failure, or after something else has replaced it. LaterFiles stands in as the file service and
 * answers no load at once; it stores the callbacks, and the test calls them when it wants the
 * result to arrive. Each test starts a load, may change the control meanwhile, then delivers the
 * outcome and checks what is shown. Errors are read from the fake message service, so it has to
 * exist before a failing load is delivered.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <vector>

#include "platform/error.h"
#include "platform/file_access.h"
#include "platform/image.h"
#include "platform/pictures.h"
#include "platform/speed_button.h"
#include "support/fake_platform_services.h"
#include "support/plain_files.h"

namespace later_loads_test {

// A file service that answers every picture and glyph later, when the test
// hands it over (a slow disk); installed while it lives.
class LaterFiles : public PlainFiles {
 public:
  // The previous service is remembered before this one replaces it, because the member initialiser
  // runs ahead of the constructor body.
  LaterFiles() : before_(FileAccess::service()) { FileAccess::install(*this); }
  ~LaterFiles() override { FileAccess::install(before_); }

  // Callbacks are kept in the order of the loads, so an index picks one load. Pictures and glyphs
  // have separate lists but share the list of wanted checks; the indices agree here because each
  // test loads one kind only.
  std::vector<std::function<void(const PictureOutcome&)>> pictures;
  std::vector<std::function<void(const BitmapOutcome&)>> bitmaps;
  std::vector<std::function<bool()>> wanted;  // of every load, in order

  std::optional<PictureOutcome> loadPicture(const QString&, const PictureLayout&, QObject*,
                                            std::function<bool()> stillWanted,
                                            std::function<void(const PictureOutcome&)> later) override {
    wanted.push_back(std::move(stillWanted));
    pictures.push_back(std::move(later));
    // An empty result tells the caller that the answer will come through the stored callback.
    return std::nullopt;
  }
  std::optional<BitmapOutcome> loadBitmap(const QString&, QObject*, std::function<bool()> stillWanted,
                                          std::function<void(const BitmapOutcome&)> later) override {
    wanted.push_back(std::move(stillWanted));
    bitmaps.push_back(std::move(later));
    return std::nullopt;
  }

 private:
  // Held by reference, so the earlier service must outlive this object.
  FileService& before_;
};

QImage filled(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

Picture pictureOf(QSize size, QColor colour) {
  Picture p;
  p.kind = Picture::Bitmap;
  p.size = size;
  p.image = filled(size, colour);
  return p;
}

// An outcome is a function that yields the picture when called, which lets a failure travel the
// same way as a result.
PictureOutcome arrives(QSize size, QColor colour = Qt::red) {
  return [=] { return pictureOf(size, colour); };
}

// The error is thrown when the receiver calls the outcome, not when the outcome is made here.
PictureOutcome fails(const QString& message) {
  return [=]() -> Picture { throw Error(message); };
}

// A picture the file service answers later comes into its box when it
// comes, and what waited for it runs then; one superseded meanwhile (another
// picture set or loaded, or dropped) never does, and a late failure is said
// aside while the box keeps what it shows.
TEST(LaterLoads, APictureThatComesLaterIsSetUnlessSupersededMeanwhile) {
  FakePlatformServices fakes;
  LaterFiles files;
  // Declared after the file service, so the box is destroyed while that service is still
  // installed.
  Image box(nullptr, QStringLiteral("Image1"));

  box.loadFromFile("a.bmp");
  int after = 0;
  // True means that a load is on its way and the function has been queued behind it.
  EXPECT_TRUE(box.afterPendingLoad([&] { ++after; }));
  EXPECT_TRUE(files.wanted[0]());
  files.pictures[0](arrives(QSize(8, 6)));
  EXPECT_EQ(box.pictureSize(), QSize(8, 6));
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(box.afterPendingLoad([&] { ++after; }));  // nothing on its way now

  const struct {
    const char* what;
    std::function<void()> meanwhile;
  } superseded[] = {
      {"a picture set", [&] { box.setPicture(filled(QSize(3, 3), Qt::blue)); }},
      {"the load dropped", [&] { box.dropPendingLoad(); }},
      {"another load", [&] { box.loadFromFile("c.bmp"); }},
  };
  for (const auto& row : superseded) {
    SCOPED_TRACE(row.what);
    box.setPicture(filled(QSize(5, 5), Qt::green));
    box.loadFromFile("b.bmp");
    // Taken before the interruption runs, since the row with another load appends a callback of
    // its own and the last entry would then be the wrong one.
    const size_t load = files.pictures.size() - 1;
    EXPECT_TRUE(box.afterPendingLoad([&] { ++after; }));
    row.meanwhile();
    // The service can ask this to skip work nobody needs; the outcome is still delivered below, to
    // show that the box ignores it even so.
    EXPECT_FALSE(files.wanted[load]());
    const QSize shown = box.pictureSize();
    files.pictures[load](arrives(QSize(40, 30)));
    EXPECT_EQ(box.pictureSize(), shown);
  }
  // The count is still 1 from the first load: the functions queued in the three rows did not run
  // with their superseded loads.
  EXPECT_EQ(after, 1);
  // The last row's load, still on its way, comes.
  files.pictures.back()(arrives(QSize(12, 9)));
  EXPECT_EQ(box.pictureSize(), QSize(12, 9));

  box.loadFromFile("bad.bmp");
  EXPECT_TRUE(box.afterPendingLoad([&] { ++after; }));
  files.pictures.back()(fails("Bitmap image is not valid"));
  EXPECT_EQ(box.pictureSize(), QSize(12, 9));
  // A failed load does not run what was waiting for it.
  EXPECT_EQ(after, 1);
  EXPECT_EQ(fakes.messages->errors, QStringList{"Bitmap image is not valid"});
}

TEST(LaterLoads, AGlyphThatComesLaterIsSetUnlessSupersededMeanwhile) {
  FakePlatformServices fakes;
  LaterFiles files;
  SpeedButton button(nullptr, QStringLiteral("SpeedButton1"));

  button.setGlyphFromFile("a.bmp");
  // Nothing is shown in place of the glyph until the file arrives.
  EXPECT_TRUE(button.glyph().isNull());
  files.bitmaps[0]([] { return filled(QSize(16, 16), Qt::red); });
  EXPECT_EQ(button.glyph().size(), QSize(16, 16));

  button.setGlyphFromFile("b.bmp");
  // Setting a glyph directly supersedes the load, so the 32 by 32 image delivered afterwards must
  // not replace the 8 by 8 one.
  button.setGlyph(filled(QSize(8, 8), Qt::blue));
  EXPECT_FALSE(files.wanted[1]());
  files.bitmaps[1]([] { return filled(QSize(32, 32), Qt::red); });
  EXPECT_EQ(button.glyph().size(), QSize(8, 8));

  button.setGlyphFromFile("c.bmp");
  // Dropping the load keeps the glyph already shown; it cancels only what is still to come.
  button.dropPendingGlyph();
  files.bitmaps[2]([] { return filled(QSize(32, 32), Qt::red); });
  EXPECT_EQ(button.glyph().size(), QSize(8, 8));

  button.setGlyphFromFile("bad.bmp");
  files.bitmaps[3]([]() -> QImage { throw Error("Bitmap image is not valid"); });
  EXPECT_EQ(button.glyph().size(), QSize(8, 8));
  // The list holds this one message, so the superseded and dropped loads before it reported
  // nothing.
  EXPECT_EQ(fakes.messages->errors, QStringList{"Bitmap image is not valid"});
}

}  // namespace later_loads_test
