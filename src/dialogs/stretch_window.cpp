#include "dialogs/stretch_window.h"

TForm20* Form20 = nullptr;

TForm20::TForm20(QWidget* parent) : Form("Form20", parent) {}
