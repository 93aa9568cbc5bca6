// Makes an album as a new user does, headless, with the program's own windows
// and commands; the pickers are answered with files the script made:
//   share_album new <album folder> cd|hd
// "新建" with the album type (the dialog preselects the CD album; "hd" clicks
// the hard-disk picture), "确  定", No to saving the interface, and the new
// album's purge; ends when the program asks to start again on the new album.
//   share_album design <album folder> <main photo> <sub photo 1> <sub photo 2>
// The next start on that album: a main picture and two sub pictures placed
// from the palette, "加入图像" on the main picture with the main photo, and
// in its "连接设置" two items, each with its photo as picture and as link.
// Exit status 0 when every step did what it should; the reason otherwise.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "album_files/album_file_service.h"
#include "album_files/ini_file.h"
#include "app/forms.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/new_album_window.h"
#include "designer/palette_window.h"
#include "editing/editing_state.h"
#include "editing/menu_items.h"
#include "links/link_editor_window.h"
#include "platform/file_size_signal.h"
#include "player/main_window.h"
#include "player/popup_menus.h"
#include "support/fake_services.h"

namespace {

int failed(const char* what) {
  std::fprintf(stderr, "share_album: %s\n", what);
  return 1;
}

// A press and release of the left button on a widget, as the window system sends them.
void clickAt(QWidget* w, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// The start of a design session: every window, the start sequence, the designer.
void startDesigner() {
  CreateForms();
  Form1->firstActivation();
  Form1->Timer1Timer();
  QTest::qWait(100);  // what the start queued: the main window's editing hooks among it
}

int makeNew(const QString& album, bool hardDisk, FakeServices& fakes) {
  startDesigner();
  Form6->N23Click();  // "新建"
  if (!Form36->isVisible()) return failed("the new album dialog did not show");
  if (!Form36->RadioButton2->isChecked()) return failed("the CD album is not preselected");
  if (hardDisk) QTest::mouseClick(Form36->Image1, Qt::LeftButton);
  fakes.messages->answers.push_back(MessageService::AnswerNo);  // no interface saved first
  QTest::mouseClick(Form36->BitBtn1, Qt::LeftButton);
  if (!QTest::qWaitFor([&] { return !fakes.shell->relaunches.isEmpty(); }, 30000))
    return failed("the new album never asked to start again");
  IniFile::flushAll();
  const bool cd = IniFile(QDir(album).filePath("sys.dat")).ReadBool("sys", "cdrom", false);
  if (cd == hardDisk) return failed("the new album has the wrong type");
  return 0;
}

// Places the pending control of the palette where the user clicks on the main window.
void place(void (TForm7::*paletteClick)(), QPoint at) {
  (Form7->*paletteClick)();
  clickAt(Form3->Image2->isVisible() ? static_cast<QWidget*>(Form3->Image2) : static_cast<QWidget*>(Form3), at);
}

int design(const QStringList& photos, FakeServices& fakes) {
  startDesigner();
  if (!Form6->isVisible()) return failed("the designer did not show");
  place(&TForm7::Image2Click, {40, 60});    // main picture 1
  place(&TForm7::Image3Click, {240, 60});   // sub picture 1
  place(&TForm7::Image3Click, {340, 60});   // sub picture 2
  if (Form3->Image8->isHidden() || Form3->Image18->isHidden() || Form3->Image19->isHidden())
    return failed("the palette did not place the pictures");

  // "加入图像" on the main picture, from its menu.
  CurrentControlSection = QStringLiteral("spicture1");
  QAction* addPicture = MenuItems::find(Form3, "N9");
  if (!addPicture) return failed("no picture menu");
  addPicture->setChecked(false);  // the menu's tick flips on the click
  fakes.pickers->files.push_back(photos[0]);
  addPicture->trigger();
  if (!Form3->Image8->hasPicture()) return failed("the main picture shows no photo");

  // "连接设置" of the main picture: two items, each picture and link its photo.
  CurrentControlSection = QStringLiteral("spicture1");
  Form3->N24Click();
  if (!Form8->isVisible()) return failed("the link editor did not show");
  for (int item = 1; item <= 2; ++item) {
    fakes.pickers->files.push_back(photos[item]);
    Form8->PickerClick(item);
    fakes.pickers->files.push_back(photos[item]);
    Form8->PickerClick(22 + item);
  }
  Form8->BitBtn2Click();
  Form8->BitBtn4Click();
  Form8->BitBtn1Click();
  IniFile::flushAll();
  for (const QString& e : fakes.messages->errors) std::fprintf(stderr, "error: %s\n", qPrintable(e));
  for (const QString& s : fakes.messages->shown) std::fprintf(stderr, "message: %s\n", qPrintable(s));
  return fakes.messages->errors.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  FileSizeSignal::ignore();
  const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
  if (!((mode == "new" && argc == 4) || (mode == "design" && argc == 6))) {
    std::fprintf(stderr, "usage: share_album new <album> cd|hd | design <album> <main> <sub1> <sub2>\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  const QString album = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  qputenv("TESSALY_ALBUM", album.toLocal8Bit());
  QApplication app(argc, argv);
  FakeServices fakes;
  int status = 0;
  if (mode == "new") {
    status = makeNew(album, QByteArray(argv[3]) == "hd", fakes);
  } else {
    QStringList photos;
    for (int i = 3; i < 6; ++i) photos << QDir(QString::fromLocal8Bit(argv[i])).absolutePath();
    status = design(photos, fakes);
  }
  DestroyForms();
  return status;
}
