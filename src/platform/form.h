#pragma once
// A top-level window with the original form's properties: Color, BorderStyle,
// AlphaBlend/AlphaBlendValue, FormStyle (stay-on-top), Left/Top/Width/Height,
// ClientWidth/ClientHeight, Visible, Caption and a window region; and the event
// hooks the windows override (FormCreate, FormShow, FormActivate,
// firstActivation, FormClose).
//
// Geometry: Left, Top, Width and Height are the outer window (frame included,
// as far as the window system tells; without a window manager there is no
// frame); ClientWidth and ClientHeight are the widget's own size. Sizes go
// through these setters: they keep the fixed size of the non-sizeable border
// styles in step. A window stands where the program puts it, its created place
// (0, 0) until then: a window manager never chooses its place.
//
// Events:
//  - FormCreate: the derived window calls it as the last step of its own
//    constructor (the base class cannot call an override while constructing).
//  - FormShow: each time the window is shown by the program.
//  - FormActivate: each time the window system activates the window.
//  - firstActivation: once, when the window is first shown or first activated,
//    whichever comes first (a window system without a window manager never
//    activates a window). On first show it runs from the event loop right after
//    the show. When it ends with an error it runs again at the next show, or at
//    an activation that follows a deactivation.
//  - FormClose(action): on every close request; the action decides what the
//    close does (caHide by default; caNone keeps the window open).
//  - A close the desktop asks for (the window manager's close, Alt+F4;
//    platform/desktop_watch.h) is refused while the window is disabled, as a
//    disabled window takes no input; a window with a desktop close command
//    (SetDesktopClose) runs that command from the event loop instead of
//    closing.
// Every hook runs under guard().
#include <QList>
#include <QPointer>
#include <functional>
#include <QRect>
#include <QRegion>
#include <QWidget>

class QImage;

class Form : public QWidget {
  Q_OBJECT
 public:
  enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
  enum TFormStyle { fsNormal, fsStayOnTop };
  enum TCloseAction { caNone, caHide, caFree, caMinimize };
  enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

  explicit Form(const QString& name, QWidget* parent = nullptr);

  // Background colour as the 0x00BBGGRR integer (negative: a system colour).
  int Color() const { return color_; }
  void SetColor(int color);

  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  // "bsNone", "bsSingle", ... as stored; false (and no change) for any other text.
  static bool BorderStyleFromName(const QString& name, TBorderStyle& style);

  // Window opacity: AlphaBlendValue 0 (invisible) .. 255 (opaque), used while
  // AlphaBlend is on. Values outside 0..255 are clamped.
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool on);
  int AlphaBlendValue() const { return alphaValue_; }
  void SetAlphaBlendValue(int value);

  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);

  // A window that floats over another one (the viewer's bars over the full-
  // screen viewer, the designer bar over the album window it edits): a tool
  // window kept above that window by the window manager (transient for it),
  // whatever layer the window manager gives the owner, and no higher (a
  // stay-on-top style asks for nothing more under a window manager), that
  // never takes the focus (its owner keeps the keys). Another owner later only
  // names the new one. nullptr: an ordinary window.
  void SetFloatsOver(Form* owner);
  Form* FloatsOver() const { return floatsOver_; }
  // A window that floats over a full-screen owner (the viewer's bars): as
  // SetFloatsOver; where the window manager keeps none above a full-screen
  // window (placesToolWindowsApart: weston keeps the windows it does not
  // manage and the tool windows it places below one, and places those apart
  // from their owner), a strip drawn inside the owner instead, at the same
  // place on the screen (Left and Top stay in the screen's coordinates), seen
  // while the owner is. No window of its own there: it takes no part in the
  // stacking and its opacity is drawn.
  void SetFloatsOverFullScreen(Form* owner);
  bool Inside() const { return inside_; }

  // The caption buttons (TBorderIcon flags; all three by default). A tool
  // window shows a close button and, when sizeable and with biMaximize, a
  // maximise button; never a minimise button.
  int BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(int icons);

  int Left() const;
  int Top() const;
  void SetLeft(int left);
  void SetTop(int top);
  int Width() const;
  int Height() const;
  void SetWidth(int width);
  void SetHeight(int height);
  void SetBounds(int left, int top, int width, int height);
  int ClientWidth() const { return width(); }
  int ClientHeight() const { return height(); }
  void SetClientWidth(int width);
  void SetClientHeight(int height);

  bool Visible() const { return isVisible(); }
  // Whether any part of the window, as the program places it, lies on a screen.
  bool reachesScreen() const;
  void SetVisible(bool visible);
  void Show();  // shows and brings to the front
  void Hide();
  // Raises the window above the program's others. A floating window under a
  // window manager stays where the manager keeps it, above its owner: a
  // request to raise it is one to activate it for some (xfwm4), which then
  // puts a full-screen owner below the desktop's panels. Under one that
  // declares no utility windows (weston) it is mapped again instead.
  void BringToFront();
  // Maps the shown window again, as a new window of the window system's: no
  // hide or show of the program's (no show or hide handler runs). A desktop
  // that raises and focuses a window only when it maps it or when it is
  // clicked (weston) brings it to the front so.
  void MapAgain();
  // Taken off the screen while `aside` (not mapped, as a window placed out of
  // sight), with no hide of the program's; mapped again after. A desktop
  // paints the windows it does not manage above every other (mutter, KWin):
  // the palette's column would stay over another program's full-screen
  // window.
  void SetAside(bool aside);
  // The window system says the window's client area stands at `origin` (the
  // global and the window's own coordinates of a press on it). Where Qt
  // counts the window elsewhere, and not at the place the program just gave
  // it (which the window system may not have taken yet), Qt is told: a window
  // manager that takes a window on again after it was hidden may put it into
  // a new frame, tell Qt its place while the frame still waits at the
  // screen's corner, and move the frame there without a word (openbox under
  // load); the window would open its menus from that corner.
  void StandsAt(QPoint origin);
  void Close();  // a close request: FormClose decides
  // What the window does when the desktop asks it to close, in place of the
  // close (nullptr: it closes as on any close request).
  void SetDesktopClose(std::function<void()> command) { desktopClose_ = std::move(command); }
  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption) { setWindowTitle(caption); }

  // Window region, in client coordinates (the frame of a bordered window stays
  // outside it). An empty region is refused (the window keeps its region);
  // ClearRegion gives back the whole window.
  void SetRegion(const QRegion& region);
  void ClearRegion();
  QRegion Region() const { return mask(); }

  // Region builders: the union of rectangles (CombineRgn with RGN_OR), the
  // opaque pixels of a picture (alpha above 0; a picture without alpha is all
  // opaque), and the pixels that differ from one colour (e.g. pixel (0,0)).
  static QRegion RegionOfRects(const QList<QRect>& rects);
  static QRegion RegionOfOpaquePixels(const QImage& picture);
  static QRegion RegionWithoutColour(const QImage& picture, QRgb colour);

  // Event hooks (public: other windows call them directly, as the original does).
  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual void FormActivate() {}
  virtual void firstActivation() {}
  virtual void FormClose(TCloseAction& action) { (void)action; }

  bool firstActivationDone() const { return firstDone_; }

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void applyWindowFlags();
  void applyTransientParent();
  void refuseFocusProtocol();
  void announceFloatingWindows();
  void applyOpacity();
  void applySizeLock();
  void resizeClient(int width, int height);
  void runFirstActivation();
  QSize frameExtra() const;
  void followPlace();
  void mapOnScreen();
  // Left and Top: the screen's coordinates, also inside another window.
  QPoint place() const;
  void moveTo(QPoint at);

  QPointer<Form> floatsOver_;
  std::function<void()> desktopClose_;
  int color_ = -16777201;  // clBtnFace
  TBorderStyle borderStyle_ = bsSizeable;
  TFormStyle formStyle_ = fsNormal;
  int borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  bool alphaBlend_ = false;
  int alphaValue_ = 255;
  bool firstDone_ = false;
  bool firstPending_ = false;
  bool firstRunning_ = false;
  bool firstBlocked_ = false;
  QPoint placed_;  // where the program last put the shown window
  bool remapping_ = false;  // mapped again where it now reaches a screen: no new show
  bool remapPending_ = false;
  bool mapAgainPending_ = false;  // mapped again from the event loop (BringToFront)
  bool inside_ = false;  // drawn inside the window it floats over (SetFloatsOverFullScreen)
  bool aside_ = false;  // taken off the screen (SetAside)
};
