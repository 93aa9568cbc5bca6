#include "player/window_region.h"

#include <QWidget>

namespace WindowRegion {

QRegion controlsRegion(const QWidget& window) {
  QRegion region;
  for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || child->isHidden()) continue;
    region += child->geometry();
  }
  return region;
}

void shapeToControls(QWidget& window) {
  QRegion region = controlsRegion(window);
  // An empty mask would mean "no mask" to Qt; a window without visible
  // controls keeps one empty pixel outside its client area instead.
  if (region.isEmpty()) region = QRegion(-1, -1, 1, 1);
  window.setMask(region);
}

void restoreFull(QWidget& window) { window.clearMask(); }

}  // namespace WindowRegion
