#pragma once
// TForm31: the link data converter "数据转换：". Opened by the link editor's
// "数据转换" over the disabled link editor, with the editor's caption (the
// source control) in Label1. "转  换" moves the source's link data to the
// control chosen in ComboBox1 (LinkConverter); "查  看" closes both windows and
// opens the link editor on the chosen control. Closing enables the link editor.
#include "platform/controls.h"
#include "platform/form.h"

class QComboBox;

class TForm31 : public Form {
  Q_OBJECT
 public:
  explicit TForm31(QWidget* parent = nullptr);

  Label* Label2 = nullptr;         // "当前控件连接数据转换到："
  QComboBox* ComboBox1 = nullptr;  // the 30 targets; none selected at start
  SpeedButton* Button2 = nullptr;  // "查  看"
  Label* Label3 = nullptr;         // status line
  SpeedButton* Button1 = nullptr;  // "转  换"
  Label* Label1 = nullptr;         // hidden: source control ("Sbutton3")
  Label* Label4 = nullptr;         // hidden: target name ("spicture3")

  static QString warningText() { return QStringLiteral("转换到的控件之前的数据会丢失！"); }
  static QString doneText() { return QStringLiteral("你所请求的数据已经传输完毕！"); }
  static QString nothingText() { return QStringLiteral("该控件没有可转换的数据或者是同一种控件！"); }

  void Button1Click();
  void Button2Click();
  void ComboBox1Change();
  void FormClose(TCloseAction& action) override;
};

extern TForm31* Form31;
