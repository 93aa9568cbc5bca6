#include "designer/undo_backup.h"

#include <QAction>
#include <QLineEdit>

#include "designer/whole_file_copy.h"
#include "platform/error.h"

namespace {
UndoBackup::Bindings& current() {
  static UndoBackup::Bindings b;
  return b;
}

QString programFolder() {
  const auto& folder = current().programFolder;
  const QString path = folder ? folder() : QString();
  if (path.isEmpty()) throw Error(QStringLiteral("The album folder is not known"));
  return path;
}
}  // namespace

void UndoBackup::bind(Bindings bindings) { current() = std::move(bindings); }

const UndoBackup::Bindings& UndoBackup::bindings() { return current(); }

QString UndoBackup::projectPath() { return programFolder() + QStringLiteral("/sys.dat"); }

QString UndoBackup::snapshotPath() { return programFolder() + QStringLiteral("/bak.dat"); }

void UndoBackup::take() {
  const Bindings& b = current();
  const QString source = projectPath();
  const QString target = snapshotPath();
  if (b.source) b.source->setText(source);
  if (b.target) b.target->setText(target);
  const bool complete = WholeFileCopy::copy(source, target);
  // The command goes on and writes: the redo copy no longer follows from it.
  if (b.redo) b.redo->setEnabled(false);
  if (b.undo) b.undo->setEnabled(complete);
}
