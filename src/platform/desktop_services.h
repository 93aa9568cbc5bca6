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

// The question before a file that may run something is opened:
// "是否运行程序“<path>”？" through the message service; true when the answer
// is 是.
bool askToRun(const QString& path);
}  // namespace Desktop
