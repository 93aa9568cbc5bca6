/*
 * Builds the bar from one table whose rows tie a button's member, look and click method together,
 * then passes what the user does on to the viewer. Clicks go through the row's method to Form27,
 * which must exist by then; keys go to ViewerKeys first. The minimise button alone acts on the
 * application's windows without using Form27.
 */
#include "media/viewer_bar_window.h"

#include <QApplication>
#include <QKeyEvent>

#include "media/viewer_keys.h"
#include "media/viewer_window.h"
#include "platform/error.h"
#include "platform/speed_button.h"

// Null until assigned elsewhere, as the constructor does not set it; the viewer tests it before
// use.
TForm38* Form38 = nullptr;

namespace {
// The buttons from left to right: (member, name, caption, left, width, handler).
struct BarButton {
  SpeedButton* TForm38::*button;
  const char* name;
  const char* caption;
  int left;
  int width;
  void (TForm38::*click)();
};
// Each button starts on the last pixel column of the one before, so neighbours share a border: 0 +
// 57 - 1 = 56, 56 + 57 - 1 = 112. A changed width moves every later left.
const BarButton kButtons[] = {
    {&TForm38::FlatSpeedButton10, "FlatSpeedButton10", "最小化", 0, 57, &TForm38::FlatSpeedButton10Click},
    {&TForm38::FlatSpeedButton1, "FlatSpeedButton1", "放大", 56, 57, &TForm38::FlatSpeedButton1Click},
    {&TForm38::FlatSpeedButton2, "FlatSpeedButton2", "缩小", 112, 57, &TForm38::FlatSpeedButton2Click},
    {&TForm38::FlatSpeedButton3, "FlatSpeedButton3", "实际大小", 168, 73, &TForm38::FlatSpeedButton3Click},
    {&TForm38::FlatSpeedButton4, "FlatSpeedButton4", "最适合缩放", 240, 73, &TForm38::FlatSpeedButton4Click},
    {&TForm38::FlatSpeedButton5, "FlatSpeedButton5", "|<", 312, 41, &TForm38::FlatSpeedButton5Click},
    {&TForm38::FlatSpeedButton6, "FlatSpeedButton6", "<", 352, 41, &TForm38::FlatSpeedButton6Click},
    {&TForm38::FlatSpeedButton7, "FlatSpeedButton7", "|>", 392, 41, &TForm38::FlatSpeedButton7Click},
    {&TForm38::FlatSpeedButton8, "FlatSpeedButton8", ">", 432, 41, &TForm38::FlatSpeedButton8Click},
    {&TForm38::FlatSpeedButton9, "FlatSpeedButton9", ">|", 472, 41, &TForm38::FlatSpeedButton9Click},
};
constexpr int kButtonHeight = 25;
}  // namespace

TForm38::TForm38(QWidget* parent) : Form("Form38", parent) {
  SetCaption(QStringLiteral("控制栏"));
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetFloatsOverFullScreen(Form27);  // above the full-screen viewer, under a window manager too
  SetAlphaBlend(true);
  SetAlphaBlendValue(180);
  // The right edge of the last button, 472 + 41; it has to follow the table.
  SetClientWidth(513);
  SetClientHeight(25);
  const VclFont font;  // "宋体", 13 pixels high
  setFont(font.toQFont());
  for (const BarButton& b : kButtons) {
    auto* button = new SpeedButton(this, QString::fromLatin1(b.name));
    button->setCaption(QString::fromUtf8(b.caption));
    button->setFlat(true);
    button->setFontProps(font);
    button->setBounds(b.left, 0, b.width, kButtonHeight);
    const auto click = b.click;
    connect(button, &SpeedButton::clicked, this, [this, click] { guard([&] { (this->*click)(); }); });
    // Stored in the member the row names, since the viewer changes the caption of FlatSpeedButton7
    // through it. All ten are set before FormCreate() runs.
    this->*b.button = button;
  }
  FormCreate();
}

void TForm38::FlatSpeedButton1Click() { Form27->N5Click(); }
void TForm38::FlatSpeedButton2Click() { Form27->N6Click(); }
void TForm38::FlatSpeedButton3Click() { Form27->N7Click(); }
void TForm38::FlatSpeedButton4Click() { Form27->ToggleBestFit(); }
// The flag picks the end: false for the first, true for the last.
void TForm38::FlatSpeedButton5Click() { Form27->ShowFirstOrLast(false); }
void TForm38::FlatSpeedButton6Click() { Form27->N2Click(); }
void TForm38::FlatSpeedButton7Click() { Form27->ToggleAutoPlay(); }
void TForm38::FlatSpeedButton8Click() { Form27->N1Click(); }
void TForm38::FlatSpeedButton9Click() { Form27->ShowFirstOrLast(true); }

// Minimises the whole program, not only the bar.
void TForm38::FlatSpeedButton10Click() {
  // Hidden windows are passed over, because showMinimized() would also make them visible.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isWindow()) w->showMinimized();
}

void TForm38::keyPressEvent(QKeyEvent* event) {
  // The form sees a key only when ViewerKeys returns false, so one press is not handled twice;
  // releases follow the same order.
  if (!ViewerKeys::keyPressEvent(event)) Form::keyPressEvent(event);
}

void TForm38::keyReleaseEvent(QKeyEvent* event) {
  if (!ViewerKeys::keyReleaseEvent(event)) Form::keyReleaseEvent(event);
}
