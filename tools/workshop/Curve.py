#!/usr/bin/env python3
"""Draws the measured difficulty curve as text: the casual player's win rate by ten-level stretch.

    autoplay --levels 1-640 --seeds 20 --player casual --jobs 4 > runs.jsonl
    tools/workshop/Curve.py runs.jsonl [levels/level-definitions.tsv]

Prints one line a stretch, a bar of its mean win rate, then the chapter means, the levels under 10% and,
given the level file, the share of wins at one, two and three stars in each chapter. The stars are reckoned
from the run's score against the level's target as the level-complete dialog does (more than 1.35 times the
target for two, 1.88 for three), without the dialog's bonus for moves or seconds left, so they lean low.
"""

import collections
import json
import sys

CHAPTERS = [(1, 160), (161, 400), (401, 640)]


def targets(path):
    lines = open(path).read().rstrip('\n').split('\n')[1:]
    return {int(f[0]): int(f[3]) for f in (line.split('\t') for line in lines)}


def reckon(score, target):
    return 3 if score > 1.88 * target else 2 if score > 1.35 * target else 1


def main():
    target = targets(sys.argv[2]) if len(sys.argv) > 2 else {}
    runs = collections.defaultdict(list)
    stars = collections.defaultdict(collections.Counter)
    for line in open(sys.argv[1]):
        try:
            run = json.loads(line)
        except ValueError:
            continue
        runs[run['level']].append(run['outcome'] == 'won')
        if run['outcome'] == 'won':
            n = run['level']
            stars[n][run.get('stars') or (reckon(run['score'], target[n]) if n in target else 0)] += 1
    rate = {n: sum(v) / len(v) for n, v in runs.items()}
    seeds = max((len(v) for v in runs.values()), default=0)
    print(f'casual win rate, {seeds} seeds a level; each # is 5%')
    for first in range(1, 641, 10):
        stretch = [rate[n] for n in range(first, first + 10) if n in rate]
        if not stretch:
            continue
        mean = sum(stretch) / len(stretch)
        print(f'{first:3}-{first + 9:3} {mean * 100:3.0f}% |{"#" * round(mean * 20)}')
    for first, last in CHAPTERS:
        levels = [n for n in range(first, last + 1) if n in rate]
        if not levels:
            continue
        mean = sum(rate[n] for n in levels) / len(levels)
        low = [n for n in levels if rate[n] < 0.1]
        won = collections.Counter()
        for n in levels:
            won.update(stars[n])
        total = sum(won.values()) or 1
        share = ', '.join(f'{k} star {won[k] * 100 / total:.0f}%' for k in (1, 2, 3))
        print(f'chapter {first}-{last}: mean {mean * 100:.0f}%, {len(low)} under 10%, wins at {share}')


if __name__ == '__main__':
    main()
