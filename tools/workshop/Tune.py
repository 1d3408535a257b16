#!/usr/bin/env python3
"""Eases or tightens drafted levels from how often the casual player won them.

    autoplay --levels A-B --seeds 5 --player casual --jobs 4 > runs.jsonl
    tools/workshop/Tune.py levels/level-definitions.tsv runs.jsonl [--targets]

Each level has a floor: 80% for levels 1 to 20, 60% for a level that brings in an element, 10% for the rest.
A level that does not clear its floor by a margin gets more moves (or a minute more) and, when it is won
under 10% of the time, asks one vegetable fewer (keeping two) and loses half of the cells of its most
numerous obstacle, a mirrored pair at a time; at least one pair of every kind stays, so what the board
teaches or brings back is still there. A level won far more often than its chapter aims at (65%, 50%,
40%, plus 30 points and at most 95%) gets an eighth of its moves (at least three) or a minute fewer, and
one won fifteen points above the aim two moves fewer, unless it is a breather: one of the first twenty, a
hint level, the level after one, or the level after a hard one. Then each chapter's mean move limit is
brought back near its aim a move at a time, taking from the levels won most often. The fixed rows are never
touched, and a hint board only ever loses a second copy of what it teaches. Run the workshop afterwards: it
has the last word on every rule.

With --targets it sets the target scores instead: each level's target puts the median score of its wins at
1.5, 2.1 or 2.9 times the target, the levels taking turns, so that over a chapter one, two and three stars
all come up; the targets of the tuned levels are then scaled together to keep the chapter's mean where it
was.
"""

import argparse
import json
import collections

FIXED = {0, 1, 2, 3, 63, 100, 107, 161, 401, 461, 470, 541, 640}
# Codes that stand for a puzzle piece, a fan or its switch: moving them would break the board's idea.
KEEP = set(range(30, 40)) | {41, 42, 43}


def winning_scores(path):
    scores = collections.defaultdict(list)
    for line in open(path):
        try:
            run = json.loads(line)
        except ValueError:
            continue
        if run['outcome'] == 'won':
            scores[run['level']].append(run['score'])
    return scores


SPREAD = (1.5, 2.1, 2.9)  # the median winning score over the target, by turns


def retarget(rows, scores):
    chapters = [(1, 160, 1400, 42000), (161, 400, 1500, 55000), (401, 640, 4000, 73000)]
    for first, last, low, high in chapters:
        chapter = [f for f in rows if first <= int(f[0]) <= last]
        tuned = [f for f in chapter if int(f[0]) not in FIXED and scores.get(int(f[0]))]
        if not tuned:
            continue
        before = sum(int(f[3]) for f in chapter)
        wanted = {}
        for f in tuned:
            s = sorted(scores[int(f[0])])
            # Levels take turns at being mean, fair and generous with stars, so that over a chapter each of
            # one, two and three stars is a real share of the wins.
            wanted[f[0]] = s[len(s) // 2] / SPREAD[int(f[0]) % len(SPREAD)]
        # Keep the chapter's sum of targets: scale the new ones to what the old ones added up to.
        old = sum(int(f[3]) for f in tuned)
        scale = old / sum(wanted.values())
        for f in tuned:
            f[3] = str(int(max(low, min(high, round(wanted[f[0]] * scale / 500) * 500))))
        after = sum(int(f[3]) for f in chapter)
        print(f'chapter {first}-{last}: target sum {before} -> {after}')


def rates(path):
    runs = collections.defaultdict(list)
    for line in open(path):
        try:
            run = json.loads(line)
        except ValueError:
            continue
        runs[run['level']].append(run['outcome'] == 'won')
    return {n: sum(v) / len(v) for n, v in runs.items()}


# Creatures that breed goals (webs, pumpkins, ghosts, coral) or that only a juice or a jug can hurt: one of
# them weighs more on a board than a whole wall of glass.
HARD = [57, 61, 62, 60, 66, 63, 68, 59, 56, 65]


def single(grid):
    """Leaves one of the board's hardest creature, in the middle column where there is room: True if it did."""
    C = len(grid[0])
    for code in HARD:
        spots = [(c, r) for r, row in enumerate(grid) for c, v in enumerate(row) if v == code]
        if len(spots) < 2:
            continue
        c, r = spots[0]
        for (cc, rr) in spots:
            grid[rr][cc] = 1
        middle = C // 2
        grid[r][middle if grid[r][middle] == 1 else c] = code
        return True
    return False


def thin(grid):
    if single(grid):
        return True
    C = len(grid[0])
    counts = collections.Counter(v for row in grid for v in row if v > 1 and v not in KEEP)
    if not counts:
        return False
    code, count = counts.most_common(1)[0]
    if count <= 2:
        return False
    pairs = sorted({(min(c, C - 1 - c), r) for r, row in enumerate(grid) for c, v in enumerate(row) if v == code},
                   key=lambda p: (p[1], p[0]))
    for (c, r) in pairs[1::2]:
        for cc in {c, C - 1 - c}:
            if grid[r][cc] == code:
                grid[r][cc] = 1
    return True


# Each chapter: its levels, the mean move limit it keeps, the win rate it aims at, and its ranges of moves and seconds.
CHAPTERS = [(1, 160, 38, 0.65, (8, 84), (60, 300)), (161, 400, 40, 0.50, (9, 82), (60, 360)),
            (401, 640, 51, 0.40, (20, 85), (120, 600))]
MARGIN = 0.15  # a short run's rate is coarse: ease until the floor is cleared by this much


def floor(n, hint):
    return 0.8 if n <= 20 else 0.6 if hint else 0.1


def tune(rows, won):
    """Eases what falls short of its band and tightens what is won every time, then brings each chapter's mean
    move limit back within its tolerance by a move at a time on the levels with the most room."""
    byNumber = {int(f[0]): f for f in rows}
    for first, last, aim, rateAim, (fewest, most), (shortest, longest) in CHAPTERS:
        movesOf = lambda: [int(byNumber[n][4]) for n in range(first, last + 1) if int(byNumber[n][4]) != -1]
        free = [n for n in range(first, last + 1) if n not in FIXED and n in won]
        protected = set()
        for n in free:
            f, r = byNumber[n], won[n]
            hint = f[13] == '1'
            moves, seconds = int(f[4]), int(f[5])
            # The first levels, a new element, the level after it and the level after a hard one are left easy: the
            # saw-tooth.
            after = byNumber.get(n - 1)
            breather = n <= 20 or hint or (after is not None and after[13] == '1') or won.get(n - 1, 1) < 0.3
            if r < floor(n, hint) + MARGIN:
                protected.add(n)
                if moves != -1:
                    # The further short of its floor, the more moves: half the shortfall, as a share of the limit.
                    shortfall = floor(n, hint) + MARGIN - r
                    f[4] = str(min(most, moves + max(8 if r == 0 else 5, round(moves * shortfall / 2))))
                else:
                    f[5] = str(min(longest, seconds + 60))
                if r < 0.1 and int(f[8]) > 2:
                    f[8] = str(int(f[8]) - 1)  # one vegetable fewer to bring down
                if r < 0.1:
                    grid = [[int(v) for v in row.split(',')] for row in f[19].split('/')]
                    if single(grid) if hint else thin(grid):
                        f[19] = '/'.join(','.join(str(v) for v in row) for row in grid)
            elif breather:
                protected.add(n)
            elif r >= min(0.95, rateAim + 0.3):
                if moves != -1:
                    f[4] = str(max(fewest, moves - max(3, moves // 8)))
                elif seconds - 60 >= shortest:
                    f[5] = str(seconds - 60)
            elif r >= rateAim + 0.15 and moves != -1:
                f[4] = str(max(fewest, moves - 2))
        # The chapter's mean move limit stays within 4% of its aim (the rule allows 5%).
        room = sorted((n for n in free if n not in protected and int(byNumber[n][4]) != -1), key=lambda n: -won[n])
        for step in range(2000):
            moves = movesOf()
            mean = sum(moves) / len(moves)
            if abs(mean - aim) <= 0.04 * aim or not room:
                break
            down = mean > aim
            n = room[step % len(room)] if down else room[-1 - step % len(room)]
            f = byNumber[n]
            f[4] = str(max(fewest, min(most, int(f[4]) + (-1 if down else 1))))
        moves = movesOf()
        print(f'chapter {first}-{last}: mean move limit {sum(moves) / len(moves):.1f} (aim {aim})')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('levels')
    ap.add_argument('runs')
    ap.add_argument('--targets', action='store_true')
    args = ap.parse_args()
    lines = open(args.levels).read().rstrip('\n').split('\n')
    rows = [line.split('\t') for line in lines[1:]]
    if args.targets:
        retarget(rows, winning_scores(args.runs))
    else:
        tune(rows, rates(args.runs))
    open(args.levels, 'w').write('\n'.join([lines[0]] + ['\t'.join(f) for f in rows]) + '\n')


if __name__ == '__main__':
    main()
