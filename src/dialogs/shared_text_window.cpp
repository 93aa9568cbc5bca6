#include "dialogs/shared_text_window.h"

TForm16* Form16 = nullptr;

TForm16::TForm16(QWidget* parent) : Form("Form16", parent) {}
