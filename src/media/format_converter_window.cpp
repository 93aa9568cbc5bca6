#include "media/format_converter_window.h"

#include "dialogs/dialog_frame.h"

TForm47* Form47 = nullptr;

TForm47::TForm47(QWidget* parent) : Form("Form47", parent) {}

void TForm47::FormClose(TCloseAction&) { DialogFrame::returnDesigner(); }
