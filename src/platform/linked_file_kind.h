#pragma once
// Which linked files the desktop may open without asking: albums come from
// other people, and opening a file can run it. Decided by content type (name
// and content): documents, pictures, sound, video, plain text, HTML and PDF open
// directly; anything else (programs, scripts, launchers, installers, archives,
// unknown data) asks the user first. A file whose content is a program or a
// script always asks, whatever its name says.
#include <QByteArray>
#include <QString>

namespace LinkedFileKind {

bool opensWithoutAsking(const QString& path);

// The same judgement for a file not yet written: its name and its first
// bytes (kHeadBytes are all the type database looks at).
inline constexpr qint64 kHeadBytes = 16384;
bool opensWithoutAsking(const QString& fileName, const QByteArray& head);

}  // namespace LinkedFileKind
