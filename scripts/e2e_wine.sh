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

[[ -f "$exe" ]] || fail "no program at $exe (build the windows-x64 preset first)"
# shellcheck source=e2e_typing.sh
source "$root/scripts/e2e_typing.sh"
exe="$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")"

first_program() {
    local candidate
    for candidate in "$@"; do
        if [[ -n "$candidate" && -x "$candidate" ]]; then
            printf '%s\n' "$candidate"
            return 0
        fi
    done
    return 1
}
wine="$(first_program /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)")" \
    || fail "wine64 is not installed (scripts/setup.sh installs it)"
wineserver="$(first_program /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver \
    "$(command -v wineserver || true)")" || fail "wineserver is not installed"
for tool in Xvfb openbox xdotool wmctrl xwininfo import convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

work="$(mktemp -d "${TMPDIR:-/tmp}/tessar-e2e-wine.XXXXXX")"
mkdir -p "$out"

# Wine in a prefix of its own; no Mono or Gecko installers, no desktop menu entries, no noise.
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY

xvfb_pid=""
wm_pid=""
app_pid=""
cleanup() {
    local status=$?
    local pid
    if [[ -n "$app_pid" ]]; then kill "$app_pid" 2>/dev/null || true; fi
    "$wineserver" -k 2>/dev/null || true
    for pid in "$wm_pid" "$xvfb_pid"; do
        if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
    done
    wait 2>/dev/null || true
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds="$1"
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# --- display and window manager -------------------------------------------------------------------

Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$work/display" \
    </dev/null >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() { [[ -s "$work/display" ]]; }
wait_for 20 display_ready || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
say "virtual display $DISPLAY"

# openbox closes windows the way a user's click on the close button does (WM_DELETE_WINDOW).
HOME="$work" openbox --sm-disable </dev/null >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_for 20 wmctrl -m >/dev/null 2>&1 || fail "openbox did not start: $(cat "$work/openbox.log")"

# --- Wine prefix ----------------------------------------------------------------------------------

say "creating the Wine prefix"
timeout -k 10 300 "$wine" wineboot -i </dev/null >"$work/wineboot.log" 2>&1 \
    || fail "wineboot failed: $(tail -n 20 "$work/wineboot.log")"
timeout -k 10 120 "$wineserver" -w || true

# The settings live under %APPDATA%, which Wine maps to a folder of the prefix.
appdata_windows="$(timeout -k 5 60 "$wine" cmd /c 'echo %APPDATA%' </dev/null 2>/dev/null | tr -d '\r')"
appdata="$(timeout -k 5 60 "$wine" winepath -u "$appdata_windows" </dev/null 2>/dev/null | tr -d '\r')"
[[ -n "$appdata" && -d "$appdata" ]] || fail "cannot find the APPDATA folder (Wine says '$appdata_windows')"
settings="$appdata/Brisvane/Tessarine/tessar.ini"
say "APPDATA is $appdata_windows ($appdata)"

set_dpi() {
    timeout -k 5 60 "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d "$1" /f </dev/null >/dev/null 2>&1 || fail "cannot set the display to $1 DPI"
    timeout -k 10 60 "$wineserver" -w || true  # the next start reads the registry anew
}

# --- one run of the program -----------------------------------------------------------------------

window_id=""
# The visible window titled "Tessarine" of this program (Wine names the X class after the .exe).
find_window() {
    local id
    window_id=""
    for id in $(xdotool search --onlyvisible --class '^tessar_app\.exe$' 2>/dev/null); do
        if [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == Tessarine ]]; then
            window_id="$id"
            return 0
        fi
    done
    return 1
}
app_running() { kill -0 "$app_pid" 2>/dev/null; }
app_gone() { ! app_running; }
find_window_or_exit() { find_window || app_gone; }

# Prints "x y width height" of the window (the X window Wine draws into: the client area when
# the window manager draws the frame, the whole window in a Wine desktop).
window_geometry() {
    xwininfo -id "$window_id" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# Mean brightness (0..1) and number of colours of a rectangle "x y width height" of a screenshot.
picture_stats() {
    local shot="$1" x y w h
    read -r x y w h <<<"$2"
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -colorspace Gray \
        -format '%[fx:mean] ' info:
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -format '%k\n' info:
}

# start_program NAME [COMMAND PREFIX...]: starts the program (after the prefix, e.g. a Wine
# desktop) and waits for its window.
start_program() {
    local name="$1"
    shift
    say "run $name: starting $(basename "$exe")"
    local started=$SECONDS
    window_id=""
    timeout -k 5 180 "$@" "$exe" </dev/null >"$work/$name.log" 2>&1 &
    app_pid=$!
    wait_for 90 find_window_or_exit || true
    if [[ -z "$window_id" ]] && app_gone; then
        fail "run $name: the program ended before showing a window: $(tail -n 20 "$work/$name.log")"
    fi
    [[ -n "$window_id" ]] || fail "run $name: no window named 'Tessarine' within 90 s"
    say "run $name: window $window_id after $((SECONDS - started)) s"
    # The first frames fit the window's height to the content; let them settle.
    sleep 2
}

# finish_program NAME EXPECTED_STATUS: waits for the end of the program and checks its status.
finish_program() {
    local name="$1" expected="$2" status=0
    wait_for 30 app_gone || fail "run $name: still running 30 s after the close request"
    wait "$app_pid" || status=$?
    app_pid=""
    ((status == expected)) \
        || fail "run $name: exit status $status, expected $expected: $(tail -n 20 "$work/$name.log")"
    say "run $name: ended with exit status $status"
}

# window_run NAME SCALE_PERCENT THEME(dark|light) [CLICK_X CLICK_Y]: size, looks, optionally a
# click at a point given in logical pixels of the client area, and a close by the window manager.
window_run() {
    local name="$1" scale="$2" theme="$3" click_x="${4:-}" click_y="${5:-}"
    local shot="$out/wine-x64-$1.png"
    local width=$((800 * scale / 100))
    local min_height=$((400 * scale / 100)) max_height=$((900 * scale / 100))
    start_program "$name" "$wine"

    local geometry x y w h
    geometry="$(window_geometry)"
    read -r x y w h <<<"$geometry"
    say "run $name: client area ${w}x${h} at ($x, $y)"
    ((w == width)) || fail "run $name: client width $w, expected $width (800 logical pixels at $scale %)"
    ((h >= min_height && h <= max_height)) \
        || fail "run $name: client height $h outside $min_height..$max_height"

    import -window root "$shot"
    local mean colours
    read -r mean colours <<<"$(picture_stats "$shot" "$geometry")"
    say "run $name: screenshot $shot (brightness $mean, $colours colours)"
    ((colours >= 16)) || fail "run $name: the window shows only $colours colours: nothing drawn"
    if [[ "$theme" == dark ]]; then
        awk -v m="$mean" 'BEGIN { exit !(m < 0.35) }' || fail "run $name: expected a dark window, brightness $mean"
    else
        awk -v m="$mean" 'BEGIN { exit !(m > 0.6) }' || fail "run $name: expected a light window, brightness $mean"
    fi

    if [[ -n "$click_x" ]]; then
        local screen_x=$((x + click_x * scale / 100)) screen_y=$((y + click_y * scale / 100))
        say "run $name: click at logical ($click_x, $click_y), screen ($screen_x, $screen_y)"
        xdotool mousemove "$screen_x" "$screen_y"
        sleep 0.3
        xdotool click 1
        sleep 1
    fi

    # Close it as a user would: the window manager asks the window to close.
    kill -0 "$wm_pid" 2>/dev/null || fail "run $name: the window manager has gone"
    wmctrl -i -c "$window_id"
    if ! wait_for 15 app_gone; then
        # Seen once: Wine left the window unmanaged, out of the window manager's reach. The
        # keyboard is the user's other way to close it.
        say "run $name: the window manager's close did not arrive; pressing Alt+F4 in the window"
        xdotool mousemove "$((x + w / 2))" "$((y + h - 5))" click 1
        sleep 0.5
        xdotool key alt+F4
    fi
    finish_program "$name" 0
}

# Drags the mouse with the left button held from one point to another, in steps.
drag() {
    local from_x="$1" from_y="$2" to_x="$3" to_y="$4" step
    xdotool mousemove "$from_x" "$from_y"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove $((from_x + (to_x - from_x) * step / 10)) $((from_y + (to_y - from_y) * step / 10))
        sleep 0.1
    done
    sleep 0.5
    xdotool mouseup 1
    sleep 1
}

# In a Wine desktop the program's frame is Wine's and Windows' sizing loop enforces the minimum.
min_size_run() {
    local name=min-size
    start_program "$name" "$wine" explorer /desktop=tessar-e2e,1600x1100
    local x y w h
    read -r x y w h <<<"$(window_geometry)"
    say "run $name: window ${w}x${h} at ($x, $y)"
    drag $((x + w - 2)) $((y + h - 2)) $((x + w - 502)) $((y + h - 402))
    local shrunk_w shrunk_h
    read -r _ _ shrunk_w shrunk_h <<<"$(window_geometry)"
    import -window root "$out/wine-x64-$name.png"
    say "run $name: dragged the corner 500 x 400 pixels inwards: ${shrunk_w}x${shrunk_h}"
    ((shrunk_w < w)) || fail "run $name: the window did not follow the drag (${shrunk_w}x${shrunk_h})"
    ((shrunk_w >= 720 && shrunk_h >= 400)) \
        || fail "run $name: the window shrank to ${shrunk_w}x${shrunk_h}, below its 720 x 400 client minimum"

    # Focus by a click on the title bar and one on the status bar (no widget there); Ctrl+4
    # chooses IPv4 - pressed a few times, since a loaded machine may still be moving the focus
    # when the first press comes, and every press sets the same value - then Alt+F4 closes it.
    xdotool mousemove $((x + 100)) $((y + 10)) click 1
    sleep 0.5
    read -r x y shrunk_w shrunk_h <<<"$(window_geometry)"
    xdotool mousemove $((x + shrunk_w / 2)) $((y + shrunk_h - 12)) click 1
    sleep 0.5
    local press
    for press in 1 2 3; do
        xdotool key ctrl+4
        sleep 0.7
    done
    xdotool key alt+F4
    finish_program "$name" 0
}

# Without OpenGL 2.0 the program explains itself in a message box and fails.
no_gl_run() {
    local name=no-gl shot="$out/wine-x64-no-gl.png"
    MESA_GL_VERSION_OVERRIDE=1.4 start_program "$name" "$wine"
    local geometry x y w h
    geometry="$(window_geometry)"
    read -r x y w h <<<"$geometry"
    import -window root "$shot"
    say "run $name: error box ${w}x${h}, screenshot $shot"
    ((w < 800)) || fail "run $name: a ${w}x${h} window opened instead of the error box"
    xdotool windowactivate --sync "$window_id" >/dev/null 2>&1 || true
    xdotool key --window "$window_id" Return
    finish_program "$name" 1
}

# Where the client area of the window starts in a screenshot, as "x y": the frame is Wine's own,
# and the first row of the client area is the dark top bar's panel colour.
client_origin() {
    local shot="$1" client_width="$2" x y w h column row
    read -r x y w h <<<"$(window_geometry)"
    column=$((x + (w - client_width) / 2 + 4))
    row="$(convert "$shot" -crop "1x${h}+${column}+${y}" +repage txt:- \
        | awk -F'[ :,]+' '/#2A2A2A/ { print $2; exit }')"
    [[ -n "$row" ]] || return 1
    printf '%d %d\n' $((x + (w - client_width) / 2)) $((y + row))
}
# Whether the screenshot has exactly the colour at the point.
pixel_is() { [[ "$(convert "$1" -format "%[pixel:p{$2,$3}]" info:)" == "$4" ]]; }

# In a Wine desktop of 1920 x 1080 at 150 %: the window's height limit, fast shortcuts and a
# burst of typing. Positions inside the window are logical pixels times 1.5.
tall_run() {
    local name=tall cx cy desk_y desk_h x y w h
    start_program "$name" "$wine" explorer /desktop=tessar-tall,1920x1080
    import -window root "$work/tall-start.png"
    read -r cx cy <<<"$(client_origin "$work/tall-start.png" 1200)" \
        || fail "run $name: cannot find the client area in the screenshot"
    # Focus first, by a click on the title bar (Wine may still be moving the focus when the
    # first click comes), then the address field.
    read -r x y w h <<<"$(window_geometry)"
    xdotool mousemove $((x + 100)) $((y + 10)) click 1
    sleep 1
    xdotool mousemove $((cx + 300)) $((cy + 117)) click 1  # the address field
    sleep 0.7
    type_quarters
    sleep 3
    import -window root "$out/wine-x64-$name.png"
    read -r desk_y desk_h <<<"$(xwininfo -root -tree \
        | awk '/"tessar-tall - Wine desktop"/ { split($(NF-1), g, /[x+]/); split($NF, a, /[+]/); print a[3], g[2]; exit }')"
    read -r x y w h <<<"$(window_geometry)"
    say "run $name: window ${w}x${h} at y = $((y - desk_y)) in a desktop $desk_h high; screenshot $out/wine-x64-$name.png"
    ((y >= desk_y && y + h <= desk_y + desk_h)) \
        || fail "run $name: the grown window leaves the desktop (y $((y - desk_y)), height $h)"
    ((y + h >= desk_y + desk_h - 8)) || fail "run $name: the window did not grow to the desktop's height ($h)"

    read -r cx cy <<<"$(client_origin "$out/wine-x64-$name.png" 1200)"
    local lost=0
    for _ in $(seq 8); do
        xdotool key ctrl+3
        sleep 0.5
        import -window root "$work/segments.png"
        pixel_is "$work/segments.png" $((cx + 373)) $((cy + 22)) "srgb(59,138,240)" || lost=$((lost + 1))
        xdotool key ctrl+1
        sleep 0.5
        import -window root "$work/segments.png"
        pixel_is "$work/segments.png" $((cx + 187)) $((cy + 22)) "srgb(59,138,240)" || lost=$((lost + 1))
    done
    ((lost == 0)) || fail "run $name: $lost of 16 fast Ctrl+3 / Ctrl+1 chords were lost"
    say "run $name: 16 of 16 fast Ctrl+digit chords switched the mode"

    xdotool keydown ctrl key 2 keyup ctrl  # VLSM, with the chord sent as separate steps
    sleep 0.5
    xdotool mousemove $((cx + 285)) $((cy + 155)) click 1; sleep 0.3; xdotool type --delay 30 "10.0.0.0"
    xdotool mousemove $((cx + 483)) $((cy + 155)) click 1; sleep 0.3; xdotool type --delay 30 "16"
    xdotool mousemove $((cx + 377)) $((cy + 242)) click 1; sleep 0.3; xdotool type --delay 30 "50"
    xdotool mousemove $((cx + 158)) $((cy + 242)) click 1; sleep 0.3
    # Longer than the Linux check's: Wine hands the program the keys more slowly.
    local burst="Headquarters building north wing second floor network closet rack 07"
    burst+=" and the branch office east annex ground floor patch panel 12 port 48"
    xdotool type --delay 1 "$burst"
    # Below the input card, where no text cursor blinks: once it has stopped changing (the
    # program may take a few seconds for the queued keys), and after the pointer stirs it.
    sleep 2
    read -r x y w h <<<"$(window_geometry)"
    local crop="1200x$((y + h - cy - 400))+${cx}+$((cy + 338))" tries
    import -window root "$work/burst.png"
    convert "$work/burst.png" -crop "$crop" +repage "$out/wine-x64-burst.png"
    for tries in $(seq 15); do
        sleep 1
        cp "$out/wine-x64-burst.png" "$work/burst-before.png"
        import -window root "$work/burst.png"
        convert "$work/burst.png" -crop "$crop" +repage "$out/wine-x64-burst.png"
        [[ "$(compare -metric AE "$work/burst-before.png" "$out/wine-x64-burst.png" null: 2>&1 || true)" == 0 ]] && break
    done
    xdotool mousemove $((cx + 450)) $((y + h - 20)); sleep 0.1
    xdotool mousemove $((cx + 453)) $((y + h - 20)); sleep 1.5
    import -window root "$work/burst.png"
    convert "$work/burst.png" -crop "$crop" +repage "$work/burst-stirred.png"
    local differing
    differing="$(compare -metric AE "$out/wine-x64-burst.png" "$work/burst-stirred.png" null: 2>&1 || true)"
    [[ "$differing" == 0 ]] \
        || fail "run $name: after a burst of typing the window kept a stale picture ($differing pixels changed when stirred)"
    say "run $name: a burst of ${#burst} typed characters was drawn to the end without further input"

    xdotool keydown ctrl key 1 keyup ctrl
    sleep 0.5
    xdotool key alt+F4
    finish_program "$name" 0
}

# While the save dialog is open the program's window takes no input: clicks on two subnet table
# rows left visible below the dialog change nothing once the dialog is cancelled. 100 %, in the
# same 1920 x 1080 Wine desktop.
dialog_run() {
    local name=dialog cx cy x y w h bottom differing
    start_program "$name" "$wine" explorer /desktop=tessar-tall,1920x1080
    import -window root "$work/dialog.png"
    read -r cx cy <<<"$(client_origin "$work/dialog.png" 800)" \
        || fail "run $name: cannot find the client area in the screenshot"
    read -r x y w h <<<"$(window_geometry)"
    xdotool mousemove $((x + 100)) $((y + 10)) click 1
    sleep 1
    xdotool mousemove $((cx + 200)) $((cy + 78)) click 1  # the address field
    sleep 0.7
    type_quarters
    sleep 2
    import -window root "$work/dialog.png"
    read -r cx cy <<<"$(client_origin "$work/dialog.png" 800)"
    read -r x y w h <<<"$(window_geometry)"
    bottom=$((y + h - 5))
    # The Export button stands under the table, at the foot of the scrolled page; a click on the
    # status bar (no widget there) ends the editing of the split field first.
    xdotool mousemove $((cx + 400)) $((cy + 500))
    for _ in $(seq 15); do xdotool click 5; sleep 0.05; done
    sleep 0.5
    xdotool mousemove $((cx + 100)) $((bottom - 8)) click 1
    sleep 0.7
    import -window root "$work/dialog.png"
    convert "$work/dialog.png" -crop "800x$((bottom - cy))+${cx}+${cy}" +repage "$work/before-dialog.png"
    xdotool mousemove $((cx + 39)) $((bottom - 42)) click 1
    sleep 3
    import -window root "$out/wine-x64-$name.png"
    xdotool mousemove $((cx + 150)) $((bottom - 159)) click 1  # subnet table rows 2 and 4
    sleep 0.4
    xdotool mousemove $((cx + 150)) $((bottom - 92)) click 1
    sleep 0.4
    xdotool key Escape  # the dialog has the keyboard: Cancel
    sleep 2
    xdotool mousemove $((cx + 100)) $((bottom - 8))
    sleep 1.5
    import -window root "$work/dialog.png"
    convert "$work/dialog.png" -crop "800x$((bottom - cy))+${cx}+${cy}" +repage "$work/after-dialog.png"
    differing="$(compare -metric AE "$work/before-dialog.png" "$work/after-dialog.png" null: 2>&1 || true)"
    [[ "$differing" == 0 ]] \
        || fail "run $name: clicks given while the dialog was open were carried out afterwards ($differing pixels differ)"
    say "run $name: clicks on the window while the save dialog was open changed nothing (screenshot $out/wine-x64-$name.png)"
    xdotool key alt+F4
    finish_program "$name" 0
}

# Compares the settings file with the expected lines, in any order.
check_settings() {
    local name="$1"
    shift
    [[ -f "$settings" ]] || fail "run $name: no settings file at $settings"
    local expected actual
    expected="$(printf '%s\n' "$@" | sort)"
    actual="$(tr -d '\r' <"$settings" | sed '/^$/d' | sort)"
    [[ "$actual" == "$expected" ]] \
        || fail "run $name: settings file holds:"$'\n'"$(cat "$settings")"$'\n'"expected:"$'\n'"$expected"
    say "run $name: settings file as expected ($(tr '\n' ' ' <<<"$expected"))"
}

# --- the checks -----------------------------------------------------------------------------------

# First, while the Wine prefix is new: after other runs Wine here has been seen to route no
# clicks to a program in a second desktop.
set_dpi 144
tall_run
check_settings tall theme=Dark ip_version=V4 calc_mode=Calculator language=en
set_dpi 96
dialog_run
check_settings dialog theme=Dark ip_version=V4 calc_mode=Calculator language=en
rm -f "$settings"  # the next run starts with none

set_dpi 96
window_run 100 100 dark
check_settings 100 theme=Dark ip_version=V4 calc_mode=Calculator language=en

# At 150 % a click must land where the user sees it: the IPv6 segment of the top bar spans about
# x 67..117, y 10..38 logical pixels (its left neighbour "IPv4" starts 16 from the left edge). Were
# physical pixels taken for logical ones, the click would select the Calculator mode instead.
printf '%s\n' theme=Light ip_version=V4 calc_mode=Supernet language=de >"$settings"
set_dpi 144
window_run 150 150 light 90 24
check_settings 150 theme=Light ip_version=V6 calc_mode=Supernet language=de

set_dpi 96
min_size_run
check_settings min-size theme=Light ip_version=V4 calc_mode=Supernet language=de

no_gl_run
check_settings no-gl theme=Light ip_version=V4 calc_mode=Supernet language=de


say "passed"
