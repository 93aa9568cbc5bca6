#include "dialogs/window_settings_window.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent) : Form("Form5", parent) {}
