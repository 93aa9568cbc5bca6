#include "designer/designer_window.h"

TForm6* Form6 = nullptr;

TForm6::TForm6(QWidget* parent) : Form("Form6", parent) {}
