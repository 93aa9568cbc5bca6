#include "media/converter_path_window.h"

#include "media/folder_tree_view.h"
#include "media/format_converter_window.h"
#include "platform/error.h"

TForm48* Form48 = nullptr;

TForm48::TForm48(QWidget* parent) : Form("Form48", parent) {
  SetCaption(QStringLiteral("保存路径为："));
  SetBorderStyle(bsDialog);
  SetClientWidth(300);
  SetClientHeight(360);
  ShellTreeView1 = new FolderTreeView(this, QStringLiteral("ShellTreeView1"));
  ShellTreeView1->setGeometry(8, 8, 284, 300);
  XP_Button1 = new QPushButton(QStringLiteral("保  存"), this);
  XP_Button1->setObjectName(QStringLiteral("XP_Button1"));
  XP_Button1->setGeometry(40, 320, 90, 28);
  XP_Button1->setEnabled(false);
  XP_Button2 = new QPushButton(QStringLiteral("退  出"), this);
  XP_Button2->setObjectName(QStringLiteral("XP_Button2"));
  XP_Button2->setGeometry(170, 320, 90, 28);
  connect(XP_Button1, &QPushButton::clicked, this, [this] { guard([this] { XP_Button1Click(); }); });
  connect(XP_Button2, &QPushButton::clicked, this, [this] { guard([this] { XP_Button2Click(); }); });
  connect(ShellTreeView1, &FolderTreeView::folderChanged, this,
          [this] { XP_Button1->setEnabled(!ShellTreeView1->selectedFolder().isEmpty()); });
  FormCreate();
}

void TForm48::XP_Button1Click() {
  if (ShellTreeView1->selectedFolder().isEmpty()) return;
  Close();
  if (Form47) Form47->Button1Click();
}

void TForm48::XP_Button2Click() { Close(); }

void TForm48::FormClose(TCloseAction& action) {
  action = caHide;
  if (Form47) Form47->setEnabled(true);
}
