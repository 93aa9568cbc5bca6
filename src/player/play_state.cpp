/*
 * Keeps each family's link file, page and kind; select does the full switch, while openLinkFile
 * alone leaves page, kind and ActiveLinkCode unchanged.
 */
#include "player/play_state.h"

bool PlayState::follows(LinkKind kind) const {
  return family(kind).kind == LinkFile::kindName(kind);
}

void PlayState::openLinkFile(LinkKind kind, int n, const QString& programFolder) {
  Family& f = family(kind);
  f.link = LinkFile::open(programFolder, kind, n);
  LinkIniPath = f.link.fileName();
}

void PlayState::select(LinkKind kind, int n, const QString& programFolder) {
  openLinkFile(kind, n, programFolder);
  Family& f = family(kind);
  f.page = 1;
  f.kind = LinkFile::kindName(kind);
  ActiveLinkCode = LinkFile::linkCode(kind, n);
}

// Only the kind text is emptied: link file and page stay, but follows turns false.
void PlayState::clearKindsExcept(LinkKind keep) {
  for (LinkKind k : {LinkKind::Button, LinkKind::Picture, LinkKind::Label})
    if (k != keep) family(k).kind.clear();
}

PlayState& playState() {
  static PlayState state;
  return state;
}

int BaseFolderLength = 0;
