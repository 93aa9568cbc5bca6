#include "designer/new_album_window.h"

TForm36* Form36 = nullptr;

TForm36::TForm36(QWidget* parent) : Form("Form36", parent) {}
