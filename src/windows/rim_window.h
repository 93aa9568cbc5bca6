#pragma once
// TForm29: the picture-shaped rim window.
#include "platform/controls.h"
#include "platform/form.h"

class TForm29 : public Form {
  Q_OBJECT
 public:
  explicit TForm29(QWidget* parent = nullptr);

  // The region routine: cuts the window to the pixels of Image1's picture that
  // differ from the colour of its pixel (0,0); without such pixels the window
  // keeps its region.
  void Button1Click();

  Image* Image1 = nullptr;  // the rim picture ([move] pic0 ...)
  Edit* Edit1 = nullptr;    // motion state marker (hidden)
};

extern TForm29* Form29;
