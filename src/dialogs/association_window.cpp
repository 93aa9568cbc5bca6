#include "dialogs/association_window.h"

TForm10* Form10 = nullptr;

TForm10::TForm10(QWidget* parent) : Form("Form10", parent) {}
