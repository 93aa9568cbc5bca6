#pragma once
// TForm48: the converter's save-path window "保存路径为：": a folder tree;
// "保  存" (enabled while a folder is selected) closes it and converts into
// that folder; closing enables the converter again.
#include <QPushButton>

#include "platform/form.h"

class FolderTreeView;

class TForm48 : public Form {
  Q_OBJECT
 public:
  explicit TForm48(QWidget* parent = nullptr);

  FolderTreeView* ShellTreeView1 = nullptr;
  QPushButton* XP_Button1 = nullptr;  // "保  存"
  QPushButton* XP_Button2 = nullptr;  // "退  出"

  void XP_Button1Click();
  void XP_Button2Click();
  void FormClose(TCloseAction& action) override;
};

extern TForm48* Form48;
