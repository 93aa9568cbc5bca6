/*
 * Lets the user choose a folder and a count, then drives a PageFiller from a timer until the
 * folder's pictures are used up. BitBtn2Click checks the input, disables the window, loads the
 * filler and starts Timer1, and Timer1Timer does one tick at a time. The enabled state of Timer1
 * doubles as the sign that a run is going on. The exit button, the end of the list and an error
 * all lead to Close(), and FormClose stops the timer and enables both windows again.
 */
#include "links/page_filler_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>

#include "links/link_editor_window.h"
#include "platform/caption_bar.h"
#include "platform/error.h"
#include "platform/folder_tree.h"
#include "platform/hints.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "player/playback_context.h"

TForm28* Form28 = nullptr;

namespace {
const QString kNoFolder = QStringLiteral("请先选择图片文件所在位置。");
const QString kBadCount = QStringLiteral("副控件个数必须是1到20之间的整数。");
}  // namespace

TForm28::TForm28(QWidget* parent) : Form("Form28", parent) {
  SetFormStyle(fsStayOnTop);
  SetBorderStyle(bsNone);
  SetCaption(QStringLiteral("请选择文件路径："));
  SetClientWidth(280);
  SetClientHeight(384);

  ShellTreeView1 = new FolderTree(this, QStringLiteral("ShellTreeView1"), QDir::homePath());
  Hints::setText(ShellTreeView1, QStringLiteral("选择图片文件所在位置。"));
  ShellTreeView1->setGeometry(8, 40, 265, 177);
  setRoot(QDir::homePath());

  Edit1 = new Edit(this, QStringLiteral("Edit1"));
  Edit1->hide();
  Memo1 = new Memo(this, QStringLiteral("Memo1"));
  Memo1->hide();

  GroupBox1 = new QGroupBox(QStringLiteral("选项："), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 224, 265, 97);
  Label1 = new Label(GroupBox1, QStringLiteral("Label1"));
  Label1->setCaption(QStringLiteral("副控件个数："));
  Label1->move(16, 28);
  ComboBox1 = new QComboBox(GroupBox1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  // Text can be typed as well as picked from the list, so BitBtn2Click passes it through countOf()
  // before use.
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  for (int n = 1; n <= PageFiller::kMaxCount; ++n) ComboBox1->addItem(QString::number(n));
  ComboBox1->setCurrentIndex(0);
  Hints::setText(ComboBox1, QStringLiteral("选择您所使用的副控件个数"));
  ComboBox1->setGeometry(104, 24, 145, 21);
  CheckBox1 = new QCheckBox(QStringLiteral("与转换变化同一设置"), GroupBox1);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  Hints::setText(CheckBox1, QStringLiteral("副图像的转换变化使用连接设置中的图片"));
  CheckBox1->setGeometry(16, 60, 233, 21);

  BitBtn1 = new SpeedButton(this, QStringLiteral("BitBtn1"));
  BitBtn1->setCaption(QStringLiteral("退  出"));
  BitBtn1->setBounds(40, 340, 75, 24);
  BitBtn2 = new SpeedButton(this, QStringLiteral("BitBtn2"));
  BitBtn2->setCaption(QStringLiteral("确  定"));
  BitBtn2->setBounds(168, 340, 75, 24);
  connect(BitBtn1, &SpeedButton::clicked, this, guarded([this] { BitBtn1Click(); }));
  connect(BitBtn2, &SpeedButton::clicked, this, guarded([this] { BitBtn2Click(); }));

  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  // Stays off until BitBtn2Click, because the other handlers read an enabled timer as a run in
  // progress.
  Timer1->setEnabled(false);
  Timer1->setInterval(10);
  Timer1->setOnTimer([this] { Timer1Timer(); });

  // Its own caption bar over the free band at the top.
  new CaptionBar(this);
}

void TForm28::setRoot(const QString& folder) {
  ShellTreeView1->setRootPath(folder);
  ShellTreeView1->setShownRoot(folder);
}

// Gives an empty string when the shown root is not a directory, so callers must be ready for no
// root at all.
QString TForm28::root() const {
  const QFileInfo folder(ShellTreeView1->shownRoot());
  return folder.isDir() ? QDir::cleanPath(folder.absoluteFilePath()) : QString();
}

void TForm28::selectFolder(const QString& folder) {
  ShellTreeView1->setCurrentIndex(ShellTreeView1->folders()->index(folder));
}

// Empty when the tree has no folder model or no current row; BitBtn2Click takes that as no folder
// chosen.
QString TForm28::selectedFolder() const {
  const QFileSystemModel* folders = ShellTreeView1->madeFolders();
  const QModelIndex current = ShellTreeView1->currentIndex();
  return folders && current.isValid() ? folders->filePath(current) : QString();
}

// Without the check box the group box is 33 pixels shorter (97 to 64), so the buttons move up by
// 25 and the window shrinks by 26 to take up the gap.
void TForm28::setPictureLayout(bool picture) {
  CheckBox1->setVisible(picture);
  GroupBox1->resize(GroupBox1->width(), picture ? 97 : 64);
  BitBtn1->setTop(picture ? 336 : 311);
  BitBtn2->setTop(picture ? 336 : 311);
  SetClientHeight(picture ? 383 : 357);
}

void TForm28::FormShow() {
  // A reset during a run would send the filler back to the first name, and the same pictures would
  // be filled in again.
  if (!Timer1->enabled()) filler_.reset();
}

void TForm28::FormActivate() {
  // The window is disabled while a run goes on; an activation then changes nothing.
  if (!Timer1->enabled()) filler_.reset();
}

void TForm28::BitBtn1Click() { Close(); }

void TForm28::BitBtn2Click() {
  // A second start during a run would load the filler anew while its ticks are still arriving.
  if (Timer1->enabled()) return;
  // Checked before anything is locked, so a refused start leaves both windows usable.
  const int count = PageFiller::countOf(ComboBox1->currentText());
  if (count == 0) {
    Services::messages().show(kBadCount);
    return;
  }
  const QString folder = selectedFolder();
  if (folder.isEmpty()) {
    Services::messages().show(kNoFolder);
    return;
  }
  QStringList names;
  try {
    names = PageFiller::listPictures(folder);
  } catch (const Error& e) {
    Services::messages().show(e.message());
    return;
  }

  setEnabled(false);
  Edit1->setText(folder);
  Memo1->setLines(names);
  // The option counts only while it is offered (a main picture's link file).
  const bool pictures = !CheckBox1->isHidden() && CheckBox1->isChecked();
  // start() keeps the old index. After a run over 45 names, a list of 30 would otherwise count as
  // used up at once.
  filler_.reset();
  filler_.start(folder, names, count, pictures, Playback::mediaBase());
  // Switched on last, so that the first tick finds the names, the count and the base folder in
  // place.
  Timer1->setEnabled(true);
}

void TForm28::Timer1Timer() {
  bool done = true;
  try {
    // Without a link editor the run is over at once; the short circuit also keeps the null pointer
    // from being dereferenced.
    done = !Form8 || filler_.tick(*Form8);
  } catch (...) {
    // A failed save ends the run: the error is shown and no window stays locked.
    Close();
    throw;
  }
  if (done) Close();
}

void TForm28::FormClose(TCloseAction& action) {
  // The window is only hidden, so the chosen folder, count and option are still there when it is
  // shown again.
  action = caHide;
  // Left on, the timer would go on filling pages behind the hidden window and would block the
  // resets in FormShow and FormActivate.
  Timer1->setEnabled(false);
  setEnabled(true);
  if (Form8) Form8->setEnabled(true);
}
