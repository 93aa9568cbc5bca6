#pragma once
// TForm17: the text entry window "请输入您的文本内容：". A borderless window
// that stays on top, with its own caption bar, the text box Memo1 (both scroll
// bars, tabs typed into the text) and the buttons "退  出", "载  入" and
// "确  定". Its caption is its mode:
//  - item text (its own caption, restored at every close): opened by the link
//    editor's "文本" buttons on one item's text file "\data\<TForm8.Label65>.txt";
//    its activation sets TForm8.Edit71 to "wenben" so that the editor, active
//    again after it, keeps the page being edited; closing enables TForm8;
//  - start text ("请输入您的原始文本内容：", set by the shared text settings'
//    "原始文本" before showing it): edits "\data\begin.txt"; closing enables
//    TForm16.
// Text files are GBK, every line ended by CR LF.
#include <QString>

#include "dialogs/dialog_frame.h"

class Memo;
class SpeedButton;

class TForm17 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm17(QWidget* parent = nullptr);

  static const QString kItemCaption;   // "请输入您的文本内容："
  static const QString kStartCaption;  // "请输入您的原始文本内容："
  bool startTextMode() const { return Caption() == kStartCaption; }

  Memo* Memo1 = nullptr;
  SpeedButton* Button1 = nullptr;  // "退  出"
  SpeedButton* Button2 = nullptr;  // "载  入"
  SpeedButton* Button3 = nullptr;  // "确  定"
  // Filter of the "载  入" open dialog.
  static const QString kOpenFilter;  // "Txt Filter|*.txt"

  // FormActivate (the frame's, once per showing): item text mode, so
  // TForm8.Edit71 is set to "wenben".
  void DialogActivate() override;
  // "退  出": empties the text and closes; nothing is saved.
  void Button1Click();
  // "载  入": the chosen .txt file replaces the text (a cancelled dialog
  // changes nothing; nothing is saved).
  void Button2Click();
  // "确  定": saves by mode, then closes. A file that cannot be written raises
  // the error and the window stays open with its text.
  void Button3Click();
  // Every close: its row of the dialog frame enables the window that opened
  // it (TForm8 or TForm16, by the caption), which is activated; then the item
  // caption is put back. The text stays.
  void FormClose(TCloseAction& action) override;
};

extern TForm17* Form17;
