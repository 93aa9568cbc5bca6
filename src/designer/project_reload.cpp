#include "designer/project_reload.h"

#include <QAction>
#include <QFile>
#include <cerrno>

#include "album_files/album_file.h"
#include "album_files/album_file_size.h"
#include "album_files/album_path.h"
#include "album_files/atomic_file.h"
#include "album_files/ini_file.h"
#include "album_files/picture_files.h"
#include "album_files/small_files.h"
#include "album_files/readable_file.h"
#include "app/end_window.h"
#include "app/window_layout.h"
#include "designer/designer_window.h"
#include "designer/undo_backup.h"
#include "designer/whole_file_copy.h"
#include "editing/focus_outline.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/system_reason.h"
#include "player/main_window.h"
#include "player/main_window_frame.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "player/window_adjust.h"
#include "project/media_files.h"
#include "project/project_loader.h"
#include "project/project_state.h"
#include "project/value_limits.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

int UndoShownWindow = 0;

namespace RedoCopy {

namespace {
QByteArray& store() {
  static QByteArray bytes;
  return bytes;
}

// Whether every line of the bytes ends with CR LF (no lone CR or LF, no last
// line without its end).
bool endsEveryLine(const QByteArray& bytes) {
  const char* p = bytes.constData();
  const qsizetype n = bytes.size();
  if (n == 0) return true;
  if (n < 2 || p[n - 2] != '\r' || p[n - 1] != '\n') return false;
  for (qsizetype i = 0; i < n; ++i) {
    if (p[i] == '\n') return false;
    if (p[i] == '\r' && p[++i] != '\n') return false;
  }
  return true;
}
}  // namespace

QList<QByteArray> splitLines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char c = bytes.at(i);
    if (c != '\r' && c != '\n') continue;
    lines.append(bytes.mid(start, i - start));
    if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(bytes.mid(start));
  return lines;
}

QByteArray joinLines(const QList<QByteArray>& lines) {
  QByteArray out;
  for (const QByteArray& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

QByteArray withLineEnds(const QByteArray& bytes) {
  return endsEveryLine(bytes) ? bytes : joinLines(splitLines(bytes));
}

const QByteArray& bytes() { return store(); }

QList<QByteArray> lines() { return splitLines(store()); }

void set(const QByteArray& file) {
  store() = withLineEnds(file);
  if (Form6 && Form6->Memo3) {
    // Decoding a large project file into a text area takes far longer than
    // the undo itself; nothing reads the copy as text until it is asked for.
    Form6->Memo3->setTextLater([copy = store()] {
      QStringList text;
      for (const QByteArray& line : splitLines(copy)) text.append(Gbk::decode(line));
      return text.join(QLatin1Char('\n'));
    });
  }
}

}  // namespace RedoCopy

namespace {

// The rim window at its offset from the main window, with its picture, shaped
// and shown. Without any picture it is neither sized nor shaped nor shown.
void placeRimWindow(const IniFile& ini) {
  if (ini.ReadString("rimform", "visible", "false") != QLatin1String("true")) return;
  RimOffsetTop = ValueLimits::coord(ini.ReadInteger("move", "move0.top", 0));
  RimOffsetLeft = ValueLimits::coord(ini.ReadInteger("move", "move0.left", 0));
  if (!Form29 || !Form3) return;
  Form29->SetTop(ValueLimits::coord(RimOffsetTop + Form3->Top()));
  Form29->SetLeft(ValueLimits::coord(RimOffsetLeft + Form3->Left()));
  MediaFiles::loadPicture(Form29->Image1, ini.ReadString("move", "pic0", QString()));
  // Sized, shaped and shown with its picture, when a slow disk gives it.
  const auto show = [] {
    if (!Form29 || !Form29->Image1->hasPicture()) return;
    const QSize size = Form29->Image1->pictureSize();
    Form29->SetHeight(ValueLimits::windowHeight(size.height()));
    Form29->SetWidth(ValueLimits::windowWidth(size.width()));
    Form29->Button1Click();
    Form29->Show();
  };
  if (!Form29->Image1->afterPendingLoad(show)) show();
}

// The project file or its snapshot as every handle sees it (the writes not
// saved yet in it): what undo and redo exchange, from memory once held.
QByteArray heldBytes(const QString& path) {
  const std::optional<QByteArray> bytes = IniFile(path).bytes();
  if (!bytes) throw Error(cannotReadMessage(path, ReadableFile::reason(ENOENT)));
  return *bytes;
}

// The designer's path holders of the copy being made.
void holdPaths(const QString& source, const QString& target) {
  if (!Form6) return;
  if (Form6->Edit1) Form6->Edit1->setText(source);
  if (Form6->Edit2) Form6->Edit2->setText(target);
}

bool maximised(const QWidget* w) { return w && (w->windowState() & Qt::WindowMaximized); }

void hideRimBesideSecondaryWindows() {
  if (((Form14 && Form14->isVisible()) || (Form15 && Form15->isVisible())) && Form29) Form29->hide();
}

}  // namespace

void ProjectReload() {
  DesignIniPath = AlbumPath::resolve(Playback::programFolder(), QStringLiteral("\\sys.dat"));
  OpenProjectIni(DesignIniPath);
  if (Form6) Form6->Button2Click();
  if (Form3) FocusOutline::hide(Form3);
  const IniFile& ini = projectIni();
  placeRimWindow(ini);
  if (Form3) MainWindowFrame::apply(*Form3, ini);
  RunProjectLoader();
}

void TForm6::N17Click() {
  if (!N17 || !N17->isEnabled()) return;
  if (maximised(Form3)) UnmaximiseWindow(Form3);
  if (maximised(Form13)) UnmaximiseWindow(Form13);
  if (WindowAdjustState == 1) WindowAdjustState = 2;
  UndoShownWindow = 0;
  if (Form3 && Form3->isVisible()) UndoShownWindow = 3;
  if (Form14 && Form14->isVisible()) UndoShownWindow = 14;
  if (Form15 && Form15->isVisible()) UndoShownWindow = 15;
  const QString project = UndoBackup::projectPath();
  const QString snapshot = UndoBackup::snapshotPath();
  const QByteArray current = heldBytes(project);
  holdPaths(snapshot, project);
  // The snapshot becomes the project file, saved when the command ends; one
  // that cannot be read leaves the file, the redo copy and the items as they
  // were.
  IniFile(project).replaceAll(heldBytes(snapshot));
  RedoCopy::set(current);
  ProjectReload();
  N17->setEnabled(false);
  if (N18) N18->setEnabled(true);
  Form* shown = UndoShownWindow == 3    ? static_cast<Form*>(Form3)
                : UndoShownWindow == 14 ? static_cast<Form*>(Form14)
                : UndoShownWindow == 15 ? static_cast<Form*>(Form15)
                                        : nullptr;
  if (shown) shown->Show();
  UndoShownWindow = 0;
  hideRimBesideSecondaryWindows();
}

void TForm6::N18Click() {
  if (!N18 || !N18->isEnabled()) return;
  if (WindowAdjustState == 1) WindowAdjustState = 2;
  const QString project = UndoBackup::projectPath();
  const QString snapshot = UndoBackup::snapshotPath();
  holdPaths(project, snapshot);
  // The undone state becomes the snapshot again (right after an undo it is
  // that already), saved before the project file takes the redo copy.
  IniFile projectFile(project);
  const QByteArray undone = heldBytes(project);
  if (undone != heldBytes(snapshot)) {
    projectFile.sealSave();
    IniFile copy(snapshot);
    copy.replaceAll(undone);
    if (const std::shared_ptr<SmallFiles::Request> saved = copy.saveNow()) projectFile.saveAfter(saved, &copy);
  }
  projectFile.replaceAll(RedoCopy::bytes());
  ProjectReload();
  N18->setEnabled(false);
  if (N17) N17->setEnabled(true);
  hideRimBesideSecondaryWindows();
}
