#include "dialogs/attachment_window.h"

#include "dialogs/dialog_close.h"

TForm19* Form19 = nullptr;

TForm19::TForm19(QWidget* parent) : Form("Form19", parent) {
  SetCaption(QStringLiteral("附件制作"));
  SetFormStyle(fsStayOnTop);
}

void TForm19::FormClose(TCloseAction&) { DialogClose::run(this); }
