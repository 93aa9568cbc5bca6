#include "media/picture_manager_window.h"

TForm42* Form42 = nullptr;

TForm42::TForm42(QWidget* parent) : Form("Form42", parent) {}
