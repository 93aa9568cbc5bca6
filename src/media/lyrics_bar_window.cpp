/*
 * Shows timed lyrics in a narrow bar that floats over the viewer. Button1Click() loads the lines,
 * rewinds the shared clock and starts Timer1; each tick moves the clock on, compares its text with
 * the start of the waiting line and, on a match, shows that line and resizes and centres the bar.
 * The tick then also settles the bar's top from which of Form27 and Form37 is visible.
 */
#include "media/lyrics_bar_window.h"

#include <QPushButton>

#include "app/decoration_window.h"
#include "media/lyrics_clock.h"
#include "media/lyrics_file.h"
#include "media/lyrics_maker_window.h"
#include "media/viewer_bar_window.h"
#include "media/viewer_keys.h"
#include "media/viewer_music.h"
#include "media/viewer_settings_window.h"
#include "media/viewer_window.h"
#include "platform/error.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "platform/shape.h"
#include "platform/timer.h"
#include "platform/vcl_font.h"
#include "project/placement.h"

TForm46* Form46 = nullptr;
int LyricsLineCount = 0;
int LyricsLineIndex = 0;
int LyricsScreenWidth = 0;

namespace {
constexpr int kAboveTheScreen = -88;
constexpr int kClockTextLength = 7;  // "[MM:SS]"
bool visible(const QWidget* w) { return w && w->isVisible(); }
int overControlBar() { return (Form38 ? Form38->Top() : 0) - 30; }
}  // namespace

TForm46::TForm46(QWidget* parent) : Form("Form46", parent) {
  SetCaption(QStringLiteral("歌词显示条"));
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetFloatsOver(Form27);  // above the full-screen viewer, under a window manager too
  SetClientWidth(286);
  SetClientHeight(25);
  SetTop(kAboveTheScreen);
  const VclFont font;  // "宋体", 13 pixels high
  setFont(font.toQFont());
  Shape1 = new Shape(this, QStringLiteral("Shape1"));
  Shape1->setBounds(0, 0, 286, 25);
  Shape1->setBrushColor(16775159);
  Label1 = new Label(this, QStringLiteral("Label1"));
  Label1->setFontProps(font);
  Label1->setTransparent(true);
  Label1->move(8, 6);
  Label1->setCaption(QStringLiteral("歌词显示..."));
  Label1->hide();
  Memo1 = new Memo(this, QStringLiteral("Memo1"));
  Memo1->hide();
  Button1 = new QPushButton(QStringLiteral("歌词显示"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->hide();
  connect(Button1, &QPushButton::clicked, this, guarded([this](auto&&...) { Button1Click(); }));
  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  Timer1->setEnabled(false);
  Timer1->setInterval(1000);
  Timer1->setOnTimer([this] { Timer1Timer(); });
  FormCreate();
}

void TForm46::Button1Click() {
  // The path "try" marks a test run from Form45's memo. read() may throw, so it comes before any
  // field is changed.
  const QStringList lines = LyricsPath != QLatin1String("try") ? LyricsFile::read(LyricsPath)
                                                               : Form45->Memo1->lines();
  Memo1->setLines(lines);
  LyricsLineCount = int(lines.size());
  LyricsLineIndex = 0;
  MakerLineIndex = 0;
  // One second before zero, so the first tick gives [00:00] and a line stamped with it can match.
  LyricsClockSeconds = -1;
  LyricsClockMinutes = 0;
  if (LyricsLineCount > 0) Timer1->setEnabled(true);
}

void TForm46::Timer1Timer() {
  if (LyricsLineIndex < LyricsLineCount) {
    LyricsClock::tick();
    const QString clock = LyricsClock::text();
    if (visible(Form45)) Form45->Label2->setCaption(clock);
    const QStringList lines = Memo1->lines();
    const QString line = LyricsLineIndex < lines.size() ? lines.at(LyricsLineIndex) : QString();
    // At most one line is taken per tick, so stamps must rise by a second or more: after [00:05]
    // matched, the clock next reads [00:06], and a following line must not be earlier than that.
    if (line.left(kClockTextLength) == clock) {
      Label1->show();
      Label1->setCaption(line.mid(kClockTextLength));
      Shape1->setWidth(Label1->width() + 16);
      SetClientWidth(Shape1->width());
      // Example: a screen 1024 wide and a bar 286 wide give 512 - 143 = 369. The divisions are
      // done in floating point so that odd widths are rounded once, at the end.
      SetLeft(RoundHalfEven(LyricsScreenWidth / 2.0 - Width() / 2.0));
      if (Top() < 0) {
        if (visible(Form27)) SetTop(overControlBar());
        if (visible(Form37)) SetTop(5);
      }
      ++LyricsLineIndex;
    }
  } else {
    // The tick after the last line stops the clock; that line stays on view until the bar closes.
    Timer1->setEnabled(false);
  }
  const bool settingsShown = visible(Form37);
  if (!visible(Form27) && !settingsShown)
    SetTop(kAboveTheScreen);
  else if (!settingsShown)
    SetTop(overControlBar());
}

void TForm46::FormShow() { LyricsScreenWidth = ScreenSizeFromDecorationWindow().width(); }

void TForm46::FormActivate() { LyricsScreenWidth = ScreenSizeFromDecorationWindow().width(); }

void TForm46::FormClose(TCloseAction&) {
  Timer1->setEnabled(false);
  Label1->hide();
  SetTop(kAboveTheScreen);
}

void TForm46::keyPressEvent(QKeyEvent* event) {
  if (!ViewerKeys::keyPressEvent(event)) Form::keyPressEvent(event);
}

void TForm46::keyReleaseEvent(QKeyEvent* event) {
  if (!ViewerKeys::keyReleaseEvent(event)) Form::keyReleaseEvent(event);
}
