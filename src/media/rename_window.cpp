/*
 * Spreads a batch rename over timer ticks, so events are handled between one file and the next. A
 * click checks the prefix, reads the start number, resets the index and starts Timer1. Each tick
 * then takes one list entry, until the index reaches Form42's count and the window closes itself.
 * Folder and count come from Form42 and the names from Form27's list, all read afresh on each
 * tick.
 */
#include "media/rename_window.h"

#include <QFile>
#include <QProgressBar>
#include <algorithm>

#include "media/folder_picture_list.h"
#include "media/picture_manager_window.h"
#include "media/tool_button.h"
#include "media/viewer_window.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/str_to_int.h"
#include "platform/timer.h"

TForm43* Form43 = nullptr;

TForm43::TForm43(QWidget* parent) : Form("Form43", parent) {
  SetCaption(QStringLiteral("批量重命名"));
  SetBorderStyle(bsDialog);
  SetClientWidth(300);
  SetClientHeight(150);
  Label1 = new Label(this, QStringLiteral("Label1"));
  Label1->setCaption(QStringLiteral("固定名称："));
  Label1->move(16, 20);
  Edit1 = new Edit(this, QStringLiteral("Edit1"));
  Edit1->setText(QStringLiteral("Pic"));
  Edit1->setBounds(160, 16, 121, 21);
  Label2 = new Label(this, QStringLiteral("Label2"));
  Label2->setCaption(QStringLiteral("名称后增加的起始数字："));
  Label2->move(16, 52);
  Edit2 = new Edit(this, QStringLiteral("Edit2"));
  Edit2->setText(QStringLiteral("1"));
  Edit2->setBounds(160, 48, 121, 21);
  FlatProgressBar1 = new QProgressBar(this);
  FlatProgressBar1->setObjectName(QStringLiteral("FlatProgressBar1"));
  FlatProgressBar1->setGeometry(16, 80, 265, 12);
  FlatProgressBar1->setTextVisible(false);
  FlatProgressBar1->setRange(0, 0);
  FlatProgressBar1->setValue(0);
  XP_Button1 = toolButton(this, "XP_Button1", QStringLiteral("重命名"), {105, 106, 90, 28}, [this] { XP_Button1Click(); });
  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  Timer1->setEnabled(false);
  Timer1->setInterval(1);
  Timer1->setOnTimer([this] { Timer1Timer(); });
  FormCreate();
}

void TForm43::XP_Button1Click() {
  // The prefix is part of a name in the manager's folder: a separator in it
  // would move the pictures elsewhere.
  if (Edit1->text().contains(QLatin1Char('/')) || Edit1->text().contains(QLatin1Char('\\'))) {
    Services::messages().show(QStringLiteral("固定名称中不能有“/”或“\\”！"));
    return;
  }
  RenameStart = StrToInt(Edit2->text());
  RenameIndex = 0;
  const int count = Form42 ? Form42->ManagerPictureCount : 0;
  FlatProgressBar1->setRange(0, std::max(count, 0));
  Timer1->setEnabled(true);
}

void TForm43::Timer1Timer() {
  // With no Form42 the count is 0 and the window closes, so the code after this check can use
  // Form42 without a null test.
  const int count = Form42 ? Form42->ManagerPictureCount : 0;
  if (RenameIndex >= count) {
    Close();
    return;
  }
  if (Form42->Edit2->text().isEmpty()) Form42->Edit2->setText(QStringLiteral("Kestrune"));
  FlatProgressBar1->setValue(RenameIndex);
  // Advances before the checks below can return, so a skipped entry still counts and the run
  // reaches its end.
  const int index = RenameIndex++;
  FolderPictureList* list = Form27 ? Form27->FileListBox1 : nullptr;
  const QString folder = Form42->Edit1->text();
  if (!list || index >= list->count() || folder.isEmpty()) return;
  const QString oldName = list->entry(index);
  // Only the last dot counts: "a.b.jpg" keeps ".jpg", and a name without a dot gets no extension.
  const int dot = int(oldName.lastIndexOf(QLatin1Char('.')));
  const QString extension = dot >= 0 ? oldName.mid(dot) : QString();
  // The number follows the list position, so a skipped or refused entry leaves a gap. With prefix
  // "Pic" and start 1, index 2 gives "Pic3.jpg". The sum is 64-bit because a start near the int
  // limit would overflow.
  const QString newName = Edit1->text() + QString::number(qint64(RenameStart) + index) + extension;
  // QFile::rename never replaces an existing file: a refused rename leaves
  // the picture as it was, and the run goes on.
  QFile::rename(FolderPictureList::join(folder, oldName), FolderPictureList::join(folder, newName));
}

// Stopping the timer ends a run closed half way: files already renamed keep their new names, the
// rest their old ones.
void TForm43::FormClose(TCloseAction& action) {
  action = caHide;
  Timer1->setEnabled(false);
  FlatProgressBar1->setValue(0);
  if (Form42) Form42->setEnabled(true);
}
