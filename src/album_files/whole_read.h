#pragma once
// A small file of the album read whole from the descriptor its reader opened
// (a profile file, a text, lyrics, a ".ptt" picture's header and body, an
// attachment's body). A read that fails (a bad sector, a share that timed
// out) or that ends before the size the file had when it was opened (another
// program cut it while it was read) is never the file's text: the result
// says why, and the reader takes the file for unreadable, never for empty.
#include <QByteArray>
#include <QString>

class QFile;

namespace WholeRead {

struct Result {
  QByteArray bytes;
  int error = 0;          // the system's reason a read failed
  bool cut = false;       // the file ended before its size when opened
  bool tooLarge = false;  // more than the limit
  bool ok() const { return !error && !cut && !tooLarge; }
  // Why the bytes are not the file's ("Input/output error", or that it was
  // cut short while read); empty when they are.
  QString reason() const;
};

// The words for a read that ended before the file's size.
QString cutText();

// Reads the file open as `fd` (not closed here) from its start: `size`
// bytes (what fstat said when it was opened), and what it has grown by since,
// up to `limit` bytes; more than `limit` is tooLarge. `path` names the file
// for the test seam below.
Result read(int fd, qint64 size, qint64 limit, const QString& path);
// The same from a file Qt opened (AlbumFile::open); its size is asked of it.
Result read(QFile& file, qint64 limit, const QString& path);

// For tests and benchmarks: asked on the reading thread before a small file
// is opened (AlbumFile) and before its bytes are read; it may hold that
// thread as a slow disk would. At the read, an errno value fails the read
// with that error after the open, `cut` ends it half-way, as a disk or a
// share that fails would. Null: none.
struct Fault {
  int error = 0;
  bool cut = false;
};
using FaultHook = Fault (*)(const QString& path);
void setFault(FaultHook hook);
// The hook asked before an open (what it says is not used there).
void beforeOpen(const QString& path);

}  // namespace WholeRead
