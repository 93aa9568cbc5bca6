#pragma once
// The desktop wallpaper, through the XDG desktop portal (the desktop's own
// wallpaper service, org.freedesktop.portal.Wallpaper): the program hands it a
// picture file and it becomes the background of the desktop. Nothing is
// written into the desktop's settings by the program itself, and no command
// string is ever made. Tests install a fake (tests/support/fake_services.h).
#include <QString>
#include <functional>
#include <memory>

class WallpaperService {
 public:
  enum class Outcome {
    Done,       // the desktop took the picture
    NoPortal,   // no portal answered (no such service or interface, or no answer in time)
    Cancelled,  // the user said no in the desktop's own dialog
    Failed      // the portal refused it, or the file could not be handed over
  };
  virtual ~WallpaperService() = default;
  // The wallpaper the desktop shows now, as the desktop names it (an address
  // such as "file:///usr/share/backgrounds/a.jpg"), where it lets it be read;
  // empty otherwise.
  virtual QString current() = 0;
  // Hands a picture file to the desktop as its background. `done` is called
  // exactly once, on the GUI thread, with the outcome: at once when nothing
  // could be sent, otherwise when the desktop answers (at most 10 s later).
  virtual void set(const QString& file, std::function<void(Outcome)> done) = 0;
};

namespace Services {
WallpaperService& wallpaper();
// Tests replace the service; nullptr restores the real one.
void setWallpaper(std::unique_ptr<WallpaperService> s);
}  // namespace Services

// The real service, for tests that run it against a bus of their own.
std::unique_ptr<WallpaperService> MakePortalWallpaper();

// How long the portal has to answer.
constexpr int kWallpaperPortalTimeoutMs = 10000;
