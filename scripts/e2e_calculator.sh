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

# How many pixels of a screenshot have exactly the given colour.
pixels_of() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:; }

# The centre "x y" of the box around the pixels of a screenshot in exactly the given colour.
centre_of() {
    local box
    box="$(convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%@' info:)"
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    echo "$(( BASH_REMATCH[3] + BASH_REMATCH[1] / 2 )) $(( BASH_REMATCH[4] + BASH_REMATCH[2] / 2 ))"
}

# The texts of a screenshot, read from it enlarged three times.
texts_of() { convert "$1" -resize 300% png:- | tesseract - - 2>/dev/null; }

# The first ten map colours, in strip order.
map_colours=('#4e79a7' '#f28e2b' '#e15759' '#76b7b2' '#59a14f' '#edc948' '#b07aa1' '#ff9da7' '#9c755f' '#bab0ac')

# Fails unless the screenshot shows exactly the first $2 map blocks.
expect_blocks() {
    local shot="$1" count="$2" what="$3" i
    for (( i = 0; i < ${#map_colours[@]}; i++ )); do
        if (( i < count )); then
            (( $(pixels_of "$shot" "${map_colours[i]}") > 500 )) || fail "$what: no map block in ${map_colours[i]}"
        else
            (( $(pixels_of "$shot" "${map_colours[i]}") < 50 )) || fail "$what: more than $count map blocks"
        fi
    done
}

# Chords as separate steps, so that Control is still down when the key is.
ctrl_key() { xdotool keydown ctrl; sleep 0.1; xdotool key "$1"; sleep 0.1; xdotool keyup ctrl; }

# Clicks an empty spot of the top bar: no field keeps the keyboard (nor its text cursor).
click_away() {
    xdotool mousemove --window "$window" 20 5 click 1
    sleep 0.5
}

# Goes on from the four /26 blocks, with "Split into /" still holding the keyboard.
editing_steps() {
    local name="$1" shot="$out/calculator-$1-edited.png" texts
    # The subnet map and table have just appeared around the field: typing goes on in it.
    xdotool key BackSpace
    sleep 0.2
    xdotool type --delay 40 "7"
    sleep 1
    import -window "$window" "$shot"
    expect_blocks "$shot" 8 "$name: after BackSpace and 7"
    # Double clicks split the second block, then the last of the nine.
    local x y
    read -r x y < <(centre_of "$shot" "${map_colours[1]}") || fail "$name: no second map block"
    xdotool mousemove --window "$window" "$x" "$y" click --repeat 2 --delay 100 1
    sleep 0.8
    import -window "$window" "$shot"
    expect_blocks "$shot" 9 "$name: after the first double click"
    read -r x y < <(centre_of "$shot" "${map_colours[8]}") || fail "$name: no ninth map block"
    xdotool mousemove --window "$window" "$x" "$y" click --repeat 2 --delay 100 1
    sleep 0.8
    import -window "$window" "$shot"
    expect_blocks "$shot" 10 "$name: after the second double click"

    # A new address starts the list again at /27.
    xdotool mousemove --window "$window" 200 78 click 1
    sleep 0.2
    xdotool key End
    sleep 0.2
    xdotool key BackSpace
    sleep 0.2
    xdotool type --delay 40 "5"
    sleep 0.8
    import -window "$window" "$shot"
    expect_blocks "$shot" 8 "$name: after the address edit"
    # Ctrl+Z in the address field: the list of nine comes back, the typed 5 stays.
    ctrl_key z
    sleep 0.8
    import -window "$window" "$shot"
    expect_blocks "$shot" 9 "$name: after Ctrl+Z"
    click_away
    import -window "$window" "$shot"
    texts="$(texts_of "$shot")"
    grep -Eq 'Address: \|? ?192\.168\.1\.5' <<<"$texts" || fail "$name: the address field lost its typing: $texts"
    grep -Eq 'into ?/ ?\|? ?27 \(8 subnets\)' <<<"$texts" || fail "$name: \"Split into /\" does not show 27: $texts"
    say "$name: typing went on in \"Split into /\" and Ctrl+Z kept the address; screenshot build/e2e/calculator-$name-edited.png"
}

calculator_run() {
    local name="$1" theme="$2" language="$3" edit="${4:-}"
    local appdata="$work/appdata-$name"
    mkdir -p "$(dirname "$(settings_file "$appdata")")"
    printf 'theme=%s\nip_version=V4\ncalc_mode=Calculator\nlanguage=%s\n' "$theme" "$language" \
        >"$(settings_file "$appdata")"
    launch "$appdata"
    wait_for 10 bash -c "(( \$(import -window $window png:- 2>/dev/null | convert png:- -format %k info:) > 16 ))" \
        || fail "$name: the window shows no drawn interface"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true

    # The address field lies right of its label in the input card's first row.
    xdotool mousemove --window "$window" 200 78 click 1
    sleep 0.2
    # Each step waits for the frame that takes the key, as a person's pace does.
    xdotool type --delay 40 "192.168.1.0"
    sleep 0.3
    xdotool key Tab
    sleep 0.3
    xdotool type --delay 40 "24"
    sleep 0.3
    xdotool key Tab
    sleep 0.3
    xdotool type --delay 40 "26"
    # Move the pointer off the content so that no tooltip covers it.
    xdotool mousemove --window "$window" 400 0
    sleep 1.5

    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window "$window" "$out/calculator-$name-debug.png"
    (( HEIGHT > 700 )) || fail "$name: the window did not grow to its content (height $HEIGHT)"
    local shot="$out/calculator-$name.png"
    import -window "$window" "$shot"
    local colour
    for colour in '#4e79a7' '#f28e2b' '#e15759' '#76b7b2'; do
        (( $(pixels_of "$shot" "$colour") > 1000 )) || fail "$name: no subnet-map block in $colour"
    done
    (( $(pixels_of "$shot" '#59a14f') < 50 )) || fail "$name: a fifth map block is drawn"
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
