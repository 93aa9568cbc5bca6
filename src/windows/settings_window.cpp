#include "windows/settings_window.h"

TForm15* Form15 = nullptr;

TForm15::TForm15(QWidget* parent) : Form("Form15", parent) {}
