/*
 * Lets the user pick a folder in a tree and hands it to the viewer's picture list; both buttons
 * end in Close(), and FormClose then gives the manager back.
 */
#include "media/picture_path_window.h"

#include "media/folder_picture_list.h"
#include "media/folder_tree_view.h"
#include "media/tool_button.h"
#include "media/picture_manager_window.h"
#include "media/viewer_window.h"
#include "platform/edit.h"
#include "platform/error.h"

TForm44* Form44 = nullptr;

TForm44::TForm44(QWidget* parent) : Form("Form44", parent) {
  SetCaption(QStringLiteral("图片路径"));
  SetBorderStyle(bsDialog);
  SetClientWidth(300);
  SetClientHeight(360);
  ShellTreeView1 = new FolderTreeView(this, QStringLiteral("ShellTreeView1"));
  ShellTreeView1->setGeometry(8, 8, 284, 300);
  XP_Button1 = toolButton(this, "XP_Button1", QStringLiteral("确  定"), {40, 320, 90, 28}, [this] { XP_Button1Click(); });
  XP_Button2 = toolButton(this, "XP_Button2", QStringLiteral("退  出"), {170, 320, 90, 28}, [this] { XP_Button2Click(); });
  FormCreate();
}

void TForm44::XP_Button1Click() {
  // Any non-empty text serves as the mark; it is set before the folder is checked, so confirming
  // without a selection also causes a reload.
  if (Form42) Form42->Edit2->setText(QStringLiteral("Kestrune"));
  const QString folder = ShellTreeView1->selectedFolder();
  // With nothing selected, the list keeps its present folder.
  if (!folder.isEmpty() && Form27) Form27->FileListBox1->setFolder(folder);
  Close();
}

void TForm44::XP_Button2Click() { Close(); }

void TForm44::FormClose(TCloseAction& action) {
  action = caHide;
  // Done here rather than in the buttons, so both ways out enable the manager.
  if (Form42) Form42->setEnabled(true);
}
