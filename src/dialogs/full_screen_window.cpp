#include "dialogs/full_screen_window.h"

#include "dialogs/dialog_close.h"

TForm26* Form26 = nullptr;

TForm26::TForm26(QWidget* parent) : Form("Form26", parent) {
  SetCaption(QStringLiteral("全屏设置："));
  SetFormStyle(fsStayOnTop);
}

void TForm26::FormClose(TCloseAction&) { DialogClose::run(this); }
