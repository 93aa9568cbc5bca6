// The viewer's picture operations: zoom, actual size and best fit, rotation,
// the desktop wallpaper, save, save as and delete.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QTransform>
#include <QUrl>

#include "album_files/atomic_file.h"
#include "app/start_state.h"
#include "app/start_window.h"
#include "media/folder_picture_list.h"
#include "media/picture_manager_window.h"
#include "media/ptt_picture.h"
#include "media/transition_view.h"
#include "media/viewer_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/system_reason.h"
#include "platform/timer.h"
#include "platform/wallpaper_service.h"
#include "player/picture_browser.h"
#include "player/popup_menus.h"

namespace {

enum class SaveKind { None, Jpeg, Bitmap, Ptt };

bool viewerMode() { return Form1 && !Form1->Edit5->text().isEmpty(); }

SaveKind kindOfPath(const QString& path) {
  const QString k = path.right(3).toLower();
  if (k == QLatin1String("jpg")) return SaveKind::Jpeg;
  if (k == QLatin1String("bmp")) return SaveKind::Bitmap;
  if (k == QLatin1String("ptt")) return SaveKind::Ptt;
  return SaveKind::None;
}

QString cannotWrite(const QString& path, const QString& reason = QString()) {
  return withReason(QStringLiteral("无法写入文件：") + path, reason);
}

// Writes the picture through a temporary file that replaces the target only
// when it is complete: a failed save leaves the old file as it was.
void savePicture(const QImage& picture, const QString& path, SaveKind kind) {
  if (kind == SaveKind::Ptt) {
    QString why;
    try {
      PttPicture::WritePttPicture(picture, std::nullopt, path, &why);
    } catch (const Error&) {
      throw Error(cannotWrite(path, why));
    }
    return;
  }
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage opaque = picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_RGB32) : picture;
    if (!opaque.save(&buffer, kind == SaveKind::Jpeg ? "JPG" : "BMP")) throw Error(cannotWrite(path));
  }
  QString why;
  if (!AtomicFile::save(path, bytes, &why)) throw Error(cannotWrite(path, why));
}

QString wallpaperFile() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(folder);
  return FolderPictureList::join(folder, QStringLiteral("change.bmp"));
}

void reportWallpaper(const QString& file, WallpaperService::Outcome outcome) {
  switch (outcome) {
    case WallpaperService::Outcome::Done:
    case WallpaperService::Outcome::Cancelled: break;
    case WallpaperService::Outcome::NoPortal:
      Services::messages().show(QStringLiteral("无法设置墙纸：桌面没有提供墙纸服务（xdg-desktop-portal）。"));
      break;
    case WallpaperService::Outcome::Failed: Services::messages().show(QStringLiteral("无法设置墙纸：") + file); break;
  }
}

}  // namespace

// ---- zoom, actual size, best fit

namespace {
// Leaves best-fit mode for zoom: the picture at the size best fit showed it,
// centred, in drawn mode.
void leaveBestFit(Tform27* v) {
  v->Timer2->setEnabled(false);
  v->Image1->setAutoSize(false);
  v->N8->setChecked(false);
  v->Image1->setAlign(Align::None);
  const QSize own = v->Image1->pictureSize();
  v->Label1->setCaption(QString::number(own.height()));
  v->Label2->setCaption(QString::number(own.width()));
  const double h = v->Label1->caption().toDouble(), w = v->Label2->caption().toDouble();
  if (h <= 0 || w <= 0) return;
  if (h >= w) {
    v->Image1->setHeight(v->height());
    v->Image1->setWidth(roundHalfEven(w / (h / v->height())));
  } else {
    v->Image1->setWidth(v->width());
    v->Image1->setHeight(roundHalfEven(h / (w / v->width())));
  }
  v->Image1->setTop(roundHalfEven(v->height() / 2.0 - v->Image1->height() / 2.0));
  v->Image1->setLeft(roundHalfEven(v->width() / 2.0 - v->Image1->width() / 2.0));
}
}  // namespace

void Tform27::N5Click() {
  if (N8->isChecked()) leaveBestFit(this);
  const int h = Image1->height(), w = Image1->width();
  if (roundHalfEven((h + w) / 2.0) >= 6000) return;
  Timer2->setEnabled(false);
  Image1->hide();
  Image1->setAutoSize(false);
  WipeViewer();
  const int dh = roundHalfEven(h / 5.0), dw = roundHalfEven(w / 5.0);
  Image1->setHeight(roundHalfEven(h + h / 5.0));
  Image1->setWidth(roundHalfEven(w + w / 5.0));
  Image1->setLeft(roundHalfEven(Image1->left() - dw / 2.0));
  Image1->setTop(roundHalfEven(Image1->top() - dh / 2.0));
  Timer2->setEnabled(true);
}

void Tform27::N6Click() {
  if (N8->isChecked()) leaveBestFit(this);
  const int h = Image1->height(), w = Image1->width();
  if (roundHalfEven((h + w) / 2.0) <= 100) return;
  Timer2->setEnabled(false);
  Image1->hide();
  Image1->setAutoSize(false);
  WipeViewer();
  Image1->setHeight(roundHalfEven(h - h / 5.0));
  Image1->setWidth(roundHalfEven(w - w / 5.0));
  CentrePicture();
  Timer2->setEnabled(true);
}

void Tform27::N7Click() {
  if (N8->isChecked()) {
    N8->setChecked(false);
    N8Click();
  } else {
    ShowActualSize();
  }
}

void Tform27::N8Click() {
  PopupMenus::setAutoPopup(QStringLiteral("Tform27"), QStringLiteral("PopupMenu1"), true);
  if (N8->isChecked())
    ShowBestFit();
  else
    ShowActualSize();
}

void Tform27::ToggleBestFit() {
  PopupMenus::setAutoPopup(QStringLiteral("Tform27"), QStringLiteral("PopupMenu1"), true);
  if (N8->isChecked()) {
    ShowActualSize();
    N8->setChecked(false);
  } else {
    ShowBestFit();
    N8->setChecked(true);
  }
}

// ---- rotation

void Tform27::Rotate(int degrees) {
  // The whole picture first: one too large to decode whole stays as it shows.
  NeedScreenDecode();
  QImage full = ShownBitmap();
  Timer2->setEnabled(false);
  N8->setChecked(false);
  WipeViewer();
  Image1->setAlign(Align::None);
  Image1->hide();
  Image1->setAutoSize(true);
  CentrePicture();
  if (!full.isNull()) {
    // An exact quarter turn: every pixel moves, none is resampled.
    if (full.format() != QImage::Format_RGB32 && full.format() != QImage::Format_ARGB32)
      full = full.convertToFormat(full.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const QTransform turn = QTransform().rotate(degrees);
    const QImage turned = full.transformed(turn);
    QImage screen = Image1->picture().image;
    const QImage turnedScreen =
        screen.size() == Image1->pictureSize() ? turned : screen.convertToFormat(full.format()).transformed(turn);
    WorkBitmap1 = turned;
    SetShownPicture(turnedScreen, turned.size(), turned);
    PicShow1->setPicture(turned);
  }
  update();
  Timer1->setEnabled(true);
}

void Tform27::N902Click() { Rotate(90); }
void Tform27::N1801Click() { Rotate(180); }
void Tform27::N2701Click() { Rotate(270); }

// ---- wallpaper

void Tform27::SetWallpaper(bool tiled) {
  WallpaperService& wallpaper = Services::wallpaper();
  if (Edit1->text().isEmpty() && Edit2->text().isEmpty()) Edit2->setText(wallpaper.current());
  const QImage picture = ShownBitmap();
  const QSize screen = ScreenRect().size();
  QImage composed(screen.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  composed.fill(Qt::black);
  if (!picture.isNull()) {
    QPainter painter(&composed);
    if (tiled) {
      for (int y = 0; y < composed.height(); y += picture.height())
        for (int x = 0; x < composed.width(); x += picture.width()) painter.drawImage(x, y, picture);
    } else {
      painter.drawImage((composed.width() - picture.width()) / 2, (composed.height() - picture.height()) / 2, picture);
    }
  }
  const QString file = wallpaperFile();
  savePicture(composed, file, SaveKind::Bitmap);
  wallpaper.set(file, [file](WallpaperService::Outcome outcome) { reportWallpaper(file, outcome); });
}

void Tform27::N9Click() { SetWallpaper(false); }
void Tform27::N22Click() { SetWallpaper(true); }

void Tform27::N23Click() {
  const QString remembered = Edit2->text();
  if (remembered.isEmpty()) {
    Services::messages().show(QStringLiteral("没有可恢复的墙纸。"));
    return;
  }
  const QUrl url(remembered);
  const QString file = url.isLocalFile() ? url.toLocalFile() : remembered;
  Services::wallpaper().set(file, [file](WallpaperService::Outcome outcome) { reportWallpaper(file, outcome); });
}

// ---- save, save as, delete

void Tform27::SaveTo(const QString& path, int kind) {
  if (SaveKind(kind) == SaveKind::None) return;
  savePicture(ShownBitmap(), path, SaveKind(kind));
}

void Tform27::N29Click() {
  // In album play the folder list does not name the shown picture.
  if (!viewerMode()) return;
  StopAutoPlay();
  RestoreSystemCursors();
  if (ViewerFileIndex < 0 || ViewerFileIndex >= FileListBox1->count()) return;
  const QString path = FileListBox1->path(ViewerFileIndex);
  SaveTo(path, int(kindOfPath(path)));
}

void Tform27::N901Click() {
  StopAutoPlay();
  RestoreSystemCursors();
  int entry = 1;
  const QString file = Services::pickers().saveFileWithFilter(QStringLiteral("另存为"), ViewerFolder,
                                                               SavePictureDialog1Filter,
                                                               SavePictureDialog1DefaultExt, entry);
  if (file.isEmpty()) return;
  static const SaveKind kinds[] = {SaveKind::Jpeg, SaveKind::Bitmap, SaveKind::Ptt};
  static const char* const extensions[] = {"jpg", "bmp", "ptt"};
  const int row = std::clamp(entry, 1, 3) - 1;
  SaveTo(file, int(kinds[row]));
  SavePictureDialog1DefaultExt = QString::fromLatin1(extensions[row]);
}

void Tform27::N30Click() {
  if (!viewerMode()) return;
  if (Services::messages().ask(MessageService::informationCaption(), QStringLiteral("确定删除该图片吗？"),
                               MessageService::YesNoCancel, MessageService::Information) != MessageService::AnswerYes)
    return;
  if (ViewerFileIndex < 0 || ViewerFileIndex >= FileListBox1->count()) return;
  const QString path = FileListBox1->path(ViewerFileIndex);
  QFile file(path);
  if (!file.remove() && QFileInfo::exists(path)) {
    Services::messages().show(QStringLiteral("无法删除文件：") + path);
    return;
  }
  FileListBox1->remove(ViewerFileIndex);
  ViewerFileIndex = ViewerFileIndex - 1;
  if (Form42 && Form42->isVisible()) Form42->Edit2->setText(QStringLiteral("Quillmere软件"));
  // The picture that followed; with none left in the folder the program ends.
  bool shown = !FileListBox1->isEmpty();
  if (shown) shown = guard([this] { N1Click(); });
  if (!shown && Form1) Form1->Close();
}
