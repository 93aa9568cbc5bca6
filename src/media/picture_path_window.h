#pragma once
// TForm44: the picture manager's folder window "图片路径": a folder tree;
// "确  定" points the folder picture list at the chosen folder and marks the
// manager for a reload; closing enables the manager again.
#include <QPushButton>

#include "platform/form.h"

class FolderTreeView;

class TForm44 : public Form {
  Q_OBJECT
 public:
  explicit TForm44(QWidget* parent = nullptr);

  FolderTreeView* ShellTreeView1 = nullptr;
  QPushButton* XP_Button1 = nullptr;  // "确  定"
  QPushButton* XP_Button2 = nullptr;  // "退  出"

  void XP_Button1Click();
  void XP_Button2Click();
  void FormClose(TCloseAction& action) override;
};

extern TForm44* Form44;
