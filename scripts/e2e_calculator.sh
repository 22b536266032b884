#!/usr/bin/env bash
# End-to-end check of the Calculator in a real window, driven as a user drives it: click into the
# address field, type 192.168.1.0, Tab to the prefix and type 24, Tab to "Split into /" and type
# 26. The window then shows the details, a subnet map of four blocks in the map's first four
# colours and the subnet table, and grows to fit them. Three runs: the dark theme in English, the
# light theme in English and the dark theme in Japanese (settings seeded before the start).
# The first run then edits on: BackSpace and 7 go on in "Split into /" (eight /27 blocks), two map
# blocks are split by double clicks, the address is edited to 192.168.1.5 (the list starts again
# at /27) and one Ctrl+Z in the address field brings back the list of nine blocks while the
# address stays as typed.
# Screenshots go to build/e2e/calculator-<run>.png; look at them.
#
# Usage: scripts/e2e_calculator.sh [build folder]   (default: build/linux)
# Needs Xvfb, openbox, xdotool, x11-utils, ImageMagick and tesseract-ocr (scripts/setup.sh).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/linux}"
exe="$build/tessar-app/tessar_app"
out="$root/build/e2e"

say() { printf '[e2e-calculator] %s\n' "$*"; }
fail() { printf '[e2e-calculator] FAIL: %s\n' "$*" >&2; exit 1; }

# shellcheck source=e2e_lib.sh
source "$root/scripts/e2e_lib.sh"

command -v tesseract >/dev/null || fail "tesseract is not installed (scripts/setup.sh installs it)"

# Waits for the window to show exactly the first $2 map blocks (in $1), then checks it.
wait_blocks() {
    wait_picture 10 "$1" map_shown "$2" || true
    expect_blocks "$@"
}

# The texts of the row of the $2-th field of a screenshot, across the whole window, as one line:
# the field's label, its text and what stands beside it.
field_row_texts() {
    local x y w h
    read -r x y w h <<<"$(field_boxes "$1" | sed -n "${2}p")"
    [[ -n "$h" ]] || return 0
    texts_of "$1" "$(convert "$1" -format '%w' info:)x$((h + 28))+0+$((y > 14 ? y - 14 : 0))" | tr -s '\n' ' '
}

# Clicks an empty spot of the top bar: no field keeps the keyboard (nor its text cursor).
click_away() { click_at 20 5; }

# Double-clicks the map block in the $2-th map colour and waits for $3 blocks. When the machine is
# so loaded that the two clicks reach the program in frames too far apart for a double click, the
# picture stays as it was; the double click is given again, at most three times in all.
split_block() {
    local shot="$1" colour="${map_colours[$2]}" count="$3" what="$4" x y try
    for try in 1 2 3; do
        read -r x y < <(centre_of "$shot" "$colour") || fail "$what: no map block in $colour"
        click_at "$x" "$y" double
        wait_picture 8 "$shot" map_shown "$count" && return 0
        say "$what: the double click split nothing (try $try)"
    done
    expect_blocks "$shot" "$count" "$what"
}

# Goes on from the four /26 blocks, with "Split into /" still holding the keyboard.
editing_steps() {
    local name="$1" shot="$out/calculator-$1-edited.png" texts
    # The subnet map and table have just appeared around the field: typing goes on in it.
    xdotool key BackSpace
    xdotool type --delay 40 "7"
    wait_blocks "$shot" 8 "$name: after BackSpace and 7"
    # Double clicks split the second block, then the last of the nine.
    local x y
    split_block "$shot" 1 9 "$name: after the first double click"
    split_block "$shot" 8 10 "$name: after the second double click"

    # A new address starts the list again at /27.
    read -r x y < <(address_field "$shot") || fail "$name: no address field"
    click_at "$x" "$y"
    xdotool key --delay 80 End BackSpace
    xdotool type --delay 40 "5"
    wait_blocks "$shot" 8 "$name: after the address edit"
    # Ctrl+Z in the address field: the list of nine comes back, the typed 5 stays.
    chord ctrl z
    wait_blocks "$shot" 9 "$name: after Ctrl+Z"
    click_away
    wait_quiet 10 || fail "$name: the picture does not settle"
    window_shot "$shot"
    # The field's border may read as "|" or a bracket on either side of its text.
    texts="$(field_row_texts "$shot" 1)"
    grep -Eq 'Address: [|(]? ?192\.168\.1\.5' <<<"$texts" || fail "$name: the address field lost its typing: $texts"
    texts="$(field_row_texts "$shot" 3)"
    grep -Eq 'into ?/ ?[|(]? ?27 ?[|)]? ?\(8 subnets\)' <<<"$texts" || fail "$name: \"Split into /\" does not show 27: $texts"
    say "$name: typing went on in \"Split into /\" and Ctrl+Z kept the address; screenshot build/e2e/calculator-$name-edited.png"
}

calculator_run() {
    local name="$1" theme="$2" language="$3" edit="${4:-}"
    local appdata="$work/appdata-$name"
    seed_settings "$(settings_file "$appdata")" "theme=$theme" ip_version=V4 calc_mode=Calculator "language=$language"
    launch "$appdata"
    wait_fields 10 2 || fail "$name: the window shows no address field"
    focus_window

    # The address field is the input card's first; Tab goes on to the prefix, then to
    # "Split into /", which appears with the first valid network. Each typing waits for the
    # field to have the keyboard, as a person's eye does.
    click_field 1
    xdotool type --delay 40 "192.168.1.0"
    tab_to_field 2 1
    xdotool type --delay 40 "24"
    tab_to_field 3 1
    xdotool type --delay 40 "26"
    # Move the pointer off the content so that no tooltip covers it.
    xdotool mousemove --window "$window" 400 0

    local shot="$out/calculator-$name.png"
    wait_picture 10 "$shot" map_shown 4 || true
    grown() { eval "$(xdotool getwindowgeometry --shell "$window")"; (( HEIGHT > 700 )); }
    wait_for 10 grown || true
    wait_size_settled 10 || true
    eval "$(xdotool getwindowgeometry --shell "$window")"
    window_shot "$shot"
    cp "$shot" "$out/calculator-$name-debug.png"
    (( HEIGHT > 700 )) || fail "$name: the window did not grow to its content (height $HEIGHT)"
    local i counts
    read -r -a counts <<<"$(colour_counts "$shot" "${map_colours[@]:0:5}")"
    for (( i = 0; i < 4; i++ )); do
        (( counts[i] > 1000 )) || fail "$name: no subnet-map block in ${map_colours[i]}"
    done
    (( counts[4] < 50 )) || fail "$name: a fifth map block is drawn"
    if [[ "$theme" == Dark ]]; then
        is_dark "$shot" || fail "$name: the dark theme is not shown"
    else
        ! is_dark "$shot" || fail "$name: the light theme is not shown"
    fi
    say "$name: 800 x $HEIGHT, four map blocks; screenshot build/e2e/calculator-$name.png"
    if [[ "$edit" == edit ]]; then editing_steps "$name"; fi

    close_like_a_user
    [[ "$status" == 0 ]] || fail "$name: the program ended with status $status"
    check_settings "$(settings_file "$appdata")" \
        "$(printf 'theme=%s\nip_version=V4\ncalc_mode=Calculator\nlanguage=%s' "$theme" "$language")"
}

start_display
say "display $DISPLAY with openbox"
calculator_run dark Dark en edit
calculator_run light Light en
calculator_run japanese Dark ja
say "passed"
