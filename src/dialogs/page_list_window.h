#pragma once
// TForm21: the page list dialog.
#include <QString>

#include "dialogs/dialog_frame.h"

class Edit;
class Image;
class Label;
class QGroupBox;
class QListWidget;

class TForm21 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm21(QWidget* parent = nullptr);

  // The list of [pages] ("pageforpic") or of the changing picture
  // ("changeforpic"), as the main window's page-list command opens it: captions
  // by section, the interval row only for the changing picture, the list filled
  // from the project file, then shown.
  void OpenFor(const QString& section, int interval);
  // "确  定": undo backup, `time`, `timer` (changing picture, above 9), pages; closes.
  void BitBtn2Click();
  // Closing gives the main window back its changing picture and, while the
  // main window is edited, its timer; then the dialog's row of the frame.
  void FormClose(TCloseAction& action) override;

  QGroupBox* GroupBox1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  Label* Label4 = nullptr;
  Label* Label5 = nullptr;  // number of entries
  Label* Label6 = nullptr;  // "图像转变间隔时间："
  Edit* Edit2 = nullptr;    // interval of the changing picture
  Image* Image1 = nullptr;  // preview
  int PictureListWriteIndex = 1;
  int PictureListNumber = 1;
  QString Section;  // "pages" or "changeforpic"
};

extern TForm21* Form21;
