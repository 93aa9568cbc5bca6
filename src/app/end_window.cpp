#include "app/end_window.h"

TForm13* Form13 = nullptr;

TForm13::TForm13(QWidget* parent) : Form("Form13", parent) {}
