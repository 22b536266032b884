# Shared by the end-to-end checks of the Linux program: a virtual X display with a small window
# manager, starting the program with its own settings folder, finding its window, closing it as a
# user does, and reading screenshots. Source it after setting root, exe, out, say and fail.
# Every wait has a time limit; everything started here is stopped on exit.

[[ -x "$exe" ]] || fail "no program at $exe (build the linux preset first)"
# shellcheck source=e2e_typing.sh
source "$root/scripts/e2e_typing.sh"
for tool in Xvfb openbox xdotool xprop xdpyinfo xwininfo import convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

work="$(mktemp -d "${TMPDIR:-/tmp}/tessar-e2e.XXXXXX")"
mkdir -p "$out"
xvfb_pid="" wm_pid="" app_pid=""

stop_pid() {
    local pid="$1"
    [[ -n "$pid" ]] || return 0
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
}
cleanup() {
    stop_pid "$app_pid"
    stop_pid "$wm_pid"
    stop_pid "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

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

start_display() {
    local n
    for n in $(seq 90 150); do
        [[ -e "/tmp/.X$n-lock" || -e "/tmp/.X11-unix/X$n" ]] && continue
        export DISPLAY=":$n"
        Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        if wait_for 10 xdpyinfo; then break; fi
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

# The id of the visible top-level window titled exactly "Tessarine", or nothing.
find_window() { xdotool search --onlyvisible --name '^Tessarine$' 2>/dev/null | head -n 1 || true; }

# Number of colours in a screenshot of the window: a drawn interface has many, an empty one few.
colours_of() { import -window "$1" png:- 2>/dev/null | convert png:- -format '%k' info: 2>/dev/null; }

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

geometry() { xdotool getwindowgeometry --shell "$1" | tr '\n' ' '; }

# The window's outer frame, the one the window manager draws around it, as "left top right
# bottom" in screen pixels (xwininfo tells where the inner area really is; xdotool's position
# is off by the frame under openbox).
outer_frame() {
    local x y w h left right top bottom
    read -r x y w h <<<"$(xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }')"
    read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    printf '%d %d %d %d\n' $((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))
}

# Whether a screenshot is mostly dark (mean brightness below one half).
is_dark() { convert "$1" -colorspace Gray -format '%[fx:mean < 0.5 ? 1 : 0]' info: | grep -qx 1; }

settings_file() { printf '%s/Brisvane/Tessarine/tessar.ini' "$1"; }

check_settings() {
    local file="$1" expected="$2"
    [[ -f "$file" ]] || fail "no settings file at $file"
    local actual
    actual="$(cat "$file")"
    if [[ "$actual" != "$expected" ]]; then
        printf 'expected:\n%s\nwritten:\n%s\n' "$expected" "$actual" >&2
        fail "settings file $file is not as expected"
    fi
}

# Starts the program with the given settings folder and extra environment; sets app_pid,
# start_time and window.
launch() {
    local appdata="$1"; shift
    start_time="$(now)"
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 APPDATA="$appdata" "$@" "$exe" \
        </dev/null >"$work/app.log" 2>&1 &
    app_pid=$!
    window=""
    local deadline=$(( $(date +%s) + 20 ))
    while [[ -z "$window" ]]; do
        kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; fail "the program ended before its window appeared"; }
        (( $(date +%s) < deadline )) || fail "no window \"Tessarine\" within 20 s"
        window="$(find_window)"
        [[ -n "$window" ]] || sleep 0.01
    done
}

# Presses a key in the program's window and waits up to 15 s for the program to end; its exit
# status in $status.
press_and_wait_for_exit() {
    local key="$1"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$key"
    local deadline=$(( $(date +%s) + 15 ))
    while kill -0 "$app_pid" 2>/dev/null; do
        (( $(date +%s) < deadline )) || fail "the program did not end within 15 s of $key"
        sleep 0.05
    done
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
}

# Closes the window as a user does: Alt+F4, which the window manager turns into WM_DELETE_WINDOW.
close_like_a_user() { press_and_wait_for_exit alt+F4; }

