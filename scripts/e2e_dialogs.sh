#!/usr/bin/env bash
# End-to-end check of the native file dialogs of the Linux program (GTK), driven as a user drives
# them: in the Calculator, 192.168.1.0/24 split into /26, a click on Export under the subnet table
# opens the save dialog with "export.csv" filled in; a path ending in .html typed over it and Enter
# write the HTML table there. In the Supernet mode, Load File opens the open dialog; a file with
# CR LF line ends typed and Enter fill the network list; its summary, exported as CSV under a
# name without an extension, is 10.0.0.0/23. Exported once more into a folder that cannot be
# written, the summary is not saved and an error message box names the path. Screenshots of the
# dialogs, the message box and the result go to build/e2e/dialogs-*.png; look at them.
#
# While a dialog is open the main window takes no input: clicks on its "VLSM" segment and its
# "Light" theme button and a Ctrl+6 given to it then change nothing once the dialog is cancelled
# (the window looks exactly as before). GTK logs no critical message, and the desktop's list of
# recently used files (holding another program's entry) is left as it was: no chosen path goes
# into it.
#
# Usage: scripts/e2e_dialogs.sh [build folder]   (default: build/linux)
# Needs Xvfb, openbox, xdotool, x11-utils and ImageMagick (scripts/setup.sh).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/linux}"
exe="$build/tessar-app/tessar_app"
out="$root/build/e2e"

say() { printf '[e2e-dialogs] %s\n' "$*"; }
fail() { printf '[e2e-dialogs] FAIL: %s\n' "$*" >&2; exit 1; }

# shellcheck source=e2e_lib.sh
source "$root/scripts/e2e_lib.sh"

# The program's visible window other than its main one: the open dialog. Sets dialog.
dialog=""
find_dialog() { dialog="$(other_windows | head -n 1)"; [[ -n "$dialog" ]]; }
wait_for_dialog() { wait_for 20 find_dialog && find_dialog || fail "$1: no dialog within 20 s"; }
wait_for_no_dialog() { wait_for 10 no_dialog || fail "$1: the dialog did not close"; }

# Types a path over the name field of the dialog and presses Enter. The open dialog has no name
# field until Ctrl+L shows its location field (typed at once, the first characters of a path can
# be lost while the chooser opens that field by itself).
answer_dialog() {
    focus_window "$dialog"
    if [[ "${2:-}" == open ]]; then
        xdotool key ctrl+l
        sleep 0.5
    fi
    xdotool key ctrl+a
    # The first "/" opens GTK's location field; the rest waits for it, or its first letters are lost.
    xdotool type --delay 20 "${1:0:1}"
    sleep 0.6
    xdotool type --delay 20 "${1:1}"
    sleep 0.3
    xdotool key Return
}

start_display
say "display $DISPLAY with openbox"
appdata="$work/appdata"
files="$work/files"
data_home="$work/data"
mkdir -p "$files" "$data_home"
cat >"$work/recently-used.xbel" <<'XBEL'
<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///tmp/another-program.txt" added="2026-01-05T10:00:00.000000Z" modified="2026-01-05T10:00:00.000000Z" visited="2026-01-05T10:00:00.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
        <bookmark:applications>
          <bookmark:application name="another" exec="&apos;another %u&apos;" modified="2026-01-05T10:00:00.000000Z" count="1"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
XBEL
cp "$work/recently-used.xbel" "$data_home/recently-used.xbel"
launch "$appdata" XDG_DATA_HOME="$data_home"
wait_fields 10 2 || fail "the window shows no drawn interface"
focus_window
find_segments "$work/fields.png" && [[ -n "${seg_x[VLSM]:-}" && -n "${seg_x[Supernet]:-}" && -n "${seg_x[Light]:-}" ]] \
    || fail "the top bar's segments are not in the picture"

# --- Export ---------------------------------------------------------------------------------------
click_field 1
type_quarters
wait_picture 10 "$work/quarters.png" map_shown 4 || fail "the four /26 blocks are not shown"
wait_size_settled 10 || true
# The Export button stands under the table, at the foot of the scrolled page.
xdotool mousemove --window "$window" 400 600 click --repeat 15 --delay 50 5
eval "$(xdotool getwindowgeometry --shell "$window")"

# Input given to the main window while the dialog is open. A click on the status bar (no widget
# there) first ends the editing of the split field, so that no text cursor blinks in the pictures.
click_at 100 $((HEIGHT - 8))
quiet_shot 10 "$work/before-dialog.png" || fail "the picture does not settle before the dialog"
read -r export_x export_y < <(text_centre "$work/before-dialog.png" '^Export' "${WIDTH}x120+0+$((HEIGHT - 120))") \
    || fail "no Export button at the foot of the page"
click_at "$export_x" "$export_y"
wait_for_dialog "Export (cancelled)"
# Out of the way of the main window's top bar.
xdotool windowsize --sync "$dialog" 500 400 >/dev/null 2>&1 || true
xdotool windowmove --sync "$dialog" 0 600 >/dev/null 2>&1 || true
click_at "$((seg_x[VLSM] + 8))" "$seg_y"
click_at "$((seg_x[Light] + 8))" "$seg_y"
chord ctrl 6
focus_window "$dialog"
# A key that comes while GTK still sets the dialog up is lost: while the dialog stays open, the
# Escape is given again.
press_until Escape wait_for 5 no_dialog || fail "Export (cancelled): Escape did not close the dialog"
xdotool mousemove --window "$window" 100 $((HEIGHT - 8))
# Whatever the program would wrongly carry out comes in the frames after the dialog: the picture
# is taken once it has answered and stands still.
wait_quiet 10 || true
wait_settled 10 "$out/dialogs-after-cancel.png" || fail "the picture does not settle after the dialog"
differing="$(compare -metric AE "$work/before-dialog.png" "$out/dialogs-after-cancel.png" null: 2>&1 || true)"
[[ "$differing" == 0 ]] || fail "input given while the dialog was open was carried out afterwards ($differing pixels differ; build/e2e/dialogs-after-cancel.png)"
say "clicks and Ctrl+6 given to the main window while the dialog was open changed nothing"

click_at "$export_x" "$export_y"
wait_for_dialog "Export"
wait_picture 5 "$work/dialog.png" is_drawn || true
import -window root "$out/dialogs-save.png"
answer_dialog "$files/quarters.html"
wait_for_no_dialog "Export"
# Written once the dialog has gone and the program's frame goes on.
wait_for_file 5 "$files/quarters.html" || fail "Export: nothing written at $files/quarters.html"
head -n 1 "$files/quarters.html" | grep -qx '<!DOCTYPE html>' || fail "Export: not an HTML document"
grep -qF '<tr><td>4</td><td>192.168.1.192/26</td><td>192.168.1.193</td><td>192.168.1.254</td><td>192.168.1.255</td><td>62</td></tr>' \
    "$files/quarters.html" || fail "Export: the fourth /26 row is missing"
[[ "$(tail -c 7 "$files/quarters.html")" == '</html>' ]] || fail "Export: the document does not end with </html>"
say "Export: save dialog shown (build/e2e/dialogs-save.png), HTML table written"

# --- Load File ------------------------------------------------------------------------------------
printf '10.0.0.0/24\r\n10.0.1.0/24\r\n' >"$files/networks.TXT"
click_at "$((seg_x[Supernet] + 8))" "$seg_y"  # the Supernet mode
wait_picture 5 "$work/supernet.png" segment_selected Supernet || fail "the Supernet mode is not chosen"
# Load File, at the right end of the header.
eval "$(xdotool getwindowgeometry --shell "$window")"
wait_picture 10 "$work/supernet.png" text_box '^File' "${WIDTH}x120+0+50" \
    || fail "no Load File button in the picture"
read -r load_x load_y < <(text_centre "$work/supernet.png" '^File' "${WIDTH}x120+0+50")
click_at "$load_x" "$load_y"
wait_for_dialog "Load File"
wait_picture 5 "$work/dialog.png" is_drawn || true
import -window root "$out/dialogs-open.png"
answer_dialog "$files/networks.TXT" open
wait_for_no_dialog "Load File"
xdotool mousemove --window "$window" 400 0
# What was loaded shows in the summary, exported through the Summary Routes card's own button,
# once the program has drawn all it was asked to.
wait_quiet 20 || true
wait_picture 10 "$out/dialogs-loaded.png" text_box '^Summary' || fail "Load File: no Summary Routes card"
eval "$(xdotool getwindowgeometry --shell "$window")"
read -r _ summary_y _ _ < <(text_box "$out/dialogs-loaded.png" '^Summary') || fail "no Summary Routes card"
read -r route_export_x route_export_y < <(text_centre "$out/dialogs-loaded.png" '^Export' "${WIDTH}x60+0+$((summary_y - 20))") \
    || fail "no Export button on the Summary Routes card"
click_at "$route_export_x" "$route_export_y"
wait_for_dialog "Export of the summary"
answer_dialog "$files/routes"
wait_for_no_dialog "Export of the summary"
wait_for_file 5 "$files/routes" || true
[[ "$(cat "$files/routes" 2>/dev/null)" == $'#,Summary Route,Total Addresses\n1,10.0.0.0/23,512' ]] \
    || fail "Load File: the summary of the loaded list is not 10.0.0.0/23 ($(cat "$files/routes" 2>/dev/null))"
say "Load File: open dialog shown (build/e2e/dialogs-open.png); the list loaded and summarised"

# --- A failed export --------------------------------------------------------------------------
# A folder nobody may write to: read-only by its mode, or, for root, a read-only file system.
locked="$work/locked"
mkdir -p "$locked"
if (( EUID == 0 )); then
    mount -t tmpfs -o ro,size=64k tmpfs "$locked" || fail "could not mount a read-only folder"
    trap 'umount -l "$locked" 2>/dev/null || true; cleanup' EXIT
else
    chmod 0555 "$locked"
fi
# The message box, titled like the main window, is the program's other window.
find_message() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" --name '^Tessarine$' 2>/dev/null); do
        [[ "$id" != "$window" ]] && return 0
    done
    return 1
}
focus_window
quiet_shot 10 "$work/before-locked.png" || true
click_at "$route_export_x" "$route_export_y"
wait_for_dialog "Export into a locked folder"
answer_dialog "$locked/routes.csv"
wait_for 20 find_message || fail "Export into a locked folder: no message box"
wait_for 5 grep -qF "Export failed: " "$work/app.log" || true
import -window root "$out/dialogs-export-failed.png"
grep -qF "Export failed: '$locked/routes.csv' could not be written" "$work/app.log" \
    || fail "Export into a locked folder: the message does not name the path"
find_dialog
focus_window "$dialog"
xdotool key Return
wait_for_no_dialog "the message box"
[[ ! -e "$locked/routes.csv" ]] || fail "Export into a locked folder: a file was left there"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the message box"
say "Export into a locked folder: the message box names the path (build/e2e/dialogs-export-failed.png)"

close_like_a_user
[[ "$status" == 0 ]] || fail "the program ended with status $status"
! grep -F 'CRITICAL' "$work/app.log" || fail "GTK logged critical messages"
cmp -s "$work/recently-used.xbel" "$data_home/recently-used.xbel" \
    || fail "the dialogs changed the recent-files list: $(cat "$data_home/recently-used.xbel")"
say "no critical messages; the recent-files list left as it was"
say "passed"
