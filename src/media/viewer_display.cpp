// The viewer's picture: loading by kind, the two display modes, centring and
// repainting, the hand cursors, auto play's stop and the hand-over to the
// picture manager.
#include <QCursor>
#include <QFile>
#include <QHash>
#include <QPixmap>
#include <QTimer>
#include <QtEndian>

#include "album_files/album_path.h"
#include "album_files/picture_files.h"
#include "app/start_state.h"
#include "app/start_window.h"
#include "media/folder_picture_list.h"
#include "media/lyrics_bar_window.h"
#include "media/music_bar_window.h"
#include "media/picture_manager_window.h"
#include "media/ptt_picture.h"
#include "media/song_bar_window.h"
#include "media/transition_view.h"
#include "media/viewer_bar_window.h"
#include "media/viewer_pictures.h"
#include "media/viewer_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/pictures.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "player/picture_browser.h"

namespace {

bool kindIs(const QString& kind, const char* name) { return kind.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

bool viewerMode() { return Form1 && !Form1->Edit5->text().isEmpty(); }

// A cursor file ("hand1.cur"): the picture through the icon reader, the hot
// spot from the file's first entry. Null when the file is missing, unreadable
// or damaged.
QCursor cursorFromFile(const QString& path) {
  QByteArray data;
  QImage image;
  try {
    data = readPictureFile(path);
    image = decodePicture(data, QStringLiteral("ico")).image;  // the icon reader, after the icon checks
  } catch (const Error&) {
    return {};
  }
  if (image.isNull()) return {};
  int hotX = 0, hotY = 0;
  const auto* d = reinterpret_cast<const uchar*>(data.constData());
  if (data.size() >= 22 && qFromLittleEndian<quint16>(d + 2) == 2) {  // a cursor resource
    hotX = qFromLittleEndian<quint16>(d + 10);
    hotY = qFromLittleEndian<quint16>(d + 12);
  }
  return QCursor(QPixmap::fromImage(image), qBound(0, hotX, image.width() - 1), qBound(0, hotY, image.height() - 1));
}

// The windows whose cursor the hand replaces: the viewer and its bars.
QList<QWidget*> handWindows(Tform27* viewer) {
  QList<QWidget*> out{viewer};
  for (QWidget* w : std::initializer_list<QWidget*>{Form38, Form39, Form40, Form46})
    if (w) out << w;
  return out;
}

}  // namespace

bool Tform27::BestFitMode() const { return N8->isChecked(); }

bool Tform27::AutoPlayOn() const { return Timer4->enabled(); }

bool Tform27::SlideShowOn() const { return PicShow1->isVisible(); }

// ---- loading

void Tform27::LoadViewerPicture(const QString& path, int targets) {
  const QString kind = path.right(3);
  PictureExt = kind;
  PicturePathLength = int(path.size());
  // The viewer started on a picture of another kind (a PNG, a GIF) reads it
  // by its content, so that it shows or says what is wrong with it.
  const bool other = !kindIs(kind, "jpg") && !kindIs(kind, "bmp") && !kindIs(kind, "ptt");
  if (kindIs(kind, "jpg") || kindIs(kind, "bmp") || (other && viewerMode())) {
    // A transition without stretching shows the centre of a large picture
    // at its own scale. Drawn, a new picture shows at its own size, centred:
    // a large JPEG decodes the part on the screen first, then its screen
    // decode (what best fit, a zoom out or a drag past that part show).
    const bool centreCrop = targets == TargetPicShow1 && !PicShow1->Stretch();
    const bool actualSize = (targets & TargetImage1) && !BestFitMode();
    const ViewerPictures::Decoded d = pictures_->screenPicture(
        path, size(),
        centreCrop ? ViewerPictures::Layout::CentreCrop
                   : actualSize ? ViewerPictures::Layout::ActualSize : ViewerPictures::Layout::Fit);
    if (d.layout == ViewerPictures::Layout::ActualSize) {
      ShowPartFirst(d, targets & TargetPicShow1);
    } else {
      if (targets & TargetImage1) {
        SetShownPicture(d.image, d.ownSize, d.isFull() ? d.image : QImage());
        if (!d.isFull()) {
          source_ = d;
          pendingPart_ = true;
        }
      }
      if (targets & TargetPicShow1)
        PicShow1->setPicture(d.image, d.layout == ViewerPictures::Layout::Fit ? d.ownSize : d.image.size());
    }
  } else if (kindIs(kind, "ptt")) {
    QImage decoded;
    const auto progress = [this](int line) { Label3->setCaption(QString::number(line)); };
    if (!PttPicture::ReadPttPicture(path, decoded, progress, AlbumFile::Place::Chosen)) return;
    WorkBitmap1 = decoded;
    if (targets & TargetImage1) SetShownPicture(decoded, decoded.size(), decoded);
    if (targets & TargetPicShow1) PicShow1->setPicture(decoded);
  } else {
    return;  // another kind loads nothing
  }
  if (viewerMode()) pendingPreload_ = true;
  ScheduleBackground();
}

// The decodes that are not needed for the picture's first frame (the part
// drawn larger than the screen decode, the next picture of the folder) start
// once that frame is drawn, so that they never hold it up; at the latest
// after kBackgroundDelayMs (a window that is not painted).
void Tform27::ScheduleBackground() {
  if (!pendingPart_ && !pendingScreen_ && !pendingPreload_) return;
  backgroundAfterPaint_ = true;
  if (!backgroundTimer_) {
    backgroundTimer_ = new QTimer(this);
    backgroundTimer_->setSingleShot(true);
    backgroundTimer_->setInterval(kBackgroundDelayMs);
    connect(backgroundTimer_, &QTimer::timeout, this, [this] { guard([this] { StartBackground(); }); });
  }
  backgroundTimer_->start();
}

// The part on the screen first, then the next picture, then the screen
// decode of a picture shown from its part, one after the other (one worker):
// their peaks never add up. The next picture goes before the screen decode:
// a step waits for no decode but its own picture's, while best fit, a zoom
// out or a drag past the part take the screen decode at once when they come
// before it (NeedScreenDecode).
void Tform27::StartBackground() {
  backgroundAfterPaint_ = false;
  if (backgroundTimer_) backgroundTimer_->stop();
  if (pendingPart_) {
    pendingPart_ = false;
    RequestPart();
  }
  if (pendingPreload_) {
    pendingPreload_ = false;
    PreloadNext();
  }
  if (pendingScreen_) {
    pendingScreen_ = false;
    if (ScreenAwaited()) screenTicket_ = pictures_->decodeScreen(*source_, size());
  }
}

void Tform27::SetShownPicture(const QImage& screen, QSize own, const QImage& full) {
  pictures_->dropPart();
  pictures_->dropScreen();
  screenTicket_ = 0;
  screenAwaited_ = false;
  pendingScreen_ = false;
  picShowAwaits_ = false;
  partTicket_ = 0;
  partAgain_ = false;
  partFailed_ = false;
  part_.reset();
  source_.reset();
  pendingPart_ = false;
  Picture p;
  if (!screen.isNull()) {
    p.kind = Picture::Bitmap;
    p.size = own;
    p.image = screen;
  }
  Image1->setPicture(p);
  screenKey_ = screen.cacheKey();
  full_ = full;
}

// Image1 takes the picture's own size and no pixels yet: the part on the
// screen is drawn, and the screen decode follows on the worker (PicShow1
// takes it too when `picShow`).
void Tform27::ShowPartFirst(const ViewerPictures::Decoded& d, bool picShow) {
  SetShownPicture(QImage(), QSize(), QImage());
  Picture p;
  p.kind = Picture::Bitmap;
  p.size = d.ownSize;
  Image1->setPicture(p);
  screenKey_ = 0;
  source_ = d;
  source_->image = QImage();
  part_ = ViewerPictures::Part{d.partRect, d.image};
  screenAwaited_ = true;
  pendingScreen_ = true;
  picShowAwaits_ = picShow;
}

void Tform27::ScreenReady(quint64 ticket) {
  if (ticket == 0 || ticket != screenTicket_) return;
  screenTicket_ = 0;
  std::optional<ViewerPictures::Decoded> screen = pictures_->takeScreen();
  if (screen && ScreenAwaited()) TakeScreenDecode(*screen);
}

// The screen decode for Image1 and PicShow1 when it decoded. A picture damaged
// past the part shown says so, as when it is opened; the part stays.
void Tform27::TakeScreenDecode(const ViewerPictures::Decoded& screen) {
  screenAwaited_ = false;
  pendingScreen_ = false;
  screenTicket_ = 0;
  if (screen.image.isNull()) {
    picShowAwaits_ = false;
    // Late: said in a box that stops nothing (a slide show goes on).
    if (!screen.error.isEmpty()) Services::messages().showErrorAside(screen.error);
    return;
  }
  Picture p;
  p.kind = Picture::Bitmap;
  p.size = source_->ownSize;
  p.image = screen.image;
  Image1->setPicture(p);
  screenKey_ = screen.image.cacheKey();
  if (picShowAwaits_) PicShow1->setPicture(screen.image, source_->ownSize);
  picShowAwaits_ = false;
  if (drawn_) update();
}

bool Tform27::ScreenAwaited() const {
  // (a picture the album hands over in its place has pixels)
  return screenAwaited_ && source_ && Image1->picture().image.isNull();
}

void Tform27::NeedScreenDecode() {
  if (ScreenAwaited()) TakeScreenDecode(pictures_->screenNow(*source_, size()));
}

bool Tform27::PartCoversWindow() const {
  const ViewerPictures::Part* part = DrawnPart();
  if (!part) return false;
  const QRect visible = ViewerDrawRect & rect();
  return visible.isEmpty() ||
         part->rect.contains(ViewerPictures::partFor(source_->ownSize, ViewerDrawRect, visible, false).needed);
}

namespace {
// The size a part of `rect` (inside a picture of `own` pixels) is delivered at
// for `scale`.
QSize deliveredSize(QRect rect, QSize own, double scale) {
  const QSize inside = (rect & QRect(QPoint(), own)).size();
  if (scale >= 1) return inside;
  return QSize(std::max(1, int(std::lround(inside.width() * scale))),
               std::max(1, int(std::lround(inside.height() * scale))));
}

// Whether a decode of `rect` (its own scale when empty) is a part at `scale`.
bool atScale(const ViewerPictures::Part& part, QSize own, double scale) {
  const QSize want = deliveredSize(part.rect, own, scale);
  return std::abs(part.image.width() - want.width()) <= 1 && std::abs(part.image.height() - want.height()) <= 1;
}
}  // namespace

const ViewerPictures::Part* Tform27::DrawnPart() const {
  if (!part_ || !source_ || !full_.isNull() || ViewerDrawRect.isEmpty()) return nullptr;
  const QSize own = source_->ownSize;
  const double scale = std::min(1.0, std::max(double(ViewerDrawRect.width()) / own.width(),
                                               double(ViewerDrawRect.height()) / own.height()));
  return atScale(*part_, own, scale) ? &*part_ : nullptr;
}

void Tform27::RequestPart() {
  if (!source_ || !full_.isNull() || backgroundAfterPaint_ || pendingPart_ || partFailed_) return;
  if (!drawn_ || Image1->isVisible()) return;  // best fit shows the screen decode at its size
  const QSize own = source_->ownSize;
  const QImage& screen = Image1->picture().image;
  const QRect target = ViewerDrawRect;
  const QRect visible = target & rect();
  if (own.isEmpty() || visible.isEmpty() || screen.cacheKey() != screenKey_) return;
  if (screen.width() >= target.width() && screen.height() >= target.height()) return;  // enough pixels
  // A JPEG decodes the part alone; the other readers decode the whole picture
  // for any part of it: that is decoded once and kept.
  const bool jpeg = source_->jpeg;
  ViewerPictures::WantedPart w = ViewerPictures::partFor(own, target, visible, jpeg);
  if (!jpeg) w = {QRect(QPoint(), own), QRect(QPoint(), own), 1.0};
  if (part_ && atScale(*part_, own, w.scale) && part_->rect.contains(w.needed)) return;
  if (pictures_->partPending()) {
    partAgain_ = true;
    return;
  }
  partTicket_ = pictures_->decodePart(*source_, w.rect, w.scale >= 1 ? QSize() : deliveredSize(w.rect, own, w.scale));
}

void Tform27::PartReady(quint64 ticket) {
  if (ticket == 0 || ticket != partTicket_) return;
  partTicket_ = 0;
  std::optional<ViewerPictures::Part> part = pictures_->takePart();
  if (!source_ || Image1->picture().image.cacheKey() != screenKey_) return;
  if (!part) {
    partFailed_ = true;  // too large or damaged after all: the screen decode stays
    return;
  }
  const QSize own = source_->ownSize;
  if (part->rect == QRect(QPoint(), own) && part->image.size() == own) {
    full_ = part->image;
    part_.reset();
    if (PicShow1->picture().cacheKey() == screenKey_) PicShow1->setPicture(full_);
  } else {
    part_ = std::move(part);
  }
  if (drawn_) update();
  if (partAgain_) {
    partAgain_ = false;
    RequestPart();
  }
}

void Tform27::PreloadNext() {
  const int n = FileListBox1->count();
  if (n == 0) return;
  int next = ViewerFileIndex + 1;
  if (next > n - 1 || next < 0) next = 0;
  const QString path = FileListBox1->path(next);
  const QString kind = path.right(3);
  if (!kindIs(kind, "jpg") && !kindIs(kind, "bmp")) {
    pictures_->dropPreload();
    return;
  }
  // Decoded as LoadViewerPicture will ask for it.
  const bool slide = PicShow1->isVisible();
  pictures_->preload(path, size(),
                     slide ? (PicShow1->Stretch() ? ViewerPictures::Layout::Fit : ViewerPictures::Layout::CentreCrop)
                           : BestFitMode() ? ViewerPictures::Layout::Fit : ViewerPictures::Layout::ActualSize);
}

void Tform27::GiveTransitionTheCentre() {
  if (!part_ || !source_ || PicShow1->picture().cacheKey() != screenKey_ || PicShow1->Stretch()) return;
  // Without stretching a transition shows the centre at its own scale.
  const QSize own = source_->ownSize;
  const QRect centre(QPoint((own.width() - std::min(own.width(), width())) / 2,
                            (own.height() - std::min(own.height(), height())) / 2),
                     own.boundedTo(size()));
  if (part_->rect.contains(centre) && atScale(*part_, own, 1.0))
    PicShow1->setPicture(part_->image.copy(centre.translated(-part_->rect.topLeft())), centre.size());
}

QImage Tform27::ShownBitmap() {
  const QImage shown = Image1->picture().image;
  // Handed over whole by the album (a picture shown from its part first has
  // no screen decode yet).
  if (!ScreenAwaited() && (shown.isNull() || shown.cacheKey() != screenKey_)) return shown;
  if (!full_.isNull() || !source_) return full_.isNull() ? shown : full_;
  full_ = ViewerPictures::decodeWhole(*source_);
  pictures_->dropPart();
  partTicket_ = 0;
  part_.reset();
  return full_;
}

QImage Tform27::DrawnBitmap() const {
  const QImage& shown = Image1->picture().image;
  if (shown.cacheKey() == screenKey_ && !full_.isNull() &&
      (ViewerDrawRect.width() > shown.width() || ViewerDrawRect.height() > shown.height()))
    return full_;
  return shown;
}

// ---- display

void Tform27::Timer1Timer() {
  if (BestFitMode()) return;
  Image1->hide();
  Image1->setAutoSize(true);
  CentrePicture();
  DrawPicture();
  Timer2->setEnabled(true);
  Timer1->setEnabled(false);
}

void Tform27::Timer2Timer() { DrawPicture(); }

void Tform27::WipeViewer() {
  Image2->show();
  Image2->hide();
  drawn_ = false;
  update();
}

void Tform27::CentrePicture() {
  Image1->setLeft(roundHalfEven(width() / 2.0 - Image1->width() / 2.0));
  Image1->setTop(roundHalfEven(height() / 2.0 - Image1->height() / 2.0));
}

void Tform27::DrawPicture() {
  ViewerDrawRect = Image1->geometry();
  // Drawn past the part decoded first, or at another scale: the screen
  // decode is needed now (unless the whole picture is known).
  if (ScreenAwaited() && full_.isNull() && !PartCoversWindow()) NeedScreenDecode();
  const bool wasDrawn = drawn_;
  drawn_ = true;
  // Only a change of the rectangle or of the picture needs a repaint.
  if (!wasDrawn || ViewerDrawRect != paintedRect_ || DrawnBitmap().cacheKey() != paintedKey_) update();
  RequestPart();
}

void Tform27::ShowActualSize() {
  WipeViewer();
  Image1->setAlign(Align::None);
  Image1->hide();
  Image1->setAutoSize(true);
  CentrePicture();
  Timer2->setEnabled(true);
}

void Tform27::ShowBestFit() {
  NeedScreenDecode();
  Timer2->setEnabled(false);
  Image1->setAlign(Align::Client);
  Image1->setProportional(true);
  Image1->show();
}

void Tform27::ReleaseAutoSize() {
  if (BestFitMode()) return;
  Image1->setAlign(Align::None);
  Timer2->setEnabled(false);
  Image1->setAutoSize(true);
}

void Tform27::AfterStep() {
  if (Image1->isHidden()) WipeViewer();
  Timer1->setEnabled(true);
}

// ---- cursors

void Tform27::SetHandCursor(bool closed) {
  const QString stored = closed ? QStringLiteral("\\hand2.cur") : QStringLiteral("\\hand1.cur");
  QCursor cursor(closed ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
  if (Form1 && AlbumPath::fileExists(Form1->Edit4->text(), stored)) {
    const QCursor fromFile = cursorFromFile(AlbumPath::resolve(Form1->Edit4->text(), stored));
    if (!fromFile.pixmap().isNull()) cursor = fromFile;
  }
  for (QWidget* w : handWindows(this)) w->setCursor(cursor);
}

void Tform27::RestoreSystemCursors() {
  for (QWidget* w : handWindows(this)) w->unsetCursor();
}

// ---- auto play and the picture manager

void Tform27::StopAutoPlay() {
  if (Form38) Form38->FlatSpeedButton7->setCaption(QStringLiteral("|>"));
  Timer4->setEnabled(false);
  N27->setChecked(false);
}

void Tform27::HandOverToManager() {
  MusicBarWasVisible = Form39 && Form39->isVisible();
  ControlBarWasVisible = Form38 && Form38->isVisible();
  RestoreSystemCursors();
  if (Form42) Form42->Show();
  for (Form* bar : std::initializer_list<Form*>{Form38, Form39, Form40})
    if (bar) bar->Hide();
  Hide();
}
