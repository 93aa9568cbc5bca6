#pragma once
// Frame and shape sections: the window frames of the main, about and settings
// windows and the five decoration frames of the main window.
//
// A frame section stores, for `shape`, `mode`, `style` and `align`, the row of
// the frame dialog's list (ShapeKeys below), not a platform value. The shape,
// pen-mode and brush-style rows are the numbers the platform shape takes
// (Shape::ShapeType, Shape::PenMode, Shape::BrushStyle); the alignment rows are
// mapped by ShapeKeys::alignOf. Every reader and writer of a frame section uses
// these tables.
#include <QString>
#include <QStringList>

class ProjectKeys;
class Shape;
enum class Align;

struct ShapeMember {
  QString section;
  Shape* shape = nullptr;
  // 0 for a window frame; 6..10 for the decoration frames shape1..shape5.
  int decoration = 0;
};

namespace ShapeKeys {

// The items of the frame dialog's lists, in row order.
const QStringList& shapeItems();  // "Circle" .. "Square"
const QStringList& modeItems();   // "Black" .. "Xor"
const QStringList& styleItems();  // "BDiagonal" .. "Vertical"
const QStringList& alignItems();  // "Bottom", "Left", "None", "Right", "Top"

// Alignment row to alignment; false (and no change) for a value outside the table.
bool alignOf(int value, Align& align);
// Alignment to its row; -1 when the table has none (the client alignment of a
// window frame).
int rowOfAlign(Align align);

}  // namespace ShapeKeys

// Applies the keys of a frame section to its frame, without looking at
// `visible`: geometry (decoration frames), lcolor, wcolor, size, shape, mode,
// style, align (decoration frames). A number outside its table changes nothing.
void ApplyShapeKeys(const ProjectKeys& keys, const ShapeMember& member);

// Applies the section. A window frame whose `visible` is not exactly "true" is
// hidden; a decoration frame is then left as it is. Otherwise: the keys
// (ApplyShapeKeys), then the window frame is shown and a decoration frame
// follows DecorationDisplayRule.
void ApplyShapeSection(const ProjectKeys& keys, const ShapeMember& member);
