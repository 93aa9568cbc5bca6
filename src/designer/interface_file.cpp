#include "designer/interface_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/end_window.h"
#include "app/start_window.h"
#include "app/window_layout.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/project_reload.h"
#include "designer/undo_backup.h"
#include "designer/whole_file_copy.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "player/window_adjust.h"
#include "project/interface_check.h"
#include "project/project_state.h"
#include "windows/about_window.h"
#include "windows/settings_window.h"

namespace InterfaceFile {

namespace {

const QString kSys = QStringLiteral("sys");
const QString kKeep = QStringLiteral("keep");

// The designer's holders of the copy being made.
void holdPaths(const QString& source, const QString& target) {
  if (!Form6) return;
  if (Form6->Edit1) Form6->Edit1->setText(source);
  if (Form6->Edit2) Form6->Edit2->setText(target);
}

void refuse() {
  Services::messages().beep();
  Services::messages().show(notInterfaceMessage());
}

bool samePlace(const QString& a, const QString& b) {
  const QFileInfo x(a);
  const QFileInfo y(b);
  const QString cx = x.canonicalFilePath();
  if (!cx.isEmpty() && cx == y.canonicalFilePath()) return true;
  return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
}

// The copy of the save, after the user chose `target`; true when written.
bool copyTo(const QString& target) {
  if (isAlbumOwnFile(target)) {
    refuse();
    return false;
  }
  if (QFileInfo::exists(target)) {
    Services::messages().beep();
    if (Services::messages().ask(MessageService::informationCaption(),
                                 QStringLiteral("当前文件存在，是否复盖当前文件？"),
                                 MessageService::YesNoCancel,
                                 MessageService::Information) != MessageService::AnswerYes)
      return false;
  }
  const QString project = UndoBackup::projectPath();
  holdPaths(project, target);
  // The project file as the program holds it (its last changes perhaps not
  // saved yet).
  const std::optional<QByteArray> bytes = IniFile(project).bytes();
  if (!bytes) throw Error(QStringLiteral("Cannot open file \"%1\".").arg(project));
  return WholeFileCopy::write(*bytes, target, WholeFileCopy::Place::Chosen);
}

// The album kind, the media base folder and the designer's handle on the
// project file after a load.
void settleAlbumKind(Kind kind) {
  const QString folder = Playback::programFolder();
  const QString project = UndoBackup::projectPath();
  const QString projectPart = QStringLiteral("\\sys.dat");
  DesignIniPath = project;
  OpenProjectIni(DesignIniPath);
  CdAlbum = kind == Kind::Menu &&
            projectIni().ReadBool(kSys, QStringLiteral("cdrom"), false);
  if (!Form1) return;
  if (CdAlbum) {
    Form1->Edit1->setText(QString());
    Form1->Edit2->setText(folder + projectPart);
    BaseFolderLength = 0;
  } else {
    Form1->Edit1->setText(folder);
    Form1->Edit2->setText(projectPart);
    BaseFolderLength = int(folder.size());
  }
  SkinBaseFolderLength = BaseFolderLength;
}

// The designer edits the main window again: its bars and "控件" submenus.
void designMainWindow() {
  if (!Form6) return;
  Form6->ToolBar1->show();
  for (QWidget* bar : {Form6->ToolBar3, Form6->ToolBar2, Form6->ToolBar4, Form6->ToolBar5})
    bar->hide();
  for (QAction* item : {Form6->N34, Form6->N35, Form6->N37}) item->setVisible(true);
  for (QAction* item : {Form6->N114, Form6->N120}) item->setVisible(false);
  Form6->RefitToContents();
}

}  // namespace

QString filter() { return QStringLiteral("介面文件(*.dat)|*.dat"); }

QString notInterfaceMessage() { return InterfaceCheck::notInterfaceMessage(); }

bool isAlbumOwnFile(const QString& path) {
  if (path.isEmpty()) return false;
  return samePlace(path, UndoBackup::projectPath()) || samePlace(path, UndoBackup::snapshotPath());
}

bool save(IniFile& project) {
  project.WriteString(kSys, kKeep, QStringLiteral("true"));
  bool written = false;
  try {
    const QString target = Services::pickers().saveFile(
        QString(), Playback::programFolder(), filter(), QStringLiteral("dat"),
        PickerService::NoOverwriteQuestion);
    if (!target.isEmpty()) written = copyTo(target);
  } catch (...) {
    // The project must not stay marked as playing: the next start would never
    // reach the designer.
    try {
      project.WriteString(kSys, kKeep, QStringLiteral("false"));
    } catch (...) {
    }
    throw;
  }
  project.WriteString(kSys, kKeep, QStringLiteral("false"));
  return written;
}

bool load(const QString& file, Kind kind) {
  if (isAlbumOwnFile(file)) {
    refuse();
    return false;
  }
  // A picked file is the person's; the wizard's is the album's.
  const bool picked = kind != Kind::Wizard;
  if (!InterfaceCheck::accept(
          InterfaceCheck::check(file, picked ? AlbumFile::Place::Chosen : AlbumFile::Place::Album), file))
    return false;
  const QString project = UndoBackup::projectPath();
  holdPaths(file, project);
  // The file read whole becomes the project file as the program holds it
  // (saved when the command ends); one that cannot be read is said and the
  // load goes on.
  const std::optional<QByteArray> bytes =
      IniFile(file, picked ? IniFile::Place::Chosen : IniFile::Place::Album).bytes();
  if (!bytes) throw Error(QStringLiteral("Cannot open file \"%1\".").arg(file));
  IniFile(project).replaceAll(*bytes);
  settleAlbumKind(kind);
  if (projectIni().ReadString(kSys, kKeep, QString()) == QLatin1String("true"))
    writableProject().WriteString(kSys, kKeep, QStringLiteral("false"));
  WindowAdjustState = 0;
  if (kind == Kind::Menu && Form3 && (Form3->windowState() & Qt::WindowMaximized))
    UnmaximiseWindow(Form3);
  // Every control hidden, the rim window and the main window from the file,
  // then the loader.
  ProjectReload();
  if (Form3) {
    Form3->Button11->setCaption(QStringLiteral("vorn"));
    Form3->Button11Click();
    Form3->Show();
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Form15, Form14, Form13})
    if (w) w->hide();
  designMainWindow();
  if (kind == Kind::Menu && Form7) Form7->Show();
  if (Form6) Form6->Label1->setCaption(QStringLiteral("2"));
  return true;
}

}  // namespace InterfaceFile
