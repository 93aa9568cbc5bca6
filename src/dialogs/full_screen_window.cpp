#include "dialogs/full_screen_window.h"

TForm26* Form26 = nullptr;

TForm26::TForm26(QWidget* parent) : Form("Form26", parent) {}
