#pragma once
// TForm29: the rim window "框架": a borderless, stay-on-top window that shows
// one picture and is cut to its outline (every pixel of the colour of the
// picture's pixel (0,0) is left out). Its place is kept as an offset from the
// main window (RimOffsetTop / RimOffsetLeft, project/project_state.h). At play
// time it walks along the motion records of [move] one pixel per axis and
// [move] time, changing its picture at the records, once, over and over, or
// back and forth; a press on it pauses the walk. At design time it is dragged,
// set up in the motion settings dialog TForm30 and deleted from its popup.
//
// The motion state is the marker Edit1 together with the running timer:
//   ""        not started              none
//   "vorn"    forward                  Timer1 (step) or Timer2 (walk)
//   "tallisk" backward                 Timer3 (step) or Timer4 (walk)
//   "morvesh" done                     none
// A paused walk keeps its marker with its walking timer off.
#include <QImage>
#include <QSet>

#include "platform/controls.h"
#include "platform/form.h"

class QAction;
class QMenu;
class Timer;

// The motion: the record count read when the motion starts, the record walked
// to or stood on (0 = the start), the offsets of the record walked to, and the
// record the motion settings dialog shows as its start point.
extern int RimMoveCount;
extern int RimMoveIndex;
extern int RimTargetTop;
extern int RimTargetLeft;
extern int RimEditRecord;

class TForm29 : public Form {
  Q_OBJECT
 public:
  explicit TForm29(QWidget* parent = nullptr);

  Image* Image1 = nullptr;         // holds the picture; never shown itself
  SpeedButton* Button1 = nullptr;  // hidden: shapes the window (Button1Click)
  Edit* Edit1 = nullptr;           // motion marker (hidden)
  // PopupMenu1 (design time): N1 "移动", N2, N3 "一般设置", N5, N6 "删除".
  QMenu* PopupMenu1 = nullptr;
  QAction* N1 = nullptr, * N2 = nullptr, * N3 = nullptr, * N5 = nullptr, * N6 = nullptr;
  // PopupMenu2 (while the motion settings dialog is open): N4 "加入图片".
  QMenu* PopupMenu2 = nullptr;
  QAction* N4 = nullptr;
  Timer* Timer1 = nullptr;  // forward step (1 ms, one shot)
  Timer* Timer2 = nullptr;  // forward walk ([move] time)
  Timer* Timer3 = nullptr;  // backward step (1 ms, one shot)
  Timer* Timer4 = nullptr;  // backward walk
  Timer* Timer5 = nullptr;  // removes the motion records after a delete
  Timer* Timer6 = nullptr;  // repaint (30 ms)

  // The menu the window and Image1 carry: PopupMenu1 normally, PopupMenu2 while
  // the motion settings dialog is open (the editing state).
  void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
  QMenu* PopupMenu() const { return popupMenu_; }
  bool editing() const { return popupMenu_ != PopupMenu1; }

  // The pixels of the bitmap that differ from the transparent colour, column
  // runs united (empty when every pixel has that colour).
  static QRegion BuildRegionFromBitmap(const QImage& bitmap, QRgb transparent);
  // Cuts the window to Image1's picture; without a figure the window keeps its region.
  void Button1Click();
  // The window takes the picture's size (one a slow disk holds up: when it
  // comes), then Button1Click.
  void FitToPicture();
  // Back to record 0: offsets from [move] move0.top / move0.left, placed by the
  // main window, the start picture [move] pic0 when it exists, FitToPicture.
  void PlaceAtStart();

  void FormShow() override;
  void FormActivate() override;
  void FormClose(TCloseAction& action) override;
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Timer4Timer();
  void Timer5Timer();
  void Timer6Timer();
  // The window's mouse (Image1 has the same handlers; it is never visible, so
  // that Image1MouseDown, Image1MouseMove and Image1MouseUp are these).
  void FormMouseDown(Qt::MouseButton button, int x, int y);
  void FormMouseMove(bool leftDown, int x, int y);
  void FormMouseUp(Qt::MouseButton button, int x, int y);
  void N6Click();  // "删除"
  void N3Click();  // "一般设置": opens the motion settings (windows/rim_settings_window.cpp)
  void N4Click();  // "加入图片" of the editing state (windows/rim_settings_window.cpp)

  // Loads the picture of a stored path ([move] pic<k>) when its file exists; a
  // file that cannot be read is reported once and the picture stays. True
  // when the picture changed.
  bool loadStoredPicture(const QString& stored);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void startMotion();
  void targetRecord(int k);
  // After the last record (forward) or record 0 (backward), by [move] mode.
  void endOfPath(Timer* walker, const QString& turnMarker, Timer* turnStep);
  void walk(Timer* self, Timer* next);
  void moveBy(int dx, int dy);
  QMenu* popupMenu_ = nullptr;
  QPoint pressedAt_;  // window position at the last press
};

extern TForm29* Form29;
