#pragma once
// What the album build takes from the machine it runs on, replaceable by the
// tests and the benchmark: the player program copied into a built album (the
// running program itself), the free space of a folder, and a look at the copy
// as it goes.
#include <QString>
#include <atomic>
#include <functional>

namespace BuildEnvironment {

// The player program: QCoreApplication::applicationFilePath() unless replaced.
QString playerSource();
// Empty: back to the running program.
void setPlayerSource(const QString& path);
// The media module beside a player program (the player loads it to play sound
// and video), which a built album's player takes along; empty when there is none.
QString playerModule(const QString& playerSource);

// Bytes free for the program in the file system that holds folder (the nearest
// existing folder of the path); -1 when unknown.
qint64 freeBytes(const QString& folder);
// nullptr: back to QStorageInfo.
void setFreeBytes(std::function<qint64(const QString&)> function);

// Called by the copy worker, on its thread, before each file (copied 0) and
// after each chunk written, with the final target path; cancelled turns true
// when the build is stopped. For tests that pause the copy at a known point.
using CopyWatch = std::function<void(const QString& target, qint64 copied, const std::atomic<bool>& cancelled)>;
void setCopyWatch(CopyWatch watch);
const CopyWatch& copyWatch();

}  // namespace BuildEnvironment
