#include "media/viewer_window.h"

Tform27* Form27 = nullptr;

Tform27::Tform27(QWidget* parent) : Form("Form27", parent) {}
