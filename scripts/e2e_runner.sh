#!/usr/bin/env bash
# End-to-end check of the Linux runner against its window manager, in a real window on a virtual
# X display with openbox:
#
#   run 1, 100 %: the desktop is switched away and back five times in quick succession
#     (wmctrl -s 1; wmctrl -s 0) while the program runs. Afterwards the program still takes input
#     (an address typed into the Calculator changes the picture), closes when the window manager
#     asks it to (Alt+F4) and writes its settings file.
#   run 2, 150 %: the window, 1.5 times as large in screen pixels, starts centred on the work area
#     and its whole outer frame lies inside it.
#
# Usage: scripts/e2e_runner.sh [build folder]   (default: build/linux)
# Needs what scripts/e2e_window.sh needs, and wmctrl.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/linux}"
exe="$build/tessar-app/tessar_app"
out="$root/build/e2e"

say() { printf '[e2e-runner] %s\n' "$*"; }
fail() { printf '[e2e-runner] FAIL: %s\n' "$*" >&2; exit 1; }

# shellcheck source=e2e_lib.sh
source "$root/scripts/e2e_lib.sh"
command -v wmctrl >/dev/null || fail "wmctrl is not installed (scripts/setup.sh installs it)"

# Whether two screenshots differ in more than $3 pixels.
pictures_differ() {
    local pixels
    pixels="$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true)"
    [[ "$pixels" =~ ^[0-9]+$ ]] && (( pixels > $3 ))
}
drawn() { (( $(colours_of "$window") > 16 )); }

start_display
say "display $DISPLAY with openbox"

# --- run 1: desktop switches, then typing and a polite close -------------------------------------
appdata="$work/appdata-1"
launch "$appdata"
wait_for 10 drawn || fail "the window shows no drawn interface"
for _ in 1 2 3 4 5; do
    wmctrl -s 1
    sleep 0.2
    wmctrl -s 0
    sleep 0.3
done
wait_for 10 bash -c '[[ -n "$(xdotool search --onlyvisible --name "^Tessarine$" 2>/dev/null)" ]]' \
    || fail "the window did not come back after the desktop switches"
quiet_shot 10 "$work/before-typing.png" || fail "the program does not settle after the desktop switches"
focus_window
click_field 1
xdotool type --delay 40 "10.1.2.3"
typed_arrived() {
    import -window "$window" "$work/after-typing.png" && pictures_differ "$work/before-typing.png" "$work/after-typing.png" 2000
}
wait_for 10 typed_arrived || {
    cp "$work/after-typing.png" "$out/runner-after-switch.png" 2>/dev/null || true
    fail "typing after the desktop switches changed nothing (build/e2e/runner-after-switch.png)"
}
cp "$work/after-typing.png" "$out/runner-after-switch.png"
say "after five desktop switches the typed address arrived (build/e2e/runner-after-switch.png)"

close_like_a_user
[[ "$status" == 0 ]] || fail "the program ended with status $status after Alt+F4"
check_settings "$(settings_file "$appdata")" $'theme=Dark\nip_version=V4\ncalc_mode=Calculator\nlanguage=en'
say "closed with Alt+F4, exit status 0, settings written"

# --- run 2: 150 %, the scaled window centred inside the work area ----------------------------------
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t144\n'
launch "$work/appdata-2"
wait_for 10 drawn || fail "the window at 150 % shows no drawn interface"
wait_quiet 10 || true
wait_size_settled 10 || fail "the window at 150 % does not stand still"
read -r left top right bottom <<<"$(outer_frame "$window")"
read -r area_left area_top area_width area_height <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{ print $1, $2, $3, $4 }')"
say "150 %: outer frame ($left, $top) - ($right, $bottom) in the work area ($area_left, $area_top) ${area_width} x ${area_height}"
(( left >= area_left && top >= area_top && right <= area_left + area_width && bottom <= area_top + area_height )) \
    || fail "at 150 % the window's outer frame leaves the work area"
# 1200 pixels wide, centred: (1920 - 1200) / 2.
(( left == 360 )) || fail "at 150 % the window's outer left edge is at $left, not 360 (centred)"
close_like_a_user
[[ "$status" == 0 ]] || fail "the program ended with status $status at 150 %"
xprop -root -remove RESOURCE_MANAGER
say "passed"
