#include "player/main_window.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : Form("Form3", parent) {}
