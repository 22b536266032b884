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
# The keyboard's focus ring in the top bar is drawn in the accent colour a few pixels outside the
# segment it is on; the chosen segments are filled with that colour, touching their neighbours'
# rings. So the ring is told by its top edge, above where the fills begin (measured in a picture
# with no ring yet, as are the first segment's left side and the window's width). Each arrow key
# waits for the ring to move before the next one is sent: two keys that reach the program in one
# frame would make one move.
window_shot "$work/start.png"
read -r first_x fill_top _ <<<"$(boxes_of "$work/start.png" "#3b8af0" 100 | head -n 1)"
[[ -n "$fill_top" ]] || fail "no chosen segment in the top bar"
read -r _ _ width _ <<<"$(window_box)"
bar="$(awk -v s="$(ui_scale "$work/start.png")" 'BEGIN { printf "%d", 48 * s }')"  # the top bar's height
ring_box() { colour_box "$1" "$accent_dark" "${width}x${fill_top}+0+0"; }
ring_shown() { ring_box "$1" >/dev/null; }
# Whether the ring stands elsewhere than at "x y w h" ($2).
ring_moved() { local ring; ring="$(ring_box "$1")" && [[ "$ring" != "$2" ]]; }
# Whether the ring is round the first segment (IPv4): it begins left of the segment.
ring_at_start() { local x; read -r x _ <<<"$(ring_box "$1")" && [[ -n "$x" ]] && (( x < first_x )); }
ring_now() { window_shot "$work/ring.png" && ring_box "$work/ring.png"; }
# Presses an arrow key and waits up to 10 s for the ring to move.
arrow() {
    local from
    from="$(ring_now)"
    xdotool key "$1"
    wait_picture 10 "$work/ring.png" ring_moved "$from"
}

focus_window
wait_focus 10 || fail "the window did not get the keyboard"
click_field 1
# Return ends the editing; Up then reaches the top bar. An Up that came in the same frame as the
# Return is not taken: it is given again (in the top bar it changes nothing).
xdotool key Return
press_until Up wait_picture 5 "$work/ring.png" ring_shown || fail "Return and Up did not reach the top bar"
# Left up to the first segment (IPv4), then three segments on: VLSM.
for _ in 1 2 3 4 5 6 7 8; do
    window_shot "$work/ring.png"
    ring_at_start "$work/ring.png" && break
    arrow Left || true
done
ring_at_start "$work/ring.png" || fail "Left did not reach the first segment of the top bar"
for _ in 1 2 3; do arrow Right || fail "Right did not move the keyboard's focus in the top bar"; done
xdotool key Return
wait_fields 15 4 || fail "Return on the VLSM segment did not show the VLSM panel's fields"
cp "$work/fields.png" "$out/wine-window-vlsm.png"
say "arrows and Return pressed the VLSM segment (screenshot $out/wine-window-vlsm.png)"

for _ in 1 2 3; do arrow Right || fail "Right did not move the keyboard's focus in the top bar"; done
xdotool key space
wait_picture 15 "$work/light.png" is_light || fail "Space on the Light segment did not switch to the light theme"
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
    # Reading the picture's words takes seconds on a loaded machine: the words are read only in
    # the part of the window where they belong (the top of the page below the top bar, or its
    # foot), the waits for them are long, and the tests keep the place of the word they found.
    page_top="${width}x$(( bar * 3 ))+0+${bar}"
    page_foot() { local h; h="$(convert "$1" -format '%h' info:)"; echo "${width}x$(( bar * 3 ))+0+$(( h - bar * 3 ))"; }
    address_shown() { address="$(text_centre "$1" '^Address:$' "$page_top")"; }
    press_until "ctrl 1" wait_picture 15 "$work/calculator.png" address_shown || fail "Ctrl+1 did not show the Calculator"
    read -r ax ay <<<"$address"
    # Wine may still be moving the focus to the window: the field is clicked until it takes the
    # keyboard (its accent outline).
    address_taken() {
        crop_to "$1" "420x40+$(( ax > 20 ? ax - 20 : 0 ))+$(( ay > 20 ? ay - 20 : 0 ))"
        (( $(pixels_of "$1" "$accent_light") > 100 ))
    }
    for try in 1 2 3; do
        click_at $(( ax + 150 )) "$ay"
        wait_picture 3 "$work/address.png" address_taken && break
    done
    # Tab moves the keyboard, and its accent outline, to the next field; the typing goes once the
    # outline has moved there.
    field_ring() {
        local height
        read -r _ _ _ height <<<"$(window_box)"
        convert "$1" -crop "${width}x$(( height - bar ))+0+${bar}" +repage "$work/card.png"
        accent_rings "$work/card.png" | head -n 1
    }
    field_ring_moved() { local ring; ring="$(field_ring "$1")" && [[ -n "$ring" && "$ring" != "$2" ]]; }
    tab_on() {
        local from
        window_shot "$work/tab.png"
        from="$(field_ring "$work/tab.png")"
        xdotool key Tab
        wait_picture 10 "$work/tab.png" field_ring_moved "$from" || fail "Tab did not move the keyboard to the next field"
    }
    xdotool type --delay 40 "192.168.1.0"
    tab_on
    xdotool type --delay 40 "24"
    tab_on
    xdotool type --delay 40 "26"
    wait_picture 15 "$work/map.png" map_shown 4 || fail "the Calculator shows no subnet map"
    click_at 20 5  # the top bar's empty spot: no field keeps the keyboard
    # An End that comes in the frame of the click still goes to the field: it is given again.
    export_shown() { export_button="$(text_centre "$1" '^Export$' "$(page_foot "$1")")"; }
    press_until End wait_picture 15 "$work/end.png" export_shown || fail "End did not bring the Export button into view"
    read -r ex ey <<<"$export_button"
    click_at "$ex" "$ey"
    # The save dialog, and then the "replace it?" box, are sent their keys once they have the
    # keyboard.
    dialog_open() { [[ -n "$(other_windows)" ]]; }
    wait_for 20 dialog_open || fail "Export opened no save dialog"
    dialog="$(other_windows | head -n 1)"
    wait_focus 20 "$dialog" || fail "the save dialog did not get the keyboard"
    chord ctrl a
    xdotool type --delay 30 "Z:${locked//\//\\}\\export.csv"
    xdotool key Return
    replace_box() {
        local id
        for id in $(other_windows); do [[ "$id" != "$dialog" ]] && { echo "$id"; return 0; }; done
        return 1
    }
    wait_for 20 replace_box || fail "no \"replace it?\" box for the existing file"
    wait_focus 20 "$(replace_box)" || fail "the \"replace it?\" box did not get the keyboard"
    xdotool key Return  # Yes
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
    wait_focus 20 "$box" || fail "the message box did not get the keyboard"
    xdotool key Return
    wait_for 20 no_dialog || fail "the message box did not close with Return"
    # The keyboard comes back to the main window by itself; Ctrl+2 goes once it has.
    wait_focus 20 || fail "after the message box closed, the main window did not get the keyboard back"
    chord ctrl 2
    vlsm_shown() { text_centre "$1" '^Requirements$' "$page_top" >/dev/null; }
    wait_picture 30 "$work/vlsm.png" vlsm_shown || fail "after the message box closed, Ctrl+2 did not reach the main window"
    say "the export's message box belongs to the main window, and Ctrl+2 works as soon as it is closed"
    chattr -i "$locked/export.csv"
else
    say "this file system cannot lock a file (chattr +i): the failed export is not checked"
fi

close_like_a_user
((status == 0)) || fail "exit status $status: $(tail -n 20 "$work/app.log")"
say "passed"
