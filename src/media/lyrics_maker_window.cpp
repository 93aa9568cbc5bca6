#include "media/lyrics_maker_window.h"

TForm45* Form45 = nullptr;

TForm45::TForm45(QWidget* parent) : Form("Form45", parent) {}
