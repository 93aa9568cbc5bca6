#include "app/font_configuration_ahead.h"

#include <fontconfig/fontconfig.h>

FontConfigurationAhead::FontConfigurationAhead() : thread_([] { FcInit(); }) {}

FontConfigurationAhead::~FontConfigurationAhead() {
  if (thread_.joinable()) thread_.join();
}
