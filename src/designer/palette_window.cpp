#include "designer/palette_window.h"

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* parent) : Form("Form7", parent) {}
