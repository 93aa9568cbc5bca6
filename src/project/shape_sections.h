#pragma once
// Frame and shape sections: the window frames of the main, about and settings
// windows and the five decoration frames of the main window.
#include <QString>

class ProjectKeys;
class Shape;

struct ShapeMember {
  QString section;
  Shape* shape = nullptr;
  // 0 for a window frame; 6..10 for the decoration frames shape1..shape5.
  int decoration = 0;
};

// Applies the section. A window frame whose `visible` is not exactly "true" is
// hidden; a decoration frame is then left as it is. Otherwise: geometry
// (decoration frames), lcolor, wcolor, size, shape, mode, style, align
// (decoration frames; a number outside its table changes nothing), then the
// window frame is shown and a decoration frame follows DecorationDisplayRule.
void ApplyShapeSection(const ProjectKeys& keys, const ShapeMember& member);
