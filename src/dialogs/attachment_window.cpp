/*
 * Lets the user pick one file, holds it in an object container and writes it to one of three files
 * in the program folder. Button1 fills the container and OK saves it under the name that belongs
 * to the checked radio button. The container is the only link between the two steps, so a file
 * picked earlier is still what OK writes after a later pick was cancelled or refused.
 */
#include "dialogs/attachment_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "album_files/album_path.h"
#include "album_files/attachment_files.h"
#include "dialogs/object_container.h"
#include "platform/caption_bar.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/services.h"
#include "player/playback_context.h"

TForm19* Form19 = nullptr;

using DialogFrame::button;
using DialogFrame::radio;

TForm19::TForm19(QWidget* parent) : SettingsDialog("Form19", parent) {
  SetCaption(QStringLiteral("附件制作"));

  GroupBox1 = new QGroupBox(QStringLiteral("输入文件："), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(16, 12, 385, 197);
  OleContainer1 = new ObjectContainer(GroupBox1, QStringLiteral("OleContainer1"));
  OleContainer1->setGeometry(8, 24, 369, 161);
  Hints::setText(OleContainer1, QStringLiteral("浏览窗口，当加入文件后可浏览文件，双击可以运行文件。"));

  Button1 = button(this, "Button1", QStringLiteral("打   开"), {16, 224, 97, 28});
  Hints::setText(Button1, QStringLiteral("打开选择单个的运行文件"));
  RadioButton2 = radio(this, "RadioButton2", QStringLiteral("作为附件一"),
                       QStringLiteral("该文件可在主窗体上的“附件”按钮上运行"), {136, 224, 120, 22});
  RadioButton3 = radio(this, "RadioButton3", QStringLiteral("作为附件二"),
                       QStringLiteral("该文件可在系统设置窗体上的“附件”按钮上运行"), {136, 256, 120, 22});
  RadioButton1 = radio(this, "RadioButton1", QStringLiteral("作为屏幕保护"),
                       QStringLiteral("该文件可在主窗体上的“屏幕保护”按钮上运行"), {136, 288, 120, 22});
  // Radio buttons with the same parent exclude each other by default, so one checked from the
  // start means that OK finds exactly one target.
  RadioButton2->setChecked(true);
  BitBtn1 = button(this, "BitBtn1", QStringLiteral("退  出"), {96, 330, 97, 30});
  BitBtn2 = button(this, "BitBtn2", QStringLiteral("确  定"), {224, 330, 97, 30});

  connect(Button1, &QPushButton::clicked, this, [this] { guard([this] { Button1Click(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guard([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guard([this] { BitBtn2Click(); }); });
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

void TForm19::Button1Click() {
  const QString file =
      Services::pickers().openFile(QStringLiteral("插入对象"), Playback::programFolder(),
                                  QStringLiteral("所有文件(*.*)|*.*"));
  if (file.isEmpty()) return;
  const QFileInfo info(file);
  // QFileInfo reports size 0 for a file that does not exist, so passing this test does not prove
  // the file is there; the opening below settles that.
  if (!AttachmentFormat::fits(info.size(), info.fileName())) {
    Services::messages().show(QStringLiteral("文件太大，不能作为附件！"));
    return;
  }
  const bool asIcon = Services::messages().ask(QCoreApplication::applicationName(),
                                               QStringLiteral("以图标方式显示该对象吗？"), MessageService::YesNo,
                                               MessageService::Question) == MessageService::AnswerYes;
  // Held by its name and copied in pieces when the object is written; one
  // that cannot be read (a folder, a FIFO) stops here.
  if (!AlbumFile::open(file, AlbumFile::Place::Chosen)) throw Error(QStringLiteral("Cannot open file \"%1\".").arg(file));
  // Reached only after the pick, the size test and the opening have succeeded, so a failure before
  // this line leaves the earlier object in place. The bare file name and the full path are passed
  // separately. Since the content is copied later, the picked file has to stay where it is until
  // OK.
  OleContainer1->setObject({asIcon ? 4u : 1u, info.fileName(), file});
}

void TForm19::BitBtn2Click() {
  // Ties each radio button to its target file; the button numbers do not follow the order of the
  // targets.
  const struct {
    QRadioButton* choice;
    const char* file;
  } targets[] = {{RadioButton2, "\\soft.dat"}, {RadioButton3, "\\soft2.dat"}, {RadioButton1, "\\egis.dat"}};
  for (const auto& t : targets)
    if (t.choice->isChecked())
      OleContainer1->saveToFile(AlbumPath::resolve(Playback::programFolder(), QString::fromLatin1(t.file)));
  Close();
}

void TForm19::BitBtn1Click() { Close(); }
