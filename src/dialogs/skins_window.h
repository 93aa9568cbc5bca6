#pragma once
// TForm11: the interface file list "介面转换": up to six interface files the
// album's skin switch steps through ([shell] skins1..skins6 of the program
// folder's "\sys.dat"). The skin switch's popup items fill it (the main
// window's tool controls); each row's picker accepts only an interface file
// of the album's type. Its close is its row of the settings dialogs' frame.
#include "dialogs/dialog_frame.h"

class Edit;
class QPushButton;

class TForm11 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm11(QWidget* parent = nullptr);

  Edit* Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
      *Edit6 = nullptr;
  QPushButton* SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
             *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;  // "选择介面"
  QPushButton* BitBtn2 = nullptr;  // "退  出"
  QPushButton* Button1 = nullptr;  // "清  空"
  QPushButton* BitBtn1 = nullptr;  // "确  定"
  int SkinBaseFolderLength = 0;

  // Edit1..Edit6 by number (nullptr outside 1..6).
  Edit* edit(int n) const;

  // FormActivate (the frame's, once per showing): SkinBaseFolderLength from
  // TForm1.Edit1.
  void DialogActivate() override;
  // The picker of row n (1..6). The file is read until it is accepted: [sys]
  // keep exactly "true" or "false" and cdrom the album's; the album's own
  // "\sys.dat" and "\bak.dat" and, for an album on disk, files outside the
  // album folder are refused. The row takes the stored form; only then is
  // [sys] keep "true" written into the file.
  void SpeedButtonClick(int n);
  // The pickers of rows 1..6.
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void Button1Click();
  // The backup, LoaderIni re-opened on the program folder's "\sys.dat" (and
  // left there), [shell] skins1..skins6, close.
  void BitBtn1Click();
  void BitBtn2Click();

  // FormClose: the frame's, which runs its row (dialogs/dialog_frame.cpp).
};

extern TForm11* Form11;
