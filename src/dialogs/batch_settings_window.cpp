#include "dialogs/batch_settings_window.h"

#include "dialogs/dialog_close.h"

TForm24* Form24 = nullptr;

TForm24::TForm24(QWidget* parent) : Form("Form24", parent) {
  SetCaption(QStringLiteral("快捷控件设置"));
  SetFormStyle(fsStayOnTop);
}

void TForm24::FormClose(TCloseAction&) { DialogClose::run(this); }
