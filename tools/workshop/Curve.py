#!/usr/bin/env python3
"""Draws the measured difficulty curve as text: the casual player's win rate by ten-level stretch.

    autoplay --levels 1-640 --seeds 20 --player casual --jobs 4 > runs.jsonl
    tools/workshop/Curve.py runs.jsonl [levels/level-definitions.tsv] [--png curve.png]

Prints one line a stretch, a bar of its mean win rate and, where the runs report it, the median of its levels'
median runs' longest wait for a settled board; then the chapter means, the levels under 10% and,
given the level file, the share of wins at one, two and three stars in each chapter. The stars are reckoned
from the run's score against the level's target as the level-complete dialog does (more than 1.35 times the
target for two, 1.88 for three), without the dialog's bonus for moves or seconds left, so they lean low;
a run that reports its stars is taken at its word. With --png it also draws the curve as a small picture:
each level a dot, the ten-level stretches a line, the chapter means and their aims as bars across, and under
it each level's median run's longest wait for a settled board, with the 7 s and 12 s marks.
"""

import collections
import json
import statistics
import struct
import sys
import zlib

CHAPTERS = [(1, 160), (161, 400), (401, 640)]


def targets(path):
    lines = open(path).read().rstrip('\n').split('\n')[1:]
    return {int(f[0]): int(f[3]) for f in (line.split('\t') for line in lines)}


def hints(path):
    lines = open(path).read().rstrip('\n').split('\n')[1:]
    return [int(f[0]) for f in (line.split('\t') for line in lines) if f[13] == '1' and f[0] != '0']


def reckon(score, target):
    return 3 if score > 1.88 * target else 2 if score > 1.35 * target else 1


AIMS = [0.65, 0.50, 0.40]

# Digits and a few letters, five rows of three pixels each, enough for the axis labels.
GLYPHS = {
    '0': '111101101101111', '1': '010110010010111', '2': '111001111100111', '3': '111001111001111',
    '4': '101101111001001', '5': '111100111001111', '6': '111100111101111', '7': '111001001001001',
    '8': '111101111101111', '9': '111101111001111', '%': '101001010100101', ' ': '000000000000000',
}


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [bytearray(colour * width) for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][3 * x:3 * x + 3] = bytes(colour)

    def box(self, x0, y0, x1, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.dot(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thick=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x, y = round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps)
            self.box(x, y, x + thick - 1, y + thick - 1, colour)

    def text(self, x, y, words, colour, scale=2):
        for i, ch in enumerate(words):
            bits = GLYPHS.get(ch, GLYPHS[' '])
            for k, bit in enumerate(bits):
                if bit == '1':
                    px, py = x + (4 * i + k % 3) * scale, y + (k // 3) * scale
                    self.box(px, py, px + scale - 1, py + scale - 1, colour)

    def save(self, path):
        raw = b''.join(b'\0' + bytes(row) for row in self.pixels)

        def chunk(kind, data):
            return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, 'wb') as out:
            out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
                      chunk(b'IEND', b''))


def plot(rate, settle, path):
    """Level number across (1 to 640, one pixel and a half a level), win rate up (0 to 100%); under it, on the
    same levels, the median run's longest wait for a settled board (0 to 20 seconds)."""
    left, top, plotWidth, plotHeight = 44, 12, 960, 300
    lower, lowerHeight = top + plotHeight + 36, 200
    canvas = Canvas(left + plotWidth + 16, lower + lowerHeight + 36 if settle else lower, (250, 247, 240))
    ink, grid, band = (60, 50, 40), (222, 215, 200), (246, 214, 205)
    x = lambda n: left + round((n - 1) * (plotWidth - 1) / 639)
    y = lambda r: top + round((1 - r) * (plotHeight - 1))
    canvas.box(left, y(0.1), left + plotWidth - 1, y(0), band)  # under 10%: no level belongs here
    for r in (0.25, 0.5, 0.75, 1.0):
        canvas.line(left, y(r), left + plotWidth - 1, y(r), grid)
    for r in (0, 0.5, 1.0):
        label = f'{round(r * 100)}%'
        canvas.text(left - 6 - 8 * len(label), y(r) - 5, label, ink)
    chapterColours = [(64, 140, 70), (190, 110, 30), (40, 100, 170)]
    for (first, last), aim, colour in zip(CHAPTERS, AIMS, chapterColours):
        light = tuple((c + 255) // 2 for c in colour)
        for n in range(first, last + 1):
            if n in rate:
                canvas.box(x(n), y(rate[n]) - 1, x(n) + 1, y(rate[n]), light)
        levels = [n for n in range(first, last + 1) if n in rate]
        if levels:
            mean = sum(rate[n] for n in levels) / len(levels)
            canvas.line(x(first), y(mean), x(last), y(mean), colour, 2)
            for px in range(x(first), x(last), 8):  # the aim, dashed
                canvas.line(px, y(aim), min(px + 3, x(last)), y(aim), ink)
        canvas.line(x(first), top + plotHeight, x(first), top + plotHeight + 4, ink)
        canvas.text(x(first) + 2, top + plotHeight + 8, str(first), ink)
    points = []
    for first in range(1, 641, 10):
        stretch = [rate[n] for n in range(first, first + 10) if n in rate]
        if stretch:
            points.append((x(first + 5), y(sum(stretch) / len(stretch))))
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        canvas.line(x0, y0, x1, y1, ink, 2)
    canvas.line(left, top + plotHeight, left + plotWidth - 1, top + plotHeight, ink)
    canvas.line(left, top, left, top + plotHeight, ink)
    canvas.text(x(640) - 22, top + plotHeight + 8, '640', ink)
    if settle:
        ys = lambda s: lower + round((1 - min(s, 20) / 20) * (lowerHeight - 1))
        canvas.box(left, ys(20), left + plotWidth - 1, ys(12), band)  # a median wait over 12 s: none belongs here
        for s in (7, 12):
            for px in range(left, left + plotWidth - 1, 8):
                canvas.line(px, ys(s), px + 3, ys(s), grid if s == 12 else ink)
        for s in (0, 10, 20):
            canvas.text(left - 6 - 8 * len(str(s)), ys(s) - 5, str(s), ink)
        for (first, last), colour in zip(CHAPTERS, chapterColours):
            for n in range(first, last + 1):
                if n in settle:
                    canvas.box(x(n), ys(settle[n]) - 1, x(n) + 1, ys(settle[n]), colour)
        canvas.line(left, lower + lowerHeight, left + plotWidth - 1, lower + lowerHeight, ink)
        canvas.line(left, lower, left, lower + lowerHeight, ink)
        for first, _ in CHAPTERS:
            canvas.text(x(first) + 2, lower + lowerHeight + 8, str(first), ink)
        canvas.text(x(640) - 22, lower + lowerHeight + 8, '640', ink)
    canvas.save(path)


def main():
    args = sys.argv[1:]
    png = None
    if '--png' in args:
        png = args[args.index('--png') + 1]
        del args[args.index('--png'):args.index('--png') + 2]
    sys.argv[1:] = args
    target = targets(sys.argv[2]) if len(sys.argv) > 2 else {}
    runs = collections.defaultdict(list)
    waits = collections.defaultdict(list)
    stars = collections.defaultdict(collections.Counter)
    for line in open(sys.argv[1]):
        try:
            run = json.loads(line)
        except ValueError:
            continue
        runs[run['level']].append(run['outcome'] == 'won')
        if 'longest_settle_s' in run:
            waits[run['level']].append((run['longest_settle_s'], run['outcome'] == 'stuck'))
        if run['outcome'] == 'won':
            n = run['level']
            stars[n][run.get('stars') or (reckon(run['score'], target[n]) if n in target else 0)] += 1
    rate = {n: sum(v) / len(v) for n, v in runs.items()}
    settle = {n: statistics.median(w for w, _ in v) for n, v in waits.items()}
    seeds = max((len(v) for v in runs.values()), default=0)
    print(f'casual win rate, {seeds} seeds a level; each # is 5%' +
          ('; then the median run\'s longest wait for a settled board' if settle else ''))
    for first in range(1, 641, 10):
        stretch = [rate[n] for n in range(first, first + 10) if n in rate]
        if not stretch:
            continue
        mean = sum(stretch) / len(stretch)
        wait = [settle[n] for n in range(first, first + 10) if n in settle]
        tail = f'{statistics.median(wait):5.1f} s' if wait else ''
        print(f'{first:3}-{first + 9:3} {mean * 100:3.0f}% |{"#" * round(mean * 20):<20} {tail}'.rstrip())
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
    # The bands a level is held to: the first twenty at 80%, a level that brings in an element at 60%, every
    # level at 10%.
    first = [f'{n} ({rate[n] * 100:.0f}%)' for n in range(1, 21) if n in rate and rate[n] < 0.8]
    print('levels 1-20 under 80%: ' + (', '.join(first) or 'none'))
    if len(sys.argv) > 2:
        short = [f'{n} ({rate[n] * 100:.0f}%)' for n in hints(sys.argv[2]) if n in rate and rate[n] < 0.6]
        print('hint levels under 60%: ' + (', '.join(short) or 'none'))
    print('under 10%: ' + (', '.join(str(n) for n in sorted(rate) if rate[n] < 0.1) or 'none'))
    if settle:
        every = sorted(w for v in waits.values() for w, _ in v)
        long = sorted((n for n in settle if settle[n] > 12), key=lambda n: -settle[n])
        print(f'longest wait for a settled board: median run {statistics.median(every):.1f} s, '
              f'90% of runs under {every[int(0.9 * (len(every) - 1))]:.1f} s, longest {every[-1]:.1f} s, '
              f'{sum(w > 30 for w in every)} runs over 30 s, {sum(s for v in waits.values() for _, s in v)} stuck')
        print('levels whose median run waits over 12 s: ' +
              (', '.join(f'{n} ({settle[n]:.0f} s)' for n in long) or 'none'))
    if png:
        plot(rate, settle, png)


if __name__ == '__main__':
    main()
