#pragma once
// Reads the desktop's font configuration on a thread of its own while the
// application starts. The first text the start window lays out (its hidden
// edits) would otherwise wait for it on the GUI thread before the first paint.
// The font database reads the same configuration later and finds it loaded.
#include <thread>

class FontConfigurationAhead {
 public:
  FontConfigurationAhead();
  ~FontConfigurationAhead();  // waits for the thread
  FontConfigurationAhead(const FontConfigurationAhead&) = delete;
  FontConfigurationAhead& operator=(const FontConfigurationAhead&) = delete;

 private:
  std::thread thread_;
};
