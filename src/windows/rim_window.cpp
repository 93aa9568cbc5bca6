/*
 * Shapes the rim window to its picture, walks it along the motion records with a chain of timers
 * and turns drags into stored offsets. FormActivate starts the motion; Timer1 picks the next
 * record, Timer2 walks to it and hands back to Timer1, while Timer3 and Timer4 do the same
 * backwards. The marker in Edit1 tells the mouse handlers which walking timer to pause and resume,
 * and endOfPath changes it when the direction turns. Places are offsets from the main window in
 * RimOffsetTop and RimOffsetLeft, which PlaceAtStart loads, walk counts on and a mouse release
 * measures anew.
 */
#include "windows/rim_window.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "platform/error.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/popup_menus.h"
#include "player/window_drag.h"
#include "project/project_state.h"
#include "project/value_limits.h"
#include "windows/about_window.h"
#include "windows/design_time.h"
#include "windows/rim_settings_window.h"
#include "windows/settings_file.h"
#include "windows/settings_window.h"

TForm29* Form29 = nullptr;

int RimMoveCount = 0;
int RimMoveIndex = 0;
int RimTargetTop = 0;
int RimTargetLeft = 0;
int RimEditRecord = 0;

namespace {

// Serves twice: as the section name and, inside that section, as the key of the record count.
const QString kMove = QStringLiteral("move");
const QString kRimPicture = QStringLiteral("\\DATA\\pic\\rimform.bmp");

// recordKey(2, "top") gives "move2.top"; record 0 is the start, the motion records count from 1.
QString recordKey(int k, const char* part) {
  return QStringLiteral("move") + QString::number(k) + QLatin1Char('.') + QLatin1String(part);
}
QString pictureKey(int k) { return QStringLiteral("pic") + QString::number(k); }

// Without a main window the offsets count from 0, so they are then plain window positions.
int mainTop() { return Form3 ? Form3->Top() : 0; }
int mainLeft() { return Form3 ? Form3->Left() : 0; }

// The built-in picture: a 130 x 50 bitmap, a frame on a black ground that the
// region leaves out.
QImage builtInPicture() {
  // The pen is 6 wide around a rectangle that begins at 4, so the stroke begins at 1 and pixel
  // (0,0) stays black. Button1Click takes that pixel as the colour to cut away, so drawing over
  // the corner would cut out the frame instead of the ground.
  QImage image(130, 50, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setPen(QPen(QColor(0xA6, 0xCA, 0xF0), 6));
  p.drawRoundedRect(QRectF(4, 4, 122, 42), 10, 10);
  return image;
}

QAction* item(QMenu* menu, const char* name, const QString& caption, bool autoCheck = false) {
  QAction* action = caption.isEmpty() ? menu->addSeparator() : menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(autoCheck);
  return action;
}

// Timers are made switched off. The 100 ms that Timer2 and Timer4 get is replaced by [move] time
// in startMotion.
Timer* timer(QObject* parent, const char* name, int interval) {
  auto* t = new Timer(parent, QString::fromLatin1(name));
  t->setEnabled(false);
  t->setInterval(interval);
  return t;
}

// qobject_cast yields null for a null pointer, so a window that does not exist is passed over.
void moveWindow(QWidget* window, int dx, int dy) {
  if (auto* form = qobject_cast<Form*>(window)) {
    form->SetLeft(form->Left() + dx);
    form->SetTop(form->Top() + dy);
  }
}

}  // namespace

TForm29::TForm29(QWidget* parent) : Form("Form29", parent) {
  SetCaption(QStringLiteral("框架"));
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetColor(Colours::clBlack);
  SetBounds(193, 109, 309, 250);

  Image1 = new Image(this, QStringLiteral("Image1"));
  Image1->hide();
  Image1->setAutoSize(true);
  Image1->move(0, 0);
  Image1->setPicture(builtInPicture());
  Button1 = new SpeedButton(this, QStringLiteral("Button1"));
  Button1->hide();
  connect(Button1, &SpeedButton::clicked, this, guarded([this] { Button1Click(); }));
  Edit1 = new Edit(this, QStringLiteral("Edit1"));
  Edit1->hide();

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  N1 = item(PopupMenu1, "N1", QStringLiteral("移动"), true);
  N2 = item(PopupMenu1, "N2", QString());
  N3 = item(PopupMenu1, "N3", QStringLiteral("一般设置"));
  N5 = item(PopupMenu1, "N5", QString());
  N6 = item(PopupMenu1, "N6", QStringLiteral("删除"));
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  N4 = item(PopupMenu2, "N4", QStringLiteral("加入图片"));
  connect(N3, &QAction::triggered, this, [this] { guard([&] { N3Click(); }); });
  connect(N6, &QAction::triggered, this, [this] { guard([&] { N6Click(); }); });
  connect(N4, &QAction::triggered, this, [this] { guard([&] { N4Click(); }); });
  // editing() compares the current menu with PopupMenu1; left unset, the window would count as
  // being edited.
  popupMenu_ = PopupMenu1;

  Timer1 = timer(this, "Timer1", 1);
  Timer2 = timer(this, "Timer2", 100);
  Timer3 = timer(this, "Timer3", 1);
  Timer4 = timer(this, "Timer4", 100);
  Timer5 = timer(this, "Timer5", 1);
  Timer6 = timer(this, "Timer6", 30);
  Timer1->setOnTimer([this] { Timer1Timer(); });
  Timer2->setOnTimer([this] { Timer2Timer(); });
  Timer3->setOnTimer([this] { Timer3Timer(); });
  Timer4->setOnTimer([this] { Timer4Timer(); });
  Timer5->setOnTimer([this] { Timer5Timer(); });
  Timer6->setOnTimer([this] { Timer6Timer(); });
}

// ---- shape

QRegion TForm29::BuildRegionFromBitmap(const QImage& bitmap, QRgb transparent) {
  return RegionWithoutColour(bitmap, transparent);
}

void TForm29::Button1Click() {
  const QImage picture = Image1->picture().decodedFor(QSize());
  // pixel(0, 0) needs a real image.
  if (picture.isNull()) return;
  SetRegion(BuildRegionFromBitmap(picture, picture.pixel(0, 0)));
}

void TForm29::FitToPicture() {
  const auto fit = [this] {
    const QSize size = Image1->pictureSize();
    SetHeight(ValueLimits::windowHeight(size.height()));
    SetWidth(ValueLimits::windowWidth(size.width()));
    Button1Click();
  };
  // A picture a slow disk holds up gives its size when it comes.
  if (!Image1->afterPendingLoad(fit)) fit();
}

bool TForm29::loadStoredPicture(const QString& stored) {
  // The existence test comes first, so a missing file is passed over without reaching the loader
  // that reports errors.
  if (!Playback::mediaExists(stored)) return false;
  return Playback::loadPictureReportedOnce(Image1, Playback::mediaPath(stored));
}

// With the main window at top 100 and move0.top = -20 the window goes to top 80. RimMoveIndex, the
// marker and the timers are not touched; a caller in the middle of a motion sets them itself.
// FitToPicture runs even if no picture was loaded and then fits the one already held.
void TForm29::PlaceAtStart() {
  RimOffsetTop = SettingsFile::integer(kMove, recordKey(0, "top"), 0);
  RimOffsetLeft = SettingsFile::integer(kMove, recordKey(0, "left"), 0);
  SetTop(mainTop() + RimOffsetTop);
  SetLeft(mainLeft() + RimOffsetLeft);
  loadStoredPicture(SettingsFile::text(kMove, pictureKey(0)));
  FitToPicture();
}

// ---- activation and motion

void TForm29::FormShow() { FormActivate(); }

// An empty marker means that no motion has begun. Once startMotion has set one, later activations
// do not restart the path, whether it is running, paused or done.
void TForm29::FormActivate() {
  if (!(Form30 && Form30->isVisible()) && Edit1->text().isEmpty()) startMotion();
  Timer6->setEnabled(true);
}

void TForm29::startMotion() {
  // Must come before the reads below, which go through the handle opened here.
  SettingsFile::openProgramFolderFile();
  RimMoveIndex = 0;
  RimMoveCount = SettingsFile::integer(kMove, kMove, 0);
  Timer2->setInterval(SettingsFile::integer(kMove, QStringLiteral("time"), 100));
  Timer4->setInterval(Timer2->interval());
  // Outside play mode the count and the speed are read, but no timer starts and the marker stays
  // empty, so the next activation reads them again.
  if (!SettingsFile::playMode()) return;
  if (RimMoveCount > 0) {
    Timer1->setEnabled(true);
    Edit1->setText(QStringLiteral("vorn"));
  } else {
    Edit1->setText(QStringLiteral("morvesh"));
  }
}

// A record without keys gives 0 and 0, the main window's own corner.
void TForm29::targetRecord(int k) {
  RimTargetTop = SettingsFile::integer(kMove, recordKey(k, "top"), 0);
  RimTargetLeft = SettingsFile::integer(kMove, recordKey(k, "left"), 0);
}

// The mode is read at each end of the path, so a changed value takes effect there. The caller
// passes the timer that walks its own direction, and the marker and step timer of the opposite
// one.
void TForm29::endOfPath(Timer* walker, const QString& turnMarker, Timer* turnStep) {
  switch (SettingsFile::integer(kMove, QStringLiteral("mode"), 0)) {
    case 0:  // once
      Edit1->setText(QStringLiteral("morvesh"));
      break;
    case 1:  // over and over: back to the start, record 1 again (its picture waits for the next lap)
      PlaceAtStart();
      // Record 1 is targeted directly instead of through Timer1, so the index must already be 1;
      // Timer1 then raises it to 2 on arrival.
      RimMoveIndex = 1;
      targetRecord(1);
      walker->setEnabled(true);
      break;
    case 2:  // back and forth
      Edit1->setText(turnMarker);
      turnStep->setEnabled(true);
      break;
    default:
      break;  // the marker stays
  }
}

// Picks the next forward record. With two records the calls take k = 1, then 2, and k = 3 is the
// end of the path. In back and forth mode RimMoveIndex stays at 3, and Timer3Timer counts down
// from there.
void TForm29::Timer1Timer() {
  Timer1->setEnabled(false);
  const int k = ++RimMoveIndex;
  if (k > RimMoveCount) {
    endOfPath(Timer2, QStringLiteral("tallisk"), Timer3);
    return;
  }
  targetRecord(k);
  if (loadStoredPicture(SettingsFile::text(kMove, pictureKey(k)))) FitToPicture();
  Timer2->setEnabled(true);
}

// Arrival is tested before moving, so the hand-over takes a tick of its own. From top 0, left 0 to
// top 3, left 5 there are three diagonal steps and two to the side; the sixth tick starts the next
// step timer.
void TForm29::walk(Timer* self, Timer* next) {
  if (RimOffsetTop == RimTargetTop && RimOffsetLeft == RimTargetLeft) {
    self->setEnabled(false);
    next->setEnabled(true);
    return;
  }
  // At most one pixel on each axis: diagonal until one axis has arrived.
  const int dy = RimTargetTop < RimOffsetTop ? -1 : RimOffsetTop < RimTargetTop ? 1 : 0;
  const int dx = RimTargetLeft < RimOffsetLeft ? -1 : RimOffsetLeft < RimTargetLeft ? 1 : 0;
  // The offsets advance by the same step as the window, so the arrival test need not ask for its
  // position.
  RimOffsetTop += dy;
  RimOffsetLeft += dx;
  moveBy(dx, dy);
}

void TForm29::Timer2Timer() { walk(Timer2, Timer1); }

void TForm29::Timer4Timer() { walk(Timer4, Timer3); }

// Picks the next record on the way back. After a turn with two records k is 3: the target is
// record 2, where the window already stands, so the walk ends at once. Then k = 2 leads to record
// 1 and k = 1 to the start; k = 0 ends the path.
void TForm29::Timer3Timer() {
  Timer3->setEnabled(false);
  const int k = RimMoveIndex;
  if (k <= 0) {
    endOfPath(Timer4, QStringLiteral("vorn"), Timer1);
    return;
  }
  RimMoveIndex = k - 1;
  targetRecord(k - 1);
  // The way back from record k shows the picture of record k.
  if (loadStoredPicture(SettingsFile::text(kMove, pictureKey(k)))) FitToPicture();
  Timer4->setEnabled(true);
}

// Removes one record a tick, the highest first, and lowers the count after its keys are gone.
// Three records take three ticks, and the fourth finds 0 and stops the timer. Record 0 keeps its
// keys, and RimEditRecord ends at 0.
void TForm29::Timer5Timer() {
  IniFile& ini = SettingsFile::writable();
  const int n = ini.ReadInteger(kMove, kMove, 0);
  RimEditRecord = n;
  if (n <= 0) {
    Timer5->setEnabled(false);
    return;
  }
  ini.DeleteKey(kMove, recordKey(n, "top"));
  ini.DeleteKey(kMove, recordKey(n, "left"));
  ini.DeleteKey(kMove, pictureKey(n));
  ini.WriteInteger(kMove, kMove, n - 1);
}

void TForm29::Timer6Timer() {
  // FormClose leaves this timer running, so a hidden window has to be skipped here.
  if (isVisible()) update();
}

void TForm29::FormClose(TCloseAction& action) {
  (void)action;
  // Edit1 keeps its marker, so showing the window again does not by itself start the motion anew.
  for (Timer* t : {Timer1, Timer2, Timer3, Timer4, Timer5}) t->setEnabled(false);
}

// ---- mouse

void TForm29::moveBy(int dx, int dy) {
  if (dx || dy) moveWindow(this, dx, dy);
}

void TForm29::FormMouseDown(Qt::MouseButton button, int x, int y) {
  (void)button;
  DragStartX = x;
  DragStartY = y;
  WindowDrag::press(WindowDrag::globalOf(this, x, y));
  pressedAt_ = QPoint(Left(), Top());
  // Only the timer stops; the marker stays, because FormMouseUp reads it to resume the same
  // direction.
  if (Edit1->text() == QLatin1String("vorn")) Timer2->setEnabled(false);
  if (Edit1->text() == QLatin1String("tallisk")) Timer4->setEnabled(false);
}

void TForm29::FormMouseMove(bool leftDown, int x, int y) {
  // The press point is not moved along, since x and y are relative to the window. Pressed at x =
  // 20 and now at 27, the window moves by 7 and the pointer is at 20 in it again.
  const int dx = x - DragStartX;
  const int dy = y - DragStartY;
  const QPoint pointer = WindowDrag::globalOf(this, x, y);  // before the window moves
  if (editing()) {
    if (!leftDown) return;
    moveBy(dx, dy);
    if (Form30) {
      Form30->Edit6->setText(QString::number(Top() - mainTop()));
      Form30->Edit7->setText(QString::number(Left() - mainLeft()));
    }
    return;
  }
  // Reached without a pressed button too: just passing over the window slides the palette away.
  DesignTime::slidePaletteAway();
  if (DesignTime::designerShown()) {
    DesignTime::hideDesignerToolBars();
    DesignTime::slideDesignerAway();
  }
  if (N1->isChecked() && leftDown) moveBy(dx, dy);
  if (DesignTime::paletteShown() || !leftDown) return;
  // Play time: the rim window may take the main window (and the about window)
  // along; the system settings window follows the pointer on its own key,
  // whether the rim window moves or stays.
  if (SettingsFile::flag(QStringLiteral("rimform"), QStringLiteral("go"))) {
    // Both windows move by the same step, so the offset between them holds and a paused walk can
    // go on from it.
    moveBy(dx, dy);
    moveWindow(Form3, dx, dy);
    if (SettingsFile::flag(QStringLiteral("form14"), QStringLiteral("wecango"))) moveWindow(Form14, dx, dy);
  }
  WindowDrag::Followers settings;
  settings.settings = SettingsFile::flag(QStringLiteral("form15"), QStringLiteral("wecango"));
  // Uses the point taken at the top; mapped now, x and y would count from the window's new place.
  WindowDrag::follow(pointer, settings);
}

void TForm29::FormMouseUp(Qt::MouseButton button, int x, int y) {
  (void)button;
  (void)x;
  (void)y;
  // Measured from the real positions, so a resumed walk goes on from where the window was dropped:
  // main window at top 100, rim window at 140 gives 40.
  RimOffsetTop = Top() - mainTop();
  RimOffsetLeft = Left() - mainLeft();
  if (DesignTime::paletteShown()) {
    // One undo point for a drag that moved the window.
    if (N1->isChecked() && pressedAt_ != QPoint(Left(), Top())) UndoBackup::take();
    // The undo point above has to come before these writes to still hold the former start.
    IniFile& ini = SettingsFile::writable();
    ini.WriteInteger(kMove, recordKey(0, "top"), RimOffsetTop);
    ini.WriteInteger(kMove, recordKey(0, "left"), RimOffsetLeft);
  }
  // While the settings dialog shows, a release does not restart the walk.
  if (Form30 && Form30->isVisible()) return;
  if (Edit1->text() == QLatin1String("vorn")) Timer2->setEnabled(true);
  if (Edit1->text() == QLatin1String("tallisk")) Timer4->setEnabled(true);
}

void TForm29::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  guard([&] { FormMouseDown(event->button(), p.x(), p.y()); });
}

void TForm29::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // A move event carries no single button, so the held ones are asked.
  guard([&] { FormMouseMove(event->buttons().testFlag(Qt::LeftButton), p.x(), p.y()); });
}

void TForm29::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  guard([&] { FormMouseUp(event->button(), p.x(), p.y()); });
}

void TForm29::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = popupMenu_;
  if (!menu) return;
  // PopupMenu1 pops up only at design time; PopupMenu2 always.
  if (menu == PopupMenu1 && !PopupMenus::autoPopup(QStringLiteral("TForm29"), QStringLiteral("PopupMenu1"))) return;
  menu->popup(event->globalPos());
}

void TForm29::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Drawn unscaled from the same decoded picture the region is cut from, so outline and image
  // match pixel for pixel.
  const QImage picture = Image1->picture().decodedFor(QSize());
  if (!picture.isNull()) p.drawImage(0, 0, picture);
}

// ---- delete

void TForm29::N6Click() {
  // Taken before anything changes, so that it covers the whole delete.
  UndoBackup::take();
  Close();
  IniFile& ini = SettingsFile::writable();
  ini.WriteString(kMove, pictureKey(0), kRimPicture);
  const QString folder = Playback::programFolder();
  if (AlbumPath::fileExists(folder, kRimPicture))
    Playback::loadPictureReportedOnce(Image1, AlbumPath::resolve(folder, kRimPicture));
  FitToPicture();
  ini.WriteString(QStringLiteral("rimform"), QStringLiteral("visible"), QStringLiteral("false"));
  // Has to follow Close, because FormClose switches Timer5 off.
  Timer5->setEnabled(true);
  if (Form3) {
    // The actions are looked up by object name; one that is not found is skipped.
    for (const char* name : {"N12", "N9"})
      if (auto* action = Form3->findChild<QAction*>(QString::fromLatin1(name))) action->setChecked(false);
  }
}
