#include "media/song_bar_window.h"

TForm40* Form40 = nullptr;

TForm40::TForm40(QWidget* parent) : Form("Form40", parent) {}
