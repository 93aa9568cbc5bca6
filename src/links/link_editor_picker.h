#pragma once
// The file pickers of the link settings window: the picture pickers of tab
// "转换变化" and the link pickers of tab "连接设置". A picked file must lie in
// the album folder (the import check's prefix test); it is stored album-relative,
// in a CD album as its full path. A file outside is refused with a message; the
// field keeps its text. Picking never writes the link file.
#include <QString>

class LinkEditorPicker {
 public:
  // Filter of the picture picker for a kind ("sbutton": bitmaps, "spicture":
  // JPEG and bitmaps); empty for a kind without pictures.
  static QString pictureFilter(const QString& kind);
  // Filter of the link picker, whatever the kind.
  static QString linkFilter();

  // Runs the pick with `filter`, starting in `start`. base is the media base
  // folder (empty in a CD album). Returns the text the field gets: the picked
  // file's stored form, or `current` when cancelled or refused.
  static QString pick(const QString& filter, const QString& start, const QString& base,
                      const QString& current);
};
