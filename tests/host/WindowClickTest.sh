#!/usr/bin/env bash
# Starts the game in a window on a virtual X display, clicks the start-up screen's accept button with a real
# pointer click, and checks the log (the graphics memory the driver tells among it), the picture and a clean
# quit on SIGTERM. Also: a second copy on the same data folder and a start with no display are refused with a
# message and a failing exit code.
# Usage: WindowClickTest.sh PATH/TO/tumblegrove [FOLDER-TO-KEEP-THE-SCREENSHOT-IN]
set -u
program=$1
keep=${2:-}
shotPrefix=window
source "$(dirname "${BASH_SOURCE[0]}")/WindowHarness.sh"
need_tools Xvfb xdotool import convert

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

start_display
"$program" --data-dir "$work/data" 2>"$log" &
game=$!
wait_for_log "Scene loaded: Loading" 200 || fail "the start-up screen did not load"
find_window
# The display's GLX is Mesa's, whose driver tells its video memory.
grep -Eq "Graphics device .+, [1-9][0-9]* MB" "$log" || fail "the driver's graphics memory was not read: $(grep Graphics "$log")"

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
click $button
wait_for_log "Terms accepted" 100 || fail "the click on the button was not seen"

# Accepting puts the panel away: the wall shows where the card was.
sleep 0.3
screenshot after
read -r r g b < <(pixel after $card)
[ "$r" -lt 200 ] || fail "the panel is still on screen after accepting ($r $g $b)"

# A smaller window is drawn whole at its new size, not only where something moves: on the main menu at rest
# the meadow under the buttons and the sky over the logo are not left black.
wait_for_log "Scene loaded: LevelMenu" 200 || fail "the main menu did not load"
sleep 2
xdotool windowsize "$window" $((WIDTH * 2 / 3)) $((HEIGHT * 2 / 3))
sleep 0.6
find_window
screenshot resized
for point in "540 1800" "100 150" "980 1000"; do
    read -r r g b < <(pixel resized $point)
    [ $((r + g + b)) -gt 60 ] || fail "the resized window is black at $point ($r $g $b)"
done

# A second copy on the same data folder is refused while the first runs.
if "$program" --data-dir "$work/data" 2>"$work/second.log"; then fail "a second copy started"; fi
grep -q "already running" "$work/second.log" || fail "no message for the second copy: $(cat "$work/second.log")"

kill -TERM "$game"
wait "$game"
status=$?
game=""
[ "$status" -eq 0 ] || fail "SIGTERM did not quit cleanly (exit $status)"
grep -q "Quit" "$log" || fail "no quit in the log"
[ -s "$work/data/prefs.json" ] || fail "the preferences were not saved on quitting"
echo "passed: window at ${WIDTH}x${HEIGHT}, click at $x,$y accepted, clean quit"
