#pragma once
// TForm9: the frame dialog "框架设置窗体".
#include "platform/form.h"

class TForm9 : public Form {
  Q_OBJECT
 public:
  explicit TForm9(QWidget* parent = nullptr);

  // "删  除": resets and hides the decoration frame that CurrentControlSection
  // names (shape1..shape5), from the highest number down
  // (src/windows/frame_delete.cpp).
  void BitBtn1Click();
};

extern TForm9* Form9;
