#include "dialogs/batch_settings_window.h"

TForm24* Form24 = nullptr;

TForm24::TForm24(QWidget* parent) : Form("Form24", parent) {}
