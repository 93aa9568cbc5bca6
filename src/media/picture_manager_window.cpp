/*
 * Builds the picture manager's window and carries out its commands: opening a picture in the
 * viewer, renaming, deleting and showing the helper windows. Showing, activating or re-enabling
 * the window calls Reload, which does its work only while the hidden Edit2 holds text.
 * ManagerSelectedCell decides which name Button1Click opens, with 0 standing for the preview's
 * label. Renaming puts Edit3 in the place of Shape2 and Label13, and EndRenaming restores them
 * before another command goes on. File paths are built from the folder in the hidden Edit1 and the
 * name on a label.
 */
#include "media/picture_manager_window.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <algorithm>

#include "app/start_state.h"
#include "app/start_window.h"
#include "dialogs/about_box_window.h"
#include "media/folder_picture_list.h"
#include "media/folder_tree_view.h"
#include "media/format_converter_window.h"
#include "media/music_bar_window.h"
#include "media/picture_path_window.h"
#include "media/rename_window.h"
#include "media/thumbnail_loader.h"
#include "media/tool_button.h"
#include "media/viewer_bar_window.h"
#include "media/viewer_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/timer.h"

TForm42* Form42 = nullptr;

namespace {
// Three columns by four rows, so kCells may not exceed 12. Cell 8 has column (8 - 1) % 3 = 1 and
// row (8 - 1) / 3 = 2, which puts it at 168, 299.
const int kCellLefts[] = {16, 168, 320};
const int kCellTops[] = {43, 171, 299, 435};
constexpr int kLabelBelow = 104;

// The height a one-line name needs: the 13 pixels of the window design, or
// more where the installed font's line is taller (its glyphs are not cut).
int lineHeight(const Label* label) { return std::max(13, QFontMetrics(label->font()).height()); }
}  // namespace

TForm42::TForm42(QWidget* parent) : Form("Form42", parent) {
  SetCaption(QStringLiteral("图片管理"));
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu | biMinimize);
  SetClientWidth(770);
  SetClientHeight(570);
  CreateComponents();
  FormCreate();
}

TForm42::~TForm42() = default;

void TForm42::CreateComponents() {
  // Cells are numbered from 1 in names and handlers but from 0 in the arrays. Each lambda copies k
  // and so keeps its own cell number.
  for (int k = 1; k <= kCells; ++k) {
    const int left = kCellLefts[(k - 1) % 3];
    const int top = kCellTops[(k - 1) / 3];
    Image* cell = new Image(this, QStringLiteral("Image%1").arg(k));
    cell->setBounds(left, top, kCellWidth, kCellHeight);
    cell->setCenter(true);
    cell->setProportional(true);
    cell->setCursor(Qt::PointingHandCursor);
    // Picture and label stay hidden until ThumbnailArrived has an image for the cell.
    cell->hide();
    Label* label = new Label(this, QStringLiteral("Label%1").arg(k));
    // A fixed width keeps a long file name from spreading into the next column.
    label->setAutoSize(false);
    label->setBounds(left, top + kLabelBelow, 129, lineHeight(label));
    label->setAlignment(Label::Center);
    label->setCaption(QStringLiteral("Picture"));
    label->setShowHint(true);
    label->hide();
    Cells[k - 1] = cell;
    CellLabels[k - 1] = label;
    connect(cell, &Control::clicked, this, guarded([this, k] { ImageClick(k); }));
    connect(cell, &Control::doubleClicked, this, guarded([this, k] { ImageDblClick(k); }));
    connect(label, &Control::mouseMove, this, guarded([this, k](auto&&...) { LabelMouseMove(k); }));
  }

  ScrollBar1 = new QScrollBar(Qt::Vertical, this);
  ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
  ScrollBar1->setGeometry(458, 43, 17, 509);
  ScrollBar1->setRange(0, 0);
  // The scroll bar counts pages, so the arrows and the trough both move by one page.
  ScrollBar1->setSingleStep(1);
  ScrollBar1->setPageStep(1);
  ScrollBar1->setToolTip(QStringLiteral("1"));
  // Qt emits actionTriggered before the bar's value has changed, so the handler works from
  // ManagerPage and not from value().
  connect(ScrollBar1, &QAbstractSlider::actionTriggered, this, guarded([this](int action) {
            switch (action) {
              case QAbstractSlider::SliderSingleStepAdd: ScrollBar1Scroll(scLineDown); break;
              case QAbstractSlider::SliderSingleStepSub: ScrollBar1Scroll(scLineUp); break;
              case QAbstractSlider::SliderPageStepAdd: ScrollBar1Scroll(scPageDown); break;
              case QAbstractSlider::SliderPageStepSub: ScrollBar1Scroll(scPageUp); break;
              case QAbstractSlider::SliderToMinimum: ScrollBar1Scroll(scTop); break;
              case QAbstractSlider::SliderToMaximum: ScrollBar1Scroll(scBottom); break;
              default: ScrollBar1Scroll(scTrack); break;
            }
          }));
  // The end of a drag reaches the handler only through this signal, as scPosition.
  connect(ScrollBar1, &QAbstractSlider::sliderReleased, this, guarded([this] { ScrollBar1Scroll(scPosition); }));

  Label14 = new Label(this, QStringLiteral("Label14"));
  Label14->setAutoSize(false);
  Label14->setBounds(496, 16, 249, lineHeight(Label14));
  Label14->setAlignment(Label::Center);
  Label14->setCaption(QStringLiteral("当前图片"));
  // The thumbnails' progress: a thin line between the status line and the preview.
  ThumbnailProgress = new QProgressBar(this);
  ThumbnailProgress->setObjectName(QStringLiteral("ThumbnailProgress"));
  // QRect::bottom() is the last row inside the label: with a height of 13 it is 28, so the line
  // covers rows 31 to 33, clear of the frame at 41.
  ThumbnailProgress->setGeometry(496, Label14->geometry().bottom() + 3, 249, 3);
  ThumbnailProgress->setTextVisible(false);
  // Starts full, as nothing is being loaded yet.
  ThumbnailProgress->setRange(0, 1);
  ThumbnailProgress->setValue(1);

  Shape1 = new Shape(this, QStringLiteral("Shape1"));
  Shape1->setBounds(494, 41, 253, 250);
  Image13 = new Image(this, QStringLiteral("Image13"));
  Image13->setBounds(496, 43, kPreviewWidth, kPreviewHeight);
  Image13->setCenter(true);
  Image13->setProportional(true);
  Image13->setCursor(Qt::PointingHandCursor);
  connect(Image13, &Control::clicked, this, guarded([this] { Image13Click(); }));

  Shape2 = new Shape(this, QStringLiteral("Shape2"));
  Shape2->setBounds(494, 297, 253, 19);
  Label13 = new Label(this, QStringLiteral("Label13"));
  Label13->setAutoSize(false);
  // Centred in its frame Shape2 (19 high; at top 300 with the design's 13).
  Label13->setBounds(496, 297 + (19 - lineHeight(Label13) + 1) / 2, kPreviewWidth, lineHeight(Label13));
  Label13->setAlignment(Label::Center);
  Label13->setCaption(QStringLiteral("Picture"));
  connect(Label13, &Control::doubleClicked, this, guarded([this] { Label13DblClick(); }));
  Edit3 = new Edit(this, QStringLiteral("Edit3"));
  // The same rectangle as Shape2, so the editor covers the name's frame exactly while renaming.
  Edit3->setBounds(494, 297, 253, 19);
  Edit3->hide();
  // The keys go to the inner line edit, so the filter has to sit there for eventFilter to see
  // Return and Escape.
  Edit3->lineEdit()->installEventFilter(this);

  // Never shown: it holds the current folder, which Reload fills in and PathOf reads.
  Edit1 = new Edit(this, QStringLiteral("Edit1"));
  Edit1->hide();
  Edit2 = new Edit(this, QStringLiteral("Edit2"));
  // Any text will do, since Reload tests only for emptiness; without it the first showing would
  // load nothing.
  Edit2->setText(QStringLiteral("Kestrune"));
  Edit2->hide();

  // Wraps a member function as a callable without arguments, the form toolButton is given for its
  // command.
  const auto command = [this](void (TForm42::*handler)()) { return [this, handler] { (this->*handler)(); }; };
  Button1 = toolButton(this, "Button1", QStringLiteral("显示图片"), {0, 0, 75, 25}, command(&TForm42::Button1Click));
  // Stays hidden; its handler is called directly by a click on the preview or a double click on a
  // cell.
  Button1->hide();
  XP_Button1 = toolButton(this, "XP_Button1", QStringLiteral("上一图片"), {510, 336, 100, 28}, command(&TForm42::XP_Button1Click));
  XP_Button2 = toolButton(this, "XP_Button2", QStringLiteral("下一图片"), {632, 336, 100, 28}, command(&TForm42::XP_Button2Click));
  XP_Button6 = toolButton(this, "XP_Button6", QStringLiteral("删  除"), {510, 380, 100, 28}, command(&TForm42::XP_Button6Click));
  XP_Button3 = toolButton(this, "XP_Button3", QStringLiteral("批量重命名"), {632, 380, 100, 28}, command(&TForm42::XP_Button3Click));
  XP_Button7 = toolButton(this, "XP_Button7", QStringLiteral("图片路径"), {510, 424, 100, 28}, command(&TForm42::XP_Button7Click));
  XP_Button8 = toolButton(this, "XP_Button8", QStringLiteral("格式转换"), {632, 424, 100, 28}, command(&TForm42::XP_Button8Click));
  XP_Button4 = toolButton(this, "XP_Button4", QStringLiteral("关  于"), {510, 468, 100, 28}, command(&TForm42::XP_Button4Click));
  XP_Button5 = toolButton(this, "XP_Button5", QStringLiteral("退  出"), {632, 468, 100, 28}, command(&TForm42::XP_Button5Click));

  // Two loaders, because dropPending empties a whole queue: turning the page must not drop the
  // preview's request, nor a new selection the page's thumbnails.
  thumbnails_ = new ThumbnailLoader(this);
  previews_ = new ThumbnailLoader(this, 1);
  connect(thumbnails_, &ThumbnailLoader::ready, this, [this](const ThumbnailLoader::Result& r) {
    guard([&] { ThumbnailArrived(r.id, r.path, r.image); });
  });
  connect(previews_, &ThumbnailLoader::ready, this, [this](const ThumbnailLoader::Result& r) {
    // Passes 0 whatever the result's id, which marks the image as the preview's.
    guard([&] { ThumbnailArrived(0, r.path, r.image); });
  });
}

// ---- activation and closing

void TForm42::FormShow() { Reload(); }
// Showing the window may bring both calls; the second does nothing, because the first has emptied
// Edit2.
void TForm42::FormActivate() { Reload(); }

// Enabled again by a window it opened: that is when the original is
// activated again (a window system without a window manager never activates).
void TForm42::changeEvent(QEvent* event) {
  Form::changeEvent(event);
  // EnabledChange comes for disabling as well, hence the test of isEnabled().
  if (event->type() == QEvent::EnabledChange && isEnabled() && isVisible()) guard([this] { Reload(); });
}

void TForm42::FormClose(TCloseAction& action) {
  EndRenaming();
  // The window is hidden and not destroyed, so Form42 stays valid; Form1 is closed after it.
  action = caHide;
  if (Form1) Form1->Close();
}

// ---- commands

void TForm42::XP_Button1Click() {
  EndRenaming();
  if (Form27) Form27->N2Click();
}

void TForm42::XP_Button2Click() {
  EndRenaming();
  if (Form27) Form27->N1Click();
}

void TForm42::XP_Button3Click() {
  EndRenaming();
  if (Form43) Form43->Show();
  // Stays disabled while the helper window is open; being enabled again brings changeEvent and
  // with it a Reload.
  setEnabled(false);
}

void TForm42::XP_Button4Click() {
  EndRenaming();
  if (Form12) Form12->Show();
  setEnabled(false);
}

void TForm42::XP_Button5Click() {
  EndRenaming();
  Close();
}

void TForm42::XP_Button7Click() {
  EndRenaming();
  if (!Form44) return;
  // Runs before Show and setEnabled, so an error thrown here leaves this window enabled and
  // usable.
  Form44->ShellTreeView1->openAt(QFileInfo(ViewerFile).absolutePath());  // a path error: not opened
  Form44->Show();
  setEnabled(false);
}

void TForm42::XP_Button8Click() {
  EndRenaming();
  if (Form47) Form47->Show();
  setEnabled(false);
}

// ---- opening

void TForm42::Image13Click() {
  // Must be set before Button1Click, which then takes the name from the preview's label and not
  // from a cell.
  ManagerSelectedCell = 0;
  EndRenaming();
  Button1Click();
}

void TForm42::Button1Click() {
  if (!Form27) return;
  // The name comes from the visible caption, so a renamed picture opens under its new name.
  const QString name = ManagerSelectedCell == 0 ? Label13->caption() : CellLabels[ManagerSelectedCell - 1]->caption();
  ViewerFile = PathOf(name);
  FolderPictureList* list = Form27->FileListBox1;
  try {
    list->setFileName(ViewerFile);
  } catch (const Error&) {
    list->setFileName(ViewerFile);  // tried once more; a second failure ends the command with the list's message
  }
  // Read back after setFileName, so that folder and index match what the list has really selected.
  ViewerFolder = list->folder();
  ViewerFileIndex = list->itemIndex();
  // Loaded before Show, so the viewer does not first appear with the previous picture.
  Form27->LoadViewerPicture(ViewerFile, Tform27::BothTargets);
  Form27->Timer1->setEnabled(true);
  Form27->SetHandCursor(false);
  Form27->Show();
  // The bars come back only if their flags say they were visible, and after the viewer, over which
  // they belong.
  if (MusicBarWasVisible && Form39) Form39->Show();
  if (ControlBarWasVisible && Form38) Form38->Show();
}

// ---- renaming

void TForm42::EndRenaming() {
  // Works without a rename in progress too, so commands call it unconditionally. Text typed into
  // Edit3 is not applied.
  Shape2->show();
  Label13->show();
  Edit3->hide();
}

void TForm42::Label13DblClick() {
  Edit3->setText(Label13->caption());
  Edit3->show();
  // Brings the editor above the other controls that share its place.
  Edit3->raise();
  Shape2->hide();
  Label13->hide();
  Edit3->lineEdit()->setFocus();
  // With the whole name selected, typing replaces it, extension included.
  Edit3->lineEdit()->selectAll();
}

// Returns true when the key is used up. Escape gives up the rename and Return or Enter tries it;
// other keys return false and reach the line edit as usual.
bool TForm42::Edit3KeyPress(int key) {
  if (key == Qt::Key_Escape) {
    EndRenaming();
    return true;
  }
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  const QString oldName = Label13->caption();
  const QString newName = Edit3->text();
  EndRenaming();
  // A name that would leave the folder, or that the file system refuses
  // (it exists already, it is not valid): nothing changes.
  if (newName.isEmpty() || newName.contains(QLatin1Char('/')) || newName == QLatin1String(".") ||
      newName == QLatin1String("..") || Edit1->text().isEmpty())
    return true;
  if (newName == oldName) return true;
  // QFile::rename does not overwrite an existing file but returns false. Captions and list are
  // changed only after it succeeds, so they stay in step with the disk.
  if (!QFile::rename(PathOf(oldName), PathOf(newName))) return true;
  Label13->setCaption(newName);
  if (!Form27) return true;
  // The entry that held the old name and the cell that shows it, wherever
  // the selection has moved since.
  FolderPictureList* list = Form27->FileListBox1;
  int entry = int(list->entries().indexOf(oldName));
  // The file has its new name by now; an entry no longer in the list merely leaves nothing to
  // update there.
  if (entry < 0) return true;
  list->rename(entry, newName);
  // The reverse of FillPage's sum: with 12 cells, entry 26 on page 2 gives 26 - 24 + 1 = 3. An
  // entry on another page falls outside 1 to 12 and is skipped.
  const int cell = entry - kCells * ManagerPage + 1;
  if (cell >= 1 && cell <= kCells && cellFiles_[cell - 1] == PathOf(oldName)) {
    CellLabels[cell - 1]->setCaption(newName);
    cellFiles_[cell - 1] = PathOf(newName);
  }
  return true;
}

bool TForm42::eventFilter(QObject* watched, QEvent* event) {
  if (Edit3 && watched == Edit3->lineEdit() && event->type() == QEvent::KeyPress) {
    // Stays false unless Edit3KeyPress takes the key, so ordinary typing passes on to the line
    // edit.
    bool handled = false;
    guard([&] { handled = Edit3KeyPress(static_cast<QKeyEvent*>(event)->key()); });
    return handled;
  }
  return Form::eventFilter(watched, event);
}

// ---- deleting

void TForm42::XP_Button6Click() {
  EndRenaming();
  // Anything but Yes, so No and Cancel alike, leaves the file and the list as they are.
  if (Services::messages().ask(MessageService::informationCaption(), QStringLiteral("确定删除该图片吗？"),
                               MessageService::YesNoCancel, MessageService::Information) != MessageService::AnswerYes)
    return;
  // Deletes the picture named under the preview, whatever ManagerSelectedCell holds.
  const QString path = PathOf(Label13->caption());
  // A file already gone is not an error: the list is read again all the same.
  QString failure;
  // The second exists() covers a file that vanished between the first test and remove(): that is
  // no failure. With no folder set, nothing is removed.
  if (!Edit1->text().isEmpty() && QFileInfo::exists(path) && !QFile::remove(path) && QFileInfo::exists(path))
    failure = QStringLiteral("无法删除文件：") + path;
  // Must come before Reload, which returns at once while Edit2 is empty; the wording has no
  // effect.
  Edit2->setText(QStringLiteral("Quillmere软件"));
  Reload();
  // Shown last, so the page behind the message is already up to date.
  if (!failure.isEmpty()) Services::messages().show(failure);
}
