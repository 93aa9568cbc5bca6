#include "designer/palette_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "album_files/album_path.h"
#include "app/start_window.h"
#include "designer/control_families.h"
#include "designer/designer_window.h"
#include "designer/palette_pictures.h"
#include "designer/pending_control.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "platform/desktop_bounds.h"
#include "platform/error.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "project/placement.h"
#include "project/project_state.h"
#include "windows/frame_window.h"

TForm7* Form7 = nullptr;

using ControlFamilies::Kind;

namespace {

// The slide steps: larger while the start window's version text is set.
bool largeSteps() { return Form1 && Form1->Edit3 && !Form1->Edit3->text().isEmpty(); }

void placeItem(Control* item, const QString& hint) {
  item->setHintText(hint);
  item->setCursorNumber(Cursors::crHandPoint);
  item->setShowHint(false);  // the tooltip switch turns hints on
}

}  // namespace

TForm7::TForm7(QWidget* parent) : Form("Form7", parent) {
  // A strip at the screen's left edge that the program slides in and out, and
  // that takes only the mouse: no window manager's window. One would keep a
  // tenth of it on the screen (10 pixels over the album, not the one column
  // at x -103) and could stack it below the album's windows.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
  SetCaption(QStringLiteral("控件窗体"));
  VclFont font;  // "宋体", height -13
  setFont(font.toQFont());
  SetClientWidth(kWidth);
  SetClientHeight(545);
  CreateComponents();
  ConnectItems();
  FormCreate();
}

void TForm7::CreateComponents() {
  Shape1 = new Shape(this, QStringLiteral("Shape1"));
  Shape1->setBrushColor(Colours::clBtnFace);
  Shape1->setAlign(Align::Client);

  GroupBox1 = new GroupBox(this, QStringLiteral("GroupBox1"));
  GroupBox1->setCaption(QStringLiteral("主控件："));
  GroupBox1->setFlat(true);
  GroupBox1->setCaptionColor(Colours::clBlue);
  GroupBox1->setBounds(12, 8, 89, 329);

  SpeedButton1 = new SpeedButton(GroupBox1, QStringLiteral("SpeedButton1"));
  SpeedButton1->setCaption(PendingControl::kMainButtonIdle);
  SpeedButton1->setBounds(8, 32, 75, 33);
  placeItem(SpeedButton1, QStringLiteral("主按钮控件"));
  SpeedButton2 = new SpeedButton(GroupBox1, QStringLiteral("SpeedButton2"));
  SpeedButton2->setCaption(PendingControl::kSubButtonIdle);
  SpeedButton2->setBounds(8, 72, 75, 33);
  placeItem(SpeedButton2, QStringLiteral("副按钮控件"));

  Image2 = new Image(GroupBox1, QStringLiteral("Image2"));
  Image2->setBounds(18, 128, 58, 58);
  Image2->setAutoSize(true);
  Image2->setPicture(PalettePictures::mainPicture());
  placeItem(Image2, QStringLiteral("主图像控件"));
  Image3 = new Image(GroupBox1, QStringLiteral("Image3"));
  Image3->setBounds(18, 192, 58, 58);
  Image3->setPicture(PalettePictures::subPicture());
  placeItem(Image3, QStringLiteral("副图像控件"));

  Label2 = new Label(GroupBox1, QStringLiteral("Label2"));
  Label2->setTransparent(true);
  Label2->setCaption(QStringLiteral("主标题"));
  Label2->move(28, 272);
  placeItem(Label2, QStringLiteral("主标题控件"));
  Label3 = new Label(GroupBox1, QStringLiteral("Label3"));
  Label3->setTransparent(true);
  Label3->setCaption(QStringLiteral("副标题"));
  Label3->move(28, 296);
  placeItem(Label3, QStringLiteral("副标题控件"));

  GroupBox2 = new GroupBox(this, QStringLiteral("GroupBox2"));
  GroupBox2->setCaption(QStringLiteral("装饰控件："));
  GroupBox2->setFlat(true);
  GroupBox2->setCaptionColor(Colours::clBlue);
  GroupBox2->setBounds(12, 344, 89, 169);

  Image1 = new Image(GroupBox2, QStringLiteral("Image1"));
  Image1->setBounds(22, 33, 48, 48);
  Image1->setAutoSize(true);
  Image1->setPicture(PalettePictures::decorationPicture());
  placeItem(Image1, QStringLiteral("图像装饰控件"));
  Image5 = new Image(GroupBox2, QStringLiteral("Image5"));
  Image5->setBounds(13, 96, 65, 41);
  Image5->setAutoSize(true);
  Image5->setPicture(PalettePictures::framePicture());
  placeItem(Image5, QStringLiteral("框架装饰控件"));

  Label1 = new Label(GroupBox2, QStringLiteral("Label1"));
  Label1->move(24, 129);
  Label1->setCaption(QString());
  Label1->hide();

  Image4 = new Image(this, QStringLiteral("Image4"));
  Image4->setBounds(16, 488, 80, 69);
  Image4->setAutoSize(true);
  Image4->setPicture(PalettePictures::logoPicture());

  Button1 = new SpeedButton(this, QStringLiteral("Button1"));
  Button1->setCaption(QStringLiteral("窗口返回"));
  Button1->setBounds(16, 328, 75, 17);
  Button1->hide();

  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  Timer2 = new Timer(this, QStringLiteral("Timer2"));
  Timer3 = new Timer(this, QStringLiteral("Timer3"));
  Timer4 = new Timer(this, QStringLiteral("Timer4"));
  // The slide asks for the platform's fastest tick; about 15 ms is the rate
  // those ticks come at on the system the album format was made for.
  for (Timer* t : {Timer1, Timer2}) {
    t->setInterval(15);
    t->setEnabled(false);
  }
  Timer3->setInterval(100);
  Timer4->setInterval(100);
  Timer4->setEnabled(false);
  Timer1->setOnTimer([this] { Timer1Timer(); });
  Timer2->setOnTimer([this] { Timer2Timer(); });
  Timer3->setOnTimer([this] { Timer3Timer(); });
  Timer4->setOnTimer([this] { Timer4Timer(); });

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  N1 = PopupMenu1->addAction(QStringLiteral("删除"));
  N1->setObjectName(QStringLiteral("N1"));
  N2 = PopupMenu1->addAction(QStringLiteral("帮助"));
  N2->setObjectName(QStringLiteral("N2"));
  N2->setVisible(false);
  connect(N1, &QAction::triggered, this, [this] { guard([this] { N1Click(); }); });
}

QList<TForm7::Item> TForm7::items() const {
  return {{SpeedButton1, int(Kind::MainButton)}, {SpeedButton2, int(Kind::SubButton)},
          {Image2, int(Kind::MainPicture)},      {Image3, int(Kind::SubPicture)},
          {Label2, int(Kind::MainTitle)},        {Label3, int(Kind::SubTitle)},
          {Image1, int(Kind::DecorationPicture)}, {Image5, int(Kind::Frame)}};
}

void TForm7::ConnectItems() {
  connect(Shape1, &Control::mouseMove, this, [this] { Shape1MouseMove(); });
  connect(GroupBox1, &Control::mouseMove, this, [this] { GroupBox1MouseMove(); });
  connect(GroupBox2, &Control::mouseMove, this, [this] { GroupBox2MouseMove(); });
  connect(Image4, &Control::mouseMove, this, [this] { Image4MouseMove(); });

  // Each item: hover naming, the right press (before its menu opens), the command.
  struct Wiring {
    Control* item;
    void (TForm7::*move)();
    void (TForm7::*down)(Qt::MouseButton);
    void (TForm7::*click)();
  };
  const Wiring wiring[] = {
      {SpeedButton1, &TForm7::SpeedButton1MouseMove, &TForm7::SpeedButton1MouseDown, &TForm7::SpeedButton1Click},
      {SpeedButton2, &TForm7::SpeedButton2MouseMove, &TForm7::SpeedButton2MouseDown, &TForm7::SpeedButton2Click},
      {Image2, &TForm7::Image2MouseMove, &TForm7::Image2MouseDown, &TForm7::Image2Click},
      {Image3, &TForm7::Image3MouseMove, &TForm7::Image3MouseDown, &TForm7::Image3Click},
      {Label2, &TForm7::Label2MouseMove, &TForm7::Label2MouseDown, &TForm7::Label2Click},
      {Label3, &TForm7::Label3MouseMove, &TForm7::Label3MouseDown, &TForm7::Label3Click},
      {Image1, &TForm7::Image1MouseMove, &TForm7::Image1MouseDown, &TForm7::Image1Click},
      {Image5, &TForm7::Image5MouseMove, &TForm7::Image5MouseDown, &TForm7::Image5Click},
  };
  for (const Wiring& w : wiring) {
    const auto move = w.move;
    const auto down = w.down;
    const auto click = w.click;
    connect(w.item, &Control::mouseMove, this, [this, move] { (this->*move)(); });
    connect(w.item, &Control::mouseDown, this,
            [this, down](Qt::MouseButton button) { (this->*down)(button); });
    connect(w.item, &Control::clicked, this, [this, click] { (this->*click)(); });
    w.item->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w.item, &QWidget::customContextMenuRequested, this,
            [this, item = w.item](const QPoint& at) { PopupMenu1->popup(item->mapToGlobal(at)); });
  }
}

// ---- activation and close

void TForm7::Activate() {
  OpenSettingsIni(AlbumPath::resolve(Playback::programFolder(), QStringLiteral("\\sys.dat")));
  // The strip stands within the work area of the album window's screen: the
  // strips a desktop reserves for its panels at the screen's edges are left
  // out, and it slides in at the area's left edge.
  const QScreen* screen = DesktopBounds::screenOf(Form3 ? static_cast<QWidget*>(Form3) : this);
  const QRect area = DesktopBounds::workArea(screen);
  const QRect monitor = screen ? screen->geometry() : QRect();
  const int reserved = area.isValid() && monitor.isValid() ? monitor.height() - area.height() : 0;
  // The screen's height: the display mode's on the primary screen.
  const int height = screen && screen != QGuiApplication::primaryScreen() ? monitor.height() : ScreenHeight;
  if (area.isValid()) {
    SetTop(area.top());
    SetLeft(Left() - edge_ + area.left());
    edge_ = area.left();
  }
  SetHeight(qMax(0, height - reserved));
  // (height - 488) / 2 + 488 - 45, to the nearest integer, halves to even.
  Image4->setTop(RoundHalfEven((Height() - 488) / 2.0 + 488 - 45));
}

void TForm7::FormActivate() { Activate(); }

// An X server without a window manager never activates a window: the first
// show does the same work.
void TForm7::firstActivation() { Activate(); }

void TForm7::FormClose(TCloseAction&) {
  if (Form1) Form1->Close();
}

// ---- sliding

void TForm7::Shape1MouseMove() { Timer1->setEnabled(true); }
void TForm7::GroupBox1MouseMove() { Timer1->setEnabled(true); }
void TForm7::GroupBox2MouseMove() { Timer1->setEnabled(true); }

void TForm7::Image4MouseMove() {
  if (Form6) {
    Form6->ToolBar3->hide();
    Form6->ToolBar2->hide();
  }
  Timer1->setEnabled(true);
  if (Form6 && Form6->isVisible() && Form6->Top() < 20) {
    Form6->Timer1->setEnabled(false);
    Form6->Timer2->setEnabled(true);
  }
}

void TForm7::Timer1Timer() {
  if (Left() - edge_ < kShownLeft) {
    SetLeft(Left() + (largeSteps() ? 16 : 10));
  } else {
    Timer1->setEnabled(false);
    SetLeft(edge_ + kShownLeft);
  }
  Timer2->setEnabled(false);
}

void TForm7::Timer2Timer() {
  if (Left() - edge_ > kHiddenLeft) {
    SetLeft(Left() - (largeSteps() ? 8 : 1));
  } else {
    Timer2->setEnabled(false);
    SetLeft(edge_ + kHiddenLeft);
  }
}

void TForm7::Button1Click() {
  if (!isVisible()) return;
  Timer1->setEnabled(false);
  Timer2->setEnabled(true);
}

// The leave watch: a position on the right or bottom edge counts as inside.
void TForm7::Timer3Timer() {
  const QPoint at = QCursor::pos();
  if (at.x() < Left() || at.x() > Left() + Width()) Button1Click();
  const QPoint again = QCursor::pos();
  if (again.y() < Top() || again.y() > Top() + Height()) Button1Click();
  Timer3->setEnabled(false);
  Timer4->setEnabled(true);
}

void TForm7::Timer4Timer() {
  Timer4->setEnabled(false);
  Timer3->setEnabled(true);
}

// ---- hover naming and the right press

// The family's highest shown member becomes the CurrentControlSection; with
// none shown it keeps its value. The live controls decide, not the file.
void TForm7::HoverName(int family) {
  const Kind kind = Kind(family);
  const int count = ControlFamilies::family(kind).count;
  for (int k = 1; k <= count; ++k)
    if (ControlFamilies::shown(ControlFamilies::control(kind, k)))
      CurrentControlSection = ControlFamilies::section(kind, k);
}

// A right press over a family with no member shown: the menu that opens next
// deletes nothing.
void TForm7::RightPress(int family, Qt::MouseButton button) {
  if (button != Qt::RightButton) return;
  if (!ControlFamilies::shown(ControlFamilies::control(Kind(family), 1))) CurrentControlSection.clear();
}

void TForm7::SpeedButton1MouseMove() { HoverName(int(Kind::MainButton)); }
void TForm7::SpeedButton2MouseMove() { HoverName(int(Kind::SubButton)); }
void TForm7::Image2MouseMove() { HoverName(int(Kind::MainPicture)); }
void TForm7::Image3MouseMove() { HoverName(int(Kind::SubPicture)); }
void TForm7::Label2MouseMove() { HoverName(int(Kind::MainTitle)); }
void TForm7::Label3MouseMove() { HoverName(int(Kind::SubTitle)); }
void TForm7::Image1MouseMove() { HoverName(int(Kind::DecorationPicture)); }
void TForm7::Image5MouseMove() { HoverName(int(Kind::Frame)); }

void TForm7::SpeedButton1MouseDown(Qt::MouseButton b) { RightPress(int(Kind::MainButton), b); }
void TForm7::SpeedButton2MouseDown(Qt::MouseButton b) { RightPress(int(Kind::SubButton), b); }
void TForm7::Image2MouseDown(Qt::MouseButton b) { RightPress(int(Kind::MainPicture), b); }
void TForm7::Image3MouseDown(Qt::MouseButton b) { RightPress(int(Kind::SubPicture), b); }
void TForm7::Label2MouseDown(Qt::MouseButton b) { RightPress(int(Kind::MainTitle), b); }
void TForm7::Label3MouseDown(Qt::MouseButton b) { RightPress(int(Kind::SubTitle), b); }
void TForm7::Image1MouseDown(Qt::MouseButton b) { RightPress(int(Kind::DecorationPicture), b); }
void TForm7::Image5MouseDown(Qt::MouseButton b) { RightPress(int(Kind::Frame), b); }

// ---- "删除"

// One user command, one undo point: the four deletes run in one backup scope,
// each takes the backup just before its first write, and the one whose family
// holds the section is the only one that writes.
void TForm7::N1Click() {
  UndoBackup::Scope command;
  if (Form3) {
    Form3->N15Click();
    Form3->N23Click();
    Form3->N40Click();
  }
  if (Form9) Form9->BitBtn1Click();
}
