#include "dialogs/page_list_window.h"

#include <QGroupBox>
#include <QListWidget>

#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/services.h"
#include "platform/str_to_int.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "windows/rim_window.h"

TForm21* Form21 = nullptr;

TForm21::TForm21(QWidget* parent) : SettingsDialog("Form21", parent) {
  SetCaption(QStringLiteral("页数设置框"));
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  ListBox1 = new QListWidget(GroupBox1);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  Label4 = new Label(this, QStringLiteral("Label4"));
  Label5 = new Label(this, QStringLiteral("Label5"));
  Label5->setCaption(QStringLiteral("0"));
  Label6 = new Label(this, QStringLiteral("Label6"));
  Label6->setCaption(QStringLiteral("图像转变间隔时间："));
  Edit2 = new Edit(this, QStringLiteral("Edit2"));
  Image1 = new Image(this, QStringLiteral("Image1"));
}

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
  // The entries whose files exist, in order (the count is clamped: the file is untrusted).
  const IniFile& project = projectIni();
  const int time = qBound(0, project.ReadInteger(Section, "time", 0), 10000);
  for (int k = 1; k <= time; ++k) {
    const QString stored = project.ReadString(Section, "page" + QString::number(k), QString());
    if (Playback::mediaExists(stored)) ListBox1->addItem(stored);
  }
  Label5->setCaption(QString::number(ListBox1->count()));
  Show();
}

void TForm21::BitBtn2Click() {
  if (Section.isEmpty()) return;
  UndoBackup::take();
  IniFile project(PlayIniPath);
  project.WriteInteger(Section, "time", ListBox1->count());
  if (Section == QLatin1String("changeforpic")) {
    const int interval = StrToInt(Edit2->text());
    if (interval <= 9) {
      Services::messages().beep();
      Services::messages().show(QStringLiteral("注意：时间间隔太小软件会有出错的可能！"));
      return;
    }
    project.WriteString(Section, "timer", Edit2->text().trimmed());
  }
  for (int k = 0; k < ListBox1->count(); ++k)
    project.WriteString(Section, "page" + QString::number(k + 1), ListBox1->item(k)->text());
  Close();
}

void TForm21::FormClose(TCloseAction& action) {
  Label5->setCaption(QStringLiteral("0"));
  if (TForm3* main = Form3) {
    const IniFile& project = projectIni();
    const QString first = project.ReadString("changeforpic", "page1", QString());
    if (main->Image58 && Playback::mediaExists(first))
      Playback::loadPictureReported(main->Image58, Playback::mediaPath(first));
    // While the main window is edited its changing picture runs again.
    if (main->Timer2 && DialogFrame::editedWindow() == QLatin1String("2")) {
      main->Timer2->setInterval(project.ReadInteger("changeforpic", "timer", 3000));
      main->Timer2->setEnabled(true);
    }
  }
  setEnabled(true);
  SettingsDialog::FormClose(action);
}
