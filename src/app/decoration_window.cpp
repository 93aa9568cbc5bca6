#include "app/decoration_window.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : Form("Form2", parent) {}
