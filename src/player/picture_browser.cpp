/*
 * Loads the file named in Edit6, shows it in the main window's browser and the small browser, and
 * may pass it on to the viewer. load sizes the panel, decodes by extension, fits whatever Image62
 * then holds and ends in viewerStep. Those two share PictureExt and the Work images, so the
 * extension must be set before the viewer step. clipRect works from the bounds load last gave
 * Shape7 and therefore follows the latest successful fit.
 */
#include "player/picture_browser.h"

#include <QFileInfo>
#include <cmath>

#include "album_files/ini_file.h"
#include "album_files/picture_files.h"
#include "app/start_state.h"
#include "media/ptt_picture.h"
#include "media/small_browser_window.h"
#include "media/transition_view.h"
#include "media/viewer_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "player/play_errors.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

// Set before decoding, so it names the last path tried even when that picture failed. The case is
// kept as typed; compare it through kindIs.
QString PictureExt;
int PicturePathLength = 0;
// Both extents change only when fit succeeds and are 0 until then, so a ratio of them needs a
// check for zero.
int BrowserShownExtent = 0;
int BrowserNaturalExtent = 0;

namespace {
QSize browserNaturalSize;
// The largest panel side taken from [picshell] (the file is untrusted).
constexpr int kMaxPanelSide = 16384;

bool kindIs(const QString& ext, const char* kind) {
  return ext.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0;
}

// Form22 gets the same picture because clipRect takes the natural height from that copy while the
// shown size comes from the main window.
void showInBrowser(TForm3& form, const Picture& picture) {
  if (form.Image62) form.Image62->setPicture(picture);
  if (Form22 && Form22->Image1) Form22->Image1->setPicture(picture);
}

void showInBrowser(TForm3& form, const QImage& image) {
  if (form.Image62) form.Image62->setPicture(image);
  if (Form22 && Form22->Image1) Form22->Image1->setPicture(image);
}

// The picture of a file by the kind its name's last three characters give.
Picture decodeAs(const QString& path, const char* kind) {
  return decodePicture(readPictureFile(path), QString::fromLatin1(kind));
}
}  // namespace

int roundHalfEven(double value) {
  const double r = std::nearbyint(value);  // the default rounding mode: halves to even
  // The test is negated so that NaN, which fails both comparisons, is caught too and gives
  // INT_MIN. Converting an out-of-range double to int would be undefined.
  if (!(r > -2147483648.0 && r < 2147483647.0)) return r > 0 ? INT_MAX : INT_MIN;
  return int(r);
}

QSize PictureBrowser::naturalSize() { return browserNaturalSize; }

// The longer side of the picture takes the panel's side and the other is scaled by the same ratio.
// A 400x300 picture in a 280x280 panel gets width 280, height 300 / (400 / 280) = 210, top 35 and
// left 0, with extents 280 shown and 400 natural.
bool PictureBrowser::fit(QSize natural, QSize panel, Fit& result) {
  const double w = natural.width();
  const double h = natural.height();
  if (w <= 0 || h <= 0) return false;
  int width, height;
  if (h >= w) {
    height = panel.height();
    width = roundHalfEven(w / (h / panel.height()));
    result.shownExtent = height;
    result.naturalExtent = int(h);
  } else {
    height = roundHalfEven(h / (w / panel.width()));
    width = panel.width();
    result.shownExtent = width;
    result.naturalExtent = int(w);
  }
  // Halving in floating point keeps the half for the rounding: panel 280 and height 211 give 34.5,
  // which becomes 34.
  const int top = roundHalfEven(panel.height() / 2.0 - height / 2.0);
  const int left = roundHalfEven(panel.width() / 2.0 - width / 2.0);
  result.picture = QRect(left, top, width, height);
  return true;
}

void PictureBrowser::load(TForm3& form) {
  if (!form.Panel1 || !form.Image62 || !form.Edit6) return;
  const IniFile& project = projectIni();
  // The panel must have its size before the fit below, which measures it.
  form.Panel1->setWidth(qBound(0, project.ReadInteger("picshell", "width", 280), kMaxPanelSide));
  form.Panel1->setHeight(qBound(0, project.ReadInteger("picshell", "height", 280), kMaxPanelSide));

  const QString path = form.Edit6->text();
  PictureExt = path.right(3);
  PicturePathLength = int(path.size());
  bool read = false;
  // A picture that cannot be read or decoded is said (aside in play) and the
  // browser keeps what it showed; the click goes on.
  try {
    // An extension other than these three decodes nothing and gives no message; read stays false
    // and the old picture is fitted again.
    if (kindIs(PictureExt, "jpg")) {
      const Picture picture = decodeAs(path, "jpg");
      // viewerStep takes a jpg from WorkBitmap2 and a ptt from WorkBitmap1, so these must be set
      // before it runs.
      WorkJpeg1 = picture.image;
      WorkBitmap2 = picture.image;
      showInBrowser(form, picture);
      read = true;
    } else if (kindIs(PictureExt, "bmp")) {
      showInBrowser(form, decodeAs(path, "bmp"));
      read = true;
    } else if (kindIs(PictureExt, "ptt")) {
      QImage decoded;
      const auto progress = [](int line) {
        if (Form27 && Form27->Label3) Form27->Label3->setCaption(QString::number(line));
      };
      if (PttPicture::ReadPttPicture(path, decoded, progress)) {
        WorkBitmap1 = decoded;
        showInBrowser(form, decoded);
        read = true;
      }
    }
  } catch (const Error& e) {
    PlayErrors::say(e.message());
  }

  // Natural size, then the fit, of whatever the browser now holds.
  browserNaturalSize = form.Image62->pictureSize();
  Fit f;
  // With no picture in the browser the fit is refused, and bounds, visibility and extents stay as
  // they were.
  if (fit(browserNaturalSize, form.Panel1->size(), f)) {
    form.Image62->setProportional(true);
    form.Image62->setStretch(false);
    form.Image62->setCenter(false);
    form.Image62->setBounds(f.picture.x(), f.picture.y(), f.picture.width(), f.picture.height());
    form.Image62->setVisible(true);
    BrowserShownExtent = f.shownExtent;
    BrowserNaturalExtent = f.naturalExtent;
    // Shape7 must match the picture's bounds exactly, since clipRect reads the shown size and
    // position from it.
    if (form.Shape7) {
      form.Shape7->setBounds(f.picture.x(), f.picture.y(), f.picture.width(), f.picture.height());
      form.Shape7->setVisible(true);
    }
  }
  viewerStep(form, read);
}

// A load started from a sub control, told by a non-empty Button10 caption, needs both toggles; any
// other load needs only the first. The viewer is shown even when pictureRead is false, then with
// its earlier picture.
void PictureBrowser::viewerStep(TForm3& form, bool pictureRead) {
  const IniFile& project = projectIni();
  const bool linksOff = Playback::settingsToggleCaption("SpeedButton39") ==
                        project.ReadString("lines", "caption2", QString());
  const bool autoOn = Playback::settingsToggleCaption("SpeedButton40") ==
                      project.ReadString("ende", "caption", QString());
  const bool fromSubControl = form.Button10 && !form.Button10->caption().isEmpty();
  if (fromSubControl ? !(linksOff && autoOn) : !linksOff) return;
  Tform27* viewer = Form27;
  if (!viewer) return;
  // A refused ".ptt" hands the viewer nothing: it keeps what it showed.
  if (pictureRead) {
    QImage picture;
    if (kindIs(PictureExt, "bmp") || kindIs(PictureExt, "jpg")) picture = form.Image62->picture().image;
    if (kindIs(PictureExt, "jpg")) picture = WorkBitmap2;
    if (kindIs(PictureExt, "ptt")) picture = WorkBitmap1;
    if (!picture.isNull()) {
      if (viewer->Image1) viewer->Image1->setPicture(picture);
      if (viewer->PicShow1) viewer->PicShow1->setPicture(picture);
    }
  }
  if (!viewer->isVisible()) viewer->Show();
  // The timer is started only when N3 exists and is unticked; a ticked N3 does not stop a running
  // timer.
  if (viewer->N3 && !viewer->N3->isChecked() && viewer->Timer1) viewer->Timer1->setEnabled(true);
}

QRect PictureBrowser::clipRect(const TForm3& form) {
  if (!Form22 || !Form22->Image1 || !form.Shape7 || !form.Panel1) return {};
  const int natural = Form22->Image1->pictureSize().height();
  if (natural <= 0) return {};
  // Half the magnifier's height is converted from natural to shown pixels: height 100 over a
  // picture 300 high, shown 210 high, gives 50 / 300 * 210 = 35.
  const double a = Form22->Height() / 2.0 / natural * form.Shape7->height();
  const int inset = roundHalfEven(a);
  // Rounded from 2 * a, not doubled from inset: a = 10.4 gives inset 10 but twice 21.
  const int twice = roundHalfEven(2 * a);
  return QRect(inset + form.Shape7->left() + form.Panel1->left(), inset + form.Shape7->top() + form.Panel1->top(),
               form.Shape7->width() - twice, form.Shape7->height() - twice);
}
