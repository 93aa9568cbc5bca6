/*
 * Lets the user pick a folder and hands control back to the converter: the save button follows the
 * tree's selection, and FormClose enables Form47 again whichever button closed the window.
 */
#include "media/converter_path_window.h"

#include "media/folder_tree_view.h"
#include "media/tool_button.h"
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
  XP_Button1 = toolButton(this, "XP_Button1", QStringLiteral("保  存"), {40, 320, 90, 28}, [this] { XP_Button1Click(); });
  XP_Button1->setEnabled(false);
  XP_Button2 = toolButton(this, "XP_Button2", QStringLiteral("退  出"), {170, 320, 90, 28}, [this] { XP_Button2Click(); });
  connect(ShellTreeView1, &FolderTreeView::folderChanged, this,
          [this] { XP_Button1->setEnabled(!ShellTreeView1->selectedFolder().isEmpty()); });
  FormCreate();
}

void TForm48::XP_Button1Click() {
  if (ShellTreeView1->selectedFolder().isEmpty()) return;
  // Closing comes first, so the window is out of the way and Form47 is enabled again before its
  // Button1Click starts the work.
  Close();
  if (Form47) Form47->Button1Click();
}

void TForm48::XP_Button2Click() { Close(); }

void TForm48::FormClose(TCloseAction& action) {
  action = caHide;
  if (Form47) Form47->setEnabled(true);
}
