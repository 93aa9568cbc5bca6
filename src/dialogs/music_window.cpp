#include "dialogs/music_window.h"

TForm18* Form18 = nullptr;

TForm18::TForm18(QWidget* parent) : Form("Form18", parent) {}
