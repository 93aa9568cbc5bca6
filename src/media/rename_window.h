#pragma once
// TForm43: the batch rename "批量重命名". Gives every picture of the picture
// manager's folder the name prefix + number + its old extension, one file per
// timer tick, in the list's order at the manager's last reload. A rename the
// file system refuses (the name exists, it is not valid) leaves that file as
// it was; nothing is ever overwritten.
#include <QPushButton>

#include "platform/form.h"

class QProgressBar;
class Edit;
class Label;
class Timer;

class TForm43 : public Form {
  Q_OBJECT
 public:
  explicit TForm43(QWidget* parent = nullptr);

  Label* Label1 = nullptr;  // "固定名称："
  Edit* Edit1 = nullptr;    // the prefix ("Pic")
  Label* Label2 = nullptr;  // "名称后增加的起始数字："
  Edit* Edit2 = nullptr;    // the start number ("1")
  QPushButton* XP_Button1 = nullptr;  // "重命名"
  QProgressBar* FlatProgressBar1 = nullptr;
  Timer* Timer1 = nullptr;  // 1 ms, one rename per tick

  int RenameStart = 0;
  int RenameIndex = 0;

  void XP_Button1Click();
  void Timer1Timer();
  void FormClose(TCloseAction& action) override;
};

extern TForm43* Form43;
