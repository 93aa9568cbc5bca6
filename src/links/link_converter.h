#pragma once
// Moves the whole link data of one main control to a main control of another
// kind: the source link file is copied over the target link file with its
// section words renamed ("[button1]" -> "[picture1]"), so every page of titles,
// pictures and links follows. From a main picture the target loses its picture
// keys pic0..pic<fontpic> and its `fontpic` becomes 0 (a button or a title has
// no use for the picture set).
//
// Only section header lines are renamed, the section word matched without
// regard to case (the link file's own reader ignores case); values are copied
// as they are, also when they hold text such as "[button".
#include <QString>
#include <optional>

#include "links/link_file.h"

class LinkConverter {
 public:
  // The 30 targets by 0-based index: main buttons 1..10, main pictures 1..10,
  // main titles 1..10.
  static constexpr int kTargets = 30;
  static LinkKind targetKind(int index);
  static int targetNumber(int index);                // 1..10
  static QString targetEntry(int index);            // "主按钮1", "主图像1", "主标题1"
  static QString targetName(int index);             // "sbutton1", "spicture1", "slabel1"

  // The kind of a source name, exactly as the link editor's caption spells it
  // ("Sbutton1".."Slabel10"), and of a target name (exact lower-case names).
  static std::optional<LinkKind> sourceKind(const QString& caption);
  static std::optional<LinkKind> targetKindOf(const QString& name);

  // The text with the section header lines of kind `from` renamed to kind `to`;
  // every line ends with CR LF.
  static QString renameSections(const QString& text, LinkKind from, LinkKind to);

  // Converts "\data\<source>.ini" into "\data\<target>.ini" of the album in
  // programFolder. False (and nothing written) when the kinds are the same or
  // unknown, or the source is missing or empty. Throws Error when the source
  // cannot be read or the target cannot be written (the target is then unchanged).
  static bool convert(const QString& programFolder, const QString& source, const QString& target);

 private:
  static std::optional<LinkKind> kindOf(const QString& name, bool capital);
  // Deletes pic0..pic<fontpic> of items 1..20 and writes fontpic 0.
  static void dropPictures(LinkFile& target);
};
