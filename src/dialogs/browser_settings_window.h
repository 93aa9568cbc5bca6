#pragma once
// TForm23: the picture browser settings dialog "图像浏览器设置": the main
// window's picture browser panel ([picshell]) and the small browser window's
// size ([form22]). No cancel: the caption bar's close writes nothing.
#include "dialogs/dialog_frame.h"

class Edit;
class Label;
class PageControl;
class QPushButton;
class Shape;

class TForm23 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm23(QWidget* parent = nullptr);

  // As the browser's "一般设置" fills them. Page "大小": panel height, width,
  // top, left (Edit1..Edit4). Page "标题": colours of the outer and inner
  // frames and of the background (brush colours of Shape1..Shape3; a press on
  // a swatch picks its colour), frame line widths (Label8 "边线大小：", Edit5
  // outer, Edit6 inner). Page "小图像浏览器": the small browser's height and
  // width (Edit7, Edit8).
  PageControl* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr, * TabSheet2 = nullptr, * TabSheet3 = nullptr;
  Edit* Edit1 = nullptr, * Edit2 = nullptr, * Edit3 = nullptr, * Edit4 = nullptr;
  Edit* Edit5 = nullptr, * Edit6 = nullptr, * Edit7 = nullptr, * Edit8 = nullptr;
  Shape* Shape1 = nullptr, * Shape2 = nullptr, * Shape3 = nullptr;
  Label* Label8 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "确  定"

  // "确  定": the eight numbers checked (a bad one shows its page and field,
  // nothing is written), the undo backup, [picshell] and [form22] written, the
  // panel and its frames set at once (the small browser keeps its size until
  // the next load), close.
  void BitBtn1Click();

  // FormClose: the frame's, which runs its row (dialogs/dialog_frame.cpp).
};

extern TForm23* Form23;
