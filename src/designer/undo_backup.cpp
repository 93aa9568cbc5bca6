#include "designer/undo_backup.h"

#include <QAction>
#include <QLineEdit>

#include "album_files/album_path.h"
#include "designer/designer_window.h"
#include "designer/whole_file_copy.h"
#include "platform/edit.h"
#include "platform/error.h"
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
  // A snapshot the disk refuses (full) ends the command before it writes: its
  // own save would fail the same way.
  const bool complete = WholeFileCopy::copy(source, target, WholeFileCopy::Place::Album,
                                            WholeFileCopy::Refused::Stop);
  // The command goes on and writes: the redo copy no longer follows from it.
  if (b.redo) b.redo->setEnabled(false);
  if (b.undo) b.undo->setEnabled(complete);
}
