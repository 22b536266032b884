#!/usr/bin/env bash
# End-to-end check of the network lists of the Supernet and Overlap modes in a real window.
# 1. Ctrl+3, a click into the Supernet list and two networks typed; the pointer leaves the window;
#    Ctrl+5 and a click at the same point of the Overlap list: the typed networks arrive there
#    (the Relationships card reads CONTAINS).
# 2. A list taller than the window: typing at its end keeps the typed line in view; after
#    Ctrl+Home, one Page Down moves the caret by about the rows in view, and the line typed there
#    is in view while the list's end is not.
# Screenshots go to build/e2e/lists-*.png; look at them.
#
# Usage: scripts/e2e_lists.sh [build folder]   (default: build/linux)
# Needs Xvfb, openbox, xdotool, x11-utils, ImageMagick and tesseract-ocr (scripts/setup.sh).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/linux}"
exe="$build/tessar-app/tessar_app"
out="$root/build/e2e"

say() { printf '[e2e-lists] %s\n' "$*"; }
fail() { printf '[e2e-lists] FAIL: %s\n' "$*" >&2; exit 1; }

# shellcheck source=e2e_lib.sh
source "$root/scripts/e2e_lib.sh"

command -v tesseract >/dev/null || fail "tesseract is not installed (scripts/setup.sh installs it)"

# The texts of the window's left 160 pixels, where a list's lines begin, read as one block.
list_texts_of() { convert "$1" -crop 160x10000+0+0 +repage -resize 300% png:- | tesseract --psm 6 - - 2>/dev/null; }

# The top "y" of the first word in the upper 300 pixels of a screenshot reading exactly $2, in the
# screenshot's pixels.
word_top() {
    convert "$1" -crop 10000x300+0+0 +repage -resize 300% png:- | tesseract - - tsv 2>/dev/null \
        | awk -F'\t' -v w="$2" '$12 == w { print int($8 / 3); exit }'
}

# Chords as separate steps, so that Control is still down when the key is, each once the program
# has answered the input before it.
ctrl_key() { press_chord ctrl "$1"; }

shot() { import -window "$window" "$out/lists-$1.png"; printf '%s' "$out/lists-$1.png"; }

# Waits (at most 90 s) until the program has answered all the input sent so far: the typed keys
# have all been taken and drawn.
settled() { wait_quiet 90 || fail "the program did not take the typed keys within 90 s"; }

start_display
appdata="$work/appdata"
mkdir -p "$(dirname "$(settings_file "$appdata")")"
printf 'theme=Dark\nip_version=V4\ncalc_mode=Calculator\nlanguage=en\n' >"$(settings_file "$appdata")"
launch "$appdata"
wait_drawn 10 || fail "the window shows no drawn interface"
focus_window
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT

# --- 1. the other mode's list takes the keyboard after a mode shortcut -----------------------------
ctrl_key 3
label_y="$(word_top "$(shot supernet)" CIDR)"
[[ -n "$label_y" ]] || fail "no \"Enter one CIDR network per line:\" in the Supernet card"
field_x=$(( WIDTH / 2 )) field_y=$(( label_y + 40 ))
xdotool mousemove --window "$window" "$field_x" "$field_y" click 1
settled
xdotool type --delay 40 "10.0.0.0/24"; xdotool key Return; xdotool type --delay 40 "10.0.1.0/24"
settled
# Out of the window, then back to the same point of the other mode's list.
xdotool mousemove 0 0
settled
ctrl_key 5
xdotool mousemove --window "$window" "$field_x" "$field_y" click 1
settled
xdotool type --delay 40 "10.0.0.0/8"; xdotool key Return; xdotool type --delay 40 "10.1.0.0/16"
xdotool mousemove --window "$window" "$field_x" 5
settled
texts="$(texts_of "$(shot overlap)")"
grep -q 'CONTAINS' <<<"$texts" || fail "the Overlap list did not take the typing after Ctrl+5 and a click: $texts"
say "after Ctrl+5 the Overlap list took the keyboard; screenshot build/e2e/lists-overlap.png"

# --- 2. the caret's line stays in view in a list taller than the window --------------------------
ctrl_key 3
xdotool mousemove --window "$window" "$field_x" "$field_y" click 1
settled
ctrl_key End
# Short lines, so that a loaded machine takes them quickly: the list grows past the window.
for _ in $(seq 90); do xdotool key Return; xdotool type "1"; done
# A marker line, then one more line, so that the caret stands beside no letter of it.
xdotool key Return; xdotool type --delay 40 "WXYZ"; xdotool key Return
settled
texts="$(list_texts_of "$(shot end)")"
grep -q 'WXYZ' <<<"$texts" || fail "the line typed at the end of a long list is out of view: $texts"
ctrl_key Home
settled
press Next
xdotool type --delay 40 "QPGD"; xdotool key Return
settled
texts="$(list_texts_of "$(shot page)")"
grep -Eq 'QP[G6]D' <<<"$texts" || fail "the line typed after Page Down is out of view: $texts"
! grep -q 'WXYZ' <<<"$texts" || fail "Page Down went to the end of the list instead of one page"
say "typing at the end and after Page Down stayed in view; screenshots build/e2e/lists-end.png, lists-page.png"

close_like_a_user
(( status == 0 )) || fail "the program ended with status $status"
say "passed"
