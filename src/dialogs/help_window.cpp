#include "dialogs/help_window.h"

TForm41* Form41 = nullptr;

TForm41::TForm41(QWidget* parent) : SettingsDialog("Form41", parent) {}
