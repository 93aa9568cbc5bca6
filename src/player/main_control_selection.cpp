#include "player/main_control_selection.h"

#include <QPointer>
#include <algorithm>
#include <climits>

#include "album_files/album_file_size.h"
#include "album_files/album_text.h"
#include "album_files/event_deadline.h"
#include "album_files/ini_file.h"
#include "album_files/read_ahead.h"
#include "platform/controls.h"
#include "player/main_window.h"
#include "player/play_errors.h"
#include "player/play_families.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "player/prompt_sound.h"
#include "windows/about_window.h"
#include "windows/settings_window.h"

namespace MainControlSelection {

namespace {
// Main-control clicks so far: a click whose link file comes late runs when it
// comes only if no click came after it.
int t_clicks = 0;
}  // namespace

void click(TForm3& form, LinkKind kind, int n) {
  if (n < 1 || n > LinkFile::kControls) return;
  const int serial = ++t_clicks;
  // The link and project files from memory; one that must be looked at
  // (changed since, or a blind folder's a second after its last look) is
  // looked at by the reader, and a disk that stalls does not hold the click:
  // it goes on with the copies held, or, when a file has none yet, is made
  // when it comes; a file that comes changed makes the click again. Unless
  // another came first.
  const QString linkPath = LinkFile::open(Playback::programFolder(), kind, n).fileName();
  QPointer<TForm3> window(&form);
  const int wait = int(std::min<qint64>(EventDeadline::bound().count(), INT_MAX));
  if (!ReadAhead::heldWithin(ReadAhead::Needs{{linkPath, projectIni().FileName()}, {}}, wait, &form,
                             [window, kind, n, serial](bool) {
                               if (window && serial == t_clicks) click(*window, kind, n);
                             }))
    return;
  // The click's many reads of its link and project files open each once: a
  // file on a slow disk holds it up once, not for every read.
  const IniFile::OneLook oneLook;
  PlayState& state = playState();
  const IniFile& project = projectIni();
  const QString folder = Playback::programFolder();

  state.ActiveLinkCode = LinkFile::linkCode(kind, n);
  PlayFamilies::setOnlyMarker(form, kind);
  if (form.Edit5) form.Edit5->setText(LinkFile::kindName(kind));
  if (form.Edit2) form.Edit2->setText(QStringLiteral("0"));
  if (project.ReadString("wallforpic", "visible", "false") == QLatin1String("true") && form.Image49)
    form.Image49->setVisible(true);
  state.openLinkFile(kind, n, folder);
  // A link file no real album has reads as empty (no pages), with a word.
  // One that cannot be read (its open or read failed) shows no pages, and says why.
  if (const LinkFile& link = state.family(kind).link; link.tooLarge())
    PlayErrors::say(AlbumFileSize::message(link.fileName(), AlbumFileSize::kProfileBytes));
  else if (const QString why = link.unreadable(); !why.isEmpty())
    PlayErrors::say(AlbumText::unreadableMessage(link.fileName(), why));

  const QString section = PlayFamilies::mainSection(kind, n);
  PromptSound::playSection(form, section);

  state.ActiveMainSection = section;
  state.select(kind, n, folder);
  state.clearKindsExcept(kind);

  const PlayFamilies::Family& fam = PlayFamilies::family(kind);
  for (int k = 0; k < 2; ++k) {
    if (!project.ReadBool("form10", fam.alsoKey[k], false)) continue;
    state.select(fam.also[k], n, folder);
    PlayFamilies::setOnlyMarker(form, fam.also[k]);
  }

  form.Button7Click();
  if (form.Label45)
    form.Label45->setCaption(QStringLiteral("第%1页").arg(state.family(kind).page));
  form.Button1Click();
  if (kind == LinkKind::Button) form.Button3Click();
  form.Button4Click();

  if (project.ReadBool("form14", "checked", false) && Form14) Form14->close();
  if (project.ReadBool("form15", "checked", false) && Form15) Form15->close();
}

void startupPress(TForm3& form) {
  const int down = projectIni().ReadInteger("form25", "down", 0);
  if (down >= 1 && down <= 30) {
    const LinkKind kind = down <= 10 ? LinkKind::Button : down <= 20 ? LinkKind::Picture : LinkKind::Label;
    form.MainControlClick(kind, (down - 1) % 10 + 1);
  }
  if (form.Button11) form.Button11->setCaption(QString());
}

}  // namespace MainControlSelection
