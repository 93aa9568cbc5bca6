#include "dialogs/property_window.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : SettingsDialog("Form4", parent) {}
