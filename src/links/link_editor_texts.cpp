// The item text buttons of the link settings window ("文本", Button55..Button74):
// they open the text entry window on the item's text file of the shown link page.
#include "album_files/album_path.h"
#include "dialogs/text_entry_window.h"
#include "links/link_editor_window.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "player/playback_context.h"

void TForm8::TextButtonClick(int item) {
  if (item < 1 || item > LinkFile::kItems) return;
  Memo* memo = Form17 ? Form17->Memo1 : nullptr;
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

#define TEXT_BUTTON(n, item) \
  void TForm8::Button##n##Click() { TextButtonClick(item); }
TEXT_BUTTON(55, 1) TEXT_BUTTON(56, 2) TEXT_BUTTON(57, 3) TEXT_BUTTON(58, 4) TEXT_BUTTON(59, 5)
TEXT_BUTTON(60, 6) TEXT_BUTTON(61, 7) TEXT_BUTTON(62, 8) TEXT_BUTTON(63, 9) TEXT_BUTTON(64, 10)
TEXT_BUTTON(65, 11) TEXT_BUTTON(66, 12) TEXT_BUTTON(67, 13) TEXT_BUTTON(68, 14) TEXT_BUTTON(69, 15)
TEXT_BUTTON(70, 16) TEXT_BUTTON(71, 17) TEXT_BUTTON(72, 18) TEXT_BUTTON(73, 19) TEXT_BUTTON(74, 20)
#undef TEXT_BUTTON
