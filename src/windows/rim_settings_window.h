#pragma once
// TForm30: the rim window's motion settings "一般设置：". It edits at design
// time what the rim window keeps in the project file: its start (record 0:
// offset from the main window, start picture, whether it is dragged with the
// main window) and its motion records, the kind of repetition and the speed.
// While it is open the rim window is its pointing device: dragging the rim
// window fills the "to" fields. Records are appended and removed at once; the
// start values, `mode` and `time` are written by "确  定".
//
// The record page shows one leg of the path: "from" = record RimEditRecord
// (Edit1, Edit2), "to" = the next record (Edit6, Edit7) and its picture (Edit9).
#include "platform/form.h"

class Edit;
class SpeedButton;
class QCheckBox;
class QComboBox;
class QTabWidget;

class TForm30 : public Form {
  Q_OBJECT
 public:
  explicit TForm30(QWidget* parent = nullptr);

  QTabWidget* PageControl1 = nullptr;  // "一般设置" (TabSheet1), "移动设置" (TabSheet3)
  // The start.
  Edit* Edit3 = nullptr;            // "顶距：" [move] move0.top
  Edit* Edit4 = nullptr;            // "左距：" [move] move0.left
  QCheckBox* CheckBox1 = nullptr;   // "与主窗体一起拖动" [rimform] go
  Edit* Edit5 = nullptr;            // "加入图片：" [move] pic0
  SpeedButton* SpeedButton1 = nullptr;  // "打  开": picks Edit5
  // The records.
  Edit* Edit1 = nullptr;            // from: top (read only)
  Edit* Edit2 = nullptr;            // from: left (read only)
  Edit* Edit6 = nullptr;            // to: top
  Edit* Edit7 = nullptr;            // to: left
  Edit* Edit9 = nullptr;            // to: picture
  SpeedButton* SpeedButton4 = nullptr;  // "打  开": picks Edit9
  SpeedButton* Button2 = nullptr;       // "删除记录"
  SpeedButton* SpeedButton2 = nullptr;  // "<<"
  SpeedButton* SpeedButton5 = nullptr;  // ">" / "||": trial run
  SpeedButton* SpeedButton3 = nullptr;  // ">>"
  SpeedButton* Button1 = nullptr;       // "添加记录"
  QComboBox* ComboBox1 = nullptr;       // "移动方式：" [move] mode
  Edit* Edit8 = nullptr;                // "移动速度：" [move] time (ms)
  SpeedButton* BitBtn1 = nullptr;       // "确  定"

  // Fills the dialog from the project file and shows it; the rim window turns
  // into its editing state (TForm29.N3Click).
  void Open();

  void FormActivate() override;
  void FormShow() override;
  void FormClose(TCloseAction& action) override;
  void SpeedButton1Click();
  void SpeedButton4Click();
  void Button1Click();
  void Button2Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton5Click();
  void BitBtn1Click();

  // The picture picker of the rim pickers (it opens in the album folder): the
  // chosen bmp through the import check; returns its stored path, or an empty
  // string when nothing is to be used (cancelled, or a file outside the album
  // that was not copied in).
  static QString PickRimPicture();

  // The item index of ComboBox1: -1 for a typed text that is none of its items.
  int modeIndex() const;
};

extern TForm30* Form30;
