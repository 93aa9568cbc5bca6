#pragma once
// Tform27: the full-screen picture viewer.
#include <QAction>

#include "platform/form.h"

class Image;
class Label;
class Timer;

class Tform27 : public Form {
  Q_OBJECT
 public:
  explicit Tform27(QWidget* parent = nullptr);

  // Menu items the start sets: captions of N8, N11, N20, N21; N29 ("保存") and
  // N30 ("删除") hidden outside viewer mode, N901 ("另存为...") then takes N29's picture.
  QAction* N8 = nullptr;
  QAction* N11 = nullptr;
  QAction* N20 = nullptr;
  QAction* N21 = nullptr;
  QAction* N29 = nullptr;
  QAction* N30 = nullptr;
  QAction* N901 = nullptr;

  // What the main window's picture browser hands over (least form until the
  // viewer is built): the picture (Image1) and the transition picture
  // (PicShow1), the slide show item N3 "幻灯片播放", the 10 ms Timer1, and the
  // progress label Label3 "Ptt行数" of ".ptt" pictures. Closing gives the
  // browser's Button10 its caption "注释" back.
  Image* Image1 = nullptr;
  Image* PicShow1 = nullptr;
  QAction* N3 = nullptr;
  Timer* Timer1 = nullptr;
  Label* Label3 = nullptr;
  void FormClose(TCloseAction& action) override;
};

extern Tform27* Form27;
