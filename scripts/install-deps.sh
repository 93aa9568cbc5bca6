#!/usr/bin/env bash
# Installs the Debian 12 packages tessaly needs that are missing on this machine.
set -euo pipefail
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev ccache libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev libgsf-1-dev libfontconfig-dev
  # Loaded at run time (the media module, compound files), not linked.
  libqt6multimedia6 libqt6multimediawidgets6 libgsf-1-114
  gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad gstreamer1.0-libav
  fonts-wqy-zenhei xvfb xauth xdotool imagemagick dbus xdg-utils
  # The end-to-end tests under a window manager, read from outside (xprop, xwininfo).
  openbox x11-utils
  # ... and under the desktops' own: GNOME's mutter, KDE's KWin with its Breeze
  # frames (without them KWin draws no frames), Xfce's xfwm4, a Wayland session
  # (weston with Xwayland); a stand-in panel compiled against Xlib, python3 to drive them.
  mutter kwin-x11 kwin-style-breeze xfwm4 weston xwayland libx11-dev python3
  # Qt's own texts (message box buttons, file dialogs) in Chinese.
  qt6-translations-l10n
  libxcb1-dev libxcb-damage0-dev
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
