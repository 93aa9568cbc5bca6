/*
 * Carries values from the album's sections, and a few per-user settings, into the windows and
 * panels they describe. The list routines come before the apply routines and announce each picture
 * with the layout it will have once its section is applied, so guards, defaults and align choices
 * must stay in step between the two. Album numbers used as sizes or positions are limited before
 * they reach a control. The rim window and some dialogs are placed relative to the main window, so
 * its place has to be settled before theirs.
 */
#include "project/window_sections.h"

#include <QMargins>
#include <algorithm>
#include <initializer_list>
#include <optional>

#include "album_files/album_path.h"
#include "album_files/picture_decodes.h"
#include "album_files/picture_files.h"
#include "app/decoration_window.h"
#include "app/end_window.h"
#include "app/start_window.h"
#include "app/window_layout.h"
#include "builder/copy_engine_window.h"
#include "builder/output_window.h"
#include "designer/designer_window.h"
#include "designer/new_album_window.h"
#include "dialogs/about_box_window.h"
#include "dialogs/association_window.h"
#include "dialogs/attachment_window.h"
#include "dialogs/batch_settings_window.h"
#include "dialogs/browser_settings_window.h"
#include "dialogs/full_screen_window.h"
#include "dialogs/music_window.h"
#include "dialogs/other_settings_window.h"
#include "dialogs/page_list_window.h"
#include "dialogs/property_window.h"
#include "dialogs/shared_text_window.h"
#include "dialogs/skins_window.h"
#include "dialogs/stretch_window.h"
#include "dialogs/text_entry_window.h"
#include "dialogs/window_settings_window.h"
#include "links/converter_window.h"
#include "links/link_editor_window.h"
#include "links/page_filler_window.h"
#include "links/wizard_window.h"
#include "media/converter_path_window.h"
#include "media/format_converter_window.h"
#include "media/small_browser_window.h"
#include "media/song_bar_window.h"
#include "media/viewer_settings_window.h"
#include "platform/error.h"
#include "platform/image.h"
#include "platform/user_prefs.h"
#include "player/main_window.h"
#include "player/play_errors.h"
#include "project/font_keys.h"
#include "project/media_files.h"
#include "project/placement.h"
#include "project/project_keys.h"
#include "project/project_state.h"
#include "project/value_limits.h"
#include "windows/about_window.h"
#include "windows/frame_window.h"
#include "windows/rim_settings_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace WindowSections {
namespace {

// The shortest start time a timer can take: the start window goes at the next turn.
constexpr int kStartTimeAtOnce = 1;
const QString kVisible = QStringLiteral("visible");

// A per-user integer value, when it exists and is an integer.
std::optional<int> prefsInteger(const UserPrefs& prefs, const QString& name) {
  // The caller must have opened the key. A value of another type throws on reading and ends up as
  // nullopt, so callers treat it like a missing one.
  try {
    if (prefs.ValueExists(name)) return prefs.ReadInteger(name);
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// The key name also picks the limit: "width" is bounded by the desktop's width, another key by its
// height. On a desktop 1920 wide, a `width` of 3000 gives 1920 and one of -5 gives 0.
int windowSize(const ProjectKeys& keys, const QString& s, const char* key, int def) {
  const int v = keys.integer(s, QLatin1String(key), def);
  return QLatin1String(key) == QLatin1String("width") ? ValueLimits::windowWidth(v) : ValueLimits::windowHeight(v);
}
int windowCoord(const ProjectKeys& keys, const QString& s, const char* key, int def) {
  return ValueLimits::coord(keys.integer(s, QLatin1String(key), def));
}


// How a dialog's or the end window's picture is shown once its section is applied.
PictureLayout windowPictureLayout(const ProjectKeys& keys, const QString& s, const Image* image) {
  // The image's own layout is the base; `proportional` is taken from the section because the image
  // itself receives that setting only after its picture is loaded.
  PictureLayout l = image->layout();
  l.proportional = keys.flag(s, QStringLiteral("proportional"), false);
  return l;
}
PictureLayout endPictureLayout(const ProjectKeys& keys, const Image* image) {
  const QString s = QStringLiteral("form5");
  PictureLayout l = windowPictureLayout(keys, s, image);
  // applyEndWindow turns auto size on after loading, so the layout has to say so in advance for
  // the decode to match.
  if (keys.text(s, QStringLiteral("align")) == QLatin1String("auto")) l.autoSize = true;
  return l;
}

// The client size a window takes from its section's `height` and `width`
// when its align is one of `sized`, else nothing (it keeps its size).
std::optional<QSize> sectionClientSize(const ProjectKeys& keys, const QString& s, const Form* w,
                                       std::initializer_list<const char*> sized, int defHeight,
                                       int defWidth) {
  // The align value must equal one of the names exactly; an align that does not size the window
  // must not predict a size here.
  const QString align = keys.text(s, QStringLiteral("align"));
  if (std::none_of(sized.begin(), sized.end(), [&](const char* a) { return align == QLatin1String(a); }))
    return std::nullopt;
  // The section gives outer sizes, so the frame's share is taken off. With Width() 816 and width()
  // 800 the frame is 16, and a section width of 640 leaves a client width of 624. A window smaller
  // than its frame gives 0, not a negative size.
  return QSize(qMax(0, windowSize(keys, s, "width", defWidth) - (w->Width() - w->width())),
               qMax(0, windowSize(keys, s, "height", defHeight) - (w->Height() - w->height())));
}

// A picture listed before its section sizes its window: one that fills the
// window is decoded for the size the window is about to take.
PictureLayout listedLayout(PictureLayout l, const Form* w, const Image* image, std::optional<QSize> client) {
  // An image that is not client aligned, or sits in some inner panel, does not follow the window's
  // size and keeps the box it has. The margins come off because the aligned image gets only the
  // area inside them.
  if (client && image->align() == Align::Client && image->parentWidget() == w) {
    const QMargins m = w->contentsMargins();
    l.box = QSize(qMax(0, client->width() - m.left() - m.right()),
                  qMax(0, client->height() - m.top() - m.bottom()));
  }
  return l;
}

// Whether [form14] / [form15] loads its picture.
bool dialogLoadsPicture(const ProjectKeys& keys, const QString& s, bool hasPictureFlag) {
  // [form14] has no `picture` switch and loads regardless; [form15] loads only on exactly "true".
  // The listing and the applying both ask here, so that they agree.
  return !hasPictureFlag || keys.text(s, QStringLiteral("picture")) == QLatin1String("true");
}

// [form14] / [form15]: alnone, auto1, auto2, then picture, proportional, colour.
void applyAlbumDialog(const ProjectKeys& keys, const QString& s, Form* w, Image* image,
                      bool hasPictureFlag) {
  const QString align = keys.text(s, QStringLiteral("align"));
  if (align == QLatin1String("alnone")) {
    // Placed off every screen (an album made on a larger one), it stays where it was.
    const QPoint was = w->pos();
    // `top` and `left` are offsets from the main window: with Form3 at 100, a `top` of -20 puts
    // the dialog at 80. KeepOnScreens comes after the size is set, since whether a window is on a
    // screen depends on its whole rectangle.
    w->SetTop(ValueLimits::coordFrom(Form3->Top(), keys.integer(s, QStringLiteral("top"), 0)));
    w->SetLeft(ValueLimits::coordFrom(Form3->Left(), keys.integer(s, QStringLiteral("left"), 0)));
    w->SetHeight(windowSize(keys, s, "height", 0));
    w->SetWidth(windowSize(keys, s, "width", 0));
    KeepOnScreens(w, was);
  } else if (align == QLatin1String("auto1")) {
    // The size goes first because centring is worked out from it.
    w->SetHeight(windowSize(keys, s, "height", 0));
    w->SetWidth(windowSize(keys, s, "width", 0));
    CentreOverMainWindow(w);
  } else if (align == QLatin1String("auto2")) {
    const QSize screen = ScreenSizeFromLabels();
    // The screen size is also written to the shared ScreenWidth and ScreenHeight, so this align
    // value changes state outside the dialog.
    ScreenWidth = screen.width();
    ScreenHeight = screen.height();
    w->SetHeight(windowSize(keys, s, "height", 0));
    w->SetWidth(windowSize(keys, s, "width", 0));
    CentreOnScreen(w);
  }
  // With the switch there are three outcomes: "false" empties the image, "true" loads `picline`,
  // and anything else leaves the present picture. Without it `picline` is loaded each time.
  const QString picture = hasPictureFlag ? keys.text(s, QStringLiteral("picture")) : QString();
  if (hasPictureFlag && picture == QLatin1String("false")) {
    image->clearPicture();
  } else if (dialogLoadsPicture(keys, s, hasPictureFlag)) {
    // The layout passed here is built the same way as in the listing, apart from the box: by now
    // the window already has its size. A failed load does not show the image.
    if (MediaFiles::loadPicture(image, keys.text(s, QStringLiteral("picline")),
                                windowPictureLayout(keys, s, image)))
      image->show();
  }
  image->setProportional(keys.flag(s, QStringLiteral("proportional"), false));
  w->SetColor(keys.integer(s, QStringLiteral("color"), 0));
}

}  // namespace

// Uses the same `visible` guard as applyPicshell, so no picture is listed for a panel that will
// not be applied.
void listPicshell(const ProjectKeys& keys, PictureDecodes& decodes) {
  if (keys.isTrue(QStringLiteral("picshell"), kVisible))
    decodes.addPicture(MediaFiles::existing(keys.text(QStringLiteral("picshell"), QStringLiteral("picture"))),
                       Form3->Image64->layout());
}

void listWindowPictures(const ProjectKeys& keys, PictureDecodes& decodes) {
  // The path is looked up through MediaFiles::existing before it is listed, with the layout that
  // the caller worked out for the finished window.
  const auto add = [&](const QString& s, const char* key, const PictureLayout& layout) {
    decodes.addPicture(MediaFiles::existing(keys.text(s, QLatin1String(key))), layout);
  };
  const auto dialog = [&](const QString& s, const Form* w, const Image* image) {
    return listedLayout(windowPictureLayout(keys, s, image), w, image,
                        sectionClientSize(keys, s, w, {"alnone", "auto1", "auto2"}, 0, 0));
  };
  // The picture is named in [move] but its use is decided by [rimform], as in applyRimWindow. The
  // window takes its size from the picture, so no client size is predicted.
  if (Form29 && keys.text(QStringLiteral("rimform"), kVisible, QStringLiteral("false")) == QLatin1String("true"))
    add("move", "pic0", Form29->Image1->layout());
  // Only "alnone" sets the end window's size from the section. The defaults 600 and 800 must equal
  // those in applyEndWindow, or the picture would be decoded for a size the window does not take.
  if (Form13)
    add("form5", "picline",
        listedLayout(endPictureLayout(keys, Form13->Image1), Form13, Form13->Image1,
                     sectionClientSize(keys, "form5", Form13, {"alnone"}, 600, 800)));
  if (Form15 && dialogLoadsPicture(keys, "form15", true))
    add("form15", "picline", dialog("form15", Form15, Form15->Image1));
  if (Form14) add("form14", "picline", dialog("form14", Form14, Form14->Image1));
}

// The panel is shown last, once its place, frames, colours and picture are set, so it does not
// appear half applied. A section without exactly "true" changes nothing and does not hide the
// panel.
void applyPicshell(const ProjectKeys& keys) {
  const QString s = QStringLiteral("picshell");
  if (!keys.isTrue(s, kVisible)) return;
  TForm3* f = Form3;
  f->Panel1->setTop(ValueLimits::coord(keys.integer(s, QStringLiteral("top"), 0)));
  f->Panel1->setLeft(ValueLimits::coord(keys.integer(s, QStringLiteral("left"), 0)));
  f->Panel1->setHeight(ValueLimits::size(keys.integer(s, QStringLiteral("height"), 41)));
  f->Panel1->setWidth(ValueLimits::size(keys.integer(s, QStringLiteral("width"), 84)));
  f->Shape8->setPenWidth(ValueLimits::penWidth(keys.integer(s, QStringLiteral("pen1"), 0)));
  f->Shape7->setPenWidth(ValueLimits::penWidth(keys.integer(s, QStringLiteral("pen2"), 0)));
  f->Shape8->setPenColor(keys.integer(s, QStringLiteral("color1"), 0));
  f->Shape7->setPenColor(keys.integer(s, QStringLiteral("color2"), 0));
  f->Panel1->setColor(keys.integer(s, QStringLiteral("color"), 0));
  MediaFiles::loadPicture(f->Image64, keys.text(s, QStringLiteral("picture")));
  f->Panel1->show();
}

void applyMemo(const ProjectKeys& keys) {
  const QString s = QStringLiteral("memo");
  if (!keys.isTrue(s, kVisible)) return;
  Memo* m = Form3->Memo1;
  // A missing key counts as "bssingle"; another value, even one differing only in case, removes
  // the border.
  m->setBorderStyle(keys.text(s, QStringLiteral("BorderStyle"), QStringLiteral("bssingle")) ==
                            QLatin1String("bssingle")
                        ? Memo::BorderSingle
                        : Memo::BorderNone);
  m->setCtl3D(keys.flag(s, QStringLiteral("ctl3d"), true));
  m->setColor(keys.integer(s, QStringLiteral("color"), 0));
  m->setHeight(ValueLimits::size(keys.integer(s, QStringLiteral("height"), 25)));
  m->setWidth(ValueLimits::size(keys.integer(s, QStringLiteral("width"), 161)));
  m->setTop(ValueLimits::coord(keys.integer(s, QStringLiteral("top"), 0)));
  m->setLeft(ValueLimits::coord(keys.integer(s, QStringLiteral("left"), 0)));

  // A missing key means left, but an unknown word matches no branch and keeps the present
  // alignment. The bevel and scroll bar tables below treat unknown words the same way.
  const QString alignment = keys.text(s, QStringLiteral("Alignment"), QStringLiteral("left"));
  if (alignment == QLatin1String("left")) m->setAlignment(Memo::LeftJustify);
  else if (alignment == QLatin1String("center")) m->setAlignment(Memo::Center);
  else if (alignment == QLatin1String("right")) m->setAlignment(Memo::RightJustify);

  static const struct { const char* name; Memo::BevelKind kind; } kBevels[] = {
      {"Flat", Memo::BevelFlat}, {"None", Memo::BevelNone}, {"Soft", Memo::BevelSoft},
      {"Tile", Memo::BevelTile}};
  const QString bevel = keys.text(s, QStringLiteral("Bevelkind"), QStringLiteral("Flat"));
  for (const auto& b : kBevels)
    if (bevel == QLatin1String(b.name)) m->setBevelKind(b.kind);

  static const struct { const char* name; Memo::ScrollBars bars; } kBars[] = {
      {"Both", Memo::ScrollBoth}, {"Horizontal", Memo::ScrollHorizontal},
      {"None", Memo::ScrollNone}, {"Vertical", Memo::ScrollVertical}};
  const QString bars = keys.text(s, QStringLiteral("ScrollBars"), QStringLiteral("Both"));
  for (const auto& b : kBars)
    if (bars == QLatin1String(b.name)) m->setScrollBars(b.bars);

  // Both font steps change one copy, starting from the font the memo has, and it is handed back
  // once. Properties the section does not touch therefore survive.
  VclFont font = m->fontProps();
  FontKeys::addStyles(keys, s, font);
  FontKeys::applyValues(keys, s, font);
  m->setFontProps(font);
  m->show();
}

// The two colours are independent: when one is missing or has the wrong type, its control keeps
// its colour and the other is still applied. If the key cannot be opened both stay.
void applyDesignerColours() {
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  if (Form6) {
    if (auto c = prefsInteger(prefs, QStringLiteral("color")); c && Form6->Memo1)
      Form6->Memo1->setColor(*c);
    if (auto c = prefsInteger(prefs, QStringLiteral("color2")); c && Form6->Label1)
      Form6->Label1->setColor(*c);
  }
  prefs.CloseKey();
}

// Form13, Form14, Form15 and Form29 are not listed, as their own sections or the main window
// decide their places. Adding one here would make its position depend on which routine runs last.
void centreDialogs() {
  Form* const windows[] = {Form4,  Form5,  Form8,  Form9,  Form10, Form11, Form12,
                           Form16, Form17, Form18, Form19, Form20, Form21, Form23,
                           Form24, Form25, Form26, Form28, Form30, Form31, Form32,
                           Form33, Form34, Form36, Form37, Form40, Form47, Form48};
  for (Form* w : windows) CentreOnScreen(w, w == Form18 ? 30 : 0);
}

void applySmallBrowser(const ProjectKeys& keys) {
  if (!Form22) return;
  const QString s = QStringLiteral("form22");
  Form22->SetWidth(windowSize(keys, s, "width", 138));
  Form22->SetHeight(windowSize(keys, s, "height", 150));
  // Aligning to the client area stretches the image over the window just sized; switching to None
  // then releases it from following later resizes. The window must have its new size before this.
  if (Form22->Image1) {
    Form22->Image1->setAlign(Align::Client);
    Form22->Image1->setAlign(Align::None);
  }
}

void applyMainWindowAuto(const ProjectKeys& keys) {
  const QString s = QStringLiteral("form3");
  if (keys.text(s, QStringLiteral("align")) != QLatin1String("auto")) return;
  TForm3* f = Form3;
  const bool play = keys.keep(QStringLiteral("true")) == QLatin1String("true");
  const int height = windowSize(keys, s, "height", 480), width = windowSize(keys, s, "width", 640);
  // Both values must be positive: a height of 480 with a width of 0 changes neither.
  if (height > 0 && width > 0) {  // a window of no size could not be seen: it keeps its own
    f->SetHeight(height);
    f->SetWidth(width);
  }
  // Remembered positions are used only in play mode with `checkbox4` set; in every other case the
  // window is centred and the per-user key is not opened.
  if (!play || !keys.flag(QStringLiteral("form25"), QStringLiteral("checkbox4"), false)) {
    CentreOnScreen(f);
    return;
  }
  // Taken after the resize, because the centred position depends on the final size. Each
  // coordinate falls back to it separately: a stored left of 50 without a stored top gives 50 and
  // the centred y.
  const QPoint centred = CentredOnScreen(f->Width(), f->Height());
  UserPrefs prefs;
  const bool opened = prefs.OpenKey();
  // Without the per-user key the window keeps its Left.
  if (opened) {
    const auto left = prefsInteger(prefs, QStringLiteral("Form3.left"));
    f->SetLeft(left ? ValueLimits::coord(*left) : centred.x());
  }
  const auto top = opened ? prefsInteger(prefs, QStringLiteral("Form3.top")) : std::nullopt;
  // Unlike Left, Top is set even when the key did not open, and is then the centred one.
  f->SetTop(top ? ValueLimits::coord(*top) : centred.y());
  if (opened) prefs.CloseKey();
}

void applyRimWindow(const ProjectKeys& keys) {
  if (keys.text(QStringLiteral("rimform"), kVisible, QStringLiteral("false")) !=
      QLatin1String("true"))
    return;
  const QString s = QStringLiteral("move");
  // The offsets are shared state and are stored before the window is checked, so they are current
  // even when there is no rim window. With Form3 at 100, a `move0.top` of -20 puts the rim at 80.
  RimOffsetTop = ValueLimits::coord(keys.integer(s, QStringLiteral("move0.top"), 0));
  RimOffsetLeft = ValueLimits::coord(keys.integer(s, QStringLiteral("move0.left"), 0));
  if (!Form29) return;
  Form29->SetTop(ValueLimits::coord(Form3->Top() + RimOffsetTop));
  Form29->SetLeft(ValueLimits::coord(Form3->Left() + RimOffsetLeft));
  MediaFiles::loadPicture(Form29->Image1, keys.text(s, QStringLiteral("pic0")));
  // The window takes its picture's size and shape; a picture a slow disk
  // holds up does so when it comes.
  const auto fit = [] {
    // Without any picture the window would be an empty square of no size.
    if (!Form29 || !Form29->Image1->hasPicture()) return;
    // This may run long after the routine has returned, so it captures nothing and looks at the
    // global windows again. The size has to be set before Button1Click, and the rim is shown only
    // beside a visible main window.
    const QSize size = Form29->Image1->pictureSize();
    Form29->SetHeight(ValueLimits::windowHeight(size.height()));
    Form29->SetWidth(ValueLimits::windowWidth(size.width()));
    Form29->Button1Click();
    if (Form3 && Form3->isVisible()) {
      Form29->Edit1->setText(QString());
      Form29->Show();
    }
  };
  // A true result means the pending load will call fit itself; calling it here only on false keeps
  // it from running before the picture is there.
  if (!Form29->Image1->afterPendingLoad(fit)) fit();
}

void applyEndWindow(const ProjectKeys& keys) {
  if (!Form13) return;
  const QString s = QStringLiteral("form5");
  Form13->SetColor(keys.integer(s, QStringLiteral("color"), 0));
  const QString align = keys.text(s, QStringLiteral("align"));
  if (align == QLatin1String("alclient")) {
    // Only the maximized bit is changed, so other window states survive. The "alnone" branch
    // clears the same bit first, as a maximized window would not take the section's place and
    // size.
    Form13->setWindowState(Form13->windowState() | Qt::WindowMaximized);
  } else if (align == QLatin1String("alnone")) {
    Form13->setWindowState(Form13->windowState() & ~Qt::WindowMaximized);
    // Placed off every screen (an album made on a larger one), it stays where it was.
    const QPoint was = Form13->pos();
    Form13->SetTop(windowCoord(keys, s, "top", 0));
    Form13->SetLeft(windowCoord(keys, s, "left", 0));
    Form13->SetHeight(windowSize(keys, s, "height", 600));
    Form13->SetWidth(windowSize(keys, s, "width", 800));
    KeepOnScreens(Form13, was);
  }
  Image* image = Form13->Image1;
  const QString picline = keys.text(s, QStringLiteral("picline"));
  // A missing file skips the whole block, so the image keeps its picture, visibility and
  // proportional setting. Those last two change only after a successful load.
  if (!MediaFiles::existing(picline).isEmpty()) {
    const bool proportional = keys.flag(s, QStringLiteral("proportional"), false);
    if (MediaFiles::loadPicture(image, picline, endPictureLayout(keys, image))) {
      image->setProportional(proportional);
      image->show();
    }
  }
  // This runs whether or not a picture was loaded. The image leaves its alignment first, since an
  // aligned image takes its size from the window while here the window takes its size from the
  // image.
  if (align == QLatin1String("auto")) {
    image->setAlign(Align::None);
    image->setAutoSize(true);
    image->move(0, 0);
    // The window takes its picture's size, centred; a picture a slow disk
    // holds up gives it when it comes.
    const auto fit = [image] {
      Form13->SetClientWidth(ValueLimits::windowWidth(image->width()));
      Form13->SetClientHeight(ValueLimits::windowHeight(image->height()));
      CentreOnScreen(Form13, image->width(), image->height());
    };
    // Fits at once to what the image holds now, and again when a delayed picture arrives. Running
    // twice does no harm, as each run sets the sizes and centring anew.
    fit();
    image->afterPendingLoad(fit);
  }
}

void applySettingsWindow(const ProjectKeys& keys) {
  // The final true says that [form15] has a `picture` switch; applyAboutWindow passes false, so
  // its picture loads without one.
  if (Form15) applyAlbumDialog(keys, QStringLiteral("form15"), Form15, Form15->Image1, true);
}

void applyAboutWindow(const ProjectKeys& keys) {
  if (Form14) applyAlbumDialog(keys, QStringLiteral("form14"), Form14, Form14->Image1, false);
}

void loadBeginText() {
  if (!Form1 || !Form1->Edit4) return;
  const QString base = Form1->Edit4->text();
  const QString stored = QStringLiteral("\\data\\begin.txt");
  // Without the file the text box keeps its text. A file that exists but cannot be read is
  // reported, and loading goes on with the next step.
  if (!AlbumPath::fileExists(base, stored)) return;
  try {
    Form3->Memo1->loadFromFile(AlbumPath::resolve(base, stored));
  } catch (const Error& e) {
    PlayErrors::say(e.message());
  }
}

void applyTransparency(const ProjectKeys& keys) {
  if (keys.keep() != QLatin1String("true")) return;
  // A missing key gives 255, which is opaque. From 255 up blending is switched off altogether;
  // below that the low eight bits are used, so 128 stays 128 and -56 becomes 200.
  const int value = keys.integer(QStringLiteral("form25"), QStringLiteral("checkbox5"), 255);
  Form* const windows[] = {Form1, Form2, Form3, Form13, Form14, Form15};
  for (Form* w : windows) {
    if (!w) continue;
    if (value >= 255) {
      w->SetAlphaBlend(false);
    } else {
      w->SetAlphaBlend(true);
      w->SetAlphaBlendValue(value & 0xFF);
    }
  }
}

void applyStartTime(const ProjectKeys& keys) {
  // Outside play mode the timer keeps the interval it has. In play mode 2500 is used as it is, a
  // missing key gives 3000 and -5 gives 1.
  if (keys.keep() != QLatin1String("true")) return;
  if (!Form1 || !Form1->Timer1) return;
  // A start time of 0 or less ends at once: a timer of 0 would never fire and
  // the album would never open.
  const int time = keys.integer(QStringLiteral("form1"), QStringLiteral("timer1"), 3000);
  Form1->Timer1->setInterval(time > 0 ? time : kStartTimeAtOnce);
}

}  // namespace WindowSections
