/*
 * Turns a tray click into hiding or restoring five windows together, choosing by whether Form3 is
 * visible. Between two clicks the state lives in button captions: the hiding click writes them,
 * the restoring click reads them. The task-bar flag is only stored and handed back.
 */
#include "app/tray_icon.h"

#include <QApplication>
#include <QWidget>
#include <functional>

#include "app/decoration_window.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace {
bool taskbarHidden = false;

// Window and the hidden caption of the main window that remembers it.
struct Marker {
  Form* window;
  SpeedButton* button;
  QString hiddenText;
};
}  // namespace

bool TrayIcon::add(std::function<void(int)> onMouse) {
  if (!Services::tray().isAvailable()) return false;
  return Services::tray().show(QString(), [onMouse = std::move(onMouse)] {
    if (onMouse) onMouse(kLeftButtonDown);
  });
}

void TrayIcon::remove() { Services::tray().hide(); }

void TrayIcon::hideTaskbarEntry(QWidget* window) {
  // Qt hides a showing window when its flags change, so it needs show() again.
  if (window) window->setWindowFlag(Qt::Tool, true);
}

bool TrayIcon::taskbarEntryHidden() { return taskbarHidden; }
void TrayIcon::setTaskbarEntryHidden(bool hidden) { taskbarHidden = hidden; }

void TrayIcon::mouseNotice(int mouseEvent) {
  if (mouseEvent != kLeftButtonDown) return;
  if (!Form3 || !Form3->Button1) return;
  const Marker markers[] = {
      {Form2, Form3->Button7, QStringLiteral("图片隐现")},
      {Form14, Form3->Button1, QStringLiteral("转变")},
      {Form15, Form3->Button2, QStringLiteral("转变2")},
      {Form29, Form3->Button12, QStringLiteral("哪一个按钮先按下")},
  };
  if (Form3->isVisible()) {
    // Hide to the tray, remembering which windows were showing.
    for (const Marker& m : markers)
      m.button->setCaption(m.window->isVisible() ? QString() : m.hiddenText);
    // Hiding must follow the captions: once hidden, isVisible() is false and every window would be
    // recorded as not showing.
    Form14->Hide();
    Form15->Hide();
    Form3->Hide();
    Form2->Hide();
    Form29->Hide();
    return;
  }
  // If Form2 was showing and Form14 was not, Button7 is empty and Button1 holds text, so Form2
  // returns and Form14 stays hidden.
  if (Form3->Button7->caption().isEmpty()) Form2->Show();
  Form3->Show();
  if (Form3->Button1->caption().isEmpty()) Form14->Show();
  if (Form3->Button2->caption().isEmpty()) Form15->Show();
  if (Form3->Button12->caption().isEmpty()) Form29->Show();
  Form3->activateWindow();
}
