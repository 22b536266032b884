#!/usr/bin/env bash
# End-to-end check of keyboard use in a real window, with no click after the first one into the
# address field. Tab goes from field to field and what is typed right after it (a few
# milliseconds between the keys) lands in the next field; the arrows reach the toolbar's segments,
# the language box, the radio buttons, the subnet map's blocks and their menu, the subnet
# table's rows, VLSM's Add Requirement and × buttons and Load File, and Space or Return press
# them (Load File's open dialog shows as a window of its own); End and Home scroll the panel; Escape closes the
# menus. Every step is checked on a screenshot (colours, or the texts tesseract reads).
# Screenshots go to build/e2e/keyboard-*.png; look at them.
#
# Usage: scripts/e2e_keyboard.sh [build folder]   (default: build/linux)
# Needs Xvfb, openbox, xdotool, x11-utils, ImageMagick and tesseract-ocr (scripts/setup.sh).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/linux}"
exe="$build/tessar-app/tessar_app"
out="$root/build/e2e"

say() { printf '[e2e-keyboard] %s\n' "$*"; }
fail() { printf '[e2e-keyboard] FAIL: %s\n' "$*" >&2; exit 1; }

# shellcheck source=e2e_lib.sh
source "$root/scripts/e2e_lib.sh"

command -v tesseract >/dev/null || fail "tesseract is not installed (scripts/setup.sh installs it)"

# Types into the field that has the keyboard as fast as a typing tool does.
fast() { xdotool type --delay 5 "$1"; }

shot_number=0
# Takes a screenshot named after the step, once the program has answered the keys sent so far;
# its path in $shot.
look() {
    shot_number=$((shot_number + 1))
    shot="$out/keyboard-$(printf '%02d' "$shot_number")-$1.png"
    wait_quiet 10 || true
    import -window "$window" "$shot"
}

# The part of a screenshot a text is looked for in, "WxH+X+Y", found from the picture: "title",
# the line below the top bar (the mode's title, the Calculator's address); "left", the left half
# below the top bar down to the subnet map (the details, a message under the input card); "map",
# the map and what opens below it. Reading only that part spares tesseract the rest.
text_region() {
    local width height s bar x y w h map_top
    read -r width height <<<"$(convert "$1" -format '%w %h' info:)"
    s="$(ui_scale "$1")"
    bar="$(awk -v s="$s" 'BEGIN { printf "%d", 48 * s }')"
    map_top="$height"
    if read -r x y w h <<<"$(colour_box "$1" "${map_colours[0]}" 2>/dev/null)" && [[ -n "$h" ]] && (( w >= 40 )); then
        map_top="$y"
    fi
    case "$2" in
        title) echo "${width}x$(awk -v s="$s" 'BEGIN { printf "%d", 70 * s }')+0+$bar" ;;
        left) echo "$((width / 2))x$((map_top - bar))+0+$bar" ;;
        map) echo "${width}x$((height - map_top))+0+$map_top" ;;
    esac
}
# The texts of that part of the screenshot $shot, into $texts.
read_texts() { texts="$(grey_texts_of "$shot" "$(text_region "$shot" "$1")")"; }

# Fails unless the window shows the text $1 (an extended regular expression) in the part $3 of
# its picture ("shown"), or, with "gone" fourth, no longer shows it; a picture not yet as expected
# is taken again while the program still draws, for at most 10 s.
expect_text() {
    local deadline=$((SECONDS + 10)) want="${4:-shown}" found
    while :; do
        read_texts "$3"
        found=gone
        grep -Eq "$1" <<<"$texts" && found=shown
        [[ "$found" == "$want" ]] && return 0
        (( SECONDS < deadline )) || fail "$2 (\"$1\" not $want in $shot): $texts"
        sleep 0.2
        wait_quiet 10 || true
        import -window "$window" "$shot"
    done
}

map_colours=('#4e79a7' '#f28e2b' '#e15759' '#76b7b2' '#59a14f')
# Fails unless the screenshot $shot shows exactly the first $1 map blocks.
expect_shot_blocks() { expect_blocks "$shot" "$1" "$2" 300; }


start_display
say "display $DISPLAY with openbox"
appdata="$work/appdata"
mkdir -p "$(dirname "$(settings_file "$appdata")")"
printf 'theme=Dark\nip_version=V4\ncalc_mode=Calculator\nlanguage=en\n' >"$(settings_file "$appdata")"
launch "$appdata"
wait_drawn 10 || fail "the window shows no drawn interface"
focus_window
click_field 1
xdotool mousemove --window "$window" 400 0
wait_quiet 10 || true

# --- Tab and fast typing ----------------------------------------------------------------------
fast "192.168.1.0"
press Tab
fast "16"
look tab-prefix
expect_text '65,534 hosts' "the prefix typed right after Tab is not 16" left
say "Tab then \"16\" typed 5 ms apart: the prefix reads 16"
# On to "Split into /", round to the address and on to the prefix.
press Tab
fast "18"
press Tab
fast "192.168.1.0"
press Tab
fast "24"
look tab-round
expect_text '254 hosts' "the prefix field did not take 24 after a round of Tabs" left
say "Tab goes on to \"Split into /\", round to the address and to the prefix, typed at once"

# --- the toolbar ------------------------------------------------------------------------------
# Return leaves the prefix field with the focus on it; Up reaches the bar.
press Return
press Up
press Left Left Left Left Left Left
press Right Right Right
press Return
look vlsm-by-keyboard
expect_text 'VLSM Calculator' "Return on the VLSM segment did not show the VLSM mode" title
# Down goes from the bar to the parent network, the first name and Add Requirement; Space and
# Return on it add a row each (two fields more); Up reaches the last row, Right its ×, which
# Space presses (two fields fewer). Up goes back through the × buttons and the parent network to
# the bar, which Left and Right walk to Supernet.
fields_of() { field_boxes "$1" | wc -l; }
has_fields_exactly() { [[ "$(fields_of "$1")" == "$2" ]]; }
look vlsm-plan
rows_before="$(fields_of "$shot")"
press Down Down Down
press space
wait_picture 5 "$work/vlsm.png" has_fields_exactly $((rows_before + 2)) \
    || fail "Space on Add Requirement did not add a row ($work/vlsm.png)"
press Return
wait_picture 5 "$work/vlsm.png" has_fields_exactly $((rows_before + 4)) \
    || fail "Return on Add Requirement did not add a row ($work/vlsm.png)"
press Up
press Right Right Right
press space
wait_picture 5 "$work/vlsm.png" has_fields_exactly $((rows_before + 2)) \
    || fail "Space on a row's × did not remove the row ($work/vlsm.png)"
look vlsm-row-removed
press Up Up Up Up Up
press Left Left Left Left Left Left Left Left
press Right Right Right Right
press space
look supernet-by-keyboard
expect_text 'Route Summari[sz]ation' "Space on the Supernet segment did not show the Supernet mode" title
# Down reaches Load File; Return opens the open dialog, a window of its own, and Escape closes it.
# Up goes back to the bar, walked to Supernet again.
press Down
# The open dialog draws on while it is open: the keys it takes are not paced by the program's rest.
xdotool key Return
wait_for 10 has_dialog || fail "Return on Load File opened no dialog"
# The Escape goes to the dialog once the window manager has given it the keyboard. GTK may still
# be setting the dialog up then and lose the key: while the dialog stays open, it is given again.
dialog_active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$(other_windows | head -n 1)" ]]; }
wait_for 10 dialog_active || fail "the open dialog did not take the keyboard"
press_until Escape wait_for 5 no_dialog || fail "Escape did not close the open dialog"
press Up Up
press Left Left Left Left Left Left Left Left
press Right Right Right Right
say "Add Requirement pressed with Space and Return, a row's × with Space; Load File with Return opens the open dialog, Escape closes it"
press Right Right
press space
look light-by-keyboard
wait_picture 5 "$shot" is_light || fail "Space on the Light segment did not switch to the light theme ($shot)"
press Right
press Return
look dark-by-keyboard
wait_picture 5 "$shot" is_dark || fail "Return on the Dark segment did not switch back to the dark theme ($shot)"
# The language box: Return opens it, Down moves in its list, Escape closes it unchanged, Return
# chooses.
press Right
press Return
press Down
press Escape
look language-kept
expect_text 'Route Summari[sz]ation' "Escape in the language list changed the language" title
press Return
press Down
press Return
look language-chosen
expect_text 'Sumarizaci' "Down and Return in the language list did not choose Español" title
press Return
press Up
press Return
look english-again
expect_text 'Route Summari[sz]ation' "the language list did not go back to English" title
press Left Left Left Left Left Left
press Return
look calculator-by-keyboard
expect_text 'Address' "Return on the Calculator segment did not show the Calculator" title
say "segments, theme and language box pressed with Space and Return, language list used with the arrows and Escape"

# --- the Calculator's controls ----------------------------------------------------------------
# Down from the bar reaches the input card; the radio buttons lie under the fields.
press Down Down
press Left Left Left Left
press Right
press space
look hosts-mode
expect_text 'Invalid host count' "Space on \"Hosts needed:\" did not choose the hosts mode" left
press Left
press space
look prefix-mode
expect_text '254 hosts' "Space on \"Prefix\" did not choose the prefix mode again" left
# Tab from a control goes on to the next field: "Split into /".
press Tab
fast "26"
look quarters
expect_shot_blocks 4 "\"Split into /\" reached with Tab"
# The map: Up from the field reaches a block; the menu key opens its menu; Escape closes it;
# Down ("Split") and Return split the block.
press Return
press Up
press Left Left Left Left
press Right
press Menu
look block-menu
expect_text 'Join with previous' "the menu key did not open the block's menu" map
press Escape
look menu-closed
expect_text 'Join with previous' "Escape did not close the block's menu" map gone
press Menu
press Down
press Return
look block-split
expect_shot_blocks 5 "Split chosen from the block's menu with Down and Return"
say "radio buttons, a map block's menu (menu key, Escape, Down, Return) used with the keyboard"

# --- the subnet table and the panel's scrolling ------------------------------------------------
# From the split block, Tab, Return and Down reach the table's rows; Space selects the focused
# one, which fills with the selection colour.
row_fill='#5faeff'
press Tab
press Return
press Down Down Down
look row-focused
(( $(pixels_of "$shot" "$row_fill") < 500 )) || fail "a table row is filled before Space was pressed ($shot)"
press space
look row-selected
row_filled() { (( $(pixels_of "$1" "$row_fill") > 5000 )); }
wait_picture 5 "$shot" row_filled || fail "Space on a table row did not select it ($shot)"
# With no field holding the keyboard, End scrolls the panel to its foot (the address card goes
# out of view) and Home back to the top, to the very picture of before.
top="$work/panel-top.png"
wait_settled 10 "$top" || fail "the window does not settle with a selected row"
press End
wait_changed 5 "$top" || fail "End did not scroll the panel ($shot)"
look panel-end
press Home
wait_picture 5 "$work/panel-home.png" same_picture "$top" || fail "Home did not scroll the panel back to its top"
look panel-home
say "a table row selected with Space; End and Home scroll the panel while no field has the keyboard"
close_like_a_user
[[ "$status" == 0 ]] || fail "the program ended with status $status"
say "passed"
