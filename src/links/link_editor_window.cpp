#include "links/link_editor_window.h"

TForm8* Form8 = nullptr;

TForm8::TForm8(QWidget* parent) : Form("Form8", parent) {}
