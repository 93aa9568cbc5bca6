/*
 * Loads fontconfig on a background thread kept in a function-local static; finish() must join it
 * before static destruction, because destroying a joinable std::thread terminates the program.
 */
#include "app/font_configuration_ahead.h"

#include <fontconfig/fontconfig.h>

#include <thread>

namespace FontConfigurationAhead {

namespace {
std::thread& reader() {
  static std::thread thread;
  return thread;
}
}  // namespace

void start() {
  if (!reader().joinable()) reader() = std::thread([] { FcInit(); });
}

void finish() {
  if (reader().joinable()) reader().join();
}

}  // namespace FontConfigurationAhead
