#include "player/main_window_frame.h"

#include "app/window_layout.h"
#include "platform/controls.h"
#include "platform/ini_file.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "project/value_limits.h"

namespace MainWindowFrame {

void apply(TForm3& form, const IniFile& ini) {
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
    form.SetTop(ValueLimits::coord(ini.ReadInteger(s, "top", 25)));
    form.SetLeft(ValueLimits::coord(ini.ReadInteger(s, "left", 25)));
    form.SetHeight(ValueLimits::windowSize(ini.ReadInteger(s, "height", 555)));
    form.SetWidth(ValueLimits::windowSize(ini.ReadInteger(s, "width", 750)));
  }
  form.SetColor(ini.ReadInteger(s, "color", 0));
}

}  // namespace MainWindowFrame
