#include "project/shown_file.h"

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "project/interface_check.h"
#include "project/project_state.h"

namespace {
const QString kProjectFile = QStringLiteral("\\sys.dat");

// An interface file may be shown only when the interface check passes it; a
// refusal is reported (the start shows the interface the user last chose,
// which the album may have changed since, or another album's number).
bool mayShow(const QString& base, const QString& stored) {
  const QString file = AlbumPath::resolve(base, stored);
  return InterfaceCheck::accept(InterfaceCheck::checkShown(file), file);
}
}  // namespace

void OpenShownFile() {
  if (!Form1) return;
  Edit* edit1 = Form1->Edit1;
  Edit* edit2 = Form1->Edit2;
  Edit* edit4 = Form1->Edit4;
  const QString shown = edit2->text();
  if (!CdAlbum) {
    if (shown != kProjectFile && (!AlbumPath::fileExists(edit1->text(), shown) || !mayShow(edit4->text(), shown)))
      edit2->setText(kProjectFile);
    LoaderIniPath = AlbumPath::resolve(edit4->text(), edit2->text());
    LoaderIni = std::make_unique<IniFile>(LoaderIniPath);
    return;
  }
  if (shown == kProjectFile || shown.isEmpty() || !AlbumPath::fileExists(QString(), shown) ||
      !mayShow(QString(), shown))
    edit2->setText(edit4->text() + kProjectFile);
  LoaderIniPath = AlbumPath::resolve(QString(), edit2->text());
  LoaderIni = std::make_unique<IniFile>(LoaderIniPath);
  if (LoaderIni->ReadBool(QStringLiteral("sys"), QStringLiteral("cdrom"), false)) {
    edit1->setText(QString());
    SkinBaseFolderLength = 0;
  } else {
    CdAlbum = false;
    SkinBaseFolderLength = int(edit4->text().size());
  }
}
