/*
 * Runs a four-page wizard on a single form. The constructor creates the controls of all pages,
 * showPage shows one group at a time, and Button1Click works out the current page from which
 * controls are hidden, as no page number is stored. The catalog entry picked on page 2 sets
 * WizardEntry, WizardAbout and WizardPageSize, which decide how the picture pages are filled and
 * whether page 4 follows. Chosen files wait in ChosenFiles and reach pictures_ through addPicture,
 * directly or one per timer tick. FormClose puts the form back to page 1 and makes the next
 * FormActivate set it up again.
 */
#include "links/wizard_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QSignalBlocker>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/end_window.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "editing/import_check.h"
#include "links/wizard_catalog.h"
#include "platform/caption_bar.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "project/project_state.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

TForm32* Form32 = nullptr;

namespace {

const QString kPictureFilter = QStringLiteral("Picture files(*.jpg *.bmp)|*.jpg;*.bmp");
const QString kDefaultName = QStringLiteral("我的影集");
const QString kNext = QStringLiteral("下一步");
const QString kFinish = QStringLiteral("完  成");

// The parent owns the label, as with the other helpers here, so nothing has to delete it. Names
// are plain Latin-1, while captions are UTF-8 literals and need fromUtf8 to keep their Chinese
// text.
Label* makeLabel(QWidget* parent, const char* name, const char* caption, int left, int top) {
  auto* l = new Label(parent, QString::fromLatin1(name));
  l->setCaption(QString::fromUtf8(caption));
  l->move(left, top);
  return l;
}

SpeedButton* makeButton(QWidget* parent, const char* name, const char* caption, const char* hint,
                        int left, int top, int width) {
  auto* b = new SpeedButton(parent, QString::fromLatin1(name));
  b->setCaption(QString::fromUtf8(caption));
  // An empty string means no hint: the test looks at the first character, so a hint must be "" and
  // not null.
  if (*hint) b->setHintText(QString::fromUtf8(hint));
  b->setBounds(left, top, width, 24);
  return b;
}

Edit* makeEdit(QWidget* parent, const char* name, int left, int top, int width) {
  auto* e = new Edit(parent, QString::fromLatin1(name));
  e->setBounds(left, top, width, 21);
  return e;
}

IniFile settingsIni(const QString& programFolder) {
  return IniFile(AlbumPath::resolve(programFolder, QStringLiteral("\\sys.dat")));
}

}  // namespace

TForm32::TForm32(QWidget* parent) : Form("Form32", parent) {
  SetFormStyle(fsStayOnTop);
  // No frame of its own: it draws its caption bar, with or without a window manager.
  SetBorderStyle(bsNone);
  SetCaption(QStringLiteral("Tessaly-连接向导"));
  SetClientWidth(646);
  SetClientHeight(416);

  Label1 = makeLabel(this, "Label1", "1、Tessaly连接向导为您快捷的制作您的电子相册程序。", 40, 60);
  Label2 = makeLabel(this, "Label2", "2、在制作过程序中，请准备好您的材料，以图片为主。", 40, 100);
  Label3 = makeLabel(this, "Label3", "3、当制作成硬盘版相册时，相册只可以在本机上运行。", 40, 140);
  Label4 = makeLabel(this, "Label4", "4、当制作成光盘版相册时，相册可以在其它电脑上运行，", 40, 180);
  Label5 = makeLabel(this, "Label5", "但所有的连接文件必须在本软件目录内。", 64, 204);

  Label8 = makeLabel(this, "Label8", "请选择介面：", 40, 40);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  Hints::setText(ComboBox1, QStringLiteral("选择相册的介面"));
  ComboBox1->setGeometry(136, 36, 185, 21);
  Image2 = new Image(this, QStringLiteral("Image2"));
  Image2->setBounds(136, 72, 361, 193);
  Image2->setStretch(true);
  Image2->setProportional(true);
  Image2->setCenter(true);

  // Qt stacks later siblings above earlier ones, so the two frames are created before the page 3
  // controls that lie inside them.
  Shape1 = new Shape(this, QStringLiteral("Shape1"));
  Shape1->setBounds(24, 24, 598, 201);
  Shape2 = new Shape(this, QStringLiteral("Shape2"));
  Shape2->setBounds(24, 240, 598, 41);
  Shape2->setBrushStyle(Shape::Cross);
  Label10 = makeLabel(this, "Label10", "请输入您的相册名称：", 40, 48);
  Edit1 = makeEdit(this, "Edit1", 200, 44, 233);
  Edit1->setText(kDefaultName);
  Edit1->setHintText(QStringLiteral("主按钮名称"));
  Label11 = makeLabel(this, "Label11", "请输入您的相册图片：", 40, 96);
  Edit2 = makeEdit(this, "Edit2", 200, 92, 233);
  Edit2->setReadOnly(true);
  Edit2->setHintText(QStringLiteral("文件路径"));
  SpeedButton1 = makeButton(this, "SpeedButton1", "打  开", "打开输入Jpg、Bmp图片文件", 448, 90, 75);
  SpeedButton2 = makeButton(this, "SpeedButton2", "添   加", "添加记录", 536, 90, 75);
  Label12 = makeLabel(this, "Label12", "当前共有", 40, 252);
  Label15 = makeLabel(this, "Label15", "0", 104, 252);
  Label13 = makeLabel(this, "Label13", "张图片，共", 144, 252);
  Label16 = makeLabel(this, "Label16", "0", 224, 252);
  Label14 = makeLabel(this, "Label14", "页", 264, 252);

  Label17 = makeLabel(this, "Label17", "请输入您的关于画面：", 40, 48);
  Edit3 = makeEdit(this, "Edit3", 200, 44, 233);
  SpeedButton3 = makeButton(this, "SpeedButton3", "打  开", "", 448, 42, 75);
  Label19 = makeLabel(this, "Label19", "", 200, 72);
  Label18 = makeLabel(this, "Label18", "请输入您的系统设置画面：", 40, 120);
  Edit4 = makeEdit(this, "Edit4", 200, 116, 233);
  SpeedButton4 = makeButton(this, "SpeedButton4", "打  开", "", 448, 114, 75);
  Label20 = makeLabel(this, "Label20", "", 200, 144);

  Button1 = makeButton(this, "Button1", "下一步", "", 536, 376, 89);
  Edit5 = new Edit(this, QStringLiteral("Edit5"));
  Edit5->hide();
  Label9 = new Label(this, QStringLiteral("Label9"));
  Label9->hide();
  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  Timer1->setEnabled(false);
  Timer1->setInterval(10);
  Timer1->setOnTimer([this] { Timer1Timer(); });

  showPage(1);
  Shape1->hide();
  Shape2->hide();

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, guarded([this](int) { ComboBox1Change(); }));
  connect(Button1, &SpeedButton::clicked, this, guarded([this] { Button1Click(); }));
  connect(SpeedButton1, &SpeedButton::clicked, this, guarded([this] { SpeedButton1Click(); }));
  connect(SpeedButton2, &SpeedButton::clicked, this, guarded([this] { SpeedButton2Click(); }));
  connect(SpeedButton3, &SpeedButton::clicked, this, guarded([this] { SpeedButton3Click(); }));
  connect(SpeedButton4, &SpeedButton::clicked, this, guarded([this] { SpeedButton4Click(); }));
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

QString TForm32::programFolder() const { return Playback::programFolder(); }

// Shows the components of one page and hides the others (Shape1/Shape2 and the
// lines Label19/Label20 are set by the steps themselves).
void TForm32::showPage(int page) {
  const QList<QWidget*> pages[4] = {
      {Label1, Label2, Label3, Label4, Label5},
      {Label8, ComboBox1, Image2},
      {Label10, Edit1, Label11, Edit2, SpeedButton1, SpeedButton2, Label12, Label13, Label14, Label15, Label16},
      {Label17, Label18, Edit3, Edit4, SpeedButton3, SpeedButton4},
  };
  // Index p holds page p + 1: showPage(3) shows pages[2] and hides the other three lists.
  // Button1Click tests Label1, ComboBox1, Edit1 and Edit3 to find the page, so moving one of these
  // to another list changes its branch too.
  for (int p = 0; p < 4; ++p)
    for (QWidget* w : pages[p]) w->setVisible(p + 1 == page);
  if (page != 4) {
    Label19->hide();
    Label20->hide();
  }
}

void TForm32::FormShow() { FormActivate(); }

void TForm32::FormActivate() {
  // FormShow comes through here as well, so the set-up must not repeat while the wizard is open,
  // or a choice already made would fall back to entry 1. Edit5 is the flag: empty until the set-up
  // has run, and emptied again by FormClose.
  if (Edit5->text().isEmpty()) {
    const QString folder = programFolder();
    const WizardCatalog catalog(folder);
    {
      // Clearing and filling the box would emit currentIndexChanged and run ComboBox1Change
      // halfway through. The blocker holds that back until the inner block ends, and the state for
      // the first entry is set by hand below.
      const QSignalBlocker quiet(ComboBox1);
      ComboBox1->clear();
      ComboBox1->addItems(catalog.names());
      ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    }
    // Catalog entries are numbered from 1, unlike the indexes of the combo box.
    const WizardCatalog::Entry first = catalog.entry(1);
    WizardAbout = first.about;
    Image2->loadFromFile(AlbumPath::resolve(folder, first.pic));
    WizardEntry = 1;
    WizardPageSize = catalog.pageSize(1);
    Label19->setCaption(first.pic1);
    Label20->setCaption(first.pic2);
    Shape1->hide();
    Shape2->hide();
  }
  // Set after the block above, so a set-up that throws leaves the flag empty and the next
  // activation tries again. The test looks only for emptiness, not for this text.
  Edit5->setText(QStringLiteral("Kestrune"));
}

// Finds the entry number by comparing the shown name with each catalog name, as the box holds
// names only. The loop does not stop at a match, so of two entries with the same name the later
// one counts. Without a match WizardEntry keeps its value, and the page size is read for that
// entry.
void TForm32::ComboBox1Change() {
  const QString folder = programFolder();
  const WizardCatalog catalog(folder);
  const QString text = ComboBox1->currentText();
  for (int n = 1; n <= WizardCatalog::kEntries; ++n) {
    const WizardCatalog::Entry e = catalog.entry(n);
    if (text != e.name) continue;
    Image2->loadFromFile(AlbumPath::resolve(folder, e.pic));
    WizardEntry = n;
    WizardAbout = e.about;
    Label19->setCaption(e.pic1);
    Label20->setCaption(e.pic2);
  }
  WizardPageSize = catalog.pageSize(WizardEntry);
}

// isHidden() reads a control's own hide flag, so the page is recognised even while the form itself
// is off screen; isVisible() would also depend on the form.
void TForm32::Button1Click() {
  const QString folder = programFolder();
  if (!Edit3->isHidden()) {  // page 4
    IniFile settings = settingsIni(folder);
    struct Target {
      Edit* edit;
      const char* section;
      Image* image;
    };
    const Target targets[] = {{Edit3, "form14", Form14 ? Form14->Image1 : nullptr},
                              {Edit4, "form15", Form15 ? Form15->Image1 : nullptr}};
    for (const Target& t : targets) {
      // A path that names no existing file is passed over: its section keeps the picline it had,
      // and the other picture is still handled.
      if (!AlbumPath::fileExists(folder, t.edit->text())) continue;
      settings.WriteString(QString::fromLatin1(t.section), QStringLiteral("picline"), t.edit->text());
      // The setting is written even when the window does not exist; the image is refreshed only
      // where there is one to refresh.
      if (t.image) t.image->loadFromFile(AlbumPath::resolve(folder, t.edit->text()));
    }
    Close();
    return;
  }
  if (!Edit1->isHidden()) {  // page 3
    Shape1->hide();
    Shape2->hide();
    IniFile settings = settingsIni(folder);
    settings.WriteString(QStringLiteral("sbutton1"), QStringLiteral("caption"), Edit1->text());
    // The caption is read back from the settings instead of being copied from Edit1, so the button
    // shows what was stored, with kDefaultName as the fallback.
    if (Form3 && Form3->SpeedButton1)
      Form3->SpeedButton1->setCaption(
          settings.ReadString(QStringLiteral("sbutton1"), QStringLiteral("caption"), kDefaultName));
    // Entries whose about value is 0 have no page 4, so page 3 is their last and the button
    // already reads kFinish.
    if (WizardAbout == 0) {
      Close();
      return;
    }
    showPage(4);
    // showPage(4) leaves these two lines as they are; each one appears only if the catalog entry
    // gave it a text.
    Label19->setVisible(!Label19->caption().isEmpty());
    Label20->setVisible(!Label20->caption().isEmpty());
    Button1->setCaption(kFinish);
    return;
  }
  if (!ComboBox1->isHidden()) {  // page 2
    const WizardCatalog catalog(folder);
    const QString sys = catalog.entry(WizardEntry).sys;
    // Without the interface file the wizard stays on page 2, with nothing loaded and no link file
    // touched.
    if (!AlbumPath::fileExists(folder, sys)) return;
    Shape1->show();
    Shape2->show();
    // N5Click takes no argument; the full path of the chosen interface is already in Label9 when
    // it runs.
    Label9->setCaption(AlbumPath::resolve(folder, sys));
    if (!Form6 || !Form6->N5Click()) {  // the designer's "载入介面"
      // A load that did not go through takes the frames away again and stays on page 2. The return
      // also keeps pictures_.start from writing over the existing link file.
      Shape1->hide();
      Shape2->hide();
      return;
    }
    // Main picture 1 starts afresh only once the interface is in place.
    WizardPageSize = catalog.pageSize(WizardEntry);
    pictures_.start(folder, WizardPageSize);
    showPage(3);
    if (WizardAbout == 0) Button1->setCaption(kFinish);
    return;
  }
  if (!Label1->isHidden() && isVisible()) {  // page 1
    showPage(2);
    // Only a starting value: the page 2 branch reads the size for the chosen entry again before
    // pictures_.start uses it.
    WizardPageSize = WizardCatalog(folder).pageSize(1);
  }
}

void TForm32::SpeedButton1Click() {
  const QStringList files = Services::pickers().openFiles(QString(), programFolder(), kPictureFilter);
  // A cancelled dialog keeps the earlier choice.
  if (files.isEmpty()) return;
  ChosenFiles = files;
  // For display only. Paths may contain blanks, so the joined text could not be split again; the
  // append works from ChosenFiles.
  Edit2->setText(files.join(QLatin1Char(' ')));
}

void TForm32::SpeedButton2Click() {
  if (Timer1->enabled()) return;  // an append is running: one at a time
  // A single file is added at once. Two or more go through the timer, which starts at index 0 and
  // returns to the event loop between pictures.
  if (ChosenFiles.size() < 2) {
    if (!ChosenFiles.isEmpty()) addPicture(ChosenFiles.first());
    return;
  }
  WizardFileIndex = 0;
  Timer1->setEnabled(true);
}

// Handles one file per tick. value() gives an empty string past the end of the list, which is what
// stops the timer: with three files, ticks at index 0, 1 and 2 add them and the fourth tick, at
// index 3, ends the append. A file that no longer exists ends it too, leaving the rest unadded.
void TForm32::Timer1Timer() {
  const QString file = ChosenFiles.value(WizardFileIndex);
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    Timer1->setEnabled(false);
    return;
  }
  // Counted before the add, so a picture that pictures_.add skips is passed over and the next tick
  // takes the following file.
  ++WizardFileIndex;
  try {
    addPicture(file);
  } catch (...) {
    Timer1->setEnabled(false);  // a failed write ends the append
    throw;
  }
}

void TForm32::addPicture(const QString& file) {
  // pictures_.page() is already 1 before the first picture, so the labels stay as they are until
  // something was really added.
  if (!pictures_.add(file)) return;
  Label16->setCaption(QString::number(pictures_.page()));
  Label15->setCaption(QString::number(pictures_.added()));
}

void TForm32::SpeedButton3Click() { choosePicture(Edit3); }
void TForm32::SpeedButton4Click() { choosePicture(Edit4); }

// Takes the picked file through importForEdit and then storedForm, and puts the result into the
// edit. An empty result at any step leaves the edit's earlier text alone. Button1Click later
// resolves this text against the program folder.
void TForm32::choosePicture(Edit* target) {
  if (Form3 && Form3->Edit10) Form3->Edit10->setText(QStringLiteral("form"));
  const QString picked = Services::pickers().openFile(QString(), programFolder(), kPictureFilter);
  if (picked.isEmpty()) return;
  const QString base = Playback::mediaBase();
  const QString kept = ImportCheck(base).importForEdit(QStringLiteral("form"), picked);
  if (kept.isEmpty()) return;
  const QString stored = ImportCheck(base).storedForm(kept);
  if (!stored.isEmpty()) target->setText(stored);
}

void TForm32::FormClose(TCloseAction& action) {
  // The form is hidden and not destroyed, so its fields survive to the next opening and have to be
  // reset here.
  action = caHide;
  // Otherwise a running append would go on adding pictures behind the hidden form.
  Timer1->setEnabled(false);
  Edit5->setText(QString());
  Button1->setCaption(kNext);
  showPage(1);
  Edit2->setText(QString());
  Edit3->setText(QString());
  Edit4->setText(QString());
  Edit1->setText(kDefaultName);
  Label15->setCaption(QStringLiteral("0"));
  Label16->setCaption(QStringLiteral("0"));
  Button1->show();
  if (Form6 && Form6->Top() == -5) Form6->SetTop(-63);
  if (Form3) Form3->setEnabled(true);
  if (Form29) Form29->setEnabled(true);
  // The window pointers can be null, hence a test before each use. Form7 comes back only while the
  // main window itself is visible.
  if (Form7 && Form3 && Form3->isVisible()) Form7->show();
  if (Form6) Form6->show();
  if (Form14) Form14->setEnabled(true);
  if (Form15) Form15->setEnabled(true);
}
