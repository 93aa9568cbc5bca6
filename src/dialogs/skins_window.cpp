#include "dialogs/skins_window.h"

TForm11* Form11 = nullptr;

TForm11::TForm11(QWidget* parent) : Form("Form11", parent) {}
