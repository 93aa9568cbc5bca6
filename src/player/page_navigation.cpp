/*
 * Turns the album's pages. A tool click enters run(), which derives the sound section and calls
 * one of four commands; the command changes the page numbers in the shared play state, updates the
 * page label and picture, and ends with Button1Click to refresh the display. First and previous
 * page move all families together, then choose what to show by the main window's markers. Next and
 * last page take the families one by one, filtered by [form10] page and by whether their link file
 * is open.
 */
#include "player/page_navigation.h"

#include <algorithm>

#include "album_files/ini_file.h"
#include "media/viewer_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "player/control_forms.h"
#include "player/main_window.h"
#include "player/play_families.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "player/prompt_sound.h"

namespace PageNavigation {

namespace {

// Families in the order next page and last page take them.
constexpr LinkKind kTurnOrder[] = {LinkKind::Label, LinkKind::Picture, LinkKind::Button};

// The tool controls of the four commands in their three forms.
const ControlForms::Tool kTools[] = {
    {ToolForm::Button, 33, &TForm3::SpeedButton33Click}, {ToolForm::Picture, 43, &TForm3::Image43Click},
    {ToolForm::Title, 35, &TForm3::Label35Click},        {ToolForm::Button, 31, &TForm3::SpeedButton31Click},
    {ToolForm::Picture, 41, &TForm3::Image41Click},      {ToolForm::Title, 33, &TForm3::Label33Click},
    {ToolForm::Button, 32, &TForm3::SpeedButton32Click}, {ToolForm::Picture, 42, &TForm3::Image42Click},
    {ToolForm::Title, 34, &TForm3::Label34Click},        {ToolForm::Button, 34, &TForm3::SpeedButton34Click},
    {ToolForm::Picture, 44, &TForm3::Image44Click},      {ToolForm::Title, 36, &TForm3::Label36Click},
};

// [form10] page: the family a value names (1 sub buttons, 2 sub pictures,
// 3 sub titles); 0 names every family, any other value none.
int referenceOf(LinkKind kind) {
  switch (kind) {
    case LinkKind::Button: return 1;
    case LinkKind::Picture: return 2;
    case LinkKind::Label: return 3;
  }
  return -1;
}

// With reference 2 only the sub pictures turn; with 0 all three families pass; with 7 none does.
bool names(int reference, LinkKind kind) { return reference == 0 || reference == referenceOf(kind); }

int pageTurnReference() { return projectIni().ReadInteger("form10", "page", 0); }

// Pages of the family's link file; a negative count from a damaged file is 0.
int pageCount(const PlayState::Family& family) { return std::max(0, family.link.playPageCount()); }

// The main kind is read from the text of Edit5, which must equal the family's kind name exactly.
// Without Edit5 no family is the main one.
bool isMainKind(const TForm3& form, LinkKind kind) {
  return form.Edit5 && form.Edit5->text() == LinkFile::kindName(kind);
}

void resetCursor(TForm3& form) {
  // The cursor is kept as text in Edit2; "0" puts it before the first item of the new page.
  if (form.Edit2) form.Edit2->setText(QStringLiteral("0"));
}

void showPageLabel(TForm3& form, int page) {
  if (form.Label45) form.Label45->setCaption(QStringLiteral("第%1页").arg(page));
}

void showPagePicture(TForm3& form, int page) {
  // The page before went: its picture still coming from a slow disk does not
  // come over this page (which keeps what it showed when it has none).
  if (form.Image56) form.Image56->dropPendingLoad();
  // Page 3 is looked up as key "page3". A missing key or file leaves the picture now shown in
  // place.
  const QString stored = projectIni().ReadString("pages", QStringLiteral("page%1").arg(page), QString());
  if (Playback::mediaExists(stored)) Playback::loadPictureReported(form.Image56, Playback::mediaPath(stored));
}

// Sub pictures without a picture on page `page` are hidden; none is shown.
void hidePicturesMissingOn(TForm3& form, int page) {
  const LinkFile& link = playState().family(LinkKind::Picture).link;
  for (int i = 1; i <= LinkFile::kItems; ++i)
    if (!Playback::mediaExists(link.picture(page, i)))
      if (Control* c = PlayFamilies::subControl(form, LinkKind::Picture, i)) c->setVisible(false);
}

// Asks for visibility relative to the form, so a control counts as visible even while the main
// window itself is hidden.
bool visibleIn(const TForm3& form, const QWidget* control) { return control && control->isVisibleTo(&form); }

}  // namespace

QString soundSection(Command command, ToolForm toolForm) {
  // Indexed by the value of ToolForm, so the order here must stay button, picture, title as in
  // that enum.
  static const char* const prefixes[] = {"pagebutton", "pagepic", "pagelabel"};
  int number = 1;
  switch (command) {
    case Command::First: number = 1; break;
    case Command::Previous: number = 2; break;
    case Command::Next: number = 3; break;
    case Command::Last: number = 4; break;
  }
  // The next-page command from its picture tool gives "pagepic3"; the first-page command from its
  // tool button gives "pagebutton1".
  return QString::fromLatin1(prefixes[static_cast<int>(toolForm)]) + QString::number(number);
}

ToolForm toolFormOf(LinkKind kind) { return ControlForms::formOf(kind); }

void clickSound(TForm3& form, const QString& section) {
  // While Form27 is visible the page turns silently.
  if (Form27 && Form27->Visible()) return;
  PromptSound::playSection(form, section);
}

void firstPage(TForm3& form, const QString& section) {
  clickSound(form, section);
  PlayState& state = playState();
  // All families go back to page 1, including those not shown now, so that they agree when they
  // are next displayed.
  for (LinkKind kind : PlayFamilies::kAll) state.family(kind).page = 1;
  resetCursor(form);
  for (LinkKind kind : kTurnOrder) {
    if (!isMainKind(form, kind)) continue;
    showPageLabel(form, 1);
    form.Button7Click();
    showPagePicture(form, 1);
    // One family at most is the main kind, so the search ends there. If none matches, the label
    // and picture stay as they are and only the refresh below runs.
    break;
  }
  form.Button1Click();
}

void previousPage(TForm3& form, const QString& section) {
  clickSound(form, section);
  PlayState& state = playState();
  for (LinkKind kind : PlayFamilies::kAll) {
    // A reference, so the decrement changes the play state itself. A family already on page 1
    // stays there while the others go back.
    int& page = state.family(kind).page;
    if (page > 1) --page;
  }
  // The item cursor stays: the backward item step counts on it.
  for (LinkKind kind : kTurnOrder) {
    // Several markers may be set, and there is no break: each marked family writes the label and
    // picture in turn. With titles on page 2 and buttons on page 4, the label ends at page 4, as
    // buttons come last in kTurnOrder.
    if (!PlayFamilies::markerSet(form, kind)) continue;
    const int page = state.family(kind).page;
    showPageLabel(form, page);
    form.Button7Click();
    showPagePicture(form, page);
  }
  form.Button1Click();
}

void nextPage(TForm3& form, const QString& section) {
  clickSound(form, section);
  PlayState& state = playState();
  // Read once, so the whole turn uses one setting for all families.
  const int reference = pageTurnReference();
  for (LinkKind kind : kTurnOrder) {
    if (!names(reference, kind)) continue;
    PlayState::Family& f = state.family(kind);
    // Both conditions hold even for a family named by the reference: it must be followed and have
    // an open link file.
    if (!state.follows(kind) || !f.link.isOpen()) continue;
    // On page 3 of 3 the family is skipped before anything changes, so its cursor and label stay
    // too. A page count of 0 is skipped in the same way.
    if (f.page >= pageCount(f)) continue;
    ++f.page;
    resetCursor(form);
    showPageLabel(form, f.page);
    // The page has already been raised here, so this is true just on arriving at the last page,
    // which may have fewer pictures than a full one.
    if (kind == LinkKind::Picture && f.page == pageCount(f)) hidePicturesMissingOn(form, f.page);
    // With reference 0 several families may turn, and only the main one may set the page picture.
    // A family named by the reference sets it even when it isn't the main one.
    if (reference != 0 || isMainKind(form, kind)) showPagePicture(form, f.page);
  }
  // The refresh runs even when no family could turn.
  form.Button1Click();
}

void lastPage(TForm3& form, const QString& section) {
  clickSound(form, section);
  // These are the first sub controls of the three families. When none of them is visible there is
  // no page to turn, and the command ends after its sound without a refresh.
  if (!visibleIn(form, form.SpeedButton11) && !visibleIn(form, form.Image18) && !visibleIn(form, form.Label11))
    return;
  PlayState& state = playState();
  const int reference = pageTurnReference();
  for (LinkKind kind : kTurnOrder) {
    if (!names(reference, kind)) continue;
    PlayState::Family& f = state.family(kind);
    // Unlike next page, a family named by the reference is taken here even when it isn't followed.
    if (reference == 0 && !state.follows(kind)) continue;
    // A family named by the reference is handled through the link file last
    // opened for it; before any was opened there is nothing to read.
    if (!f.link.isOpen()) continue;
    resetCursor(form);
    f.page = pageCount(f);
    // Families on the last page may have different counts; the label keeps the number of the one
    // handled last.
    showPageLabel(form, f.page);
    if (kind == LinkKind::Picture) hidePicturesMissingOn(form, f.page);
    if (reference != 0 || isMainKind(form, kind)) showPagePicture(form, f.page);
  }
  form.Button1Click();
}

// The one entry for the tool controls, which keeps a command and its sound section matched.
void run(TForm3& form, Command command, ToolForm toolForm) {
  const IniFile::OneLook oneLook;  // each file the click reads is opened once
  const QString section = soundSection(command, toolForm);
  switch (command) {
    case Command::First: firstPage(form, section); break;
    case Command::Previous: previousPage(form, section); break;
    case Command::Next: nextPage(form, section); break;
    case Command::Last: lastPage(form, section); break;
  }
}

// Uses the table at the top, where each tool's form and number stand beside its handler; a new
// tool needs a row there as well as a handler below.
void connectTools(TForm3& form) { ControlForms::connectClicks(form, kTools); }

}  // namespace PageNavigation

// --- handlers of the main window ---

using PageNavigation::Command;
using PageNavigation::ToolForm;

// Control numbers don't follow the command order: tool button 33 is first page, 31 previous, 32
// next and 34 last. The command given here decides what happens, not the number in the name.
void TForm3::SpeedButton33Click() { PageNavigation::run(*this, Command::First, ToolForm::Button); }
void TForm3::Image43Click() { PageNavigation::run(*this, Command::First, ToolForm::Picture); }
void TForm3::Label35Click() { PageNavigation::run(*this, Command::First, ToolForm::Title); }
void TForm3::SpeedButton31Click() { PageNavigation::run(*this, Command::Previous, ToolForm::Button); }
void TForm3::Image41Click() { PageNavigation::run(*this, Command::Previous, ToolForm::Picture); }
void TForm3::Label33Click() { PageNavigation::run(*this, Command::Previous, ToolForm::Title); }
void TForm3::SpeedButton32Click() { PageNavigation::run(*this, Command::Next, ToolForm::Button); }
void TForm3::Image42Click() { PageNavigation::run(*this, Command::Next, ToolForm::Picture); }
void TForm3::Label34Click() { PageNavigation::run(*this, Command::Next, ToolForm::Title); }
void TForm3::SpeedButton34Click() { PageNavigation::run(*this, Command::Last, ToolForm::Button); }
void TForm3::Image44Click() { PageNavigation::run(*this, Command::Last, ToolForm::Picture); }
void TForm3::Label36Click() { PageNavigation::run(*this, Command::Last, ToolForm::Title); }
