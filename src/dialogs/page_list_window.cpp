/*
 * Edits two picture lists with one dialog: the album's pages and the pictures of the changing
 * image. OpenFor chooses the section, adapts the captions and loads the rows before showing; the
 * buttons then change the rows, and OK writes them under the same Section. Closing, with or
 * without OK, reloads the main window's changing picture from the settings. Section is therefore
 * the state that ties load and write together, and OK does nothing while it is empty.
 */
#include "dialogs/page_list_window.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <limits>

#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "dialogs/stored_file_list.h"
#include "platform/caption_bar.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/memo.h"
#include "platform/open_dialog.h"
#include "platform/panel.h"
#include "platform/services.h"
#include "platform/str_to_int.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

TForm21* Form21 = nullptr;

namespace {

// Key prefix in both sections. Numbering starts at 1, so three pictures are page1, page2 and
// page3.
const QString kPage = QStringLiteral("page");

}  // namespace

TForm21::TForm21(QWidget* parent) : SettingsDialog("Form21", parent) {
  SetCaption(QStringLiteral("页数设置框"));
  resize(420, 334);
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(10, 8, 400, 236);
  // The selection callback uses Button3 and Image1, which are built further down, so no row may be
  // selected before then.
  files_ = new StoredFileList(this, GroupBox1, {10, 22, 200, 204}, QStringLiteral("图片文件浏览框"),
                              [this] { ListBox1SelectionChange(); });
  ListBox1 = files_->list();
  Memo1 = files_->mirror();
  Panel1 = new Panel(GroupBox1, QStringLiteral("Panel1"));
  Panel1->setGeometry(220, 22, 170, 154);
  Hints::setText(Panel1, QStringLiteral("小型图片浏览器"));
  Image1 = new Image(Panel1, QStringLiteral("Image1"));
  Image1->setGeometry(2, 2, 166, 150);
  Image1->setStretch(true);
  Image1->setProportional(true);
  Image1->setCenter(true);
  Button1 = DialogFrame::button(GroupBox1, "Button1", QStringLiteral("插  入"), QStringLiteral("插入图片"), {220, 190, 54, 30});
  Button2 = DialogFrame::button(GroupBox1, "Button2", QStringLiteral("全  清"), QStringLiteral("清空浏览框中的所有图片"),
                                {278, 190, 54, 30});
  Button3 = DialogFrame::button(GroupBox1, "Button3", QStringLiteral("删  除"), QStringLiteral("删除指定的图片"),
                                {336, 190, 54, 30});
  Button3->setEnabled(false);

  Label3 = new Label(this, QStringLiteral("Label3"));
  Label3->setCaption(QStringLiteral("当前共"));
  Label3->setGeometry(14, 254, 40, 16);
  Label5 = new Label(this, QStringLiteral("Label5"));
  Label5->setCaption(QStringLiteral("0"));
  Label5->setGeometry(58, 254, 30, 16);
  Label4 = new Label(this, QStringLiteral("Label4"));
  Label4->setGeometry(90, 254, 50, 16);
  Label6 = new Label(this, QStringLiteral("Label6"));
  Label6->setCaption(QStringLiteral("图像转变间隔时间："));
  Label6->setGeometry(150, 254, 126, 16);
  Edit2 = new Edit(this, QStringLiteral("Edit2"));
  Edit2->setGeometry(280, 250, 80, 22);
  Edit2->setText(QStringLiteral("3000"));
  Hints::setText(Edit2, QStringLiteral("图片转换的间隔时间，以毫秒为单位。"));
  Edit3 = new Edit(this, QStringLiteral("Edit3"));
  Edit3->hide();
  OpenPictureDialog1 = new OpenDialog(this, QStringLiteral("OpenPictureDialog1"));
  BitBtn1 = DialogFrame::button(this, "BitBtn1", QStringLiteral("退  出"), QString(), {100, 290, 97, 30});
  BitBtn2 = DialogFrame::button(this, "BitBtn2", QStringLiteral("确  定"), QString(), {228, 290, 97, 30});

  Timer3 = DialogFrame::stepTimer(this, QStringLiteral("Timer3"), [this] { Timer3Timer(); });
  Timer1 = DialogFrame::stepTimer(this, QStringLiteral("Timer1"), [this] { Timer1Timer(); });

  DialogFrame::connectClicks(this, {{Button1, &TForm21::Button1Click}, {Button2, &TForm21::Button2Click},
                                    {Button3, &TForm21::Button3Click}, {BitBtn1, &TForm21::BitBtn1Click},
                                    {BitBtn2, &TForm21::BitBtn2Click}});
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

// The argument is not always the stored name: "pageforpic" edits [pages], while "changeforpic"
// keeps its name. Another value leaves Section and the captions as they were. The interval matters
// just for the changing picture, since pages have none and hide its field.
void TForm21::OpenFor(const QString& section, int interval) {
  PictureListWriteIndex = 1;
  PictureListNumber = 1;
  ListBox1->clear();
  if (section == QLatin1String("pageforpic")) {
    Section = QStringLiteral("pages");
    SetCaption(QStringLiteral("页数设置框"));
    GroupBox1->setTitle(QStringLiteral("请输入图片作为你的每一页："));
    Label4->setCaption(QStringLiteral("页"));
    Label6->hide();
    Edit2->hide();
  } else if (section == QLatin1String("changeforpic")) {
    Section = QStringLiteral("changeforpic");
    SetCaption(QStringLiteral("变化图像设置"));
    GroupBox1->setTitle(QStringLiteral("请输入图片："));
    Label4->setCaption(QStringLiteral("张图片"));
    Label6->show();
    Edit2->show();
    Edit2->setText(QString::number(interval));
  }
  Image1->hide();
  // OK closes the dialog from inside writeDisabled, so it is enabled again before a new showing.
  setEnabled(true);
  Timer3->setEnabled(true);
  // Called directly so that the rows are in place before Show; the step's first act is to switch
  // its timer off, leaving no second load pending.
  Timer3Timer();
  Show();
}

void TForm21::Timer3Timer() {
  Timer3->setEnabled(false);
  // Every stored entry whose file exists, in order; a missing one is skipped.
  const IniFile& project = projectIni();
  // Despite its name, `time` is the number of stored pictures; the interval in milliseconds is
  // `timer`. Four pictures changing every 3 seconds are time=4 and timer=3000.
  PictureListWriteIndex = 1 + files_->load(project, Section, kPage, 1, project.ReadInteger(Section, "time", 0));
  ListBox1SelectionChange();
  showCount();
}

void TForm21::showCount() {
  // Holds the number the next picture would get, one above the count: with four rows it is 5 and
  // the label shows 4.
  PictureListNumber = ListBox1->count() + 1;
  Label5->setCaption(QString::number(PictureListNumber - 1));
}

void TForm21::Button1Click() {
  if (files_->addPicked(OpenPictureDialog1, Edit3, QStringLiteral("page"),
                        QStringLiteral("Picture Files(*.bmp *.jpg)|*.bmp;*.jpg")))
    showCount();
}

void TForm21::ListBox1SelectionChange() {
  PictureListSelection = files_->selectedRow();
  Button3->setEnabled(PictureListSelection >= 0);
  // Must return before the item is read, since QListWidget::item gives null for row -1.
  if (PictureListSelection < 0) return;
  const QString entry = ListBox1->item(PictureListSelection)->text();
  if (Playback::mediaExists(entry)) Playback::loadPictureReported(Image1, Playback::mediaPath(entry));
  Image1->show();
}

void TForm21::Button3Click() {
  ListBox1SelectionChange();
  const int row = PictureListSelection;
  if (row < 0) return;
  files_->removeRow(row);
  ListBox1SelectionChange();
  // Hidden after the refresh, because the refresh shows Image1 again when another row has become
  // selected.
  Image1->hide();
  showCount();
}

void TForm21::Button2Click() {
  files_->clear();
  ListBox1SelectionChange();
  Image1->hide();
  showCount();
}

void TForm21::BitBtn1Click() { Close(); }

void TForm21::BitBtn2Click() {
  if (Section.isEmpty()) return;
  const bool cycle = Section == QLatin1String("changeforpic");
  int interval = 0;
  // The interval is checked before anything is written, so a refusal leaves the file untouched and
  // the dialog open: 9 is refused, 10 accepted.
  if (cycle) {
    interval = DialogFrame::integerOf(Edit2);
    if (interval < 10) {
      Services::messages().beep();
      Services::messages().show(QStringLiteral("注意：时间间隔太小软件会有出错的可能！"));
      return;
    }
  }
  IniFile& settings = DialogFrame::settingsFile();
  DialogFrame::writeDisabled(this, [&] {
    // Counts the entries whose file exists rather than the rows, because the load uses this number
    // as its limit.
    settings.WriteInteger(Section, QStringLiteral("time"), files_->existing());
    if (cycle) settings.WriteInteger(Section, QStringLiteral("timer"), interval);
    Timer1->setEnabled(true);
    Timer1Timer();
  });
}

void TForm21::Timer1Timer() {
  Timer1->setEnabled(false);
  // Starts at page1 with the largest int as limit, so the number of rows bounds the write. Close
  // has to come last, as FormClose reads the changing picture's keys.
  PictureListWriteIndex = files_->write(DialogFrame::settingsFile(), Section, kPage, 1, std::numeric_limits<int>::max());
  Close();
}

void TForm21::FormClose(TCloseAction& action) {
  Label5->setCaption(QStringLiteral("0"));
  if (TForm3* main = Form3) {
    const IniFile& project = projectIni();
    // Read from "changeforpic" whichever section was edited. If the first picture is missing,
    // Image58 keeps what it shows.
    const QString first = project.ReadString("changeforpic", "page1", QString());
    if (main->Image58 && Playback::mediaExists(first))
      Playback::loadPictureReported(main->Image58, Playback::mediaPath(first));
    // While the main window is edited its changing picture runs again.
    if (main->Timer2 && DialogFrame::editedWindow() == QLatin1String("2")) {
      // The interval is set before the timer is enabled, so a changed value applies from the first
      // tick; 3000 stands in for a missing key.
      main->Timer2->setInterval(project.ReadInteger("changeforpic", "timer", 3000));
      main->Timer2->setEnabled(true);
    }
  }
  // After an OK this runs while writeDisabled is still active, so the form is enabled here before
  // the frame's close.
  setEnabled(true);
  SettingsDialog::FormClose(action);
}
