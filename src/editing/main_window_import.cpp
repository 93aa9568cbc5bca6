// TForm3.Button9Click ("保存文件"): the file import check as the main window's
// hidden routine button. Callers put the kind into Edit10 and, for the key
// kinds, the section into Edit9 and the picked file into PickedFileName; the
// edit kinds take their file from the calling dialog's hidden edit and leave
// the result there.
#include "album_files/ini_file.h"
#include "dialogs/music_window.h"
#include "dialogs/page_list_window.h"
#include "dialogs/window_settings_window.h"
#include "editing/import_check.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

namespace {

// The hidden edit of the dialog that called an edit kind.
Edit* editOfKind(const QString& kind) {
  if (kind == QLatin1String("music")) return Playback::part<Edit>(Form18, QStringLiteral("Edit1"));
  if (kind == QLatin1String("page")) return Playback::part<Edit>(Form21, QStringLiteral("Edit3"));
  return Playback::part<Edit>(Form5, QStringLiteral("Edit31"));
}

}  // namespace

void TForm3::Button9Click() {
  const QString kind = Edit10->text();
  ImportCheck check(Playback::mediaBase());
  switch (ImportCheck::groupOf(kind)) {
    case ImportCheck::Group::None:
      return;
    case ImportCheck::Group::Key:
      if (!ProjectIni) throw Error(QStringLiteral("The project file is not open"));
      check.importToKey(*ProjectIni, kind, Edit9->text(), PickedFileName);
      return;
    case ImportCheck::Group::Edit:
      if (Edit* edit = editOfKind(kind)) edit->setText(check.importForEdit(kind, edit->text()));
      return;
  }
}
