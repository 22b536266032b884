#!/usr/bin/env bash
# End-to-end check of the Windows x86-64 program's window under Wine, on a small virtual screen
# with a window manager that draws the frame:
#
#   In a 1366 x 768 screen at 150 % (144 DPI) the window's whole outer frame, title bar and
#   borders included, lies inside the screen.
#   With the keyboard alone, after one click into the address field: Return and Up reach the top
#   bar, the arrows move to the VLSM segment and Return presses it (the VLSM panel's four fields
#   appear); the arrows move on to the Light segment and Space presses it (the window turns light).
#   An export over a file that cannot be changed shows its message box owned by the main window;
#   once the box is closed, Ctrl+2 reaches the main window without a click.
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

# --- a failed export's message box -------------------------------------------------------------
# A file that not even root may change (immutable) makes the export fail. The box must belong to
# the main window, and once it is closed the main window has the keyboard at once: Ctrl+2, with no
# click, shows the VLSM panel.
locked="$work/locked"
mkdir -p "$locked"
echo old >"$locked/export.csv"
if chattr +i "$locked/export.csv" 2>/dev/null; then
    trap 'chattr -i "$locked/export.csv" 2>/dev/null || true; cleanup' EXIT
    chord ctrl 1
    address_shown() { text_centre "$1" '^Address:$' >/dev/null; }
    wait_picture 15 "$work/calculator.png" address_shown || fail "Ctrl+1 did not show the Calculator"
    read -r ax ay <<<"$(text_centre "$work/calculator.png" '^Address:$')"
    # Wine may still be moving the focus to the window: the field is clicked until it takes the
    # keyboard (its accent outline).
    for try in 1 2 3; do
        xdotool mousemove --window "$window" $(( ax + 150 )) "$ay"
        sleep 0.5
        xdotool click 1
        sleep 1
        window_shot "$work/address.png"
        crop_to "$work/address.png" "420x40+$(( ax > 20 ? ax - 20 : 0 ))+$(( ay > 20 ? ay - 20 : 0 ))"
        (( $(pixels_of "$work/address.png" "$accent_light") > 100 )) && break
    done
    xdotool type --delay 40 "192.168.1.0"
    xdotool key Tab
    xdotool type --delay 40 "24"
    xdotool key Tab
    xdotool type --delay 40 "26"
    wait_picture 15 "$work/map.png" map_shown 4 || fail "the Calculator shows no subnet map"
    click_at 20 5  # the top bar's empty spot: no field keeps the keyboard
    xdotool key End
    export_shown() { text_centre "$1" '^Export$' >/dev/null; }
    wait_picture 15 "$work/end.png" export_shown || fail "End did not bring the Export button into view"
    read -r ex ey <<<"$(text_centre "$work/end.png" '^Export$')"
    xdotool mousemove --window "$window" "$ex" "$ey"
    sleep 0.5
    xdotool click 1
    dialog_open() { [[ -n "$(other_windows)" ]]; }
    wait_for 20 dialog_open || fail "Export opened no save dialog"
    sleep 1  # the dialog's name field takes the keyboard once it is drawn
    xdotool key ctrl+a
    xdotool type --delay 30 "Z:${locked//\//\\}\\export.csv"
    xdotool key Return
    sleep 1
    xdotool key Return  # "replace it?": Yes
    box_open() {
        local id
        for id in $(other_windows); do
            [[ "$(xdotool getwindowname "$id")" == Tessarine ]] && { echo "$id"; return 0; }
        done
        return 1
    }
    wait_for 20 box_open || fail "no message box after the failed export"
    box="$(box_open)"
    owner="$(xprop -id "$box" WM_TRANSIENT_FOR 2>/dev/null | awk '{ print $NF }')"
    (( owner == window )) || fail "the message box belongs to window $owner, not to the main window $window"
    [[ "$(cat "$locked/export.csv")" == old ]] || fail "the locked file was changed"
    xdotool key Return
    no_dialog() { [[ -z "$(other_windows)" ]]; }
    wait_for 20 no_dialog || fail "the message box did not close with Return"
    chord ctrl 2
    vlsm_shown() { text_centre "$1" '^Requirements$' >/dev/null; }
    wait_picture 15 "$work/vlsm.png" vlsm_shown || fail "after the message box closed, Ctrl+2 did not reach the main window"
    say "the export's message box belongs to the main window, and Ctrl+2 works as soon as it is closed"
    chattr -i "$locked/export.csv"
else
    say "this file system cannot lock a file (chattr +i): the failed export is not checked"
fi

close_like_a_user
((status == 0)) || fail "exit status $status: $(tail -n 20 "$work/app.log")"
say "passed"
