#!/usr/bin/env bash
# Starts the game in a window on a virtual X display, clicks the start-up screen's accept button with a real
# pointer click, and checks the log, the picture and a clean quit on SIGTERM. Also: a second copy on the same
# data folder and a start with no display are refused with a message and a failing exit code.
# Usage: WindowClickTest.sh PATH/TO/tumblegrove [FOLDER-TO-KEEP-THE-SCREENSHOT-IN]
set -u
program=$1
keep=${2:-}
for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

# In a sanitizer build the desktop's own libraries (D-Bus, the GL and sound drivers, unloaded at exit) leave
# memory behind that is not the game's; the unit tests check the game's own allocations.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
xvfb=""
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    echo "--- game log"
    cat "$work/game.log" 2>/dev/null
    exit 1
}
# Waits up to $2 tenths of a second for the text $1 in the game's log.
wait_for_log() {
    for _ in $(seq "$2"); do
        grep -q "$1" "$work/game.log" && return 0
        sleep 0.1
    done
    return 1
}

# Without baked assets beside the program, run a copy beside a small stand-in folder.
if [ ! -f "$(dirname "$program")/assets/manifest.json" ]; then
    mkdir -p "$work/bin/assets/fonts"
    cp "$program" "$work/bin/"
    program="$work/bin/$(basename "$program")"
    cp /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf "$work/bin/assets/fonts/Display.ttf"
    cp /usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf "$work/bin/assets/fonts/Body.ttf"
    echo '{"pages": [], "pageSizes": [], "pictures": {}, "clips": {},
           "fonts": {"display": "fonts/Display.ttf", "body": "fonts/Body.ttf"}}' >"$work/bin/assets/manifest.json"
fi

# No display at all: one message, a failing exit.
if env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --data-dir "$work/nodisplay" 2>"$work/nodisplay.log"; then
    fail "started with no display"
fi
grep -q "Cannot start" "$work/nodisplay.log" || fail "no message without a display: $(cat "$work/nodisplay.log")"
[ "$(grep -cv ' info ' "$work/nodisplay.log")" -eq 1 ] || fail "more than one message: $(cat "$work/nodisplay.log")"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER

"$program" --data-dir "$work/data" 2>"$work/game.log" &
game=$!
wait_for_log "Scene loaded: Loading" 200 || fail "the start-up screen did not load"
window=$(xdotool search --sync --onlyvisible --name '^Tumblegrove$' | head -n 1)
[ -n "$window" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$window")"

# Window pixels of a logical point, through the letterbox.
to_window() {
    awk -v w="$WIDTH" -v h="$HEIGHT" -v lx="$1" -v ly="$2" 'BEGIN {
        s = w / 1080 < h / 1920 ? w / 1080 : h / 1920
        printf "%d %d\n", (w - 1080 * s) / 2 + lx * s, (h - 1920 * s) / 2 + ly * s }'
}
screenshot() {
    import -window root "$work/$1.png" || fail "no screenshot"
    [ -n "$keep" ] && cp "$work/$1.png" "$keep/window-$1.png"
}
# The colour of a logical point on the last screenshot $1, as "r g b" from 0 to 255.
pixel() {
    local wx wy
    read -r wx wy < <(to_window "$2" "$3")
    convert "$work/$1.png" -format \
        "%[fx:int(255*p{$((X + wx)),$((Y + wy))}.r)] %[fx:int(255*p{$((X + wx)),$((Y + wy))}.g)] %[fx:int(255*p{$((X + wx)),$((Y + wy))}.b)]" info:
}

# Logical points: the accept button's centre and its green body left of the label, and the cream card.
button="540 1095"
buttonBody="380 1120"
card="200 980"

# Pictures are decoded when first drawn, slowly in a sanitizer build: the screen is read once drawn.
wait_for_log "First picture" 200 || fail "nothing was drawn"
sleep 0.5
screenshot before
read -r r g b < <(pixel before $buttonBody)
[ "$g" -gt 150 ] && [ "$r" -lt 150 ] || fail "the button is not green on screen ($r $g $b)"
read -r r g b < <(pixel before $card)
[ "$r" -gt 200 ] && [ "$g" -gt 200 ] || fail "the panel is not cream on screen ($r $g $b)"

read -r x y < <(to_window $button)
xdotool mousemove --window "$window" "$x" "$y" click 1
wait_for_log "Terms accepted" 100 || fail "the click on the button was not seen"

# Accepting puts the panel away: the wall shows where the card was.
sleep 0.3
screenshot after
read -r r g b < <(pixel after $card)
[ "$r" -lt 200 ] || fail "the panel is still on screen after accepting ($r $g $b)"

# A second copy on the same data folder is refused while the first runs.
if "$program" --data-dir "$work/data" 2>"$work/second.log"; then fail "a second copy started"; fi
grep -q "already running" "$work/second.log" || fail "no message for the second copy: $(cat "$work/second.log")"

kill -TERM "$game"
wait "$game"
status=$?
game=""
[ "$status" -eq 0 ] || fail "SIGTERM did not quit cleanly (exit $status)"
grep -q "Quit" "$work/game.log" || fail "no quit in the log"
[ -s "$work/data/prefs.json" ] || fail "the preferences were not saved on quitting"
echo "passed: window at ${WIDTH}x${HEIGHT}, click at $x,$y accepted, clean quit"
