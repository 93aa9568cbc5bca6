#pragma once
// Bringing the album windows back in line with the project file after it was
// replaced on disk (undo, redo, interface load), and the redo copy.
//
// ProjectReload: re-opens ProjectIni on the program folder's "\sys.dat",
// hides every section-driven control (TForm6.Button2Click) and the focus
// outline, places the rim window ([rimform] visible "true": at [move]
// move0.top / move0.left from the main window's corner, with the picture
// [move] pic0, shaped to it; a rim window without any picture stays hidden),
// lays out the main window from [form3] and runs the loader.
#include <QByteArray>
#include <QList>
#include <QString>

void ProjectReload();

// The album window that was shown when an undo began: 0 none, 3 TForm3,
// 14 TForm14, 15 TForm15.
extern int UndoShownWindow;

namespace RedoCopy {

// A file's bytes as lines, split as a memo splits them: at CR LF, a lone CR
// or a lone LF; a last line without a line end is a line, an empty file has
// none. The bytes of each line stay as they are.
QList<QByteArray> splitLines(const QByteArray& bytes);
// The lines with CR LF after each.
QByteArray joinLines(const QList<QByteArray>& lines);

// The file's lines with CR LF after each (the file itself when every line
// already ends so).
QByteArray withLineEnds(const QByteArray& bytes);

// The redo copy: the lines of the project file as they were before the last
// undo, kept as the bytes redo writes back (withLineEnds). TForm6.Memo3 holds
// the same lines as text, decoded only when something reads or shows it.
const QByteArray& bytes();
QList<QByteArray> lines();
void set(const QByteArray& file);

}  // namespace RedoCopy
