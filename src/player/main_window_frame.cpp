/*
 * Applies one section of settings in a fixed order: window picture, window state and bounds, then
 * colour. Missing bounds come from the caller's Layout, whose place callback and sizeFirst flag
 * let the same routine serve both a reload and the start. Nothing is returned; the results are the
 * changes made to the form.
 */
#include "player/main_window_frame.h"

#include "album_files/ini_file.h"
#include "app/window_layout.h"
#include "platform/controls.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "project/value_limits.h"

namespace MainWindowFrame {

void apply(TForm3& form, const IniFile& ini, const Layout& layout) {
  const QString s = QStringLiteral("form3");
  const QString picline = ini.ReadString(s, "picline", QString());
  if (ini.ReadString(s, "picture", QString()) == QLatin1String("true") && Playback::mediaExists(picline) &&
      form.Image1) {
    form.Image1->setProportional(ini.ReadBool(s, "proportional", false));
    form.Image1->show();
    Playback::loadPictureReportedOnce(form.Image1, Playback::mediaPath(picline));
  }
  const QString align = ini.ReadString(s, "align", QString());
  if (align == QLatin1String("alclient")) MaximiseWindow(&form);
  if (align == QLatin1String("alnone")) {
    UnmaximiseWindow(&form);
    const int top = ValueLimits::coord(ini.ReadInteger(s, "top", layout.top));
    const int left = ValueLimits::coord(ini.ReadInteger(s, "left", layout.left));
    const int height = ValueLimits::windowHeight(ini.ReadInteger(s, "height", layout.height));
    const int width = ValueLimits::windowWidth(ini.ReadInteger(s, "width", layout.width));
    const auto place = [&] {
      if (layout.place) {
        layout.place(form, top, left);
      } else {
        form.SetTop(top);
        form.SetLeft(left);
      }
    };
    // A size of nothing, or a place off every screen, would leave no window
    // to see: the window keeps its own.
    const QPoint was(form.Left(), form.Top());
    // Just one of the two place() calls runs, chosen by sizeFirst, so a callback is called once
    // even when the size is refused.
    if (!layout.sizeFirst) place();
    // Both values must be positive: height 0 with width 750 changes neither dimension.
    if (height > 0 && width > 0) {
      form.SetHeight(height);
      form.SetWidth(width);
    }
    if (layout.sizeFirst) place();
    // The position taken before any move is the one to fall back on.
    KeepOnScreens(&form, was);
  }
  form.SetColor(ini.ReadInteger(s, "color", 0));
}

}  // namespace MainWindowFrame
