// The viewer's keys (FormKeyPress, FormKeyDown, FormKeyUp) and the arrow
// scrolling timers; the bars reach them through ViewerKeys.
#include "media/viewer_keys.h"

#include <QKeyEvent>

#include "app/start_window.h"
#include "media/music_bar_window.h"
#include "media/transition_view.h"
#include "media/viewer_settings_window.h"
#include "media/viewer_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/timer.h"

namespace {

// The music keys: each presses a button of the music bar.
struct MusicKey {
  char16_t key;
  void (TForm39::*press)();
};
constexpr MusicKey kMusicKeys[] = {
    {u'4', &TForm39::FlatSpeedButton6Click},  // "<" previous song
    {u'6', &TForm39::FlatSpeedButton8Click},  // ">" next song
    {u'8', &TForm39::FlatSpeedButton5Click},  // "|<" first song
    {u'2', &TForm39::FlatSpeedButton9Click},  // ">|" last song
    {u'5', &TForm39::FlatSpeedButton7Click},  // "|>" play or pause
};

enum class When { SlideShowOn, SlideShowOff, Always };

struct PictureKey {
  char16_t key;
  When when;
  void (Tform27::*command)();
};

void toggleClearMark(Tform27* v) { v->N20->setChecked(!v->N20->isChecked()); }  // `picshow2` not written

constexpr PictureKey kPictureKeys[] = {
    {u'b', When::SlideShowOn, &Tform27::N14Click},
    {u'n', When::SlideShowOn, &Tform27::N15Click},
    {u'm', When::SlideShowOn, &Tform27::N16Click},
    {u'v', When::SlideShowOn, nullptr},  // the clear mark, for this run only
    {u'0', When::SlideShowOff, &Tform27::ToggleBestFit},
    {u'/', When::SlideShowOff, &Tform27::ToggleBestFit},
    {u'\\', When::SlideShowOff, &Tform27::N7Click},
    {u'=', When::SlideShowOff, &Tform27::N5Click},
    {u'+', When::SlideShowOff, &Tform27::N5Click},
    {u'-', When::SlideShowOff, &Tform27::N6Click},
    {u' ', When::SlideShowOff, &Tform27::N1Click},
    {u'\b', When::SlideShowOff, &Tform27::N2Click},
    {u'\r', When::Always, nullptr},   // Enter: the slide show on or off
    {u'\x1b', When::Always, &Tform27::N13Click},  // Escape: exit
};

// The arrows: (key, its scroll timer, the opposite one).
struct ArrowKey {
  int key;
  Timer* Tform27::*scroll;
  Timer* Tform27::*opposite;
};
constexpr ArrowKey kArrows[] = {
    {ViewerKeys::VK_LEFT, &Tform27::Timer5, &Tform27::Timer7},
    {ViewerKeys::VK_UP, &Tform27::Timer6, &Tform27::Timer8},
    {ViewerKeys::VK_RIGHT, &Tform27::Timer7, &Tform27::Timer5},
    {ViewerKeys::VK_DOWN, &Tform27::Timer8, &Tform27::Timer6},
};

bool viewerMode() { return Form1 && !Form1->Edit5->text().isEmpty(); }

// Arrows scroll only a picture larger than the window both ways, in drawn mode.
bool arrowsActive(const Tform27* v) {
  return v->Image1->height() > v->height() && v->Image1->width() > v->width() && !v->N8->isChecked();
}

}  // namespace

void Tform27::FormKeyPress(QChar key) {
  const char16_t c = key.unicode();
  if (viewerMode() && Form37 && Form37->XP_CheckBox1->isChecked() && Form39)
    for (const MusicKey& m : kMusicKeys)
      if (m.key == c) {
        (Form39->*m.press)();
        return;
      }
  const bool slideShow = PicShow1->isVisible();
  for (const PictureKey& k : kPictureKeys) {
    if (k.key != c) continue;
    if ((k.when == When::SlideShowOn && !slideShow) || (k.when == When::SlideShowOff && slideShow)) continue;
    if (c == u'v') {
      toggleClearMark(this);
    } else if (c == u'\r') {
      StopAutoPlay();
      if (slideShow) {
        EndSlideShow();
      } else {
        N3->setChecked(true);
        StartSlideShow();
      }
    } else {
      (this->*k.command)();
    }
    return;
  }
}

void Tform27::FormKeyDown(int key) {
  if (!arrowsActive(this)) return;
  for (const ArrowKey& a : kArrows)
    if (a.key == key) {
      Timer2->setEnabled(false);
      (this->*a.scroll)->setEnabled(true);
      (this->*a.opposite)->setEnabled(false);
    }
}

void Tform27::FormKeyUp(int key) {
  if (!arrowsActive(this)) return;
  for (const ArrowKey& a : kArrows)
    if (a.key == key) {
      (this->*a.scroll)->setEnabled(false);
      Timer2->setEnabled(true);
    }
}

// Each tick moves the picture 6 pixels towards showing more of one side;
// the last one puts its edge on the window's edge, and the repaint timer takes
// over again.
void Tform27::ScrollStep(int key) {
  for (const ArrowKey& a : kArrows) {
    if (a.key != key) continue;
    const bool horizontal = key == ViewerKeys::VK_LEFT || key == ViewerKeys::VK_RIGHT;
    const int at = horizontal ? Image1->left() : Image1->top();
    const int size = horizontal ? Image1->width() : Image1->height();
    const int window = horizontal ? width() : height();
    // Left and up bring the start of the picture in (up to 0), right and
    // down its end (up to the window's edge).
    const bool towardsStart = key == ViewerKeys::VK_LEFT || key == ViewerKeys::VK_UP;
    const bool more = towardsStart ? at < 0 : window < at + size;
    const int next = more ? at + (towardsStart ? 6 : -6) : (towardsStart ? 0 : window - size);
    if (horizontal)
      Image1->setLeft(next);
    else
      Image1->setTop(next);
    if (more) {
      DrawPicture();
    } else {
      (this->*a.scroll)->setEnabled(false);
      Timer2->setEnabled(true);
    }
  }
}

void Tform27::Timer5Timer() { ScrollStep(ViewerKeys::VK_LEFT); }
void Tform27::Timer6Timer() { ScrollStep(ViewerKeys::VK_UP); }
void Tform27::Timer7Timer() { ScrollStep(ViewerKeys::VK_RIGHT); }
void Tform27::Timer8Timer() { ScrollStep(ViewerKeys::VK_DOWN); }

namespace ViewerKeys {

QChar character(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(u'\r');
    case Qt::Key_Escape: return QChar(u'\x1b');
    case Qt::Key_Backspace: return QChar(u'\b');
    default: break;
  }
  const QString text = event->text();
  return text.size() == 1 ? text.at(0) : QChar();
}

int virtualKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    default: return 0;
  }
}

bool keyPressEvent(QKeyEvent* event) {
  Tform27* viewer = Form27;
  if (!viewer) return false;
  if (const int vk = virtualKey(event)) {
    guard([&] { viewer->FormKeyDown(vk); });
    return true;
  }
  const QChar c = character(event);
  if (c.isNull()) return false;
  guard([&] { viewer->FormKeyPress(c); });
  return true;
}

bool keyReleaseEvent(QKeyEvent* event) {
  Tform27* viewer = Form27;
  if (!viewer) return false;
  // A held key repeats as release and press pairs: only the last release counts.
  if (event->isAutoRepeat()) return true;
  if (const int vk = virtualKey(event)) {
    guard([&] { viewer->FormKeyUp(vk); });
    return true;
  }
  return false;
}

}  // namespace ViewerKeys
