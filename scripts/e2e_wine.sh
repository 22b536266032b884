#!/usr/bin/env bash
# End-to-end check of the Windows x86-64 program under Wine, on a virtual X display with a small
# window manager, the way a user meets it:
#
#   run "100", 100 %: a fresh settings folder. The window "Tessarine" appears 800 logical pixels
#     wide, draws its dark interface, closes when the window manager asks it to (the close
#     button), and leaves tessar.ini with theme=Dark, ip_version=V4, calc_mode=Calculator and
#     language=en (Wine here offers only en-US).
#   run "150", 150 %: the display at 144 DPI and a settings file of a light German interface. The
#     client area is 1.5 times as large in physical pixels, the interface is light, a click on the
#     IPv6 segment selects IPv6, and the other settings come back unchanged.
#   run "min-size": in a Wine desktop window, where Windows' own sizing loop runs, dragging the
#     corner far up and left stops at the minimum size; Ctrl+4 chooses IPv4 and Alt+F4 closes
#     the program.
#   run "no-gl": the driver claims OpenGL 1.4; the program shows its error box "Tessarine" instead
#     of a window, and ends with exit status 1 when the box is confirmed.
#   run "tall", 150 % in a 1920 x 1080 Wine desktop: 192.168.1.0/24 split into /26 wants more
#     height than the desktop has; the window grows until its outer frame fills the desktop's
#     height, moving up to do so, and stays inside it. Sixteen Ctrl+3 and Ctrl+1 chords sent with
#     xdotool's fast timing each switch the mode; 137 characters typed in a burst into a VLSM name
#     are all shown once typing stops (the picture does not change when the window is stirred
#     afterwards). This run comes first, while the Wine prefix is new.
#   run "dialog", 100 % in the same desktop: while the save dialog of the subnet table's Export is
#     open, clicks on table rows left visible below it change nothing once it is cancelled.
#
# Screenshots go to build/e2e/wine-x64-<run>.png.
#
# Usage: scripts/e2e_wine.sh [path/to/tessar_app.exe]
#        (default: build/windows-x64/tessar-app/tessar_app.exe)
# Needs wine64, Xvfb, openbox, xdotool, wmctrl, x11-utils and ImageMagick (scripts/setup.sh).
# Runs without a terminal (CI=true, no stdin); every wait has a time limit.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exe="${1:-$root/build/windows-x64/tessar-app/tessar_app.exe}"
out="$root/build/e2e"

say() { printf '[e2e-wine] %s\n' "$*"; }
fail() { printf '[e2e-wine] FAIL: %s\n' "$*" >&2; exit 1; }

e2e_wine=1
# shellcheck source=e2e_lib.sh
source "$root/scripts/e2e_lib.sh"

start_display 1920x1200
say "virtual display $DISPLAY"
say "creating the Wine prefix"
start_wine
settings="$(settings_file "$wine_appdata")"
say "APPDATA is $wine_appdata"

# --- one run of the program -----------------------------------------------------------------------

# start_program NAME [COMMAND...]: starts the program (after the command, e.g. a Wine desktop),
# waits for its window and for its first frames, which fit the window's height to the content.
start_program() {
    local name="$1"
    shift
    say "run $name: starting $(basename "$exe")"
    launch_wine "$@"
    say "run $name: window $window after $(elapsed_ms "$start_time" "$(now)") ms"
    wait_drawn 60 || fail "run $name: the window shows nothing"
    wait_size_settled 20 || fail "run $name: the window does not stand still"
}

# finish_program NAME EXPECTED_STATUS: waits for the end of the program and checks its status.
finish_program() {
    local name="$1" expected="$2"
    wait_for_exit 30 || fail "run $name: still running 30 s after the close request"
    ((status == expected)) \
        || fail "run $name: exit status $status, expected $expected: $(tail -n 20 "$work/app.log")"
    say "run $name: ended with exit status $status"
}

# Alt+F4, which Wine's own frame in a Wine desktop turns into a close, and the end of the program.
# A press that comes while Wine still moves the focus inside the desktop is lost: while the window
# is still there 10 s later, it is given again (three times in all).
close_by_keyboard() {
    local name="$1" try
    for try in 1 2 3; do
        chord alt F4
        wait_for_exit 10 && break
        [[ -n "$(find_window)" ]] || break
    done
    finish_program "$name" 0
}

# The settings file holds exactly these lines.
expect_settings() {
    local name="$1"; shift
    # A program in a Wine desktop may end before Wine has put its last write on disk.
    wait_for 10 test -s "$settings" || true
    check_settings "$settings" "$(printf '%s\n' "$@")"
    say "run $name: settings file as expected ($*)"
}

# In a Wine desktop the window's frame is Wine's own: a click on its title bar gives it the focus
# (Wine may still be moving the focus when the first click comes).
focus_by_title_bar() {
    local x y w h
    read -r x y w h <<<"$(window_box)"
    xdotool mousemove $((x + 100)) $((y + 10)) click 1
}

# The program's windows other than the main one: under Wine the save dialog.
wine_dialog() {
    local id
    for id in $(xdotool search --onlyvisible --class '^tessar_app\.exe$' 2>/dev/null); do
        [[ "$id" != "$window" ]] && { printf '%s\n' "$id"; return 0; }
    done
    return 1
}
no_wine_dialog() { ! wine_dialog; }

# window_run NAME SCALE_PERCENT THEME(dark|light) [SEGMENT]: size, looks, optionally a click on a
# top bar segment found in the picture, and a close by the window manager.
window_run() {
    local name="$1" scale="$2" theme="$3" segment="${4:-}"
    local shot="$out/wine-x64-$1.png"
    local width=$((800 * scale / 100))
    local min_height=$((400 * scale / 100)) max_height=$((900 * scale / 100))
    start_program "$name"

    local x y w h
    read -r x y w h <<<"$(window_box)"
    say "run $name: client area ${w}x${h} at ($x, $y)"
    ((w == width)) || fail "run $name: client width $w, expected $width (800 logical pixels at $scale %)"
    ((h >= min_height && h <= max_height)) \
        || fail "run $name: client height $h outside $min_height..$max_height"

    wait_settled 20 "$shot" || fail "run $name: the picture does not settle"
    local mean colours
    mean="$(brightness_of "$shot")"
    colours="$(convert "$shot" -format '%k' info:)"
    say "run $name: screenshot $shot (brightness $mean, $colours colours)"
    ((colours >= 16)) || fail "run $name: the window shows only $colours colours: nothing drawn"
    if [[ "$theme" == dark ]]; then
        awk -v m="$mean" 'BEGIN { exit !(m < 0.35) }' || fail "run $name: expected a dark window, brightness $mean"
    else
        awk -v m="$mean" 'BEGIN { exit !(m > 0.6) }' || fail "run $name: expected a light window, brightness $mean"
    fi

    if [[ -n "$segment" ]]; then
        find_segments "$shot" && [[ -n "${seg_x[$segment]:-}" ]] \
            || fail "run $name: no $segment segment in the picture"
        say "run $name: click on $segment at (${seg_x[$segment]}, $seg_y) of the client area"
        click_at $((seg_x[$segment] + 8)) "$seg_y"
        wait_picture 5 "$work/segment.png" segment_selected "$segment" \
            || fail "run $name: the click did not choose $segment"
    fi

    close_like_a_user
    finish_program "$name" 0
}

# Drags the mouse with the left button held from one point to another, in steps at a hand's pace.
drag() {
    local from_x="$1" from_y="$2" to_x="$3" to_y="$4" step
    xdotool mousemove "$from_x" "$from_y" sleep 0.2 mousedown 1 sleep 0.2
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $((from_x + (to_x - from_x) * step / 10)) $((from_y + (to_y - from_y) * step / 10)) sleep 0.05
    done
    xdotool mouseup 1
    wait_size_settled 10 || true
}

# In a Wine desktop the program's frame is Wine's and Windows' sizing loop enforces the minimum.
min_size_run() {
    local name=min-size
    start_program "$name" explorer /desktop=tessar-e2e,1600x1100
    local x y w h
    read -r x y w h <<<"$(window_box)"
    say "run $name: window ${w}x${h} at ($x, $y)"
    drag $((x + w - 2)) $((y + h - 2)) $((x + w - 502)) $((y + h - 402))
    local shrunk_w shrunk_h
    read -r _ _ shrunk_w shrunk_h <<<"$(window_box)"
    import -window root "$out/wine-x64-$name.png"
    say "run $name: dragged the corner 500 x 400 pixels inwards: ${shrunk_w}x${shrunk_h}"
    ((shrunk_w < w)) || fail "run $name: the window did not follow the drag (${shrunk_w}x${shrunk_h})"
    ((shrunk_w >= 720 && shrunk_h >= 400)) \
        || fail "run $name: the window shrank to ${shrunk_w}x${shrunk_h}, below its 720 x 400 client minimum"

    # Focus by a click on the title bar and one on the status bar (no widget there); Ctrl+4
    # chooses IPv4 (the last run left IPv6), which changes the picture. A loaded machine may
    # still be moving the focus when the first press comes: a press that changed nothing is given
    # again, at most three times (every press sets the same value); the settings file tells.
    focus_by_title_bar
    read -r x y shrunk_w shrunk_h <<<"$(window_box)"
    xdotool mousemove $((x + shrunk_w / 2)) $((y + shrunk_h - 12)) click 1
    wait_settled 10 "$work/before-ctrl4.png" || true
    press_until "ctrl 4" wait_changed 3 "$work/before-ctrl4.png" || true
    close_by_keyboard "$name"
}

# Without OpenGL 2.0 the program explains itself in a message box and fails.
no_gl_run() {
    local name=no-gl shot="$out/wine-x64-no-gl.png"
    MESA_GL_VERSION_OVERRIDE=1.4 start_program "$name"
    local x y w h
    read -r x y w h <<<"$(window_box)"
    window_shot "$shot"
    say "run $name: error box ${w}x${h}, screenshot $shot"
    ((w < 800)) || fail "run $name: a ${w}x${h} window opened instead of the error box"
    # Return once the box has the keyboard. Wine may make the box's X window anew meanwhile: the
    # key then goes to the box found again, and a key that did not end the program is given again
    # while the box is there (three times in all).
    local try
    for try in 1 2 3; do
        window="$(find_window)"
        [[ -n "$window" ]] || break
        focus_window
        wait_focus 5 || true
        xdotool key --window "$window" Return 2>/dev/null || true
        wait_for_exit 5 && break
    done
    finish_program "$name" 1
}

# Clicks into the address field of the Calculator found in the picture and types 192.168.1.0/24
# split into /26.
type_quarters_in_calculator() {
    wait_fields 20 2 || fail "run $1: no address field in the picture"
    click_field 1
    type_quarters
}

# In a Wine desktop of 1920 x 1080 at 150 %: the window's height limit, fast shortcuts and a
# burst of typing.
tall_run() {
    local name=tall desk_y desk_h x y w h
    start_program "$name" explorer /desktop=tessar-tall,1920x1080
    focus_by_title_bar
    type_quarters_in_calculator "$name"
    wait_picture 20 "$work/tall.png" map_shown 4 || fail "run $name: the four /26 blocks are not shown"
    wait_size_settled 20 || true
    import -window root "$out/wine-x64-$name.png"
    read -r desk_y desk_h <<<"$(xwininfo -root -tree \
        | awk '/"tessar-tall - Wine desktop"/ { split($(NF-1), g, /[x+]/); split($NF, a, /[+]/); print a[3], g[2]; exit }')"
    read -r x y w h <<<"$(window_box)"
    say "run $name: window ${w}x${h} at y = $((y - desk_y)) in a desktop $desk_h high; screenshot $out/wine-x64-$name.png"
    ((y >= desk_y && y + h <= desk_y + desk_h)) \
        || fail "run $name: the grown window leaves the desktop (y $((y - desk_y)), height $h)"
    ((y + h >= desk_y + desk_h - 8)) || fail "run $name: the window did not grow to the desktop's height ($h)"

    window_shot "$work/segments.png"
    find_segments "$work/segments.png" && [[ -n "${seg_x[Supernet]:-}" && -n "${seg_x[Calculator]:-}" ]] \
        || fail "run $name: the mode segments are not in the picture"
    fast_mode_chords
    ((lost == 0)) || fail "run $name: $lost of 16 fast Ctrl+3 / Ctrl+1 chords were lost"
    say "run $name: 16 of 16 fast Ctrl+digit chords switched the mode"

    # VLSM, with the chord sent as separate steps (and again if the panel does not come).
    press_until "ctrl 2" wait_fields 5 4 || fail "run $name: the VLSM panel's fields are not shown"
    cp "$work/fields.png" "$work/vlsm.png"
    click_field 1; xdotool type --delay 30 "10.0.0.0"
    click_field 2; xdotool type --delay 30 "16"
    click_field 4; xdotool type --delay 30 "50"
    click_field 3
    # Longer than the Linux check's: Wine hands the program the keys more slowly.
    local burst="Headquarters building north wing second floor network closet rack 07"
    burst+=" and the branch office east annex ground floor patch panel 12 port 48"
    xdotool type --delay 1 "$burst"
    # Below the input card, where no text cursor blinks: once it has stopped changing (the
    # program may take a few seconds for the queued keys), and after the pointer stirs it.
    wait_size_settled 10 || true
    local crop differing
    crop="$(region_below_field "$work/vlsm.png" 4)" || fail "run $name: no region below the input card"
    wait_settled 30 "$out/wine-x64-burst.png" "$crop" 1.5 || fail "run $name: the picture did not settle after the burst"
    read -r x y w h <<<"$(window_box)"
    xdotool mousemove --window "$window" $((w * 3 / 8)) $((h - 20)) sleep 0.1 mousemove --window "$window" $((w * 3 / 8 + 3)) $((h - 20))
    wait_settled 10 "$work/burst-stirred.png" "$crop" 1 || fail "run $name: the picture did not settle after stirring"
    differing="$(pixels_differing "$out/wine-x64-burst.png" "$work/burst-stirred.png")"
    [[ "$differing" == 0 ]] \
        || fail "run $name: after a burst of typing the window kept a stale picture ($differing pixels changed when stirred)"
    say "run $name: a burst of ${#burst} typed characters was drawn to the end without further input"

    # The settings file tells whether the Calculator was chosen.
    press_until "ctrl 1" wait_picture 5 "$work/segments.png" segment_selected Calculator || true
    close_by_keyboard "$name"
}

# While the save dialog is open the program's window takes no input: clicks on two subnet table
# rows left visible below the dialog change nothing once the dialog is cancelled. 100 %, in the
# same 1920 x 1080 Wine desktop.
dialog_run() {
    local name=dialog x y w h ex ey differing
    start_program "$name" explorer /desktop=tessar-tall,1920x1080
    focus_by_title_bar
    type_quarters_in_calculator "$name"
    wait_picture 20 "$work/dialog.png" map_shown 4 || fail "run $name: the four /26 blocks are not shown"
    wait_size_settled 20 || true
    read -r x y w h <<<"$(window_box)"
    # The Export button stands under the table, at the foot of the scrolled page; a click on the
    # status bar (no widget there) ends the editing of the split field first.
    xdotool mousemove --window "$window" $((w / 2)) $((h / 2)) click --repeat 15 --delay 50 5
    click_at 100 $((h - 13))
    wait_settled 10 "$work/before-dialog.png" || fail "run $name: the picture does not settle"
    read -r ex ey < <(text_centre "$work/before-dialog.png" '^Export' "${w}x150+0+$((h - 150))") \
        || fail "run $name: no Export button at the foot of the page"
    click_at "$ex" "$ey"
    wait_for 20 wine_dialog || fail "run $name: no save dialog"
    wait_size_settled 5 || true
    wait_settled 10 "$work/dialog-open.png" || true
    import -window root "$out/wine-x64-$name.png"
    click_at 150 $((ey - 117))  # subnet table rows 2 and 4
    click_at 150 $((ey - 50))
    # The dialog has the keyboard: Escape cancels it. An Escape that comes while Wine still moves
    # the focus to the dialog is lost: while the dialog is still open, it is given again.
    press_until Escape wait_for 8 no_wine_dialog || fail "run $name: the dialog did not close"
    xdotool mousemove --window "$window" 100 $((h - 13))
    wait_settled 10 "$work/after-dialog.png" || fail "run $name: the picture does not settle after the dialog"
    differing="$(pixels_differing "$work/before-dialog.png" "$work/after-dialog.png")"
    [[ "$differing" == 0 ]] \
        || fail "run $name: clicks given while the dialog was open were carried out afterwards ($differing pixels differ)"
    say "run $name: clicks on the window while the save dialog was open changed nothing (screenshot $out/wine-x64-$name.png)"
    close_by_keyboard "$name"
}

# --- the checks -----------------------------------------------------------------------------------

# First, while the Wine prefix is new: after other runs Wine here has been seen to route no
# clicks to a program in a second desktop.
set_wine_dpi 144
tall_run
expect_settings tall theme=Dark ip_version=V4 calc_mode=Calculator language=en
set_wine_dpi 96
dialog_run
expect_settings dialog theme=Dark ip_version=V4 calc_mode=Calculator language=en
rm -f "$settings"  # the next run starts with none

window_run 100 100 dark
expect_settings 100 theme=Dark ip_version=V4 calc_mode=Calculator language=en

# At 150 % a click must land where the user sees it: on the IPv6 segment of the top bar as the
# picture shows it. Were physical pixels taken for logical ones, the click would select the
# Calculator mode instead.
seed_settings "$settings" theme=Light ip_version=V4 calc_mode=Supernet language=de
set_wine_dpi 144
window_run 150 150 light IPv6
expect_settings 150 theme=Light ip_version=V6 calc_mode=Supernet language=de

set_wine_dpi 96
min_size_run
expect_settings min-size theme=Light ip_version=V4 calc_mode=Supernet language=de

no_gl_run
expect_settings no-gl theme=Light ip_version=V4 calc_mode=Supernet language=de

say "passed"
