#pragma once
// TForm36: the new album dialog "新建". It asks for the kind of album
// (hard-disk or CD) and whether the old album's link settings and shared
// texts go, offers to save the current interface first, writes the project
// template as the new project file, and restarts the program on it (after
// the purge of the old data files when asked). Its own caption bar in place
// of a frame; on top of the album windows, which are disabled while it is
// open.
#include "platform/controls.h"
#include "platform/form.h"

class IniFile;
class QCheckBox;
class QPushButton;
class QRadioButton;

class TForm36 : public Form {
  Q_OBJECT
 public:
  explicit TForm36(QWidget* parent = nullptr);

  // --- components ---
  GroupBox* GroupBox1 = nullptr;         // "相册类型："
  QRadioButton* RadioButton1 = nullptr;  // "硬盘版相册"
  QRadioButton* RadioButton2 = nullptr;  // "光盘版相册" (selected at start)
  Image* Image1 = nullptr;               // picture above "硬盘版相册"
  Image* Image2 = nullptr;               // picture above "光盘版相册"
  QCheckBox* CheckBox1 = nullptr;        // "清除连接设置及共享文本" (ticked at start)
  QPushButton* BitBtn1 = nullptr;        // "确  定"
  QPushButton* BitBtn2 = nullptr;        // "取  消"

  // --- handlers ---
  // "确  定": the question whether to save the current interface first; Yes
  // saves and, when a file was written, goes on as No; No writes the
  // template of the chosen kind and restarts the program (purging first when
  // the box is ticked); Cancel, or a save that wrote nothing, leaves the
  // dialog open. [sys] keep "false" is written in every case.
  void BitBtn1Click();
  void BitBtn2Click();  // "取  消"
  void Image1Click();   // selects "硬盘版相册"
  void Image2Click();   // selects "光盘版相册"
  // The album windows enabled again, the designer (parked when docked) and,
  // while the main window shows, the palette shown.
  void FormClose(TCloseAction& action) override;

 private:
  void startNewAlbum(IniFile& settings);
};

extern TForm36* Form36;
