#pragma once
// What the main window plays: per family of sub controls (sub buttons, sub
// pictures, sub titles) the link file it follows, its current page and its link
// kind, plus the link code and section of the main control clicked last.
//
// The family markers (TForm3.Edit1/Edit7/Edit8), the main kind (Edit5), the item
// cursor (Edit2) and the page label (Label45) are components of the main window
// and stay there; this class holds the rest.
#include <QString>

#include "links/link_file.h"

class PlayState {
 public:
  struct Family {
    LinkFile link;  // ButtonLinkIni / PictureLinkIni / LabelLinkIni (not open: reads empty)
    int page = 0;   // ButtonPage / PicturePage / LabelPage (1-based once selected)
    QString kind;   // ButtonLinkKind ...: "sbutton", "spicture", "slabel" or empty
  };

  Family& family(LinkKind kind) { return families_[index(kind)]; }
  const Family& family(LinkKind kind) const { return families_[index(kind)]; }

  // The family follows its link file (its kind holds exactly its kind name).
  bool follows(LinkKind kind) const;

  // Opens the family's handle on link file n of its kind under programFolder
  // (the file need not exist) and records its path in LinkIniPath.
  void openLinkFile(LinkKind kind, int n, const QString& programFolder);

  // Selects link file n for the family: handle, page 1, kind text, and the link
  // code of the family in ActiveLinkCode.
  void select(LinkKind kind, int n, const QString& programFolder);

  // Empties the link kinds of every family but `keep`.
  void clearKindsExcept(LinkKind keep);

  // Link code of the family selected last ("b30000"); part of item text names.
  QString ActiveLinkCode;
  // Project section of the main control clicked last ("sbutton3").
  QString ActiveMainSection;
  // Path of the link handle opened last.
  QString LinkIniPath;

 private:
  static int index(LinkKind kind) { return static_cast<int>(kind); }
  Family families_[3];
};

// The main window's play state, alive for the whole run.
PlayState& playState();

// Characters cut from a picked file's full path to store it album-relative:
// the length of the program folder text, 0 for a CD album (set by the main
// window's first activation).
extern int BaseFolderLength;
