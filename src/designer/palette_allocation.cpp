// PaletteAllocation: the eight commands of the controls palette. One routine
// over a table of the families: each command finds the family's next free
// section, writes its defaults through SettingsIni, gives the main window's
// hidden control the same defaults and names the section as the
// PendingControl, so that the next press on the main window places it.
#include "designer/palette_allocation.h"


#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "designer/control_families.h"
#include "designer/palette_window.h"
#include "designer/pending_control.h"
#include "designer/section_defaults.h"
#include "designer/tool_forms.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

using ControlFamilies::Kind;
using namespace SectionDefaults;

namespace {

// ---- the families' own steps (slot k, section s, the slot's live control)

void allocateButton(IniFile& ini, Kind kind, const QString& s, int k) {
  auto* b = static_cast<SpeedButton*>(ControlFamilies::control(kind, k));
  const bool main = kind == Kind::MainButton;
  resetButtonStart(ini, s, b);
  // Slot 1 is spelled with a capital letter; the others take the section name.
  put(ini, s, "caption", k == 1 ? (main ? QStringLiteral("Sbutton1") : QStringLiteral("Button1")) : s);
  put(ini, s, "height", QStringLiteral("40"));
  put(ini, s, "width", QStringLiteral("80"));
  put(ini, s, "picture", QStringLiteral("false"));
  ini.WriteBool(s, QStringLiteral("flat"), false);
  putFontValues(ini, s, kButtonFont);
  b->setFlat(false);
  resetButtonFont(ini, s, b, main);
  if (main)
    PendingControl::setMainButtonCaption(QStringLiteral("Sbutton%1").arg(k));
  else
    PendingControl::setSubButtonCaption(QStringLiteral("Button%1").arg(k));
  PendingControl::set(s);
}

void allocateTitle(IniFile& ini, Kind kind, const QString& s, int k) {
  auto* l = static_cast<Label*>(ControlFamilies::control(kind, k));
  l->setCursorNumber(0);
  ini.WriteInteger(s, QStringLiteral("color"), kTitleColour);
  ini.WriteBool(s, QStringLiteral("transparent"), false);
  ini.WriteBool(s, QStringLiteral("autosize"), true);
  put(ini, s, "sound", QString());
  put(ini, s, "cursor", QString::number(l->cursorNumber()));
  const QString caption = kind == Kind::MainTitle ? QStringLiteral("Slabel%1").arg(k)
                          : k == 1                ? QStringLiteral("Label1")
                                                  : s;
  put(ini, s, "caption", caption);
  put(ini, s, "height", QStringLiteral("16"));
  put(ini, s, "width", QStringLiteral("48"));
  putFontValues(ini, s, kTitleFont);
  putNoStyles(ini, s);
  putHoverFont(ini, s, kTitleFont);
  VclFont font = l->fontProps();
  readBackFont(ini, s, font);
  l->setFontProps(font);
  PendingControl::set(s);
}

void loadDefaultPicture(Image* image, const QString& stored) {
  image->loadFromFile(AlbumPath::resolve(Playback::programFolder(), stored));
}

void allocatePicture(IniFile& ini, Kind kind, const QString& s, int k) {
  auto* c = static_cast<Image*>(ControlFamilies::control(kind, k));
  const QString picture = kind == Kind::MainPicture ? mainPicture(k) : subPicture(k);
  ToolForms::PictureExtras extras;
  extras.picture2 = picture;
  ToolForms::preparePicture(ini, s, c, 48, 48, picture, extras);
  PendingControl::set(s);
}

void allocateDecoration(IniFile& ini, Kind kind, const QString& s, int k) {
  auto* c = static_cast<Image*>(ControlFamilies::control(kind, k));
  put(ini, s, "height", QStringLiteral("48"));
  put(ini, s, "width", QStringLiteral("48"));
  put(ini, s, "picture", decorationPicture());
  loadDefaultPicture(c, decorationPicture());
  ini.WriteBool(s, QStringLiteral("autosize"), false);
  ini.WriteBool(s, QStringLiteral("transparent"), false);
  ini.WriteBool(s, QStringLiteral("Stretch"), false);
  c->setAutoSize(false);
  c->setTransparent(false);
  c->setHeight(48);
  c->setWidth(48);
  PendingControl::set(s);
}

void allocateFrame(IniFile& ini, Kind kind, const QString& s, int k) {
  auto* frame = static_cast<Shape*>(ControlFamilies::control(kind, k));
  // A hidden control is not resized by an alignment it still carries from an
  // earlier setting: the size read back is the one just set.
  if (frame->isHidden()) frame->setAlign(Align::None);
  frame->setHeight(65);
  frame->setWidth(65);
  ini.WriteInteger(s, QStringLiteral("height"), frame->height());
  ini.WriteInteger(s, QStringLiteral("width"), frame->width());
  putFrameRecord(ini, s);
  resetFrameLook(frame);
  PendingControl::set(s);
}

struct Command {
  Kind kind;
  const char* fullMessage;
  void (*allocate)(IniFile&, Kind, const QString&, int);
};

const Command kCommands[] = {
    {Kind::MainButton, "主按钮控件共有10个，已经全部用完。", allocateButton},
    {Kind::SubButton, "副按钮控件共有20个，已经全部用完。", allocateButton},
    {Kind::MainTitle, "主标题控件共有10个，已经全部用完。", allocateTitle},
    {Kind::SubTitle, "副标题控件共有20个，已经全部用完。", allocateTitle},
    {Kind::MainPicture, "主图像控件共有10个，已经全部用完。", allocatePicture},
    {Kind::SubPicture, "副图像控件共有20个，已经全部用完。", allocatePicture},
    {Kind::DecorationPicture, "装饰图像控件共有5个，已经全部用完。", allocateDecoration},
    {Kind::Frame, "框架控件共有五个，已经全部用完。", allocateFrame},
};

const Command& command(Kind kind) {
  for (const Command& c : kCommands)
    if (c.kind == kind) return c;
  return kCommands[0];
}

IniFile& settings() {
  // The palette's activation opens the handle; a command before any
  // activation opens it the same way.
  if (!SettingsIni) OpenSettingsIni(AlbumPath::resolve(Playback::programFolder(), QStringLiteral("\\sys.dat")));
  return *SettingsIni;
}

// Nothing pending when the command ends: the overlay goes back, so the main
// window's controls take the mouse again (also when a write failed).
struct OverlayCheck {
  ~OverlayCheck() {
    if (!PendingControl::namesControl()) MouseOverlay::sendToBack();
  }
};

}  // namespace

namespace PaletteAllocation {

int freeSlot(const IniFile& ini, Kind kind) {
  const int n = ControlFamilies::family(kind).count;
  int placed = 0;  // members 1..placed read "true"
  while (placed < n &&
         ini.ReadString(ControlFamilies::section(kind, placed + 1), QStringLiteral("visible"), QString()) ==
             QLatin1String("true"))
    ++placed;
  if (placed == n) return n + 1;
  for (int k = placed + 1; k <= n; ++k)
    if (ini.ReadString(ControlFamilies::section(kind, k), QStringLiteral("visible"), QString()) !=
        QLatin1String("false"))
      return 0;
  return placed + 1;
}

void run(Kind kind) {
  OverlayCheck check;
  // The palette captions: a button command empties the PendingControl and
  // idles the other button; the other commands idle both buttons.
  if (kind == Kind::MainButton) {
    if (Form7) Form7->Label1->setCaption(QString());
    PendingControl::setSubButtonCaption(PendingControl::kSubButtonIdle);
  } else if (kind == Kind::SubButton) {
    if (Form7) Form7->Label1->setCaption(QString());
    PendingControl::setMainButtonCaption(PendingControl::kMainButtonIdle);
  } else {
    PendingControl::resetSlotCaptions();
  }
  MouseOverlay::bringToFront();

  IniFile& ini = settings();
  const Command& c = command(kind);
  const int n = ControlFamilies::family(kind).count;
  const int slot = freeSlot(ini, kind);
  if (slot >= 1 && slot <= n) {
    c.allocate(ini, kind, ControlFamilies::section(kind, slot), slot);
  } else if (slot == n + 1) {
    Services::messages().beep();
    Services::messages().show(QString::fromUtf8(c.fullMessage));
    MouseOverlay::sendToBack();
  }
}

}  // namespace PaletteAllocation

// ---- the commands of the palette's items

void TForm7::SpeedButton1Click() { PaletteAllocation::run(Kind::MainButton); }
void TForm7::SpeedButton2Click() { PaletteAllocation::run(Kind::SubButton); }
void TForm7::Label2Click() { PaletteAllocation::run(Kind::MainTitle); }
void TForm7::Label3Click() { PaletteAllocation::run(Kind::SubTitle); }
void TForm7::Image2Click() { PaletteAllocation::run(Kind::MainPicture); }
void TForm7::Image3Click() { PaletteAllocation::run(Kind::SubPicture); }
void TForm7::Image1Click() { PaletteAllocation::run(Kind::DecorationPicture); }
void TForm7::Image5Click() { PaletteAllocation::run(Kind::Frame); }
