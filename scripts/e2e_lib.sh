# Shared by the end-to-end checks of the Linux program and of the Windows program under Wine: a
# virtual X display with a small window manager, starting the program (with its own settings
# folder on Linux, in a Wine prefix of its own under Wine), finding its window, waiting for what
# the window shows, finding places in its picture, closing it as a user does, and reading
# screenshots. Source it after setting root, exe, out, say and fail; for the Windows program set
# e2e_wine=1 before and call start_wine after start_display.
#
# Every wait is on a condition (a window, a picture, a file, a process) and has a time limit;
# everything started here is stopped on exit. Positions inside the window are pixels of the
# window's own picture, as window_shot takes it.

e2e_wine="${e2e_wine:-}"
if [[ -n "$e2e_wine" ]]; then
    [[ -f "$exe" ]] || fail "no program at $exe (build the windows-x64 preset first)"
    exe="$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")"
else
    [[ -x "$exe" ]] || fail "no program at $exe (build the linux preset first)"
fi
# shellcheck source=e2e_typing.sh
source "$root/scripts/e2e_typing.sh"
for tool in Xvfb openbox xdotool xprop xdpyinfo xwininfo import convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

# Tesseract's worker threads only slow each other and the program down on a machine that runs
# several checks and a build at once: one thread a reading.
export OMP_THREAD_LIMIT=1

work="$(mktemp -d "${TMPDIR:-/tmp}/tessar-e2e.XXXXXX")"
mkdir -p "$out"
xvfb_pid="" wm_pid="" app_pid="" window="" wine="" wineserver=""

stop_pid() {
    local pid="$1"
    [[ -n "$pid" ]] || return 0
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
}
cleanup() {
    stop_pid "$app_pid"
    if [[ -n "$wineserver" ]]; then "$wineserver" -k 2>/dev/null || true; fi
    stop_pid "$wm_pid"
    stop_pid "$xvfb_pid"
    # The last pictures the waits looked at, for a failed run's reader.
    local last="$out/last-$(basename "$0" .sh)"
    rm -rf "$last" && mkdir -p "$last" && cp "$work"/*.png "$last/" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Seconds since the epoch with fractions.
now() { date +%s.%N; }
elapsed_ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%d", (b - a) * 1000 }'; }

# Polls "$@" every 50 ms until it succeeds, for at most $timeout seconds.
wait_for() {
    local timeout="$1"; shift
    local deadline=$(( $(date +%s) + timeout ))
    until "$@" >/dev/null 2>&1; do
        (( $(date +%s) < deadline )) || return 1
        sleep 0.05
    done
}

# A display of its own (the first free number from :90) with openbox; an optional screen size,
# 1920x1080 unless given.
start_display() {
    local size="${1:-1920x1080}" n
    for n in $(seq 90 150); do
        [[ -e "/tmp/.X$n-lock" || -e "/tmp/.X11-unix/X$n" ]] && continue
        export DISPLAY=":$n"
        Xvfb "$DISPLAY" -screen 0 "${size}x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        # Another check may have taken the same number a moment earlier: the display is ours only
        # when its lock file names our server.
        if wait_for 10 xdpyinfo && [[ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" == "$xvfb_pid" ]]; then break; fi
        stop_pid "$xvfb_pid"; xvfb_pid=""
    done
    [[ -n "$xvfb_pid" ]] || fail "could not start Xvfb"
    # The window manager gives the window its frame and turns Alt+F4 into WM_DELETE_WINDOW.
    HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for 10 xprop -root _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
    wait_for 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' \
        || fail "openbox did not take over the display"
}

# --- Wine -----------------------------------------------------------------------------------------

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

# A Wine prefix of its own (no Mono or Gecko installers, no desktop menu entries, no noise) on the
# display; sets wine, wineserver and wine_appdata, the Linux folder that %APPDATA% names.
start_wine() {
    wine="$(first_program /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)")" \
        || fail "wine64 is not installed (scripts/setup.sh installs it)"
    wineserver="$(first_program /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver \
        "$(command -v wineserver || true)")" || fail "wineserver is not installed"
    command -v wmctrl >/dev/null || fail "wmctrl is not installed (scripts/setup.sh installs it)"
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all LC_ALL=C.UTF-8
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    unset WAYLAND_DISPLAY
    timeout -k 10 300 "$wine" wineboot -i </dev/null >"$work/wineboot.log" 2>&1 \
        || fail "wineboot failed: $(tail -n 20 "$work/wineboot.log")"
    # The folder is asked for while the new prefix's server still runs; the next set_wine_dpi
    # waits for it to end.
    local appdata_windows
    appdata_windows="$(timeout -k 5 60 "$wine" cmd /c 'echo %APPDATA%' </dev/null 2>/dev/null | tr -d '\r')"
    wine_appdata="$(timeout -k 5 60 "$wine" winepath -u "$appdata_windows" </dev/null 2>/dev/null | tr -d '\r')"
    [[ -n "$wine_appdata" && -d "$wine_appdata" ]] \
        || fail "cannot find the APPDATA folder (Wine says '$appdata_windows')"
    # Wine's folder names end in "/"; the settings folder goes below it.
    wine_appdata="${wine_appdata%/}"
}

# Sets the Wine display's DPI that the next start reads (96 = 100 %, 144 = 150 %).
set_wine_dpi() {
    timeout -k 5 60 "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d "$1" /f </dev/null >/dev/null 2>&1 || fail "cannot set the display to $1 DPI"
    # The next start then finds no Wine process left from an earlier run: a Wine desktop opened in
    # a server that has run an earlier one has been seen to take ten seconds longer.
    timeout -k 10 60 "$wineserver" -w || true
}

# --- the program's window -------------------------------------------------------------------------

# The id of the visible top-level window titled exactly "Tessarine", or nothing. Under Wine only
# this program's windows count (Wine names their X class after the .exe).
find_window() {
    if [[ -n "$e2e_wine" ]]; then
        local id
        for id in $(xdotool search --onlyvisible --class '^tessar_app\.exe$' 2>/dev/null); do
            [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == Tessarine ]] && { echo "$id"; return 0; }
        done
        return 0
    else
        xdotool search --onlyvisible --name '^Tessarine$' 2>/dev/null | head -n 1 || true
    fi
}

# The program's visible windows other than its main one: dialogs and message boxes.
# Wine's windows carry no process id: under Wine they are the windows of the program's class.
other_windows() {
    local id ids
    if [[ -n "$e2e_wine" ]]; then
        ids="$(xdotool search --onlyvisible --class '^tessar_app\.exe$' 2>/dev/null)"
    else
        ids="$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null)"
    fi
    for id in $ids; do
        [[ "$id" != "$window" ]] && printf '%s\n' "$id"
    done
    return 0
}
# Whether the program shows a dialog or message box, and whether it shows none.
has_dialog() { [[ -n "$(other_windows)" ]]; }
no_dialog() { [[ -z "$(other_windows)" ]]; }

# Number of colours in a screenshot of the window: a drawn interface has many, an empty one few.
colours_of() { window_shot "$work/colours.png" "$1" 2>/dev/null && convert "$work/colours.png" -format '%k' info: 2>/dev/null; }

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

geometry() { xdotool getwindowgeometry --shell "$1" | tr '\n' ' '; }

# "x y width height" of the X window the program draws into, in screen pixels: the client area
# when the window manager draws the frame, the whole window with Wine's frame in a Wine desktop.
window_box() {
    local id="${1:-$window}" info
    if ! info="$(xwininfo -id "$id" 2>/dev/null)"; then
        # Wine may make the X window anew (the same program window): look for it again.
        [[ -z "${1:-}" || "$1" == "$window" ]] || return 1
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended unexpectedly: $(tail -n 20 "$work/app.log")"
        window="$(find_window)"
        [[ -n "$window" ]] && info="$(xwininfo -id "$window" 2>/dev/null)" || fail "the program's window has gone"
    fi
    awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }' <<<"$info"
}

# The window's outer frame, the one the window manager draws around it, as "left top right
# bottom" in screen pixels (xwininfo tells where the inner area really is; xdotool's position
# is off by the frame under openbox).
outer_frame() {
    local x y w h left right top bottom
    read -r x y w h <<<"$(window_box "$1")"
    read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    printf '%d %d %d %d\n' $((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))
}

# A screenshot of the window (or of the window given second) into the file $1. Under Wine the
# window's part of the screen is read, since Wine's windows may be children of a Wine desktop:
# only that part is fetched from the X server, and written with light compression, as the waits
# take many of these shots.
window_shot() {
    local id="${2:-$window}"
    if [[ -n "$e2e_wine" ]]; then
        local x y w h
        read -r x y w h <<<"$(window_box "$id")"
        import -window root -crop "${w}x${h}+${x}+${y}" +repage -define png:compression-level=1 "$1" 2>/dev/null
    else
        import -window "$id" "$1"
    fi
}

# Whether a screenshot is mostly dark (mean brightness below one half), and whether it is not.
is_dark() { convert "$1" -colorspace Gray -format '%[fx:mean < 0.5 ? 1 : 0]' info: | grep -qx 1; }
is_light() { ! is_dark "$1"; }

# Mean brightness (0..1) of a screenshot.
brightness_of() { convert "$1" -colorspace Gray -format '%[fx:mean]' info:; }

# Whether two pictures are the same, pixel for pixel.
same_picture() { [[ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" == 0 ]]; }

# How many pixels two pictures differ in.
pixels_differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# Cuts a picture to a region "WxH+X+Y" in place (no region: the whole picture).
crop_to() { [[ -z "${2:-}" ]] || convert "$1" -crop "$2" +repage "$1"; }

# Takes screenshots of the window into $2 (cut to the region $3, if given) until the picture has
# stayed the same for $4 seconds (0.6 unless given), for at most $1 seconds. A blinking text
# cursor never settles: leave the region without one, or the keyboard in no field.
wait_settled() {
    local timeout="$1" file="$2" region="${3:-}" span="${4:-0.6}"
    local deadline=$((SECONDS + timeout)) since=""
    window_shot "$work/settle-last.png" && crop_to "$work/settle-last.png" "$region" || true
    since="$(now)"
    while (( SECONDS < deadline )); do
        sleep 0.1
        window_shot "$file" 2>/dev/null && crop_to "$file" "$region" || continue
        if same_picture "$work/settle-last.png" "$file"; then
            awk -v a="$since" -v b="$(now)" -v s="$span" 'BEGIN { exit !(b - a >= s) }' && return 0
        else
            cp "$file" "$work/settle-last.png"
            since="$(now)"
        fi
    done
    return 1
}

# Takes screenshots of the window into $2 until "$3 $2 ${@:4}" succeeds on one (a test of the
# picture, then its other arguments), for at most $1 seconds: a wait for what the window shows.
wait_picture() {
    local timeout="$1" file="$2" test="$3"; shift 3
    local deadline=$((SECONDS + timeout))
    while :; do
        window_shot "$file" 2>/dev/null && "$test" "$file" "$@" >/dev/null 2>&1 && return 0
        (( SECONDS < deadline )) || return 1
        sleep 0.1
    done
}

# Waits up to $1 seconds for the window's picture to differ from the picture $2.
picture_differs() { ! same_picture "$1" "$2"; }
wait_changed() { wait_picture "$1" "$work/changed.png" picture_differs "$2"; }

# Whether a screenshot shows a drawn interface (more than 16 colours), and the wait for it.
is_drawn() { (( $(convert "$1" -format '%k' info: 2>/dev/null || echo 0) > 16 )); }
wait_drawn() { wait_picture "${1:-10}" "$work/drawn.png" is_drawn; }

# Waits up to $1 seconds for the window's position and size to stay the same for half a second.
wait_size_settled() {
    local deadline=$((SECONDS + $1)) last="" current since
    since="$(now)"
    while (( SECONDS < deadline )); do
        current="$(window_box)"
        if [[ "$current" != "$last" ]]; then last="$current"; since="$(now)"
        elif awk -v a="$since" -v b="$(now)" 'BEGIN { exit !(b - a >= 0.5) }'; then return 0
        fi
        sleep 0.05
    done
    return 1
}

# Waits up to $1 seconds for a file to exist with something in it.
wait_for_file() { wait_for "$1" test -s "$2"; }

# --- the program's pace (Linux) -------------------------------------------------------------------
# The Linux program draws only while input, a picture still changing or a timer (a text cursor's
# blink, a tooltip's delay) asks for frames, and otherwise sleeps in its wait for events: a poll
# of its X connection and its wake-up pipe. Its main thread, as /proc tells it, shows when it has
# answered the input sent so far, at no more cost than reading two small files.

# How many times the program's main thread has been given the CPU, into $app_slices (no
# subshell: the waits below look often).
app_slices=""
read_app_slices() {
    local _time _waited
    read -r _time _waited app_slices <"/proc/$app_pid/schedstat" 2>/dev/null
}

# Whether the main thread sleeps in the wait for events, and how, into $app_wait: "idle" in a
# poll without a time limit (nothing to draw until input comes), "timed" in one with a limit (the
# next frame, or a timer). A wait for the X server's answer polls one descriptor, the wait for
# events more.
app_wait=""
read_app_wait() {
    local call _fds count limit stat
    app_wait=""
    read -r call _fds count limit _ <"/proc/$app_pid/syscall" 2>/dev/null || return 1
    [[ "$call" == 7 || "$call" == 271 ]] && (( count >= 2 )) || return 1  # poll, ppoll on x86-64
    read -r stat <"/proc/$app_pid/stat" 2>/dev/null || return 1
    stat="${stat##*) }"
    [[ "${stat%% *}" == S ]] || return 1
    if [[ "$call" == 7 && "$limit" == 0xffffffff ]]; then app_wait=idle; else app_wait=timed; fi
}

# Waits up to $1 seconds (10 unless given) until the program has answered its input: once it has
# run at all since it had run $2 times (app_slices before the input, if given), it sleeps in its
# wait for events with nothing to draw, or, with a timer running (a text cursor blinks), stays in
# its timed wait for longer than the pause between two frames (3 looks 20 ms apart).
wait_quiet() {
    local deadline=$((SECONDS + ${1:-10})) since="${2:-}" last="" calm=0
    while (( SECONDS < deadline )); do
        read_app_slices || return 1
        if [[ -n "$since" && "$app_slices" == "$since" ]]; then
            :  # the input has not woken the program yet
        else
            since=""
            read_app_wait || true
            if [[ "$app_wait" == idle ]]; then
                return 0
            elif [[ "$app_wait" == timed && "$app_slices" == "$last" ]]; then
                (( ++calm >= 3 )) && return 0
            else
                calm=0
            fi
        fi
        last="$app_slices"
        sleep 0.02
    done
    return 1
}

# What the main thread does, for a failure's reader.
app_state() {
    read_app_slices
    printf 'run %s times, system call %s' "$app_slices" "$(cut -d' ' -f1-4 "/proc/$app_pid/syscall" 2>/dev/null)"
}

# A screenshot of the window into $2 once the program has answered its input (waiting up to $1
# seconds): the picture it settles on.
quiet_shot() {
    wait_quiet "$1" || return 1
    window_shot "$2"
}

# Presses the keys (xdotool names) one after another, each once the program has answered the one
# before; fails when the program does not answer one within 10 s.
press() {
    local k before
    for k in "$@"; do
        read_app_slices; before="$app_slices"
        xdotool key "$k"
        wait_quiet 10 "$before" || fail "the program did not answer the key $k within 10 s ($(app_state))"
    done
}

# The same for a chord sent as separate steps: press_chord ctrl 4.
press_chord() {
    local before
    read_app_slices; before="$app_slices"
    chord "$1" "$2"
    wait_quiet 10 "$before" || fail "the program did not answer $1+$2 within 10 s ($(app_state))"
}

# --- places in the picture ------------------------------------------------------------------------

# The colour "srgb(r,g,b)" of a screenshot at (x, y).
pixel_at() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
pixel_is() { [[ "$(pixel_at "$1" "$2" "$3")" == "$4" ]]; }

# How many pixels of a screenshot have exactly the given colour.
pixels_of() { convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:; }

# How many pixels of a screenshot have exactly each of the given colours ("#rrggbb"), in their
# order on one line: one reading of the picture's colours for them all.
colour_counts() {
    local shot="$1"; shift
    convert "$shot" -format %c histogram:info:- 2>/dev/null | awk -v wanted="$*" '
        { for (i = 1; i <= NF; i++) if ($i ~ /^#[0-9A-Fa-f]+$/) { count[tolower(substr($i, 1, 7))] += $1 + 0; break } }
        END { n = split(tolower(wanted), c, " "); for (i = 1; i <= n; i++) printf "%d%s", count[c[i]], (i < n ? " " : "\n") }'
}

# The box "x y width height" around the pixels of a screenshot in exactly the given colour, in the
# region "WxH+X+Y" if one is given third (the box is still in the whole picture's pixels).
colour_box() {
    local shot="$1" colour="$2" region="${3:-}" ox=0 oy=0 box
    if [[ -n "$region" ]]; then
        [[ "$region" =~ \+([0-9]+)\+([0-9]+)$ ]] && ox="${BASH_REMATCH[1]}" oy="${BASH_REMATCH[2]}"
        box="$(convert "$shot" -crop "$region" +repage -fill black +opaque "$colour" -fill white \
            -opaque "$colour" -format '%@' info:)"
    else
        box="$(convert "$shot" -fill black +opaque "$colour" -fill white -opaque "$colour" -format '%@' info:)"
    fi
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    # A picture without the colour trims to nothing, which ImageMagick tells as a 0 x 0 box.
    (( BASH_REMATCH[1] > 0 && BASH_REMATCH[2] > 0 )) || return 1
    (( $(pixels_of "$shot" "$colour") > 0 )) || return 1
    echo "$((BASH_REMATCH[3] + ox)) $((BASH_REMATCH[4] + oy)) ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# The centre "x y" of the box around the pixels of a screenshot in exactly the given colour.
centre_of() {
    local x y w h
    read -r x y w h <<<"$(colour_box "$@")" || return 1
    [[ -n "$h" ]] || return 1
    echo "$((x + w / 2)) $((y + h / 2))"
}

# The words tesseract reads in a screenshot (or its region "WxH+X+Y"), enlarged three times and
# made dark on light, as lines "x y width height word" in the whole picture's pixels.
words_of() {
    local shot="$1" region="${2:-}" ox=0 oy=0 negate=()
    [[ "$region" =~ \+([0-9]+)\+([0-9]+)$ ]] && ox="${BASH_REMATCH[1]}" oy="${BASH_REMATCH[2]}"
    is_dark "$shot" && negate=(-negate)
    convert "$shot" ${region:+-crop "$region" +repage} -colorspace Gray "${negate[@]}" -normalize -resize 300% png:- \
        | tesseract - - --psm 11 tsv 2>/dev/null \
        | awk -F'\t' -v ox="$ox" -v oy="$oy" 'NR > 1 && $12 ~ /[^ ]/ {
            printf "%d %d %d %d %s\n", ox + $7 / 3, oy + $8 / 3, $9 / 3, $10 / 3, $12 }'
}

# The box "x y width height" of the first word of a screenshot matching the extended regular
# expression $2 (in the region $3, if given).
text_box() {
    local found
    found="$(words_of "$1" "${3:-}" | awk -v re="$2" '$5 ~ re { print $1, $2, $3, $4; exit }')"
    [[ -n "$found" ]] || return 1
    echo "$found"
}

# The centre "x y" of that word.
text_centre() {
    local x y w h
    read -r x y w h <<<"$(text_box "$@")" || return 1
    [[ -n "$h" ]] || return 1
    echo "$((x + w / 2)) $((y + h / 2))"
}

# The texts of a screenshot (or of its region "WxH+X+Y"), read from it enlarged three times
# (and with ImageMagick's options after those two, if any).
texts_of() { convert "$1" ${2:+-crop "$2" +repage} -resize 300% "${@:3}" png:- | tesseract - - 2>/dev/null; }

# The same, read in grey with dark text on light.
grey_texts_of() {
    local invert=()
    if is_dark "$1"; then invert=(-negate); fi
    texts_of "$1" "${2:-}" -colorspace Gray "${invert[@]}"
}

# The boxes "x y width height" of the areas of a screenshot in exactly the given colour (at least
# $3 pixels large, 200 unless given), one a line, in reading order (top to bottom, then left to
# right, rows within a few pixels counting as one).
boxes_of() {
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -define connected-components:verbose=true \
        -define connected-components:area-threshold="${3:-200}" -connected-components 8 null: 2>/dev/null \
        | awk '$NF ~ /255,255,255|gray\(255\)/ { split($2, g, /[x+]/); print g[3], g[4], g[1], g[2] }' \
        | sort -n -k2,2 -k1,1 \
        | awk 'NR == 1 || $2 - row > 4 { row = $2 } { print row, $0 }' | sort -n -k1,1 -k2,2 | cut -d' ' -f2-
}

# --- the program's own places -----------------------------------------------------------------------
# Measured from its picture: the input fields by their fill, the top bar's segments by their words
# and the accent fill of the chosen one, the subnet map's blocks by their colours.

accent_dark='srgb(59,138,240)' accent_light='srgb(43,122,224)'

# The window's scale against its 800 logical pixels wide start: 1 at 100 %, 1.5 at 150 %.
ui_scale() { awk -v w="$(convert "$1" -format '%w' info:)" 'BEGIN { printf "%.2f", w / 800 }'; }

# The single-line fields of a screenshot below the top bar, "x y width height" in reading order
# (the dark theme fills them #333333; the light theme's white fields on white cards show by their
# #d0d0d0 border).
# The same picture is often asked again (a wait's last picture, then its fields' places): the
# answer is kept in $work under the picture's checksum.
field_boxes() {
    local sum kept
    sum="$(cksum <"$1")" || return 1
    kept="$work/field-boxes-${sum// /-}"
    if [[ ! -f "$kept" ]]; then
        find_field_boxes "$1" >"$kept.part" || { rm -f "$kept.part"; return 1; }
        mv "$kept.part" "$kept"
    fi
    cat "$kept"
}
find_field_boxes() {
    local shot="$1" s bar
    s="$(ui_scale "$shot")"
    bar="$(awk -v s="$s" 'BEGIN { printf "%d", 48 * s }')"
    if is_dark "$shot"; then
        boxes_of "$shot" '#333333' 100
    else
        # The border's rounded corners part its top and bottom edges: a field is a pair of edges.
        # The field with the keyboard has the accent outline instead: a ring, inside the focus
        # ring drawn around it.
        {
            boxes_of "$shot" '#d0d0d0' 20 | awk '$4 <= 2 { key = $1 " " $3
                if (key in top) { print $1, top[key], $3, $2 - top[key] + 1; delete top[key] } else top[key] = $2 }'
            accent_rings "$shot" | awk '{ x[NR] = $1; y[NR] = $2; w[NR] = $3; h[NR] = $4 }
                END { for (i = 1; i <= NR; i++) { inner = 1
                        for (j = 1; j <= NR; j++) if (j != i && x[j] > x[i] && y[j] > y[i] &&
                            x[j] + w[j] < x[i] + w[i] && y[j] + h[j] < y[i] + h[i]) inner = 0
                        if (inner) print x[i] + 1, y[i] + 1, w[i] - 2, h[i] - 2 } }'
        } | sort -n -k2,2 -k1,1 | awk 'NR == 1 || $2 - row > 4 { row = $2 } { print row, $0 }' \
          | sort -n -k1,1 -k2,2 | cut -d' ' -f2-
    fi | awk -v bar="$bar" -v s="$s" '$2 > bar && $3 >= 24 * s && $4 >= 14 * s && $4 <= 34 * s'
}

# The boxes "x y width height" of the hollow shapes (outlines) in the light theme's accent colour
# (or in the colour given second).
accent_rings() {
    local colour="${2:-$accent_light}"
    convert "$1" -fill black +opaque "$colour" -fill white -opaque "$colour" \
        -define connected-components:verbose=true -define connected-components:area-threshold=40 \
        -connected-components 8 null: 2>/dev/null \
        | awk '$NF ~ /255,255,255|gray\(255\)/ { split($2, g, /[x+]/); if ($4 * 2 < g[1] * g[2]) print g[3], g[4], g[1], g[2] }'
}

# A point "x y" a little inside the $2-th field (1 the first) of a screenshot.
field_point() {
    local x y w h
    read -r x y w h <<<"$(field_boxes "$1" | sed -n "${2}p")"
    [[ -n "$h" ]] || return 1
    echo "$((x + h / 2 + 4)) $((y + h / 2))"
}

# Whether a screenshot shows at least $2 fields, and the wait up to $1 seconds for a window
# picture ($work/fields.png) that does.
has_fields() { (( $(field_boxes "$1" | wc -l) >= $2 )); }
# The Linux program tells when it has drawn what it was asked to: its first picture then counts.
wait_fields() {
    [[ -n "$e2e_wine" ]] || wait_quiet "$1" || true
    wait_picture "$1" "$work/fields.png" has_fields "$2"
}

# Whether the $2-th field of a screenshot has the keyboard: still empty, it shows the text cursor
# (near white on the dark theme's field, near black on the light one's, as no hint text is, from
# the moment the field takes the keyboard); holding text, its accent outline.
field_has_caret() {
    local x y w h level='u > 0.75'
    is_dark "$1" || level='u < 0.3'
    # The light theme draws the border of the field with the keyboard in another colour: there
    # the caller names the field by its box "x y w h", as an earlier picture showed it.
    if [[ -n "${3:-}" ]]; then read -r x y w h <<<"$3"
    else read -r x y w h <<<"$(field_boxes "$1" | sed -n "${2}p")"; fi
    [[ -n "$h" ]] || return 1
    # From a little left of the box: the light theme's box is its border's straight top edge,
    # which starts right of the rounded corner, where the cursor of an empty field stands.
    (( $(convert "$1" -crop "$((w + 2))x$((h - 4))+$(( x > 6 ? x - 6 : 0 ))+$((y + 2))" +repage -colorspace Gray \
        -fx "$level ? 1 : 0" -format '%[fx:round(mean*w*h)]' info:) >= h / 3 )) && return 0
    # A field that already holds text may show its text selected, not the cursor: the field with
    # the keyboard is the one drawn with the accent outline all round.
    local accent="$accent_dark"
    is_dark "$1" || accent="$accent_light"
    (( $(convert "$1" -crop "$((w + 16))x$((h + 8))+$(( x > 10 ? x - 10 : 0 ))+$(( y > 4 ? y - 4 : 0 ))" +repage \
        -fill black +opaque "$accent" -fill white -opaque "$accent" -format '%[fx:round(mean*w*h)]' info:) >= w + h ))
}

# Tabs to the $1-th field, one field a press (two presses unless $2 says how many), once the
# picture has that many fields; each press waits for the window below the field with the
# keyboard to stand still (new content and the window's growth drawn), and then for the next
# field, still empty, to take the keyboard.
tab_to_field() {
    wait_fields 10 "$1" || fail "no field $1 to move to with Tab"
    local i from x y w h width height region box presses="${2:-2}"
    for (( i = presses - 1; i >= 0; i-- )); do
        from=$(( $1 - i - 1 ))
        if [[ -z "$e2e_wine" ]]; then
            # The Linux program tells when it has drawn all it was asked to.
            wait_quiet 10 || true
            window_shot "$work/fields.png"
        else
            wait_size_settled 10 || true
            window_shot "$work/fields.png"
            read -r x y w h <<<"$(field_boxes "$work/fields.png" | sed -n "${from}p")"
            read -r _ _ width height <<<"$(window_box)"
            region="${width}x$(( height - y - h - 4 ))+0+$(( y + h + 4 ))"
            wait_settled 10 "$work/below-field.png" "$region" 0.4 || true
        fi
        box="$(field_boxes "$work/fields.png" | sed -n "$(( from + 1 ))p")"
        xdotool key Tab
        # A loaded machine may take seconds for the frames of the new focus. No second press: it
        # would move on past the field once the first one arrives.
        wait_picture 10 "$work/caret.png" field_has_caret $(( from + 1 )) "$box" \
            || fail "Tab did not bring the keyboard to field $(( from + 1 ))"
    done
}

# Clicks into the $1-th field, still empty, of the window's picture (waiting up to 10 s for that
# many fields) and waits for it to take the keyboard. Under Wine the first click may come while
# Wine still moves the focus to the window: a click that gave no field the keyboard is given again,
# at most three times in all.
click_field() {
    wait_fields 10 "$1" || fail "no field $1 in the picture"
    local x y try box
    read -r x y < <(field_point "$work/fields.png" "$1")
    box="$(field_boxes "$work/fields.png" | sed -n "${1}p")"
    for try in 1 2 3; do
        click_at "$x" "$y"
        wait_picture 3 "$work/caret.png" field_has_caret "$1" "$box" && return 0
    done
    fail "a click did not bring the keyboard to field $1"
}

# The Calculator's address field: the first field of its input card.
address_field() { field_point "$1" 1; }

# Finds the top bar's segments in a screenshot: seg_x[NAME] and seg_y, a point inside each one
# left of its word (English words: IPv6, Calculator, VLSM, Supernet, Overlap, Light, Dark). The
# chosen segments (IPv4, the mode and the theme) carry the accent fill, which tesseract reads
# badly: those are found as the accent boxes.
declare -A seg_x=()
seg_y=0
find_segments() {
    local shot="$1" s bar_h x y w h word accent
    s="$(ui_scale "$shot")"
    bar_h="$(awk -v s="$s" 'BEGIN { printf "%d", 70 * s }')"
    seg_x=()
    seg_y=0
    while read -r x y w h word; do
        word="${word//[^A-Za-z0-9]/}"
        case "$word" in
            IPv4|IPv6|Calculator|VLSM|Supernet|Overlap|Light|Dark)
                seg_x[$word]=$((x - 4)); seg_y=$((y + h / 2)) ;;
        esac
    done < <(words_of "$shot" "$(convert "$shot" -format '%w' info:)x${bar_h}+0+0")
    accent='#3b8af0'
    is_dark "$shot" || accent='#2b7ae0'
    # The accent boxes left to right: the IP version, the chosen mode, the chosen theme.
    local boxes=()
    mapfile -t boxes < <(boxes_of "$shot" "$accent" 100 | awk -v bar="$bar_h" '$2 < bar' | sort -n)
    # IPv6 next to a chosen IPv4, where tesseract misreads its word: the segment right of IPv4's box.
    if [[ -z "${seg_x[IPv6]:-}" && -z "${seg_x[IPv4]:-}" ]] && (( ${#boxes[@]} >= 1 )); then
        read -r x y w h <<<"${boxes[0]}"
        seg_x[IPv6]=$((x + w + 4))
        (( seg_y > 0 )) || seg_y=$((y + h / 2))
    fi
    if (( ${#boxes[@]} >= 3 )); then
        read -r x y w h <<<"${boxes[1]}"
        [[ -n "${seg_x[Calculator]:-}" ]] || seg_x[Calculator]=$((x + 6))
        (( seg_y > 0 )) || seg_y=$((y + h / 2))
    fi
    (( seg_y > 0 ))
}

# The region "WxH+X+Y" of the window below the card whose last field is the $2-th in the
# screenshot $1: the results, where no text cursor blinks, down to the status bar of the window as
# large as it is now.
region_below_field() {
    local x y w h s width height top
    read -r x y w h <<<"$(field_boxes "$1" | sed -n "${2}p")"
    [[ -n "$h" ]] || return 1
    s="$(ui_scale "$1")"
    read -r _ _ width height <<<"$(window_box)"
    top="$(awk -v b=$((y + h)) -v s="$s" 'BEGIN { printf "%d", b + 54 * s }')"
    echo "${width}x$((height - top - $(awk -v s="$s" 'BEGIN { printf "%d", 25 * s }')))+0+$top"
}

# Whether the segment NAME (found by find_segments) is the chosen one in a screenshot.
segment_selected() {
    local colour
    colour="$(pixel_at "$1" "${seg_x[$2]}" "$seg_y")"
    [[ "$colour" == "$accent_dark" || "$colour" == "$accent_light" ]]
}

# Sends xdotool's fast chords (Control released right after the digit) Ctrl+3 and Ctrl+1 eight
# times each, no faster than two a second as a quick hand gives them, and counts in $lost those
# after which the window did not show the mode they choose (the segments found by find_segments).
fast_mode_chords() {
    local digit mode sent
    lost=0
    for _ in $(seq 8); do
        for digit in 3 1; do
            mode=Calculator
            [[ "$digit" == 3 ]] && mode=Supernet
            sent="$(now)"
            xdotool key "ctrl+$digit"
            wait_picture 3 "$work/segments.png" segment_selected "$mode" || lost=$((lost + 1))
            awk -v a="$sent" -v b="$(now)" 'BEGIN { d = 0.5 - (b - a); if (d > 0) system("sleep " d) }'
        done
    done
}

# The first ten map colours, in strip order.
map_colours=('#4e79a7' '#f28e2b' '#e15759' '#76b7b2' '#59a14f' '#edc948' '#b07aa1' '#ff9da7' '#9c755f' '#bab0ac')

# What keeps a screenshot from showing exactly the first $2 map blocks (each of them in more
# than $3 pixels, 500 unless given; the next colours in fewer than 50), or nothing when it shows
# them. The colours are the caller's map_colours.
map_blocks_problem() {
    local shot="$1" count="$2" least="${3:-500}" i counts
    read -r -a counts <<<"$(colour_counts "$shot" "${map_colours[@]}")"
    for (( i = 0; i < ${#map_colours[@]}; i++ )); do
        if (( i < count )); then
            (( counts[i] > least )) || { echo "no map block in ${map_colours[i]}"; return; }
        elif (( counts[i] >= 50 )); then
            echo "more than $count map blocks"
            return
        fi
    done
}

# Whether a screenshot shows exactly the first $2 map blocks.
map_shown() { [[ -z "$(map_blocks_problem "$1" "$2")" ]]; }

# Fails, naming what is wrong and with $3 first, unless the screenshot $1 shows exactly the first
# $2 map blocks (each in more than $4 pixels, 500 unless given).
expect_blocks() {
    local problem
    problem="$(map_blocks_problem "$1" "$2" "${4:-500}")"
    [[ -z "$problem" ]] || fail "$3: $problem ($1)"
}

# --- input ----------------------------------------------------------------------------------------

# A click at (x, y) of the window's picture; a button other than the left one, or a double click
# ("double"), as the third argument. A double click waits for the pointer to rest on its place
# first (the picture around it settled), as a hand does, so that both clicks land on it.
click_at() {
    case "${3:-1}" in
        double)
            xdotool mousemove --window "$window" "$1" "$2"
            if [[ -z "$e2e_wine" ]]; then
                # The Linux program has drawn the pointer's move and waits: both clicks meet it idle.
                wait_quiet 5 || true
            else
                wait_settled 5 "$work/pointer.png" "200x120+$(( $1 > 100 ? $1 - 100 : 0 ))+$(( $2 > 60 ? $2 - 60 : 0 ))" 0.4 || true
            fi
            xdotool click --repeat 2 --delay 100 1 ;;
        *) xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}" ;;
    esac
}

# A chord sent as separate steps, so that the modifier is down when the key is: chord ctrl 4.
chord() { xdotool keydown "$1" key "$2" keyup "$1"; }

focus_window() { xdotool windowactivate --sync "${1:-$window}" >/dev/null 2>&1 || xdotool windowfocus --sync "${1:-$window}" >/dev/null 2>&1 || true; }

# --- settings -------------------------------------------------------------------------------------

settings_file() { printf '%s/Brisvane/Tessarine/tessar.ini' "$1"; }

# Fails unless the settings file holds exactly the expected text (line ends and line order as
# written; Windows' CR LF is read as LF).
check_settings() {
    local file="$1" expected="$2"
    [[ -f "$file" ]] || fail "no settings file at $file"
    local actual
    actual="$(tr -d '\r' <"$file")"
    if [[ "$actual" != "$expected" ]]; then
        printf 'expected:\n%s\nwritten:\n%s\n' "$expected" "$actual" >&2
        fail "settings file $file is not as expected"
    fi
}

# Writes a settings file of the given lines.
seed_settings() {
    local file="$1"; shift
    mkdir -p "$(dirname "$file")"
    printf '%s\n' "$@" >"$file"
}

# --- starting and ending --------------------------------------------------------------------------

# Starts "$@" (the program, after whatever runs it) with its output in $work/app.log and waits
# up to $launch_timeout seconds for its window; sets app_pid, start_time and window.
launch_timeout=20
start_and_find_window() {
    start_time="$(now)"
    "$@" </dev/null >"$work/app.log" 2>&1 &
    app_pid=$!
    window=""
    local deadline=$(( $(date +%s) + launch_timeout ))
    while [[ -z "$window" ]]; do
        kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; fail "the program ended before its window appeared"; }
        (( $(date +%s) < deadline )) || fail "no window \"Tessarine\" within $launch_timeout s"
        window="$(find_window)"
        [[ -n "$window" ]] || sleep 0.01
    done
}

# Starts the Linux program with the given settings folder and extra environment; sets app_pid,
# start_time and window.
launch() {
    local appdata="$1"; shift
    start_and_find_window env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 APPDATA="$appdata" "$@" "$exe"
}

# Starts the Windows program under Wine after an optional command (e.g. "explorer
# /desktop=NAME,WxH" for a Wine desktop); the same variables as launch.
launch_wine() {
    launch_timeout=90
    # The limit only guards against a program left running: on a loaded machine one run of many
    # steps (the tall window's) has taken longer than three minutes.
    start_and_find_window timeout -k 5 600 "$wine" "$@" "$exe"
}

# Waits up to $1 seconds (15 unless given) for the program to end; its exit status in $status.
wait_for_exit() {
    [[ -n "$app_pid" ]] || return 0  # already ended, $status told
    wait_for "${1:-15}" bash -c "! kill -0 $app_pid" || return 1
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
}

# Presses a key in the program's window and waits up to 10 s for the program to end; its exit
# status in $status. On a loaded machine an Alt+F4 has once ended nothing: a key that brings no
# end is told with the program's state and pressed a second time. A program that hangs ends
# neither time.
press_and_wait_for_exit() {
    local key="$1" try
    for try in 1 2; do
        xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
        xdotool key --clearmodifiers "$key"
        wait_for_exit 10 && return 0
        say "the program did not end within 10 s of $key ($(close_state))"
    done
    fail "the program did not end after $key, pressed twice"
}

# What stands in the way of a close, for a failure's reader: the program's main thread, the
# window with the keyboard, and whether the window manager still runs.
close_state() {
    local wm=running
    kill -0 "$wm_pid" 2>/dev/null || wm=gone
    printf '%s; focus on %s, active %s, our window %s; window manager %s' "$(app_state)" \
        "$(xdotool getwindowfocus 2>/dev/null)" "$(xdotool getactivewindow 2>/dev/null)" "$window" "$wm"
}

# Closes the window as a user does: Alt+F4, which the window manager turns into WM_DELETE_WINDOW
# (under Wine the window manager's close request itself, as from the close button).
close_like_a_user() {
    if [[ -z "$e2e_wine" ]]; then press_and_wait_for_exit alt+F4; return; fi
    kill -0 "$wm_pid" 2>/dev/null || fail "the window manager has gone"
    wmctrl -i -c "$window"
    wait_for_exit 15 && return
    # Seen once: Wine left the window unmanaged, out of the window manager's reach. The keyboard
    # is the user's other way to close it.
    say "the window manager's close did not arrive; pressing Alt+F4 in the window"
    local x y w h
    read -r x y w h <<<"$(window_box)"
    xdotool mousemove "$((x + w / 2))" "$((y + h - 5))" click 1 key alt+F4
    wait_for_exit 30 || fail "the program did not end within 45 s of the close request"
}

# --- keys that must arrive ------------------------------------------------------------------------
# A key reaches a program only through the window that has the keyboard, and Wine hands a window
# the keyboard a moment after the window manager or a closing dialog gives it the X focus: a key
# sent in between is lost. So a key is sent once the window has the focus, and a key that sets a
# state (a mode, a scroll to the end) is given again when its result does not come.

# Whether the X window $1 has the keyboard focus.
has_focus() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }

# Waits up to $1 seconds for the X window $2 (the program's window unless given) to have the focus.
wait_focus() { wait_for "$1" has_focus "${2:-$window}"; }

# press_until KEYS WAIT...: presses KEYS ("End", or "ctrl 2" for a chord sent as separate steps)
# and runs the wait WAIT... for its result; a press whose result does not come is given again,
# three times in all. Only for keys that set a state, where a second press does no harm.
press_until() {
    local mod key try
    read -r mod key <<<"$1"
    shift
    for try in 1 2 3; do
        if [[ -n "$key" ]]; then chord "$mod" "$key"; else xdotool key "$mod"; fi
        "$@" && return 0
    done
    return 1
}
