/*
 * Builds a borderless window holding one image control.
 */
#include "media/small_browser_window.h"

TForm22* Form22 = nullptr;

TForm22::TForm22(QWidget* parent) : Form("Form22", parent) {
  SetBorderStyle(bsNone);
  Image1 = new Image(this, QStringLiteral("Image1"));
}
