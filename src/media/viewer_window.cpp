// The viewer window: its components and menus, its activation, its close, and
// the window events that lead to the handlers.
#include "media/viewer_window.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include "app/start_state.h"
#include "app/start_window.h"
#include "dialogs/about_box_window.h"
#include "media/folder_picture_list.h"
#include "media/music_bar_window.h"
#include "media/picture_manager_window.h"
#include "media/rename_window.h"
#include "media/picture_path_window.h"
#include "media/format_converter_window.h"
#include "media/converter_path_window.h"
#include "media/song_bar_window.h"
#include "media/transition_view.h"
#include "media/viewer_bar_window.h"
#include "media/viewer_keys.h"
#include "media/viewer_pictures.h"
#include "media/viewer_settings_window.h"
#include "platform/controls.h"
#include "platform/desktop_bounds.h"
#include "platform/error.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/user_prefs.h"
#include "platform/window_manager.h"
#include "player/cursor_confinement.h"
#include "player/main_window.h"
#include "player/picture_browser.h"
#include "player/popup_menus.h"

Tform27* Form27 = nullptr;
QString ViewerFolder;
int ViewerFileIndex = 0;
QRect ViewerDrawRect;
bool MusicBarWasVisible = false;
bool ControlBarWasVisible = false;

namespace {

const QString kWindow = QStringLiteral("Tform27");
const QString kPopup1 = QStringLiteral("PopupMenu1");

// One item of a popup menu: its component name, caption, whether it checks
// itself, its handler, the theme icon beside it ("" none) and whether a
// separator follows it. A null handler marks an item that opens a submenu.
struct MenuRow {
  QAction* Tform27::*item;
  const char* name;
  const char* caption;
  bool autoCheck;
  void (Tform27::*handler)();
  const char* icon;
  bool separatorAfter;
};

const MenuRow kPopupMenu1[] = {
    {&Tform27::N1, "N1", "下一图像", false, &Tform27::N1Click, "go-next", false},
    {&Tform27::N2, "N2", "上一图像", false, &Tform27::N2Click, "go-previous", false},
    {&Tform27::N3, "N3", "幻灯片播放", true, &Tform27::N3Click, "media-playback-start", false},
    {&Tform27::N27, "N27", "自动播放", true, &Tform27::N27Click, "media-seek-forward", true},
    {&Tform27::N5, "N5", "放大", false, &Tform27::N5Click, "zoom-in", false},
    {&Tform27::N6, "N6", "缩小", false, &Tform27::N6Click, "zoom-out", false},
    {&Tform27::N7, "N7", "实际大小", false, &Tform27::N7Click, "zoom-original", false},
    {&Tform27::N8, "N8", "最适合缩放", true, &Tform27::N8Click, "zoom-fit-best", false},
    {&Tform27::N28, "N28", "旋转图像", false, nullptr, "", true},
    {&Tform27::N26, "N26", "控制栏", true, &Tform27::N26Click, "", false},
    {&Tform27::N29, "N29", "保存", false, &Tform27::N29Click, "document-save", false},
    {&Tform27::N901, "N901", "另存为...", false, &Tform27::N901Click, "", false},
    {&Tform27::N11, "N11", "设为墙纸", false, nullptr, "", true},
    {&Tform27::N30, "N30", "删除", false, &Tform27::N30Click, "edit-delete", false},
    {&Tform27::N24, "N24", "帮助", false, &Tform27::N24Click, "help-contents", false},
    {&Tform27::N13, "N13", "退出", false, &Tform27::N13Click, "application-exit", false},
};
const MenuRow kRotateMenu[] = {
    {&Tform27::N902, "N902", "旋转90度", false, &Tform27::N902Click, "", false},
    {&Tform27::N1801, "N1801", "旋转180度", false, &Tform27::N1801Click, "", false},
    {&Tform27::N2701, "N2701", "旋转270度", false, &Tform27::N2701Click, "", false},
};
const MenuRow kWallpaperMenu[] = {
    {&Tform27::N9, "N9", "居中", false, &Tform27::N9Click, "image-x-generic", false},
    {&Tform27::N22, "N22", "平铺", false, &Tform27::N22Click, "view-grid", false},
    {&Tform27::N23, "N23", "恢复", false, &Tform27::N23Click, "edit-undo", false},
};
const MenuRow kPopupMenu2[] = {
    {&Tform27::N14, "N14", "平铺", false, &Tform27::N14Click, "view-grid", false},
    {&Tform27::N15, "N15", "居中", false, &Tform27::N15Click, "zoom-fit-best", false},
    {&Tform27::N16, "N16", "拉伸", false, &Tform27::N16Click, "zoom-fit-best", true},
    {&Tform27::N20, "N20", "清除前一图片", true, &Tform27::N20Click, "", false},
    {&Tform27::N21, "N21", "图片转换时间", false, nullptr, "", true},
    {&Tform27::N25, "N25", "帮助", false, &Tform27::N25Click, "help-contents", false},
    {&Tform27::N18, "N18", "退出幻灯片播放", false, &Tform27::N18Click, "media-playback-stop", false},
};
const MenuRow kIntervalMenu[] = {
    {&Tform27::N51, "N51", "5秒", true, &Tform27::N51Click, "", false},
    {&Tform27::N101, "N101", "10秒", true, &Tform27::N101Click, "", false},
    {&Tform27::N151, "N151", "15秒", true, &Tform27::N151Click, "", false},
    {&Tform27::N201, "N201", "20秒", true, &Tform27::N201Click, "", false},
    {&Tform27::N251, "N251", "25秒", true, &Tform27::N251Click, "", false},
    {&Tform27::N301, "N301", "30秒", true, &Tform27::N301Click, "", false},
    {&Tform27::N110, "N110", "1分", true, &Tform27::N110Click, "", false},
};

template <std::size_t N>
void addItems(Tform27* form, QMenu* menu, const MenuRow (&rows)[N]) {
  for (const MenuRow& row : rows) {
    auto* action = new QAction(QString::fromUtf8(row.caption), form);
    action->setObjectName(QString::fromLatin1(row.name));
    action->setCheckable(row.autoCheck);
    if (*row.icon) action->setIcon(QIcon::fromTheme(QString::fromLatin1(row.icon)));
    menu->addAction(action);
    if (row.separatorAfter) menu->addSeparator();
    form->*row.item = action;
    if (row.handler) {
      const auto handler = row.handler;
      QObject::connect(action, &QAction::triggered, form, [form, handler] { guard([&] { (form->*handler)(); }); });
    }
  }
}

QMenu* submenu(Tform27* form, QAction* item, const char* name) {
  auto* menu = new QMenu(form);
  menu->setObjectName(QString::fromLatin1(name));
  item->setMenu(menu);
  return menu;
}

// The timers of the window: (member, name, interval, handler).
struct TimerRow {
  Timer* Tform27::*timer;
  const char* name;
  int interval;
  void (Tform27::*handler)();
};
const TimerRow kTimers[] = {
    {&Tform27::Timer1, "Timer1", 10, &Tform27::Timer1Timer},
    {&Tform27::Timer2, "Timer2", 80, &Tform27::Timer2Timer},
    {&Tform27::Timer3, "Timer3", 15000, &Tform27::Timer3Timer},
    {&Tform27::Timer4, "Timer4", 15000, &Tform27::Timer4Timer},
    {&Tform27::Timer5, "Timer5", 1, &Tform27::Timer5Timer},
    {&Tform27::Timer6, "Timer6", 1, &Tform27::Timer6Timer},
    {&Tform27::Timer7, "Timer7", 1, &Tform27::Timer7Timer},
    {&Tform27::Timer8, "Timer8", 1, &Tform27::Timer8Timer},
};

// Round as every centring of the viewer does it (halves to even).
int centred(int outer, int inner) { return roundHalfEven(outer / 2.0 - inner / 2.0); }

void centreOn(Form* window, const QRect& on) {
  if (!window) return;
  window->SetLeft(on.x() + centred(on.width(), window->Width()));
  window->SetTop(on.y() + centred(on.height(), window->Height()));
}

}  // namespace

Tform27::Tform27(QWidget* parent) : Form("Form27", parent) {
  SetCaption(QStringLiteral("图像浏览器"));
  SetBorderStyle(bsNone);
  SetColor(0);  // black
  // The random styles of the slide show begin anew with every start.
  PlatformRandom::Reset();
  pictures_ = new ViewerPictures(this);
  connect(pictures_, &ViewerPictures::partReady, this,
          [this](quint64 ticket) { guard([&] { PartReady(ticket); }); });
  connect(pictures_, &ViewerPictures::screenReady, this,
          [this](quint64 ticket) { guard([&] { ScreenReady(ticket); }); });
  CreateComponents();
  CreateMenus();
  // The desktop's close (the window manager's, Alt+F4) is the exit, as Escape.
  SetDesktopClose([this] { N13Click(); });
  FormCreate();
}

Tform27::~Tform27() = default;

void Tform27::CreateComponents() {
  Image1 = new Image(this, QStringLiteral("Image1"));
  Image1->setAutoSize(true);
  Image1->setCenter(true);
  Image1->setProportional(true);
  Image1->setStretch(true);
  Image1->hide();
  Image2 = new Image(this, QStringLiteral("Image2"));
  Image2->setAlign(Align::Client);
  Image2->hide();
  PicShow1 = new TransitionView(this, QStringLiteral("PicShow1"));
  PicShow1->setAlign(Align::Client);
  PicShow1->hide();
  connect(PicShow1, &TransitionView::complete, this, [this] { guard([this] { PicShow1Complete(); }); });
  FileListBox1 = new FolderPictureList(this, QStringLiteral("FileListBox1"));
  Memo1 = new Memo(this, QStringLiteral("Memo1"));
  Memo1->hide();
  Label1 = new Label(this, QStringLiteral("Label1"));
  Label2 = new Label(this, QStringLiteral("Label2"));
  Label3 = new Label(this, QStringLiteral("Label3"));
  Label3->setCaption(QStringLiteral("Ptt行数"));
  for (Label* l : {Label1, Label2, Label3}) l->hide();
  Edit1 = new Edit(this, QStringLiteral("Edit1"));
  Edit2 = new Edit(this, QStringLiteral("Edit2"));
  Edit4 = new Edit(this, QStringLiteral("Edit4"));
  for (Edit* e : {Edit1, Edit2, Edit4}) e->hide();
  SavePictureDialog1Filter = QStringLiteral("Jpg file(*.jpg)|*.jpg|Bmp file(*.bmp)|*.bmp|Ptt file(*.ptt)|*.ptt");
  SavePictureDialog1DefaultExt = QStringLiteral("jpg");
  for (const TimerRow& row : kTimers) {
    auto* timer = new Timer(this, QString::fromLatin1(row.name));
    timer->setEnabled(false);
    timer->setInterval(row.interval);
    const auto handler = row.handler;
    timer->setOnTimer([this, handler] { (this->*handler)(); });
    this->*row.timer = timer;
  }

  // Image1 carries the mouse in best-fit mode, PicShow1 during a slide show.
  connect(Image1, &Control::mouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    Image1MouseDown(b);
    if (b == Qt::RightButton && PopupMenus::autoPopup(kWindow, kPopup1))
      PopupMenu1->popup(Image1->mapToGlobal(QPoint(x, y)));
  });
  connect(Image1, &Control::mouseUp, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { Image1MouseUp(); });
  connect(Image1, &Control::doubleClicked, this, [this] { Image1DblClick(); });
  connect(PicShow1, &Control::mouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
    if (b == Qt::RightButton && PicShow1->isVisible()) PopupMenu2->popup(PicShow1->mapToGlobal(QPoint(x, y)));
  });
}

void Tform27::CreateMenus() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  addItems(this, PopupMenu1, kPopupMenu1);
  addItems(this, submenu(this, N28, "N28Menu"), kRotateMenu);
  addItems(this, submenu(this, N11, "N11Menu"), kWallpaperMenu);
  N26->setChecked(true);
  PopupMenus::setAutoPopup(kWindow, kPopup1, false);
  // Any change of an item (a check mark set or cleared) gives the arrow back.
  for (QAction* action : {N1, N2, N3, N27, N5, N6, N7, N8, N28, N902, N1801, N2701, N26, N29, N901, N11, N9, N22,
                          N23, N30, N24, N13})
    connect(action, &QAction::changed, this, [this] { guard([this] { PopupMenu1Change(); }); });

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  addItems(this, PopupMenu2, kPopupMenu2);
  addItems(this, submenu(this, N21, "N21Menu"), kIntervalMenu);
  N151->setChecked(true);
}

// ---- activation

QRect Tform27::ScreenRect() {
  const QScreen* screen = Form27 && Form27->screen_ ? Form27->screen_.data() : DesktopBounds::workingScreen();
  if (!screen) return QRect(QPoint(), Services::display().currentMode());
  // The display mode is the primary screen's; another screen has its own size.
  QSize size = Services::display().currentMode();
  if (screen != QGuiApplication::primaryScreen() || !size.isValid() || size.isEmpty())
    size = screen->geometry().size();
  return QRect(screen->geometry().topLeft(), size);
}

// The screen's geometry, on the screen it is on; where a window manager
// places the windows, a full-screen window there too: the window manager
// gives it the whole screen, over the desktop's panels, and keeps it there.
void Tform27::CoverScreen() {
  const QRect screen = ScreenRect();
  if (geometry() != screen) setGeometry(screen);
  if (!isFullScreen() && WindowManager::running()) setWindowState(windowState() | Qt::WindowFullScreen);
}

// Each opening covers the screen the person works on (a second screen, where
// the pointer is); from then on the screen the viewer is on.
void Tform27::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    screen_ = DesktopBounds::workingScreen();
    if (QWindow* window = windowHandle())
      connect(window, &QWindow::screenChanged, this, &Tform27::ScreenChanged, Qt::UniqueConnection);
  }
  Form::showEvent(event);
}

// Shown by the program: the activation's work when it has not been done for
// this opening (a window system without a window manager never activates).
void Tform27::FormShow() {
  activationFailed_ = false;
  Activate();
}

void Tform27::ScreenChanged() {
  // From the event loop, once the window's new place has come with it.
  QTimer::singleShot(0, this, [this] {
    guard([this] {
      QScreen* screen = windowHandle() ? windowHandle()->screen() : nullptr;
      if (!isVisible() || !screen || screen == screen_) return;
      screen_ = screen;
      CoverScreen();
      PlaceCompanions();
      // Drawn at its own size, the picture is centred on the new screen again.
      if (!Edit4->text().isEmpty()) Timer1->setEnabled(true);
    });
  });
}

void Tform27::FormActivate() { Activate(); }

// A failed activation (a missing command-line file) is tried again at the
// next show, not at every activation: the error box it shows would activate
// the window again and again.
void Tform27::Activate() {
  if (!Edit4->text().isEmpty() || activationFailed_) return;
  activationFailed_ = true;
  CoverScreen();
  if (Form1 && !Form1->Edit5->text().isEmpty()) {
    FileListBox1->setFileName(ViewerFile);  // "Invalid file name - ..." stops the activation
    ViewerFolder = FileListBox1->folder();
    ViewerFileIndex = FileListBox1->itemIndex();
    Timer1->setEnabled(true);
    CursorConfinement::instance().release();
    LoadViewerPicture(ViewerFile, BothTargets);
  }
  Timer2->setEnabled(false);
  Timer1->setEnabled(true);
  // Lifts a hold the album's picture browser may have put on the cursor.
  CursorConfinement::instance().release();
  CoverScreen();
  SetHandCursor(false);
  ApplyViewerPrefs();
  PlaceCompanions();
  if (N26->isChecked()) {
    if (Form38) Form38->Show();
    if (Form1 && !Form1->Edit5->text().isEmpty() && Form37 && Form37->XP_CheckBox1->isChecked() && Form39)
      Form39->Show();
  }
  Edit4->setText(QStringLiteral("vorn"));
  activationFailed_ = false;
  // The viewer comes to the front after its activation; its bars go above
  // it again (a desktop without a window manager keeps no window on top).
  QTimer::singleShot(0, this, [] {
    for (Form* bar : std::initializer_list<Form*>{Form38, Form39, Form40})
      if (bar && bar->isVisible()) bar->BringToFront();
  });
}

void Tform27::ApplyViewerPrefs() {
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  const auto readInt = [&](const QString& name, int& value) {
    if (!prefs.ValueExists(name)) return false;
    bool ok = guard([&] { value = prefs.ReadInteger(name); });
    return ok;
  };
  int value = 0;
  if (readInt(QStringLiteral("comm"), value)) N26->setChecked(value != 0);
  const bool play = readInt(QStringLiteral("play"), value) ? value != 0 : true;
  if (Form39) Form39->FlatSpeedButton7->setCaption(play ? QStringLiteral("||") : QStringLiteral("|>"));
  if (readInt(QStringLiteral("picshow1"), value)) {
    if (value == 0) {
      PicShow1->setStretch(false);
      PicShow1->setStretchFine(false);
    } else if (value == 1) {
      PicShow1->setStretch(true);
      PicShow1->setStretchFine(true);
    } else if (value == 2) {
      PicShow1->setStretch(true);
      PicShow1->setStretchFine(false);
    }
  }
  if (readInt(QStringLiteral("picshow2"), value) && value == 1) N20->setChecked(true);
  if (readInt(QStringLiteral("picshow3"), value)) ApplySlideInterval(value);
  prefs.CloseKey();
}

// On the screen the viewer covers (a window manager may not have given it
// the screen yet): the control bar at its bottom centre, the music and lyrics
// bars at its top, the viewer's dialogs in its middle.
void Tform27::PlaceCompanions() {
  const QRect screen = ScreenRect();
  if (Form38) {
    Form38->SetLeft(screen.x() + centred(screen.width(), Form38->Width()));
    Form38->SetTop(screen.y() + screen.height() - Form38->Height() - 8);
  }
  if (Form39) {
    Form39->SetLeft(screen.x() + centred(screen.width(), Form39->Width()));
    Form39->SetTop(screen.y() + 8);
  }
  if (Form40 && Form39) {
    Form40->SetLeft(screen.x() + centred(screen.width(), Form40->Width()));
    Form40->SetTop(Form39->Top() + Form39->Height() + 3);
  }
  for (Form* window : std::initializer_list<Form*>{Form42, Form12, Form43, Form44, Form47, Form48})
    centreOn(window, screen);
}

// ---- closing

void Tform27::FormClose(TCloseAction& action) {
  action = caHide;
  StopAutoPlay();
  RestoreSystemCursors();
  if (Form3 && Form3->Button10) Form3->Button10->setCaption(QStringLiteral("注释"));
  PicShow1->stop();
  Timer2->setEnabled(false);
  Timer3->setEnabled(false);
  PicShow1->hide();
  N3->setChecked(false);
  Image1->hide();
  Image1->setAlign(Align::None);
  Image1->setAutoSize(true);
  N8->setChecked(false);
  if (Form39) Form39->Close();
  if (Form38) Form38->Close();
  Edit4->setText(QString());
  pendingPreload_ = false;
  pictures_->dropPreload();
  // In viewer mode the viewer is the program: closing it closes the start window.
  if (Form1 && !Form1->Edit5->text().isEmpty()) Form1->Close();
}

// ---- the mouse

void Tform27::FormMouseDown(Qt::MouseButton button, int x, int y) {
  if (!AutoPlayOn()) {
    if (button == Qt::LeftButton)
      SetHandCursor(true);
    else
      RestoreSystemCursors();
    Timer2->setEnabled(false);
    if (button == Qt::LeftButton) {
      const int h = Image1->height(), w = Image1->width();
      const int fh = height(), fw = width();
      if (h < fh && w < fw) {
        ViewerDrag.active = false;
      } else {
        Drag& d = ViewerDrag;
        d.x0 = x;
        d.y0 = y;
        d.l0 = Image1->left();
        d.t0 = Image1->top();
        d.maxX = d.x0 - d.l0;
        d.minX = d.x0 + fw - w - d.l0;
        d.maxY = d.y0 - d.t0;
        d.minY = d.y0 + fh - h - d.t0;
        if (w >= fw && h < fh) d.minY = d.maxY = d.y0;  // sideways only
        if (h >= fh && w < fw) d.minX = d.maxX = d.x0;  // up and down only
        d.active = true;
      }
    }
  }
  if (button == Qt::RightButton) {
    ViewerDrag.active = false;
    PopupMenus::setAutoPopup(kWindow, kPopup1, true);
  }
  if (button == Qt::MiddleButton) FormDblClick();
}

void Tform27::FormMouseMove(int x, int y) {
  if (AutoPlayOn() || !ViewerDrag.active) return;
  const Drag& d = ViewerDrag;
  if (x < d.minX) x = d.minX;
  if (x > d.maxX) x = d.maxX;
  if (y < d.minY) y = d.minY;
  if (y > d.maxY) y = d.maxY;
  Image1->setLeft(x - d.x0 + d.l0);
  Image1->setTop(y - d.y0 + d.t0);
  DrawPicture();
}

void Tform27::FormMouseUp(Qt::MouseButton) {
  if (AutoPlayOn()) return;
  SetHandCursor(false);
  ViewerDrag.active = false;
  Timer2->setEnabled(true);
  PicShow1->setLeft(Image1->left());
  PicShow1->setTop(Image1->top());
}

void Tform27::FormDblClick() {
  if (!Form1 || Form1->Edit5->text().isEmpty()) return;  // album play: nothing
  StopAutoPlay();
  HandOverToManager();
}

void Tform27::Image1MouseDown(Qt::MouseButton button) {
  SetHandCursor(true);
  if (button == Qt::MiddleButton) FormDblClick();
}

void Tform27::Image1MouseUp() { SetHandCursor(false); }

void Tform27::Image1DblClick() { FormDblClick(); }

void Tform27::PopupMenu1Change() { RestoreSystemCursors(); }

void Tform27::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  guard([&] { FormMouseDown(event->button(), p.x(), p.y()); });
  if (event->button() == Qt::RightButton && PopupMenus::autoPopup(kWindow, kPopup1))
    PopupMenu1->popup(event->globalPosition().toPoint());
}

void Tform27::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  guard([&] { FormMouseMove(p.x(), p.y()); });
}

void Tform27::mouseReleaseEvent(QMouseEvent* event) {
  guard([&] { FormMouseUp(event->button()); });
}

// The second press of a double click: OnDblClick, then the press itself.
void Tform27::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) guard([this] { FormDblClick(); });
  const QPoint p = event->position().toPoint();
  guard([&] { FormMouseDown(event->button(), p.x(), p.y()); });
}

// ---- keys

void Tform27::keyPressEvent(QKeyEvent* event) {
  if (!ViewerKeys::keyPressEvent(event)) Form::keyPressEvent(event);
}

void Tform27::keyReleaseEvent(QKeyEvent* event) {
  if (!ViewerKeys::keyReleaseEvent(event)) Form::keyReleaseEvent(event);
}

// Brought back after "最小化" minimised the whole program: its bars come back
// with it.
void Tform27::changeEvent(QEvent* event) {
  Form::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || isMinimized()) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  if (!(change->oldState() & Qt::WindowMinimized)) return;
  for (Form* bar : std::initializer_list<Form*>{Form38, Form39, Form40})
    if (bar && bar->isMinimized()) bar->showNormal();
}

// ---- painting

void Tform27::paintEvent(QPaintEvent* event) {
  Form::paintEvent(event);
  paintedRect_ = ViewerDrawRect;
  paintedKey_ = DrawnBitmap().cacheKey();
  if (backgroundAfterPaint_) {
    backgroundAfterPaint_ = false;
    QTimer::singleShot(0, this, [this] { guard([this] { StartBackground(); }); });
  }
  if (!drawn_ || Image1->isVisible() || ViewerDrawRect.isEmpty()) return;
  const QImage picture = DrawnBitmap();  // null while only the part is decoded
  const ViewerPictures::Part* part = DrawnPart();
  if (picture.isNull() && !part) return;
  // Only the part of the picture inside the window is scaled.
  const QRect target = ViewerDrawRect;
  const QRect visible = target.intersected(rect());
  if (visible.isEmpty()) return;
  QPainter painter(this);
  // Where a part decoded at the drawn scale covers the window, it alone is drawn.
  QRectF partTarget;
  if (part) {
    const QRect inside = part->rect & QRect(QPoint(), source_->ownSize);
    const double sx = double(target.width()) / source_->ownSize.width();
    const double sy = double(target.height()) / source_->ownSize.height();
    partTarget = QRectF(target.x() + inside.x() * sx, target.y() + inside.y() * sy, inside.width() * sx,
                        inside.height() * sy);
  }
  if ((!part || !partTarget.contains(QRectF(visible))) && !picture.isNull()) {
    const double sx = double(picture.width()) / target.width(), sy = double(picture.height()) / target.height();
    const QRectF source((visible.x() - target.x()) * sx, (visible.y() - target.y()) * sy, visible.width() * sx,
                        visible.height() * sy);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, sx > 1.0 || sy > 1.0);
    painter.drawImage(QRectF(visible), picture, source);
  }
  if (part) {
    const QRectF shown = partTarget.intersected(QRectF(visible));
    const double px = part->image.width() / partTarget.width(), py = part->image.height() / partTarget.height();
    const QRectF source((shown.x() - partTarget.x()) * px, (shown.y() - partTarget.y()) * py, shown.width() * px,
                        shown.height() * py);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, std::abs(px - 1.0) > 0.01 || std::abs(py - 1.0) > 0.01);
    painter.drawImage(shown, part->image, source);
  }
}
