#pragma once
// The pages of the link settings window: loading page 1, saving the shown page
// of a set, and the page commands (clear, add, delete the last page, previous,
// next). Works on the window's page labels and item boxes and on its link file.
//
// The kind is the exact text of TForm8.Label63 ("sbutton", "spicture",
// "slabel"); with any other text the steps that depend on the kind do nothing.
// Page labels hold decimal text; the count labels mirror the file's counters
// (a missing counter shows 0).
#include <optional>

#include "links/link_file.h"

class TForm8;
class Label;

class LinkEditorPages {
 public:
  explicit LinkEditorPages(TForm8& form);

  std::optional<LinkKind> kind() const;

  // Page 1 of both sets into the boxes, counters into the count labels.
  void load();
  // Writes the shown page of the set ("确  定"). A link page whose item 1 has no
  // link is not written; the user is told why.
  void save(LinkSet set);

  void clear(LinkSet set);
  void add(LinkSet set);
  void deleteLast(LinkSet set);
  void previous(LinkSet set);
  void next(LinkSet set);

  // Upper bound of a counter read from a link file (values are untrusted).
  static constexpr int kMaxPages = 1000000;

 private:
  Label* current(LinkSet set) const;
  Label* total(LinkSet set) const;
  // The link file with the section words of the current kind (not open when
  // the window has no link file).
  LinkFile file(LinkKind kind) const;
  void refill(LinkSet set, LinkKind kind);
  void setCount(LinkSet set, int value);
  static int number(const Label* label);

  TForm8& form_;
};
