#include <gtest/gtest.h>

#include <QImage>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "platform/error.h"
#include "platform/form.h"
#include "support/fake_platform_services.h"
#include "support/waits.h"

namespace form_test {

// A window that counts its hooks; firstActivation can be made to fail once.
class CountingForm : public Form {
 public:
  explicit CountingForm(const QString& name) : Form(name, nullptr) { FormCreate(); }
  int created = 0, shows = 0, activations = 0, firsts = 0, closes = 0;
  bool failFirst = false;
  TCloseAction closeAction = caHide;
  void FormCreate() override { ++created; }
  void FormShow() override { ++shows; }
  void FormActivate() override { ++activations; }
  void firstActivation() override {
    ++firsts;
    if (failFirst) {
      failFirst = false;
      throw Error("JPEG error #42");
    }
  }
  void FormClose(TCloseAction& action) override {
    ++closes;
    action = closeAction;
  }
};

TEST(Form, KeepsNameAndAppliesColourOpacityAndStayOnTop) {
  Form form("Form14", nullptr);
  EXPECT_EQ(form.objectName(), "Form14");
  EXPECT_TRUE(form.isWindow());

  form.SetColor(15780518);  // clSkyBlue
  EXPECT_EQ(form.Color(), 15780518);
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(166, 202, 240));

  // Opacity: only while AlphaBlend is on; values clamped to 0..255.
  form.SetAlphaBlendValue(254);
  EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);
  form.SetAlphaBlend(true);
  EXPECT_NEAR(form.windowOpacity(), 254 / 255.0, 0.01);
  form.SetAlphaBlendValue(0);
  EXPECT_NEAR(form.windowOpacity(), 0.0, 0.01);
  form.SetAlphaBlendValue(999);
  EXPECT_EQ(form.AlphaBlendValue(), 255);
  form.SetAlphaBlendValue(-5);
  EXPECT_EQ(form.AlphaBlendValue(), 0);
  form.SetAlphaBlend(false);
  EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);

  // Stay-on-top survives a border change and is dropped again; a shown window stays shown.
  form.SetClientWidth(300);
  form.SetClientHeight(200);
  form.Show();
  form.SetFormStyle(Form::fsStayOnTop);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  form.SetBorderStyle(Form::bsNone);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(form.Visible());
  form.SetFormStyle(Form::fsNormal);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(form.ClientWidth(), 300);
}

TEST(Form, BorderStylesByNameAndFixedSizeFollowsTheSetters) {
  struct Row {
    const char* name;
    Form::TBorderStyle style;
    bool fixed;
  };
  const Row rows[] = {{"bsNone", Form::bsNone, false},         {"bsSingle", Form::bsSingle, true},
                      {"bsSizeable", Form::bsSizeable, false}, {"bsDialog", Form::bsDialog, true},
                      {"bsToolWindow", Form::bsToolWindow, true}, {"bsSizeToolWin", Form::bsSizeToolWin, false}};
  for (const Row& row : rows) {
    Form::TBorderStyle style = Form::bsSizeable;
    ASSERT_TRUE(Form::BorderStyleFromName(row.name, style)) << row.name;
    EXPECT_EQ(style, row.style);
    Form form("Form5", nullptr);
    form.SetClientWidth(120);
    form.SetClientHeight(80);
    form.SetBorderStyle(style);
    EXPECT_EQ(form.minimumSize() == form.maximumSize(), row.fixed) << row.name;
    // The setters resize a fixed window too, and keep it fixed at the new size.
    form.SetClientWidth(240);
    form.SetHeight(90);
    EXPECT_EQ(form.size(), QSize(240, 90)) << row.name;
    EXPECT_EQ(form.minimumSize() == form.maximumSize(), row.fixed) << row.name;
  }
  Form::TBorderStyle style = Form::bsDialog;
  EXPECT_FALSE(Form::BorderStyleFromName("bssingle", style));  // stored names are exact
  EXPECT_EQ(style, Form::bsDialog);
}

TEST(Form, GeometryOfPositionAndClientSize) {
  Form form("Form3", nullptr);
  form.SetBounds(10, 20, 640, 480);
  form.Show();
  EXPECT_EQ(form.Left(), 10);
  EXPECT_EQ(form.Top(), 20);
  // Width and Height are the outer size once the window system tells the frame.
  const int frameW = form.Width() - form.ClientWidth();
  const int frameH = form.Height() - form.ClientHeight();
  EXPECT_GE(frameW, 0);
  form.SetWidth(500);
  form.SetHeight(300);
  EXPECT_EQ(form.Width(), 500);
  EXPECT_EQ(form.Height(), 300);
  EXPECT_EQ(form.ClientWidth(), 500 - frameW);
  EXPECT_EQ(form.ClientHeight(), 300 - frameH);
  form.SetClientWidth(320);
  EXPECT_EQ(form.Width(), 320 + frameW);
  form.SetClientWidth(-3);  // a size from an album is never negative
  EXPECT_EQ(form.ClientWidth(), 0);
  form.SetCaption(QString::fromUtf8("关于窗体"));
  EXPECT_EQ(form.Caption(), QString::fromUtf8("关于窗体"));
  form.Hide();
  EXPECT_FALSE(form.Visible());
}

TEST(Form, RegionIsTheUnionOfRectanglesOrTheOpaquePixels) {
  Form form("Form3", nullptr);
  form.SetClientWidth(100);
  form.SetClientHeight(100);
  const QRegion rects = Form::RegionOfRects({QRect(0, 0, 10, 10), QRect(5, 5, 10, 10), QRect(50, 60, 20, 5)});
  form.SetRegion(rects);
  const QRegion region = form.Region();
  EXPECT_TRUE(region.contains(QPoint(0, 0)));
  EXPECT_TRUE(region.contains(QPoint(14, 14)));
  EXPECT_TRUE(region.contains(QPoint(69, 64)));
  EXPECT_FALSE(region.contains(QPoint(12, 2)));  // between the two overlapping squares
  EXPECT_FALSE(region.contains(QPoint(70, 60)));
  EXPECT_EQ(region.boundingRect(), QRect(0, 0, 70, 65));

  // An empty region leaves the window as it was; ClearRegion gives it all back.
  form.SetRegion(Form::RegionOfRects({QRect(5, 5, 0, 0)}));
  EXPECT_EQ(form.Region(), region);
  form.ClearRegion();
  EXPECT_TRUE(form.Region().isEmpty());

  // A picture: transparent pixels and pixels of the key colour are cut away.
  QImage pic(8, 6, QImage::Format_ARGB32);
  pic.fill(Qt::transparent);
  for (int y = 1; y < 4; ++y)
    for (int x = 2; x < 7; ++x) pic.setPixel(x, y, qRgba(200, 10, 10, 255));
  const QRegion opaque = Form::RegionOfOpaquePixels(pic);
  EXPECT_EQ(opaque, QRegion(QRect(2, 1, 5, 3)));

  QImage keyed(8, 6, QImage::Format_RGB32);
  keyed.fill(qRgb(255, 0, 255));
  keyed.setPixel(3, 4, qRgb(0, 0, 0));
  keyed.setPixel(4, 4, qRgb(1, 2, 3));
  EXPECT_EQ(Form::RegionWithoutColour(keyed, keyed.pixel(0, 0)), QRegion(QRect(3, 4, 2, 1)));
  EXPECT_EQ(Form::RegionOfOpaquePixels(QImage(4, 3, QImage::Format_RGB32)), QRegion(0, 0, 4, 3));
}

TEST(Form, FirstActivationRunsOnceAndAgainOnlyAfterAnError) {
  FakePlatformServices fakes;
  CountingForm form("Form3");
  EXPECT_EQ(form.created, 1);
  form.failFirst = true;
  form.show();
  EXPECT_EQ(form.shows, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.firsts == 1; }, kWaitMs));
  QTest::qWait(50);  // the activation that belongs to the same show does not retry
  EXPECT_EQ(form.firsts, 1);
  EXPECT_FALSE(form.firstActivationDone());
  EXPECT_EQ(fakes.messages->errors, QStringList{"JPEG error #42"});

  // Shown again after the failure: the first-activation work runs again, then never.
  form.hide();
  form.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.firsts == 2; }, kWaitMs));
  EXPECT_TRUE(form.firstActivationDone());
  form.hide();
  form.show();
  form.activateWindow();
  QTest::qWait(20);
  EXPECT_EQ(form.firsts, 2);
  EXPECT_EQ(form.shows, 3);
}

// Whether the window system shows the window: mapped, as the X server says.
bool mapped(const QWidget& w) { return w.windowHandle() && w.windowHandle()->isVisible(); }

// A window the program places wholly outside the screens waits there shown
// but unmapped: a window manager would pull a part of it onto the screen (the
// start window at top -800, the designer bar slid up to top -63). Its show
// and first-activation work run as for any show; placed so that it reaches a
// screen (one column is enough: the palette waiting at the left edge), it is
// mapped there without a new show of the program's; placed out of sight again
// it leaves the screen at once and keeps the place the program gave it.
TEST(Form, AWindowPlacedOutOfSightIsShownWithoutBeingMapped) {
  FakePlatformServices fakes;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const struct Case {
    const char* name;
    QRect place;
    bool mapped;
  } cases[] = {
      {"above the screen, as the start window waits", QRect(-2, -800, 644, 526), false},
      {"slid up just out of sight", QRect(188, -63, 470, 56), false},
      {"left of the screen", QRect(-200, 0, 104, 600), false},
      {"below and right of the screen", QRect(screen.right() + 1, screen.bottom() + 1, 50, 40), false},
      {"one column on the screen, as the palette waits", QRect(-103, 0, 104, 600), true},
      {"its bottom row on the screen", QRect(188, -55, 470, 56), true},
      {"on the screen", QRect(10, 20, 300, 200), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingForm form("Form6");
    form.SetBorderStyle(Form::bsNone);
    const QRect place = c.place;
    form.SetBounds(place.x(), place.y(), place.width(), place.height());
    form.Show();
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.reachesScreen(), c.mapped);
    EXPECT_EQ(mapped(form), c.mapped);
    EXPECT_EQ(form.shows, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.firsts == 1; }, kWaitMs));
    EXPECT_EQ(form.geometry(), place);
  }
}

// A window whose own show and hide handlers reset what it holds (as the
// settings dialogs and the build windows do).
class HandlerCountingForm : public CountingForm {
 public:
  using CountingForm::CountingForm;
  int showEvents = 0, hideEvents = 0;

 protected:
  void showEvent(QShowEvent* e) override {
    ++showEvents;
    CountingForm::showEvent(e);
  }
  void hideEvent(QHideEvent* e) override {
    ++hideEvents;
    CountingForm::hideEvent(e);
  }
};

TEST(Form, AShownWindowMapsWhereItReachesAScreenAndLeavesItOutOfSight) {
  FakePlatformServices fakes;
  HandlerCountingForm bar("Form6");
  bar.SetBorderStyle(Form::bsNone);
  bar.SetBounds(188, -63, 470, 56);
  bar.Show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar.firsts == 1; }, kWaitMs));
  ASSERT_FALSE(mapped(bar));

  // Slid down into view, a step at a time.
  for (int top = -53; top < -5; top += 10) bar.SetTop(top);
  bar.SetTop(-5);
  // (A window manager may first tell a place of its own while it takes the window on.)
  EXPECT_TRUE(QTest::qWaitFor([&] { return mapped(bar) && bar.geometry() == QRect(188, -5, 470, 56); }, kWaitMs))
      << bar.geometry().x() << "," << bar.geometry().y();
  EXPECT_TRUE(bar.Visible());

  // Slid up out of sight: unmapped at once, at the program's place.
  bar.SetTop(-63);
  EXPECT_FALSE(mapped(bar));
  EXPECT_EQ(bar.Top(), -63);
  EXPECT_TRUE(bar.Visible());

  // Sized so that it reaches the screen, and hidden and shown out of sight.
  bar.SetBounds(188, -63, 470, 80);
  EXPECT_TRUE(QTest::qWaitFor([&] { return mapped(bar) && bar.geometry() == QRect(188, -63, 470, 80); }, kWaitMs));
  bar.Hide();
  bar.SetHeight(56);
  bar.Show();
  EXPECT_FALSE(mapped(bar));
  QTest::qWait(20);
  EXPECT_FALSE(mapped(bar));

  // Its mapping is no show of the program's: the hooks and the window's own
  // show and hide handlers ran once per Show and Hide.
  EXPECT_EQ(bar.shows, 2);
  EXPECT_EQ(bar.firsts, 1);
  EXPECT_EQ(bar.showEvents, 2);
  EXPECT_EQ(bar.hideEvents, 1);
}

TEST(Form, CloseActionDecidesWhetherTheWindowCloses) {
  FakePlatformServices fakes;
  CountingForm form("Form4");
  form.Show();
  form.closeAction = Form::caNone;
  form.Close();
  EXPECT_TRUE(form.Visible());
  form.closeAction = Form::caHide;
  form.Close();
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.closes, 2);
}

}  // namespace form_test
