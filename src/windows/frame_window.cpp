#include "windows/frame_window.h"

TForm9* Form9 = nullptr;

TForm9::TForm9(QWidget* parent) : Form("Form9", parent) {}
