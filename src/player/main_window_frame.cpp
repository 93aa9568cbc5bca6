#include "player/main_window_frame.h"

#include "app/window_layout.h"
#include "platform/controls.h"
#include "platform/ini_file.h"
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
    const int height = ValueLimits::windowSize(ini.ReadInteger(s, "height", layout.height));
    const int width = ValueLimits::windowSize(ini.ReadInteger(s, "width", layout.width));
    const auto place = [&] {
      if (layout.place) {
        layout.place(form, top, left);
      } else {
        form.SetTop(top);
        form.SetLeft(left);
      }
    };
    if (!layout.sizeFirst) place();
    form.SetHeight(height);
    form.SetWidth(width);
    if (layout.sizeFirst) place();
  }
  form.SetColor(ini.ReadInteger(s, "color", 0));
}

}  // namespace MainWindowFrame
