#pragma once
// TForm14: the album's about window "关于窗体": an OK button ([ok2]) and two
// link titles, the home page ([htmii], Label38) and the mail address
// ([mailii], Label39), which take their hover font while the pointer is over
// them (HoverFlags entries 95 and 96).
#include "windows/album_dialog.h"

class TForm14 : public AlbumDialog {
  Q_OBJECT
 public:
  explicit TForm14(QWidget* parent = nullptr);
  // FormActivate, Image2MouseDown, Image2MouseMove, Image2MouseUp, N1Click,
  // N6Click, N14Click, N15Click and the controls' mouse handlers are
  // AlbumDialog's (windows/album_dialog.h).

  SpeedButton* SpeedButton1 = nullptr;  // OK (section ok2)
  Label* Label38 = nullptr;             // home page "我的主页" (htmii)
  Label* Label39 = nullptr;             // mail "给我写信" (mailii)
  // PopupMenu4 on the two titles: N29 "移动", N30, N31 "连接设置", N32 "一般设置",
  // N33 "字体设置", N34 "转换字体", N35, N36 "点击音效", N41 "自动大小",
  // N37 "手形鼠标", N38 "透明", N39, N40 "删除".
  QMenu* PopupMenu4 = nullptr;
  QAction* N29 = nullptr, * N30 = nullptr, * N31 = nullptr, * N32 = nullptr, * N33 = nullptr;
  QAction* N34 = nullptr, * N35 = nullptr, * N36 = nullptr, * N41 = nullptr, * N37 = nullptr;
  QAction* N38 = nullptr, * N39 = nullptr, * N40 = nullptr;

  void SpeedButton1Click();  // OK
  void Label38Click();       // opens the home page (play mode)
  void Label39Click();       // starts a mail (play mode)

  // The titles' popup commands.
  void N31Click();  // link target
  void N32Click();  // general settings
  void N33Click();  // font
  void N34Click();  // hover font
  void N36Click();  // click sound
  void N37Click();  // hand cursor
  void N38Click();  // transparent
  void N41Click();  // auto size
  void N40Click();  // delete

 protected:
  // After the design-time steps of a move over a title (AlbumDialog::
  // ControlMouseMove), in both modes: its hover font when its entry is armed.
  void titleHover(const DialogControl& row) override;
  QMenu* titleMenu() const override { return PopupMenu4; }
  QAction* titleMoveItem() const override { return N29; }
  void markTitleMenu(const DialogControl& row) override;
};

extern TForm14* Form14;
