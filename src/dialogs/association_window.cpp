/*
 * Offers six check boxes that tie main controls of one kind to sub controls of another, and a list
 * for the object that page turning refers to. The constructor builds the boxes from a table,
 * activation opens ProjectIni on the project file, and the OK button takes the undo backup, writes
 * the choices to [form10] and closes. The stored values are not read into the boxes here, so
 * whoever shows the dialog has to set them.
 */
#include "dialogs/association_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "platform/caption_bar.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

TForm10* Form10 = nullptr;

TForm10::TForm10(QWidget* parent) : SettingsDialog("Form10", parent) {
  SetCaption(QStringLiteral("关联设置："));
  SetClientWidth(300);
  SetClientHeight(364);
  auto* layout = new QVBoxLayout(this);
  auto* links = new QGroupBox(QStringLiteral("请选择关联："), this);
  links->setObjectName(QStringLiteral("GroupBox1"));
  auto* linksLayout = new QVBoxLayout(links);
  // caption; the kind that works as another; the other kind
  const struct {
    const char* caption;
    const char* first;
    const char* second;
  } kBoxes[] = {{"按钮与图像关联", "主按钮", "图像"}, {"按钮与标题关联", "主按钮", "标题"},
                {"图像与按钮关联", "主图像", "按钮"}, {"图像与标题关联", "主图像", "标题"},
                {"标题与按钮关联", "主标题", "按钮"}, {"标题与图像关联", "主标题", "图像"}};
  // Addresses of the members, so the loop can store each new box in its own field. Table row 0
  // becomes CheckBox1, row 5 CheckBox6.
  QCheckBox** boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6};
  for (int k = 0; k < 6; ++k) {
    const QString first = QString::fromUtf8(kBoxes[k].first);
    const QString second = QString::fromUtf8(kBoxes[k].second);
    *boxes[k] = new QCheckBox(QString::fromUtf8(kBoxes[k].caption), links);
    (*boxes[k])->setObjectName(QStringLiteral("CheckBox%1").arg(k + 1));
    // For row 0, %1 becomes "主按钮" and the three %2 become "图像".
    Hints::setText(*boxes[k],
                   QStringLiteral("%1控制副%2的连接，并作为主%2使用；主%2的连接设置须已在连接编辑器中完成。")
                       .arg(first, second));
    linksLayout->addWidget(*boxes[k]);
  }
  layout->addWidget(links);
  auto* page = new QGroupBox(QStringLiteral("页转换配置："), this);
  page->setObjectName(QStringLiteral("GroupBox2"));
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->addWidget(new QLabel(QStringLiteral("页转换参照对象："), page));
  ComboBox1 = new QComboBox(page);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  // The position is what gets saved as `page`, from 0 for "默认" to 3 for "主标题"; reordering the
  // items would change the meaning of stored albums.
  ComboBox1->addItems({QStringLiteral("默认"), QStringLiteral("主按钮"), QStringLiteral("主图像"),
                       QStringLiteral("主标题")});
  Hints::setText(ComboBox1, QStringLiteral("当使用了关联设置以后,必须把参照对象设为对应的控件."));
  pageLayout->addWidget(ComboBox1);
  layout->addWidget(page);
  BitBtn2 = new QPushButton(QStringLiteral("确  定"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  layout->addWidget(BitBtn2, 0, Qt::AlignHCenter);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guard([this] { BitBtn2Click(); }); });
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

void TForm10::DialogActivate() {
  OpenProjectIni(AlbumPath::resolve(Playback::programFolder(), QStringLiteral("\\sys.dat")));
}

void TForm10::BitBtn2Click() {
  // Comes before the first write, and throws when the backup cannot be made; then nothing is
  // written and the dialog is not closed.
  UndoBackup::take();
  // The reference below needs an object, so a missing ProjectIni is opened the same way as on
  // activation.
  if (!ProjectIni) DialogActivate();
  IniFile& ini = *ProjectIni;
  const QString form10 = QStringLiteral("form10");
  QCheckBox* const boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
  // Index 0 is saved as checkbox1, so the array must keep the order of the members.
  for (int k = 0; k < 6; ++k) ini.WriteBool(form10, QStringLiteral("checkbox%1").arg(k + 1), boxes[k]->isChecked());
  ini.WriteInteger(form10, QStringLiteral("page"), ComboBox1->currentIndex());
  Close();
}
