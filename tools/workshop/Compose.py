#!/usr/bin/env python3
"""Drafts boards for a range of levels and writes them into the level file.

The committed level file stays the source of truth: this script is a drawing aid run by hand, never by the
build. It draws each board from an outline (the shape its holes cut) and an idea (where the level's element
and its older companions stand), both mirrored about the middle column unless the outline itself leans, and
sets the row's counts from the plan below so that the chapter's quotas come out exact. Rows it is not asked
for, and the fixed rows, are left as they are.

    tools/workshop/Compose.py levels/level-definitions.tsv 341 400

After drafting, run the workshop on the file and play the new levels with autoplay; tune by editing the rows.
"""

import random
import sys

FIXED = {0, 1, 2, 3, 63, 100, 107, 161, 401, 461, 470, 541, 640}
HINTS = {341: 57, 361: 59, 381: 61, 421: 65, 441: 66, 481: 67, 501: 68, 561: 69, 581: 70}

# Map codes by name.
HOLE, PLAIN = 0, 1
GLASS1, GLASS2, GLASS3 = 10, 11, 12
CRATE, WALL, CHAINED, LOCKED, BOX, ICE, ANGRY_ICE = 20, 21, 22, 23, 25, 26, 28
PUMPKIN, ANGRY_WALL, SPIDER, WEB, STONE, REDBACK, TARANTULA, RUNNER, GHOST = 50, 51, 52, 53, 54, 55, 56, 57, 58
WITCH, ANGRY_WITCH, BLACK_GHOST, ANGRY_BLACK_GHOST = 59, 60, 61, 62
ANGRY_FAN, FAN_SWITCH = 43, 42
CLAM, SHELL, CORAL, STAR, SEAHORSE, MYSTERY, CRAB, PUFFER, BIG_PUFFER = 63, 64, 65, 66, 67, 68, 69, 70, 71

# Puzzle pictures as (columns, rows) of their pieces.
PICTURES = {6: (2, 1), 7: (2, 2), 8: (3, 3), 9: (3, 3), 10: (2, 3), 11: (4, 2), 12: (2, 3), 13: (2, 2), 14: (2, 3),
            15: (2, 2), 16: (2, 2), 17: (3, 3), 18: (2, 2)}


def fits(columns, rows):
    half = 1.59 / 1.95 * columns
    return half - (rows - 0.5) / 2 >= 2 * half * 0.16 and half - (rows + 0.5) / 2 >= 2 * half * 0.08


def tallest(columns):
    return max(r for r in range(4, 11) if fits(columns, r))


# ---------------------------------------------------------------------------------------------------------------
# Outlines: a function of (columns, rows) giving the rows of the board, 1 a cell and 0 a hole.


def full(C, R):
    return [[1] * C for _ in range(R)]


def cut_corners(k):
    def draw(C, R):
        g = full(C, R)
        for i in range(k):
            for j in range(k - i):
                for r in (i, R - 1 - i):
                    g[r][j] = g[r][C - 1 - j] = 0
        return g
    return draw


def top_corners(k):
    def draw(C, R):
        g = full(C, R)
        for i in range(k):
            for j in range(k - i):
                g[i][j] = g[i][C - 1 - j] = 0
        return g
    return draw


def bottom_corners(k):
    def draw(C, R):
        g = full(C, R)
        for i in range(k):
            for j in range(k - i):
                g[R - 1 - i][j] = g[R - 1 - i][C - 1 - j] = 0
        return g
    return draw


def heart(C, R):
    g = full(C, R)
    g[0][0] = g[0][C - 1] = 0
    g[0][C // 2] = 0
    if C % 2 == 0:
        g[0][C // 2 - 1] = 0
    for i in range(1, min(C // 2, R // 2)):
        r = R - i
        for j in range(i):
            g[r][j] = g[r][C - 1 - j] = 0
    return g


def hourglass(C, R):
    g = full(C, R)
    mid = R // 2
    for r in (mid - 1, mid) if R % 2 == 0 else (mid,):
        g[r][0] = g[r][C - 1] = 0
    for r in range(mid - 1, mid + 1 + (R % 2)):
        if 0 < r < R - 1:
            g[r][0] = g[r][C - 1] = 0
    return g


def waist(C, R):
    g = full(C, R)
    for r in range(R // 2 - 1, R // 2 + 1):
        g[r][0] = g[r][1] = g[r][C - 1] = g[r][C - 2] = 0
    return g


def funnel(C, R):
    g = full(C, R)
    for r in range(R // 2, R):
        k = min((r - R // 2 + 1) // 2 + 1, C // 2 - 2)
        for j in range(k):
            g[r][j] = g[r][C - 1 - j] = 0
    return g


def pyramid(C, R):
    g = full(C, R)
    for r in range(R // 2):
        k = min((R // 2 - r + 1) // 2, C // 2 - 2)
        for j in range(k):
            g[r][j] = g[r][C - 1 - j] = 0
    return g


def diamond(C, R):
    g = full(C, R)
    for r in range(R):
        d = min(r, R - 1 - r)
        k = max(0, C // 2 - 1 - d - 1)
        k = min(k, C // 2 - 2)
        for j in range(k):
            g[r][j] = g[r][C - 1 - j] = 0
    return g


def ring(C, R):
    g = full(C, R)
    c0, r0 = C // 2 - (1 if C % 2 == 0 else 0), R // 2 - 1
    for r in range(r0, r0 + 2):
        for c in range(c0, C - c0):
            g[r][c] = 0
    return g


def island_gap(C, R):
    # Two halves joined at the top and the bottom, a short gap of holes between them.
    g = full(C, R)
    mid = C // 2
    for r in range(R // 2 - 1, R // 2 + 1):
        g[r][mid] = 0
        if C % 2 == 0:
            g[r][mid - 1] = 0
    return g


def crenel_top(C, R):
    g = full(C, R)
    for c in range(0, C, 2):
        g[0][c] = 0
    if C % 2 == 0:
        g[0] = [0 if (c < C // 2 and c % 2 == 0) or (c >= C // 2 and (C - 1 - c) % 2 == 0) else 1 for c in range(C)]
    return g


def comb_bottom(C, R):
    g = full(C, R)
    for c in range(1, C // 2, 2):
        g[R - 1][c] = g[R - 1][C - 1 - c] = 0
    return g


def arch(C, R):
    g = full(C, R)
    for c in range(C // 2 - 1, C - C // 2 + 1):
        g[R - 1][c] = 0
    g[R - 2][C // 2] = 0
    if C % 2 == 0:
        g[R - 2][C // 2 - 1] = 0
    return g


def cross(C, R):
    g = full(C, R)
    k = max(1, C // 4)
    for r in list(range(min(2, R // 4))) + list(range(R - min(2, R // 4), R)):
        for j in range(k):
            g[r][j] = g[r][C - 1 - j] = 0
    return g


def side_bites(C, R):
    g = full(C, R)
    for r in (R // 3, R - 1 - R // 3):
        g[r][0] = g[r][C - 1] = 0
    return g


def pillars_out(C, R):
    g = full(C, R)
    for r in range(1, R - 1, 2):
        g[r][0] = g[r][C - 1] = 0
    return g


def tee(C, R):
    g = full(C, R)
    for r in range(R // 2 + 1, R):
        g[r][0] = g[r][C - 1] = 0
        if C >= 8:
            g[r][1] = g[r][C - 2] = 0
    return g


def cup(C, R):
    g = full(C, R)
    for r in range(0, R // 2 - 1):
        g[r][C // 2] = 0
        if C % 2 == 0:
            g[r][C // 2 - 1] = 0
    return g


def center_hole(C, R):
    g = full(C, R)
    g[R // 2][C // 2] = 0
    if C % 2 == 0:
        g[R // 2][C // 2 - 1] = 0
    return g


def stairs_left(C, R):
    g = full(C, R)
    for i in range(min(4, R // 2)):
        for c in range(C - 1 - i, C):
            g[i][c] = 0
        for c in range(0, i + 1):
            g[R - 1 - i][c] = 0
    return g


def twin_towers(C, R):
    g = full(C, R)
    for r in range(2):
        for c in range(C // 2 - 1, C - C // 2 + 1):
            g[r][c] = 0
    return g


def butterfly(C, R):
    g = full(C, R)
    g[0][C // 2] = g[R - 1][C // 2] = 0
    if C % 2 == 0:
        g[0][C // 2 - 1] = g[R - 1][C // 2 - 1] = 0
    g[R // 2][0] = g[R // 2][C - 1] = 0
    return g


def lantern(C, R):
    g = cut_corners(2)(C, R)
    g[R // 2][0] = g[R // 2][C - 1] = 0
    return g


def bowl(C, R):
    g = full(C, R)
    for r in range(R - 3, R):
        k = r - (R - 3) + 1
        for j in range(k):
            g[r][j] = g[r][C - 1 - j] = 0
    return g


def shield(C, R):
    g = top_corners(1)(C, R)
    for r in range(R - 2, R):
        k = r - (R - 2) + 1
        for j in range(k):
            g[r][j] = g[r][C - 1 - j] = 0
    return g


OUTLINES = {
    'full': full, 'corners1': cut_corners(1), 'corners2': cut_corners(2), 'corners3': cut_corners(3),
    'top1': top_corners(1), 'top2': top_corners(2), 'bottom2': bottom_corners(2), 'bottom3': bottom_corners(3),
    'heart': heart, 'hourglass': hourglass, 'waist': waist, 'funnel': funnel, 'pyramid': pyramid,
    'diamond': diamond, 'ring': ring, 'islands': island_gap, 'crenel': crenel_top, 'comb': comb_bottom,
    'arch': arch, 'cross': cross, 'bites': side_bites, 'notched': pillars_out, 'tee': tee, 'cup': cup,
    'eye': center_hole, 'stairs': stairs_left, 'towers': twin_towers, 'butterfly': butterfly, 'lantern': lantern,
    'bowl': bowl, 'shield': shield,
}
OUTLINE_NAMES = sorted(OUTLINES)

# ---------------------------------------------------------------------------------------------------------------
# Ideas: where a code goes on a drawn board. Each takes (grid, rng) and yields cells (c, r) on the left half;
# the caller mirrors them.


def cells(g):
    return [(c, r) for r in range(len(g)) for c in range(len(g[0])) if g[r][c] == PLAIN]


def half(g):
    C = len(g[0])
    return [(c, r) for (c, r) in cells(g) if c <= (C - 1) // 2]


def idea_bed(depth):
    def place(g, rng):
        C, R = len(g[0]), len(g)
        out = []
        for c in range((C + 1) // 2):
            col = [r for r in range(R) if g[r][c] == PLAIN]
            out += [(c, r) for r in col[-depth:]]
        return out
    return place


def idea_line(frac, inset):
    def place(g, rng):
        C, R = len(g[0]), len(g)
        r = int(R * frac)
        return [(c, r) for c in range(inset, (C + 1) // 2)]
    return place


def idea_box(g, rng):
    C, R = len(g[0]), len(g)
    c0, r0, r1 = max(1, C // 2 - 2), max(1, R // 2 - 2), min(R - 2, R // 2 + 1)
    out = [(c, r) for r in range(r0, r1 + 1) for c in range(c0, (C + 1) // 2) if r in (r0, r1) or c == c0]
    return out


def idea_pillars(g, rng):
    C, R = len(g[0]), len(g)
    cs = [1, 3] if C >= 8 else [1]
    return [(c, r) for c in cs for r in range(R // 2, R - 1)]


def idea_corners(g, rng):
    C, R = len(g[0]), len(g)
    return [(c, r) for c in (1, 2) for r in (1, 2)] + [(c, r) for c in (1, 2) for r in (R - 3, R - 2)]


def idea_vee(g, rng):
    C, R = len(g[0]), len(g)
    return [(i, min(R - 1, R // 3 + i)) for i in range((C + 1) // 2)]


def idea_arrow(g, rng):
    C, R = len(g[0]), len(g)
    return [(i, max(0, R // 2 - i)) for i in range((C + 1) // 2)]


def idea_checker(g, rng):
    C, R = len(g[0]), len(g)
    return [(c, r) for r in range(R - 4, R) for c in range((C + 1) // 2) if (c + r) % 2 == 0]


def idea_centre(g, rng):
    C, R = len(g[0]), len(g)
    return [(c, r) for r in range(R // 2 - 1, R // 2 + 2) for c in range(C // 2 - 1, (C + 1) // 2)]


def idea_frame(g, rng):
    C, R = len(g[0]), len(g)
    return [(c, r) for (c, r) in half(g)
            if c == 0 or r in (0, R - 1) or g[r][c - 1] == HOLE or (r > 0 and g[r - 1][c] == HOLE)
            or (r < R - 1 and g[r + 1][c] == HOLE)]


def idea_columns(g, rng):
    C, R = len(g[0]), len(g)
    c = C // 2
    return [(c, r) for r in range(1, R - 1)] + [(c - 3, r) for r in range(R // 2, R) if c >= 3]


def idea_steps(g, rng):
    C, R = len(g[0]), len(g)
    return [(c, R - 1 - c // 2) for c in range((C + 1) // 2)] + [(c, R - 2 - c // 2) for c in range(0, (C + 1) // 2, 2)]


def idea_diamond(g, rng):
    C, R = len(g[0]), len(g)
    m, cr = C // 2, R // 2
    return [(c, r) for r in range(R) for c in range((C + 1) // 2) if abs(c - m) + abs(r - cr) == 2]


def idea_rows2(g, rng):
    C, R = len(g[0]), len(g)
    return [(c, r) for r in (R // 3, 2 * R // 3) for c in range(1, (C + 1) // 2, 2)]


IDEAS = {'bed1': idea_bed(1), 'bed2': idea_bed(2), 'bed3': idea_bed(3), 'line_mid': idea_line(0.5, 0),
         'line_low': idea_line(0.7, 1), 'line_high': idea_line(0.3, 1), 'box': idea_box, 'pillars': idea_pillars,
         'corners': idea_corners, 'vee': idea_vee, 'arrow': idea_arrow, 'checker': idea_checker,
         'centre': idea_centre, 'frame': idea_frame, 'columns': idea_columns, 'steps': idea_steps,
         'diamond': idea_diamond, 'rows2': idea_rows2}
IDEA_NAMES = sorted(IDEAS)


def scatter(g, rng, count, rows_from=0.15, rows_to=0.7):
    """Up to `count` cells on the left half of the board's upper part, for creatures that walk or jump."""
    C, R = len(g[0]), len(g)
    pool = [(c, r) for (c, r) in half(g) if int(R * rows_from) <= r <= int(R * rows_to) and 0 < c]
    rng.shuffle(pool)
    chosen = []
    for cell in pool:
        if all(abs(cell[0] - o[0]) + abs(cell[1] - o[1]) >= 3 for o in chosen):
            chosen.append(cell)
        if len(chosen) >= count:
            break
    return chosen


def put(g, placed, code, mirror=True):
    C = len(g[0])
    for (c, r) in placed:
        for cc in ({c, C - 1 - c} if mirror else {c}):
            if 0 <= r < len(g) and 0 <= cc < C and g[r][cc] == PLAIN:
                g[r][cc] = code


def cap_cells(g, code, cap):
    """Thins a formation, a mirrored pair at a time from the top, until it has at most `cap` cells."""
    C = len(g[0])
    pairs = sorted({(min(c, C - 1 - c), r) for r, row in enumerate(g) for c, v in enumerate(row) if v == code},
                   key=lambda p: (p[1], p[0]))
    count = sum(v == code for row in g for v in row)
    for (c, r) in pairs[1::2]:
        if count <= cap:
            break
        for cc in {c, C - 1 - c}:
            if g[r][cc] == code:
                g[r][cc] = PLAIN
                count -= 1


def put_puzzle(g, picture, rng, copies=1):
    w, h = PICTURES[picture]
    C, R = len(g[0]), len(g)
    spots = []
    if copies == 1:
        c0 = (C - w) // 2
        for r0 in range(1, R - h - 1):
            spots.append([(c0, r0)])
    else:
        for r0 in range(1, R - h - 1):
            spots.append([(1, r0), (C - 1 - w, r0)])
    rng.shuffle(spots)
    for spot in spots:
        if all(g[r0 + i // w][c0 + i % w] == PLAIN for (c0, r0) in spot for i in range(w * h)):
            for (c0, r0) in spot:
                for i in range(w * h):
                    g[r0 + i // w][c0 + i % w] = 30 + i
            return True
    return False


# ---------------------------------------------------------------------------------------------------------------
# The plan: what each level of a range carries, laid out so the chapter's counts come out exact.

def spread(first, last, count, skip, offset=0):
    """`count` levels spaced evenly over first..last, avoiding those in `skip`."""
    pool = [n for n in range(first, last + 1) if n not in skip and n not in FIXED]
    if count == 0:
        return set()
    step = len(pool) / count
    return {pool[min(len(pool) - 1, int(i * step + offset * step) % len(pool))] for i in range(count)}


def plan_chapter_two():
    lv = [n for n in range(341, 401)]
    hints = {341, 361, 381}
    p = {}
    timed = {346, 356, 367, 378, 393}
    bonus = {367}
    puzzles = {343: 6, 348: 7, 353: 10, 358: 11, 364: 12, 369: 9, 375: 6, 386: 8, 395: 10}
    veg = {389}
    small = hints | {344, 351, 359, 366, 372, 383, 391, 397}
    six = {398}
    four = spread(342, 400, 24, hints | six | {400}, 0.3)
    diff5 = hints | {345, 350, 355, 363, 368, 374, 379, 385, 390, 394, 399, 400}
    for n in lv:
        d = dict(timed=n in timed, bonus=n in bonus, puzzle=puzzles.get(n, -1), veg=n in veg,
                 columns=9 if n not in small else None, fruit=6 if n in six else (4 if n in four else 5),
                 diff=5 if n in diff5 else None, fish=False, bombs=False)
        p[n] = d
    return p


def plan_chapter_three():
    lv = [n for n in range(402, 640) if n not in FIXED]
    hints = {421, 441, 481, 501, 561, 581}
    skip = hints | {402, 403, 404, 405}
    timed = spread(406, 639, 68, hints, 0.5)
    bonus = set(sorted(timed)[1::4][:18])
    if len(bonus) < 18:
        bonus |= set(sorted(timed - bonus)[: 18 - len(bonus)])
    fish_levels = set(range(462, 480, 3)) | spread(482, 639, 30, hints, 0.1)
    fish_levels -= {470}
    while len(fish_levels) < 36:
        fish_levels.add(max(fish_levels) - 1)
    puzzle_levels = spread(404, 639, 72, hints | fish_levels | {462, 463}, 0.7)
    veg_levels = spread(410, 630, 11, hints | fish_levels | puzzle_levels | timed, 0.2)
    bomb_levels = spread(430, 630, 3, hints | fish_levels | puzzle_levels | timed | veg_levels, 0.5)
    tens = {520, 600, 620}
    small = hints | {402, 403, 405} | spread(406, 639, 43, hints | tens | {402, 403, 405}, 0.4)
    six = {450, 530, 575, 605, 615, 635}
    three = {425}
    four = spread(404, 639, 48, hints | six | three, 0.6)
    diff5 = set(lv[::2]) | hints
    extra = sorted(set(lv) - diff5)
    while len(diff5) < 108:
        diff5.add(extra.pop())
    while len(diff5) > 108:
        diff5.remove(sorted(diff5 - hints)[-1])
    p = {}
    for n in lv:
        pic = -1
        if n in puzzle_levels:
            pool = [7, 9] if n < 515 else [13, 14, 15, 16, 17, 18, 7, 13, 14, 15, 16, 17, 18, 9]
            i = sum(1 for m in puzzle_levels if m < n and (m < 515) == (n < 515))
            pic = pool[i % len(pool)]
        p[n] = dict(timed=n in timed, bonus=n in bonus, puzzle=pic, veg=n in veg_levels,
                    columns=10 if n in tens else (None if n in small else 9),
                    fruit=6 if n in six else (3 if n in three else (4 if n in four else 5)),
                    diff=5 if n in diff5 else None, fish=n in fish_levels, bombs=n in bomb_levels)
    return p


# ---------------------------------------------------------------------------------------------------------------
# Elements: which creature or blocker a level features, by where it stands in the chapter.

FEATURE_BY_BLOCK = [
    (341, 360, [RUNNER]), (361, 370, [WITCH]), (371, 380, [ANGRY_WITCH, WITCH]), (381, 399, [BLACK_GHOST]),
    (400, 400, [ANGRY_BLACK_GHOST]),
    (402, 405, [CLAM]), (406, 420, [SHELL, CLAM]), (421, 440, [CORAL]), (441, 460, [STAR]),
    (461, 480, [SHELL, CLAM, CORAL, STAR]), (481, 500, [SEAHORSE]), (501, 520, [MYSTERY]),
    (521, 560, [CLAM, SHELL, CORAL, STAR, SEAHORSE, MYSTERY]), (561, 580, [CRAB]), (581, 596, [PUFFER]),
    (597, 597, [BIG_PUFFER]), (598, 600, [PUFFER, BIG_PUFFER]), (601, 639, [CRAB, PUFFER, BIG_PUFFER, SEAHORSE, CLAM, CORAL, STAR,
                                                   MYSTERY, SHELL]),
]

# Older companions a board may bring back beside its feature.
OLDER_TWO = [PUMPKIN, ANGRY_WALL, SPIDER, WEB, STONE, REDBACK, TARANTULA, GHOST, GLASS2, CRATE, ICE, WALL]
OLDER_THREE = [GLASS1, GLASS2, GLASS3, CRATE, WALL, CHAINED, ICE, BOX, WEB, ANGRY_WALL, SHELL, CLAM, CORAL, STAR,
               MYSTERY, SEAHORSE, CRAB, PUFFER, RUNNER, WITCH, ANGRY_WITCH, GHOST]

MOVERS = {SPIDER, REDBACK, TARANTULA, RUNNER, GHOST, WITCH, ANGRY_WITCH, BLACK_GHOST, ANGRY_BLACK_GHOST,
          SEAHORSE, CRAB, PUFFER, BIG_PUFFER, PUMPKIN, STONE}
FEW = {CLAM: 4, STAR: 3, CORAL: 3, MYSTERY: 6}  # blockers that only some hits hurt, or that grow
# Codes the objectives dialog counts as a goal; movers outside it need a blocker beside them.
GOALS = set(range(10, 27)) | {28} | set(range(50, 61)) | {CLAM, CORAL, STAR, MYSTERY}
FORMATION = [GLASS1, GLASS2, CRATE, WALL, ICE, WEB, SHELL, GLASS3, CHAINED, BOX]


# Older elements a level must bring back so that none stays away long within its chapter, and drop intervals.
FORCE = {345: [REDBACK], 350: [TARANTULA], 352: [ANGRY_WALL], 355: [ANGRY_FAN], 357: [SPIDER], 371: [ANGRY_WITCH],
         376: [TARANTULA], 382: [ANGRY_WALL], 385: [REDBACK], 388: [ANGRY_FAN], 392: [SPIDER], 396: [PUMPKIN],
         399: [WEB], 360: [STONE], 394: [STONE]}
DROPS = {362: (40, -1), 377: (-1, 40), 398: (35, -1), 399: (-1, 45)}


# The level that brings each element in: no board before it shows it.
INTRO = {GLASS1: 15, GLASS2: 14, GLASS3: 16, CRATE: 3, WALL: 8, CHAINED: 22, LOCKED: 141, BOX: 71, ICE: 26,
         ANGRY_ICE: 101, PUMPKIN: 161, ANGRY_WALL: 180, WEB: 201, SPIDER: 221, STONE: 241, REDBACK: 261,
         TARANTULA: 301, GHOST: 321, RUNNER: 341, WITCH: 361, ANGRY_WITCH: 371, BLACK_GHOST: 381,
         ANGRY_BLACK_GHOST: 400, CLAM: 401, SHELL: 406, CORAL: 421, STAR: 441, SEAHORSE: 481, MYSTERY: 501,
         CRAB: 561, PUFFER: 581, BIG_PUFFER: 597}
# What the sea chapter brings in keeps coming back: a level brings back what has been away this long.
SEA = [CLAM, SHELL, CORAL, STAR, SEAHORSE, MYSTERY, CRAB, PUFFER, BIG_PUFFER]
DUE_AFTER = 28


def known(codes, n):
    return [c for c in codes if INTRO.get(c, 0) <= n]


def feature_of(n):
    for first, last, codes in FEATURE_BY_BLOCK:
        if first <= n <= last:
            codes = known(codes, n)
            return codes[(n * 3) % len(codes)]
    raise ValueError(n)


def draw(n, plan, attempt, due=()):
    rng = random.Random(n * 1009 + attempt * 7919)
    hint = n in HINTS
    C = plan['columns'] or (7 if hint else rng.choice([6, 7, 8, 8, 7]))
    if n <= 400:
        C = plan['columns'] or (7 if hint else rng.choice([7, 8, 8, 6]))
    top = tallest(C)
    R = top if C == 9 and rng.random() < 0.5 else max(6, top - rng.choice([0, 0, 1]))
    if C == 10:
        R = 10
    name = 'full' if hint and attempt < 3 else OUTLINE_NAMES[(n * 5 + attempt * 11) % len(OUTLINE_NAMES)]
    g = OUTLINES[name](C, R)
    feature = HINTS.get(n, feature_of(n))
    if plan['puzzle'] != -1:
        w, h = PICTURES[plan['puzzle']]
        copies = 2 if (w * 2 + 2 <= C and rng.random() < 0.4) else 1
        if not put_puzzle(g, plan['puzzle'], rng, copies) and not put_puzzle(g, plan['puzzle'], rng, 1):
            return None
    # The feature: movers stand apart in the upper half, blockers make a shape.
    mover = feature in MOVERS
    count = 1
    if mover:
        put(g, scatter(g, rng, count), feature)
        if rng.random() < 0.15 and not hint:
            g[len(g) // 2 - 1][C // 2] = feature if g[len(g) // 2 - 1][C // 2] == PLAIN else g[len(g) // 2 - 1][C // 2]
    elif feature in FEW:
        put(g, scatter(g, rng, min(FEW[feature] // 2, 1 if hint else 2), 0.3, 0.9), feature)
    else:
        idea = IDEA_NAMES[(n * 7 + attempt * 3) % len(IDEA_NAMES)]
        put(g, IDEAS[idea](g, rng), feature)
    for code in list(FORCE.get(n, [])) + [d for d in due if d != feature]:
        if code == ANGRY_FAN:
            put(g, [(1, 1)], ANGRY_FAN)
            put(g, [(C // 2, max(r for r in range(len(g)) if g[r][C // 2] == PLAIN))], FAN_SWITCH, mirror=False)
        elif code in MOVERS or code in FEW:
            put(g, scatter(g, rng, 1, 0.2, 0.6), code)
        else:
            put(g, IDEAS['rows2'](g, rng), code)
    # A companion formation that sets the board's idea: dig down, break a wall, open the box.
    needs_goal = not (set(sum(g, [])) & GOALS) and plan['puzzle'] == -1 and not plan['fish'] and not plan['veg']
    if hint:
        companions = [GLASS1] if needs_goal or feature in MOVERS else []
    else:
        pool = known(FORMATION, n) if n > 400 else [GLASS1, GLASS2, CRATE, WALL, ICE, WEB, GLASS3, CHAINED]
        companions = [rng.choice(pool)]
        if rng.random() < 0.45 and plan['puzzle'] == -1 and not due:
            older = OLDER_TWO if n <= 400 else known(OLDER_THREE, n)
            extra = rng.choice(older)
            if extra not in companions and extra != feature:
                companions.append(extra)
    for k, code in enumerate(companions):
        if k == 0:
            idea = IDEA_NAMES[(n * 13 + attempt * 5 + 3) % len(IDEA_NAMES)]
            if hint:
                idea = 'line_low' if n % 2 else 'corners'
            put(g, IDEAS[idea](g, rng), code)
            cap_cells(g, code, len(cells(g)) // 6 + 4)
        elif code in MOVERS or code in FEW:
            put(g, scatter(g, rng, 1, 0.2, 0.6), code)
        else:
            put(g, scatter(g, rng, 2, 0.5, 0.9), code)
    # A plain board with only shells or movers that do not count still needs a goal.
    if not (set(sum(g, [])) & GOALS) and plan['puzzle'] == -1 and not plan['fish'] and not plan['veg']:
        put(g, IDEAS['line_high'](g, rng), GLASS1)
    return g, name


def fingerprint(g):
    return tuple(tuple(r) for r in g)


def mirrored(g):
    return tuple(tuple(reversed(r)) for r in g)


def differs(a, b):
    if len(a) != len(b) or len(a[0]) != len(b[0]):
        return True
    d1 = sum(x != y for ra, rb in zip(a, b) for x, y in zip(ra, rb))
    d2 = sum(x != y for ra, rb in zip(mirrored(a), b) for x, y in zip(ra, rb))
    return min(d1, d2) >= max(4, len(a) * len(a[0]) // 5)


def fields(n, plan, g):
    """The row's fields 1 to 19 for a drawn board."""
    C, R = len(g[0]), len(g)
    area = sum(v != HOLE for r in g for v in r)
    blocks = sum(v in GOALS for r in g for v in r)
    rng = random.Random(n)
    chapter_three = n > 400
    moves = -1
    seconds = -1
    if plan['timed']:
        seconds = 60 * max(2 if chapter_three else 1, min(10 if chapter_three else 6, round(area / 22 + blocks / 12)))
        if chapter_three:
            seconds = max(180, seconds)
    else:
        base = 26 + area // 4 + blocks // 3 if chapter_three else 18 + area // 5 + blocks // 3
        if plan['puzzle'] != -1:
            base += 6
        if plan['fish']:
            base += 10
        moves = max(20 if chapter_three else 9, min(85 if chapter_three else 82, base + rng.randint(-3, 3)))
    score = area * (310 if chapter_three else 260) + blocks * 120
    score = int(round(score / 1000.0)) * 1000
    score = max(4000 if chapter_three else 1500, min(73000 if chapter_three else 55000, score))
    diff = plan['diff'] if plan['diff'] is not None else rng.choice(
        [4, 3, 2, 1, 0, -2, -4] if chapter_three else [4, 3, 2, 1, 0])
    fish = -1
    if plan['fish']:
        fish = 3 + (n % 5)
    replacement = ''
    if plan['puzzle'] >= 13 and 515 <= n <= 637 and n % 3 == 0:
        replacement = ['MysteryCrate', 'Empty', 'Coral', 'Clam', 'StarFish', 'Crab'][(n // 3) % 6]
    return [n, C, R, score, moves, seconds, plan['fruit'], 0, (3 + n % 3) if plan['veg'] else 0, plan['puzzle'],
            30 if plan['bombs'] else 0, 12 if plan['bombs'] else 7, (30 + 10 * (n % 3)) if plan['bonus'] else 0,
            1 if n in HINTS else 0, diff, *DROPS.get(n, (-1, -1)), fish, replacement]


def main():
    path, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with open(path) as f:
        lines = f.read().rstrip('\n').split('\n')
    header, rows = lines[0], {int(l.split('\t')[0]): l for l in lines[1:]}
    plans = plan_chapter_two()
    plans.update(plan_chapter_three())
    seen = set()
    last_seen = {}
    for n, line in rows.items():
        if first <= n <= last and n not in FIXED:
            continue
        grid = tuple(tuple(int(v) for v in r.split(',')) for r in line.split('\t')[19].split('/'))
        seen.add(grid)
    for n in range(first, last + 1):
        if n in FIXED:
            continue
        prev = rows.get(n - 1)
        prev_grid = tuple(tuple(int(v) for v in r.split(',')) for r in prev.split('\t')[19].split('/')) if prev else None
        nxt = rows.get(n + 1) if n + 1 in FIXED else None
        next_grid = tuple(tuple(int(v) for v in r.split(',')) for r in nxt.split('\t')[19].split('/')) if nxt else None
        due = [e for e in SEA if INTRO[e] < n and n - last_seen.get(e, INTRO[e]) >= DUE_AFTER] \
            if n > 400 and n not in HINTS else []
        for attempt in range(200):
            drawn = draw(n, plans[n], attempt, due[:2])
            if drawn is None:
                continue
            g = fingerprint(drawn[0])
            if g in seen or mirrored(g) in seen:
                continue
            if prev_grid and not differs(prev_grid, g):
                continue
            if next_grid and not differs(g, next_grid):
                continue
            break
        else:
            raise SystemExit(f'level {n}: no board drawn')
        seen.add(g)
        for e in SEA:
            if any(e in row for row in g):
                last_seen[e] = n
        f = fields(n, plans[n], g)
        text = '/'.join(','.join(str(v) for v in r) for r in g)
        rows[n] = '\t'.join('' if v is None else str(v) for v in f) + '\t' + text
    with open(path, 'w') as out:
        out.write(header + '\n')
        for n in sorted(rows):
            out.write(rows[n] + '\n')


if __name__ == '__main__':
    main()
