#include "media/music_bar_window.h"

TForm39* Form39 = nullptr;

TForm39::TForm39(QWidget* parent) : Form("Form39", parent) {}
