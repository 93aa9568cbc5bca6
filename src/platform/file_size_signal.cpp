/*
 * With SIGXFSZ ignored, a write past the limit returns EFBIG.
 */
#include "platform/file_size_signal.h"

#include <csignal>

namespace FileSizeSignal {

void ignore() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace FileSizeSignal
