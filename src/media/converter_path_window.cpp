#include "media/converter_path_window.h"

TForm48* Form48 = nullptr;

TForm48::TForm48(QWidget* parent) : Form("Form48", parent) {}
