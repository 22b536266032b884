#!/usr/bin/env bash
# End-to-end check of the Windows x86-64 program's window under Wine, on a small virtual screen
# with a window manager that draws the frame:
#
#   In a 1366 x 768 screen at 150 % (144 DPI) the window's whole outer frame, title bar and
#   borders included, lies inside the screen.
#   With the keyboard alone, after one click into the address field: Return and Up reach the top
#   bar, the arrows move to the VLSM segment and Return presses it (the VLSM panel's four fields
#   appear); the arrows move on to the Light segment and Space presses it (the window turns light).
#
# Screenshots go to build/e2e/wine-window-*.png.
#
# Usage: scripts/e2e_wine_window.sh [path/to/tessar_app.exe]
#        (default: build/windows-x64/tessar-app/tessar_app.exe)
# Needs wine64, Xvfb, openbox, xdotool, wmctrl, x11-utils and ImageMagick (scripts/setup.sh).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exe="${1:-$root/build/windows-x64/tessar-app/tessar_app.exe}"
out="$root/build/e2e"

say() { printf '[e2e-wine-window] %s\n' "$*"; }
fail() { printf '[e2e-wine-window] FAIL: %s\n' "$*" >&2; exit 1; }

e2e_wine=1
# shellcheck source=e2e_lib.sh
source "$root/scripts/e2e_lib.sh"

screen_w=1366 screen_h=768
start_display "${screen_w}x${screen_h}"
say "virtual display $DISPLAY, ${screen_w}x${screen_h}"
start_wine
set_wine_dpi 144

launch_wine
wait_drawn 60 || fail "the window shows nothing"
wait_size_settled 20 || fail "the window does not stand still"

# --- the frame on a small screen ------------------------------------------------------------------
read -r left top right bottom <<<"$(outer_frame "$window")"
import -window root "$out/wine-window-frame.png"
say "outer frame ($left, $top) to ($right, $bottom) on a ${screen_w}x${screen_h} screen (screenshot $out/wine-window-frame.png)"
((left >= 0 && right <= screen_w)) || fail "the frame leaves the screen sideways: x from $left to $right"
((top >= 0 && bottom <= screen_h)) || fail "the frame leaves the screen vertically: y from $top to $bottom"

# --- the top bar with the keyboard ----------------------------------------------------------------
# Each key waits for the picture it brings; a key that changes only the focus frame is given time.
key() { xdotool key "$1"; sleep 0.3; }

focus_window
click_field 1
key Return
key Up
for k in Left Left Left Left Left Left Right Right Right; do key "$k"; done
xdotool key Return
wait_fields 15 4 || fail "Return on the VLSM segment did not show the VLSM panel's fields"
cp "$work/fields.png" "$out/wine-window-vlsm.png"
say "arrows and Return pressed the VLSM segment (screenshot $out/wine-window-vlsm.png)"

for k in Right Right Right; do key "$k"; done
xdotool key space
light() { ! is_dark "$1"; }
wait_picture 15 "$work/light.png" light || fail "Space on the Light segment did not switch to the light theme"
cp "$work/light.png" "$out/wine-window-light.png"
say "arrows and Space pressed the Light segment (screenshot $out/wine-window-light.png)"

close_like_a_user
((status == 0)) || fail "exit status $status: $(tail -n 20 "$work/app.log")"
say "passed"
