#!/usr/bin/env bash
# End-to-end check of the Linux program in a real window, on a virtual X display with a small
# window manager, the way a user meets it:
#
#   run 1, 100 %: a fresh settings folder. The window "Tessarine" (class brisvane-tessar, a 256 x 256
#     icon, minimum size 720 x 400) appears 800 pixels wide with its outer frame's corner at
#     (560, 240), centred on the 1920 x 1080 work area, draws its interface, sits idle, closes
#     like a user closes it (Alt+F4 through the window manager) and leaves tessar.ini with
#     theme=Dark, ip_version=V4, calc_mode=Calculator and language=en.
#   run 2, 150 %: the display at 144 DPI and a settings file of a light German interface. The window
#     is 1.5 times as large in screen pixels and keeps the unscaled window's centre (its frame's
#     left edge at x = 360), the interface is light, and the settings come back unchanged.
#   run 3, 150 %: 192.168.1.0/24 split into /26 wants more height than the screen has; the window
#     grows only until its outer frame fills the work area's height, moving up to do so, and stays
#     inside the screen.
#   run 4, 100 %: typing and shortcuts as a quick hand does them. Seventy characters typed in a
#     burst into a VLSM name are all shown once typing stops, with no further input (the picture
#     does not change when the window is stirred afterwards); sixteen Ctrl+3 and Ctrl+1 chords
#     sent with xdotool's fast timing (Ctrl released right after the digit) each switch the mode.
#   run 5: a display whose OpenGL is only 1.4. The program cannot start: it shows the error dialog
#     "Tessarine" and, once the dialog is closed, ends with exit status 1.
#
# Reported, not judged (speed is for benchmarks): time from start to the first drawn frame, peak
# memory, and CPU time over 5 idle seconds. Screenshots go to build/e2e/.
#
# Usage: scripts/e2e_window.sh [build folder]   (default: build/linux)
# Needs Xvfb, openbox, xdotool, x11-utils (xprop, xdpyinfo, xwininfo) and ImageMagick (scripts/setup.sh).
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
wait_drawn 10 || fail "the window shows no drawn interface"
first_frame_ms="$(elapsed_ms "$start_time" "$(now)")"

[[ "$(xdotool getwindowname "$window")" == "Tessarine" ]] || fail "title is not \"Tessarine\""
xprop -id "$window" WM_CLASS | grep -qF '= "brisvane-tessar", "brisvane-tessar"' \
    || fail "WM_CLASS is not brisvane-tessar: $(xprop -id "$window" WM_CLASS)"
xprop -id "$window" WM_NORMAL_HINTS | grep -q 'minimum size: 720 by 400' \
    || fail "minimum size is not 720 x 400: $(xprop -id "$window" WM_NORMAL_HINTS)"
xprop -id "$window" -f _NET_WM_ICON 32c '$0 $1\n' _NET_WM_ICON | grep -q '256 256' \
    || fail "the window has no 256 x 256 icon"

# The program fits its height to the content (400 to 900) in its first frames; the width stays 800.
wait_settled 10 "$out/linux-100.png" || fail "the window's picture did not settle"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$WIDTH" == 800 ]] || fail "inner width is $WIDTH, not 800"
(( HEIGHT >= 400 && HEIGHT <= 900 )) || fail "inner height $HEIGHT lies outside 400..900"
is_dark "$out/linux-100.png" || fail "the first start is not in the dark theme"
say "window 800 x $HEIGHT, screenshot build/e2e/linux-100.png"
read -r left top _ _ <<<"$(outer_frame "$window")"
[[ "$left $top" == "560 240" ]] || fail "the window's outer corner is at ($left, $top), not (560, 240)"

# Idle: no input for 5 s.
ticks_before="$(cpu_ticks "$app_pid")"
sleep 5
ticks_after="$(cpu_ticks "$app_pid")"
idle_cpu="$(awk -v t="$((ticks_after - ticks_before))" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f", t / hz / 5 * 100 }')"
peak_kb="$(awk '/^VmHWM:/ { print $2 }' "/proc/$app_pid/status")"

close_like_a_user
[[ "$status" == 0 ]] || fail "the program ended with status $status after Alt+F4"
check_settings "$(settings_file "$appdata")" $'theme=Dark\nip_version=V4\ncalc_mode=Calculator\nlanguage=en'
say "closed with Alt+F4, exit status 0, settings written"
say "time to first frame: ${first_frame_ms} ms; peak memory: $((peak_kb / 1024)) MB; idle CPU over 5 s: ${idle_cpu} %"

# --- run 2: 150 %, light German settings read back ----------------------------------------------
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t144\n'
appdata="$work/appdata-2"
settings=$'theme=Light\nip_version=V6\ncalc_mode=Supernet\nlanguage=de'
seed_settings "$(settings_file "$appdata")" "$settings"
launch "$appdata"
wait_drawn 10 || fail "the window at 150 % shows no drawn interface"
wait_settled 10 "$out/linux-150.png" || fail "the window's picture at 150 % did not settle"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$WIDTH" == 1200 ]] || fail "at 150 % the inner width is $WIDTH, not 1200"
! is_dark "$out/linux-150.png" || fail "the light theme from the settings file is not shown"
# The scaled window keeps the centre of the unscaled one: (1920 - 1200) / 2.
read -r left _ _ _ <<<"$(outer_frame "$window")"
(( left == 360 )) || fail "at 150 % the window's outer left edge is at $left, not 360"
close_like_a_user
[[ "$status" == 0 ]] || fail "the program ended with status $status at 150 %"
check_settings "$(settings_file "$appdata")" "$settings"
say "150 %: window 1200 x $HEIGHT, light theme, settings kept; screenshot build/e2e/linux-150.png"
xprop -root -remove RESOURCE_MANAGER

# --- run 3: 150 %, content taller than the screen ------------------------------------------------
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'Xft.dpi:\t144\n'
launch "$work/appdata-3"
wait_drawn 10 || fail "run 3 shows no drawn interface"
focus_window
click_field 1
type_quarters
work_bottom="$(xprop -root _NET_WORKAREA | sed 's/.*= //' | awk -F', ' '{ print $2 + $4 }')"
# The window grows in the frames after the table appears: wait for its outer frame to reach the
# work area's foot (or time out, and tell where it stopped).
frame_reaches_bottom() { read -r _ _ _ bottom <<<"$(outer_frame "$window")"; (( bottom >= work_bottom - 8 )); }
wait_for 10 frame_reaches_bottom || true
wait_quiet 10 || true
import -window root "$out/linux-150-tall.png"
read -r left top right bottom <<<"$(outer_frame "$window")"
say "run 3: outer frame ($left, $top) - ($right, $bottom) in a work area ending at y = $work_bottom; screenshot build/e2e/linux-150-tall.png"
(( top >= 0 && bottom <= work_bottom )) || fail "at 150 % the grown window leaves the work area (top $top, bottom $bottom)"
(( bottom >= work_bottom - 8 )) || fail "at 150 % the window did not grow to the work area's height (bottom $bottom)"
close_like_a_user
[[ "$status" == 0 ]] || fail "run 3 ended with status $status"
xprop -root -remove RESOURCE_MANAGER

# --- run 4: 100 %, a burst of typing and fast shortcuts -------------------------------------------
launch "$work/appdata-4"
wait_drawn 10 || fail "run 4 shows no drawn interface"
focus_window
find_segments "$work/drawn.png" && [[ -n "${seg_x[VLSM]:-}" && -n "${seg_x[Supernet]:-}" ]] \
    || fail "run 4: the mode segments are not in the picture"
chord ctrl 2  # VLSM, with the chord sent as separate steps
wait_picture 5 "$work/segments.png" segment_selected VLSM || fail "run 4: Ctrl+2 did not choose VLSM"
# Its fields in reading order: the parent network and its prefix, then the first
# requirement's name and hosts.
wait_fields 10 4 || fail "run 4: the VLSM panel's fields are not shown"
cp "$work/fields.png" "$work/vlsm.png"
click_field 1; xdotool type --delay 30 "10.0.0.0"
click_field 2; xdotool type --delay 30 "16"
click_field 4; xdotool type --delay 30 "50"
click_field 3
xdotool type --delay 1 "Headquarters building north wing second floor network closet rack 07"
# What the window shows below the input card (where no text cursor blinks) once it has stopped
# changing, against what it shows after the pointer stirred it into drawing again.
wait_size_settled 10 || true
crop="$(region_below_field "$work/vlsm.png" 4)" || fail "run 4: no region below the input card"
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_settled 20 "$out/linux-burst.png" "$crop" 1.5 || fail "run 4: the picture did not settle after the burst"
xdotool mousemove --window "$window" 300 $((HEIGHT - 8)) sleep 0.1 mousemove --window "$window" 302 $((HEIGHT - 8))
wait_settled 10 "$work/burst-stirred.png" "$crop" 1 || fail "run 4: the picture did not settle after stirring"
differing="$(pixels_differing "$out/linux-burst.png" "$work/burst-stirred.png")"
[[ "$differing" == 0 ]] \
    || fail "after a burst of typing the window kept a stale picture ($differing pixels changed when stirred; build/e2e/linux-burst.png)"
say "run 4: a burst of 70 typed characters was drawn to the end without further input"

# xdotool's fast chords: Ctrl is released right after the digit.
fast_mode_chords
(( lost == 0 )) || fail "$lost of 16 fast Ctrl+3 / Ctrl+1 chords were lost"
say "run 4: 16 of 16 fast Ctrl+digit chords switched the mode"
close_like_a_user
[[ "$status" == 0 ]] || fail "run 4 ended with status $status"
check_settings "$(settings_file "$work/appdata-4")" $'theme=Dark\nip_version=V4\ncalc_mode=Calculator\nlanguage=en'

# --- run 5: no OpenGL 2.0 -----------------------------------------------------------------------
launch "$work/appdata-5" MESA_GL_VERSION_OVERRIDE=1.4
wait_drawn 10 || fail "the start-failure dialog shows nothing"
cp "$work/drawn.png" "$out/linux-start-failure.png"
wait_for 5 grep -q 'Failed to start: ' "$work/app.log" || fail "no \"Failed to start: \" message"
grep -q 'This application requires OpenGL 2.0 or later.' "$work/app.log" \
    || fail "the start-failure message lacks the OpenGL line"
# Return presses the dialog's OK button.
press_and_wait_for_exit Return
[[ "$status" == 1 ]] || fail "after a start failure the exit status is $status, not 1"
[[ ! -e "$(settings_file "$work/appdata-5")" ]] || fail "a failed start wrote settings"
say "start failure: error dialog shown, exit status 1; screenshot build/e2e/linux-start-failure.png"

say "passed"
