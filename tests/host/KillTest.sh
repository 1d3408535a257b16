#!/usr/bin/env bash
# The real program is killed around its saves, over and over, and started on damaged preference files and on a
# full disk: every next start must find the progress it had, and the play time never runs backwards.
# KILLS sets how many kills (default 15; the long form is KILLS=200).
# Usage: KillTest.sh PATH/TO/tumblegrove
set -uo pipefail
game=$1
kills=${KILLS:-15}
command -v python3 >/dev/null || exit 77
work=$(mktemp -d)
data=$work/data
trap 'pkill -KILL -f -- "--data-dir $data" 2>/dev/null; umount "$data" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Under the sanitizers the GL driver leaves memory behind at exit that is not the game's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

fail() {
    echo "FAILED: $*" >&2
    [ -f "$work/game.log" ] && tail -n 20 "$work/game.log" >&2
    exit 1
}

# A player at level 12 with eleven results, seven rubies and some play time.
seed() {
    python3 - "$1" <<'EOF'
import json, sys
prefs = {"TermsAccepted": "yes", "levels": 12, "ruby": 7, "game-play-duration": 100}
for level in range(1, 12):
    prefs[f"level-{level}"] = f"{level},{1000 + level},60,{1 + level % 3}"
with open(sys.argv[1], "w") as f:
    json.dump(prefs, f)
EOF
}

# Prints the play time that the next start will load, or fails when the progress is not all there.
progress() {
    python3 - "$data" <<'EOF'
import json, os, sys
folder = sys.argv[1]
def load(name):
    try:
        with open(os.path.join(folder, name)) as f:
            value = json.load(f)
        return value if isinstance(value, dict) else None
    except (OSError, ValueError):
        return None
prefs = load("prefs.json") or load("prefs.last-good.json")
if prefs is None:
    sys.exit("neither prefs.json nor its last good copy loads")
expected = {"TermsAccepted": "yes", "levels": 12, "ruby": 7}
expected.update({f"level-{l}": f"{l},{1000 + l},60,{1 + l % 3}" for l in range(1, 12)})
for key, value in expected.items():
    if prefs.get(key) != value:
        sys.exit(f"{key} is {prefs.get(key)!r}, not {value!r}")
print(prefs.get("game-play-duration", 0))
EOF
}

start() {
    "$game" --data-dir "$data" >"$work/game.log" 2>&1 &
    pid=$!
}

mkdir -p "$data"
seed "$data/prefs.json"
last=$(progress) || fail "the seeded progress does not read"
for ((i = 1; i <= kills; i++)); do
    start
    # Somewhere in start-up, the menu or the quit save: the free-ruby timer saves as it runs.
    sleep "$(python3 -c "import random; print(random.uniform(1.0, 4.0))")"
    if ((i % 3 != 0)); then
        kill -TERM "$pid" 2>/dev/null
        sleep "$(python3 -c "import random; print(random.uniform(0, 0.3))")"
    fi
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    now=$(progress) || fail "after kill $i the progress is lost"
    python3 -c "import sys; sys.exit(0 if $now >= $last else 1)" || fail "after kill $i the play time went back from $last to $now"
    last=$now
done
echo "$kills kills: progress kept, play time $last s"

# A damaged prefs.json beside its last good copy: set aside, the copy used, and the next save whole again.
cp "$data/prefs.json" "$data/prefs.last-good.json" 2>/dev/null || seed "$data/prefs.last-good.json"
printf '{"levels": 12, "ruby": ' >"$data/prefs.json"
start
sleep 2
kill -TERM "$pid"
wait "$pid" || fail "the game did not quit cleanly over a damaged file"
ls "$data"/prefs.damaged-*.json >/dev/null 2>&1 || fail "the damaged file was not set aside"
python3 -c "import json,sys; json.load(open(sys.argv[1]))" "$data/prefs.json" || fail "prefs.json is not whole after a save"
progress >/dev/null || fail "the progress is lost after a damaged file"
echo "damaged file: set aside, progress kept"

# A full disk, where a small file system can be mounted: the saves fail, the old progress stays.
rm -rf "$data" && mkdir -p "$data"
if mount -t tmpfs -o size=256k tmpfs "$data" 2>/dev/null; then
    seed "$data/prefs.json"
    start
    sleep 2
    # Full once the game runs, so that its quit save is the write that fails.
    dd if=/dev/zero of="$data/filler" bs=4k 2>/dev/null
    sleep 1
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    progress >/dev/null || fail "the progress is lost on a full disk"
    ((status == 0 || status == 1)) || fail "the game ended with $status on a full disk"
    umount "$data"
    echo "full disk: progress kept (exit $status)"
else
    echo "full disk: skipped (no tmpfs can be mounted here)"
fi
echo "passed"
