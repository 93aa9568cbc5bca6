#!/usr/bin/env bash
# Installs the Debian 12 packages tessaly needs that are missing on this machine.
#   bash scripts/install-deps.sh          what configuring, building and running
#                                         need (scripts/run.sh)
#   bash scripts/install-deps.sh --test   that, and what the tests, the
#                                         sanitizers, fuzzing and the benchmarks
#                                         add (scripts/test.sh, CI)
# Before apt-get runs (through sudo, unless run as root) it says what it
# installs and how much that is; with nothing missing it says nothing.
set -euo pipefail

# Configuring, building and running: no test framework, window manager,
# compositor, sanitizer compiler or screenshot tool.
run_packages=(
  cmake ninja-build g++ pkgconf ccache
  qt6-base-dev qt6-multimedia-dev libgsf-1-dev libfontconfig-dev libxcb1-dev
  # Loaded at run time (the media module, compound files), not linked.
  libqt6multimedia6 libqt6multimediawidgets6 libgsf-1-114
  # Sounds and music: WAV and MP3 (good), MIDI (bad), WMA and WMV (ugly, libav).
  gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-plugins-bad gstreamer1.0-libav
  # The CJK font the albums' Chinese fonts map to.
  fonts-wqy-zenhei
  # The desktop's opener, default programs and screen saver (xdg-open,
  # xdg-mime, xdg-screensaver); where no desktop is recognised, xdg-mime tells
  # a file's type by file(1).
  xdg-utils file
  # Qt's own texts (message box buttons, file dialogs) in Chinese.
  qt6-translations-l10n
)
# The tests, the sanitizer and fuzz tree, the benchmarks.
test_packages=(
  libgtest-dev
  # AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer.
  clang libclang-rt-14-dev
  # The end-to-end tests: private X servers, X input, windows read from outside
  # (xprop, xwininfo), screenshots, a session bus of their own.
  xvfb xauth xdotool x11-utils imagemagick dbus
  # ... under the desktops' window managers: openbox, GNOME's mutter, KDE's
  # KWin with its Breeze frames (without them KWin draws no frames), Xfce's
  # xfwm4, a Wayland session (weston with Xwayland); a stand-in panel compiled
  # against Xlib, python3 to drive them.
  openbox mutter kwin-x11 kwin-style-breeze xfwm4 weston xwayland libx11-dev python3
  # ... and on two monitors: an X server with the dummy video driver, xrandr.
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  # The window benchmarks (X DAMAGE).
  libxcb-damage0-dev
)

# Measured with apt-get -s on a minimal Debian 12 (debootstrap --variant=minbase):
# what each choice adds there, for when the package lists cannot tell.
fresh_run_size="about 330 MB to download, 1.3 GB on disk"
fresh_test_size="about 510 MB to download, 2.1 GB on disk"

packages=("${run_packages[@]}")
purpose="to build and run tessaly"
fresh_size="$fresh_run_size"
case "${1:-}" in
  --test)
    packages+=("${test_packages[@]}")
    purpose="to build, run and test tessaly"
    fresh_size="$fresh_test_size" ;;
  "") ;;
  *) echo "usage: install-deps.sh [--test]" >&2; exit 2 ;;
esac

# One look at the package database for all of them.
declare -A installed=()
while read -r status name; do
  [ "$status" = ii ] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${packages[@]}" 2> /dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# What apt-get would add with them, by the package lists at hand (they may be
# a little old: apt-get update runs only with sudo, below).
size=""
mapfile -t added < <(apt-get -s install --no-install-recommends "${missing[@]}" 2> /dev/null |
                     sed -n 's/^Inst \([^ ]*\) .*/\1/p')
if [ ${#added[@]} -gt 0 ]; then
  size="$(apt-cache show --no-all-versions "${added[@]}" 2> /dev/null | awk -v n="${#added[@]}" '
    /^Size:/ { download += $2 } /^Installed-Size:/ { disk += $2 * 1024 }
    function amount(b) {
      return b >= 1e9 ? sprintf("%.1f GB", b / 1e9) : b >= 1e6 ? sprintf("%d MB", (b + 5e5) / 1e6) : sprintf("%d kB", (b + 500) / 1e3)
    }
    END { if (download > 0) printf "with what they need: %d package%s, %s to download, %s on disk", n, n == 1 ? "" : "s", amount(download), amount(disk) }' || true)"
fi
[ -n "$size" ] || size="all of them on a fresh Debian 12: $fresh_size"

plural="s"
[ ${#missing[@]} -eq 1 ] && plural=""
echo "Installing ${#missing[@]} Debian package$plural $purpose ($size): ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo > /dev/null; then
    echo "sudo is not installed: as root, run apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  sudo_cmd=(sudo)
  if sudo -n true 2> /dev/null; then
    echo "apt-get installs them with sudo."
  else
    echo "apt-get installs them with sudo, which asks for the administrator's password."
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
