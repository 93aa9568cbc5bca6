#include "dialogs/browser_settings_window.h"

TForm23* Form23 = nullptr;

TForm23::TForm23(QWidget* parent) : Form("Form23", parent) {}
