#include "app/start_window.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : Form("Form1", parent) {}
