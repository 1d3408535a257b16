#!/usr/bin/env python3
"""Opens the boards that hold more free pieces than their colour count lets settle soon.

    tools/workshop/Carve.py levels/level-definitions.tsv [A B] [--trade] [--workshop build/release/bin/workshop]

The fewer the colours, the longer the pieces that fall in after a match go on matching by themselves, and
the player waits through it: the workshop's cascade rule gives each colour count its most free cells (a cell
whose piece moves and matches from the start). A board over its count is cut along an outline, one of the
drawing outlines of Compose.py or one of the cuts below, or two of them together, always mirrored: islands,
slots, a hollow middle, bitten sides. Only plain cells, glass and webs become holes, and at least half of the
glass and the webs stay, so every goal keeps its place and every wall and creature stays. Of the cuts that bring the board under its count, the ones that take the fewest cells beyond what is
needed come first, and the level's number picks among the closest, so that neighbours are cut differently.
With --trade, a wide board of few colours first swaps its colour count with a small board of one colour
more in the same chapter, wherever that leaves fewer cells to cut, so each chapter keeps its count of each
colour. The workshop is then run on the file; a carved row that breaks a rule (a vegetable that can no longer fall to
its floor, a board too like its neighbour) takes its next cut, until every row keeps them. The fixed rows are
never carved. Run the workshop and play the carved levels after, and look at their contact sheets.
"""

import itertools
import os
import re
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import Compose  # noqa: E402

FIXED = Compose.FIXED
LIMIT = {3: 20, 4: 48, 5: 72}  # as the workshop's cascade rule has them
# Cells that hold a piece when the board is built, as the workshop counts them.
FREE = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 27, 53, 57, 58, 59, 60, 61, 62, 67, 69, 70, 71, 101}
# What a cut may take: plain cells, and glass and webs, of which at least half stay.
CARVED = {1, 10, 11, 12, 53}
PLAIN, HOLE = 1, 0


def slots(C, R):
    """Two mirrored slots down the board, a column in from each side third."""
    g = Compose.full(C, R)
    c = max(1, C // 3 - (C % 3 == 0))
    for r in range(1, R - 1):
        g[r][c] = g[r][C - 1 - c] = 0
    return g


def quarters(C, R):
    """Four islands: a hole across the middle row and one down the middle column."""
    g = Compose.full(C, R)
    for c in range(C):
        g[R // 2][c] = 0
    for r in range(R):
        for c in ({C // 2, (C - 1) // 2}):
            g[r][c] = 0
    return g


def hollow(C, R):
    """A hollow middle, two cells in from every side."""
    g = Compose.full(C, R)
    for r in range(2, R - 2):
        for c in range(2, C - 2):
            g[r][c] = 0
    return g


def bitten(C, R):
    """Both sides bitten at every other row."""
    g = Compose.full(C, R)
    for r in range(1, R - 1, 2):
        g[r][0] = g[r][C - 1] = 0
        if C >= 8:
            g[r][1] = g[r][C - 2] = 0
    return g


def shelves(C, R):
    """Two shelves of holes across the board with a gap in their middle."""
    g = Compose.full(C, R)
    for r in (R // 3, 2 * R // 3):
        for c in range(1, C - 1):
            if abs(c - (C - 1) / 2) > 1:
                g[r][c] = 0
    return g


def chimneys(C, R):
    """Open sides: the two outer columns gone below the top rows."""
    g = Compose.full(C, R)
    for r in range(2, R):
        g[r][0] = g[r][C - 1] = 0
    return g


CUTS = dict(Compose.OUTLINES)
del CUTS['full']
CUTS.update(slots=slots, quarters=quarters, hollow=hollow, bitten=bitten, shelves=shelves, chimneys=chimneys)


def cells(g):
    return sum(v != HOLE for row in g for v in row)


def free(g):
    return sum(v in FREE for row in g for v in row)


def holes_of(name, C, R):
    try:
        drawn = CUTS[name](C, R)
    except (IndexError, ValueError, ZeroDivisionError):
        return frozenset()
    if len(drawn) != R or any(len(row) != C for row in drawn):
        return frozenset()
    return frozenset((c, r) for r in range(R) for c in range(C) if drawn[r][c] == 0)


def beside_goals(g):
    """The cells beside a blocker that a match beside it breaks: a cut leaves them, so the goal stays in reach."""
    near = set()
    for r, row in enumerate(g):
        for c, v in enumerate(row):
            if v in BESIDE:
                near |= {(c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)}
    return near


def cut(g, holes):
    keep = beside_goals(g)
    return [[HOLE if (c, r) in holes and (c, r) not in keep and v in CARVED else v for c, v in enumerate(row)]
            for r, row in enumerate(g)]


# Blockers that a match beside them breaks: a cut never takes the last cell beside one.
BESIDE = set(range(20, 26)) | {26, 28} | set(range(30, 40)) | {41, 42, 43, 50, 51, 52, 54, 55, 56, 63, 64, 65, 66, 68}


def pieces(g):
    return {(c, r) for r, row in enumerate(g) for c, v in enumerate(row) if v in FREE}


def stranded(g):
    """What no match can reach: pieces in no line of three pieces, and blockers that break beside a match with no
    such piece beside them."""
    have = pieces(g)
    lined = set()
    for (c, r) in have:
        for dc, dr in ((1, 0), (0, 1)):
            if (c + dc, r + dr) in have and (c + 2 * dc, r + 2 * dr) in have:
                lined |= {(c, r), (c + dc, r + dr), (c + 2 * dc, r + 2 * dr)}
    blockers = sum(1 for r, row in enumerate(g) for c, v in enumerate(row)
                   if v in BESIDE and not any(n in lined for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1))))
    return len(have - lined), blockers


def parts(g):
    """The board's islands: groups of cells that are not holes, joined side by side."""
    left = {(c, r) for r, row in enumerate(g) for c, v in enumerate(row) if v != HOLE}
    count = 0
    while left:
        count += 1
        stack = [left.pop()]
        while stack:
            c, r = stack.pop()
            for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
                if n in left:
                    left.remove(n)
                    stack.append(n)
    return count


def keeps_goals(g, carved):
    # A cut strands no blocker and hardly a piece, and splits the board into two islands at most.
    (pieces_before, blockers_before), (pieces_after, blockers_after) = stranded(g), stranded(carved)
    if blockers_after > blockers_before or pieces_after > pieces_before + 2 or parts(carved) > max(2, parts(g) + 1):
        return False
    for code in CARVED - {PLAIN}:
        before = sum(v == code for row in g for v in row)
        after = sum(v == code for row in carved for v in row)
        if after * 2 < before:
            return False
    return True


def choices(n, g, limit):
    """The cuts that bring the board under its limit, the closest first, the level's number mixing equals."""
    C, R = len(g[0]), len(g)
    singles = [(name, holes_of(name, C, R)) for name in sorted(CUTS)]
    singles = [(name, h) for name, h in singles if h]
    found = {}
    for k in (1, 2, 3):
        if k == 3 and found:
            break
        for combo in itertools.combinations(singles, k):
            holes = frozenset().union(*(h for _, h in combo))
            carved = cut(g, holes)
            left = free(carved)
            if left > limit or left < limit * 0.6 or not keeps_goals(g, carved):
                continue
            key = tuple(tuple(row) for row in carved)
            name = '+'.join(name for name, _ in combo)
            if key not in found:
                found[key] = (limit - left, zlib.crc32(f'{n}:{name}'.encode()), name, carved)
        if len(found) >= 6:
            break
    ranked = sorted(found.values(), key=lambda t: (t[0] // 4, t[1]))
    return [(name, carved) for _, _, name, carved in ranked] or trimmed(g, limit)


def trimmed(g, limit, guarded=True):
    """Where no outline is enough, the board is trimmed from its rim inwards, a mirrored pair at a time; where
    that is not enough either, the cells beside the goals may go too."""
    C, R = len(g[0]), len(g)
    guard = beside_goals(g) if guarded else set()
    carved = [list(row) for row in g]
    rim = sorted(((c, r) for r in range(R) for c in range((C + 1) // 2)),
                 key=lambda p: (min(p[0], p[1], R - 1 - p[1]), -p[1]))
    for (c, r) in rim:
        if free(carved) <= limit:
            return [('trim', carved)]
        trial = [list(row) for row in carved]
        for cc in {c, C - 1 - c}:
            if trial[r][cc] in CARVED and (cc, r) not in guard:
                trial[r][cc] = HOLE
        if keeps_goals(g, trial):
            carved = trial
    if free(carved) <= limit:
        return [('trim', carved)]
    return trimmed(g, limit, False) if guarded else []


CHAPTERS = [(1, 160), (161, 400), (401, 640)]


def trade(rows, header):
    """Within a chapter, a wide board with few colours swaps its colour count with a small board of one colour
    more, where that leaves fewer cells to cut: each chapter keeps its count of every colour."""
    index = header.index('fruitCount')
    traded = []
    for first, last in CHAPTERS:
        for few in (3, 4):
            def over(n, k):
                g = grid_of(rows[n], header)
                # Three colours cascade on whatever opens up as the blockers break: there the whole board counts.
                return max(0, (free(g) if k > 3 else cells(g)) - LIMIT.get(k, 100))
            levels = [n for n in range(first, last + 1) if n in rows and n not in FIXED]
            size = free if few > 3 else cells
            wide = sorted((n for n in levels if colours(rows[n], header) == few),
                          key=lambda n: -size(grid_of(rows[n], header)))
            small = sorted((n for n in levels if colours(rows[n], header) == few + 1),
                           key=lambda n: size(grid_of(rows[n], header)))
            for a, b in zip(wide, small):
                before = over(a, few) + over(b, few + 1)
                after = over(a, few + 1) + over(b, few)
                if after >= before:
                    break
                rows[a][index], rows[b][index] = str(few + 1), str(few)
                traded.append((a, b))
    return traded


def read(path):
    lines = open(path).read().rstrip('\n').split('\n')
    header = lines[0].split('\t')
    rows = {}
    for line in lines[1:]:
        f = line.split('\t')
        rows[int(f[0])] = f
    return lines[0], header, rows


def grid_of(f, header):
    d = dict(zip(header, f))
    C, R = int(d['columnCount']), int(d['rowCount'])
    return [[int(v) for v in row.split(',')][:C] for row in d['map'].split('/')][:R]


def colours(f, header):
    return int(dict(zip(header, f))['fruitCount'] or 6)


def write(path, header_line, rows):
    with open(path, 'w') as out:
        out.write(header_line + '\n')
        for n in sorted(rows):
            out.write('\t'.join(rows[n]) + '\n')


def broken(path, workshop):
    text = subprocess.run([workshop, path, '--quiet'], capture_output=True, text=True).stdout
    return {int(m.group(1)) for m in re.finditer(r'^level (\d+):', text, re.M)}


def main():
    args = [a for a in sys.argv[1:] if a != '--trade']
    workshop = 'build/release/bin/workshop'
    if '--workshop' in args:
        i = args.index('--workshop')
        workshop = args[i + 1]
        del args[i:i + 2]
    path = args[0]
    first, last = (int(args[1]), int(args[2])) if len(args) >= 3 else (1, 640)
    header_line, header, rows = read(path)
    mapIndex = header.index('map')
    if '--trade' in sys.argv:
        for a, b in trade(rows, header):
            print(f'traded colours: {a} and {b}', file=sys.stderr)
    options, pick = {}, {}
    for n in range(first, last + 1):
        if n in FIXED or n not in rows:
            continue
        g = grid_of(rows[n], header)
        limit = LIMIT.get(colours(rows[n], header))
        if limit is None or free(g) <= limit:
            continue
        options[n] = choices(n, g, limit)
        pick[n] = 0
        if not options[n]:
            print(f'level {n}: no cut brings its {free(g)} free cells under {limit}', file=sys.stderr)
    original = {n: list(rows[n]) for n in options}

    def apply(n):
        f = list(original[n])
        if pick[n] < len(options[n]):
            name, carved = options[n][pick[n]]
            f[mapIndex] = '/'.join(','.join(str(v) for v in row) for row in carved)
        rows[n] = f

    for n in options:
        apply(n)
    for round_ in range(12):
        write(path, header_line, rows)
        # A neighbour's complaint names the later level; where that one was not cut, the earlier one moves.
        named = broken(path, workshop)
        named |= {n - 1 for n in named if n not in options}
        bad = sorted(n for n in named if n in options and pick[n] < len(options[n]))
        if not bad:
            break
        for n in bad:
            pick[n] += 1
            apply(n)
    write(path, header_line, rows)
    for n in sorted(options):
        name = options[n][pick[n]][0] if pick[n] < len(options[n]) else 'none'
        print(f'{n}\t{name}')


if __name__ == '__main__':
    main()
