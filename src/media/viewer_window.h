#pragma once
// Tform27: the full-screen picture viewer "图像浏览器". A borderless black
// window covering one screen (the one the person works on when it opens, then
// whichever the desktop moves it to) that shows one picture at a time, in
// drawn mode (the picture painted into ViewerDrawRect, dragged and scrolled)
// or in best-fit mode (Image1 fills the window). It steps through the folder
// picture list in viewer mode and through the album's sub items in album play.
//
// The handlers are spread over files by what they do:
//   viewer_window.cpp      components, menus, activation, closing, events
//   viewer_display.cpp     loading, drawing, the display modes, dragging, cursors
//   viewer_navigation.cpp  next/previous, slide show, auto play, help, exit
//   viewer_keys.cpp        the key routine (shared with the bars)
//   viewer_operations.cpp  zoom, rotation, wallpaper, save, save as, delete
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <optional>

#include "media/viewer_pictures.h"

#include "platform/form.h"

class QTimer;
class Edit;
class FolderPictureList;
class Image;
class Label;
class Memo;
class Timer;
class TransitionView;

// Shared state of the viewer (other windows read and set it).
extern QString ViewerFolder;   // the folder of the folder picture list
extern int ViewerFileIndex;    // index of the shown entry of that list
extern QRect ViewerDrawRect;   // where the picture was last drawn (window coordinates)
// Whether the music bar and the control bar were showing when the viewer
// handed over to the picture manager (it shows them again when it opens a picture).
extern bool MusicBarWasVisible;
extern bool ControlBarWasVisible;

class Tform27 : public Form {
  Q_OBJECT
 public:
  explicit Tform27(QWidget* parent = nullptr);
  ~Tform27() override;

  // Targets of LoadViewerPicture.
  enum Target { TargetImage1 = 1, TargetPicShow1 = 2, BothTargets = 3 };

  // ---- components
  Image* Image1 = nullptr;            // the shown picture (its bounds: the picture on the screen)
  Image* Image2 = nullptr;            // empty, shown and hidden at once to wipe the window
  TransitionView* PicShow1 = nullptr; // the slide show's transition control
  FolderPictureList* FileListBox1 = nullptr;
  Memo* Memo1 = nullptr;              // text buffer of ".ptt" pictures
  Label* Label1 = nullptr;            // picture height as text (zoom)
  Label* Label2 = nullptr;            // picture width as text (zoom)
  Label* Label3 = nullptr;            // ".ptt" progress ("Ptt行数")
  Edit* Edit1 = nullptr;              // remembered wallpaper: placement (none on this desktop)
  Edit* Edit2 = nullptr;              // remembered wallpaper: the picture
  Edit* Edit4 = nullptr;              // activation marker ("vorn" once initialised)
  Timer* Timer1 = nullptr;            // 10 ms: centre and draw
  Timer* Timer2 = nullptr;            // 80 ms: repaint
  Timer* Timer3 = nullptr;            // slide-show step
  Timer* Timer4 = nullptr;            // auto-play step
  Timer* Timer5 = nullptr;            // 1 ms: arrow scrolling left, up, right, down
  Timer* Timer6 = nullptr;
  Timer* Timer7 = nullptr;
  Timer* Timer8 = nullptr;
  // SavePictureDialog1: its filter and its default extension, which the last
  // save as sets for the next one.
  QString SavePictureDialog1Filter;
  QString SavePictureDialog1DefaultExt;

  QMenu* PopupMenu1 = nullptr;
  QAction* N1 = nullptr, * N2 = nullptr, * N3 = nullptr, * N27 = nullptr;
  QAction* N5 = nullptr, * N6 = nullptr, * N7 = nullptr, * N8 = nullptr;
  QAction* N28 = nullptr, * N902 = nullptr, * N1801 = nullptr, * N2701 = nullptr;
  QAction* N26 = nullptr, * N29 = nullptr, * N901 = nullptr;
  QAction* N11 = nullptr, * N9 = nullptr, * N22 = nullptr, * N23 = nullptr;
  QAction* N30 = nullptr, * N24 = nullptr, * N13 = nullptr;
  QMenu* PopupMenu2 = nullptr;
  QAction* N14 = nullptr, * N15 = nullptr, * N16 = nullptr, * N20 = nullptr;
  QAction* N21 = nullptr, * N51 = nullptr, * N101 = nullptr, * N151 = nullptr, * N201 = nullptr;
  QAction* N251 = nullptr, * N301 = nullptr, * N110 = nullptr, * N25 = nullptr, * N18 = nullptr;

  // ---- window (viewer_window.cpp)
  void FormShow() override;
  void FormActivate() override;
  void FormClose(TCloseAction& action) override;
  void FormMouseDown(Qt::MouseButton button, int x, int y);
  void FormMouseMove(int x, int y);
  void FormMouseUp(Qt::MouseButton button);
  void FormDblClick();
  void Image1MouseDown(Qt::MouseButton button);
  void Image1MouseUp();
  void Image1DblClick();
  void PopupMenu1Change();

  // ---- display (viewer_display.cpp)
  void Timer1Timer();
  void Timer2Timer();
  void LoadViewerPicture(const QString& path, int targets);
  void WipeViewer();
  void CentrePicture();
  void DrawPicture();
  void ShowActualSize();
  void ShowBestFit();
  void SetHandCursor(bool closed);
  void RestoreSystemCursors();
  void StopAutoPlay();
  void HandOverToManager();
  // The shown picture in full (decoded whole now when only a decode at the
  // screen's size is shown): what rotation, save, save as and wallpaper work
  // on. Throws the picture loader's errors: a picture too large to decode
  // whole is neither turned nor saved.
  QImage ShownBitmap();
  // The picture the window is painted with now: a decode at the screen's size
  // (or the whole picture when it is known), under the part drawn larger
  // (DrawnPart); null while a picture shown from its part first has no
  // screen decode yet.
  QImage DrawnBitmap() const;
  // The part of the picture decoded at the scale it is drawn, when the
  // picture is drawn larger than its screen decode (null when none).
  const ViewerPictures::Part* DrawnPart() const;
  // The screen the viewer covers, in global coordinates: the one it is on,
  // or before it opens the one the person works on
  // (DesktopBounds::workingScreen). The primary screen counts at the display
  // mode's size.
  static QRect ScreenRect();
  bool BestFitMode() const;

  // ---- navigation, slide show, auto play (viewer_navigation.cpp)
  void N1Click();
  void N2Click();
  void N3Click();
  void N18Click();
  void N27Click();
  void N26Click();
  void N24Click();
  void N25Click();
  void N13Click();
  void N14Click();
  void N15Click();
  void N16Click();
  void N20Click();
  void N51Click();
  void N101Click();
  void N151Click();
  void N201Click();
  void N251Click();
  void N301Click();
  void N110Click();
  void Timer3Timer();
  void Timer4Timer();
  void PicShow1Complete();
  // The shared steps of the Enter key and the slide show items.
  void StartSlideShow();
  void EndSlideShow();
  // The auto-play switch of N27 and the control bar's "|>".
  void ToggleAutoPlay();
  // First ("|<") and last (">|") picture of the control bar.
  void ShowFirstOrLast(bool last);
  void ApplySlideInterval(int picshow3);
  bool SlideShowOn() const;
  bool AutoPlayOn() const;

  // ---- keys (viewer_keys.cpp)
  void FormKeyPress(QChar key);
  void FormKeyDown(int key);
  void FormKeyUp(int key);
  void Timer5Timer();
  void Timer6Timer();
  void Timer7Timer();
  void Timer8Timer();
  // One step of the arrow scrolling of a virtual key (37..40).
  void ScrollStep(int key);

  // ---- picture operations (viewer_operations.cpp)
  void N5Click();
  void N6Click();
  void N7Click();
  void N8Click();
  void N902Click();
  void N1801Click();
  void N2701Click();
  void N9Click();
  void N22Click();
  void N23Click();
  void N29Click();
  void N901Click();
  void N30Click();
  // Best fit toggled as "最适合缩放" of the control bar and the "0" key do it.
  void ToggleBestFit();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateComponents();
  void CreateMenus();
  void Activate();
  void CoverScreen();
  // The desktop moved the viewer to another screen: its bars follow it and
  // the picture is fitted to it again.
  void ScreenChanged();
  void ApplyViewerPrefs();
  void PlaceCompanions();
  void AfterStep();  // WipeViewer when drawn, Timer1 on
  void ReleaseAutoSize();
  void StepFolder(int delta, int targets);
  void AlbumStepWithWrap();
  void ShowBarsAfterSlideShow();
  void UpdateManagerPreview();
  // Image1 takes a screen decode; `full` is the whole picture when it is known.
  void SetShownPicture(const QImage& screen, QSize own, const QImage& full);
  // The part of the picture the window shows, and the scale it is drawn at,
  // decoded on a worker when the screen decode has fewer pixels than drawn.
  void RequestPart();
  void PartReady(quint64 ticket);
  // A large JPEG drawn at its own size: Image1 takes its size, the part on
  // the screen is drawn, and the screen decode follows on the worker.
  void ShowPartFirst(const ViewerPictures::Decoded& d, bool picShow);
  void ScreenReady(quint64 ticket);
  void TakeScreenDecode(const ViewerPictures::Decoded& screen);
  // The screen decode now, where something needs it before it came (best
  // fit, a zoom or drag past the part, a turn, a slide show, the manager).
  void NeedScreenDecode();
  bool ScreenAwaited() const;
  // Whether the part decoded covers the window at the scale drawn.
  bool PartCoversWindow() const;
  // A transition that does not stretch starts from the centre of the picture
  // at its own scale: the part decoded, when it holds it (else the screen
  // decode enlarged).
  void GiveTransitionTheCentre();
  void PreloadNext();
  void ScheduleBackground();
  void StartBackground();
  void Rotate(int degrees);
  void SetWallpaper(bool tiled);
  void SaveTo(const QString& path, int kind);
  void ChooseInterval(int picshow3);
  static void WritePreference(const QString& name, int value);

  struct Drag {
    bool active = false;
    int x0 = 0, y0 = 0, l0 = 0, t0 = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
  } ViewerDrag;

  ViewerPictures* pictures_ = nullptr;
  // The decodes of the picture Image1 holds: key of the screen decode given
  // to Image1, the whole picture once it is known, the file's bytes to
  // decode parts from, the part drawn larger and the one decoding.
  qint64 screenKey_ = 0;
  QImage full_;
  std::optional<ViewerPictures::Decoded> source_;
  std::optional<ViewerPictures::Part> part_;
  quint64 partTicket_ = 0;
  bool partAgain_ = false;  // asked while one decodes: asked again when it is ready
  bool partFailed_ = false;  // a part of this picture failed: none is asked again
  // Decodes that wait for the first frame of the picture (see ScheduleBackground).
  static constexpr int kBackgroundDelayMs = 100;
  bool pendingPart_ = false;
  bool pendingScreen_ = false;
  bool pendingPreload_ = false;
  // A picture shown from its part first: its screen decode is awaited (and
  // PicShow1 takes it too); the ticket of the worker's decode.
  bool screenAwaited_ = false;
  bool picShowAwaits_ = false;
  quint64 screenTicket_ = 0;
  bool backgroundAfterPaint_ = false;
  QTimer* backgroundTimer_ = nullptr;
  bool drawn_ = false;       // the picture is painted in drawn mode
  bool activationFailed_ = false;  // tried once since the last show, and failed
  QPointer<QScreen> screen_;  // the screen the viewer covers
  QRect paintedRect_;        // what the last repaint asked for
  qint64 paintedKey_ = 0;
};

extern Tform27* Form27;
