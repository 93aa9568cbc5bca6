#include "windows/about_window.h"

TForm14* Form14 = nullptr;

TForm14::TForm14(QWidget* parent) : Form("Form14", parent) {}
