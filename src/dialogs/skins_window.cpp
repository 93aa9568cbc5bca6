/*
 * Lets the user choose up to six interface files and stores their paths in the album's project
 * file as skins1 to skins6 of [shell]. Each picker button leads to one shared routine that checks
 * the file and puts its stored form into the row's field. The project file is written only on
 * confirming, after the undo backup, but a file that passes the checks is itself marked at once
 * when picked. Rows are numbered from 1 in the handlers, object names and keys alike.
 */
#include "dialogs/skins_window.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>

#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "editing/import_check.h"
#include "platform/caption_bar.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/label.h"
#include "platform/services.h"
#include "player/playback_context.h"
#include "project/project_state.h"

TForm11* Form11 = nullptr;

namespace {

const char* const kRowCaptions[] = {"介面一：", "介面二：", "介面三：", "介面四：", "介面五：", "介面六："};

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& at) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(at);
  return b;
}

// Resolves links and ".." so that two spellings of one file compare equal; a file that does not
// exist gives an empty string.
QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// Returns void so that a check can refuse and leave in one statement; the field keeps its earlier
// text.
void refuse(const QString& text) {
  Services::messages().beep();
  Services::messages().show(text);
}

}  // namespace

TForm11::TForm11(QWidget* parent) : SettingsDialog("Form11", parent) {
  SetCaption(QStringLiteral("介面转换"));
  SetClientWidth(420);
  SetClientHeight(260);
  auto* group = new QGroupBox(QStringLiteral("请输入介面的路径："), this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  group->setGeometry(8, 4, 404, 208);
  Edit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
  QPushButton** pickers[] = {&SpeedButton1, &SpeedButton2, &SpeedButton3,
                             &SpeedButton4, &SpeedButton5, &SpeedButton6};
  // Runs parallel to `edits` and `pickers`: entry k serves row k + 1.
  void (TForm11::*const clicks[])() = {&TForm11::SpeedButton1Click, &TForm11::SpeedButton2Click,
                                       &TForm11::SpeedButton3Click, &TForm11::SpeedButton4Click,
                                       &TForm11::SpeedButton5Click, &TForm11::SpeedButton6Click};
  for (int k = 0; k < 6; ++k) {
    const int y = 20 + k * 30;
    auto* label = new Label(group, QStringLiteral("Label%1").arg(k + 1));
    label->setCaption(QString::fromUtf8(kRowCaptions[k]));
    label->move(16, y + 4);
    label->show();
    *edits[k] = new Edit(group, QStringLiteral("Edit%1").arg(k + 1));
    (*edits[k])->setBounds(84, y, 222, 22);
    (*edits[k])->setHintText(QStringLiteral("介面文件路径"));
    (*edits[k])->show();
    *pickers[k] = button(group, QStringLiteral("SpeedButton%1").arg(k + 1), QStringLiteral("选择介面"),
                         {314, y, 80, 22});
    Hints::setText(*pickers[k], QStringLiteral("选择介面文件"));
    // The member pointer is copied into the lambda, because the `clicks` array is gone once the
    // constructor ends.
    connect(*pickers[k], &QPushButton::clicked, this, [this, click = clicks[k]] { guard([&] { (this->*click)(); }); });
  }
  BitBtn2 = button(this, QStringLiteral("BitBtn2"), QStringLiteral("退  出"), {60, 220, 80, 26});
  Button1 = button(this, QStringLiteral("Button1"), QStringLiteral("清  空"), {170, 220, 80, 26});
  BitBtn1 = button(this, QStringLiteral("BitBtn1"), QStringLiteral("确  定"), {280, 220, 80, 26});
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guard([this] { BitBtn2Click(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { guard([this] { Button1Click(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guard([this] { BitBtn1Click(); }); });
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

// Rows count from 1, so edit(1) is Edit1; a number outside 1 to 6 gives null.
Edit* TForm11::edit(int n) const {
  Edit* const edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
  return n >= 1 && n <= 6 ? edits[n - 1] : nullptr;
}

void TForm11::DialogActivate() { SkinBaseFolderLength = int(Playback::mediaBase().size()); }

void TForm11::SpeedButton1Click() { SpeedButtonClick(1); }
void TForm11::SpeedButton2Click() { SpeedButtonClick(2); }
void TForm11::SpeedButton3Click() { SpeedButtonClick(3); }
void TForm11::SpeedButton4Click() { SpeedButtonClick(4); }
void TForm11::SpeedButton5Click() { SpeedButtonClick(5); }
void TForm11::SpeedButton6Click() { SpeedButtonClick(6); }

// The checks run from the path to the content: nothing is opened as an ini file until it is known
// to be a file, not the album's own, and inside the album folder. The field is set only after the
// last check passes.
void TForm11::SpeedButtonClick(int n) {
  Edit* field = edit(n);
  if (!field) return;
  const QString file = Services::pickers().openFile(QString(), Playback::programFolder(),
                                                    QStringLiteral("介面文件(*.dat)|*.dat"));
  // An empty name means that nothing was picked, so the row stays as it is, without a message.
  if (file.isEmpty()) return;
  const QString notInterface = QStringLiteral("这不是介面文件，请选择正确的介面文件！");
  // The album's own project file and its undo snapshot are never interface files.
  const QString picked = canonical(file);
  // The test for an empty path is needed: two files that do not exist would both give an empty
  // string and pass for the same one.
  for (const QString& own : {UndoBackup::projectPath(), UndoBackup::snapshotPath()})
    if (!picked.isEmpty() && picked == canonical(own)) return refuse(notInterface);
  // Also turns away a folder or a name that does not exist.
  if (!QFileInfo(file).isFile()) return refuse(notInterface);
  // The row holds the stored form; a file outside the album folder has none.
  const QString stored = ImportCheck(Playback::mediaBase()).storedForm(file);
  if (stored.isEmpty()) return refuse(QStringLiteral("文件不在本软件目录内，请把文件复制到本软件目录内！"));
  IniFile skin(file);
  const QString keep = skin.ReadString(QStringLiteral("sys"), QStringLiteral("keep"), QString());
  // A missing key reads as an empty string and is refused; the comparison is exact, so "True" does
  // not pass either.
  if (keep != QLatin1String("true") && keep != QLatin1String("false")) return refuse(notInterface);
  // A file without the key counts as false, so it is accepted only while CdAlbum is false.
  if (skin.ReadBool(QStringLiteral("sys"), QStringLiteral("cdrom"), false) != CdAlbum)
    return refuse(QStringLiteral("这不是同一类型的介面文件！"));
  field->setText(stored);
  // Written into the picked file straight away; leaving the dialog without confirming does not
  // take it back.
  skin.WriteString(QStringLiteral("sys"), QStringLiteral("keep"), QStringLiteral("true"));
}

void TForm11::Button1Click() {
  // Only the fields are emptied; the stored paths stay until BitBtn1Click writes the empty texts
  // over them.
  for (int n = 1; n <= 6; ++n) edit(n)->setText(QString());
}

void TForm11::BitBtn1Click() {
  UndoBackup::take();
  // A fresh object on the project file replaces the shared one, so a reference taken from the
  // earlier LoaderIni must not be used after this.
  LoaderIni = std::make_unique<IniFile>(UndoBackup::projectPath());
  // All six keys are written, empty fields too, which is how a cleared row removes its old path.
  for (int n = 1; n <= 6; ++n)
    LoaderIni->WriteString(QStringLiteral("shell"), QStringLiteral("skins%1").arg(n), edit(n)->text());
  Close();
}

void TForm11::BitBtn2Click() { Close(); }
