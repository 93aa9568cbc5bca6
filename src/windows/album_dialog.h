#pragma once
// What the about window TForm14 and the system settings window TForm15 share:
// a background picture, a frame, a mouse surface, the background popup, the
// buttons' popup, activation, the click sound, OK, dragging, and their editing
// in place at design time. Each window describes its controls in a table of
// DialogControl rows; every routine works over that table.
#include <QString>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"

class QAction;
class QMenu;

// One control of the about or system settings window.
struct DialogControl {
  enum Kind { Button, Title };
  const char* section;    // "ok", "music", "htmii", ...
  const char* component;  // "SpeedButton1", "Label38", ...
  Kind kind;
  int height, width;      // size when placed and after delete
  // The caption a placement and a delete give. Toggles (offText set) are
  // placed with their section's `caption` instead.
  const char* caption;
  const char* offText;    // toggles: the default off text; nullptr otherwise
  int hoverEntry;         // titles: the HoverFlags entry; -1 for buttons
  const char* hint;
  const char* created;    // the caption as the window is created
  bool toggle() const { return offText != nullptr; }
};

class AlbumDialog : public Form {
  Q_OBJECT
 public:
  struct Traits {
    QString name;           // "Form15"
    QString className;      // "TForm15": popup switches (player/popup_menus.h)
    QString windowSection;  // "form15": cango, wecango, checked
    QString okSection;      // "ok"
    QString frameCaption;   // "Form15Shape": the frame dialog's parameter
    int settingsTab;        // page of the window settings dialog
    QString settingsCaption;  // "系统窗体设置"
    std::vector<DialogControl> controls;  // in placement order
  };

  AlbumDialog(const Traits& traits, QWidget* parent);

  Image* Image1 = nullptr;  // background picture
  Shape* Shape1 = nullptr;  // the window frame
  Image* Image2 = nullptr;  // the surface over both that takes the window's mouse
  // PopupMenu2 on Image2: N2 "移动", N5, N6 "设置边框", N1 "系统窗体设置" / "关于窗体设置".
  QMenu* PopupMenu2 = nullptr;
  QAction* N2 = nullptr, * N5 = nullptr, * N6 = nullptr, * N1 = nullptr;
  // PopupMenu1 on the buttons.
  QMenu* PopupMenu1 = nullptr;
  QAction* N4 = nullptr, * N3 = nullptr, * N14 = nullptr, * N16 = nullptr, * N20 = nullptr, * N18 = nullptr;
  QAction* N22 = nullptr, * N21 = nullptr, * N17 = nullptr, * N19 = nullptr, * N15 = nullptr;

  const Traits& traits() const { return traits_; }
  // The control of a row.
  Control* control(const DialogControl& row) const;
  // The row whose section equals the text exactly (and of the kind given), or nullptr.
  const DialogControl* rowOf(const QString& section) const;
  const DialogControl* rowOf(const QString& section, DialogControl::Kind kind) const;
  // The popup of a row's control, and its "移动" item.
  QMenu* menuOf(const DialogControl& row) const;
  QAction* moveItemOf(const DialogControl& row) const;

  // Puts the album controls back into their state as created.
  void ResetAlbumControls();

  // Activation: a new settings handle; at design time the popups switch on.
  void FormActivate() override;
  void FormShow() override;

  // The click sound: media base folder + [section] sound on the main window's
  // sound player, straight (no prompt-sound gate).
  static void ClickSound(const QString& section);
  // OK: click sound; the main and rim windows enabled again unless the window
  // stays active with the main window; in play mode the [ok] line file opens
  // and the window hides.
  void OkClick();

  // The background surface.
  void Image2MouseDown(Qt::MouseButton button, int x, int y);
  void Image2MouseMove(bool leftDown, int x, int y);
  void Image2MouseUp(Qt::MouseButton button, int x, int y);
  // A control of the table.
  void ControlMouseDown(const DialogControl& row, Qt::MouseButton button, int x, int y);
  void ControlMouseMove(const DialogControl& row, bool leftDown, int x, int y);
  void ControlMouseUp(const DialogControl& row);

  void N6Click();  // "设置边框"
  void N1Click();  // the window settings

  // Property commands of the buttons (PopupMenu1) on CurrentControlSection
  // (windows/dialog_commands.cpp).
  void N14Click();  // "一般设置"
  void N16Click();  // "字体设置"
  void N18Click();  // "加入图片"
  void N22Click();  // "点击音效"
  void N21Click();  // "手形鼠标"
  void N17Click();  // "透明": the flat look
  void N15Click();  // "删除"

 protected:
  // Builds the controls of the table and their mouse, after the surface.
  void createControls();
  // After a move over a title at design time: hover look (the about window).
  virtual void titleHover(const DialogControl& row) { (void)row; }
  // Popup of a control; the window adds its own menus.
  virtual QMenu* titleMenu() const { return nullptr; }
  virtual QAction* titleMoveItem() const { return nullptr; }
  // The check marks of a control's popup after a move over it at design time.
  virtual void markTitleMenu(const DialogControl& row) { (void)row; }
  virtual void popupMenu1Changed() {}
  // Adds one popup item; an empty caption makes a separator.
  static QAction* menuItem(QMenu* menu, const char* name, const QString& caption, bool checkable = false);
  void connectPopup(QWidget* widget, QMenu* menu, const QString& menuName);

 private:
  void placePending(int x, int y);
  void moveTogether(int dx, int dy);
  void markButtonMenu(const DialogControl& row);
  Traits traits_;
  QPoint pressedAt_;  // position of the pressed control at its press
};
