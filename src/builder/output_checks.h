#pragma once
// The checks of "保  存" before a build starts: where the album may be built,
// whether its name can name the player, and whether the output has room.
#include <QString>

struct BuildPlan;

namespace OutputChecks {

// The output folder must not be the album folder, lie inside it or hold it:
// compared by their real paths (trailing separators, "..", symbolic links).
bool folderAllowed(const QString& albumFolder, const QString& outputFolder);

// The album name names the player (name + ".exe"): no separator or control
// character, not "." or "..", no leading ".", and a file name of at most 255 bytes.
bool nameUsable(const QString& albumName);
// The player's name must not be (without regard to case) a top-level entry that
// the plan writes.
bool nameFree(const QString& albumName, const BuildPlan& plan);

// Bytes the build writes: the plan's distinct album files plus the player and
// its media module.
qint64 bytesNeeded(const BuildPlan& plan, const QString& playerSource);
// "磁盘空间不足：需要 %1 MB，可用 %2 MB。", or empty when there is room.
QString spaceShortage(qint64 needed, qint64 available);

}  // namespace OutputChecks
