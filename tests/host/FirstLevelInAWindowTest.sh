#!/usr/bin/env bash
# A new player in a real window on a virtual X display, with a real pointer and keyboard: accepts the terms,
# goes from the main menu through the first chapter and its map into level 1, reads its goals and its hint,
# wins it with mouse swipes, sees the stars, returns to the map and quits with the back key, one screen a
# press. A second start over the same data folder must show the stars kept and level 2 open.
# The board's cells come from the game's debug log (--verbose), which names each cell's fruit after a move.
# Usage: FirstLevelInAWindowTest.sh PATH/TO/tumblegrove [FOLDER-TO-KEEP-THE-SCREENSHOTS-IN]
set -u
program=$1
keep=${2:-}
shotPrefix=play
source "$(dirname "${BASH_SOURCE[0]}")/WindowHarness.sh"
need_tools Xvfb xdotool import convert jq

assets="$(dirname "$program")/assets"
if [ ! -f "$assets/manifest.json" ]; then
    echo "skipped: the game's assets are not baked beside it"
    exit 77
fi

# Level 1 asks for a hint. Until its picture is drawn, the game runs beside a copy of its assets that lends
# it a plain card under that name, so that the dialog is seen and closed all the same.
hintPicture="hints/hint1"
standIn=0
if ! jq -e --arg n "$hintPicture" '.pictures[$n]' "$assets/manifest.json" >/dev/null; then
    mkdir -p "$work/bin/assets"
    for entry in "$assets"/*; do
        [ "$(basename "$entry")" = manifest.json ] || ln -s "$(realpath "$entry")" "$work/bin/assets/"
    done
    jq --arg n "$hintPicture" '.pictures[$n] = .pictures["ui/panel-cream"]' "$assets/manifest.json" \
        >"$work/bin/assets/manifest.json"
    cp "$program" "$work/bin/"
    program="$work/bin/$(basename "$program")"
    assets="$work/bin/assets"
    standIn=1
fi
read -r hintWidth hintHeight < <(jq -r --arg n "$hintPicture" \
    '.pictures[$n] | "\(.width / .columns) \(.height / .rows)"' "$assets/manifest.json")

start_display
start_game() {
    : >"$log"
    "$program" --data-dir "$work/data" --seed 11 --verbose 2>"$log" &
    game=$!
    wait_for_log "Scene loaded: Loading" 300 || fail "the start-up screen did not load"
    find_window
    xdotool windowfocus --sync "$window" 2>/dev/null
}
# A swipe with the mouse button held, from the logical point ($1, $2) to ($3, $4).
swipe() {
    local x0 y0 x1 y1
    read -r x0 y0 < <(to_window "$1" "$2")
    read -r x1 y1 < <(to_window "$3" "$4")
    xdotool mousemove --window "$window" "$x0" "$y0" sleep 0.05 mousedown 1 sleep 0.1 \
        mousemove --window "$window" "$x1" "$y1" sleep 0.1 mouseup 1
}
back_key() {
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key Escape
}
# The first logical y from $3 to $4 down the column x = $2 of screenshot $1 where a green button shows.
find_green() {
    local y r g b
    for ((y = $3; y <= $4; y += 10)); do
        read -r r g b < <(pixel "$1" "$2" "$y")
        if [ "$g" -gt 150 ] && [ "$r" -lt 150 ] && [ "$b" -lt 120 ]; then
            echo "$y"
            return 0
        fi
    done
    return 1
}
count_of() { grep -c -- "$1" "$log"; }
# Clicks the logical point ($1, $2) until the log has one more line with the text $3, or fails with $4. A screen
# that is still sliding in drops clicks, so each try waits a little for the answer.
press_until() {
    local want
    want=$(($(count_of "$3") + 1))
    for _ in 1 2 3 4 5 6; do
        click "$1" "$2"
        wait_for_log "$3" 15 "$want" && return 0
    done
    fail "$4"
}
# The back key until the log has one more line with the text $1, or fails with $2.
back_until() {
    local want
    want=$(($(count_of "$1") + 1))
    for _ in 1 2 3 4; do
        back_key
        wait_for_log "$1" 15 "$want" && return 0
    done
    fail "$2"
}
# Takes the screenshot $1 until the check "${@:2}" holds, for up to six seconds; whether it held.
shot_until() {
    local name=$1
    shift
    for _ in $(seq 30); do
        screenshot "$name"
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
# Enters the first chapter's map from the main menu.
menu_to_map() {
    press_until 540 865 "Scene loaded: Chapters" "play on the main menu did not open the chapters"
    press_until 290 595 "Scene loaded: LevelMap" "the first chapter did not open its map"
}

# ---- A new player ----
start_game
press_until 540 1095 "Terms accepted" "the terms were not accepted"
wait_for_log "Scene loaded: LevelMenu" 200 || fail "no main menu after the terms"
menu_to_map
press_until 165 430 "Starting level 1" "level 1's slot did not start it"  # slot 1
screenshot map-new
wait_for_log "Scene loaded: LevelGame" 100 || fail "the level did not load"

# The goals drop in; play sends them up, and the hint follows.
play_shown() { play=$(find_green objectives 740 1000 1300); }
shot_until objectives play_shown || fail "no play button on the goals"
# The card's own "Got it!" button, the dialog's one button, sits at (231, 558) of the 480 x 640 card.
hint=$(awk -v w="$hintWidth" -v h="$hintHeight" 'BEGIN {
    bw = 0.6 * 1080; bh = bw * h / w; top = (1920 - 50 - bh) / 2
    printf "%d %d %d\n", (1080 - bw) / 2 + 0.5 * bw, top + 0.4 * bh, top + 558 / 640 * bh }')
read -r hintX hintMiddle hintClose <<<"$hint"
# The play button takes its press once the board has landed; then the board goes up and the hint shows its
# card, with its green button on its lower edge (a stand-in card is plain cream).
hint_shown() {
    local r g b
    if [ "$standIn" -eq 1 ]; then
        read -r r g b < <(pixel hint "$hintX" "$hintMiddle")
        [ "$r" -gt 200 ] && [ "$g" -gt 190 ] && [ "$b" -gt 150 ]
        return
    fi
    read -r r g b < <(pixel hint $((hintX - 100)) "$hintClose")
    [ "$g" -gt 150 ] && [ "$r" -lt 150 ] && [ "$b" -lt 120 ]
}
for _ in 1 2 3 4 5 6; do
    click 740 $((play + 40))
    shot_until hint hint_shown && break
done
grep -q "Board settled" "$log" && fail "the board was built while the hint was open"
hint_shown || fail "no hint picture on screen"
sleep 0.5
press_until "$hintX" "$hintClose" "Board settled" "the board was not built after the hint closed"

# Win with the mouse: after each settle, swipe the first pair that lines up three of a kind.
solve() {
    awk '{
        line = $0
        sub(/.*cell 0,0 at /, "", line); split(line, a, /[ ,:]+/)
        ox = a[1]; oy = a[2]; sx = a[4]; sy = a[5]
        sub(/.*: /, "", $0); rows = split($0, r, "/")
        for (i = 1; i <= rows; ++i) {
            columns = split(r[i], c, ",")
            for (j = 1; j <= columns; ++j) cell[rows - i, j - 1] = c[j]
        }
        for (y = 0; y < rows; ++y) for (x = 0; x < columns; ++x) {
            for (d = 0; d < 2; ++d) {
                x2 = x + (d == 0); y2 = y + (d == 1)
                if (x2 >= columns || y2 >= rows || cell[y, x] == "-" || cell[y2, x2] == "-") continue
                if (cell[y, x] == cell[y2, x2]) continue
                t = cell[y, x]; cell[y, x] = cell[y2, x2]; cell[y2, x2] = t
                found = lines(x, y) || lines(x2, y2)
                t = cell[y, x]; cell[y, x] = cell[y2, x2]; cell[y2, x2] = t
                if (found) {
                    printf "%d %d %d %d\n", ox + x * sx, oy + y * sy, ox + x2 * sx, oy + y2 * sy
                    exit
                }
            }
        }
        exit 1
    }
    function run(x, y, dx, dy,    n, k) {
        n = 1
        for (k = 1; same(x, y, x + k * dx, y + k * dy); ++k) ++n
        for (k = 1; same(x, y, x - k * dx, y - k * dy); ++k) ++n
        return n
    }
    function same(x, y, x2, y2) {
        return x2 >= 0 && y2 >= 0 && x2 < columns && y2 < rows && cell[y2, x2] == cell[y, x]
    }
    function lines(x, y) { return run(x, y, 1, 0) >= 3 || run(x, y, 0, 1) >= 3 }'
}
moves=0
while ! grep -q "Level 1 won" "$log"; do
    [ "$moves" -lt 60 ] || fail "level 1 was not won in 60 swipes"
    settles=$(grep -c "Board settled" "$log")
    sleep 0.3
    if move=$(grep "Board settled" "$log" | tail -n 1 | solve); then
        # shellcheck disable=SC2086
        swipe $move
        moves=$((moves + 1))
    fi
    # The next settle, or the win once the target score is reached.
    for _ in $(seq 100); do
        [ "$(grep -c "Board settled" "$log")" -gt "$settles" ] && break
        grep -q "Level 1 won" "$log" && break
        sleep 0.1
    done
    if [ "$(grep -c "Board settled" "$log")" -eq "$settles" ]; then
        # No settle after the swipe: the level is ending (its sweep and count-up take a while), or the swipe
        # came while pieces still moved and was no move; then the next round tries again.
        wait_for_log "Level 1 won" 300 && break
    fi
done
stars=$(grep -o "Level 1 won with [0-9]* stars" "$log" | grep -o "[0-9]* stars" | grep -o "[0-9]*")
[ "${stars:-0}" -ge 1 ] || fail "level 1 won with no stars"
continue_shown() { cont=$(find_green won 540 900 1900); }
shot_until won continue_shown || fail "no continue button under the stars"
press_until 540 $((cont + 30)) "Scene loaded: LevelMap" "continue did not return to the map"
sleep 1
screenshot map-after

# One back press a screen: the map goes to the chapters and no further, the chapters to the menu, and the
# menu quits.
back_until "Scene loaded: Chapters" "back on the map did not open the chapters"
sleep 1.5
[ "$(count_of "Scene loaded: LevelMenu")" -eq 1 ] || fail "one back press went past the chapters"
back_until "Scene loaded: LevelMenu" "back on the chapters did not open the main menu"
for _ in 1 2 3 4; do
    back_key
    for _ in $(seq 30); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null || break
done
kill -0 "$game" 2>/dev/null && fail "back on the main menu did not quit"
wait "$game"
status=$?
game=""
[ "$status" -eq 0 ] || fail "quitting from the menu exited with $status"
grep -q "Quitting from the main menu" "$log" || fail "no quit in the log"

# ---- The same player again ----
start_game
wait_for_log "Scene loaded: LevelMenu" 200 || fail "the second start did not reach the main menu"
grep -q "Terms accepted" "$log" && fail "the terms were asked again"
menu_to_map
# Slot 1 now wears its stars, gold under its face; slot 2 is open, a coloured face where slot 3 is still a
# grey lock.
saturation() { awk -v r="$1" -v g="$2" -v b="$3" 'BEGIN {
    hi = r > g ? (r > b ? r : b) : (g > b ? g : b); lo = r < g ? (r < b ? r : b) : (g < b ? g : b); print hi - lo }'; }
gold=0
map_shows_progress() {
    local r g b x
    gold=0
    for x in 110 165 220; do
        read -r r g b < <(pixel map-again "$x" 534)
        [ "$r" -gt 200 ] && [ "$g" -gt 140 ] && [ "$b" -lt 120 ] && gold=$((gold + 1))
    done
    [ "$gold" -eq "$stars" ] || return 1
    read -r r g b < <(pixel map-again 355 430)
    [ "$(saturation "$r" "$g" "$b")" -gt 80 ] || return 1
    read -r r g b < <(pixel map-again 605 430)
    [ "$(saturation "$r" "$g" "$b")" -lt 60 ]
}
shot_until map-again map_shows_progress ||
    fail "after the restart the map does not show level 1 with $stars stars ($gold seen), level 2 open and 3 locked"
press_until 415 430 "Starting level 2" "level 2 is not open after the restart"  # slot 2
kill -TERM "$game"
wait "$game"
game=""
echo "passed: level 1 won in $moves swipes with $stars stars; after a restart its stars are kept and level 2 opens"
