/*
 * Carries out the popup commands for the buttons and titles of an album window. A command first
 * resolves CurrentControlSection to a row and control of the wanted kind, and changes nothing on
 * the control or in the file when there is none. Most then ask the user or read a tick, change the
 * live control and write the same value to its section. The undo backup is taken just before a
 * command's first write, so a cancelled prompt normally leaves no backup behind.
 */
#include "windows/dialog_commands.h"

#include <QAction>
#include <QComboBox>

#include "album_files/ini_file.h"
#include "album_files/picture_files.h"
#include "designer/section_defaults.h"
#include "designer/undo_backup.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/property_window.h"
#include "editing/editing_state.h"
#include "editing/import_check.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/link_commands.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "project/font_keys.h"
#include "project/project_keys.h"
#include "windows/design_time.h"
#include "windows/settings_file.h"

namespace DialogCommands {

namespace {

// The current control of the window, when it is of the kind.
struct Target {
  const DialogControl* row = nullptr;
  Control* control = nullptr;
  QString section;
  // Both are needed: a row can match while its control is not found.
  explicit operator bool() const { return row && control; }
  // The cast is unchecked. It holds because current() accepts a row only of the requested kind,
  // and the window's constructor chose the class by that kind.
  SpeedButton* button() const { return static_cast<SpeedButton*>(control); }
  Label* title() const { return static_cast<Label*>(control); }
};

// Returns an empty target when the pointer was last over a control of the other kind or of another
// window; callers test it before use.
Target current(const AlbumDialog& window, Kind kind) {
  Target t;
  t.row = window.rowOf(CurrentControlSection, kind);
  if (t.row) {
    t.control = window.control(*t.row);
    t.section = QString::fromLatin1(t.row->section);
  }
  return t;
}

// The project file, with the undo backup taken just before the first write.
IniFile& firstWrite() {
  // Call this once per command, and fetch the file through SettingsFile::writable() for later
  // writes. A second call would take a backup that already contains the first change.
  IniFile& ini = SettingsFile::writable();
  UndoBackup::take();
  return ini;
}

VclFont fontOf(const Target& t) {
  return t.row->kind == DialogControl::Button ? t.button()->fontProps() : t.title()->fontProps();
}

void setFontOf(const Target& t, const VclFont& font) {
  if (t.row->kind == DialogControl::Button)
    t.button()->setFontProps(font);
  else
    t.title()->setFontProps(font);
}

// A deleted control's place: at 0, 0 in its own size.
void writeDefaultPlace(IniFile& ini, const QString& s, const DialogControl& row) {
  ini.WriteInteger(s, "top", 0);
  ini.WriteInteger(s, "left", 0);
  ini.WriteInteger(s, "height", row.height);
  ini.WriteInteger(s, "width", row.width);
}

}  // namespace

// Loads the control's current values into the property dialog and opens it over the window. With
// no matching control the dialog still opens, but its fields are not refilled here.
void generalSettings(AlbumDialog& window, Kind kind) {
  const Target t = current(window, kind);
  if (t && Form4) {
    // The dialog's caption carries the section name, which tells it which control the values
    // belong to.
    Form4->SetCaption(t.section);
    Control* c = t.control;
    if (kind == DialogControl::Button) {
      // The layout value is used directly as the list index, so the order of the list must follow
      // the layout values.
      Form4->ComboBox1->setCurrentIndex(t.button()->layout());
      Form4->Shape1->setBrushColor(t.button()->fontProps().color());
      Form4->Edit5->setText(t.button()->caption());
    } else {
      Form4->Shape1->setBrushColor(t.title()->color());
      Form4->Edit5->setText(t.title()->caption());
    }
    Form4->Edit1->setText(QString::number(c->height()));
    Form4->Edit2->setText(QString::number(c->width()));
    Form4->Edit3->setText(QString::number(c->top()));
    Form4->Edit4->setText(QString::number(c->left()));
  }
  if (Form4)
    DialogFrame::openOver(Form4, &window);
  else
    window.setEnabled(false);
}

// Sets the text a toggle shows in its other state. It must differ from `caption`, or the two
// states could not be told apart.
void offText(AlbumDialog& window) {
  const Target t = current(window, DialogControl::Button);
  if (!t || !t.row->toggle()) return;
  const QString preset = SettingsFile::text(t.section, QStringLiteral("caption2"));
  QString answer = preset;
  if (!Services::input().inputQuery(QStringLiteral("名称转换"), QStringLiteral("名称必须与前一名称不同："), answer))
    return;
  if (answer == SettingsFile::text(t.section, QStringLiteral("caption"))) {
    Services::messages().beep();
    Services::messages().show(QStringLiteral("名称相同，请重新输入。"));
    return;
  }
  // An unchanged answer causes no write and no backup.
  if (answer == preset) return;
  firstWrite().WriteString(t.section, QStringLiteral("caption2"), answer);
}

// Starts the picker from the control's present font and applies the choice at once. The `hover`
// flag changes only where it is stored, by adding "2" to the key names.
void font(AlbumDialog& window, Kind kind, bool hover) {
  const Target t = current(window, kind);
  if (!t) return;
  const VclFont old = fontOf(t);
  QFont picked = old.toQFont();
  const QColor oldColour = old.qColor();
  QColor colour = oldColour;
  if (!Services::pickers().font(picked, colour)) return;
  VclFont chosen = VclFont::fromQFont(picked, colour);
  // The font coming back from the picker does not bring the old character set along, so it is
  // copied over by hand.
  chosen.setCharset(old.charset());
  // A colour left alone keeps its value (a system colour stays one).
  if (colour == oldColour) chosen.setColor(old.color());
  setFontOf(t, chosen);
  FontKeys::write(firstWrite(), t.section, chosen, hover ? QStringLiteral("2") : QString());
}

// Unticking clears the picture; ticking asks for a file, imports it and shows it. If the key is
// still empty at the end, it gets "false", the word for no picture.
void glyph(AlbumDialog& window, bool ticked) {
  const Target t = current(window, DialogControl::Button);
  if (!t) return;
  const QString picture = QStringLiteral("picture");
  if (!ticked) {
    firstWrite().WriteString(t.section, picture, QStringLiteral("false"));
    t.button()->clearGlyph();
    return;
  }
  const QString file = Services::pickers().openFile(QString(), Playback::programFolder(), QStringLiteral("Bmp files(*.bmp)|*.bmp"));
  bool written = false;
  if (!file.isEmpty()) {
    // The bitmap loads before the import, so a bad file stops the command before the project file
    // is touched.
    const QImage bitmap = loadBitmap(file, AlbumFile::Place::Chosen);  // a file that is no bitmap stops here
    const QString stored =
        ImportCheck(Playback::mediaBase()).importToKey(firstWrite(), picture, t.section, file);
    written = true;
    // An empty result means nothing was stored, so the button keeps its present look.
    if (!stored.isEmpty()) t.button()->setGlyph(bitmap);
  }
  if (SettingsFile::text(t.section, picture).isEmpty()) {
    // After an import attempt the backup has been taken already, so the plain handle is used;
    // after a cancel this is the first write.
    IniFile& ini = written ? SettingsFile::writable() : firstWrite();
    ini.WriteString(t.section, picture, QStringLiteral("false"));
  }
}

// Unticking stores an empty sound, while ticking asks for a file. A cancelled choice leaves an
// existing value alone.
void clickSound(AlbumDialog& window, Kind kind, bool ticked) {
  const Target t = current(window, kind);
  if (!t) return;
  const QString sound = QStringLiteral("sound");
  if (!ticked) {
    firstWrite().WriteString(t.section, sound, QString());
    return;
  }
  const QString file = Services::pickers().openFile(
      QString(), Playback::programFolder(), QStringLiteral("Sound files(*.wav *.mp3)|*.wav;*.mp3|all files(*.*)|*.*"));
  if (!file.isEmpty()) {
    ImportCheck(Playback::mediaBase()).importToKey(firstWrite(), sound, t.section, file);
    return;
  }
  // Nothing picked: a section without the key gets an empty one.
  if (!settingsIni().ValueExists(t.section, sound)) firstWrite().WriteString(t.section, sound, QString());
}

void handCursor(AlbumDialog& window, Kind kind, bool ticked) {
  const Target t = current(window, kind);
  if (!t) return;
  t.control->setCursorNumber(ticked ? -21 : 0);
  // Writes the number read back from the control, so file and control agree.
  firstWrite().WriteInteger(t.section, QStringLiteral("cursor"), t.control->cursorNumber());
}

namespace {
// A switch of the control's look and its key (1 / 0).
template <typename C>
void lookSwitch(AlbumDialog& window, Kind kind, const char* key, void (C::*set)(bool), bool ticked) {
  // The class given as C must fit the kind: flat pairs buttons with SpeedButton, and the other two
  // switches pair titles with Label.
  const Target t = current(window, kind);
  if (!t) return;
  (static_cast<C*>(t.control)->*set)(ticked);
  firstWrite().WriteBool(t.section, QString::fromLatin1(key), ticked);
}
}  // namespace

void flat(AlbumDialog& window, bool ticked) {
  lookSwitch(window, DialogControl::Button, "flat", &SpeedButton::setFlat, ticked);
}

void transparent(AlbumDialog& window, bool ticked) {
  lookSwitch(window, DialogControl::Title, "transparent", &Label::setTransparent, ticked);
}

void autoSize(AlbumDialog& window, bool ticked) {
  lookSwitch(window, DialogControl::Title, "autosize", &Label::setAutoSize, ticked);
}

// Asks for a title's link, with the prompts chosen by section: "htmii" is the home page, and any
// other title is treated as mail.
void linkTarget(AlbumDialog& window) {
  const Target t = current(window, DialogControl::Title);
  if (!t) return;
  const bool home = t.section == QLatin1String("htmii");
  const QString line = QStringLiteral("line");
  const QString preset = SettingsFile::text(t.section, line);
  QString answer = preset;
  if (!Services::input().inputQuery(home ? QStringLiteral("主页连接") : QStringLiteral("连接邮箱"),
                                    home ? QStringLiteral("请输入你要连接的网页地址：")
                                         : QStringLiteral("请输入你的电邮地址："),
                                    answer))
    return;
  // An empty answer stands for the default link of that title, not for no link.
  const QString value = !answer.isEmpty() ? answer
                        : home              ? QString::fromLatin1(LinkCommands::kDefaultHomePage)
                                            : QString::fromLatin1(LinkCommands::kDefaultMail);
  // An unchanged value is skipped only if the key is really in the file. A value that was merely
  // read as a fallback is still written once.
  if (value == preset && settingsIni().ValueExists(t.section, line)) return;
  firstWrite().WriteString(t.section, line, value);
}

// Hides the control and resets its section to the starting values. The row and the control object
// stay, so placePending can show the same control again.
void remove(AlbumDialog& window, Kind kind) {
  window.update();
  const Target t = current(window, kind);
  if (!t) return;
  const QString& s = t.section;
  const QString caption = QString::fromUtf8(t.row->caption);
  using namespace SectionDefaults;
  if (kind == DialogControl::Button) {
    SpeedButton* b = t.button();
    b->hide();
    IniFile& ini = firstWrite();
    resetButtonStart(ini, s, b);
    ini.WriteString(s, "caption", caption);
    // Toggles also get back their second caption; for the other buttons offText is nullptr and
    // must not be converted.
    if (t.row->toggle()) ini.WriteString(s, "caption2", QString::fromUtf8(t.row->offText));
    writeDefaultPlace(ini, s, *t.row);
    ini.WriteString(s, "picture", QStringLiteral("false"));
    ini.WriteBool(s, "flat", false);
    putFontValues(ini, s, kButtonFont);
    ini.WriteString(s, "visible", QStringLiteral("false"));
    b->setFlat(false);
    // Comes after the font values were written to the section, as readBackFont does for a title
    // below.
    resetButtonFont(ini, s, b, false);
    return;
  }
  Label* l = t.title();
  l->hide();
  l->setCursorNumber(0);
  IniFile& ini = firstWrite();
  ini.WriteInteger(s, "color", kTitleColour);
  ini.WriteBool(s, "transparent", false);
  ini.WriteBool(s, "autosize", false);
  ini.WriteString(s, "sound", QString());
  ini.WriteInteger(s, "cursor", 0);
  ini.WriteString(s, "caption", caption);
  writeDefaultPlace(ini, s, *t.row);
  putFontValues(ini, s, kTitleFont);
  ini.WriteString(s, "visible", QStringLiteral("false"));
  putNoStyles(ini, s);
  VclFont font = l->fontProps();
  // Reads the defaults just written back into the label's font, so it must follow putFontValues
  // and putNoStyles; earlier it would pick up the old font.
  readBackFont(ini, s, font);
  l->setFontProps(font);
}

}  // namespace DialogCommands

// The buttons' popup commands, shared by both windows.
void AlbumDialog::N14Click() { DialogCommands::generalSettings(*this, DialogControl::Button); }
void AlbumDialog::N16Click() { DialogCommands::font(*this, DialogControl::Button, false); }
// The tick has already changed when this runs, so isChecked() is the wanted state. The same holds
// for the three commands below that pass it on.
void AlbumDialog::N18Click() { DialogCommands::glyph(*this, N18->isChecked()); }
void AlbumDialog::N22Click() { DialogCommands::clickSound(*this, DialogControl::Button, N22->isChecked()); }
void AlbumDialog::N21Click() { DialogCommands::handCursor(*this, DialogControl::Button, N21->isChecked()); }
void AlbumDialog::N17Click() { DialogCommands::flat(*this, N17->isChecked()); }
void AlbumDialog::N15Click() { DialogCommands::remove(*this, DialogControl::Button); }
