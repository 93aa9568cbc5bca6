#pragma once
// TForm47: the picture format converter "图片格式转换". Picks pictures of one
// folder (".jpg", ".bmp", ".ptt") and converts them into JPEG, BMP or ".ptt"
// (optionally locked with a numeric password), in place ("保     存": the
// sources go once their new files are written) or into a folder chosen in
// TForm48 ("另存为..."). Each file is converted on a worker thread, one at a
// time in list order, the window disabled meanwhile; the password question
// of a locked ".ptt" source is asked here, before that file's work starts.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <QThreadPool>

#include "media/picture_conversion.h"
#include "platform/form.h"

class QProgressBar;
class Edit;
class Image;
class Label;
class Memo;
class Shape;

class TForm47 : public Form {
  Q_OBJECT
 public:
  explicit TForm47(QWidget* parent = nullptr);
  ~TForm47() override;

  QPushButton* XP_Button1 = nullptr;  // "打     开"
  QPushButton* XP_Button2 = nullptr;  // "保     存"
  QPushButton* XP_Button3 = nullptr;  // "另存为..."
  QPushButton* XP_Button6 = nullptr;  // "退    出"
  QPushButton* Button1 = nullptr;     // "另存为" (hidden): the save-as routine
  QComboBox* FlatComboBox1 = nullptr; // "Jpg", "Bmp", "Ptt"
  Label* Label2 = nullptr;            // "保存类型："
  QCheckBox* XP_CheckBox1 = nullptr;  // "设置密码"
  Edit* Edit1 = nullptr;              // the password (8 characters, shown as "#")
  Label* Label3 = nullptr;            // status line
  Image* Image1 = nullptr;            // the picture being converted
  Shape* Shape1 = nullptr;
  QProgressBar* FlatProgressBar1 = nullptr;
  Memo* Memo2 = nullptr;              // the picked file names (hidden)

  // State (empty at start).
  QString ConvertFolder;        // the picked files' folder, ending with "/"
  QString ConvertFormat;        // "Jpg", "Bmp" or "Ptt"
  QString ConvertTargetFolder;  // the save-as folder, ending with "/"

  void XP_Button1Click();
  void FlatComboBox1Change();
  void XP_CheckBox1Click();
  void XP_Button2Click();
  void XP_Button3Click();
  void Button1Click();
  void XP_Button6Click();
  void FormClose(TCloseAction& action) override;

  // A batch is running (the window is disabled meanwhile).
  bool Converting() const { return converting_; }

 Q_SIGNALS:
  void batchFinished();

 private:
  void ShowStatus();
  void StartBatch(const QString& folder, bool inPlace);
  void NextFile();
  void FileDone(const PictureConversion::Result& result);
  void EndBatch(bool hideProgress);

  QThreadPool worker_;
  bool converting_ = false;
  QStringList names_;
  QString batchFolder_;
  bool inPlace_ = false;
  int index_ = 0;
  QStringList skipped_;
  QString target_;  // the target of the file being converted
};

extern TForm47* Form47;
