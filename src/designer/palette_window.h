#pragma once
// TForm7: the controls palette "控件窗体". A narrow stay-on-top strip at the
// left edge of the work area of the album window's screen that slides in when
// the pointer touches it and out when the pointer leaves. Its eight items allocate the next free section of a
// control family (PaletteAllocation), name the family's highest placed control
// on hover, and delete it from the popup menu. Label1 holds the PendingControl.
#include <QMenu>
#include <QAction>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/timer.h"

class TForm7 : public Form {
  Q_OBJECT
 public:
  explicit TForm7(QWidget* parent = nullptr);

  // Position states: hidden at the left edge and shown (from the left edge
  // of the work area it slides at: Edge()).
  static constexpr int kHiddenLeft = -103;
  static constexpr int kShownLeft = -10;
  static constexpr int kWidth = 104;

  Shape* Shape1 = nullptr;  // client-aligned background
  GroupBox* GroupBox1 = nullptr;  // "主控件："
  GroupBox* GroupBox2 = nullptr;  // "装饰控件："
  SpeedButton* SpeedButton1 = nullptr;  // "主按钮": main buttons
  SpeedButton* SpeedButton2 = nullptr;  // "副按钮": sub buttons
  Image* Image2 = nullptr;  // main pictures
  Image* Image3 = nullptr;  // sub pictures
  Label* Label2 = nullptr;  // "主标题": main titles
  Label* Label3 = nullptr;  // "副标题": sub titles
  Image* Image1 = nullptr;  // decoration pictures
  Image* Image5 = nullptr;  // decoration frames
  Label* Label1 = nullptr;  // hidden: the PendingControl
  Image* Image4 = nullptr;  // hides the designer's extra bars, slides the palette in
  SpeedButton* Button1 = nullptr;  // hidden "窗口返回": slide out
  Timer* Timer1 = nullptr;  // slide in
  Timer* Timer2 = nullptr;  // slide out
  Timer* Timer3 = nullptr;  // leave watch
  Timer* Timer4 = nullptr;  // re-arms Timer3
  QMenu* PopupMenu1 = nullptr;
  QAction* N1 = nullptr;  // "删除"
  QAction* N2 = nullptr;  // "帮助" (hidden)

  void FormActivate() override;
  void firstActivation() override;
  void FormClose(TCloseAction& action) override;

  void Shape1MouseMove();
  void GroupBox1MouseMove();
  void GroupBox2MouseMove();
  void Image4MouseMove();
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Timer4Timer();
  void Button1Click();
  void N1Click();

  // The eight items: hover naming, right press, and their commands
  // (src/designer/palette_allocation.cpp).
  void SpeedButton1MouseMove();
  void SpeedButton2MouseMove();
  void Image2MouseMove();
  void Image3MouseMove();
  void Label2MouseMove();
  void Label3MouseMove();
  void Image1MouseMove();
  void Image5MouseMove();
  void SpeedButton1MouseDown(Qt::MouseButton button);
  void SpeedButton2MouseDown(Qt::MouseButton button);
  void Image2MouseDown(Qt::MouseButton button);
  void Image3MouseDown(Qt::MouseButton button);
  void Label2MouseDown(Qt::MouseButton button);
  void Label3MouseDown(Qt::MouseButton button);
  void Image1MouseDown(Qt::MouseButton button);
  void Image5MouseDown(Qt::MouseButton button);
  void SpeedButton1Click();
  void SpeedButton2Click();
  void Label2Click();
  void Label3Click();
  void Image2Click();
  void Image3Click();
  void Image1Click();
  void Image5Click();

  // The eight items with their family (in the table order of the window).
  struct Item {
    Control* control;
    int family;  // ControlFamilies::Kind
  };
  QList<Item> items() const;

  // The left edge of the work area the palette slides at (0 on a screen at
  // the desktop's left edge without a panel there).
  int Edge() const { return edge_; }

 private:
  void CreateComponents();
  void ConnectItems();
  void Activate();
  void HoverName(int family);
  void RightPress(int family, Qt::MouseButton button);

  int edge_ = 0;
};

extern TForm7* Form7;
