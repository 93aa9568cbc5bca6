// The start sequence of the start window (its first activation), the end of
// the start window and the reveal chain of the design-mode start screen.
#include "app/start_sequence.h"

#include <QDir>
#include <QScreen>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "album_files/album_file_size.h"
#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "album_files/picture_decodes.h"
#include "album_files/read_ahead.h"
#include "album_files/read_only_album.h"
#include "app/decoration_window.h"
#include "app/design_start_screen.h"
#include "app/display_mode.h"
#include "app/start_state.h"
#include "app/start_window.h"
#include "app/tray_icon.h"
#include "app/window_layout.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "links/link_editor_window.h"
#include "links/link_file.h"
#include "media/music_bar_window.h"
#include "media/viewer_pictures.h"
#include "media/viewer_settings_window.h"
#include "media/viewer_window.h"
#include "platform/desktop_bounds.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/user_prefs.h"
#include "player/main_window.h"
#include "player/main_window_activation.h"
#include "player/main_window_frame.h"
#include "player/play_errors.h"
#include "player/play_state.h"
#include "player/sub_control_page.h"
#include "project/placement.h"
#include "project/project_keys.h"
#include "project/project_state.h"
#include "project/shown_file.h"
#include "project/value_limits.h"
#include "project/window_sections.h"
#include "windows/about_window.h"
#include "windows/settings_window.h"

namespace {

const QString kSys = QStringLiteral("sys");
const QString kProjectFile = QStringLiteral("\\sys.dat");

// Places read from an album are untrusted (sizes: ValueLimits::windowWidth and
// windowHeight, never larger than the screens).
constexpr int kMaxWindowPlace = 16384;
int clampPos(int value) { return std::clamp(value, -kMaxWindowPlace, kMaxWindowPlace); }

// Offsets of the start pictures on the 640 x 480 design (index = image number).
struct StartPicturePlace {
  int image;
  int dx;
  int dy;
};
constexpr StartPicturePlace kStartScreen[] = {
    {7, 0, 0},      {2, 11, 18},    {3, 12, 175},   {4, 12, 308},
    {5, 138, 309},  {6, 263, 309},  {8, 463, 425},  {9, 434, 14},
    {10, 481, 98},  {11, 432, 182}, {12, 505, 265},
};

// The reveal chain: each timer shows its picture and starts the next timer;
// the last one restarts the start time.
struct RevealStep {
  int timer;
  int image;  // 0: shows nothing
  int next;   // 0: the end of the chain
};
constexpr RevealStep kRevealChain[] = {
    {2, 2, 3},   {3, 3, 4},   {4, 4, 5},    {5, 5, 6},    {6, 6, 7},  {7, 8, 8},
    {8, 9, 9},   {9, 10, 10}, {10, 11, 11}, {11, 12, 12}, {12, 0, 0},
};

constexpr int kDesignStartTime = 18000;
constexpr int kAfterRevealStartTime = 3000;
constexpr int kAfterVideoStartTime = 100;

// Loads a picture into a box; a damaged picture is said (aside when the album
// plays) and the box keeps what it showed, the sequence goes on.
void loadPictureInto(Image* box, const QString& path) {
  try {
    box->loadFromFile(path);
  } catch (const Error& e) {
    PlayErrors::say(e.message());
  }
}

// The start picture that gives the start window its size ("auto"): shown
// whole within the screens, so decoded at most at the size that fits them.
void loadWindowSizingPicture(Image* box, const QString& path) {
  PictureLayout fitted = box->layout();
  const QSize desktop = DesktopBounds::size();
  if (desktop.isValid()) {
    fitted.box = desktop;
    fitted.autoSize = false;
    fitted.stretch = true;
    fitted.proportional = true;
    fitted.center = false;
  }
  guard([&] { box->loadFromFile(path, fitted); });
}

// The start window ("auto") takes its picture's size, centred on the screen
// (the box's size while it has none). A picture larger than the screens
// together is shown whole, scaled down into them (and decoded at that size).
void fitToStartPicture(TForm1& f) {
  f.Image1->setAlign(Align::None);
  const QSize own = f.Image1->pictureSize().isEmpty() ? f.Image1->size() : f.Image1->pictureSize();
  const QSize size = DesktopBounds::fitted(own);
  if (size == own) {
    f.Image1->setAutoSize(true);
  } else {
    f.Image1->setAutoSize(false);
    f.Image1->setStretch(true);
  }
  f.Image1->setGeometry(0, 0, size.width(), size.height());
  UnmaximiseWindow(&f);
  f.SetClientWidth(ValueLimits::windowWidth(size.width()));
  f.SetClientHeight(ValueLimits::windowHeight(size.height()));
  f.SetLeft(RoundHalfEven(ScreenWidth / 2.0 - size.width() / 2.0));
  f.SetTop(RoundHalfEven(ScreenHeight / 2.0 - size.height() / 2.0));
}

}  // namespace

QPoint StartSequence::startScreenPlace(int imageNumber, int screenWidth, int screenHeight) {
  for (const StartPicturePlace& p : kStartScreen) {
    if (p.image == imageNumber)
      return {RoundHalfEven((screenWidth - 640) / 2.0 + p.dx),
              RoundHalfEven((screenHeight - 480) / 2.0 + p.dy)};
  }
  return {};
}

StartMode StartSequence::mode() const {
  if (!f_.Edit5->text().isEmpty()) return StartMode::Viewer;
  const QString k = keep();
  if (k == QLatin1String("false")) return StartMode::Design;
  if (k == QLatin1String("true")) return StartMode::Play;
  return StartMode::Other;
}

QString StartSequence::keep(const QString& def) const {
  if (LoaderIni) return LoaderIni->ReadString(kSys, QStringLiteral("keep"), def);
  if (MainSysIni) return MainSysIni->ReadString(kSys, QStringLiteral("keep"), def);
  return def;
}

QString StartSequence::mediaPath(const QString& stored) const {
  return AlbumPath::resolve(f_.Edit1->text(), stored);
}

bool StartSequence::mediaExists(const QString& stored) const {
  return !stored.isEmpty() && AlbumPath::fileExists(f_.Edit1->text(), stored);
}

// ---- the sequence

StartSequence::StartSequence(TForm1& window) : f_(window) {}

StartSequence::~StartSequence() = default;

void StartSequence::run() {
  layOut();
  placeStartPicture();
  finish();
}

void StartSequence::layOut() {
  f_.markStartMoment();
  if (!f_.Edit5->text().isEmpty()) {
    // Viewer mode: the start window stays out of sight; the picture is decoded
    // for the screen while the windows are made.
    decodeViewerPictureAhead();
    return;
  }
  f_.Edit3->setText(ReadWindowsVersion());
  SkinIndexChar = QLatin1Char('0');
  refreshScreenSize();
  recordScreenSize();
  chooseInterface();
  OpenShownFile();
  if (keep() == QLatin1String("false")) designStartScreen();
  switchDisplayMode();
  refreshScreenSize();
  placeStartScreen();
  if (keep() == QLatin1String("true")) {
    const IniFile& ini = *LoaderIni;
    f_.SetColor(ini.ReadInteger(QStringLiteral("form1"), QStringLiteral("color"), 0));
    if (ini.ReadBool(QStringLiteral("form1"), QStringLiteral("visible"), false)) {
      layOutStartWindow(ini);
      startVideo(ini);
      startWebPage(ini);
    }
    // The start window's transparency, before it first shows (the loader
    // sets it again with the other windows').
    WindowSections::applyTransparency(ProjectKeys(ini));
  }
}

void StartSequence::finish() {
  restoreViewerMusic();
  if (!f_.Edit5->text().isEmpty()) {
    // Viewer mode: only the picture viewer; the start window stays out of sight.
    Form27->Show();
    f_.Hide();
    return;
  }
  MusicToggleState = WavToggleState = LinesToggleState = EndeToggleState = 0;
  captionMenus();
  if (keep() == QLatin1String("false")) designSetUp();
  placeDesignerWindows();
  frameMainWindow();
  if (keep() == QLatin1String("true")) {
    playSetUp();
    Form14->SetFormStyle(Form::fsStayOnTop);
    Form15->SetFormStyle(Form::fsStayOnTop);
  }
  Form27->N29->setVisible(false);
  Form27->N30->setVisible(false);
  Form27->N901->setIcon(Form27->N29->icon());
  runLoader();
  // Meanwhile the first pages the main controls show are decoded, for the
  // start-up press and the first clicks.
  if (keep() == QLatin1String("true")) {
    SubControlPage::decodeFirstPagesAhead(*Form3);
    QTimer::singleShot(0, Form3, [] { guard([] { MainWindowActivation::paintAhead(*Form3); }); });
  }
  // The start time counts from the start window's set-up, not from the
  // loader that set it.
  f_.Timer1->countFrom(f_.sinceStartMoment());
}

void StartSequence::restoreViewerMusic() {
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  const auto readBool = [&](const QString& name, bool def) {
    if (!prefs.ValueExists(name)) return def;
    bool value = def;
    guard([&] { value = prefs.ReadBool(name); });
    return value;
  };
  Form39->FlatSpeedButton7->setCaption(readBool(QStringLiteral("play"), true) ? QStringLiteral("||")
                                                                             : QStringLiteral("|>"));
  BrowserSongIndex = -1;
  if (prefs.ValueExists(QStringLiteral("svk2")))
    guard([&] { BrowserSongIndex = prefs.ReadInteger(QStringLiteral("svk2")); });
  if (prefs.ValueExists(QStringLiteral("song2")))
    Form37->XP_CheckBox1->setChecked(readBool(QStringLiteral("song2"), false));
  if (Form37->XP_CheckBox1->isChecked()) {
    Form37->DriveComboBox1->setEnabled(true);
    Form37->DirectoryListBox1->setEnabled(true);
    Form37->FileListBox1->setEnabled(true);
    QString folder;
    if (prefs.ValueExists(QStringLiteral("song")))
      guard([&] { folder = prefs.ReadString(QStringLiteral("song")); });
    if (!folder.isEmpty() && folder != QLatin1String("none") && QFileInfo(folder).isDir()) {
      Form37->SetMusicFolder(folder);
      if (!f_.Edit5->text().isEmpty() &&
          Form39->FlatSpeedButton7->caption() == QLatin1String("||"))
        Form37->Timer1->setEnabled(true);
    }
  }
  prefs.CloseKey();
}

void StartSequence::refreshScreenSize() {
  const QSize size = ScreenSizeFromDecorationWindow();
  ScreenWidth = size.width();
  ScreenHeight = size.height();
}

void StartSequence::recordScreenSize() {
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  if (prefs.ValueExists(QStringLiteral("Skins"))) {
    prefs.WriteInteger(QStringLiteral("part.width"), ScreenWidth);
    prefs.WriteInteger(QStringLiteral("part.height"), ScreenHeight);
  }
  prefs.CloseKey();
}

void StartSequence::captionMenus() {
  if (f_.Edit3->text().isEmpty()) return;
  Form27->N8->setText(QStringLiteral("最适合缩放"));
  Form27->N11->setText(QStringLiteral("设为墙纸"));
  Form27->N20->setText(QStringLiteral("清除前一图片"));
  Form27->N21->setText(QStringLiteral("图片转换时间"));
  Form6->N24->setText(QStringLiteral("完成"));
  Form6->N27->setText(QStringLiteral("关于"));
}

void StartSequence::chooseInterface() {
  const IniFile& ini = *MainSysIni;
  if (ini.ReadString(kSys, QStringLiteral("keep"), QStringLiteral("false")) != QLatin1String("true") ||
      ini.ReadString(kSys, QStringLiteral("tryrun"), QStringLiteral("false")) != QLatin1String("false") ||
      ini.ReadString(kSys, QStringLiteral("newtryrun"), QStringLiteral("false")) != QLatin1String("false"))
    return;
  UserPrefs prefs;
  if (prefs.OpenKey()) {
    if (prefs.ValueExists(QStringLiteral("Skins"))) {
      int skins = -1;
      guard([&] { skins = prefs.ReadInteger(QStringLiteral("Skins")); });
      if (skins >= 0 && skins <= 6) SkinIndexChar = QChar(u'0' + skins);
    }
    prefs.CloseKey();
  }
  if (SkinIndexChar == QLatin1Char('0'))
    f_.Edit2->setText(kProjectFile);
  else
    f_.Edit2->setText(ini.ReadString(QStringLiteral("shell"),
                                     QStringLiteral("skins") + SkinIndexChar, QString()));
}

void StartSequence::designStartScreen() {
  MaximiseWindow(&f_);
  f_.Timer1->setInterval(kDesignStartTime);
  f_.Image1->show();
  if (MainSysIni->ReadString(kSys, QStringLiteral("keep"), QStringLiteral("false")) ==
      QLatin1String("false")) {
    DrawDesignStartScreen(f_);
    f_.Image7->show();
    f_.Image1->hide();
  }
  f_.Timer2->setEnabled(true);
}

void StartSequence::designSetUp() {
  {
    UserPrefs prefs;
    if (prefs.OpenKey()) {
      if (prefs.ValueExists(QStringLiteral("color2")))
        guard([&] { Form2->SetColor(prefs.ReadInteger(QStringLiteral("color2"))); });
      prefs.CloseKey();
    }
  }
  MaximiseWindow(Form2, Form3);
  // The link editor starts on the first main button's link file.
  Form8->LinkEditorIni = LinkFile::open(f_.Edit4->text(), LinkKind::Button, 1);
  Form8->LinkEditorIniPath = Form8->LinkEditorIni.fileName();
  // Playback's picture and title handles start on the first file of their kind.
  playState().openLinkFile(LinkKind::Picture, 1, f_.Edit4->text());
  playState().openLinkFile(LinkKind::Label, 1, f_.Edit4->text());
  showUserTools();
}

void StartSequence::showUserTools() {
  const QString stored = QStringLiteral("\\DATA\\TOOLS\\tool.ini");
  if (!AlbumPath::fileExists(f_.Edit4->text(), stored)) return;
  ToolsIniPath = AlbumPath::resolve(f_.Edit4->text(), stored);
  ToolsIni = std::make_unique<IniFile>(ToolsIniPath);
  QAction* const items[] = {Form6->N131, Form6->N210, Form6->N310, Form6->N410, Form6->N125};
  for (int n = 1; n <= 5; ++n) {
    const QString section = QStringLiteral("tool%1").arg(n);
    if (!ToolsIni->ReadBool(section, QStringLiteral("visible"), false)) continue;
    items[n - 1]->setVisible(true);
    items[n - 1]->setText(
        ToolsIni->ReadString(section, QStringLiteral("name"), QStringLiteral("工具%1").arg(n)));
  }
}

void StartSequence::switchDisplayMode() {
  const int part = LoaderIni->ReadInteger(QStringLiteral("forms"), QStringLiteral("part"), 0);
  if (part == 1) DisplayModeSwitch(640, 480);
  if (part == 2) DisplayModeSwitch(800, 600);
  if (part == 3) DisplayModeSwitch(1024, 768);
}

void StartSequence::placeStartScreen() {
  for (const StartPicturePlace& p : kStartScreen) {
    const QPoint at = startScreenPlace(p.image, ScreenWidth, ScreenHeight);
    f_.image(p.image)->move(at);
  }
}

void StartSequence::placeDesignerWindows() {
  Form7->SetTop(0);
  Form7->SetLeft(-103);
  Form7->SetHeight(600);
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  const auto readInt = [&](const QString& name, int def) {
    int value = def;
    if (prefs.ValueExists(name)) guard([&] { value = prefs.ReadInteger(name); });
    return value;
  };
  const int top = clampPos(readInt(QStringLiteral("form6.top"), 50));
  const int left = clampPos(readInt(QStringLiteral("form6.left"), 188));
  // Within the work area of its screen (of the album window's, where the
  // stored place lies on none): not under a panel nor off the screens; a bar
  // stored pushed up out of sight comes back at the area's top.
  const QRect stored(left, std::max(top, 0), Form6->Width(), Form6->Height());
  const QScreen* screen = DesktopBounds::onAnyScreen(stored) ? DesktopBounds::screenOf(stored)
                                                                : DesktopBounds::screenOf(Form3);
  const QPoint at = DesktopBounds::keptWithin(stored, DesktopBounds::workArea(screen));
  Form6->SetTop(at.y());
  Form6->SetLeft(at.x());
  prefs.CloseKey();
}

void StartSequence::frameMainWindow() {
  const IniFile& ini = *LoaderIni;
  MainWindowFrame::Layout layout;
  layout.top = 60;
  layout.left = 80;
  layout.height = 480;
  layout.width = 640;
  layout.sizeFirst = true;
  const bool keepPosition =
      ini.ReadString(kSys, QStringLiteral("keep"), QStringLiteral("true")) == QLatin1String("true") &&
      ini.ReadBool(QStringLiteral("form25"), QStringLiteral("checkbox4"), false);
  if (keepPosition) {
    // The position the album had when it was last closed.
    layout.place = [](TForm3& form, int top, int left) {
      UserPrefs prefs;
      if (!prefs.OpenKey()) {
        form.SetTop(top);
        return;
      }
      int storedLeft = left;
      int storedTop = top;
      if (prefs.ValueExists(QStringLiteral("Form3.left")))
        guard([&] { storedLeft = clampPos(prefs.ReadInteger(QStringLiteral("Form3.left"))); });
      if (prefs.ValueExists(QStringLiteral("Form3.Top")))
        guard([&] { storedTop = clampPos(prefs.ReadInteger(QStringLiteral("Form3.Top"))); });
      form.SetLeft(storedLeft);
      form.SetTop(storedTop);
      prefs.CloseKey();
    };
  }
  MainWindowFrame::apply(*Form3, ini, layout);
}

void StartSequence::playSetUp() {
  const IniFile& ini = *LoaderIni;
  Form7->Hide();
  Form6->Hide();
  if (MainSysIni->ReadString(kSys, QStringLiteral("tryrun"), QStringLiteral("false")) ==
      QLatin1String("true")) {
    // The test-run instance has started: the designer stays hidden until it closes.
    Form7->Hide();
    Form6->Hide();
    // Bookkeeping only: a project file that cannot be written (a CD, a
    // read-only share) shows its error and the album still starts.
    guard([] {
      MainSysIni->WriteString(kSys, QStringLiteral("tryrun"), QStringLiteral("false"));
      MainSysIni->WriteString(kSys, QStringLiteral("newtryrun"), QStringLiteral("true"));
    });
  }
  setUpDecorationWindow(ini);
  Form::TBorderStyle style;
  const QString border = ini.ReadString(QStringLiteral("form3"), QStringLiteral("borderstyle"), QString());
  if (border != QLatin1String("bsNone") && Form::BorderStyleFromName(border, style))
    Form3->SetBorderStyle(style);
}

void StartSequence::layOutStartWindow(const IniFile& ini) {
  const QString form1 = QStringLiteral("form1");
  const QString align = ini.ReadString(form1, QStringLiteral("align"), QString());
  if (align == QLatin1String("alclient")) MaximiseWindow(&f_);
  if (align == QLatin1String("alnone")) {
    UnmaximiseWindow(&f_);
    f_.SetTop(clampPos(ini.ReadInteger(form1, QStringLiteral("top"), 0)));
    f_.SetLeft(clampPos(ini.ReadInteger(form1, QStringLiteral("left"), 0)));
    f_.SetHeight(ValueLimits::windowHeight(ini.ReadInteger(form1, QStringLiteral("height"), 600)));
    f_.SetWidth(ValueLimits::windowWidth(ini.ReadInteger(form1, QStringLiteral("width"), 800)));
  }
  const bool picture =
      ini.ReadString(form1, QStringLiteral("picture"), QStringLiteral("true")) == QLatin1String("true");
  if (picture) {
    // "auto": the window takes the picture's size, so it is decoded whole.
    if (align == QLatin1String("auto")) f_.Image1->setAlign(Align::None);
    const QString picline = ini.ReadString(form1, QStringLiteral("picline"), QString());
    if (mediaExists(picline)) {
      f_.Image1->setProportional(ini.ReadBool(form1, QStringLiteral("proportional"), false));
      if (align == QLatin1String("auto")) {
        loadWindowSizingPicture(f_.Image1, mediaPath(picline));  // the window's size comes from it
      } else {
        startPicturePath_ = mediaPath(picline);
        startPicture_ = std::make_unique<PictureDecodes>();
        startPicture_->addPicture(startPicturePath_, f_.Image1->layout());
      }
    }
    f_.Image1->show();
  }
  if (align == QLatin1String("auto")) {
    if (picture) {
      // The window shows at once; a picture a slow disk holds up gives it
      // its size when it comes.
      fitToStartPicture(f_);
      TForm1* window = &f_;
      f_.Image1->afterPendingLoad([window] { fitToStartPicture(*window); });
    } else {
      MaximiseWindow(&f_);
    }
  }
}

void StartSequence::decodeViewerPictureAhead() {
  const QString kind = ViewerFile.right(3);
  if (kind.compare(QLatin1String("jpg"), Qt::CaseInsensitive) != 0 &&
      kind.compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0)
    return;
  // The viewer opens drawn, at the picture's own size.
  ViewerPictures::decodeAtStart(ViewerFile, Tform27::ScreenRect().size(), ViewerPictures::Layout::ActualSize);
}

void StartSequence::placeStartPicture() {
  if (!startPicture_) return;
  loadPictureInto(f_.Image1, startPicturePath_);  // takes the decode begun in layOut
  startPicture_.reset();
}

void StartSequence::startVideo(const IniFile& ini) {
  const QString form1 = QStringLiteral("form1");
  if (ini.ReadString(form1, QStringLiteral("radio"), QStringLiteral("false")) != QLatin1String("true"))
    return;
  const QString video = ini.ReadString(form1, QStringLiteral("radioline"), QString());
  if (mediaExists(video) && f_.MediaPlayer1) {
    MediaPlayer& player = *f_.MediaPlayer1;
    player.setDisplay(f_.Panel1);
    player.setFileName(mediaPath(video));
    if (player.open()) {
      f_.Panel1->setGeometry(f_.rect());
      f_.Panel1->show();
      f_.Panel1->raise();
      player.play();
    }
  }
  f_.Image1->show();
}

void StartSequence::startWebPage(const IniFile& ini) {
  const QString form1 = QStringLiteral("form1");
  if (ini.ReadString(form1, QStringLiteral("picture"), QString()) != QLatin1String("false") ||
      ini.ReadString(form1, QStringLiteral("radio"), QString()) != QLatin1String("false"))
    return;
  const QString page = ini.ReadString(form1, QStringLiteral("webline"), QString());
  f_.CreateWebBrowser();
  f_.WebBrowser1->setResourceFolder(f_.Edit4->text());  // the page shows what its album holds, nothing else
  // Takes the client area's size and keeps it.
  f_.WebBrowser1->setGeometry(f_.rect());
  if (!mediaExists(page)) return;
  const QString file = mediaPath(page);
  // Laid out on the GUI thread before the first paint: a page no album has
  // (too large, nested too deeply) is refused with a word (aside when the
  // album plays), and the start goes on without it.
  if (AlbumFileSize::exceeded(file, AlbumFileSize::kTextBytes))
    return PlayErrors::say(AlbumFileSize::message(file, AlbumFileSize::kTextBytes));
  f_.WebBrowser1->setSearchPaths({QFileInfo(file).absolutePath()});
  f_.WebBrowser1->setSource(QUrl::fromLocalFile(file));
  if (!f_.WebBrowser1->refusal().isEmpty()) return PlayErrors::say(f_.WebBrowser1->refusal());
  f_.WebBrowser1->show();
  f_.WebBrowser1->raise();
}

void StartSequence::setUpDecorationWindow(const IniFile& ini) {
  const QString form2 = QStringLiteral("form2");
  Form2->SetColor(ini.ReadInteger(form2, QStringLiteral("color"), 0));
  const QString align = ini.ReadString(form2, QStringLiteral("align"), QString());
  if (align == QLatin1String("alclient")) MaximiseWindow(Form2, Form3);
  if (align == QLatin1String("alnone")) {
    UnmaximiseWindow(Form2);
    // Placed off every screen, it stays where it was, as the main window does.
    const QPoint was(Form2->Left(), Form2->Top());
    Form2->SetTop(clampPos(ini.ReadInteger(form2, QStringLiteral("top"), 0)));
    Form2->SetLeft(clampPos(ini.ReadInteger(form2, QStringLiteral("left"), 0)));
    Form2->SetHeight(ValueLimits::windowHeight(ini.ReadInteger(form2, QStringLiteral("height"), 600)));
    Form2->SetWidth(ValueLimits::windowWidth(ini.ReadInteger(form2, QStringLiteral("width"), 800)));
    KeepOnScreens(Form2, was);
  }
  const QString picline = ini.ReadString(form2, QStringLiteral("picline"), QString());
  if (ini.ReadString(form2, QStringLiteral("picture"), QString()) == QLatin1String("true") &&
      mediaExists(picline)) {
    Form2->Image1->setProportional(ini.ReadBool(form2, QStringLiteral("proportional"), false));
    Form2->Image1->show();
    loadPictureInto(Form2->Image1, mediaPath(picline));
  }
}

void StartSequence::runLoader() { f_.Button1Click(); }

// ---- after the sequence

// The link files of every main control read into memory on a thread of
// their own: a click later opens none, and a disk that stalls holds up that
// thread, not the album.
void StartSequence::readLinkFilesAhead() {
  const QString folder = AlbumPath::albumFolder();
  if (folder.isEmpty()) return;
  QStringList links;
  for (const LinkKind kind : {LinkKind::Button, LinkKind::Picture, LinkKind::Label})
    for (int n = 1; n <= LinkFile::kControls; ++n)
      if (const QString path = AlbumPath::existingFile(folder, LinkFile::storedName(kind, n)); !path.isEmpty())
        links << path;
  ReadAhead::profileFiles(links);
}

void StartSequence::endStartWindow() {
  // The start window is done with: its reveal chain stops where it is, and
  // no timer of it ticks on behind the album.
  for (const RevealStep& step : kRevealChain) f_.timer(step.timer)->setEnabled(false);
  const StartMode m = mode();
  if (m == StartMode::Viewer) {
    f_.Timer1->setEnabled(false);
    return;
  }
  if (m == StartMode::Design) {
    Form2->Show();
    Form2->setEnabled(false);
  }
  if (m == StartMode::Play && LoaderIni &&
      LoaderIni->ReadBool(QStringLiteral("form2"), QStringLiteral("visible"), false)) {
    Form2->Show();
    Form2->setEnabled(false);
  }
  if (TrayIcon::taskbarEntryHidden()) {
    // The tray icon stands for the album: its windows stay out of the task bar.
    TrayIcon::hideTaskbarEntry(Form2);
    TrayIcon::hideTaskbarEntry(Form3);
  }
  readLinkFilesAhead();
  f_.Hide();
  f_.WebBrowser1->setSource(QUrl());
  f_.WebBrowser1->clear();
  f_.SetTop(Form3->Top());
  f_.SetLeft(Form3->Left());
  f_.SetHeight(Form3->Height());
  f_.SetWidth(Form3->Width());
  Form3->Show();
  if (m == StartMode::Design) {
    // The designer's strips come up after the album window they float over:
    // a window manager that takes on a tool window before its owner may keep
    // it hidden while the owner is active (KWin).
    Form7->Show();
    Form6->Show();
    // An album that cannot be changed where it is, said before any edit.
    ReadOnlyAlbum::sayIfReadOnly();
  }
  f_.Timer1->setEnabled(false);
}

void StartSequence::revealStep(int timerNumber) {
  for (const RevealStep& step : kRevealChain) {
    if (step.timer != timerNumber) continue;
    if (step.image) f_.image(step.image)->show();
    f_.timer(step.timer)->setEnabled(false);
    if (step.next)
      f_.timer(step.next)->setEnabled(true);
    else
      f_.Timer1->setInterval(kAfterRevealStartTime);
    return;
  }
}

void StartSequence::videoEnded(bool successful) {
  if (successful) f_.Timer1->setInterval(kAfterVideoStartTime);
}

void StartSequence::pictureClicked() {
  if (keep() == QLatin1String("false")) f_.Timer1->setInterval(1);
}
