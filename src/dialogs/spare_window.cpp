/*
 * Builds a bare window on Form and starts its global pointer null.
 */
#include "dialogs/spare_window.h"

TForm35* Form35 = nullptr;

TForm35::TForm35(QWidget* parent) : Form("Form35", parent) {}
