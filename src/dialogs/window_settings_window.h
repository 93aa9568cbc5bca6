#pragma once
// TForm5: the window settings dialog.
#include "platform/form.h"

class Edit;
class OpenDialog;
class SpeedButton;
class QGroupBox;
class QTabWidget;

class TForm5 : public Form {
  Q_OBJECT
 public:
  explicit TForm5(QWidget* parent = nullptr);

  // The pages of the dialog (tab 5 the about window, tab 6 the system
  // settings window) and the groups those two pages show.
  QTabWidget* PageControl1 = nullptr;
  QGroupBox* GroupBox16 = nullptr;  // "关于窗体设置："
  QGroupBox* GroupBox19 = nullptr;  // "系统窗体设置："
  SpeedButton* Button10 = nullptr;  // "浏览窗体"
  // Hidden: carries a picked file's full name into the import check and back.
  Edit* Edit31 = nullptr;
  // The picture-open dialog, shared with the rim window's pickers.
  OpenDialog* OpenPictureDialog1 = nullptr;
};

extern TForm5* Form5;
