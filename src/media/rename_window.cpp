#include "media/rename_window.h"

TForm43* Form43 = nullptr;

TForm43::TForm43(QWidget* parent) : Form("Form43", parent) {}
