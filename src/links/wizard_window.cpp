#include "links/wizard_window.h"

TForm32* Form32 = nullptr;

TForm32::TForm32(QWidget* parent) : Form("Form32", parent) {}
