# The lines that the tests driving the game in a window on a virtual X display share. Sourced by a test after
# it has set `program`, `keep` (a folder to keep screenshots in, or empty) and `shotPrefix` (the start of the
# kept screenshots' names). Makes `work`, the test's folder, and `log`, the game's log in it; both go at exit,
# with the game and the display.

# Skips the test (exit 77) unless every named tool is installed.
need_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

# In a sanitizer build the desktop's own libraries (D-Bus, the GL and sound drivers, unloaded at exit) leave
# memory behind that is not the game's; the unit tests check the game's own allocations.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
log="$work/game.log"
xvfb=""
game=""
window=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    echo "--- game log (last 60 lines)"
    tail -n 60 "$log" 2>/dev/null
    if [ -n "$keep" ]; then
        import -window root "$keep/$shotPrefix-failed.png" 2>/dev/null
        cp "$log" "$keep/$shotPrefix-failed.log" 2>/dev/null
    fi
    exit 1
}
# Waits up to $2 tenths of a second for at least $3 (default 1) lines of the log with the text $1.
wait_for_log() {
    local want=${3:-1}
    for _ in $(seq "$2"); do
        [ "$(grep -c -- "$1" "$log" 2>/dev/null)" -ge "$want" ] && return 0
        sleep 0.1
    done
    return 1
}

# Starts the virtual display and points the game at it.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    unset SDL_VIDEODRIVER
}
# Finds the game's window and reads its geometry into X, Y, WIDTH and HEIGHT.
find_window() {
    window=$(xdotool search --sync --onlyvisible --name '^Tumblegrove$' | head -n 1)
    [ -n "$window" ] || fail "no window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
}
# Window pixels of a logical point, through the letterbox.
to_window() {
    awk -v w="$WIDTH" -v h="$HEIGHT" -v lx="$1" -v ly="$2" 'BEGIN {
        s = w / 1080 < h / 1920 ? w / 1080 : h / 1920
        printf "%d %d\n", (w - 1080 * s) / 2 + lx * s, (h - 1920 * s) / 2 + ly * s }'
}
# A pointer click on the logical point ($1, $2).
click() {
    local x y
    read -r x y < <(to_window "$1" "$2")
    xdotool mousemove --window "$window" "$x" "$y" sleep 0.05 click 1
}
# A screenshot of the display as $work/$1.png, kept as $keep/$shotPrefix-$1.png when asked.
screenshot() {
    import -window root "$work/$1.png" || fail "no screenshot"
    [ -n "$keep" ] && cp "$work/$1.png" "$keep/$shotPrefix-$1.png"
}
# The colour of the logical point ($2, $3) on the screenshot $1, as "r g b" from 0 to 255.
pixel() {
    local wx wy
    read -r wx wy < <(to_window "$2" "$3")
    convert "$work/$1.png" -format \
        "%[fx:int(255*p{$((X + wx)),$((Y + wy))}.r)] %[fx:int(255*p{$((X + wx)),$((Y + wy))}.g)] %[fx:int(255*p{$((X + wx)),$((Y + wy))}.b)]" info:
}
