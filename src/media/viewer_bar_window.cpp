#include "media/viewer_bar_window.h"

TForm38* Form38 = nullptr;

TForm38::TForm38(QWidget* parent) : Form("Form38", parent) {}
