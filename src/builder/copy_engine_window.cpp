#include "builder/copy_engine_window.h"

TForm33* Form33 = nullptr;

TForm33::TForm33(QWidget* parent) : Form("Form33", parent) {}
