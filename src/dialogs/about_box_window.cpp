#include "dialogs/about_box_window.h"

TForm12* Form12 = nullptr;

TForm12::TForm12(QWidget* parent) : SettingsDialog("Form12", parent) {
  SetCaption(QStringLiteral("关于..."));
}

