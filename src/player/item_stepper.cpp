#include "player/item_stepper.h"

#include <optional>

#include "album_files/ini_file.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "player/control_forms.h"
#include "player/main_window.h"
#include "player/page_navigation.h"
#include "player/play_families.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

namespace ItemStepper {

namespace {

// The step tool controls: form, component number, handler.
using ControlForms::Form;
const ControlForms::Tool kTools[] = {
    {Form::Button, 44, &TForm3::SpeedButton44Click}, {Form::Title, 44, &TForm3::Label44Click},
    {Form::Picture, 52, &TForm3::Image52Click},      {Form::Button, 43, &TForm3::SpeedButton43Click},
    {Form::Title, 43, &TForm3::Label43Click},        {Form::Picture, 51, &TForm3::Image51Click},
};

// The item cursor as a number: empty reads as 0, other text as no item.
std::optional<int> cursor(const TForm3& form) {
  const QString text = form.Edit2 ? form.Edit2->text().trimmed() : QString();
  if (text.isEmpty()) return 0;
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

void setCursor(TForm3& form, int value) {
  if (form.Edit2) form.Edit2->setText(QString::number(value));
}

bool cursorIs(const TForm3& form, int value) {
  const std::optional<int> c = cursor(form);
  return c && *c == value;
}

// The family the steps follow: markers tested as buttons, pictures, titles.
std::optional<LinkKind> followedFamily(const TForm3& form) {
  for (LinkKind kind : {LinkKind::Button, LinkKind::Picture, LinkKind::Label})
    if (PlayFamilies::markerSet(form, kind)) return kind;
  return std::nullopt;
}

bool itemVisible(const TForm3& form, LinkKind kind, int item) {
  const Control* c = PlayFamilies::subControl(form, kind, item);
  return c && c->isVisibleTo(&form);
}

// The family's own page commands (the tool form that goes with the family).
void turnPage(TForm3& form, LinkKind kind, PageNavigation::Command command) {
  PageNavigation::run(form, command, PageNavigation::toolFormOf(kind));
}

// Shared first steps; false when the step ends after its sound.
bool begin(TForm3& form, const QString& soundSection) {
  PageNavigation::clickSound(form, soundSection);
  return Playback::playMode();
}

}  // namespace

void forward(TForm3& form, const QString& soundSection) {
  if (!begin(form, soundSection)) return;
  const std::optional<LinkKind> kind = followedFamily(form);
  if (!kind) return;
  for (int c = LinkFile::kItems; c >= 0; --c) {
    if (!cursorIs(form, c)) continue;
    if (c < LinkFile::kItems && itemVisible(form, *kind, c + 1)) {
      form.SubControlClick(*kind, c + 1);
      setCursor(form, cursor(form).value_or(c) + 1);
    } else {
      turnPage(form, *kind, PageNavigation::Command::Next);
    }
  }
}

void backward(TForm3& form, const QString& soundSection) {
  if (!begin(form, soundSection)) return;
  if (!cursor(form)) return;
  // From the first item the previous page is shown first, in button form
  // whatever family is followed.
  if (cursorIs(form, 1)) form.SpeedButton31Click();
  const std::optional<LinkKind> kind = followedFamily(form);
  if (!kind) return;
  if (cursorIs(form, 1)) {
    // One above the highest item the project places.
    for (int k = LinkFile::kItems; k >= 1; --k) {
      if (projectIni().IsTrue(PlayFamilies::subSection(*kind, k), "visible")) {
        setCursor(form, k + 1);
        break;
      }
    }
  }
  for (int c = 2; c <= LinkFile::kItems + 1; ++c) {
    if (!cursorIs(form, c)) continue;
    if (itemVisible(form, *kind, c - 1)) {
      form.SubControlClick(*kind, c - 1);
      setCursor(form, cursor(form).value_or(c) - 1);
    } else {
      turnPage(form, *kind, PageNavigation::Command::Previous);
    }
  }
}

void connectTools(TForm3& form) { ControlForms::connectClicks(form, kTools); }

}  // namespace ItemStepper

// --- handlers of the main window ---

void TForm3::SpeedButton44Click() { ItemStepper::forward(*this, QStringLiteral("next2")); }
void TForm3::Label44Click() { ItemStepper::forward(*this, QStringLiteral("next2forlabel")); }
void TForm3::Image52Click() { ItemStepper::forward(*this, QStringLiteral("next2forpic")); }
void TForm3::SpeedButton43Click() { ItemStepper::backward(*this, QStringLiteral("next1")); }
void TForm3::Label43Click() { ItemStepper::backward(*this, QStringLiteral("next1forlabel")); }
void TForm3::Image51Click() { ItemStepper::backward(*this, QStringLiteral("next1forpic")); }
