/*
 * Lays out the dialog for a new album and carries out its choice. The OK handler opens the project
 * file, prepares the purge if it is wanted, and asks about saving before startNewAlbum overwrites
 * that file. From there one path relaunches the program at once, while the purge path disables the
 * album windows and hands over to Form6's Timer4. The handle copied in the OK handler is passed
 * along, so keep is written through the same one throughout.
 */
#include "designer/new_album_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "album_files/ini_file.h"
#include "app/end_window.h"
#include "app/start_window.h"
#include "designer/album_purge.h"
#include "designer/designer_window.h"
#include "designer/interface_file.h"
#include "designer/new_album_template.h"
#include "designer/palette_window.h"
#include "designer/self_relaunch.h"
#include "designer/undo_backup.h"
#include "dialogs/dialog_frame.h"
#include "platform/caption_bar.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

TForm36* Form36 = nullptr;

using DialogFrame::button;
using DialogFrame::radio;

namespace {

Image* choicePicture(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QRect& at) {
  auto* image = new Image(parent, QString::fromLatin1(name));
  image->setBounds(at.x(), at.y(), at.width(), at.height());
  image->setPicture(QApplication::style()->standardIcon(icon).pixmap(at.size()));
  // Both choices as large as the box allows (a theme may give one only small).
  image->setStretch(true);
  image->setProportional(true);
  image->setCenter(true);
  image->setCursorNumber(-21);
  image->show();
  return image;
}

// A null window is skipped, so the caller can list windows that may not exist yet.
void enableWindow(QWidget* w, bool on) {
  if (w) w->setEnabled(on);
}

}  // namespace

TForm36::TForm36(QWidget* parent) : Form("Form36", parent) {
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetCaption(QStringLiteral("新建"));
  SetClientWidth(362);
  SetClientHeight(321);
  // The form has no border of its own, so its direct children are moved down by the height of the
  // caption bar. The children of GroupBox1 use the box's coordinates and need no such offset.
  const int top = CaptionBar::kHeight;

  GroupBox1 = new GroupBox(this, QStringLiteral("GroupBox1"));
  GroupBox1->setCaption(QStringLiteral("相册类型："));
  GroupBox1->setBounds(16, top + 12, 330, 180);
  GroupBox1->show();
  Image1 = choicePicture(GroupBox1, "Image1", QStyle::SP_DriveHDIcon, {40, 32, 96, 96});
  Image2 = choicePicture(GroupBox1, "Image2", QStyle::SP_DriveCDIcon, {194, 32, 96, 96});
  RadioButton1 = radio(GroupBox1, "RadioButton1", QStringLiteral("硬盘版相册"),
                       QStringLiteral("相册只能在本机上运行。"), {40, 140, 110, 22});
  RadioButton2 = radio(GroupBox1, "RadioButton2", QStringLiteral("光盘版相册"),
                       QStringLiteral("相册可以在其它机子上运行，但所有连接的文件都必须在本软件目录内。"),
                       {194, 140, 110, 22});
  // Both radio buttons sit in GroupBox1, and Qt keeps buttons of one parent exclusive: checking
  // one clears the other. That is why startNewAlbum needs to read RadioButton1 alone.
  RadioButton2->setChecked(true);
  CheckBox1 = new QCheckBox(QStringLiteral("清除连接设置及共享文本"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  Hints::setText(CheckBox1, QStringLiteral("删除有关的连接设置文件及共享文本的文件内容。"));
  CheckBox1->setGeometry(24, top + 204, 250, 22);
  CheckBox1->setChecked(true);
  BitBtn1 = button(this, "BitBtn1", QStringLiteral("确  定"), {64, top + 248, 97, 30});
  BitBtn2 = button(this, "BitBtn2", QStringLiteral("取  消"), {200, top + 248, 97, 30});

  connect(BitBtn1, &QPushButton::clicked, this, [this] { guard([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guard([this] { BitBtn2Click(); }); });
  connect(Image1, &Control::clicked, this, [this] { Image1Click(); });
  connect(Image2, &Control::clicked, this, [this] { Image2Click(); });
  new CaptionBar(this);
  FormCreate();
}

void TForm36::Image1Click() { RadioButton1->setChecked(true); }

void TForm36::Image2Click() { RadioButton2->setChecked(true); }

void TForm36::BitBtn2Click() { Close(); }

// The close action stays as the caller set it; the work here is giving the designer back.
void TForm36::FormClose(TCloseAction& action) {
  (void)action;
  DialogFrame::returnDesigner();
}

void TForm36::BitBtn1Click() {
  OpenSettingsIni(UndoBackup::projectPath());
  // A handle of its own: a window activated after the save dialog replaces
  // SettingsIni.
  IniFile settings = *SettingsIni;
  // Runs before the question, while the project file still holds the old album, and so also when
  // the user then cancels.
  if (CheckBox1->isChecked()) AlbumPurge::prepare(Playback::programFolder());
  Services::messages().beep();
  const QString question =
      QStringLiteral("此操作会使你丢失现有的介面，\n建议您先保存介面再进行此操作！\n您是否保存当前介面？");
  const MessageService::Answer answer = Services::messages().ask(
      MessageService::informationCaption(), question, MessageService::YesNoCancel,
      MessageService::Information);
  // The interface saved to a file, or the answer No: the new album.
  const bool goOn = answer == MessageService::AnswerNo ||
                    (answer == MessageService::AnswerYes && InterfaceFile::save(settings));
  // The && above runs the save after a Yes and at no other answer, so nothing is overwritten until
  // the old interface is in a file or the user has declined that.
  if (goOn) startNewAlbum(settings);
  // Covers Cancel and a save that wrote nothing; after startNewAlbum it repeats the value written
  // there.
  settings.WriteString(QStringLiteral("sys"), QStringLiteral("keep"), QStringLiteral("false"));
}

void TForm36::startNewAlbum(IniFile& settings) {
  const bool hardDisk = RadioButton1->isChecked();
  // Without the start window the built-in template stands in for the memo. With the CD kind
  // chosen, hardDisk is false, so lines(true) is called and adds cdrom=1.
  const Memo* memo = Form1 ? (hardDisk ? Form1->Memo1 : Form1->Memo2) : nullptr;
  const QStringList lines = memo ? memo->lines() : NewAlbumTemplate::lines(!hardDisk);
  NewAlbumTemplate::write(lines, UndoBackup::projectPath());
  // A memo's lines are taken as they stand, so keep is set here whatever they contain.
  settings.WriteString(QStringLiteral("sys"), QStringLiteral("keep"), QStringLiteral("false"));
  if (!CheckBox1->isChecked()) {
    // Nothing is to be purged on this path, yet prepare may have run for an earlier OK that ended
    // in Cancel; count and position go to zero before the relaunch.
    PurgeCount = 0;
    PurgeIndex = 0;
    // The new project is in place: this copy ends even when the new one
    // could not be started (the user is told).
    SelfRelaunch(NewAlbumTemplate::restartFailedText());
    if (Form1) Form1->Close();
    return;
  }
  if (AlbumPurge::leadsOutside()) Services::messages().show(AlbumPurge::outsideMessage());
  // No relaunch happens here on the purge path. The dialog is not closed either, since its
  // FormClose would enable these windows again.
  for (QWidget* w : std::initializer_list<QWidget*>{Form3, Form6, Form7, Form13, Form14, Form15, Form29})
    enableWindow(w, false);
  if (Form6) Form6->Timer4->setEnabled(true);
}
