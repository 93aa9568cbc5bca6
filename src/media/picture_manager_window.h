#pragma once
// TForm42: the picture manager. (Least form until the manager is built: the
// preview the viewer's next command refreshes, the reload mark the viewer's
// delete sets, and its close, which ends the program.)
#include "platform/form.h"

class Edit;
class Image;
class Label;

class TForm42 : public Form {
  Q_OBJECT
 public:
  explicit TForm42(QWidget* parent = nullptr);

  Image* Image13 = nullptr;  // "当前图片": preview of the selected picture
  Label* Label13 = nullptr;  // the previewed picture's file name
  Edit* Edit2 = nullptr;     // reload mark: not empty = read the folder again at the next activation

  void FormClose(TCloseAction& action) override;
};

extern TForm42* Form42;
