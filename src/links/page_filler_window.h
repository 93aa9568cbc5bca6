#pragma once
// TForm28: the quick page filler "请选择文件路径：". Opened by the link editor's
// "快速连接" over the disabled link editor. The user picks a folder in
// ShellTreeView1 and the number of sub controls per page (ComboBox1, 1..20);
// "确  定" fills the editor's pages from the folder's pictures, one page per
// Timer1 tick (PageFiller), and the window closes at the end of the list.
// Closing enables the filler and the link editor again.
#include <QString>

#include "links/page_filler.h"
#include "platform/controls.h"
#include "platform/folder_tree.h"
#include "platform/form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class Timer;

class TForm28 : public Form {
  Q_OBJECT
 public:
  explicit TForm28(QWidget* parent = nullptr);

  FolderTree* ShellTreeView1 = nullptr;  // folders only
  Edit* Edit1 = nullptr;                // hidden: the chosen folder
  Memo* Memo1 = nullptr;                // hidden: the folder's pictures, one a line
  QGroupBox* GroupBox1 = nullptr;       // "选项："
  Label* Label1 = nullptr;              // "副控件个数："
  QComboBox* ComboBox1 = nullptr;       // "1".."20"
  QCheckBox* CheckBox1 = nullptr;       // "与转换变化同一设置"
  SpeedButton* BitBtn1 = nullptr;       // "退  出"
  SpeedButton* BitBtn2 = nullptr;       // "确  定"
  Timer* Timer1 = nullptr;              // 10 ms, one page per tick

  // The folder tree: its root (the user's home until set) and its selection.
  void setRoot(const QString& folder);
  QString root() const;
  void selectFolder(const QString& folder);
  QString selectedFolder() const;

  // The launcher's layout: picture layout for a main picture's link file
  // (CheckBox1 shown), else the non-picture layout.
  void setPictureLayout(bool picture);

  void FormShow() override;
  void FormActivate() override;
  void BitBtn1Click();
  void BitBtn2Click();
  void Timer1Timer();
  void FormClose(TCloseAction& action) override;

  const PageFiller& filler() const { return filler_; }

 private:
  PageFiller filler_;
};

extern TForm28* Form28;
