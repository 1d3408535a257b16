#!/usr/bin/env bash
# The figures that need the real window, beside the bare SDL program in the same run: launch to the first
# picture, launch to the main menu with the terms accepted, the play scene's load, and memory: at the first
# level's goals, and playing level 541 (reached through the menu, the chapters and the map with xdotool, then
# 40 random swaps). Then the process's CPU at rest, one core = 100%, over 10 s after 4 s on each screen: the
# terms panel of a first start, the main menu, the chapters, the third chapter's map, and a board of each chapter
# (levels 141, 381 and 621) once its fruit has landed. Runs each a few times under its own X server and prints
# one line a run with the load average, then the medians. WHAT is "all", "launch" (the launch and memory figures
# alone) or "rest" (the CPU at rest alone).
#   tools/bench/window-figures.sh [BIN_DIR] [RUNS] [WHAT]
set -euo pipefail
bin=${1:-build/release/bin}
runs=${2:-5}
what=${3:-all}
display=:$((100 + RANDOM % 400))
work=$(mktemp -d)
Xvfb "$display" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1

now_ms() { date +%s%3N; }
# Milliseconds since midnight of a log line's "HH:MM:SS.mmm".
stamp_ms() { awk -F'[:. ]' '{ print (($1 * 60 + $2) * 60 + $3) * 1000 + $4; exit }'; }
midnight_ms() { echo $(( $1 - $(date -d "$(date +%F) 00:00:00" +%s) * 1000 )); }
rss_mb() { awk '/^VmRSS:/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }
# Waits up to 30 s for a line matching $2 in file $1.
await() { for _ in $(seq 300); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done; return 1; }

# Asks the game to quit and waits until it has.
stop() { kill "$1"; while kill -0 "$1" 2>/dev/null; do sleep 0.1; done; }
# The game with a fresh data folder whose terms are accepted; $1 names the run, the rest are its options.
start_game() {
    local name=$1
    shift
    mkdir -p "$work/$name"
    echo "{\"TermsAccepted\": \"${terms:-yes}\"${prefs:-}}" >"$work/$name/prefs.json"
    "$bin/tumblegrove" --data-dir "$work/$name" --seed 1 "$@" 2>"$work/$name.log" >/dev/null &
    echo $!
}
# The screen point at a fraction $1, $2 of the game window's width and height, as "x y".
at() {
    # shellcheck disable=SC2034  # the geometry eval sets them all
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool search --name Tumblegrove getwindowgeometry --shell)"
    awk -v fx="$1" -v fy="$2" -v x="$X" -v y="$Y" -v w="$WIDTH" -v h="$HEIGHT" \
        'BEGIN { printf "%d %d", x + fx * w, y + fy * h }'
}
click() {
    # shellcheck disable=SC2046  # two words on purpose
    xdotool mousemove $(at "$1" "$2") click 1
}
# Drags from a fraction of the window to a point $3, $4 window pixels away.
drag() {
    local x y
    read -r x y <<<"$(at "$1" "$2")"
    xdotool mousemove "$x" "$y" mousedown 1 mousemove $((x + $3 / 2)) $((y + $4 / 2)) \
        mousemove $((x + $3)) $((y + $4)) mouseup 1
}

# Percent of one core the process $1 spends over 10 s, once it has settled for 4 s.
rest_cpu() {
    sleep 4
    local before after
    before=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    sleep 10
    after=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    awk -v a="$before" -v b="$after" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", (b - a) / hz / 10 * 100 }'
}
load() { cut -d' ' -f1 /proc/loadavg; }
# The board of the first level of a chapter's page: $1 names the run, $2 is the level unlocked (the map opens on
# its page) and $3, $4 where its chapter's card is; a level that first shows what is new on it is given $5 = yes
# to close that too. Prints the CPU at rest, counted from the board's first settle (its debug line), as the
# pieces take a second or more to come in after the goals and longer on a busy machine.
board_at_rest() {
    local game
    game=$(prefs=", \"levels\": $2, \"GhostTownLock\": \"unlock\", \"BlueOceanLock\": \"unlock\"" start_game "$1" \
        --verbose)
    await "$work/$1.log" "Scene loaded: LevelMenu" || { echo "no menu" >&2; exit 1; }
    sleep 1
    click 0.5 0.451
    await "$work/$1.log" "Scene loaded: Chapters" && sleep 1.5
    click "$3" "$4"
    await "$work/$1.log" "Scene loaded: LevelMap" && sleep 1.5
    click 0.151 0.218
    await "$work/$1.log" "Scene loaded: LevelGame" && sleep 1.5
    click 0.682 0.598
    if [ "${5:-}" = yes ]; then
        sleep 1.5
        click 0.488 0.683
    fi
    await "$work/$1.log" "Board settled" || { echo "no settled board" >&2; exit 1; }
    rest_cpu "$game"
    stop "$game"
}

for run in $(seq "$runs"); do
    if [ "$what" != launch ]; then
        game=$(terms=no start_game "terms-$run")
        await "$work/terms-$run.log" "First picture" || { echo "no picture"; cat "$work/terms-$run.log"; exit 1; }
        cpu_terms=$(rest_cpu "$game")
        stop "$game"
        load_rest=$(load)

        game=$(prefs=', "levels": 621, "GhostTownLock": "unlock", "BlueOceanLock": "unlock"' start_game "rest-$run")
        await "$work/rest-$run.log" "Scene loaded: LevelMenu" || { echo "no menu"; cat "$work/rest-$run.log"; exit 1; }
        cpu_menu=$(rest_cpu "$game")
        click 0.5 0.451
        await "$work/rest-$run.log" "Scene loaded: Chapters"
        cpu_chapters=$(rest_cpu "$game")
        click 0.497 0.647
        await "$work/rest-$run.log" "Scene loaded: LevelMap"
        cpu_map=$(rest_cpu "$game")
        stop "$game"
        cpu_141=$(board_at_rest "board141-$run" 141 0.26 0.3)
        cpu_381=$(board_at_rest "board381-$run" 381 0.73 0.3 yes)
        cpu_621=$(board_at_rest "board621-$run" 621 0.497 0.647)
        echo "run $run at rest (% of a core): terms ${cpu_terms} main-menu ${cpu_menu} chapters ${cpu_chapters}" \
            "map ${cpu_map} board-141 ${cpu_141} board-381 ${cpu_381} board-621 ${cpu_621}" \
            "load ${load_rest}-$(load)"
    fi
    [ "$what" != rest ] || continue

    began=$(midnight_ms "$(now_ms)")
    "$bin/bare" "$bin/assets/pages/0.png" 300 2>"$work/bare.log" >"$work/bare.json"
    bare_first=$(( $(grep "First picture" "$work/bare.log" | stamp_ms) - began ))
    bare_frame=$(sed 's/.*"frame_ms": \([0-9.]*\).*/\1/' "$work/bare.json")
    bare_rss=$(sed 's/.*"rss_kb": \([0-9]*\).*/\1/' "$work/bare.json")

    began=$(midnight_ms "$(now_ms)")
    game=$(start_game "menu-$run")
    await "$work/menu-$run.log" "Scene loaded: LevelMenu" || { echo "no menu"; cat "$work/menu-$run.log"; exit 1; }
    stop "$game"
    game_first=$(( $(grep "First picture" "$work/menu-$run.log" | stamp_ms) - began ))
    game_menu=$(( $(grep "Scene loaded: LevelMenu" "$work/menu-$run.log" | stamp_ms) - began ))

    game=$(start_game "level-$run" --scene LevelGame)
    await "$work/level-$run.log" "Scene loaded: LevelGame" || { echo "no level"; cat "$work/level-$run.log"; exit 1; }
    sleep 3
    game_rss=$(rss_mb "$game")
    stop "$game"
    level_load=$(sed -n 's/.*Scene loaded: LevelGame in \([0-9.]*\) ms.*/\1/p' "$work/level-$run.log" | head -1)

    # Level 541 unlocked; Play, the third chapter, the page's first level, and its goals' Play.
    game=$(prefs=', "levels": 541, "GhostTownLock": "unlock", "BlueOceanLock": "unlock"' start_game "busy-$run")
    await "$work/busy-$run.log" "Scene loaded: LevelMenu" || { echo "no menu"; cat "$work/busy-$run.log"; exit 1; }
    sleep 1
    click 0.5 0.451
    await "$work/busy-$run.log" "Scene loaded: Chapters" && sleep 1.5
    click 0.497 0.647
    await "$work/busy-$run.log" "Scene loaded: LevelMap" && sleep 1.5
    click 0.151 0.218
    await "$work/busy-$run.log" "Scene loaded: LevelGame" && sleep 1.5
    click 0.682 0.598
    sleep 4
    RANDOM=$run
    for _ in $(seq 40); do
        step=(100 0 -100 0 0 100 0 -100)
        way=$((RANDOM % 4 * 2))
        drag "0.$((10 + RANDOM % 80))" "0.$((53 + RANDOM % 25))" "${step[$way]}" "${step[$((way + 1))]}"
        sleep 0.4
    done
    busy_rss=$(rss_mb "$game")
    stop "$game"

    echo "run $run: first-bare ${bare_first} first-game ${game_first} menu ${game_menu} level-load ${level_load}" \
        "bare-frame ${bare_frame} rss-bare $((bare_rss / 1024)) rss-game ${game_rss} rss-541 ${busy_rss} load $(load)"
done | tee "$work/runs.txt"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
field() { sed -n "s/.* $1 \([0-9.]*\).*/\1/p" "$work/runs.txt" | median; }
if [ "$what" != launch ]; then
    echo "median at rest (% of a core): terms $(field terms) main-menu $(field main-menu) chapters $(field chapters)" \
        "map $(field map) board-141 $(field board-141) board-381 $(field board-381) board-621 $(field board-621)"
fi
[ "$what" != rest ] || exit 0
echo "median (ms, MB): first-bare $(field first-bare) first-game $(field first-game) menu $(field menu)" \
    "level-load $(field level-load) rss-bare $(field rss-bare) rss-game $(field rss-game) rss-541 $(field rss-541)"
