/*
 * Turns the mouse events of Image38 and the clicks of its menu into changes of the live picture
 * and of its project section. A design-time move makes that section current and loads the item
 * marks; the commands then test the section and read the marks as the wanted state. The commands
 * for size, scaling, cursor, transparency and alignment change the picture first and store the
 * result afterwards, so the stored geometry is the one that came out. A local Writes object ties
 * the several writes of one command together for undo.
 */
#include "player/title_bar_picture.h"

#include <QAction>
#include <QMenu>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "dialogs/property_window.h"
#include "editing/editing_state.h"
#include "editing/focus_outline.h"
#include "editing/import_check.h"
#include "editing/menu_items.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/design_drag.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "player/window_drag.h"
#include "windows/rim_window.h"

namespace TitleBarPicture {

namespace {

const QString kSectionName = QString::fromLatin1(kSection);

bool isCurrent() { return CurrentControlSection == kSectionName; }

void setChecked(QAction* item, bool on) {
  if (item) item->setChecked(on);
}

// The stock picture from the program folder, when it is there.
void loadStockPicture(Image* picture) {
  // A missing file leaves the picture showing what it had. Both callers store the stock name
  // before they call, so the project names it even then.
  const QString folder = Playback::programFolder();
  const QString stock = QString::fromLatin1(kStockPicture);
  if (AlbumPath::fileExists(folder, stock))
    Playback::loadPictureReportedOnce(picture, AlbumPath::resolve(folder, stock));
}

// One command's writes: the undo backup just before the first of them.
class Writes {
 public:
  IniFile& operator()() {
    UndoBackup::take();
    return writableProject();
  }
  // Stores the picture's current bounds, so call it after the property change that may alter them.
  void geometry(const Image* picture) {
    IniFile& ini = (*this)();
    ini.WriteInteger(kSectionName, "top", picture->top());
    ini.WriteInteger(kSectionName, "left", picture->left());
    ini.WriteInteger(kSectionName, "height", picture->height());
    ini.WriteInteger(kSectionName, "width", picture->width());
  }

 private:
  // take() runs again on each use of operator(), and this member spans those calls so that they
  // belong to one undo step. The Writes object must therefore be a local of the command and live
  // until its last write.
  UndoBackup::Scope scope_;
};

}  // namespace

void makeMenu(TForm3& form) {
  // The menu pointer doubles as the mark that the work is done, so a second call adds no second
  // set of items.
  if (form.PopupMenu5) return;
  auto* menu = new QMenu(&form);
  menu->setObjectName(QStringLiteral("PopupMenu5"));
  form.PopupMenu5 = menu;
  auto add = [&](const char* name, const char* caption, bool autoCheck) {
    QAction* item = MenuItems::ensure(&form, name, QString::fromUtf8(caption), autoCheck);
    menu->addAction(item);
    return item;
  };
  // The last argument is true for the items whose tick the handlers read, and false for N46 and
  // N53, which just run.
  form.N44 = add("N44", "移动", true);
  menu->addSeparator();
  form.N55 = add("N55", "加入图像", true);
  form.N46 = add("N46", "一般设置", false);
  menu->addSeparator();
  form.N47 = add("N47", "最上方", true);
  form.N48 = add("N48", "自动大小", true);
  form.N49 = add("N49", "自动缩放", true);
  form.N50 = add("N50", "移动形鼠标", true);
  form.N51 = add("N51", "透明", true);
  menu->addSeparator();
  form.N53 = add("N53", "删除", false);
}

}  // namespace TitleBarPicture

using namespace TitleBarPicture;

void TForm3::Image38MouseDown(int x, int y) {
  DesignDrag::press(x, y);
  // Both kinds of drag are armed because the press does not look at the mode; the move picks one.
  // The window drag gets global coordinates, since the picture travels with the window and its own
  // coordinates would shift under the mouse.
  WindowDrag::press(WindowDrag::globalOf(Image38, x, y));
}

void TForm3::Image38MouseMove(Qt::MouseButtons buttons, int x, int y) {
  if (!Image38) return;
  const bool left = buttons.testFlag(Qt::LeftButton);
  const IniFile& ini = projectIni();
  // This branch returns before the design part, so a move during play changes neither the current
  // section nor the marks.
  if (Playback::keep() == QLatin1String("true")) {
    if (!left) return;
    WindowDrag::Followers windows;
    windows.main = true;
    windows.rim = ini.ReadBool("rimform", "go", false);
    windows.about = ini.ReadBool("form14", "wecango", false);
    windows.settings = ini.ReadBool("form15", "wecango", false);
    WindowDrag::follow(WindowDrag::globalOf(Image38, x, y), windows);
    return;
  }
  if (N44 && N44->isChecked() && left) {
    // The coordinates are relative to the picture, so adding the distance from the press point
    // keeps the grabbed point under the mouse: pressed at 10, now at 13, Left 40 becomes 43.
    Image38->setLeft(Image38->left() + x - DragStartX);
    Image38->setTop(Image38->top() + y - DragStartY);
  }
  CurrentControlSection = kSectionName;
  // N50Click sets these same two numbers; with another cursor number the mark stays as it is.
  if (Image38->cursorNumber() == 0) setChecked(N50, false);
  if (Image38->cursorNumber() == -22) setChecked(N50, true);
  setChecked(N51, Image38->transparent());
  setChecked(N48, Image38->autoSize());
  setChecked(N49, Image38->proportional());
  // A missing key reads as empty, which differs from the stock name, so the item is ticked then
  // too.
  setChecked(N55, ini.ReadString(kSectionName, "picture", QString()) != QLatin1String(kStockPicture));
  setChecked(N47, Image38->align() != Align::None);
}

void TForm3::Image38MouseUp() {
  if (!Image38) return;
  if (DesignDrag::paletteShown()) {
    IniFile& ini = writableProject();
    const struct {
      const char* section;
      const char* key;
      int value;
    } places[] = {{"form3", "top", Top()}, {"form3", "left", Left()},
                  {kSection, "top", Image38->top()}, {kSection, "left", Image38->left()}};
    // Compared before the writes, after which all four values would match. A missing key counts as
    // a change by itself, because its default 0 would look equal to a picture at 0.
    bool changed = false;
    for (const auto& p : places)
      if (!ini.ValueExists(p.section, p.key) || ini.ReadInteger(p.section, p.key, 0) != p.value) changed = true;
    // Storing the place it already had is no change: the undo point stays.
    if (N44 && N44->isChecked() && changed) UndoBackup::take();
    // All four values are written whatever the comparison gave; it decides only about the undo
    // backup.
    for (const auto& p : places) ini.WriteInteger(p.section, p.key, p.value);
  }
  FocusOutline::draw(this, Image38);
}

void TForm3::N48Click() {
  if (!isCurrent() || !Image38) return;
  Writes writes;
  // Set before the geometry is stored, because automatic sizing can change the picture's size and
  // the other order would store the old one.
  Image38->setAutoSize(N48 && N48->isChecked());
  writes.geometry(Image38);
  writes().WriteBool(kSectionName, "autosize", Image38->autoSize());
}

void TForm3::N49Click() {
  if (!isCurrent() || !Image38) return;
  Writes writes;
  Image38->setProportional(N49 && N49->isChecked());
  writes.geometry(Image38);
  writes().WriteBool(kSectionName, "proportional", Image38->proportional());
}

void TForm3::N50Click() {
  if (!isCurrent() || !Image38) return;
  Writes writes;
  Image38->setCursorNumber(N50 && N50->isChecked() ? -22 : 0);
  writes().WriteInteger(kSectionName, "cursor", Image38->cursorNumber());
}

void TForm3::N51Click() {
  if (!isCurrent() || !Image38) return;
  Writes writes;
  Image38->setTransparent(N51 && N51->isChecked());
  writes().WriteBool(kSectionName, "transparent", Image38->transparent());
}

void TForm3::N47Click() {
  if (!isCurrent() || !Image38) return;
  Writes writes;
  const bool top = N47 && N47->isChecked();
  if (top) {
    Image38->setAlign(Align::Top);
  } else {
    // Read before the alignment is dropped and put back after it, so the picture stays where the
    // top alignment had placed it.
    const QRect bounds = Image38->geometry();
    Image38->setAlign(Align::None);
    Image38->setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
  }
  writes.geometry(Image38);
  writes().WriteString(kSectionName, "align", top ? "altop" : "alnone");
}

void TForm3::N55Click() {
  if (Edit10) Edit10->setText(QStringLiteral("picture"));
  // A cancelled dialog never imports an earlier choice.
  struct ClearPick {
    // Runs on each way out, including the early return for another section and an exception, so no
    // picked name is left for a later command.
    ~ClearPick() { PickedFileName.clear(); }
  } clearPick;
  if (!isCurrent() || !Image38) return;
  Writes writes;
  const QString stock = QString::fromLatin1(kStockPicture);
  // Unticking goes back to the stock picture and needs no dialog.
  if (!(N55 && N55->isChecked())) {
    writes().WriteString(kSectionName, "picture", stock);
    loadStockPicture(Image38);
    return;
  }
  PickedFileName = Services::pickers().openFile(
      QString(), Playback::programFolder(), QStringLiteral("Picture files(*.jpg *.bmp)|*.jpg;*.bmp|All files(*.*)|*.*"));
  if (!PickedFileName.isEmpty()) {
    // Cuts the base folder off by length: with a length of 8, "C:\album\a.jpg" becomes "\a.jpg",
    // keeping the leading backslash.
    ChosenFileRelative = PickedFileName.mid(BaseFolderLength);
    if (Edit9) Edit9->setText(kSectionName);
    UndoBackup::take();  // the import check writes the key
    // The call takes no arguments; Edit10 already holds the key name, Edit9 the section and
    // ChosenFileRelative the path.
    Button9Click();
  }
  // Read afresh because the import may have changed the key. This also runs after a cancel, when
  // the picture already stored is loaded again.
  const QString stored = projectIni().ReadString(kSectionName, "picture", QString());
  if (Playback::mediaExists(stored))
    Playback::loadPictureReportedOnce(Image38, Playback::mediaPath(stored));
  else
    writes().WriteString(kSectionName, "picture", stock);
  // Covers an empty name that passed the existence test. If the branch above wrote the stock name,
  // this finds it and does nothing.
  if (projectIni().ReadString(kSectionName, "picture", QString()).isEmpty())
    writes().WriteString(kSectionName, "picture", stock);
}

void TForm3::N46Click() {
  if (!Form4) return;
  // Caption and fields are filled only for the title bar picture, but the dialog opens for other
  // sections too.
  if (isCurrent() && Image38) {
    Form4->SetCaption(QStringLiteral("标题栏设置："));
    Form4->Edit1->setText(QString::number(Image38->height()));
    Form4->Edit2->setText(QString::number(Image38->width()));
    Form4->Edit3->setText(QString::number(Image38->top()));
    Form4->Edit4->setText(QString::number(Image38->left()));
  }
  if (Form4->TabSheet2) Form4->TabSheet2->hide();
  Form4->Show();
  setEnabled(false);
  if (Form29) Form29->setEnabled(false);
  if (Form6) Form6->hide();
  if (Form7) Form7->hide();
}

void TForm3::N53Click() {
  update();
  if (!isCurrent() || !Image38) return;
  Writes writes;
  Image38->hide();
  IniFile& ini = writes();
  ini.WriteInteger(kSectionName, "top", 0);
  ini.WriteInteger(kSectionName, "left", 0);
  ini.WriteInteger(kSectionName, "height", 30);
  ini.WriteInteger(kSectionName, "width", 573);
  ini.WriteString(kSectionName, "picture", QString::fromLatin1(kStockPicture));
  loadStockPicture(Image38);
  ini.WriteString(kSectionName, "visible", "false");
  ini.WriteBool(kSectionName, "autosize", false);
  ini.WriteBool(kSectionName, "transparent", false);
  ini.WriteInteger(kSectionName, "cursor", Image38->cursorNumber());
  ini.WriteBool(kSectionName, "proportional", false);
  ini.WriteString(kSectionName, "align", "alnone");
  // The live picture keeps its place while the project gets 0, 0; the size 573 by 30 is the same
  // in both.
  const QPoint place = Image38->pos();
  Image38->setAlign(Align::None);
  Image38->setProportional(false);
  Image38->setCursorNumber(0);
  Image38->setAutoSize(false);
  Image38->setTransparent(false);
  // Comes after alignment and automatic sizing are off, since either could change the bounds set
  // here.
  Image38->setBounds(place.x(), place.y(), 573, 30);
  // The remaining marks are reloaded from the picture by the next design-time mouse move.
  setChecked(N48, false);
  setChecked(N55, false);
}
