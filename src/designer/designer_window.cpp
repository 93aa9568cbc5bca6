#include "designer/designer_window.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>
#include <optional>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/decoration_window.h"
#include "app/end_window.h"
#include "app/start_window.h"
#include "designer/designer_prefs.h"
#include "designer/palette_window.h"
#include "designer/pending_control.h"
#include "dialogs/about_box_window.h"
#include "dialogs/association_window.h"
#include "dialogs/attachment_window.h"
#include "dialogs/batch_settings_window.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/full_screen_window.h"
#include "dialogs/other_settings_window.h"
#include "dialogs/window_settings_window.h"
#include "editing/focus_outline.h"
#include "links/wizard_window.h"
#include "media/format_converter_window.h"
#include "media/viewer_settings_window.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/window_manager.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

TForm6* Form6 = nullptr;
QString DesignIniPath;

namespace {

// The tool bars and their buttons: number, caption, hint, bar, popup menu
// (1..3, 0 none), shown.
struct ToolButton {
  int number;
  const char* caption;
  const char* hint;
  int bar;
  int popup;
  bool shown;
};

const ToolButton kToolButtons[] = {
    // ToolBar1: the main window's first row of tool controls.
    {2, "标题栏", "标题栏", 1, 2, true},
    {3, "关闭", "关闭", 1, 1, true},
    {4, "最小化", "最小化", 1, 1, true},
    {5, "介面转换", "介面转换", 1, 1, true},
    {1, "页转换", "页转换", 1, 1, true},
    {17, "个转换", "个转换", 1, 1, true},
    {18, "变化图像", "变化图像", 1, 2, true},
    {6, "标题图像", "标题图像", 1, 2, true},
    {16, ">>", "更多...", 1, 0, true},
    // ToolBar2
    {11, "主页连接", "主页连接", 2, 1, true},
    {9, "页数", "页数", 2, 3, true},
    {8, "共享文本", "共享文本", 2, 2, true},
    {14, "启动图像", "启动图像", 2, 2, true},
    {13, "屏幕保护", "屏幕保护", 2, 1, true},
    {15, "附件", "附件", 2, 1, true},
    {12, "系统设置", "系统设置", 2, 1, true},
    {10, "关于", "关于", 2, 1, true},
    // ToolBar3; the last four are never shown.
    {34, "框架图像", "框架图像", 3, 2, true},
    {22, "窗体调节", "窗体调节", 3, 1, true},
    {33, "共享图像", "共享图像", 3, 2, true},
    {7, "图像浏览器", "图像浏览器", 3, 2, true},
    {19, "框架图像", "", 3, 0, false},
    {20, "IE浏览器", "", 3, 0, false},
    {21, "媒体播放器", "", 3, 0, false},
    {23, "浏览按钮", "", 3, 0, false},
    // ToolBar4: the system settings window's controls.
    {24, "音乐按钮", "用于控制音乐的播放", 4, 2, true},
    {25, "提示音按钮", "用于控制提示音的播放", 4, 2, true},
    {26, "连接按钮", "是否使用其它的程序打开当前连接文件", 4, 2, true},
    {27, "自动激活按钮", "是否点击副控件后自动打开文件", 4, 2, true},
    {28, "附件", "运行附件", 4, 2, true},
    {29, "确定按钮", "用于关闭系统设置窗体", 4, 2, true},
    // ToolBar5: the about window's controls.
    {30, "确定按钮", "用于关闭关于窗体", 5, 2, true},
    {31, "我的主页", "进行主页的超链接", 5, 2, true},
    {32, "给我写信", "打开Outlook发E-mail", 5, 2, true},
};

// The slide steps: larger while the start window's version text is set.
bool largeSteps() { return Form1 && Form1->Edit3 && !Form1->Edit3->text().isEmpty(); }

void enable(QWidget* window, bool on) {
  if (window) window->setEnabled(on);
}

QAction* popupItem(QMenu* menu, const char* name, const char* caption) {
  QAction* a = menu->addAction(QString::fromUtf8(caption));
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

}  // namespace

TForm6::TForm6(QWidget* parent) : Form("Form6", parent) {
  // A tool window without a frame of its own that stays on top, floating over
  // the album window it edits (a window manager keeps it above that window
  // and shows it while that window is active) and never taking the keys from
  // it. A window manager that declares no utility windows (weston's) would
  // place it apart from the album window, report it to the X server at
  // another place and drop its menus there: the bar is then a strip of the
  // program's own, as the palette is, at its own place.
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  if (WindowManager::placesToolWindowsApart()) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    setAttribute(Qt::WA_AlwaysShowToolTips);
  } else if (Form3) {
    SetFloatsOver(Form3);
  } else {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  }
  SetCaption(QStringLiteral("Quillmere软件---TessalyXP  V3.02"));
  setFont(VclFont().toQFont());  // "宋体", height -13
  setMouseTracking(true);
  move(192, 105);

  // Auto size: the window fits the menu and the visible bars, inside the
  // 3-pixel frame it paints.
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(3, 3, 3, 3);
  layout_->setSpacing(0);
  layout_->setSizeConstraint(QLayout::SetFixedSize);
  CreateMenu();
  layout_->setMenuBar(MainMenu1);
  CreateToolBars();
  CreateHiddenComponents();

  const struct {
    QAction* item;
    void (TForm6::*handler)();
  } handlers[] = {
      {N16, &TForm6::N16Click},   {N33, &TForm6::N33Click},   {N144, &TForm6::N144Click},
      {N149, &TForm6::N149Click}, {N29, &TForm6::N29Click},   {N8, &TForm6::N8Click},
      {N3, &TForm6::N3Click},     {N27, &TForm6::N27Click}, {N10, &TForm6::N10Click},   {N44, &TForm6::N44Click},
      {N126, &TForm6::N126Click}, {N129, &TForm6::N129Click}, {N136, &TForm6::N136Click},
      {N145, &TForm6::N145Click}, {N150, &TForm6::N150Click}, {N17, &TForm6::N17Click},
      {N18, &TForm6::N18Click},
  };
  for (const auto& h : handlers) {
    const auto handler = h.handler;
    connect(h.item, &QAction::triggered, this, [this, handler] { guard([&] { (this->*handler)(); }); });
  }
  connect(N134, &QAction::triggered, this, [this] { guard([this] { N134Click(); }); });
  ConnectFileAndToolCommands();
  connect(ToolBar1, &Control::mouseMove, this, [this] { ToolBar1MouseMove(); });
  ConnectToolCommands();
  RefitToContents();
  FormCreate();
}

void TForm6::CreateToolBars() {
  ToolBar* bars[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  for (int b = 1; b <= 5; ++b) {
    bars[b - 1] = new ToolBar(this, QStringLiteral("ToolBar%1").arg(b));
    layout_->addWidget(bars[b - 1]);
  }
  ToolBar1 = bars[0];
  ToolBar2 = bars[1];
  ToolBar3 = bars[2];
  ToolBar4 = bars[3];
  ToolBar5 = bars[4];

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  N12 = popupItem(PopupMenu1, "N12", "图像形式");
  N14 = popupItem(PopupMenu1, "N14", "标题形式");
  N147 = popupItem(PopupMenu1, "N147", "删除");
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  N146 = popupItem(PopupMenu2, "N146", "删除");
  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  N108 = popupItem(PopupMenu3, "N108", "图像形式");
  N148 = popupItem(PopupMenu3, "N148", "删除");
  QMenu* popups[] = {nullptr, PopupMenu1, PopupMenu2, PopupMenu3};

  VclFont font;
  font.setHeight(-12);
  for (const ToolButton& t : kToolButtons) {
    auto* b = new SpeedButton(nullptr, QStringLiteral("SpeedButton%1").arg(t.number));
    b->setCaption(QString::fromUtf8(t.caption));
    b->setHintText(QString::fromUtf8(t.hint));
    b->setShowHint(false);  // the tooltip switch turns hints on
    b->setFlat(true);
    b->setFontProps(font);
    const int width = std::max(36, QFontMetrics(font.toQFont()).horizontalAdvance(b->caption()) + 14);
    b->setFixedSize(width, 24);
    bars[t.bar - 1]->addButton(b);
    if (!t.shown) b->hide();
    if (QMenu* menu = popups[t.popup]) {
      b->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(b, &QWidget::customContextMenuRequested, this,
              [menu, b](const QPoint& at) { menu->popup(b->mapToGlobal(at)); });
    }
    speedButtons_[size_t(t.number)] = b;
  }
  SpeedButton* const* sb = speedButtons_.data();
  SpeedButton1 = sb[1]; SpeedButton2 = sb[2]; SpeedButton3 = sb[3]; SpeedButton4 = sb[4];
  SpeedButton5 = sb[5]; SpeedButton6 = sb[6]; SpeedButton7 = sb[7]; SpeedButton8 = sb[8];
  SpeedButton9 = sb[9]; SpeedButton10 = sb[10]; SpeedButton11 = sb[11]; SpeedButton12 = sb[12];
  SpeedButton13 = sb[13]; SpeedButton14 = sb[14]; SpeedButton15 = sb[15]; SpeedButton16 = sb[16];
  SpeedButton17 = sb[17]; SpeedButton18 = sb[18]; SpeedButton19 = sb[19]; SpeedButton20 = sb[20];
  SpeedButton21 = sb[21]; SpeedButton22 = sb[22]; SpeedButton23 = sb[23]; SpeedButton24 = sb[24];
  SpeedButton25 = sb[25]; SpeedButton26 = sb[26]; SpeedButton27 = sb[27]; SpeedButton28 = sb[28];
  SpeedButton29 = sb[29]; SpeedButton30 = sb[30]; SpeedButton31 = sb[31]; SpeedButton32 = sb[32];
  SpeedButton33 = sb[33]; SpeedButton34 = sb[34];

  // ToolBar1 is shown while the main window is edited; the others at need.
  for (ToolBar* bar : {ToolBar2, ToolBar3, ToolBar4, ToolBar5}) bar->hide();
}

SpeedButton* TForm6::speedButton(int n) const {
  return n >= 1 && n <= 34 ? speedButtons_[size_t(n)] : nullptr;
}

void TForm6::CreateHiddenComponents() {
  Edit1 = new Edit(this, QStringLiteral("Edit1"));
  Edit2 = new Edit(this, QStringLiteral("Edit2"));
  Label1 = new Label(this, QStringLiteral("Label1"));
  Label1->setCaption(QStringLiteral("2"));
  Label2 = new Label(this, QStringLiteral("Label2"));
  Label2->setCaption(QString());
  Memo1 = new Memo(this, QStringLiteral("Memo1"));
  Memo1->setColor(Colours::clAqua);
  Memo3 = new Memo(this, QStringLiteral("Memo3"));
  Button1 = new SpeedButton(this, QStringLiteral("Button1"));
  Button1->setCaption(QStringLiteral("窗体适应"));
  Button2 = new SpeedButton(this, QStringLiteral("Button2"));
  Button2->setCaption(QStringLiteral("隐藏所有控件"));
  Button3 = new SpeedButton(this, QStringLiteral("Button3"));
  Button3->setCaption(QStringLiteral("窗口返回"));
  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Label1, Label2, Memo1, Memo3,
                                                    Button1, Button2, Button3})
    w->hide();

  const struct {
    Timer** timer;
    const char* name;
    int interval;
    bool enabled;
  } timers[] = {
      {&Timer1, "Timer1", 10, false}, {&Timer2, "Timer2", 10, false},
      {&Timer3, "Timer3", 1, false},  {&Timer4, "Timer4", 1, false},
      {&Timer5, "Timer5", 100, true}, {&Timer6, "Timer6", 100, false},
  };
  for (const auto& t : timers) {
    *t.timer = new Timer(this, QString::fromLatin1(t.name));
    (*t.timer)->setInterval(t.interval);
    (*t.timer)->setEnabled(t.enabled);
  }
  Timer1->setOnTimer([this] { Timer1Timer(); });
  Timer2->setOnTimer([this] { Timer2Timer(); });
  Timer3->setOnTimer([this] { Timer3Timer(); });
  Timer5->setOnTimer([this] { Timer5Timer(); });
  Timer6->setOnTimer([this] { Timer6Timer(); });
}

// The layout fits the window to the menu and the visible bars at once. A
// layout's menu bar gives it only its height: the strut gives it the menu's
// width, so that a narrow bar (ToolBar4, ToolBar5 alone) never pushes menu
// items into an overflow button.
void TForm6::RefitToContents() {
  if (!menuWidth_) {
    menuWidth_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout_->addSpacerItem(menuWidth_);
  }
  menuWidth_->changeSize(MainMenu1->sizeHint().width(), 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
  layout_->invalidate();
  layout_->activate();
}

// ---- frame

void TForm6::paintEvent(QPaintEvent* event) {
  Form::paintEvent(event);
  QPainter g(this);
  const int w = width();
  const int h = height();
  g.fillRect(0, 0, w, 3, Qt::black);
  g.fillRect(0, h - 3, w, 3, Qt::black);
  g.fillRect(0, 0, 3, h, Qt::black);
  g.fillRect(w - 3, 0, 3, h, Qt::black);
}

// ---- the window it floats over

Form* TForm6::EditedWindow() const {
  const QString edited = Label1 ? Label1->caption() : QString();
  Form* const windows[] = {Form13, Form15, Form14};  // "3", "4", "5"
  for (int k = 0; k < 3; ++k)
    if (edited == QString::number(k + 3) && windows[k]) return windows[k];
  return Form3;
}

void TForm6::showEvent(QShowEvent* event) {
  // Before the window is mapped: the window manager reads its owner then.
  if (!event->spontaneous() && FloatsOver())
    if (Form* edited = EditedWindow()) SetFloatsOver(edited);
  Form::showEvent(event);
}

// ---- activation and closing

void TForm6::Activate() {
  DesignIniPath = AlbumPath::resolve(Playback::programFolder(), QStringLiteral("\\sys.dat"));
  OpenProjectIni(DesignIniPath);
  DesignerPrefs::restoreChecks(N16, N144);
  if (N144->isChecked() && Form3) Form3->Button10Click();
}

void TForm6::FormActivate() { Activate(); }

// An X server without a window manager never activates a window: the first
// show does the activation's work too.
void TForm6::firstActivation() { Activate(); }

void TForm6::FormClose(TCloseAction&) {
  DesignerPrefs::storePosition(Top(), Left());
  if (Form1) Form1->Close();
}

// ---- slide

void TForm6::mouseMoveEvent(QMouseEvent* event) {
  Form::mouseMoveEvent(event);
  guard([this] { FormMouseMove(); });
}

void TForm6::ToolBar1MouseMove() {
  if (isVisible() && docked()) Timer1->setEnabled(true);
}

void TForm6::FormMouseMove() {
  if (isVisible() && docked()) Timer1->setEnabled(true);
}

// Slide down into view; the window moves only while it is disabled.
void TForm6::Timer1Timer() {
  if (isEnabled()) return;
  if (Top() < kDockedShown) {
    SetTop(Top() + (largeSteps() ? 10 : 3));
    Timer2->setEnabled(false);
  } else {
    Timer1->setEnabled(false);
    SetTop(kDockedShown);
  }
}

// Slide up out of sight; the window moves only while it is disabled.
void TForm6::Timer2Timer() {
  if (isEnabled()) return;
  if (Top() <= kParked) {
    Timer2->setEnabled(false);
    SetTop(kParked);
  } else {
    SetTop(Top() - (largeSteps() ? 10 : 1));
    Timer1->setEnabled(false);
  }
}

// The pointer watch: outside the window, the extra bars close.
void TForm6::Timer5Timer() {
  const QPoint at = QCursor::pos();
  if (at.x() < Left() || at.x() > Left() + Width()) Button3Click();
  if (at.y() < Top() || at.y() > Top() + Height()) Button3Click();
  Timer5->setEnabled(false);
  Timer6->setEnabled(true);
}

void TForm6::Timer6Timer() {
  Timer6->setEnabled(false);
  Timer5->setEnabled(true);
}

void TForm6::Button3Click() {
  if (!isVisible() && docked()) {
    Timer1->setEnabled(false);
    Timer2->setEnabled(true);
  }
  ToolBar3->hide();
  ToolBar2->hide();
  RefitToContents();
}

// ---- preferences

void TForm6::N16Click() {
  if (Form3) {
    FocusOutline::hide(Form3);
    Form3->repaint();
  }
  DesignerPrefs::store(QStringLiteral("focus"), N16->isChecked());
}

void TForm6::N144Click() {
  DesignerPrefs::store(QStringLiteral("hint"), N144->isChecked());
  if (Form3) Form3->Button10Click();
}

void TForm6::N33Click() {
  const std::optional<int> colour = DesignerPrefs::pickColour(Memo1->color());
  if (!colour) return;
  DesignerPrefs::storeInteger(QStringLiteral("color"), *colour);
  Memo1->setColor(*colour);
}

void TForm6::N149Click() {
  const std::optional<int> colour = DesignerPrefs::pickColour(Label1->color());
  if (!colour) return;
  DesignerPrefs::storeInteger(QStringLiteral("color2"), *colour);
  Label1->setColor(*colour);
  if (Form2) Form2->SetColor(*colour);
}

// ---- minimise and exit

void TForm6::N29Click() {
  if (Top() == kDockedShown) SetTop(kParkedAside);
  // The designer, the palette and every album window that is shown.
  for (QWidget* w : std::initializer_list<QWidget*>{Form6, Form7, Form1, Form2, Form3, Form13,
                                                    Form14, Form15, Form29})
    if (w && w->isVisible()) w->showMinimized();
}

void TForm6::N8Click() { Close(); }

// ---- dialog openers

void TForm6::DesignerStepAside() {
  enable(Form3, false);
  enable(Form29, false);
  if (Form6) Form6->hide();
  if (Form7) Form7->hide();
  enable(Form14, false);
  enable(Form15, false);
}

void TForm6::N3Click() {
  if (!Form10) return;
  const IniFile& ini = projectIni();
  const QString form10 = QStringLiteral("form10");
  QCheckBox* boxes[] = {Form10->CheckBox1, Form10->CheckBox2, Form10->CheckBox3,
                        Form10->CheckBox4, Form10->CheckBox5, Form10->CheckBox6};
  for (int k = 1; k <= 6; ++k)
    boxes[k - 1]->setChecked(ini.ReadBool(form10, QStringLiteral("checkbox%1").arg(k), false));
  const int page = ini.ReadInteger(form10, QStringLiteral("page"), 0);
  // A stored page outside the list selects nothing.
  Form10->ComboBox1->setCurrentIndex(page >= 0 && page < Form10->ComboBox1->count() ? page : -1);
  DialogFrame::open(Form10);
}

void TForm6::N10Click() {
  if (!Form25) return;
  DialogFrame::lock(Form25);
  Form25->Fill();
  Form25->Show();
}

void TForm6::N27Click() {
  if (!Form12) return;
  DialogFrame::lock(Form12);
  Services::messages().beep();
  Form12->Show();
}

void TForm6::N44Click() {
  PendingControl::set(QStringLiteral("clear"));
  PendingControl::resetSlotCaptions();
  DialogFrame::open(Form24);
}

void TForm6::N126Click() { DialogFrame::open(Form19); }

void TForm6::N129Click() {
  if (Form37) Form37->Show();
  DesignerStepAside();
}

void TForm6::N150Click() {
  if (Form47) Form47->Show();
  DesignerStepAside();
}

void TForm6::N136Click() {
  PendingControl::set(QStringLiteral("clear"));
  PendingControl::resetSlotCaptions();
  DesignerStepAside();
  if (Form32) Form32->Show();
}

void TForm6::N145Click() {
  DesignerStepAside();
  const IniFile& ini = projectIni();
  const auto fills = [&](const char* form, bool needsVisible) {
    const QString section = QString::fromLatin1(form);
    if (ini.ReadString(section, QStringLiteral("align"), QStringLiteral("alnone")) !=
        QLatin1String("alclient"))
      return false;
    return !needsVisible || ini.ReadBool(section, QStringLiteral("visible"), false);
  };
  const bool needed = fills("form1", true) || fills("form3", false) || fills("form2", true) ||
                      fills("form5", true);
  Services::messages().beep();
  if (needed) {
    DialogFrame::open(Form26);  // TForm5 disabled too
    return;
  }
  Services::messages().show(QStringLiteral("你的当前设置不需要用到全屏设置！"));
  if (Top() == kDockedShown) SetTop(kParkedAside);
  enable(Form3, true);
  enable(Form29, true);
  if (Form7 && Form3 && Form3->isVisible()) Form7->Show();
  Show();
  enable(Form14, true);
  enable(Form15, true);
}
