#include "media/lyrics_bar_window.h"

TForm46* Form46 = nullptr;

TForm46::TForm46(QWidget* parent) : Form("Form46", parent) {}
