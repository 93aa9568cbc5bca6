#pragma once
// Whether a file may be applied as an interface file ("介面文件", a saved copy
// of a project file marked by [sys] keep "true" or "false"). Every place that
// applies one checks it first, before anything of it is used: the start and
// the skin switch at play time, the designer's interface load and the
// interface list. A file an album names can be anything: a picture, random
// bytes, a file outside the album, one of many megabytes.
#include <QString>

#include "album_files/album_file.h"

namespace InterfaceCheck {

enum class Verdict {
  Ok,
  NotInterface,  // no regular file, or [sys] keep neither "true" nor "false"
  TooLarge,      // larger than any real project file (AlbumFileSize)
  Outside,       // named outside the album folder, or leads out of it (AlbumFile)
  NotPlayable,   // [sys] keep is not "true": shown, it would end play mode
  NoMainWindow,  // [form3] does not size the main window: shown, it would leave none
};

// Any interface file: the designer's load of a file the person picked
// (Place::Chosen), or one the album names (the wizard's).
Verdict check(const QString& path, AlbumFile::Place place);
// An interface the player may show: an interface file inside the album whose
// [sys] keep is "true", so that showing it keeps the player playing, and
// whose [form3] sizes the main window (align "alclient", "alnone" or "auto",
// or a width and a height), so that showing it leaves one; or the album's own
// project file.
Verdict checkShown(const QString& path);

// "这不是介面文件，请选择正确的介面文件！"
QString notInterfaceMessage();
// The message of a refusal (empty for Ok).
QString message(Verdict verdict, const QString& path);
// A refusal beeps and shows its message; true when the verdict is Ok.
bool accept(Verdict verdict, const QString& path);

}  // namespace InterfaceCheck
