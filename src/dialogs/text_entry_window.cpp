#include "dialogs/text_entry_window.h"

TForm17* Form17 = nullptr;

TForm17::TForm17(QWidget* parent) : Form("Form17", parent) {}
