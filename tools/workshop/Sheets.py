#!/usr/bin/env python3
"""Draws contact sheets of the boards: forty levels a page, each board a small picture of its cells.

    tools/workshop/Sheets.py levels/level-definitions.tsv OUT_FOLDER [A B]

Writes sheet-A.png pages into OUT_FOLDER. A cell's colour stands for its code (holes stay the page's
colour), so a wall, a bed, a ring of creatures or a run of near-copies shows at a glance; the level number
stands over each board, a dot under it marks a hint level, and its limit shows as a bar (moves or seconds)
under the board.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Curve import Canvas  # noqa: E402

COLOURS = {
    1: (236, 226, 200), 2: (250, 170, 40), 3: (120, 180, 230), 4: (210, 40, 90), 5: (190, 20, 40),
    10: (200, 230, 240), 11: (150, 200, 225), 12: (90, 150, 200), 13: (230, 120, 120), 14: (240, 190, 120),
    15: (150, 190, 230), 20: (190, 120, 70), 21: (160, 90, 50), 22: (130, 70, 40), 23: (100, 50, 30),
    25: (210, 170, 90), 26: (170, 230, 250), 27: (40, 40, 40), 28: (80, 200, 240), 41: (120, 120, 120),
    42: (90, 90, 90), 43: (200, 60, 60), 50: (240, 130, 20), 51: (120, 110, 100), 52: (80, 60, 90),
    53: (220, 220, 220), 54: (100, 100, 110), 55: (150, 30, 30), 56: (90, 50, 30), 57: (140, 70, 30),
    58: (235, 235, 250), 59: (120, 40, 150), 60: (170, 30, 140), 61: (50, 50, 70), 62: (30, 30, 50),
    63: (180, 140, 200), 64: (240, 200, 180), 65: (250, 110, 120), 66: (250, 150, 60), 67: (240, 200, 60),
    68: (150, 110, 60), 69: (220, 70, 50), 70: (250, 210, 110), 71: (230, 170, 60),
}
PUZZLE = (70, 170, 90)
CELL, SIDE, COLUMNS, PAGE_ROWS = 8, 96, 8, 5


def board(canvas, x0, y0, f):
    columns, rows = int(f[1]), int(f[2])
    grid = [[int(v) for v in row.split(',')] for row in f[19].split('/')][:rows]
    for r, line in enumerate(grid):
        for c, code in enumerate(line[:columns]):
            if code == 0:
                continue
            colour = PUZZLE if 30 <= code <= 39 else COLOURS.get(code, (255, 0, 255))
            x, y = x0 + c * CELL, y0 + r * CELL
            canvas.box(x, y, x + CELL - 2, y + CELL - 2, colour)
    canvas.text(x0, y0 - 14, f[0], (60, 50, 40))
    if f[13] == '1':
        canvas.box(x0 + 40, y0 - 12, x0 + 45, y0 - 7, (200, 40, 40))
    moves, seconds = int(f[4]), int(f[5])
    if moves != -1:
        canvas.box(x0, y0 + 82, x0 + moves, y0 + 84, (60, 120, 60))
    if seconds != -1:
        canvas.box(x0, y0 + 86, x0 + seconds // 6, y0 + 88, (60, 60, 160))


def main():
    path, folder = sys.argv[1], sys.argv[2]
    first, last = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else (1, 640)
    rows = [line.split('\t') for line in open(path).read().rstrip('\n').split('\n')[1:]]
    chosen = [f for f in rows if first <= int(f[0]) <= last]
    perPage = COLUMNS * PAGE_ROWS
    os.makedirs(folder, exist_ok=True)
    for page in range(0, len(chosen), perPage):
        canvas = Canvas(COLUMNS * SIDE + 8, PAGE_ROWS * (SIDE + 12) + 8, (250, 247, 240))
        for i, f in enumerate(chosen[page:page + perPage]):
            board(canvas, 8 + (i % COLUMNS) * SIDE, 22 + (i // COLUMNS) * (SIDE + 12), f)
        canvas.save(os.path.join(folder, f'sheet-{chosen[page][0]}.png'))


if __name__ == '__main__':
    main()
