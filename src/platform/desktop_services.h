#pragma once
// The real desktop implementations of the services.
#include "platform/services.h"

namespace Desktop {
std::unique_ptr<MessageService> makeMessages();
std::unique_ptr<InputService> makeInput();
std::unique_ptr<PickerService> makePickers();
std::unique_ptr<ShellService> makeShell();
std::unique_ptr<MediaService> makeMedia();
std::unique_ptr<TrayService> makeTray();
std::unique_ptr<DisplayService> makeDisplay();
}  // namespace Desktop
