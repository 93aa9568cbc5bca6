#include "dialogs/about_box_window.h"

#include "dialogs/dialog_close.h"

TForm12* Form12 = nullptr;

TForm12::TForm12(QWidget* parent) : Form("Form12", parent) {
  SetCaption(QStringLiteral("关于..."));
  SetFormStyle(fsStayOnTop);
}

void TForm12::FormClose(TCloseAction&) { DialogClose::run(this); }
