#pragma once
// The undo backup every design command takes before it writes the project file:
// "\sys.dat" of the program folder, as the program holds it, becomes the
// snapshot "\bak.dat".
// One level of undo: each backup replaces the previous snapshot.
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <functional>

class UndoBackup {
 public:
  // What the backup drives: the program folder (the start window's Edit4) and the
  // designer's undo item N17, redo item N18 and path holders Edit1 and Edit2.
  struct Bindings {
    std::function<QString()> programFolder;
    QPointer<QAction> undo;
    QPointer<QAction> redo;
    QPointer<QLineEdit> source;
    QPointer<QLineEdit> target;
  };
  // Set by tests; unbound, the backup uses the start window's Edit4 and the
  // designer's items named N17, N18, Edit1 and Edit2 (TForm6).
  static void bind(Bindings bindings);
  static const Bindings& bindings();

  // Takes the backup: "\bak.dat" becomes "\sys.dat" as the program holds it
  // (the state before this command, its earlier commands' saves perhaps not
  // made yet). The album's writer saves it before the project file's save of
  // this command, and gives that save up when the backup's failed (one
  // message; the project file keeps a version whose undo point stands). Redo
  // is withdrawn and undo offered. A project file that is not there or
  // cannot be read, or a backup refused at once (a file nothing tells of
  // saved here: read-only, a full disk), throws Error, so the command stops
  // before it writes anything.
  static void take();

  // One user command that runs other commands (a designer or palette delete):
  // while a Scope is open only the first take() copies, at the moment of that
  // first write; a scope whose commands write nothing leaves "\bak.dat" and
  // the undo items alone. Scopes nest; the outermost one counts.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
  // True while a Scope is open and its backup has already been taken.
  static bool takenInScope();

  // "\sys.dat" and "\bak.dat" of the program folder.
  static QString projectPath();
  static QString snapshotPath();
};
