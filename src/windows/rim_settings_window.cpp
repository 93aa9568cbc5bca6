/*
 * Edits how the window Form29 starts and moves, as numbered records in section `move` of the
 * settings file. Record 0 is the starting place and picture, records 1 to n are the steps, and the
 * key `move` holds n. RimEditRecord is the cursor that the browsing, adding and deleting handlers
 * share: the "from" fields show that record and the "to" fields the one after it. Adding and
 * deleting write at once, each with its own undo backup, while the starting values, mode and speed
 * wait for BitBtn1Click. The trial run only sets up and stops Form29's timers, and FormClose
 * undoes what Open and a trial changed.
 */
#include "windows/rim_settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "dialogs/window_settings_window.h"
#include "editing/import_check.h"
#include "platform/caption_bar.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/open_dialog.h"
#include "platform/services.h"
#include "platform/str_to_int.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "project/project_state.h"
#include "windows/design_time.h"
#include "windows/rim_window.h"
#include "windows/settings_file.h"

TForm30* Form30 = nullptr;

namespace {

// Serves both as the section name and as the key of the record count in that section.
const QString kMove = QStringLiteral("move");

// Builds keys such as "move2.top" and "move2.left"; the picture of the same record is under
// "pic2".
QString recordKey(int k, const char* part) {
  return QStringLiteral("move") + QString::number(k) + QLatin1Char('.') + QLatin1String(part);
}
QString pictureKey(int k) { return QStringLiteral("pic") + QString::number(k); }
QString recordText(int k, const char* part, int def = 0) {
  return QString::number(SettingsFile::integer(kMove, recordKey(k, part), def));
}
// Read from the file on each call, so it is right straight after an add or delete. A file without
// the key counts as having no records.
int recordCount() { return SettingsFile::integer(kMove, kMove, 0); }

Label* caption(QWidget* parent, const QString& text, int x, int y) {
  auto* label = new Label(parent, QString());
  label->setCaption(text);
  label->move(x, y);
  label->show();
  return label;
}

Edit* field(QWidget* parent, const char* name, const QString& hint, int x, int y, int width = 70) {
  auto* edit = new Edit(parent, QString::fromLatin1(name));
  edit->setHintText(hint);
  edit->setBounds(x, y, width, 22);
  edit->show();
  return edit;
}

SpeedButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint, int x,
                    int y, int width = 75) {
  auto* b = new SpeedButton(parent, QString::fromLatin1(name));
  b->setCaption(text);
  b->setHintText(hint);
  b->setBounds(x, y, width, 25);
  b->show();
  return b;
}

}  // namespace

TForm30::TForm30(QWidget* parent) : Form("Form30", parent) {
  SetCaption(QStringLiteral("一般设置："));
  // No frame of its own: it draws its caption bar, with or without a window manager.
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  const int top = CaptionBar::kHeight;
  SetClientWidth(384);
  SetClientHeight(top + 386);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(8, top + 8, 368, 330);
  auto* page1 = new QWidget(PageControl1);
  page1->setObjectName(QStringLiteral("TabSheet1"));
  PageControl1->addTab(page1, QStringLiteral("一般设置"));
  auto* page3 = new QWidget(PageControl1);
  page3->setObjectName(QStringLiteral("TabSheet3"));
  PageControl1->addTab(page3, QStringLiteral("移动设置"));

  auto* start = new QGroupBox(QStringLiteral("起始位置，数值一般不超过800："), page1);
  start->setGeometry(8, 8, 344, 200);
  caption(start, QStringLiteral("顶距："), 16, 32);
  Edit3 = field(start, "Edit3", QString(), 64, 28);
  caption(start, QStringLiteral("左距："), 176, 32);
  Edit4 = field(start, "Edit4", QString(), 224, 28);
  CheckBox1 = new QCheckBox(QStringLiteral("与主窗体一起拖动"), start);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  Hints::setText(CheckBox1, QStringLiteral("选中后，鼠标拖动主窗体的同时也跟随移动。"));
  CheckBox1->setGeometry(16, 68, 200, 22);
  caption(start, QStringLiteral("加入图片："), 16, 112);
  Edit5 = field(start, "Edit5", QStringLiteral("图片路径，必须是BMP格式的图片。"), 88, 108, 160);
  SpeedButton1 = button(start, "SpeedButton1", QStringLiteral("打  开"), QStringLiteral("选择BMP格式的图片"), 256, 106, 70);

  auto* moves = new QGroupBox(QStringLiteral("移动设置："), page3);
  moves->setGeometry(8, 8, 344, 290);
  const QString topHint = QStringLiteral("控件相对主窗体最顶端的距离，以像素为单位。");
  const QString leftHint = QStringLiteral("控件相对主窗体最左端的距离，以像素为单位。");
  caption(moves, QStringLiteral("由位置"), 16, 28);
  caption(moves, QStringLiteral("Top:"), 72, 28);
  Edit1 = field(moves, "Edit1", topHint, 108, 24);
  caption(moves, QStringLiteral("left:"), 192, 28);
  Edit2 = field(moves, "Edit2", leftHint, 228, 24);
  // The origin of a step comes from the previous record or from the window's offset, so the user
  // cannot type it; the handlers fill both fields.
  Edit1->setEnabled(false);
  Edit2->setEnabled(false);
  caption(moves, QStringLiteral("移动到"), 16, 62);
  caption(moves, QStringLiteral("Top:"), 72, 62);
  Edit6 = field(moves, "Edit6", topHint, 108, 58);
  caption(moves, QStringLiteral("left:"), 192, 62);
  Edit7 = field(moves, "Edit7", leftHint, 228, 58);
  caption(moves, QStringLiteral("加入图片："), 16, 96);
  Edit9 = field(moves, "Edit9", QStringLiteral("BMP图片的路径，每达到当前位置时转换的图片。"), 88, 92, 160);
  SpeedButton4 = button(moves, "SpeedButton4", QStringLiteral("打  开"), QStringLiteral("选择BMP格式的图片"), 256, 90, 70);
  Button2 = button(moves, "Button2", QStringLiteral("删除记录"), QStringLiteral("删除最后一次移动位置记录"), 16, 132);
  SpeedButton2 = button(moves, "SpeedButton2", QStringLiteral("<<"), QStringLiteral("前一记录"), 104, 132, 40);
  SpeedButton5 = button(moves, "SpeedButton5", QStringLiteral(">"), QStringLiteral("试运行"), 150, 132, 40);
  SpeedButton3 = button(moves, "SpeedButton3", QStringLiteral(">>"), QStringLiteral("后一记录"), 196, 132, 40);
  Button1 = button(moves, "Button1", QStringLiteral("添加记录"), QStringLiteral("添加当前移动位置记录"), 250, 132);
  caption(moves, QStringLiteral("移动方式："), 16, 184);
  ComboBox1 = new QComboBox(moves);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  // Text typed into the list must not become a new row, because the row number is what gets stored
  // as `mode`.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->addItems({QStringLiteral("只移动一次"), QStringLiteral("反复移动"), QStringLiteral("来回反复移动")});
  ComboBox1->setGeometry(96, 180, 150, 22);
  caption(moves, QStringLiteral("移动速度："), 16, 222);
  Edit8 = field(moves, "Edit8", QStringLiteral("数字越大速度越慢。"), 96, 218);
  caption(moves, QStringLiteral("毫秒"), 172, 222);

  BitBtn1 = button(this, "BitBtn1", QStringLiteral("确  定"), QString(), 292, top + 350);
  new CaptionBar(this);

  const struct {
    SpeedButton* button;
    void (TForm30::*handler)();
  } clicks[] = {{SpeedButton1, &TForm30::SpeedButton1Click}, {SpeedButton4, &TForm30::SpeedButton4Click},
                {Button1, &TForm30::Button1Click},           {Button2, &TForm30::Button2Click},
                {SpeedButton2, &TForm30::SpeedButton2Click}, {SpeedButton3, &TForm30::SpeedButton3Click},
                {SpeedButton5, &TForm30::SpeedButton5Click}, {BitBtn1, &TForm30::BitBtn1Click}};
  for (const auto& c : clicks)
    connect(c.button, &SpeedButton::clicked, this, guarded([this, h = c.handler] { (this->*h)(); }));
}

// Looks up the text rather than the current index, as the list is editable and the two can differ.
// Text equal to no row gives -1.
int TForm30::modeIndex() const { return ComboBox1->findText(ComboBox1->currentText(), Qt::MatchExactly); }

// ---- opening and closing

void TForm29::N3Click() {
  if (Form30) Form30->Open();
}

void TForm30::Open() {
  // Comes first, because every value below is read through SettingsFile.
  SettingsFile::openProgramFolderFile();
  Edit5->setText(SettingsFile::text(kMove, pictureKey(0)));
  CheckBox1->setChecked(SettingsFile::flag(QStringLiteral("rimform"), QStringLiteral("go")));
  Edit3->setText(recordText(0, "top"));
  Edit4->setText(recordText(0, "left"));
  Edit6->setText(QString());
  Edit7->setText(QString());
  ComboBox1->setCurrentIndex(SettingsFile::integer(kMove, QStringLiteral("mode"), 0));
  Edit8->setText(QString::number(SettingsFile::integer(kMove, QStringLiteral("time"), 1000)));
  Show();
  // The main window is disabled and the designer and palette hidden while the dialog is open;
  // FormClose has the matching steps.
  if (Form3) Form3->setEnabled(false);
  DesignTime::hideDesigner();
  DesignTime::hidePalette();
  if (Form29) Form29->SetPopupMenu(Form29->PopupMenu2);
  const int n = recordCount();
  // The cursor starts on the last record, so "<<" walks back from the end and ">>" has nowhere to
  // go yet.
  RimEditRecord = n;
  if (n == 0) {
    // Without records the first step starts from the window's current offset. Otherwise it starts
    // where the last record ended, with that offset as the fallback for a missing key.
    Edit1->setText(QString::number(RimOffsetTop));
    Edit2->setText(QString::number(RimOffsetLeft));
  } else {
    Edit1->setText(recordText(n, "top", RimOffsetTop));
    Edit2->setText(recordText(n, "left", RimOffsetLeft));
    Edit9->setText(QString());
  }
}

void TForm30::FormShow() { FormActivate(); }

void TForm30::FormActivate() { SettingsFile::openProgramFolderFile(); }

void TForm30::FormClose(TCloseAction& action) {
  (void)action;
  // A trial may still be running, with Form29 disabled and its timers on. The timers are stopped
  // before PlaceAtStart, so no later tick moves the window away again.
  if (Form29) {
    Form29->setEnabled(true);
    Form29->SetPopupMenu(Form29->PopupMenu1);
    for (Timer* t : {Form29->Timer1, Form29->Timer2, Form29->Timer3, Form29->Timer4}) t->setEnabled(false);
    Form29->Edit1->setText(QStringLiteral("morvesh"));
    Form29->PlaceAtStart();
  }
  // The form object is used again at the next opening, so the buttons go back to their idle state.
  // The ">" caption matters most, since SpeedButton5Click reads it to tell whether a trial is
  // running.
  Button1->setEnabled(true);
  Button2->setEnabled(true);
  SpeedButton5->setCaption(QStringLiteral(">"));
  // Only for this value are the main window and the palette brought back here; restoreDesigner
  // runs in either case.
  if (DesignTime::editedWindow() == QLatin1String("2")) {
    if (Form3) Form3->setEnabled(true);
    DesignTime::showPalette();
  }
  DesignTime::restoreDesigner();
}

// ---- pictures

QString TForm30::PickRimPicture() {
  // Works through controls of other forms, so without them it gives an empty string, which callers
  // treat like a cancelled pick.
  if (!Form5 || !Form5->OpenPictureDialog1 || !Form3) return {};
  // Has to be set before Button9Click is called below.
  Form3->Edit10->setText(QStringLiteral("rimform"));
  OpenDialog* dialog = Form5->OpenPictureDialog1;
  // The dialog object belongs to Form5 and is shared, so the name, filter and folder of its
  // previous use are replaced.
  dialog->FileName.clear();
  dialog->Filter = QStringLiteral("Bmp files(*.bmp)|*.bmp");
  dialog->InitialDir = Playback::programFolder();
  if (!dialog->Execute()) return {};
  // Edit31 carries the path both ways: set before Button9Click and read again after it, because
  // the text may have changed or been emptied by then.
  Form5->Edit31->setText(dialog->FileName);
  Form3->Button9Click();
  const QString file = Form5->Edit31->text();
  if (file.isEmpty()) return {};
  return ImportCheck(Playback::mediaBase()).storedForm(file);
}

void TForm30::SpeedButton1Click() {
  const QString stored = PickRimPicture();
  // An empty result keeps the picture already entered.
  if (!stored.isEmpty()) Edit5->setText(stored);
}

void TForm30::SpeedButton4Click() {
  const QString stored = PickRimPicture();
  if (!stored.isEmpty()) Edit9->setText(stored);
}

// Shows the picked picture on the window at once and also puts it in Edit9, so the next added
// record stores it. After a cancelled pick the window is still fitted to the picture it has.
void TForm29::N4Click() {
  const QString stored = TForm30::PickRimPicture();
  if (!stored.isEmpty()) {
    loadStoredPicture(stored);
    if (Form30) Form30->Edit9->setText(stored);
  }
  FitToPicture();
}

// ---- records

void TForm30::Button1Click() {
  // Only the target position is required; a record may have an empty picture.
  if (Edit6->text().isEmpty() || Edit7->text().isEmpty()) {
    Services::messages().show(QStringLiteral("请确定数据填充完整！"));
    return;
  }
  const int n = recordCount();
  RimEditRecord = n;
  // Every number is checked before anything is written.
  const int top = StrToInt(Edit6->text());
  const int left = StrToInt(Edit7->text());
  // Only the first record needs the origin from the fields; the zeros for later ones are never
  // written.
  const int startTop = n == 0 ? StrToInt(Edit1->text()) : 0;
  const int startLeft = n == 0 ? StrToInt(Edit2->text()) : 0;
  IniFile& ini = SettingsFile::writable();
  // Follows the conversions, so a field that is not a number leaves neither a change nor a backup.
  UndoBackup::take();
  // The first step needs a record to start from. Going from 10, 20 to 40, 60 in an empty file
  // writes 10 and 20 to record 0, sets the count to 1 and writes 40 and 60 to record 1.
  if (n == 0) {
    ini.WriteInteger(kMove, recordKey(0, "top"), startTop);
    ini.WriteInteger(kMove, recordKey(0, "left"), startLeft);
  }
  // New records go at the end wherever the cursor stands: with four records and the cursor on 2,
  // this one becomes 5.
  const int k = n + 1;
  RimEditRecord = k;
  ini.WriteInteger(kMove, kMove, k);
  ini.WriteInteger(kMove, recordKey(k, "top"), top);
  ini.WriteInteger(kMove, recordKey(k, "left"), left);
  ini.WriteString(kMove, pictureKey(k), Edit9->text());
  // The target just stored is the origin of the next step, so several steps can be entered in a
  // row.
  Edit1->setText(Edit6->text());
  Edit2->setText(Edit7->text());
  Edit6->setText(QString());
  Edit7->setText(QString());
  Edit9->setText(QString());
}

void TForm30::Button2Click() {
  const int n = recordCount();
  RimEditRecord = n;
  // With nothing to delete, no write or backup is made; the origin fields show the window's
  // present distance from the main window.
  if (n <= 0) {
    if (Form29 && Form3) {
      Edit1->setText(QString::number(Form29->Top() - Form3->Top()));
      Edit2->setText(QString::number(Form29->Left() - Form3->Left()));
    }
    return;
  }
  IniFile& ini = SettingsFile::writable();
  UndoBackup::take();
  // The last record goes, not the one on display, so the numbers stay 1 to n without gaps and none
  // has to be renumbered.
  ini.DeleteKey(kMove, recordKey(n, "top"));
  ini.DeleteKey(kMove, recordKey(n, "left"));
  ini.DeleteKey(kMove, pictureKey(n));
  Edit9->setText(QString());
  RimEditRecord = n - 1;
  ini.WriteInteger(kMove, kMove, n - 1);
  // The record before the deleted one becomes the origin again. After deleting record 1 that is
  // record 0, which stays in the file.
  Edit1->setText(recordText(n - 1, "top"));
  Edit2->setText(recordText(n - 1, "left"));
  Edit6->setText(QString());
  Edit7->setText(QString());
}

// Steps back by one: from cursor 3 the fields show the move from record 2 to record 3 with picture
// 3, and the cursor becomes 2. It stops at 0, as nothing comes before the starting record.
void TForm30::SpeedButton2Click() {
  const int j = RimEditRecord;
  if (j <= 0) return;
  Edit9->setText(SettingsFile::text(kMove, pictureKey(j)));
  RimEditRecord = j - 1;
  Edit1->setText(recordText(j - 1, "top"));
  Edit2->setText(recordText(j - 1, "left"));
  Edit6->setText(recordText(j, "top"));
  Edit7->setText(recordText(j, "left"));
}

// The reverse of SpeedButton2Click. With three records and the cursor on 1, it shows the move from
// 2 to 3 with picture 3.
void TForm30::SpeedButton3Click() {
  const int n = recordCount();
  const int j = RimEditRecord;
  if (j >= n) return;
  RimEditRecord = j + 1;
  Edit1->setText(recordText(j + 1, "top"));
  Edit2->setText(recordText(j + 1, "left"));
  Edit9->setText(SettingsFile::text(kMove, pictureKey(j + 2)));
  // The cursor has reached the last record, so no next one exists and the target fields are left
  // blank for a new entry. This also clears the picture text set just above.
  if (j + 1 == recordCount()) {
    Edit6->setText(QString());
    Edit7->setText(QString());
    Edit9->setText(QString());
  } else {
    Edit6->setText(recordText(j + 2, "top"));
    Edit7->setText(recordText(j + 2, "left"));
  }
}

// ---- trial run and confirm

void TForm30::SpeedButton5Click() {
  TForm29* rim = Form29;
  if (!rim) return;
  // The button's caption is the run state: ">" means idle and "||" running, so changing either
  // text means changing this test and FormClose too.
  if (SpeedButton5->caption() == QLatin1String(">")) {
    // The count is taken once below, so records must not be added or deleted during the run.
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    rim->PlaceAtStart();
    RimMoveIndex = 0;
    RimMoveCount = recordCount();
    rim->Timer2->setInterval(SettingsFile::integer(kMove, QStringLiteral("time"), 100));
    rim->Timer4->setInterval(rim->Timer2->interval());
    // With no records no timer starts, but the button still changes to "||" and needs a second
    // press to return to idle.
    if (RimMoveCount > 0) {
      rim->Timer1->setEnabled(true);
      rim->Edit1->setText(QStringLiteral("vorn"));
    } else {
      rim->Edit1->setText(QStringLiteral("morvesh"));
    }
    SpeedButton5->setCaption(QStringLiteral("||"));
    // Keeps the user from handling the window while it moves; the second press or FormClose
    // enables it again.
    rim->setEnabled(false);
    return;
  }
  // Second press: all four timers are stopped, whichever the run had reached, before the window is
  // put back.
  for (Timer* t : {rim->Timer1, rim->Timer2, rim->Timer3, rim->Timer4}) t->setEnabled(false);
  rim->PlaceAtStart();
  Button1->setEnabled(true);
  Button2->setEnabled(true);
  SpeedButton5->setCaption(QStringLiteral(">"));
  rim->setEnabled(true);
}

void TForm30::BitBtn1Click() {
  IniFile& ini = SettingsFile::writable();
  UndoBackup::take();
  ini.WriteInteger(kMove, QStringLiteral("mode"), modeIndex());
  ini.WriteInteger(kMove, QStringLiteral("time"), StrToInt(Edit8->text()));
  ini.WriteString(kMove, pictureKey(0), Edit5->text());
  ini.WriteBool(QStringLiteral("rimform"), QStringLiteral("go"), CheckBox1->isChecked());
  // These are the same keys that Button1Click fills for the first step, so on confirming, the
  // starting position fields decide record 0.
  ini.WriteInteger(kMove, recordKey(0, "top"), StrToInt(Edit3->text()));
  ini.WriteInteger(kMove, recordKey(0, "left"), StrToInt(Edit4->text()));
  if (TForm29* rim = Form29) {
    // Stored positions are relative to the main window: with its top at 100 and a stored 40, the
    // window goes to 140. Without a main window the stored value is used as it is.
    rim->SetTop((Form3 ? Form3->Top() : 0) + ini.ReadInteger(kMove, recordKey(0, "top"), 0));
    rim->SetLeft((Form3 ? Form3->Left() : 0) + ini.ReadInteger(kMove, recordKey(0, "left"), 0));
    // Loaded before FitToPicture, so that the fitting works on the new picture.
    rim->loadStoredPicture(ini.ReadString(kMove, pictureKey(0), QString()));
    rim->FitToPicture();
  }
  Close();
}
