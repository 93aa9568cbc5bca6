#pragma once
// TForm41: the picture viewer's help window "帮助说明": the keys of picture
// browsing, or during a slide show those of the slide show, and the music
// keys. Its close is its row of the settings dialogs' frame
// (dialogs/dialog_frame.h): the viewer and its bars enabled again.
#include "dialogs/dialog_frame.h"

class Label;
class QPushButton;

class TForm41 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm41(QWidget* parent = nullptr);

  // Label1 heading, Label3..Label10 browsing keys, Label16..Label20 slide-show
  // keys (same area), Label2 music heading, Label11..Label15 music keys.
  Label* label(int k) const { return labels_[k - 1]; }
  QPushButton* XP_Button1 = nullptr;  // "确  定"

  // FormActivate (the frame's, once per showing): the heading and the key
  // group by whether the viewer's slide show (Tform27.PicShow1) is visible.
  void DialogActivate() override;
  void XP_Button1Click();

  // FormClose: the frame's, which runs its row (dialogs/dialog_frame.cpp).

 private:
  Label* labels_[20] = {};
};

extern TForm41* Form41;
