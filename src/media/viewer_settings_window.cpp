#include "media/viewer_settings_window.h"

TForm37* Form37 = nullptr;

TForm37::TForm37(QWidget* parent) : Form("Form37", parent) {}
