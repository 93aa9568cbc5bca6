#include "links/page_filler_window.h"

TForm28* Form28 = nullptr;

TForm28::TForm28(QWidget* parent) : Form("Form28", parent) {}
