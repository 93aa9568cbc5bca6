#pragma once
// TForm12: the designer's about box "关于...": the about picture, the version
// text "版本：3.02" whose eighth press since the last activation shows the
// hidden picture, and "确  定". Its close is its row of the settings dialogs'
// frame (dialogs/dialog_frame.h): opened from the picture manager, the close
// only gives the manager back; otherwise it hides the hidden picture again.
#include "dialogs/dialog_frame.h"

class Image;
class Label;
class QPushButton;

class TForm12 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm12(QWidget* parent = nullptr);

  Image* Image3 = nullptr;  // the about picture
  Label* Label1 = nullptr;  // "版本：3.02"
  Image* Image1 = nullptr;  // the hidden picture
  QPushButton* Button1 = nullptr;  // "确  定"
  int AboutClickCount = 0;

  // FormActivate (the frame's, once per showing): the count back to 0; the
  // pictures loaded once.
  void DialogActivate() override;
  void Label1MouseDown();
  void Button1Click();
  void FormClose(TCloseAction& action) override;
};

extern TForm12* Form12;
