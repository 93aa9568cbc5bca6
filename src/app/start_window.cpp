#include "app/start_window.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include "album_files/album_file_size.h"
#include "album_files/album_path.h"
#include "album_files/atomic_file.h"
#include "album_files/attachment_cache.h"
#include "album_files/ini_file.h"
#include "album_files/small_files.h"
#include "album_files/readable_file.h"
#include "app/album_folder.h"
#include "app/forms.h"
#include "app/save_leftovers.h"
#include "app/shutdown.h"
#include "app/start_sequence.h"
#include "app/start_state.h"
#include "app/tray_icon.h"
#include "designer/new_album_template.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/qt_translations.h"
#include "platform/services.h"
#include "platform/system_reason.h"
#include "project/project_loader.h"
#include "project/project_state.h"

#include <QFile>

TForm1* Form1 = nullptr;

namespace {
const QString kProjectFile = QStringLiteral("\\sys.dat");

// Writes the text of a memo as a new project file (GBK, CRLF lines); an empty
// memo gives an empty file.
void saveLines(const QString& text, const QString& path) {
  AlbumPath::checkWriteInside(path);
  QByteArray bytes;
  if (!text.isEmpty())
    for (const QString& line : text.split(QLatin1Char('\n'))) bytes += Gbk::encode(line) + "\r\n";
  // The memo's text replaces whatever was written before: the project file
  // as every handle sees it, saved by the writer.
  IniFile(path).replaceAll(bytes);
}
}  // namespace

TForm1::TForm1(QWidget* parent, Templates templates) : Form("Form1", parent) {
  CreateComponents();
  if (templates == TemplatesNow) {
    FillNewAlbumTemplates();
    CreateWebBrowser();
  }
  // The start reads what it lays out from (the project file first) however
  // long the disk takes, a note saying so: nothing shows without it.
  const SmallFiles::Patient patient;
  guard([this] { FormCreate(); });
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::CreateComponents() {
  setWindowTitle(QStringLiteral("启动窗体"));
  SetBorderStyle(bsNone);
  SetColor(0);  // clBlack
  SetClientWidth(644);
  SetClientHeight(526);
  SetLeft(-2);
  SetTop(-800);

  Image** imageSlots[] = {nullptr, &Image1, &Image2, &Image3, &Image4, &Image5, &Image6,
                           &Image7, &Image8, &Image9, &Image10, &Image11, &Image12};
  for (int n = 1; n <= 12; ++n) {
    auto* box = new Image(this, QStringLiteral("Image%1").arg(n));
    box->hide();
    *imageSlots[n] = box;
    images_[n] = box;
    connect(box, &Control::mouseUp, this,
            [this, n](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
              guard([&] { ImageMouseUp(n); });
            });
  }
  Image1->setAlign(Align::Client);
  Image1->setAutoSize(true);
  Image1->setCenter(true);
  Image7->setAutoSize(true);
  Image7->resize(640, 480);
  for (Image* box : {Image2, Image3, Image4, Image5, Image6}) {
    box->setAutoSize(true);
    box->setTransparent(true);
  }

  Panel1 = new Panel(this, QStringLiteral("Panel1"));
  Panel1->setAlign(Align::Client);
  Panel1->setBevelOuter(Panel::BevelNone);
  Panel1->setColor(0);
  Panel1->setCaption(QStringLiteral("视频文件无法正常播放，请重新设置。"));
  Panel1->hide();
  MediaPlayer1 = Services::media().createPlayer(this);
  if (MediaPlayer1) {
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    connect(MediaPlayer1.get(), &MediaPlayer::finished, this,
            guarded([this] { MediaPlayer1Notify(true); }));
    connect(MediaPlayer1.get(), &MediaPlayer::failed, this,
            [this](const QString&) { guard([this] { MediaPlayer1Notify(false); }); });
  }

  Button1 = new SpeedButton(this, QStringLiteral("Button1"));
  Button1->hide();
  connect(Button1, &Control::clicked, this, [this] { Button1Click(); });

  Edit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
  for (int n = 1; n <= 5; ++n) {
    auto* edit = new Edit(this, QStringLiteral("Edit%1").arg(n));
    edit->hide();
    *edits[n - 1] = edit;
  }
  Edit1->setText(QStringLiteral("c:\\"));
  Edit2->setText(kProjectFile);

  Timer** timerSlots[] = {nullptr, &Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6,
                                &Timer7, &Timer8, &Timer9, &Timer10, &Timer11, &Timer12};
  for (int n = 1; n <= 12; ++n) {
    auto* timer = new Timer(this, QStringLiteral("Timer%1").arg(n));
    *timerSlots[n] = timer;
    timers_[n] = timer;
    if (n == 1) {
      timer->setInterval(5000);  // enabled from creation: the start time
      timer->setOnTimer([this] { Timer1Timer(); });
      continue;
    }
    timer->setEnabled(false);
    timer->setInterval(n <= 7 ? 300 : n == 8 ? 1000 : 500);
    timer->setOnTimer([this, n] { RevealTimer(n); });
  }
}

Image* TForm1::image(int n) const { return n >= 1 && n <= 12 ? images_[n] : nullptr; }
Timer* TForm1::timer(int n) const { return n >= 1 && n <= 12 ? timers_[n] : nullptr; }

void TForm1::FormCreate() {
  WorkBitmap1 = WorkBitmap2 = WorkBitmap3 = QImage();
  WorkJpeg1 = WorkJpeg2 = QImage();
  CdAlbum = false;
  MainSysIni.reset();
  LoaderIni.reset();

  const QStringList parameters = AlbumFolder::parameters();
  if (!parameters.isEmpty()) {
    Edit5->setText(parameters.first());
    ViewerFile = Edit5->text();
  }
  Edit1->setText(AlbumFolder::programFolder());
  Edit4->setText(Edit1->text());
  AlbumPath::setAlbumFolder(Edit4->text());
  if (!Edit5->text().isEmpty()) return;  // viewer mode: no project file

  const QString projectPath = AlbumPath::resolve(Edit4->text(), kProjectFile);
  // A folder where no project file can be made still starts: the error is
  // shown and every read gives its default.
  if (!QFile::exists(projectPath)) {
    FillNewAlbumTemplates();
    guard([&] { saveLines(Memo1->text(), projectPath); });
  } else if (const QString why = ReadableFile::whyNot(projectPath); !why.isEmpty()) {
    // Nor does one that cannot be read (a folder, a FIFO, a device, no
    // permission): it is said, and it is never written.
    Services::messages().showError(cannotReadMessage(projectPath, why));
  }
  MainSysIni = std::make_unique<IniFile>(projectPath);
  if (MainSysIni->ReadBool(QStringLiteral("sys"), QStringLiteral("cdrom"), false)) {
    CdAlbum = true;
    Edit1->setText(QString());
  }
  SkinBaseFolderLength = CdAlbum ? 0 : int(Edit4->text().size());
  if (MainSysIni->ReadString(QStringLiteral("sys"), QStringLiteral("keep"), QStringLiteral("false")) ==
          QLatin1String("true") &&
      MainSysIni->ReadBool(QStringLiteral("form25"), QStringLiteral("checkbox2"), false)) {
    // The icon takes the place of the task-bar entry, only when it really shows.
    trayAdded_ = AddTrayIcon(this);
    if (trayAdded_) {
      TrayIcon::setTaskbarEntryHidden(true);
      TrayIcon::hideTaskbarEntry(this);
    }
  }
  // A project file no real album has reads as empty and is never written;
  // said once, here.
  AlbumFileSize::check(projectPath, AlbumFileSize::kProfileBytes);
}

void TForm1::CreateWebBrowser() {
  if (WebBrowser1) return;
  WebBrowser1 = new WebBrowser(this);
  WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
  WebBrowser1->setOpenLinks(false);  // a start page shows; it opens nothing
  WebBrowser1->setFrameShape(QFrame::NoFrame);
  WebBrowser1->setGeometry(0, 0, 0, 0);
  WebBrowser1->show();  // a child made after its window has shown shows only when told
}

void TForm1::FillNewAlbumTemplates() {
  if (templatesFilled_) return;
  templatesFilled_ = true;
  Memo1 = new Memo(this, QStringLiteral("Memo1"));
  Memo1->hide();
  Memo2 = new Memo(this, QStringLiteral("Memo2"));
  Memo2->hide();
  Memo1->setLines(NewAlbumTemplate::lines(false));
  Memo2->setLines(NewAlbumTemplate::lines(true));
}

void TForm1::FormActivate() {
  if (started_) return;
  started_ = true;
  const SmallFiles::Patient patient;
  CreateRemainingForms();
  StartSequence(*this).run();
  RemoveSaveLeftovers();
}

namespace {
// How long the entry's start waits for the first paint of a start window that
// the window system does not expose (covered, or a slow window manager).
constexpr int kFirstPaintWait = 1000;
}  // namespace

void TForm1::StartProgram() {
  if (started_) return;
  started_ = true;
  // Qt's own texts in Chinese before the start shows or makes any (a start
  // page's menu, a picture reader's message on a thread).
  QtTranslations::install();
  const SmallFiles::Patient patient;
  finishPending_ = true;
  StartSequence sequence(*this);
  layingOut_ = true;
  laidOut_ = guard([&] { sequence.layOut(); });
  layingOut_ = false;
  const auto finishSoon = [this](int ms) { QTimer::singleShot(ms, this, [this] { FinishStart(); }); };
  if (!Edit5->text().isEmpty()) {  // viewer mode: the start window never shows
    finishSoon(0);
    return;
  }
  show();
  sequence.placeStartPicture();  // decoded meanwhile; before any paint
  // Out of sight (at its created place, top -800, while an album shows no
  // start window) it is not mapped (Form): there is no paint to wait for.
  if (!reachesScreen()) {
    finishSoon(0);
    return;
  }
  if (QWindow* window = windowHandle()) window->installEventFilter(this);
  finishSoon(kFirstPaintWait);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The expose paints the window at once; the rest of the start comes after it.
  if (finishPending_ && watched == windowHandle() && event->type() == QEvent::Expose &&
      windowHandle()->isExposed())
    QTimer::singleShot(0, this, [this] { FinishStart(); });
  return Form::eventFilter(watched, event);
}

void TForm1::FinishStart() {
  if (!finishPending_) return;
  finishPending_ = false;
  finishing_ = true;
  const auto finished = qScopeGuard([this] { finishing_ = false; });
  if (QWindow* window = windowHandle()) window->removeEventFilter(this);
  QGuiApplication::sync();  // the first paint reaches the screen before the rest runs
  RemoveSaveLeftovers();
  CreateRemainingForms();
  if (closed_ || !laidOut_) return;
  const SmallFiles::Patient patient;
  guard([this] { StartSequence(*this).finish(); });
}

void TForm1::RemoveSaveLeftovers() {
  // Temporary files of saves that an earlier run did not finish, on a thread
  // of their own (the album folder may hold thousands of files), and the
  // attachments earlier runs unpacked, on another; viewer mode has no album.
  if (!Edit5->text().isEmpty()) return;
  SaveLeftovers::removeAhead(Edit4->text());
  AttachmentCache::removeLeftoversAhead();
}

void TForm1::firstActivation() { FormActivate(); }

void TForm1::FormClose(TCloseAction& action) {
  action = caHide;
  if (closed_) return;
  closed_ = true;
  FinishStart();  // the other windows exist before the shutdown touches them
  guard([this] { Shutdown::run(!Edit5->text().isEmpty()); });
  Q_EMIT programEnds();
}

void TForm1::FormDestroy() {
  if (trayAdded_) DeleteTrayIcon(this);
  trayAdded_ = false;
}

void TForm1::Button1Click() { RunProjectLoader(); }

void TForm1::Timer1Timer() {
  // A tick while the window is still being made (a message of its set-up held
  // open past the start time) ends nothing: the start has not begun. The start
  // time may also end while a message of the layout is open (a refused start
  // page or interface) or while the rest of the start is being made (its first
  // paint reaching the screen handles events): the start window ends only after
  // both, when the loader has set the start time anew.
  if (!started_ || layingOut_ || finishing_) return;
  FinishStart();
  StartSequence(*this).endStartWindow();
}

void TForm1::RevealTimer(int timerNumber) { StartSequence(*this).revealStep(timerNumber); }

void TForm1::MediaPlayer1Notify(bool successful) { StartSequence(*this).videoEnded(successful); }

void TForm1::ImageMouseUp(int imageNumber) {
  (void)imageNumber;  // every start picture acts alike
  StartSequence(*this).pictureClicked();
}

bool TForm1::AddTrayIcon(QWidget* window) {
  (void)window;
  return TrayIcon::add([](int mouseEvent) {
    if (Form1) Form1->TrayIconMessage(mouseEvent);
  });
}

bool TForm1::DeleteTrayIcon(QWidget* window) {
  (void)window;
  TrayIcon::remove();
  return true;
}

void TForm1::TrayIconMessage(int mouseEvent) {
  FinishStart();
  TrayIcon::mouseNotice(mouseEvent);
}

#define REVEAL_TIMER(n) \
  void TForm1::Timer##n##Timer() { RevealTimer(n); }
REVEAL_TIMER(2) REVEAL_TIMER(3) REVEAL_TIMER(4) REVEAL_TIMER(5) REVEAL_TIMER(6) REVEAL_TIMER(7)
REVEAL_TIMER(8) REVEAL_TIMER(9) REVEAL_TIMER(10) REVEAL_TIMER(11) REVEAL_TIMER(12)
#undef REVEAL_TIMER

#define IMAGE_MOUSE_UP(n)                                                                   \
  void TForm1::Image##n##MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) { \
    ImageMouseUp(n);                                                                        \
  }
IMAGE_MOUSE_UP(1) IMAGE_MOUSE_UP(2) IMAGE_MOUSE_UP(3) IMAGE_MOUSE_UP(4) IMAGE_MOUSE_UP(5) IMAGE_MOUSE_UP(6)
IMAGE_MOUSE_UP(7) IMAGE_MOUSE_UP(8) IMAGE_MOUSE_UP(9) IMAGE_MOUSE_UP(10) IMAGE_MOUSE_UP(11) IMAGE_MOUSE_UP(12)
#undef IMAGE_MOUSE_UP
