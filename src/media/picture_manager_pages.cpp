// The picture manager's pages: reload, paging, the cells and their
// thumbnails, selecting and the preview.
#include <QFileInfo>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "media/folder_picture_list.h"
#include "media/picture_manager_window.h"
#include "media/thumbnail_loader.h"
#include "media/viewer_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "player/playback_context.h"

namespace {
bool isPtt(const QString& path) { return path.right(3).compare(QLatin1String("ptt"), Qt::CaseInsensitive) == 0; }
// Null until Form27 exists; Reload and FillCell then behave as for an empty folder.
FolderPictureList* pictureList() { return Form27 ? Form27->FileListBox1 : nullptr; }
}  // namespace

QString TForm42::PathOf(const QString& name) const { return FolderPictureList::join(Edit1->text(), name); }

// Rounds up: with 12 cells, 25 pictures give (25 + 11) / 12 = 3 pages. An empty folder still
// counts as one page, which keeps the scroll range at 0 to 0.
int TForm42::PageCount() const { return std::max(1, (ManagerPictureCount + kCells - 1) / kCells); }

int TForm42::ThumbnailsPending() const { return thumbnails_->pending() + previews_->pending(); }

void TForm42::ShowStatus() {
  Label14->setCaption(QStringLiteral("共%1页  当前第%2页  图片总数：%3张")
                          .arg(PageCount())
                          .arg(ManagerPage + 1)
                          .arg(ManagerPictureCount));
}

// ---- reload

void TForm42::Reload() {
  // Edit2's text serves as a flag: the reload runs only while it is not empty and clears it at the
  // end. Code that wants a fresh list puts some text there first.
  if (Edit2->text().isEmpty()) return;
  ViewerFileIndex = 0;
  ManagerPage = 0;
  FolderPictureList* list = pictureList();
  if (list) list->reread();
  const QString folder = list ? list->folder() : QString();
  ViewerFolder = folder;
  Edit1->setText(folder);
  ManagerPictureCount = list ? list->count() : 0;
  {
    // Keeps the scroll bar's signals quiet while it is reset; the page is filled explicitly below.
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setRange(0, PageCount() - 1);
    ScrollBar1->setValue(0);
  }
  ScrollBar1->setToolTip(QStringLiteral("1"));
  ShowStatus();
  FillPage(0);
  // Tests the file and not the picture, because the thumbnail has only been requested at this
  // point.
  if (!cellFiles_[0].isEmpty()) {
    ManagerSelectedCell = 1;
    ShowPreview(1);
  }
  Edit2->setText(QString());
}

// ---- paging

void TForm42::ScrollBar1Scroll(ScrollCode code) {
  EndRenaming();
  try {
    switch (code) {
      case scPosition:
        // The released slider names the page directly, so this is the one case that can jump over
        // several pages.
        ManagerPage = std::clamp(ScrollBar1->sliderPosition(), 0, PageCount() - 1);
        FillPage(ManagerPage);
        break;
      case scLineDown:
      case scPageDown:
        if (ManagerPage >= ScrollBar1->maximum()) return;
        // The page number moves on only after the fill, so an Error leaves it unchanged.
        FillPage(ManagerPage + 1);
        ++ManagerPage;
        break;
      case scLineUp:
      case scPageUp:
        if (ManagerPage <= 0) return;
        --ManagerPage;
        FillPage(ManagerPage);
        break;
      // Dragging ends here as well, so pages are not loaded until the slider is released.
      default:
        return;
    }
    ScrollBar1->setToolTip(QString::number(ManagerPage + 1));
    ShowStatus();
  } catch (const Error&) {
    // a failure while paging is ignored
  }
}

// ---- cells

void TForm42::FillPage(int page) {
  // Dropped first, so that the count taken below covers this page's requests alone.
  thumbnails_->dropPending();
  // Cells count from 1 and entries from 0: with 12 cells, cell 3 of page 2 shows entry 2 * 12 + 3
  // - 1 = 26.
  for (int k = 1; k <= kCells; ++k) FillCell(k, page * kCells + k - 1);
  const int asked = thumbnails_->pending();
  // A range of 0 to 0 would make QProgressBar show its busy animation, so a page without requests
  // gets 0 to 1 and a full bar.
  ThumbnailProgress->setRange(0, std::max(1, asked));
  ThumbnailProgress->setValue(asked == 0 ? 1 : 0);
}

// Empties the cell before any test, so an entry past the end or a missing file leaves it hidden
// with an empty cellFiles_ text.
void TForm42::FillCell(int cell, int entry) {
  Image* box = Cells[cell - 1];
  Label* label = CellLabels[cell - 1];
  box->hide();
  label->hide();
  box->clearPicture();
  cellFiles_[cell - 1].clear();
  cellSources_[cell - 1].clear();
  FolderPictureList* list = pictureList();
  if (!list || entry < 0 || entry >= list->count()) return;
  const QString path = PathOf(list->entry(entry));
  if (!QFileInfo(path).isFile()) return;
  // One fixed picture stands for every ".ptt" picture; the cell shows when
  // its thumbnail arrives.
  const QString source = isPtt(path) ? Playback::mediaPath(QStringLiteral("\\data\\pic\\ptt.bmp")) : path;
  label->setCaption(list->entry(entry));
  cellFiles_[cell - 1] = path;
  cellSources_[cell - 1] = source;
  thumbnails_->request(cell, source, QSize(kCellWidth, kCellHeight));
}

// Id 0 is the preview and 1 to kCells are the cells. An answer counts only if its path is still
// the one wanted, since the page or selection may have changed meanwhile.
void TForm42::ThumbnailArrived(int id, const QString& path, const QImage& image) {
  if (id == 0) {  // the preview's own decode
    if (path == previewSource_ && !image.isNull() && Label13->caption() == QFileInfo(previewFile_).fileName()) {
      Image13->setPicture(image);
      previewOwn_ = true;
    }
    return;
  }
  if (id < 1 || id > kCells || path != cellSources_[id - 1]) return;
  // Counted before the null test, so a picture that fails to load still moves the bar on.
  ThumbnailProgress->setValue(ThumbnailProgress->value() + 1);
  if (image.isNull()) {  // a picture that cannot be loaded: the cell stays hidden
    Cells[id - 1]->hide();
    CellLabels[id - 1]->hide();
    return;
  }
  Cells[id - 1]->setPicture(image);
  Cells[id - 1]->show();
  CellLabels[id - 1]->show();
  // A cell's thumbnail may fill the preview only until the preview's own decode has arrived.
  if (!previewOwn_ && cellFiles_[id - 1] == previewFile_ && Label13->caption() == CellLabels[id - 1]->caption())
    Image13->setPicture(image);
}

// ---- selecting and the preview

void TForm42::ShowPreview(int cell) {
  previewFile_ = cellFiles_[cell - 1];
  previewSource_ = cellSources_[cell - 1];
  previewOwn_ = false;
  // Shows the thumbnail at once if there is one; the decode at preview size requested below
  // replaces it.
  if (Cells[cell - 1]->hasPicture()) Image13->setPicture(Cells[cell - 1]->picture());
  Label13->setCaption(CellLabels[cell - 1]->caption());
  previews_->dropPending();
  if (!previewSource_.isEmpty()) previews_->request(0, previewSource_, QSize(kPreviewWidth, kPreviewHeight));
}

void TForm42::ImageClick(int cell) {
  ManagerSelectedCell = cell;
  // With 12 cells, cell 5 of page 2 is entry 12 * 2 + 5 - 1 = 28.
  ViewerFileIndex = kCells * ManagerPage + cell - 1;
  ShowPreview(cell);
  EndRenaming();
}

void TForm42::ImageDblClick(int cell) {
  ManagerSelectedCell = cell;
  Button1Click();
}

void TForm42::LabelMouseMove(int cell) {
  Label* label = CellLabels[cell - 1];
  label->setHintText(label->caption());
}
