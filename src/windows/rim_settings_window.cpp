#include "windows/rim_settings_window.h"

TForm30* Form30 = nullptr;

TForm30::TForm30(QWidget* parent) : Form("Form30", parent) {}
