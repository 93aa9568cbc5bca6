#include "dialogs/page_list_window.h"

TForm21* Form21 = nullptr;

TForm21::TForm21(QWidget* parent) : Form("Form21", parent) {}
