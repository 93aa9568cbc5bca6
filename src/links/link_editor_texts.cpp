// The item text buttons of the link settings window ("文本", Button55..Button74):
// they open the text entry window on the item's text file of the shown link page.
#include "dialogs/text_entry_window.h"
#include "links/link_editor_window.h"
#include "platform/album_path.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "player/playback_context.h"

void TForm8::TextButtonClick(int item) {
  if (item < 1 || item > LinkFile::kItems) return;
  Memo* memo = Playback::part<Memo>(Form17, QStringLiteral("Memo1"));
  if (memo) memo->clear();

  // The stem: shown link page, link code, item (only for one of the 30 codes).
  const QString code = Label64->caption();
  bool known = false;
  for (LinkKind kind : {LinkKind::Button, LinkKind::Picture, LinkKind::Label})
    for (int n = 1; n <= LinkFile::kControls; ++n)
      if (code == LinkFile::linkCode(kind, n)) known = true;
  if (known) Label65->setCaption(Label28->caption() + code + QString::number(item));

  const QString stored = QStringLiteral("\\data\\") + Label65->caption() + QStringLiteral(".txt");
  const QString folder = Playback::programFolder();
  if (memo && AlbumPath::fileExists(folder, stored))
    memo->loadFromFile(AlbumPath::resolve(folder, stored));

  setEnabled(false);
  if (Form17) Form17->show();
}
