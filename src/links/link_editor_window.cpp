/*
 * Builds the window's two tabs and drives it from opening to close. prepareFor names the control
 * to edit and openOverAlbum shows the window; FormActivate then derives the link file from the
 * caption, creates it when missing and has LinkEditorPages load the first pages. From there the
 * page buttons pass their work to LinkEditorPages, while the pickers fill single boxes through
 * LinkEditorPicker. Hidden labels, a hidden box and a button's caption carry state between these
 * steps, and FormClose resets what the next opening relies on.
 */
#include "links/link_editor_window.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QWindow>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/start_state.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "links/link_editor_pages.h"
#include "links/link_editor_picker.h"
#include "platform/caption_bar.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "platform/speed_button.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "project/project_state.h"
#include "windows/rim_window.h"

TForm8* Form8 = nullptr;

namespace {

constexpr int kRowTop = 12;
constexpr int kRowStep = 32;
constexpr int kColumnStep = 304;

// Two items share a row, odd ones on the left and even ones on the right. Integer division pairs
// them: items 5 and 6 both give 12 + 2 * 32 = 76, and items 19 and 20 give 300, which stays above
// the tool row at 352.
int rowTop(int item) { return kRowTop + (item - 1) / 2 * kRowStep; }
int column(int item) { return item % 2 == 1 ? 0 : kColumnStep; }

SpeedButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QString& hint = QString()) {
  auto* b = new SpeedButton(parent, name);
  b->setCaption(caption);
  if (!hint.isEmpty()) b->setHintText(hint);
  return b;
}

QLabel* fixedText(QWidget* parent, const QString& text, int left, int top) {
  auto* l = new QLabel(text, parent);
  l->move(left, top);
  l->adjustSize();
  return l;
}

// The 30 captions that name a main control and the kind of each.
std::optional<LinkKind> kindOfCaption(const QString& caption) {
  // Compares with each full name, so the match is exact: "Sbutton3" gives Button, while "sbutton3"
  // or "Sbutton0" gives nothing.
  for (LinkKind kind : {LinkKind::Label, LinkKind::Picture, LinkKind::Button}) {
    QString name = LinkFile::kindName(kind);
    name[0] = name[0].toUpper();
    for (int n = LinkFile::kControls; n >= 1; --n)
      if (caption == name + QString::number(n)) return kind;
  }
  return std::nullopt;
}

// One of the album's own windows (TForm1 .. TForm48), not a dialog, a
// message box or a menu.
bool isAlbumWindow(const QWindow* window) {
  // Needs a non-null window: a widget without a native window has a null windowHandle() and would
  // match a null argument.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return qobject_cast<Form*>(w) != nullptr;
  return false;
}

}  // namespace

TForm8::TForm8(QWidget* parent) : Form("Form8", parent) {
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetCaption(QStringLiteral("连接设置窗体"));
  SetClientWidth(625);
  SetClientHeight(530);

  // The window's own caption bar: its caption, its close button, dragged to move.
  new CaptionBar(this);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(0, CaptionBar::kHeight, 625, 530 - CaptionBar::kHeight);
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  PageControl1->addTab(TabSheet1, QStringLiteral("转换变化"));
  PageControl1->addTab(TabSheet2, QStringLiteral("连接设置"));
  // Both tabs must be filled before anything reads the page labels, boxes or tables, since
  // buildTab is what sets those members.
  buildTab(TabSheet1, false);
  buildTab(TabSheet2, true);
  PageControl1->setCurrentWidget(TabSheet2);

  // Hidden state holders.
  auto hiddenLabel = [this](const char* name, const char* caption) {
    auto* l = new Label(this, QString::fromLatin1(name));
    l->setCaption(QString::fromUtf8(caption));
    l->hide();
    return l;
  };
  // The starting text is none of the three kinds, so steps that depend on the kind do nothing
  // until prepareFor sets it.
  Label63 = hiddenLabel("Label63", "转换");
  Label64 = hiddenLabel("Label64", "b10000");
  Label65 = hiddenLabel("Label65", "1");
  Edit71 = new Edit(this, QStringLiteral("Edit71"));
  Edit71->hide();
  Button43 = makeButton(this, QStringLiteral("Button43"), QStringLiteral("Button43"));
  Button43->hide();
  // The caption of this hidden button is a switch: Button44Click loads only while it is not empty.
  // SpeedButton1Click empties it and FormClose sets it again.
  Button44 = makeButton(this, QStringLiteral("Button44"), QStringLiteral("Button44"));
  Button44->hide();
  connect(Button43, &SpeedButton::clicked, this, guarded([this] { Button43Click(); }));
  connect(Button44, &SpeedButton::clicked, this, guarded([this] { Button44Click(); }));

  pages_ = new LinkEditorPages(*this);
  // Comes after the tabs, which the tool buttons take as their parents.
  buildToolRow();

  // An activation reloads only after another window of the album was active:
  // a file, colour or font dialog or a message box in between does not count,
  // so what the user picked or typed stays.
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
    // Qt reports a null window when focus leaves the program. That does not set the flag, so
    // coming back from another program does not reload the page.
    if (w && w != windowHandle() && isAlbumWindow(w)) otherWindowActive_ = true;
  });
}

// pages_ is not a QObject child of the window, so it is deleted by hand; the widgets go with their
// parents.
TForm8::~TForm8() { delete pages_; }

// Creates the widgets of one tab and files them in the tables under their component numbers. Item
// 3 becomes Edit3, Edit23 and Button3 on the first tab, and Label5, Edit43, Button25 and Button57
// on the links tab. The offsets used here must agree with PickerClick and the accessors.
void TForm8::buildTab(QWidget* tab, bool links) {
  for (int i = 1; i <= LinkFile::kItems; ++i) {
    const int top = rowTop(i);
    const int dx = column(i);
    if (!links) {
      const int labelNumber = itemLabelNumber(i);
      auto* caption = new Label(tab, QStringLiteral("Label%1").arg(labelNumber));
      caption->setCaption(QStringLiteral("Picture%1:").arg(i));
      caption->move(16 + dx, top + 3);
      // The caption lies in the same place as the title box, so it starts hidden.
      caption->hide();
      labels_[labelNumber] = caption;

      auto* title = new Edit(tab, QStringLiteral("Edit%1").arg(i));
      title->setBounds(16 + dx, top, 65, 21);
      title->setHintText(QStringLiteral("请输入标题文字"));
      edits_[i] = title;

      auto* picture = new Edit(tab, QStringLiteral("Edit%1").arg(20 + i));
      picture->setBounds(85 + dx, top, 150, 21);
      picture->setHintText(
          QStringLiteral("请输入图片路径，当作为\"副按钮\"显示时只能是BMP格式的图片。"));
      edits_[20 + i] = picture;

      auto* picker = makeButton(tab, QStringLiteral("Button%1").arg(i), QStringLiteral("打 开"),
                                QStringLiteral("选择图片，在使用\"副图像\"时必须加入图片"));
      picker->setBounds(240 + dx, top, 50, 22);
      buttons_[i] = picker;
      // i is captured by value because the click comes long after the loop has ended.
      connect(picker, &SpeedButton::clicked, this, guarded([this, i] { PickerClick(i); }));
    } else {
      auto* caption = new Label(tab, QStringLiteral("Label%1").arg(2 + i));
      caption->setCaption(QStringLiteral("Button%1:").arg(i));
      caption->move(16 + dx, top + 3);
      labels_[2 + i] = caption;

      auto* link = new Edit(tab, QStringLiteral("Edit%1").arg(40 + i));
      link->setBounds(76 + dx, top, 150, 21);
      link->setHintText(QStringLiteral("请输入要连接的文件路径，按\"连接\"可以直接输入。"));
      edits_[40 + i] = link;

      // Link pickers start at 23, since the numbers 21 and 22 belong to the handlers that set up
      // the filters.
      auto* picker = makeButton(tab, QStringLiteral("Button%1").arg(22 + i), QStringLiteral("打 开"),
                                QStringLiteral("选择要连接的文件"));
      picker->setBounds(230 + dx, top, 44, 22);
      buttons_[22 + i] = picker;
      connect(picker, &SpeedButton::clicked, this, guarded([this, i] { PickerClick(22 + i); }));

      auto* text = makeButton(tab, QStringLiteral("Button%1").arg(54 + i), QStringLiteral("文本"),
                              QStringLiteral("输入文本，在连接中显示相应的文本"));
      text->setBounds(276 + dx, top, 33, 24);
      // Stays hidden until FormActivate finds the memo of Form3 not hidden.
      text->hide();
      buttons_[54 + i] = text;
      connect(text, &SpeedButton::clicked, this, guarded([this, i] { TextButtonClick(i); }));
    }
  }

  // The page commands, one row under the items.
  struct Command {
    // Address of the window's pointer member, so the loop below can store each new button in its
    // named member.
    SpeedButton** member;
    const char* name;
    const char* caption;
    const char* hint;
    void (TForm8::*handler)();
  };
  const Command titleRow[] = {
      {&SpeedButton3, "SpeedButton3", "清  空", "清空当页连接设置，但必须确定后才正式更改内容",
       &TForm8::SpeedButton3Click},
      {&SpeedButton11, "SpeedButton11", "删除最后一页", "删除最后一页的连接设置",
       &TForm8::SpeedButton11Click},
      {&SpeedButton12, "SpeedButton12", "增加一页", "添加一页", &TForm8::SpeedButton12Click},
      {&SpeedButton4, "SpeedButton4", "上一页", "向上翻页", &TForm8::SpeedButton4Click},
      {&SpeedButton5, "SpeedButton5", "下一页", "向下翻页", &TForm8::SpeedButton5Click},
  };
  const Command linkRow[] = {
      {&SpeedButton8, "SpeedButton8", "清  空", "清空当页连接设置，但必须确定后才正式更改内容",
       &TForm8::SpeedButton8Click},
      {&SpeedButton13, "SpeedButton13", "删除最后一页", "删除最后一页的连接设置",
       &TForm8::SpeedButton13Click},
      {&SpeedButton14, "SpeedButton14", "增加一页", "添加一页", &TForm8::SpeedButton14Click},
      {&SpeedButton9, "SpeedButton9", "上一页", "向上翻页", &TForm8::SpeedButton9Click},
      {&SpeedButton10, "SpeedButton10", "下一页", "向下翻页", &TForm8::SpeedButton10Click},
  };
  // The loop count of 5 must match the number of rows in both tables.
  const Command* row = links ? linkRow : titleRow;
  for (int k = 0; k < 5; ++k) {
    const Command& c = row[k];
    auto* b = makeButton(tab, QString::fromLatin1(c.name), QString::fromUtf8(c.caption),
                         QString::fromUtf8(c.hint));
    b->setBounds(16 + 120 * k, 384, 97, 24);
    *c.member = b;
    // Copied out of the table because the lambda outlives it: the tables are locals of this call.
    auto handler = c.handler;
    connect(b, &SpeedButton::clicked, this, guarded([this, handler] { (this->*handler)(); }));
  }

  // Page labels: "当前第" current "页"  "共" count "页".
  auto pageLabel = [tab](const char* name, const char* caption, int left) {
    auto* l = new Label(tab, QString::fromLatin1(name));
    l->setCaption(QString::fromLatin1(caption));
    l->move(left, 424);
    return l;
  };
  // The numbers stand between fixed pieces of text, so the left positions below leave room for the
  // digits. The "1" is only a start value until the load writes the real numbers.
  fixedText(tab, QStringLiteral("当前第"), 16, 424);
  (links ? Label28 : Label23) = pageLabel(links ? "Label28" : "Label23", "1", 60);
  fixedText(tab, QStringLiteral("页"), 92, 424);
  fixedText(tab, QStringLiteral("共"), 136, 424);
  (links ? Label31 : Label26) = pageLabel(links ? "Label31" : "Label26", "1", 156);
  fixedText(tab, QStringLiteral("页"), 188, 424);

  // "确  定" and "退  出".
  SpeedButton* ok = makeButton(tab, links ? QStringLiteral("BitBtn4") : QStringLiteral("BitBtn2"),
                               QStringLiteral("确  定"));
  ok->setBounds(376, 420, 97, 24);
  SpeedButton* quit = makeButton(tab, links ? QStringLiteral("BitBtn3") : QStringLiteral("BitBtn1"),
                                 QStringLiteral("退  出"));
  quit->setBounds(496, 420, 97, 24);
  if (links) {
    BitBtn4 = ok;
    BitBtn3 = quit;
    connect(ok, &SpeedButton::clicked, this, guarded([this] { BitBtn4Click(); }));
    connect(quit, &SpeedButton::clicked, this, guarded([this] { BitBtn3Click(); }));
  } else {
    BitBtn2 = ok;
    BitBtn1 = quit;
    connect(ok, &SpeedButton::clicked, this, guarded([this] { BitBtn2Click(); }));
    connect(quit, &SpeedButton::clicked, this, guarded([this] { BitBtn1Click(); }));
  }
}

// These return null for a number outside the table and also for a slot buildTab never fills.
// label(28) is null although the member Label28 exists, because page labels are not filed in the
// table; button(21) and button(43) are null too.
Edit* TForm8::edit(int n) const { return n >= 1 && n <= 60 ? edits_[n] : nullptr; }
Label* TForm8::label(int n) const { return n >= 0 && n <= 62 ? labels_[n] : nullptr; }
SpeedButton* TForm8::button(int n) const { return n >= 0 && n <= 74 ? buttons_[n] : nullptr; }

// Odd items count up from 43 and even items count down from 62: items 1, 3 and 19 give 43, 44 and
// 52, items 2, 4 and 20 give 62, 61 and 53. Each item therefore has a label number of its own.
int TForm8::itemLabelNumber(int item) {
  return item % 2 == 1 ? 43 + (item - 1) / 2 : 62 - (item / 2 - 1);
}

QString TForm8::programFolder() const {
  // Without the start window there is no album folder to write into.
  if (!Form1) throw Error(QStringLiteral("The album folder is not known"));
  return Playback::programFolder();
}
// The empty base in a CD album is what makes the picker store a full path.
QString TForm8::mediaBase() const { return CdAlbum ? QString() : programFolder(); }

// --- activation and close ---------------------------------------------------

void TForm8::FormShow() {
  // The opener was usually the active window and has set the flag. Clearing it makes a window
  // system activation that follows this show count as skipped, so the page is not loaded a second
  // time.
  otherWindowActive_ = false;
  FormActivate();
}

bool TForm8::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    // Only an activation that follows another window of the program counts
    // (the window system also activates on a return from another program).
    activationSkipped_ = !otherWindowActive_;
    // Cleared before the event is passed on, so one visit to another window allows one reload.
    otherWindowActive_ = false;
    const bool handled = Form::event(event);
    activationSkipped_ = false;
    return handled;
  }
  return Form::event(event);
}

void TForm8::FormActivate() {
  // Any text in Edit71 also blocks the reload, which keeps unsaved entries in the boxes.
  if (activationSkipped_ || !Edit71->text().isEmpty()) return;
  // Read first because the folder length below and the later picks depend on it. Without
  // MainSysIni the flag keeps its value.
  if (MainSysIni) CdAlbum = MainSysIni->ReadBool(QStringLiteral("sys"), QStringLiteral("cdrom"), false);
  // isHidden() tests the memo's own hidden state, so a memo that is merely off screen with its
  // parent still counts as shown.
  if (Form3 && Form3->Memo1 && !Form3->Memo1->isHidden())
    for (int n = 55; n <= 74; ++n) buttons_[n]->show();
  LinkBaseFolderLength = CdAlbum ? 0 : int(programFolder().size());
  playState().family(LinkKind::Button).page = 1;

  const QString caption = Caption();
  // With a caption that names no main control, the path and link file stay as they were and only
  // the load step below runs.
  if (std::optional<LinkKind> kind = kindOfCaption(caption)) {
    // "Sbutton3" becomes "\data\sbutton3.ini", which is then resolved against the program folder.
    const QString stored = QStringLiteral("\\data\\") + caption.toLower() + QStringLiteral(".ini");
    LinkEditorIniPath = AlbumPath::resolve(programFolder(), stored);
    LinkEditorIni = LinkFile(LinkEditorIniPath, *kind);
    // Must follow the path assignment, since Button43Click writes to LinkEditorIniPath, and must
    // precede the load, which reads the file.
    if (!AlbumPath::fileExists(programFolder(), stored)) Button43Click();
  }
  Button44Click();
}

// Caption and Label63 have to agree: FormActivate takes the kind from the caption, while
// Button43Click and the page commands take it from Label63. n must lie in 1..kControls, or the
// caption is not recognised on activation.
void TForm8::prepareFor(LinkKind kind, int n) {
  QString caption = LinkFile::kindName(kind);
  caption[0] = caption[0].toUpper();
  SetCaption(caption + QString::number(n));
  Label63->setCaption(LinkFile::kindName(kind));
  Label64->setCaption(LinkFile::linkCode(kind, n));
  // The button kind needs no call here because FormClose leaves the button layout in place.
  if (kind == LinkKind::Picture) setPictureLayout();
  if (kind == LinkKind::Label) setTitleLayout();
}

// Call prepareFor first, because Show leads to the activation that reads the caption. FormClose
// undoes the hiding and disabling done here.
void TForm8::openOverAlbum() {
  if (Form6) Form6->hide();
  if (Form7) Form7->hide();
  if (Form3) Form3->setEnabled(false);
  if (Form29) Form29->setEnabled(false);
  Show();
}

void TForm8::Button43Click() {
  const std::optional<LinkKind> kind = pages_->kind();
  // Without a known kind or a path there is nothing to create, so the call does nothing.
  if (!kind || LinkEditorIniPath.isEmpty()) return;
  LinkFile(LinkEditorIniPath, *kind).create();
}

void TForm8::Button44Click() {
  // While the caption is empty the boxes and page labels keep their content, so a return from the
  // quick page filler does not load over them.
  if (Button44->caption().isEmpty()) return;
  pages_->load();
}

void TForm8::FormClose(TCloseAction& action) {
  // The window is hidden and used again, not destroyed, so everything that would affect the next
  // opening is reset here: the load switch, the reload guard and the layout.
  action = caHide;
  Button44->setCaption(QStringLiteral("Button44"));
  Edit71->setText(QString());
  setButtonLayout();
  if (Form3) Form3->setEnabled(true);
  if (Form29) Form29->setEnabled(true);
  if (Form6) Form6->show();
  if (Form7) Form7->show();
}

// Both quit buttons close without saving the shown page.
void TForm8::BitBtn1Click() { Close(); }
void TForm8::BitBtn3Click() { Close(); }

// --- saving and page commands -------------------------------------------------

void TForm8::BitBtn2Click() { pages_->save(LinkSet::TitlesAndPictures); }
// Each save button writes only its own set; entries on the other tab need that tab's button.
void TForm8::BitBtn4Click() { pages_->save(LinkSet::Links); }

// Commands 3 and 11 below, and 8 and 13 for the links, are also passed as member pointers to the
// delete-all timers, so they must stay void functions without parameters.
void TForm8::SpeedButton3Click() { pages_->clear(LinkSet::TitlesAndPictures); }
void TForm8::SpeedButton11Click() { pages_->deleteLast(LinkSet::TitlesAndPictures); }
void TForm8::SpeedButton12Click() { pages_->add(LinkSet::TitlesAndPictures); }
void TForm8::SpeedButton4Click() { pages_->previous(LinkSet::TitlesAndPictures); }
void TForm8::SpeedButton5Click() { pages_->next(LinkSet::TitlesAndPictures); }
void TForm8::SpeedButton8Click() { pages_->clear(LinkSet::Links); }
void TForm8::SpeedButton13Click() { pages_->deleteLast(LinkSet::Links); }
void TForm8::SpeedButton14Click() { pages_->add(LinkSet::Links); }
void TForm8::SpeedButton9Click() { pages_->previous(LinkSet::Links); }
void TForm8::SpeedButton10Click() { pages_->next(LinkSet::Links); }

// --- pickers -------------------------------------------------------------------

void TForm8::Button21Click() {
  const QString filter = LinkEditorPicker::pictureFilter(Label63->caption());
  // For a kind without pictures the filter is empty and PictureFilter keeps its earlier value.
  if (!filter.isEmpty()) PictureFilter = filter;
}

void TForm8::Button22Click() { LinkFilter = LinkEditorPicker::linkFilter(); }

// Maps a button number to its box: picture picker 7 fills Edit27, and link picker 25 fills Edit43
// (40 + 25 - 22). Other numbers, 21 and 22 among them, return without opening a dialog.
void TForm8::PickerClick(int buttonNumber) {
  int field = 0;
  QString filter;
  if (buttonNumber >= 1 && buttonNumber <= 20) {
    Button21Click();
    filter = PictureFilter;
    field = 20 + buttonNumber;
  } else if (buttonNumber >= 23 && buttonNumber <= 42) {
    Button22Click();
    filter = LinkFilter;
    field = 40 + (buttonNumber - 22);
  } else {
    return;
  }
  Edit* box = edits_[field];
  // The box's own text goes in as the fallback, so a cancelled or refused pick writes back what
  // was there. programFolder throws when Form1 is missing, before the dialog opens.
  box->setText(LinkEditorPicker::pick(filter, programFolder(), mediaBase(), box->text()));
}

#define PICKER(n) \
  void TForm8::Button##n##Click() { PickerClick(n); }
// 21 and 22 are left out because they have their own definitions above; listing them would define
// them twice.
PICKER(1) PICKER(2) PICKER(3) PICKER(4) PICKER(5) PICKER(6) PICKER(7) PICKER(8) PICKER(9) PICKER(10)
PICKER(11) PICKER(12) PICKER(13) PICKER(14) PICKER(15) PICKER(16) PICKER(17) PICKER(18) PICKER(19) PICKER(20)
PICKER(23) PICKER(24) PICKER(25) PICKER(26) PICKER(27) PICKER(28) PICKER(29) PICKER(30) PICKER(31) PICKER(32)
PICKER(33) PICKER(34) PICKER(35) PICKER(36) PICKER(37) PICKER(38) PICKER(39) PICKER(40) PICKER(41) PICKER(42)
#undef PICKER
