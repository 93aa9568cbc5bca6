/*
 * Sets up the song name strip and its one-shot hide timer, which is left off here. Timer expiry
 * and closing are separate paths: the first only hides this strip, the second also closes Form39.
 * Key events go to ViewerKeys first and reach the base form only when it reports them unhandled.
 */
#include "media/song_bar_window.h"

#include "media/music_bar_window.h"
#include "media/viewer_keys.h"
#include "media/viewer_window.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "platform/timer.h"
#include "platform/vcl_font.h"

TForm40* Form40 = nullptr;

TForm40::TForm40(QWidget* parent) : Form("Form40", parent) {
  SetCaption(QStringLiteral("歌曲名称"));
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetFloatsOverFullScreen(Form27);  // above the full-screen viewer, under a window manager too
  SetAlphaBlend(true);
  SetAlphaBlendValue(180);
  SetColor(16773360);
  SetClientWidth(162);
  SetClientHeight(19);
  const VclFont font;  // "宋体", 13 pixels high
  setFont(font.toQFont());
  Shape1 = new Shape(this, QStringLiteral("Shape1"));
  Shape1->setBounds(0, 0, 162, 19);
  Label1 = new Label(this, QStringLiteral("Label1"));
  Label1->setFontProps(font);
  Label1->setTransparent(true);
  Label1->move(3, 3);
  Label1->setCaption(QStringLiteral("歌曲名称..."));
  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  Timer1->setEnabled(false);
  Timer1->setInterval(3000);
  Timer1->setOnTimer([this] { Timer1Timer(); });
  FormCreate();
}

// Hides instead of closing, since FormClose would take Form39 down too. Disabling the timer makes
// it fire once per start.
void TForm40::Timer1Timer() {
  Hide();
  Timer1->setEnabled(false);
}

void TForm40::FormClose(TCloseAction&) {
  if (Form39) Form39->Close();
}

void TForm40::resizeEvent(QResizeEvent* event) {
  Form::resizeEvent(event);
  // Shape1 is still null while the constructor sets the client size, hence the test.
  if (Shape1) Shape1->setBounds(0, 0, width(), height());
}

void TForm40::keyPressEvent(QKeyEvent* event) {
  if (!ViewerKeys::keyPressEvent(event)) Form::keyPressEvent(event);
}

void TForm40::keyReleaseEvent(QKeyEvent* event) {
  if (!ViewerKeys::keyReleaseEvent(event)) Form::keyReleaseEvent(event);
}
