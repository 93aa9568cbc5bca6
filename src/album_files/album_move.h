#pragma once
// The album folder moved, renamed or deleted while the program runs. Saves
// go on beneath the folder's descriptor wherever it went (AtomicFile); the
// person is told once per move where the album is now, or that it is gone.
#include <QString>
#include <memory>

class BeneathFolder;

namespace AlbumMove {

// Looks where `root` stands now. When it stands elsewhere than when last
// looked at (or was deleted), the message says so once: shown through the
// message service on the GUI thread's next turn, whatever thread noticed it
// (never in the middle of a save). False when the folder has been deleted.
bool notice(const std::shared_ptr<const BeneathFolder>& root);

QString movedText(const QString& place);
QString deletedText(const QString& folder);

}  // namespace AlbumMove
