/*
 * Builds the main window of the album: it creates the controls in stacking order, gives them their
 * starting look, and makes two media players and four stopped timers. The controls sit in arrays
 * indexed by the number in their names, and the named members point to the same objects, so either
 * way reaches the same control. ResetAlbumControls relies on CreateComponents having run first.
 * Click handlers of the tool controls come later, when a queued call runs ConnectPageTools from
 * the event loop.
 */
#include "player/main_window.h"

#include "platform/error.h"
#include "player/item_stepper.h"
#include "player/minimize_close_tools.h"
#include "player/page_navigation.h"
#include "player/link_commands.h"
#include "project/control_design.h"

// Starts null, and the constructor below does not set it.
TForm3* Form3 = nullptr;

namespace {

using ControlDesign::TitleLayout;

// Texts of one control in UTF-8. Row i of a table belongs to the control with the table's first
// number plus i, so moving a row gives its texts to another control.
struct Named {
  const char* caption;
  const char* hint;
};

// Tool and page buttons SpeedButton31..SpeedButton48.
const Named kToolButtons[] = {
    {"上一页", "上一页"},         {"下一页", "下一页"},         {"最前一页", "最前一页"},
    {"最后一页", "最后一页"},     {"最小化", "最小化按钮"},     {"关闭", "关闭按钮"},
    {"介面转换", "介面转换按钮"}, {"我的主页", "我的主页按钮"}, {"给我写信", "给我写信按钮"},
    {"屏幕保护", "屏幕保护按钮"}, {"启动图像", ""},             {"运行附件", "附件按钮"},
    {"上一个", "上一个"},         {"下一个", "下一个"},         {"关于", "关于按钮"},
    {"调节窗体", "窗体调节按钮"}, {"系统设置", "系统设置按钮"}, {"窗体调节2", "窗体调节按钮2"},
};

// Tool and page titles Label31..Label49.
const Named kToolTitles[] = {
    {"最小化", "最小化按钮"},     {"关闭", "关闭按钮"},         {"上一页", "上一页"},
    {"下一页", "下一页"},         {"最前一页", "最前一页"},     {"最后一页", "最后一页"},
    {"介面转换", "介面转换按钮"}, {"我的主页", "我的主页按钮"}, {"给我写信", "给我写信按钮"},
    {"屏幕保护", "屏幕保护按钮"}, {"启动图像", "启动图像"},     {"运行附件", "附件按钮"},
    {"上一个", "上一个"},         {"下一个", "下一个"},         {"页     数", "页数"},
    {"系统设置", "系统设置按钮"}, {"关     于", "关于按钮"},     {"调节窗体", "窗体调节按钮"},
    {"窗体调节2", "窗体调节按钮2"},
};

// Tool and window pictures Image38..Image61: hint and built-in picture size.
struct PictureDesign {
  const char* hint;
  int width;
  int height;
};
// Row 0, 573 by 30, belongs to Image38 and row 23 to Image61.
const PictureDesign kToolPictures[] = {
    {"标题", 573, 30},          {"最小化按钮", 23, 23},     {"关闭按钮", 23, 23},
    {"上一页", 65, 26},         {"下一页", 65, 26},         {"最前一页", 65, 26},
    {"最后一页", 65, 26},       {"介面转换按钮", 84, 41},   {"我的主页按钮", 84, 41},
    {"给我写信按钮", 84, 41},   {"屏幕保护按钮", 84, 41},   {"启动图像", 84, 41},
    {"附件按钮", 84, 41},       {"上一个", 65, 26},         {"下一个", 65, 26},
    {"标题图像", 84, 41},       {"共享图像", 84, 41},       {"关于按钮", 84, 41},
    {"页数", 84, 41},           {"系统设置按钮", 84, 41},   {"变化图像", 84, 41},
    {"框架图像", 84, 41},       {"窗体调节按钮", 84, 41},   {"窗体调节按钮2", 84, 41},
};

// Entry n - 1 is the caption of Button n, and CreateComponents reads all twelve.
const char* const kHiddenButtonCaptions[] = {
    "转变",     "转变2",    "按钮点击转换", "同一设置", "提示音", "窗体调节",
    "控件隐现", "载入图像", "保存文件",     "注释",     "哪一个按钮先按下", "Button12"};

// num("Image", 38) gives "Image38". The prefix is read as UTF-8 because Chinese hints are built
// here too.
QString num(const char* prefix, int n) { return QString::fromUtf8(prefix) + QString::number(n); }

// Slot 0 counts as no control. With an array of 11, n = 10 is the last number that finds one,
// while 0, 11 and negative numbers give null. The test for n >= 1 comes first, so a negative
// number is not cast to size_t.
template <typename T, size_t N>
T* at(const std::array<T*, N>& a, int n) {
  return n >= 1 && size_t(n) < N ? a[size_t(n)] : nullptr;
}

}  // namespace

TForm3::TForm3(QWidget* parent) : Form("Form3", parent) {
  // The album draws its own caption bar: no frame of the desktop's (a
  // [form3] borderstyle at start gives another).
  SetBorderStyle(bsNone);
  SetDesktopClose([this] { MinimizeCloseTools::desktopClose(*this); });
  CreateComponents();
  ResetAlbumControls();
  MediaPlayer1 = Services::media().createPlayer(this);
  MediaPlayer2 = Services::media().createPlayer(this);
  // Entry i belongs to Timer i + 2: Timer2 gets 3000, Timer3 500, Timer4 and Timer5 1000.
  // ConnectLivingParts later sets the last two to 10.
  const int timerIntervals[] = {3000, 500, 1000, 1000};
  Timer** timers[] = {&Timer2, &Timer3, &Timer4, &Timer5};
  for (int i = 0; i < 4; ++i) {
    *timers[i] = new Timer(this, num("Timer", i + 2));
    (*timers[i])->setEnabled(false);
    (*timers[i])->setInterval(timerIntervals[i]);
  }
}

TForm3::~TForm3() = default;

// Slot n of each array receives the control numbered n, and slot 0 is left unfilled. A control
// made at another place in this method changes what it covers, not just when it exists.
void TForm3::CreateComponents() {
  // Creation order is stacking order: the background pictures first.
  for (int n = 1; n <= 2; ++n) images_[size_t(n)] = new Image(this, num("Image", n));
  // These two members are set early because the next lines use them; the block of image
  // assignments further down therefore starts at Image3.
  Image1 = images_[1];
  Image2 = images_[2];
  Image1->hide();
  Image1->setAlign(Align::Client);
  Image2->setAlign(Align::Client);

  // Made after the two backgrounds and before everything else, so these frames lie above the
  // backgrounds but below the pictures, titles and buttons.
  for (int n = 1; n <= 6; ++n) shapes_[size_t(n)] = new Shape(this, num("Shape", n));
  for (int n = 3; n <= 61; ++n) images_[size_t(n)] = new Image(this, num("Image", n));
  for (int n = 1; n <= 49; ++n) labels_[size_t(n)] = new Label(this, num("Label", n));
  for (int n = 1; n <= 48; ++n)
    speedButtons_[size_t(n)] = new SpeedButton(this, num("SpeedButton", n));

  Memo1 = new Memo(this, "Memo1");
  // The picture browser, its parts from bottom to top: background, picture,
  // inner frame, outer frame, and the empty cover that takes the mouse over
  // the whole panel.
  Panel1 = new Panel(this, "Panel1");
  // The parent is Panel1, so these parts are placed relative to the panel and disappear with it.
  // Image64 is made before Image62 because the order of creation counts here, not the number.
  images_[64] = new Image(Panel1, "Image64");
  images_[62] = new Image(Panel1, "Image62");
  shapes_[7] = new Shape(Panel1, "Shape7");
  shapes_[8] = new Shape(Panel1, "Shape8");
  images_[63] = new Image(Panel1, "Image63");
  images_[65] = new Image(this, "Image65");  // holds the cursor clip rectangle
  // A hidden control still keeps its bounds, so Image65 can hold a rectangle without being seen.
  for (int n : {62, 65}) images_[size_t(n)]->hide();

  for (int n = 1; n <= 10; ++n) {
    // The edits serve as hidden text stores. Edit2, for example, holds the item cursor, and Edit1,
    // Edit7 and Edit8 hold the family markers that the item steps read.
    edits_[size_t(n)] = new Edit(this, num("Edit", n));
    edits_[size_t(n)]->hide();
  }
  for (int n = 1; n <= 12; ++n) {
    // These are SpeedButton objects too, but in an array of their own: Button3 and SpeedButton3
    // are different controls.
    buttons_[size_t(n)] = new SpeedButton(this, num("Button", n));
    buttons_[size_t(n)]->setCaption(QString::fromUtf8(kHiddenButtonCaptions[n - 1]));
    buttons_[size_t(n)]->hide();
  }

  // The named members.
  SpeedButton* const* sb = speedButtons_.data();
  // The members are copies of the array pointers. If a control were ever replaced, its slot and
  // its member would have to change together, or the two would name different objects.
  SpeedButton1 = sb[1]; SpeedButton2 = sb[2]; SpeedButton3 = sb[3]; SpeedButton4 = sb[4];
  SpeedButton5 = sb[5]; SpeedButton6 = sb[6]; SpeedButton7 = sb[7]; SpeedButton8 = sb[8];
  SpeedButton9 = sb[9]; SpeedButton10 = sb[10]; SpeedButton11 = sb[11]; SpeedButton12 = sb[12];
  SpeedButton13 = sb[13]; SpeedButton14 = sb[14]; SpeedButton15 = sb[15]; SpeedButton16 = sb[16];
  SpeedButton17 = sb[17]; SpeedButton18 = sb[18]; SpeedButton19 = sb[19]; SpeedButton20 = sb[20];
  SpeedButton21 = sb[21]; SpeedButton22 = sb[22]; SpeedButton23 = sb[23]; SpeedButton24 = sb[24];
  SpeedButton25 = sb[25]; SpeedButton26 = sb[26]; SpeedButton27 = sb[27]; SpeedButton28 = sb[28];
  SpeedButton29 = sb[29]; SpeedButton30 = sb[30]; SpeedButton31 = sb[31]; SpeedButton32 = sb[32];
  SpeedButton33 = sb[33]; SpeedButton34 = sb[34]; SpeedButton35 = sb[35]; SpeedButton36 = sb[36];
  SpeedButton37 = sb[37]; SpeedButton38 = sb[38]; SpeedButton39 = sb[39]; SpeedButton40 = sb[40];
  SpeedButton41 = sb[41]; SpeedButton42 = sb[42]; SpeedButton43 = sb[43]; SpeedButton44 = sb[44];
  SpeedButton45 = sb[45]; SpeedButton46 = sb[46]; SpeedButton47 = sb[47]; SpeedButton48 = sb[48];

  Label* const* lb = labels_.data();
  Label1 = lb[1]; Label2 = lb[2]; Label3 = lb[3]; Label4 = lb[4]; Label5 = lb[5];
  Label6 = lb[6]; Label7 = lb[7]; Label8 = lb[8]; Label9 = lb[9]; Label10 = lb[10];
  Label11 = lb[11]; Label12 = lb[12]; Label13 = lb[13]; Label14 = lb[14]; Label15 = lb[15];
  Label16 = lb[16]; Label17 = lb[17]; Label18 = lb[18]; Label19 = lb[19]; Label20 = lb[20];
  Label21 = lb[21]; Label22 = lb[22]; Label23 = lb[23]; Label24 = lb[24]; Label25 = lb[25];
  Label26 = lb[26]; Label27 = lb[27]; Label28 = lb[28]; Label29 = lb[29]; Label30 = lb[30];
  Label31 = lb[31]; Label32 = lb[32]; Label33 = lb[33]; Label34 = lb[34]; Label35 = lb[35];
  Label36 = lb[36]; Label37 = lb[37]; Label38 = lb[38]; Label39 = lb[39]; Label40 = lb[40];
  Label41 = lb[41]; Label42 = lb[42]; Label43 = lb[43]; Label44 = lb[44]; Label45 = lb[45];
  Label46 = lb[46]; Label47 = lb[47]; Label48 = lb[48]; Label49 = lb[49];

  Image* const* im = images_.data();
  Image3 = im[3]; Image4 = im[4]; Image5 = im[5]; Image6 = im[6]; Image7 = im[7];
  Image8 = im[8]; Image9 = im[9]; Image10 = im[10]; Image11 = im[11]; Image12 = im[12];
  Image13 = im[13]; Image14 = im[14]; Image15 = im[15]; Image16 = im[16]; Image17 = im[17];
  Image18 = im[18]; Image19 = im[19]; Image20 = im[20]; Image21 = im[21]; Image22 = im[22];
  Image23 = im[23]; Image24 = im[24]; Image25 = im[25]; Image26 = im[26]; Image27 = im[27];
  Image28 = im[28]; Image29 = im[29]; Image30 = im[30]; Image31 = im[31]; Image32 = im[32];
  Image33 = im[33]; Image34 = im[34]; Image35 = im[35]; Image36 = im[36]; Image37 = im[37];
  Image38 = im[38]; Image39 = im[39]; Image40 = im[40]; Image41 = im[41]; Image42 = im[42];
  Image43 = im[43]; Image44 = im[44]; Image45 = im[45]; Image46 = im[46]; Image47 = im[47];
  Image48 = im[48]; Image49 = im[49]; Image50 = im[50]; Image51 = im[51]; Image52 = im[52];
  Image53 = im[53]; Image54 = im[54]; Image55 = im[55]; Image56 = im[56]; Image57 = im[57];
  Image58 = im[58]; Image59 = im[59]; Image60 = im[60]; Image61 = im[61]; Image62 = im[62];
  Image63 = im[63]; Image64 = im[64]; Image65 = im[65];

  Shape1 = shapes_[1]; Shape2 = shapes_[2]; Shape3 = shapes_[3]; Shape4 = shapes_[4];
  Shape5 = shapes_[5]; Shape6 = shapes_[6]; Shape7 = shapes_[7]; Shape8 = shapes_[8];

  Edit1 = edits_[1]; Edit2 = edits_[2]; Edit3 = edits_[3]; Edit4 = edits_[4]; Edit5 = edits_[5];
  Edit6 = edits_[6]; Edit7 = edits_[7]; Edit8 = edits_[8]; Edit9 = edits_[9]; Edit10 = edits_[10];

  Button1 = buttons_[1]; Button2 = buttons_[2]; Button3 = buttons_[3]; Button4 = buttons_[4];
  Button5 = buttons_[5]; Button6 = buttons_[6]; Button7 = buttons_[7]; Button8 = buttons_[8];
  Button9 = buttons_[9]; Button10 = buttons_[10]; Button11 = buttons_[11];
  Button12 = buttons_[12];
}

// Makes no control and sets only properties, so it can be run again on a window already in use. It
// uses the pointers untested and therefore needs all the controls to exist.
void TForm3::ResetAlbumControls() {
  // The three forms of main control n lie at different offsets in their arrays: for n = 3 they are
  // SpeedButton3, Label3 and Image10.
  for (int n = 1; n <= 10; ++n) {
    ControlDesign::speedButton(speedButtons_[size_t(n)], num("Sbutton", n), num("主按钮", n));
    ControlDesign::title(labels_[size_t(n)], num("Slabel", n), num("主标题", n),
                         TitleLayout::CentredBothWays, true);
    ControlDesign::picture(images_[size_t(n + 7)], QSize(58, 58), num("主图像", n));
  }
  // The sub controls follow the main ones: n = 1 is SpeedButton11, Label11 and Image18, and n = 20
  // is SpeedButton30, Label30 and Image37.
  for (int n = 1; n <= 20; ++n) {
    ControlDesign::speedButton(speedButtons_[size_t(n + 10)], num("Button", n),
                               num("副按钮", n));
    ControlDesign::title(labels_[size_t(n + 10)], num("Label", n), num("副标题", n),
                         TitleLayout::CentredBothWays, true);
    ControlDesign::picture(images_[size_t(n + 17)], QSize(58, 58), num("副图像", n));
  }
  // The bound has to match the rows of kToolButtons; the last one, i = 17, goes to SpeedButton48.
  for (int i = 0; i < 18; ++i)
    ControlDesign::speedButton(speedButtons_[size_t(31 + i)],
                               QString::fromUtf8(kToolButtons[i].caption),
                               QString::fromUtf8(kToolButtons[i].hint));
  // Rows 0 and 1, the minimise and close titles, are centred both ways, unlike the rest. The
  // titles run in another order than the buttons: row 0 is minimise here but previous page in
  // kToolButtons, so an index cannot be carried from one table to the other.
  for (int i = 0; i < 19; ++i)
    ControlDesign::title(labels_[size_t(31 + i)], QString::fromUtf8(kToolTitles[i].caption),
                         QString::fromUtf8(kToolTitles[i].hint),
                         i < 2 ? TitleLayout::CentredBothWays : TitleLayout::Centred, false);
  // These are Image3 to Image7, between the two backgrounds and the first main picture, Image8.
  for (int k = 1; k <= 5; ++k)
    ControlDesign::picture(images_[size_t(k + 2)], QSize(48, 48), num("装饰图像", k));
  // Each picture takes its own size from the table: i = 3 gives Image41, the previous page
  // picture, 65 by 26.
  for (int i = 0; i < 24; ++i)
    ControlDesign::picture(images_[size_t(38 + i)],
                           QSize(kToolPictures[i].width, kToolPictures[i].height),
                           QString::fromUtf8(kToolPictures[i].hint));

  // Frames.
  ControlDesign::windowFrame(Shape1);
  // The main window's border keeps the default white solid brush: under its
  // mask pen mode the white fill leaves the window as it was.
  Shape1->setBrushStyle(Shape::Solid);
  for (int n = 2; n <= 6; ++n) ControlDesign::decorationFrame(shapes_[size_t(n)]);

  // The shared text box.
  Memo1->hide();
  Memo1->setReadOnly(true);
  Memo1->setBounds(0, 0, 161, 25);
  Memo1->setBorderStyle(Memo::BorderSingle);
  Memo1->setCtl3D(true);
  Memo1->setBevelKind(Memo::BevelNone);
  Memo1->setScrollBars(Memo::ScrollNone);
  Memo1->setAlignment(Memo::LeftJustify);
  Memo1->setColor(Colours::clWindow);
  // A default font replaces whatever font the box had, just as clear below drops its text, so
  // nothing of an earlier use remains.
  Memo1->setFontProps(VclFont());
  Memo1->clear();

  // The picture browser: background, frame, picture and inner frame.
  Panel1->hide();
  Panel1->setBounds(0, 0, 84, 41);
  Panel1->setColor(Colours::clBtnFace);
  // No size is given, since the Client alignment set next fits the picture to the panel. The same
  // holds for Image63.
  ControlDesign::picture(Image64, QSize(), QString());
  Image64->setAlign(Align::Client);
  Image64->show();
  ControlDesign::picture(Image63, QSize(), QStringLiteral("图像浏览器"));
  Image63->setAlign(Align::Client);
  // Image63 was created last and so starts on top. Raising it restores that place if the order of
  // the panel's parts has changed since; otherwise another part would take the mouse first.
  Image63->raise();
  Image63->show();
  // A clear brush draws only the outline, so the picture stays visible inside both frames.
  for (Shape* s : {Shape7, Shape8}) {
    s->setPenWidth(1);
    s->setPenColor(Colours::clBlack);
    s->setBrushStyle(Shape::Clear);
  }
  // The outer frame follows the size of the panel and shows whenever the panel does, while the
  // inner frame Shape7 stays hidden until other code shows it.
  Shape8->setAlign(Align::Client);
  Shape8->show();
  Shape7->hide();
}

// These lookups return null for a number outside their array, so a caller with a computed number
// has to test the result.
SpeedButton* TForm3::speedButton(int n) const { return at(speedButtons_, n); }
Label* TForm3::label(int n) const { return at(labels_, n); }
Image* TForm3::image(int n) const { return at(images_, n); }
Shape* TForm3::shape(int n) const { return at(shapes_, n); }
Edit* TForm3::edit(int n) const { return at(edits_, n); }
SpeedButton* TForm3::button(int n) const { return at(buttons_, n); }

// The tool controls of the main window and the menu items that go with them
// are connected once, from the event loop right after the window is made.
QObject* InstallPageTools(TForm3* form) {
  // The hook is both a child of the form and the context of the queued call. If the form is
  // destroyed before the event loop gets there, the hook goes with it and the call is dropped.
  auto* hook = new QObject(form);
  QMetaObject::invokeMethod(hook, [form] { guard([form] { form->ConnectPageTools(); }); }, Qt::QueuedConnection);
  return hook;
}

void TForm3::ConnectPageTools() {
  // A second call ends here. Connecting the tools twice would make a single click run its command
  // twice, for example turn two pages.
  if (property("pageToolsConnected").toBool()) return;
  setProperty("pageToolsConnected", true);
  PageNavigation::connectTools(*this);
  ItemStepper::connectTools(*this);
  // Unlike its neighbours, this call also creates what it connects: N1, N24 and N31 are made here
  // unless they are already set.
  LinkCommands::connectMenuItems(*this);
  MinimizeCloseTools::connectTools(*this);
}
