#include "player/main_window_activation.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/start_state.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "player/music_playlist.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/popup_menus.h"
#include "player/project_ini.h"
#include "player/window_adjust.h"
#include "project/project_state.h"
#include "windows/rim_window.h"

namespace MainWindowActivation {

namespace {

const char* const kDesignMenus[] = {"PopupMenu1", "PopupMenu2", "PopupMenu3", "PopupMenu4",
                                    "PopupMenu5", "PopupMenu6", "PopupMenu8"};

void setPopupMenus(TForm3& form) {
  const QString main = QStringLiteral("TForm3");
  if (Form6 && Form6->isVisible()) {
    for (const char* menu : kDesignMenus) PopupMenus::setAutoPopup(main, menu, true);
    PopupMenus::setAutoPopup("TForm29", "PopupMenu1", true);
    // The text box is a control being placed: the mouse drags it, it selects no text.
    if (form.Memo1) form.Memo1->setTextSelectable(false);
  } else if (!PopupMenus::autoPopup(main, "PopupMenu6")) {
    // Play mode: the read-only text box shows no menu at all (its menu is the
    // empty PopupMenu7).
    PopupMenus::setAutoPopup(main, "PopupMenu7", true);
    if (form.Memo1) form.Memo1->setContextMenuPolicy(Qt::PreventContextMenu);
  }
}

void firstBlock(TForm3& form) {
  WindowAdjustState = 0;
  setPopupMenus(form);

  const QString edit2 = [] {
    const Edit* e = Playback::part<Edit>(Form1, QStringLiteral("Edit2"));
    return e ? e->text() : QString();
  }();
  OpenProjectIni(AlbumPath::resolve(Playback::mediaBase(), edit2));
  const IniFile& project = projectIni();

  CdAlbum = MainSysIni && MainSysIni->ReadBool("sys", "cdrom", false);
  if (CdAlbum && form.Edit1) form.Edit1->setText(QString());
  BaseFolderLength = CdAlbum ? 0 : Playback::programFolder().size();

  const QString keep = Playback::keep();
  if (keep == QLatin1String("err") && project.ReadBool("form3", "visible", false)) {
    if (form.Image1) form.Image1->setVisible(false);
    if (form.Image2) form.Image2->setVisible(false);
    form.ShapeWindowToControls();
  }

  playState().openLinkFile(LinkKind::Button, 1, Playback::programFolder());

  if (keep == QLatin1String("false")) PopupMenus::setAutoPopup("TForm13", "PopupMenu1", true);
  if (form.Image58 && form.Image58->isVisibleTo(&form) && form.Timer2) form.Timer2->setEnabled(true);
  if (keep == QLatin1String("true")) form.Button11Click();
  if (project.ReadString("rimform", "visible", "false") == QLatin1String("true") && Form29) Form29->show();

  if (form.Edit4) form.Edit4->setText(QStringLiteral("Kestrune"));
}

// Runs `work` right after the window's first paint (at once when the window is
// not showing or has been exposed already; after kFirstPaintWait at the latest),
// so that slow work of its activation never holds that paint up.
constexpr int kFirstPaintWait = 1000;

class AfterFirstPaint : public QObject {
 public:
  static void run(QWidget& window, std::function<void()> work) {
    const QWindow* handle = window.windowHandle();
    if (!window.isVisible() || (handle && handle->isExposed())) {
      work();
      return;
    }
    new AfterFirstPaint(window, std::move(work));
  }

 private:
  AfterFirstPaint(QWidget& window, std::function<void()> work) : QObject(&window), work_(std::move(work)) {
    window.installEventFilter(this);
    QTimer::singleShot(kFirstPaintWait, this, [this] { fire(); });
  }
  bool eventFilter(QObject*, QEvent* event) override {
    // The paint reaches the screen when the event loop next runs.
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, this, [this] { fire(); });
    return false;
  }
  void fire() {
    if (!work_) return;
    const std::function<void()> work = std::move(work_);
    work_ = nullptr;
    deleteLater();
    QGuiApplication::sync();
    work();
  }
  std::function<void()> work_;
};

void musicBlock(TForm3& form) {
  const IniFile& project = projectIni();
  if (!Playback::settingsToggleOn("SpeedButton37", "music")) return;
  AlbumSongIndex = 0;
  if (!Playback::playMode() || project.ReadString("song", "play", "no") != QLatin1String("yes")) return;
  const QString song = project.ReadString("song", "song0", QString());
  if (!Playback::mediaExists(song) || !form.MediaPlayer2) return;
  MediaPlayer& player = *form.MediaPlayer2;
  player.close();
  player.setFileName(Playback::mediaPath(song));
  if (player.open()) player.play();
}

}  // namespace

void activate(TForm3& form) {
  if (form.Edit4 && form.Edit4->text().isEmpty()) firstBlock(form);
  // The first song loads the media framework, which takes longer than
  // anything else here: it starts once the window shows.
  if (form.Edit3 && form.Edit3->text().isEmpty())
    AfterFirstPaint::run(form, [&form] { guard([&form] { musicBlock(form); }); });
  if (form.Edit3) form.Edit3->setText(QStringLiteral("Quillmere软件"));
}

void paintAhead(TForm3& form) {
  if (form.isVisible() || form.width() <= 0 || form.height() <= 0) return;
  // Into the window's own backing store, made now: its memory is in place
  // (no page faults at the first paint on the screen).
  form.winId();
  QBackingStore* store = form.backingStore();
  if (!store) {
    QImage scratch(form.size(), QImage::Format_ARGB32_Premultiplied);
    form.render(&scratch);
    return;
  }
  const QRect all(QPoint(0, 0), form.size());
  store->resize(form.size());
  store->beginPaint(all);
  form.render(store->paintDevice());
  store->endPaint();
}

}  // namespace MainWindowActivation
