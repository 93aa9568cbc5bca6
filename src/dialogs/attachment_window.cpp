#include "dialogs/attachment_window.h"

TForm19* Form19 = nullptr;

TForm19::TForm19(QWidget* parent) : Form("Form19", parent) {}
