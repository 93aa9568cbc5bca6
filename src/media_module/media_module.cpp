// The media module's entry point (see platform/media_module.h).
#include "media_module/qt_media_backend.h"

extern "C" Q_DECL_EXPORT MediaModule::Player* tessaly_media_create(int version, const MediaModule::Notices* notices) {
  if (version != MediaModule::kInterfaceVersion || !notices) return nullptr;
  return new QtMediaBackend(*notices);
}
