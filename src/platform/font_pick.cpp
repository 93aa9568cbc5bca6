/*
 * Runs the picker on a QFont copy, then writes the results back one by one through VclFont's
 * setters; on Cancel it returns before the first of them.
 */
#include "platform/font_pick.h"

#include <QColor>
#include <QFont>

#include "platform/services.h"
#include "platform/vcl_font.h"

namespace FontPick {

bool pick(VclFont& font) {
  QFont chosen = font.toQFont();
  const QColor offered = font.qColor();
  QColor colour = offered;
  if (!Services::pickers().font(chosen, colour)) return false;
  const VclFont picked = VclFont::fromQFont(chosen, colour);
  font.setName(picked.name());
  font.setHeight(picked.height());
  font.setStyles(picked.styles());
  if (colour != offered) font.setColor(picked.color());
  return true;
}

}  // namespace FontPick
