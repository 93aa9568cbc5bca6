// The fuzz targets run without a desktop: no real service is ever made, and
// no dialog of Qt's shows its texts.
#include "platform/desktop_services.h"
#include "platform/qt_translations.h"

namespace Desktop {
std::unique_ptr<MessageService> makeMessages() { return nullptr; }
std::unique_ptr<InputService> makeInput() { return nullptr; }
std::unique_ptr<PickerService> makePickers() { return nullptr; }
std::unique_ptr<ShellService> makeShell() { return nullptr; }
std::unique_ptr<MediaService> makeMedia() { return nullptr; }
std::unique_ptr<TrayService> makeTray() { return nullptr; }
std::unique_ptr<DisplayService> makeDisplay() { return nullptr; }
}  // namespace Desktop

bool QtTranslations::install() { return false; }
