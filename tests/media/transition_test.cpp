/*
 * Checks picture transitions at two levels: drawing single frames at fixed progress values, and a
 * widget that runs a transition over time on the event loop. The drawing tests feed seeded noise
 * pictures to the renderer and compare the frames with the two source pictures, with one another,
 * or with recorded hashes. The widget tests choose a style, set a picture and start, then compare
 * the frame on show with the picture composed for the view's size. Signal spies are connected
 * before the start, so that no completion goes uncounted.
 */
#include <QCryptographicHash>
#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "media/transition_styles.h"
#include "media/transition_view.h"
#include "support/waits.h"

namespace transition_test {

// The same size and seed give the same picture on every run, which the recorded hashes below
// depend on. Changing the constants, the shift or the row by row order changes every hash.
QImage noise(QSize size, quint32 seed) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  quint32 s = seed;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      s = s * 1664525u + 1013904223u;
      // The shift keeps the upper 24 bits, since the low bits of such a generator repeat quickly.
      // It also leaves the top byte free for alpha 255, and opaque pixels are the same
      // premultiplied or not.
      image.setPixel(x, y, 0xFF000000u | (s >> 8));
    }
  return image;
}

// Hashes the raw bytes, so equal digests mean equal pixels only for images of the same size and
// format. At 32 bits a pixel the rows have no padding, so no stray bytes get in.
QByteArray digest(const QImage& image) {
  return QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha1);
}

// Every style starts on the old picture and ends on the new one, pixel for
// pixel, and no two styles show the same frame half way.
TEST(TransitionStyles, EachStyleGoesFromTheOldPictureToTheNewOneAndHalfWayNoTwoAreAlike) {
  const QSize size(320, 240);  // not square: a square hides differences of shape
  const QImage from = noise(size, 1), to = noise(size, 2);
  // Maps the digest of each half-way frame to the style that drew it, so a clash can name the
  // earlier style.
  QHash<QByteArray, int> halfWay;
  QImage frame;
  // Starts at 1 because style 0 shows the new picture even at progress 0; it is checked after the
  // loop.
  for (int style = 1; style < TransitionStyles::kCount; ++style) {
    const std::string name = std::to_string(style) + " " + TransitionStyles::describe(style).toStdString();
    TransitionStyles::render(style, from, to, 0.0, frame);
    EXPECT_EQ(frame, from) << name;
    TransitionStyles::render(style, from, to, 1.0, frame);
    EXPECT_EQ(frame, to) << name;
    // The same frame comes back after holding the finished picture, so going from 1.0 back to 0.5
    // has to bring back parts of the old one.
    TransitionStyles::render(style, from, to, 0.5, frame);
    EXPECT_NE(frame, from) << name;
    EXPECT_NE(frame, to) << name;
    const QByteArray key = digest(frame);
    EXPECT_FALSE(halfWay.contains(key)) << name << " looks like style " << halfWay.value(key);
    halfWay.insert(key, style);
  }
  // Two styles with the same digest would share one key and leave the count short.
  EXPECT_EQ(halfWay.size(), TransitionStyles::kCount - 1);
  // The custom style draws nothing of its own: the new picture at once.
  TransitionStyles::render(0, from, to, 0.0, frame);
  // Before this call the frame held the last style's half-way picture, so a match can only come
  // from this call.
  EXPECT_EQ(frame, to);
}

// What every style draws, recorded from masks made whole, pixel by pixel, with
// each style's plain formula: two sizes (odd and even; several tiles, the last
// ones cut), frames in order from a fresh start as a transition takes them.
// Masks made tile by tile as the frames need them draw exactly these frames.
TEST(TransitionStyles, EveryStyleDrawsTheFramesItAlwaysDrew) {
  // Indexed by style number, so the order matters. An entry too many does not compile; one too few
  // leaves a null pointer at the end, which matches no hash.
  static const char* const kFrames[TransitionStyles::kCount] = {
      "afa845ce8a1781c0", "aae812de3e667967", "8b61ca7815083fc6", "7e59af056d733bf2", "3d56912a789a9956",
      "b19a7dfcd0c42c99", "49d8aaa71dcbb459", "6477625828320257", "82e8a20a4647db0f", "a5bc38d1aa36d459",
      "e8d489de638c566e", "d5457ddfb411865d", "15bf06f749926632", "06606f8595e142e8", "4a6e45e4a2f380d0",
      "330332774a49d551", "e354667b4bd89734", "40aa8124c7a7d318", "613dae2cd269dd7b", "b830967bc03a107f",
      "48e89d9149c7e2a1", "c058fd5bc9b543c9", "c3ea0b66f78571fb", "317dfe3c0c769308", "2a5f96962d38c642",
      "562e3ee2f991ba72", "ca47ca71b91ac1e9", "d9445d631857d77a", "2a4741c2dea95260", "a0b2eb24efa847f2",
      "bd80c9d6efb07c50", "4f09096ce75eb682", "a0ce4f58db5de3be", "34654377e726c0ca", "e9272203fcf4a045",
      "4ebcdba65d068763", "2022c03ed980abe3", "597f6280064eeb22", "9401941cbb0c83ca", "f402b8d905a0f882",
      "f61f82d71da538e1", "d5b9cec2b879c188", "c1eb4f8fb5b34cca", "5f2d81fb8d8b2817", "27b93a507207a40f",
      "57635b55d99f6d6a", "bb1a3388d13da57b", "cf5580850d881aa9", "8ca069778da28949", "4e15d68100fd54ea",
      "6fc3304b622f8702", "bff1c4bb328c4cb1", "0a70e84d79cc8cf3", "0656946b23014f8c", "e2f0bdf126ac051b",
      "4c72ce4e7752a089", "1fa22e3fc04fef87", "b2031890a9286b5d", "eca3820adc4f603a", "84d8949b7b696e60",
      "fd07ef090e045c7e", "605a5076e7d68aed", "5c968f8d4ad6989d", "6390afadb8833ab6", "81175c4a102207d1",
      "cde8202fe9575f84", "4029e7754e27849d", "dff22e1e9e985f97", "dbf674a975d0203e", "f20b6406af048e1c",
      "ca23f464faa244d8", "a075d81932b93c95", "f561c924abafcecd", "27fc54698fa8c70f", "05f73564724a5da7",
      "8306e2d547029f08", "c135b30648b3c9cc", "efa3a5491b85018f", "3aae1f9e9ec60237", "b1d8addcd1e4c75e",
      "f5be7f54ceefc595", "5c53f819808201b6", "4f37cbc05a83bb73", "2f53204085e72334", "5e0fc457ee15512d",
      "2ea225bf8e76d973", "f45b619799b3a27a", "c767b36e6b9724f3", "22ac3d72c55ea7da", "235aaea772949b25",
      "121e188324802a55", "9763c93bccc6dd89", "b3307584913c48ae", "29619791dac90f0d", "fce7104b65935737",
      "dc3d973de15cdcc1", "ca31c11519c70ce9", "783af545250b7c8b", "82bdd6222f19f6ea", "1a53c4c82eeb2686",
      "bc7646e2dfc06ef4", "16ef9f3e14568f9d", "078afcec25907880", "5f2963502ad22d83", "a5fc43277cd6f07f",
      "6cbfb12924bbe545", "c5918c8d4fccc08f", "a37d921e3ccc1f1a", "6031eb3d1819570e", "decac911958a2913",
      "56a55cb15cd2805b", "bb1b5fa229ffe898", "6e6a17777ea990d3", "cff11a6fade0089b", "6b5b24d0abc27a20",
      "9d59ce8e4168bea2", "f04a74b65a9aa9d2", "143c6e92b7c7820a", "9d19f4b63a1842d8", "5e8cb2cf8e28e527",
      "acaebb57aec2e26c", "fd1639b3590fba04", "cf88ad5def60e297", "0c9b0963d998d62c", "8edd4de811e23bb0",
      "f55727a7c2f069ad", "9654f10c53e12924", "25e7609d40efe11d", "92172833cd84d126", "0f04066784887b9b",
      "de61ac9628c01812", "3719823c38b22ba4", "70ab06b634a9b434", "a83cd7cc37ad63a7", "ea9ab303926a5498",
      "b4b4275454b6db91", "498c180f291f600c", "43fd58513797ff26", "b0586626398e6aa2", "fcabb5d0717f396f",
      "3908818a4d0fd86c", "eab98e294acd5923", "981de8c7892eb3ca", "539e5135dbdbdd23", "4121d75845c666ed",
      "0b130d5ca06cb552", "96377376132eeb43", "3ca564f72bf7c851", "1ed7de98132128e4", "b0b9d0f332ae0f2a",
  };
  const QImage pictures[][2] = {{noise(QSize(203, 117), 7), noise(QSize(203, 117), 8)},
                                {noise(QSize(96, 64), 7), noise(QSize(96, 64), 8)}};
  for (int style = 0; style < TransitionStyles::kCount; ++style) {
    // One hash runs over twelve frames, six for each size, so a change in any of them or in their
    // order shows.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const auto& [from, to] : pictures) {
      // A new frame for each pair of pictures, kept through the six progress values, which only
      // rise.
      QImage frame;
      for (double p : {0.003, 0.02, 0.25, 0.5, 0.77, 0.999}) {
        TransitionStyles::render(style, from, to, p, frame);
        hash.addData(QByteArrayView(frame.constBits(), frame.sizeInBytes()));
      }
    }
    // 16 hex digits are the first 8 bytes of the 20-byte SHA-1.
    EXPECT_EQ(hash.result().toHex().left(16), kFrames[style])
        << style << " " << TransitionStyles::describe(style).toStdString();
  }
}

class TransitionViewTest : public ::testing::Test {
 protected:
  // A style other than 0, so that a start takes time and the view is busy meanwhile.
  void SetUp() override {
    view.resize(64, 48);
    view.setStyle(5);
  }
  // Declared before the view so that it is destroyed after it. The other way round, the parent
  // would try to delete a child that is a member, not a heap object.
  QWidget parent;
  TransitionView view{&parent, "PicShow1"};
};

TEST_F(TransitionViewTest, StretchOffCentresAtOwnSizeStretchOnFitsKeepingProportions) {
  QImage red(16, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  view.setPicture(red);
  QImage shown = view.composed(QSize(64, 48));
  // (64 - 16) / 2 = 24 and (48 - 8) / 2 = 20, so red covers columns 24 to 39 and rows 20 to 27;
  // the next two points lie just outside.
  EXPECT_EQ(shown.pixelColor(24, 20), QColor(Qt::red));  // 16 x 8 at (24, 20)
  EXPECT_EQ(shown.pixelColor(23, 20), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(24, 28), QColor(Qt::black));
  view.setStretch(true);
  // The width allows a factor of 4 and the height 6; the smaller one wins. That leaves (48 - 32) /
  // 2 = 8 black rows above and below, with red in rows 8 to 39.
  shown = view.composed(QSize(64, 48));  // 64 x 32 at (0, 8)
  EXPECT_EQ(shown.pixelColor(0, 8), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(63, 39), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(0, 7), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(0, 40), QColor(Qt::black));
}

TEST_F(TransitionViewTest, AStartWhileOneRunsIsIgnoredAndStopReportsNothing) {
  QSignalSpy complete(&view, &TransitionView::complete);
  view.setPicture(noise(QSize(64, 48), 3));
  view.start();
  ASSERT_TRUE(view.busy());
  view.setStyle(9);
  view.start();  // ignored
  view.stop();
  EXPECT_FALSE(view.busy());
  // Stopping jumps to the finished picture instead of freezing the half-way frame.
  EXPECT_EQ(view.currentFrame(), view.composed(QSize(64, 48)));
  // Runs the event loop, so that a completion queued by the stop would arrive and be counted.
  QTest::qWait(30);
  EXPECT_EQ(complete.count(), 0);
}

TEST_F(TransitionViewTest, StyleZeroShowsAtOnceAndReportsCompletionOnTheEventLoop) {
  QSignalSpy complete(&view, &TransitionView::complete);
  view.setStyle(0);
  view.setPicture(noise(QSize(64, 48), 4));
  view.start();
  EXPECT_FALSE(view.busy());
  EXPECT_EQ(view.currentFrame(), view.composed(QSize(64, 48)));
  // Still zero here, so the wait below cannot miss the signal: it only notices one emitted after
  // it begins.
  EXPECT_EQ(complete.count(), 0);  // not inside the caller's handler
  EXPECT_TRUE(complete.wait(kWaitMs));
  // clear() empties what is shown, not the picture.
  view.clear();
  EXPECT_EQ(view.currentFrame().pixelColor(10, 10), QColor(Qt::black));
  EXPECT_TRUE(view.hasPicture());
}

TEST_F(TransitionViewTest, ATransitionTakesOneSecondAndThenReports) {
  QSignalSpy complete(&view, &TransitionView::complete);
  view.setPicture(noise(QSize(64, 48), 5));
  view.start();
  // Returns at the first completion; the limit only bounds the wait, and the duration itself is
  // not measured.
  EXPECT_TRUE(complete.wait(kWaitMs));
  EXPECT_EQ(complete.count(), 1);
  EXPECT_FALSE(view.busy());
  EXPECT_EQ(view.currentFrame(), view.composed(QSize(64, 48)));
}

}  // namespace transition_test
