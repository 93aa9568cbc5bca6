#include "builder/output_window.h"

TForm34* Form34 = nullptr;

TForm34::TForm34(QWidget* parent) : Form("Form34", parent) {}
