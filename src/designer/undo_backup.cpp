#include "designer/undo_backup.h"

#include <QAction>
#include <QLineEdit>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "album_files/readable_file.h"
#include "album_files/small_files.h"
#include "designer/designer_window.h"
#include "designer/whole_file_copy.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/system_reason.h"
#include "player/playback_context.h"

namespace {
UndoBackup::Bindings& current() {
  static UndoBackup::Bindings b;
  return b;
}

// Unbound: the start window's program folder and the designer's own items,
// found by their names.
UndoBackup::Bindings effective() {
  if (current().programFolder) return current();
  UndoBackup::Bindings b;
  b.programFolder = [] { return Playback::programFolder(); };
  if (Form6) {
    b.undo = Form6->findChild<QAction*>(QStringLiteral("N17"));
    b.redo = Form6->findChild<QAction*>(QStringLiteral("N18"));
    if (Edit* e = Form6->findChild<Edit*>(QStringLiteral("Edit1"))) b.source = e->lineEdit();
    if (Edit* e = Form6->findChild<Edit*>(QStringLiteral("Edit2"))) b.target = e->lineEdit();
  }
  return b;
}

struct ScopeState {
  int depth = 0;
  bool taken = false;
};
ScopeState& scope() {
  static ScopeState s;
  return s;
}

QString programFolder() {
  const auto folder = effective().programFolder;
  const QString path = folder ? folder() : QString();
  if (path.isEmpty()) throw Error(QStringLiteral("The album folder is not known"));
  return path;
}
}  // namespace

void UndoBackup::bind(Bindings bindings) { current() = std::move(bindings); }

const UndoBackup::Bindings& UndoBackup::bindings() { return current(); }

// Both files are found as every album file is: an album made on a system that
// ignores letter case may spell them "SYS.DAT" and "Bak.dat".
QString UndoBackup::projectPath() { return AlbumPath::resolve(programFolder(), QStringLiteral("\\sys.dat")); }

QString UndoBackup::snapshotPath() { return AlbumPath::resolve(programFolder(), QStringLiteral("\\bak.dat")); }

UndoBackup::Scope::Scope() {
  if (scope().depth++ == 0) scope().taken = false;
}

UndoBackup::Scope::~Scope() {
  if (--scope().depth == 0) scope().taken = false;
}

bool UndoBackup::takenInScope() { return scope().depth > 0 && scope().taken; }

void UndoBackup::take() {
  if (scope().depth > 0) {
    if (scope().taken) return;
    scope().taken = true;
  }
  const Bindings b = effective();
  const QString source = projectPath();
  const QString target = snapshotPath();
  if (b.source) b.source->setText(source);
  if (b.target) b.target->setText(target);
  // The snapshot is the project file as every handle sees it: the state
  // before this command, its earlier commands' saves perhaps not made yet.
  // The writer saves it before the project file's save of this command
  // (one queued that has not begun keeps only what came before), and that
  // save is given up when the snapshot's failed: the file keeps a version
  // whose undo point stands. A snapshot the disk refuses at once ends the
  // command before it writes. When that save finds the project file changed
  // by another program since it was read, the snapshot becomes that
  // program's version: undoing the command keeps the other change.
  IniFile project(source);
  std::optional<QByteArray> bytes;
  try {
    bytes = project.bytes();
    if (!bytes) throw Error(cannotReadMessage(source, ReadableFile::reason(ENOENT)));
  } catch (const Error&) {
    // An album folder that is gone says so, not that its file cannot be read.
    AlbumPath::checkWriteInside(target);
    throw;
  }
  project.sealSave();
  IniFile snapshot(target);
  snapshot.keepReadOnly();
  // A snapshot the disk refuses is said as any copy it cuts short.
  snapshot.setFailureWords([](const QString& reason) { return WholeFileCopy::shortCopyMessage(reason); });
  snapshot.replaceAll(*bytes);
  if (const std::shared_ptr<SmallFiles::Request> saved = snapshot.saveNow()) project.saveAfter(saved, &snapshot);
  // The command goes on and writes: the redo copy no longer follows from it.
  if (b.redo) b.redo->setEnabled(false);
  if (b.undo) b.undo->setEnabled(true);
}
