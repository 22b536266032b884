#!/usr/bin/env bash
# End-to-end check of the Calculator in a real window, driven as a user drives it: click into the
# address field, type 192.168.1.0, Tab to the prefix and type 24, Tab to "Split into /" and type
# 26. The window then shows the details, a subnet map of four blocks in the map's first four
# colours and the subnet table, and grows to fit them. Three runs: the dark theme in English, the
# light theme in English and the dark theme in Japanese (settings seeded before the start).
# Screenshots go to build/e2e/calculator-<run>.png; look at them.
#
# Usage: scripts/e2e_calculator.sh [build folder]   (default: build/linux)
# Needs Xvfb, openbox, xdotool, x11-utils and ImageMagick (scripts/setup.sh).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/linux}"
exe="$build/tessar-app/tessar_app"
out="$root/build/e2e"

say() { printf '[e2e-calculator] %s\n' "$*"; }
fail() { printf '[e2e-calculator] FAIL: %s\n' "$*" >&2; exit 1; }

# shellcheck source=e2e_lib.sh
source "$root/scripts/e2e_lib.sh"

# How many pixels of a screenshot have exactly the given colour.
pixels_of() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:; }

calculator_run() {
    local name="$1" theme="$2" language="$3"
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

    close_like_a_user
    [[ "$status" == 0 ]] || fail "$name: the program ended with status $status"
    check_settings "$(settings_file "$appdata")" \
        "$(printf 'theme=%s\nip_version=V4\ncalc_mode=Calculator\nlanguage=%s' "$theme" "$language")"
}

start_display
say "display $DISPLAY with openbox"
calculator_run dark Dark en
calculator_run light Light en
calculator_run japanese Dark ja
say "passed"
