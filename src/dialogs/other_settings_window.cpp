#include "dialogs/other_settings_window.h"

TForm25* Form25 = nullptr;

TForm25::TForm25(QWidget* parent) : SettingsDialog("Form25", parent) {}
