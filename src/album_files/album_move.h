#pragma once
// The album folder moved, renamed or deleted while the program runs. Saves
// go on beneath the folder's descriptor wherever it went (AtomicFile); the
// person is told once per move where the album is now. A folder that is gone
// (deleted, or moved to another disk, which copies it there and deletes it
// here) takes no save: the write that finds it so fails with goneText() as
// its one message.
#include <QString>
#include <memory>

class BeneathFolder;

namespace AlbumMove {

// Looks where `root` stands now. When it stands elsewhere than when last
// looked at, the message says so once: shown through the message service on
// the GUI thread's next turn, whatever thread noticed it (never in the middle
// of a save). False when the folder is gone; `gone` (when given) then
// receives goneText() of the place it was last seen at.
bool notice(const std::shared_ptr<const BeneathFolder>& root, QString* gone = nullptr);

QString movedText(const QString& place);
QString goneText(const QString& folder);

}  // namespace AlbumMove
