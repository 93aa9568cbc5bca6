#include "windows/rim_window.h"

TForm29* Form29 = nullptr;

TForm29::TForm29(QWidget* parent) : Form("Form29", parent) {}
