#pragma once
// TForm21: the page picture list "页数设置框" ([pages]: the page-number
// picture's picture of each page) and the picture cycle "变化图像设置"
// ([changeforpic]: the changing picture's pictures and their interval). Its
// look and its close are its row of the settings dialogs' frame.
#include <QString>

#include "dialogs/dialog_frame.h"

class Edit;
class Image;
class Label;
class Memo;
class OpenDialog;
class Panel;
class QGroupBox;
class QListWidget;
class QPushButton;
class StoredFileList;
class Timer;

class TForm21 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm21(QWidget* parent = nullptr);

  // The list of [pages] ("pageforpic") or of the changing picture
  // ("changeforpic"), as the main window's page-list command opens it: captions
  // by section, the interval row only for the changing picture, the list filled
  // from the project file, then shown.
  // Its FormActivate's work (PictureListWriteIndex and PictureListNumber back
  // to 1) comes first here.
  void OpenFor(const QString& section, int interval);
  void Button1Click();  // "插  入": a picture through the import check (kind "page")
  void Button2Click();  // "全  清"
  void Button3Click();  // "删  除": the row selected now
  // The selection taken whenever it changes (mouse or key): the picture
  // previewed, "删  除" enabled only while a row is selected.
  void ListBox1SelectionChange();
  void BitBtn1Click();  // "退  出"
  // "确  定": the interval checked first (cycle), then the undo backup, `time`,
  // `timer` (cycle) and the pages whose files exist, numbered without a gap; closes.
  void BitBtn2Click();
  void Timer3Timer();  // the stored list loaded in one pass
  void Timer1Timer();  // the entries written in one pass, then the close
  // Closing gives the main window back its changing picture and, while the
  // main window is edited, its timer; then the dialog's row of the frame.
  void FormClose(TCloseAction& action) override;

  QGroupBox* GroupBox1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  Memo* Memo1 = nullptr;     // hidden mirror of the list
  Label* Label3 = nullptr;   // "当前共"
  Label* Label4 = nullptr;
  Label* Label5 = nullptr;   // number of entries
  Label* Label6 = nullptr;   // "图像转变间隔时间："
  Edit* Edit2 = nullptr;     // interval of the changing picture
  Edit* Edit3 = nullptr;     // hidden: the picked picture, handed to the import check
  Panel* Panel1 = nullptr;   // the small preview
  Image* Image1 = nullptr;   // preview
  QPushButton* Button1 = nullptr;  // "插  入"
  QPushButton* Button2 = nullptr;  // "全  清"
  QPushButton* Button3 = nullptr;  // "删  除"
  QPushButton* BitBtn1 = nullptr;  // "退  出"
  QPushButton* BitBtn2 = nullptr;  // "确  定"
  OpenDialog* OpenPictureDialog1 = nullptr;
  Timer* Timer3 = nullptr;
  Timer* Timer1 = nullptr;
  int PictureListWriteIndex = 1;
  int PictureListNumber = 1;
  int PictureListSelection = -1;
  QString Section;  // "pages" or "changeforpic"

 private:
  void showCount();
  StoredFileList* files_ = nullptr;  // ListBox1 and Memo1
};

extern TForm21* Form21;
