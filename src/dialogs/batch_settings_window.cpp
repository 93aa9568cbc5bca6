#include "dialogs/batch_settings_window.h"

TForm24* Form24 = nullptr;

TForm24::TForm24(QWidget* parent) : SettingsDialog("Form24", parent) {
  SetCaption(QStringLiteral("快捷控件设置"));
}

