#include "app/display_mode.h"

#include <QSize>
#include <QSysInfo>

#include "platform/services.h"

bool DisplayModeSwitch(int width, int height) {
  // The mode record carries 16-bit sizes; nothing outside that range is asked for.
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return false;
  return Services::display().setMode(QSize(width, height));
}

QString ReadWindowsVersion() { return QSysInfo::kernelVersion(); }
