#include "links/converter_window.h"

TForm31* Form31 = nullptr;

TForm31::TForm31(QWidget* parent) : Form("Form31", parent) {}
