# shellcheck shell=bash
# A desktop of its own for one test: a virtual screen, a window manager, a home folder, and the means to drive
# "$program" there. Nothing waits for a length of time; everything waits for a log line, a window or a pixel.

readonly patience=90 # Seconds. Only a failing test waits this long.

work=$(realpath "$(mktemp -d)")
desktop_pids=()
pid=

export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8 MAGICK_THREAD_LIMIT=1
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
unset DISPLAY WAYLAND_DISPLAY XDG_CONFIG_HOME XDG_SESSION_TYPE "${!QT_@}"
mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
touch "$work/log" "$work/errors"

# Neither the font configuration nor the toolkit's connection to the message bus is ever freed.
printf 'leak:%s\n' libfontconfig libdbus-1 >"$work/leaks"
export LSAN_OPTIONS=suppressions=$work/leaks:print_suppressions=0
export ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1

clean_up() {
    [[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true
    ((${#desktop_pids[@]} == 0)) || kill "${desktop_pids[@]}" 2>/dev/null || true
    wait
    rm -rf "$work"
}
trap clean_up EXIT

fail() {
    printf '%s\n' "FAILED: $*" "--- log" "$(<"$work/log")" "--- standard error" "$(<"$work/errors")"
    if [[ -f $work/Xvfb_screen0 ]]; then
        convert "xwd:$work/Xvfb_screen0" "$failure_picture" && echo "--- the screen is in $failure_picture"
    fi
    exit 1
} >&2

# await COMMAND...: until it succeeds.
await() {
    local deadline=$((SECONDS + patience))
    until "$@"; do
        ((SECONDS < deadline)) || fail "waited in vain for: $*"
        sleep 0.05
    done
}

not() { ! "$@"; }

start_desktop() {
    # Without -r, a key whose release comes late on a busy machine would repeat.
    Xvfb -r -displayfd 3 -screen 0 1360x900x24 -fbdir "$work" -nolisten tcp -noreset 3>"$work/display" &>/dev/null &
    desktop_pids+=($!)
    await grep -qs . "$work/display"
    DISPLAY=:$(<"$work/display")
    export DISPLAY
    openbox --sm-disable --startup "touch $work/managed" &>/dev/null &
    desktop_pids+=($!)
    await test -e "$work/managed"
}

# The program

has_ended() { ! kill -0 "$pid" 2>/dev/null; }

has_focus() { [[ $(xdotool getwindowfocus getwindowname 2>/dev/null) == *"$1" ]]; }

# start ARGUMENT...: returns once its window has the keyboard.
start() {
    xdotool mousemove 0 0
    : >"$work/log"
    lines_seen=0
    "$program" --log-events "$@" >"$work/log" 2>"$work/errors" &
    pid=$!
    await has_focus "Media Browser"
}

# ends_well [TEXT]: with the status 0, and nothing but that text on standard error.
ends_well() {
    await has_ended
    wait "$pid" || fail "it ended with the status $?"
    pid=
    [[ $(<"$work/errors") == "${1:-}" ]] || fail "it did not write '${1:-}' to standard error"
}

has_logged() {
    local offset
    offset=$(tail -n "+$((lines_seen + 1))" "$work/log" | LC_ALL=C grep -anxF -m 1 -- "$1" | cut -d: -f1) || true
    [[ $offset ]] && lines_seen=$((lines_seen + offset))
}

# logs LINE...: in this order, after those that were awaited before.
logs() {
    local line
    for line; do await has_logged "$line"; done
}

# The screen

# shows COLOUR [AREA]: whether there is a patch of it; if so, left, top, width and height are its bounds.
shows() {
    local bounds
    bounds=$(convert "xwd:$work/Xvfb_screen0" -crop "${2:-100%}" -background black -flatten -scale 25% -fuzz 8% \
        -fill black +opaque "$1" -fill white -opaque "$1" -format %@ info: 2>/dev/null)
    IFS=x+ read -r width height left top <<<"$bounds"
    width=$((width * 4)) height=$((height * 4)) left=$((left * 4)) top=$((top * 4))
    ((width > 40 && height > 20))
}

# pixel X Y: prints its colour.
pixel() { convert "xwd:$work/Xvfb_screen0" -format "%[hex:p{$1,$2}]" info:; }

# point_at COLOUR [PERCENT]: that far across its patch; by default the middle.
point_at() {
    await shows "$1"
    xdotool mousemove $((left + width * ${2:-50} / 100)) $((top + height / 2))
}

# Sets window_left and window_top to the corner of the program's window.
locate_window() {
    read -r window_left window_top < <(xwininfo -id "$(xdotool getwindowfocus)" |
        awk '/Absolute upper-left/ { printf "%s ", $NF } END { print "" }')
}

# Whether a menu is up: it is the program's only window that the window manager doesn't frame.
has_popup() {
    [[ $(xwininfo -root -children | awk '/\("mediabrowser"/ { print $1 }' | xargs -rn1 xwininfo -id) == *IsViewable* ]]
} 2>/dev/null
