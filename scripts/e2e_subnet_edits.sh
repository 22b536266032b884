#!/usr/bin/env bash
# End-to-end check that the subnet map's edits outlive a language change, in a real window driven
# as a user drives it: 192.0.2.0/24 split at /26 (four map blocks), a double click splits the
# fourth block (five blocks), Deutsch is picked in the language box, and the table then reads
# "Subnetze (5 insgesamt)" with five map blocks; Ctrl+Z brings back the four blocks and Ctrl+Y
# the five.
# Screenshots go to build/e2e/subnet-edits-<step>.png; look at them.
#
# Usage: scripts/e2e_subnet_edits.sh [build folder]   (default: build/linux)
# Needs Xvfb, openbox, xdotool, x11-utils, ImageMagick and tesseract-ocr (scripts/setup.sh).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/linux}"
exe="$build/tessar-app/tessar_app"
out="$root/build/e2e"

say() { printf '[e2e-subnet-edits] %s\n' "$*"; }
fail() { printf '[e2e-subnet-edits] FAIL: %s\n' "$*" >&2; exit 1; }

# shellcheck source=e2e_lib.sh
source "$root/scripts/e2e_lib.sh"

command -v tesseract >/dev/null || fail "tesseract is not installed (scripts/setup.sh installs it)"

# The map's first five block colours, in strip order.
map_colours=('#4e79a7' '#f28e2b' '#e15759' '#76b7b2' '#59a14f')

# Waits for the window to show exactly the first $1 map blocks (at most 10 s) in the screenshot
# named $3, and fails unless it does, naming what is wrong.
wait_blocks() {
    shot="$out/subnet-edits-$3.png"
    wait_picture 10 "$shot" map_shown "$1" || true
    expect_blocks "$shot" "$1" "$2"
}

start_display
say "display $DISPLAY with openbox"
appdata="$work/appdata"
mkdir -p "$(dirname "$(settings_file "$appdata")")"
printf 'theme=Dark\nip_version=V4\ncalc_mode=Calculator\nlanguage=en\n' >"$(settings_file "$appdata")"
launch "$appdata"
wait_drawn 10 || fail "the window shows no drawn interface"
focus_window

# The address field is the input card's first; Tab goes on to the prefix and to "Split into /".
click_field 1
xdotool type --delay 40 "192.0.2.0"
press Tab
xdotool type --delay 40 "24"
press Tab
xdotool type --delay 40 "26"
xdotool mousemove --window "$window" 400 0
wait_blocks 4 "split at /26" split

# A double click on the fourth block splits it in two.
read -r x y w h <<<"$(colour_box "$shot" "${map_colours[3]}")" || fail "no fourth map block"
click_at $(( x + w / 2 )) $(( y + h / 2 )) double
xdotool mousemove --window "$window" 400 0
wait_blocks 5 "after the double click" edited

# The language box at the right of the top bar, then Deutsch in its list.
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_quiet 10 || true
window_shot "$shot"
language="$(text_centre "$shot" '^English$' "200x50+$(( WIDTH - 200 ))+0")" || true
[[ -n "$language" ]] || fail "no language box showing English in the top bar"
read -r x y <<<"$language"
xdotool mousemove --window "$window" "$x" "$y" click 1
menu="$out/subnet-edits-menu.png"
has_deutsch() { text_box "$1" '^Deutsch$' "200x400+$(( WIDTH - 200 ))+30" >/dev/null; }
wait_quiet 10 || true
wait_picture 10 "$menu" has_deutsch || fail "no Deutsch in the language list (build/e2e/subnet-edits-menu.png)"
deutsch="$(text_centre "$menu" '^Deutsch$' "200x400+$(( WIDTH - 200 ))+30")" || true
read -r x y <<<"$deutsch"
xdotool mousemove --window "$window" "$x" "$y" click 1
xdotool mousemove --window "$window" 400 0
# The table's title stands left below the map.
table_title() {
    local w h x y
    read -r x y w h <<<"$(colour_box "$1" "${map_colours[0]}")" || return 1
    texts_of "$1" "$(( WIDTH / 2 ))x$(( HEIGHT - y - h ))+0+$(( y + h ))"
}
german_title() { grep -Eq 'Subnetze \(5 insgesamt\)' <<<"$(table_title "$1")"; }
wait_quiet 10 || true
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_picture 10 "$out/subnet-edits-german.png" german_title \
    || fail "the table does not read \"Subnetze (5 insgesamt)\": $(table_title "$out/subnet-edits-german.png")"
wait_blocks 5 "after the language change" german
say "the five blocks stand in German; screenshot build/e2e/subnet-edits-german.png"

# The undo history is still there.
press_chord ctrl z
wait_blocks 4 "after Ctrl+Z" undone
press_chord ctrl y
wait_blocks 5 "after Ctrl+Y" redone
say "Ctrl+Z and Ctrl+Y step through the edit made before the language change"

close_like_a_user
[[ "$status" == 0 ]] || fail "the program ended with status $status"
say "passed"
