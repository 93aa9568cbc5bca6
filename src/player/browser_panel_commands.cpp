// The embedded picture browser answering the mouse (the press on the picture:
// open, viewer or magnifier; design-time dragging of the panel) and the
// commands of its popup menu PopupMenu8.
#include <QAction>

#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "dialogs/browser_settings_window.h"
#include "editing/editing_state.h"
#include "editing/import_check.h"
#include "media/small_browser_window.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "player/cursor_confinement.h"
#include "player/design_drag.h"
#include "player/main_window.h"
#include "player/picture_browser.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/popup_menus.h"
#include "player/project_ini.h"
#include "windows/rim_window.h"

namespace {
const QString kSection = QStringLiteral("picshell");
// Stored in the project in this form, with backslashes; it goes through Playback::mediaPath before
// a file is loaded.
const QString kDefaultBackground = QStringLiteral("\\DATA\\pic\\picshell.jpg");

// Links on: the file opens through the shell; off: the browser loads it again
// and hands it to the viewer.
void linkTest(TForm3& form) {
  if (Playback::settingsToggleOn("SpeedButton39", "lines")) {
    if (form.Edit6) Services::shell().openFile(form.Edit6->text());
    return;
  }
  if (form.Button10) form.Button10->setCaption(QString());
  form.Button8Click();
}

void drawMagnifier() {
  if (Form22 && Form22->Image1) {
    Form22->Image1->setAutoSize(true);
    Form22->Image1->show();
  }
}
}  // namespace

// Confines the pointer to the visible part of the picture, then acts by button. A right press
// follows the link at once; another press shows the magnifier when "small" is "true", and follows
// the link otherwise. Except after a right press, the confinement lasts until Shape7MouseUp.
void TForm3::Shape7MouseDown(Qt::MouseButton button, int x, int y) {
  (void)x;
  (void)y;
  CursorConfinement& cursor = CursorConfinement::instance();
  const QRect clip = PictureBrowser::clipRect(*this);
  // With a null clip the pointer stays free and Image65 keeps its place.
  if (!clip.isNull()) {
    if (Image65) Image65->setBounds(clip.x(), clip.y(), qMax(0, clip.width()), qMax(0, clip.height()));
    cursor.confine(QRect(mapToGlobal(clip.topLeft()), clip.size()));
  }
  if (button == Qt::RightButton) {
    PopupMenus::setAutoPopup("Tform27", "PopupMenu1", false);
    // A right press ends the confinement itself, before linkTest opens anything, instead of
    // leaving it to the release of the button.
    cursor.release();
    linkTest(*this);
    return;
  }
  if (projectIni().ReadString(kSection, "small", "false") == QLatin1String("true") && Form22) {
    cursor.hideCursor();
    // Must be set before Show(), so that the magnifier appears without taking the focus from this
    // window.
    Form22->setAttribute(Qt::WA_ShowWithoutActivating);
    Form22->Show();
    drawMagnifier();
    return;
  }
  linkTest(*this);
}

void TForm3::Shape7MouseMove(int x, int y) {
  if (!Form22 || !Form22->Image1 || !Panel1 || !Shape7) return;
  // Scales from the shown picture to its natural size; the test avoids a division by zero before a
  // picture has been measured.
  const double s = BrowserShownExtent > 0 ? double(BrowserNaturalExtent) / BrowserShownExtent : 1.0;
  const int w = Form22->Width();
  const int h = Form22->Height();
  // Shifts the picture so that the point under the pointer lies in the middle of the magnifier.
  // With s = 2, x = 100 and w = 138 the offset is -(200 - 69) = -131, which puts picture column
  // 200 at window column 69.
  Form22->Image1->move(-roundHalfEven(s * x - w / 2.0), -roundHalfEven(s * y - h / 2.0));
  const QPoint origin = mapToGlobal(QPoint(0, 0));  // the client area on the screen
  // Centres the window on the pointer by adding up the offsets of form, panel and shape: x = 100
  // and w = 138 put its left edge 31 to the right of the shape's. This also runs while the window
  // is hidden.
  Form22->SetLeft(origin.x() + Panel1->left() + Shape7->left() + x - roundHalfEven(w / 2.0));
  Form22->SetTop(origin.y() + Panel1->top() + Shape7->top() + y - roundHalfEven(h / 2.0));
  if (Form22->isVisible()) drawMagnifier();
}

void TForm3::Shape7MouseUp() {
  CursorConfinement::instance().release();
  if (Form22) Form22->Close();
}

void TForm3::Panel1MouseDown(int x, int y) { DesignDrag::press(x, y); }

void TForm3::Panel1MouseMove(bool leftDown, int x, int y) {
  DesignDrag::move(Panel1, kSection, N72 && N72->isChecked(), leftDown, x, y);
}

// A release on the panel's own border stores the place without a backup.
void TForm3::Panel1MouseUp() { DesignDrag::release(Panel1, kSection, false); }

void TForm3::Image63MouseDown(int x, int y) { DesignDrag::press(x, y); }

void TForm3::Image63MouseMove(bool leftDown, int x, int y) {
  // The menu marks below are refreshed from the project only when DesignDrag::move returns true.
  if (!DesignDrag::move(Panel1, kSection, N72 && N72->isChecked(), leftDown, x, y)) return;
  const IniFile& project = projectIni();
  if (N77) N77->setChecked(project.ReadString(kSection, "picture", "false") != kDefaultBackground);
  if (N75) N75->setChecked(project.ReadString(kSection, "small", "false") != QLatin1String("false"));
}

// Unlike a release on the panel's border, this one passes on whether N72 is checked.
void TForm3::Image63MouseUp() { DesignDrag::release(Panel1, kSection, N72 && N72->isChecked()); }

// Fills the settings window with the panel's present values. The order of the fields is height,
// width, top, left.
void TForm3::N74Click() {
  if (!Form23 || !Panel1) return;
  const IniFile& project = projectIni();
  Form23->Edit1->setText(QString::number(Panel1->height()));
  Form23->Edit2->setText(QString::number(Panel1->width()));
  Form23->Edit3->setText(QString::number(Panel1->top()));
  Form23->Edit4->setText(QString::number(Panel1->left()));
  Form23->Edit5->setText(QString::number(Shape8 ? Shape8->penWidth() : 1));
  Form23->Edit6->setText(QString::number(Shape7 ? Shape7->penWidth() : 1));
  // The magnifier's size comes from the project, not from Form22 itself; 150 and 138 apply when no
  // size is stored.
  Form23->Edit7->setText(QString::number(project.ReadInteger("form22", "height", 150)));
  Form23->Edit8->setText(QString::number(project.ReadInteger("form22", "width", 138)));
  Form23->Shape1->setBrushColor(Shape8 ? Shape8->penColor() : 0);
  Form23->Shape2->setBrushColor(Shape7 ? Shape7->penColor() : 0);
  Form23->Shape3->setBrushColor(Panel1->color());
  if (Form6) Form6->hide();
  // The main window and Form29 are disabled before Form23 shows, and this method does not enable
  // them again.
  setEnabled(false);
  if (Form29) Form29->setEnabled(false);
  if (Form7) Form7->hide();
  Form23->Show();
}

// The undo backup is taken just before the first write; a command that ends
// up writing nothing (another control selected, a cancelled dialog whose
// picture is still there) keeps the previous undo point.
void TForm3::N75Click() {
  // The menu command applies only while this panel is the selected control.
  if (CurrentControlSection != kSection) return;
  UndoBackup::take();
  writableProject().WriteString(kSection, "small", N75 && N75->isChecked() ? "true" : "false");
}

// Unchecked, it puts the default background back. Checked, it lets the user pick a file, imports
// it through Button9Click, then reads the project again and falls back to the default when the
// stored picture does not exist.
void TForm3::N77Click() {
  if (Edit10) Edit10->setText(QStringLiteral("picture"));
  // A cancelled dialog never imports an earlier choice.
  struct ClearPick {
    // A destructor does the clearing, so it happens on each way out of the method, the early
    // returns included.
    ~ClearPick() { PickedFileName.clear(); }
  } clearPick;
  if (CurrentControlSection != kSection) return;
  // take() can be reached more than once below, before Button9Click and again in writeDefault;
  // this scope spans them all.
  UndoBackup::Scope command;
  IniFile& project = writableProject();
  auto writeDefault = [&project] {
    UndoBackup::take();
    project.WriteString(kSection, "picture", kDefaultBackground);
  };
  if (!(N77 && N77->isChecked())) {
    writeDefault();
    return;
  }
  PickedFileName = Services::pickers().openFile(
      QString(), Playback::programFolder(), QStringLiteral("Picture files(*.jpg *.bmp)|*.jpg;*.bmp|All files(*.*)|*.*"));
  if (!PickedFileName.isEmpty()) {
    ChosenFileRelative = PickedFileName.mid(BaseFolderLength);
    // The section goes into Edit9 and the key is already in Edit10; both must be set before
    // Button9Click runs.
    if (Edit9) Edit9->setText(kSection);
    UndoBackup::take();
    Button9Click();
  }
  // After an import this is the new value, after a cancelled dialog the earlier one, so cancelling
  // keeps a picture whose file still exists.
  const QString stored = project.ReadString(kSection, "picture", QString());
  if (Playback::mediaExists(stored)) {
    if (Image64) Image64->loadFromFile(Playback::mediaPath(stored));
  } else {
    writeDefault();
  }
  if (project.ReadString(kSection, "picture", QString()).isEmpty()) writeDefault();
}

// Resets the panel's whole section to its defaults and hides the panel. The single backup comes
// before the first write, so it holds the state before all of them.
void TForm3::N79Click() {
  update();
  UndoBackup::take();
  IniFile& project = writableProject();
  const struct {
    const char* key;
    int value;
  } numbers[] = {{"height", 280}, {"width", 280}, {"color1", 0},  {"color2", 0},
                 {"color", -2147483633}, {"pen1", 1}, {"pen2", 1}};
  // These numbers go to the project only; the widgets on the form are not resized or recoloured
  // here.
  for (const auto& n : numbers) project.WriteInteger(kSection, n.key, n.value);
  project.WriteString(kSection, "visible", "false");
  project.WriteString(kSection, "picture", kDefaultBackground);
  if (Playback::mediaExists(kDefaultBackground) && Image64)
    Playback::loadPictureReported(Image64, Playback::mediaPath(kDefaultBackground));
  project.WriteString(kSection, "small", "false");
  // The casts give the list one element type, which the loop needs because the pointers have
  // different classes. Hiding them matches the "visible" value just stored.
  for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Image62), static_cast<QWidget*>(Shape7)})
    if (w) w->hide();
}
