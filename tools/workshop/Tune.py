#!/usr/bin/env python3
"""Eases or tightens drafted levels from how often the casual player won them.

    autoplay --levels A-B --seeds 5 --player casual --jobs 4 > runs.jsonl
    tools/workshop/Tune.py levels/level-definitions.tsv runs.jsonl [--ease-below 0.2] [--tighten-above 0.9]

A level won too seldom gets more moves (or a minute more) and, when it was never won, loses half of the
cells of its most numerous obstacle, a mirrored pair at a time; at least one pair of every kind stays, so
what the board teaches or brings back is still there. A level won every time gets a few moves fewer. The
fixed rows are never touched, and a hint board only ever loses a second copy of what it teaches. Run
the workshop afterwards: it has the last word on every rule, and the chapter's means may need a nudge.

With --targets it sets the target scores instead: each level's target puts the median score of its wins at
1.6 times the target, in the two-star band, so that one, two and three stars all come up; the targets of
the tuned levels are then scaled together to keep the chapter's mean where it was.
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


def retarget(rows, scores):
    chapters = [(161, 400, 1500, 55000), (401, 640, 4000, 73000)]
    for first, last, low, high in chapters:
        chapter = [f for f in rows if first <= int(f[0]) <= last]
        tuned = [f for f in chapter if int(f[0]) not in FIXED and scores.get(int(f[0]))]
        if not tuned:
            continue
        before = sum(int(f[3]) for f in chapter)
        wanted = {}
        for f in tuned:
            s = sorted(scores[int(f[0])])
            wanted[f[0]] = s[len(s) // 2] / 1.6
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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('levels')
    ap.add_argument('runs')
    ap.add_argument('--ease-below', type=float, default=0.2)
    ap.add_argument('--tighten-above', type=float, default=0.95)
    ap.add_argument('--targets', action='store_true')
    args = ap.parse_args()
    if args.targets:
        lines = open(args.levels).read().rstrip('\n').split('\n')
        rows = [line.split('\t') for line in lines[1:]]
        retarget(rows, winning_scores(args.runs))
        open(args.levels, 'w').write('\n'.join([lines[0]] + ['\t'.join(f) for f in rows]) + '\n')
        return
    won = rates(args.runs)
    lines = open(args.levels).read().rstrip('\n').split('\n')
    out = [lines[0]]
    for line in lines[1:]:
        f = line.split('\t')
        n = int(f[0])
        if n in FIXED or n not in won:
            out.append(line)
            continue
        moves, seconds, chapter_three = int(f[4]), int(f[5]), n > 400
        top = 85 if chapter_three else 82
        if won[n] < args.ease_below:
            if moves != -1:
                f[4] = str(min(top, moves + 6))
            else:
                f[5] = str(min(600 if chapter_three else 360, seconds + 60))
            if won[n] == 0:
                grid = [[int(v) for v in row.split(',')] for row in f[19].split('/')]
                if (single(grid) if f[13] == '1' else thin(grid)):
                    f[19] = '/'.join(','.join(str(v) for v in row) for row in grid)
        elif won[n] > args.tighten_above and moves != -1:
            f[4] = str(max(20 if chapter_three else 9, moves - 4))
        out.append('\t'.join(f))
    open(args.levels, 'w').write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
