#!/usr/bin/env bash
# End-to-end check of the Linux program in a real window, on a virtual X display with a small
# window manager, the way a user meets it:
#
#   run 1, 100 %: a fresh settings folder. The window "Tessarine" (class brisvane-tessar, a 256 x 256
#     icon, minimum size 720 x 400) appears 800 pixels wide, draws its interface, sits idle, closes
#     like a user closes it (Alt+F4 through the window manager) and leaves tessar.ini with
#     theme=Dark, ip_version=V4, calc_mode=Calculator and language=en.
#   run 2, 150 %: the display at 144 DPI and a settings file of a light German interface. The window
#     is 1.5 times as large in screen pixels, the interface is light, and the settings come back
#     unchanged.
#   run 3: a display whose OpenGL is only 1.4. The program cannot start: it shows the error dialog
#     "Tessarine" and, once the dialog is closed, ends with exit status 1.
#
# Reported, not judged (speed is for benchmarks): time from start to the first drawn frame, peak
# memory, and CPU time over 10 idle seconds. Screenshots go to build/e2e/.
#
# Usage: scripts/e2e_window.sh [build folder]   (default: build/linux)
# Needs Xvfb, openbox, xdotool, x11-utils (xprop, xdpyinfo) and ImageMagick (scripts/setup.sh).
# Runs without a terminal (CI=true, no stdin); every wait has a time limit.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/linux}"
exe="$build/tessar-app/tessar_app"
out="$root/build/e2e"

say() { printf '[e2e-linux] %s\n' "$*"; }
fail() { printf '[e2e-linux] FAIL: %s\n' "$*" >&2; exit 1; }

# shellcheck source=e2e_lib.sh
source "$root/scripts/e2e_lib.sh"

start_display
say "display $DISPLAY with openbox"

# --- run 1: 100 %, fresh settings -------------------------------------------------------------
appdata="$work/appdata-1"
launch "$appdata"
mapped_time="$(now)"
say "window $window mapped after $(elapsed_ms "$start_time" "$mapped_time") ms: $(geometry "$window")"
wait_for 10 bash -c "(( \$(import -window $window png:- 2>/dev/null | convert png:- -format %k info:) > 16 ))" \
    || fail "the window shows no drawn interface"
first_frame_ms="$(elapsed_ms "$start_time" "$(now)")"

[[ "$(xdotool getwindowname "$window")" == "Tessarine" ]] || fail "title is not \"Tessarine\""
xprop -id "$window" WM_CLASS | grep -qF '= "brisvane-tessar", "brisvane-tessar"' \
    || fail "WM_CLASS is not brisvane-tessar: $(xprop -id "$window" WM_CLASS)"
xprop -id "$window" WM_NORMAL_HINTS | grep -q 'minimum size: 720 by 400' \
    || fail "minimum size is not 720 x 400: $(xprop -id "$window" WM_NORMAL_HINTS)"
xprop -id "$window" -f _NET_WM_ICON 32c '$0 $1\n' _NET_WM_ICON | grep -q '256 256' \
    || fail "the window has no 256 x 256 icon"

# The program fits its height to the content (400 to 900); the width stays 800.
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$WIDTH" == 800 ]] || fail "inner width is $WIDTH, not 800"
(( HEIGHT >= 400 && HEIGHT <= 900 )) || fail "inner height $HEIGHT lies outside 400..900"
import -window "$window" "$out/linux-100.png"
is_dark "$out/linux-100.png" || fail "the first start is not in the dark theme"
say "window 800 x $HEIGHT, screenshot build/e2e/linux-100.png"

# Idle: no input for 10 s.
ticks_before="$(cpu_ticks "$app_pid")"
sleep 10
ticks_after="$(cpu_ticks "$app_pid")"
idle_cpu="$(awk -v t="$((ticks_after - ticks_before))" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f", t / hz / 10 * 100 }')"
peak_kb="$(awk '/^VmHWM:/ { print $2 }' "/proc/$app_pid/status")"

close_like_a_user
[[ "$status" == 0 ]] || fail "the program ended with status $status after Alt+F4"
check_settings "$(settings_file "$appdata")" $'theme=Dark\nip_version=V4\ncalc_mode=Calculator\nlanguage=en'
say "closed with Alt+F4, exit status 0, settings written"
say "time to first frame: ${first_frame_ms} ms; peak memory: $((peak_kb / 1024)) MB; idle CPU over 10 s: ${idle_cpu} %"

# --- run 2: 150 %, light German settings read back ----------------------------------------------
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t144\n'
appdata="$work/appdata-2"
settings=$'theme=Light\nip_version=V6\ncalc_mode=Supernet\nlanguage=de'
mkdir -p "$(dirname "$(settings_file "$appdata")")"
printf '%s\n' "$settings" >"$(settings_file "$appdata")"
launch "$appdata"
wait_for 10 bash -c "(( \$(import -window $window png:- 2>/dev/null | convert png:- -format %k info:) > 16 ))" \
    || fail "the window at 150 % shows no drawn interface"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$WIDTH" == 1200 ]] || fail "at 150 % the inner width is $WIDTH, not 1200"
import -window "$window" "$out/linux-150.png"
! is_dark "$out/linux-150.png" || fail "the light theme from the settings file is not shown"
close_like_a_user
[[ "$status" == 0 ]] || fail "the program ended with status $status at 150 %"
check_settings "$(settings_file "$appdata")" "$settings"
say "150 %: window 1200 x $HEIGHT, light theme, settings kept; screenshot build/e2e/linux-150.png"
xprop -root -remove RESOURCE_MANAGER

# --- run 3: no OpenGL 2.0 -----------------------------------------------------------------------
launch "$work/appdata-3" MESA_GL_VERSION_OVERRIDE=1.4
sleep 0.5
import -window "$window" "$out/linux-start-failure.png"
grep -q 'Failed to start: ' "$work/app.log" || fail "no \"Failed to start: \" message"
grep -q 'This application requires OpenGL 2.0 or later.' "$work/app.log" \
    || fail "the start-failure message lacks the OpenGL line"
# Return presses the dialog's OK button.
press_and_wait_for_exit Return
[[ "$status" == 1 ]] || fail "after a start failure the exit status is $status, not 1"
[[ ! -e "$(settings_file "$work/appdata-3")" ]] || fail "a failed start wrote settings"
say "start failure: error dialog shown, exit status 1; screenshot build/e2e/linux-start-failure.png"

say "passed"
