#pragma once
// TForm34: the album output dialog "请选择保存路径：". The designer's "完成"
// opens it over the disabled album windows. The user picks the output folder
// (drive box and folder list; "创建目录" in the list's popup menu), types the
// album name and chooses the autorun file. "保  存" checks the choice, plans the
// build, hands the plan to the progress window TForm33, hides itself and shows
// TForm33, which runs the build. Closing gives the designer back.
#include "platform/controls.h"
#include "platform/form.h"

class DirectoryListBox;
class DriveComboBox;
class QCheckBox;
class QGroupBox;
class QMenu;
class QAction;

class TForm34 : public Form {
  Q_OBJECT
 public:
  explicit TForm34(QWidget* parent = nullptr);

  static QString noNameText() { return QStringLiteral("请输入相册名称！"); }
  static QString badFolderText() { return QStringLiteral("不能保存在此路径！"); }
  static QString badNameText() { return QStringLiteral("相册名称不能作为文件名，请换一个名称！"); }

  // --- handlers ---
  void FormShow() override;
  // Closes the media players before a build; once per showing.
  void FormActivate() override;
  void Button1Click();  // "保  存"
  void N1Click();       // "创建目录"
  void FormClose(TCloseAction& action) override;

  // --- components ---
  QGroupBox* GroupBox1 = nullptr;               // "保存路径："
  DriveComboBox* DriveComboBox1 = nullptr;
  DirectoryListBox* DirectoryListBox1 = nullptr;  // its Directory is the output folder
  QMenu* PopupMenu1 = nullptr;
  QAction* N1 = nullptr;                        // "创建目录"
  Label* Label1 = nullptr;                      // usage note
  Label* Label2 = nullptr;                      // "相册名称："
  Edit* Edit1 = nullptr;                        // the album name, "Cherish"
  QCheckBox* CheckBox1 = nullptr;               // "带自启动文件"
  SpeedButton* Button1 = nullptr;               // "保  存"

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  bool refuse(const QString& text);
  bool activated_ = false;  // FormActivate ran in this showing
};

extern TForm34* Form34;

// Undoes what "完成" did: the designer bar parked (top -5 becomes -63), TForm3
// and TForm29 enabled, TForm7 and TForm6 shown, TForm14 and TForm15 enabled.
void GiveDesignerBack();
