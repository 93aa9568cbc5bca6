#include "media/picture_path_window.h"

TForm44* Form44 = nullptr;

TForm44::TForm44(QWidget* parent) : Form("Form44", parent) {}
