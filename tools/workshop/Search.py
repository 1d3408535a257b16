#!/usr/bin/env python3
"""Searches each level that waits too long, wins too seldom or too often, or gives three stars on nearly every
win, for a row that plays as its chapter wants, and writes the best row found into the file.

    autoplay --levels 1-640 --seeds 20 --first-seed S --player casual --jobs 8 \\
        --levels-file levels/level-definitions.tsv > runs.jsonl
    tools/workshop/Search.py levels/level-definitions.tsv runs.jsonl [A B] [--seeds 36] [--first-seed 300001]
        [--jobs 8] [--log search.tsv] [--harder] [--counts 20,48,72]
    tools/workshop/Search.py levels/level-definitions.tsv runs.jsonl --balance | --lift
    tools/workshop/Search.py --figures runs.jsonl levels/level-definitions.tsv

A level needs a search when its median run waits more than 8 s for a settled board or one of its runs more
than 20 s (the goals are 12 s and 30 s on fresh seeds; a tuning run's tail comes short of theirs), when it is
won under its floor or more than 30 points over its aim, or when its wins give three stars at any target on
more than 60% of them. Its candidates are the board as it is, the board cut along the drawing outlines of
Carve.py to several depths, walls drawn in (blockers take cells from the pieces), and each of these eased (a
vegetable and a goal fish fewer, half of its pumpkins or its thickest obstacle, or the second copy of its
hardest creature), with a colour more, each with its move limit (or its time) moved up and down. Every
candidate that keeps the workshop's rules is played on its own seeds with the casual player, a batch of
files at a time, each file holding one candidate of every level searched:

1. every board at its moves, on a dozen seeds: the boards whose median run waits over 9.5 s or whose
   longest run waits over 24 s are dropped;
2. the boards left, with their move limits moved as far as their win rates ask, on the same seeds;
3. the closest three, on three dozen other seeds, where a row must settle with margin (its median run under
   9 s, its longest under 20 s), be won at its floor and give three stars at any target on at most 60% of
   its wins (the bonus for moves or seconds left is a share of the target, so a win with many to spare
   passes any target).

Of the rows that hold, the one won nearest the level's aim (its chapter's mean, 65, 50 or 40%; 85% for
levels 1 to 20 and 70% for a hint level) is kept, the fewest cells changed and the fewest moves moved
breaking near ties. A row with a colour more is kept only where a small board of the chapter, not searched,
holds with a colour fewer. Where no candidate holds, the row stays and the level is named. The fixed rows are
never searched. The workshop is then run on the file, and a level it names (a board too like its neighbour,
a vegetable's column) takes its next row. With --harder the candidates are the cuts eased up to three times
over; with --counts 20,48,72 a level over those cascade counts is searched and no row over them is kept.

With --balance it brings each chapter's mean move limit back within 4.5% of its aim, and with --lift it moves
moves from the levels won over their aim to those won furthest under it (see docs/levels.md). Then fit the
targets (Tune.py --targets) and measure on fresh seeds.

With --figures it prints, from runs of the whole file, what the settle goals and the chapter's curve ask:
the median run's longest wait, the levels whose median run waits over 12 s, the runs over 30 s, stuck runs,
chapter means, levels under 10%, the first twenty's and the hint levels' rates, the stars of each chapter and
the levels with more than 90% of their wins at three stars.
"""

import argparse
import collections
import concurrent.futures
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import Carve  # noqa: E402
import Tune  # noqa: E402

FIXED = Carve.FIXED
HINTS = {1, 3, 6, 8, 10, 12, 14, 16, 26, 41, 51, 61, 71, 91, 101, 121, 131, 161, 180, 201, 221, 241, 261, 301,
         321, 341, 361, 381, 401, 421, 441, 461, 481, 501, 561, 581}
# Each chapter: its levels, its aim for the casual player, its ranges of moves, seconds and target scores and its
# mean target.
CHAPTERS = [(1, 160, 0.65, (8, 84), (60, 300), (1400, 42000), 10300),
            (161, 400, 0.50, (9, 82), (60, 360), (1500, 55000), 20100),
            (401, 640, 0.40, (20, 85), (120, 600), (4000, 73000), 24000)]
SCREEN_MEDIAN, SCREEN_LONGEST = 9.5, 24.0  # a board that waits longer on a dozen seeds is dropped
HOLD_MEDIAN, HOLD_LONGEST = 9.0, 20.0  # a row kept waits less than this on three dozen more
LOCKED = 0.6  # the most of a row's wins that give three stars at any target it could be given
MOVES = (0.75, 0.88, 1.12, 1.3, 1.55)  # the move limits (or times) tried on each board, as shares of its own
NEEDS_MEDIAN, NEEDS_LONGEST, STARS = 8.0, 20.0, 0.85
# Free cells where a plain board of so many colours waits about 7.5 s in its median run: a cut goes there too.
SAFE = {3: 14, 4: 36, 5: 56}


def chapter(n):
    return next(c for c in CHAPTERS if c[0] <= n <= c[1])


def floor(n):
    return 0.8 if n <= 20 else 0.6 if n in HINTS else 0.1


def aim(n):
    return 0.85 if n <= 20 else 0.7 if n in HINTS else chapter(n)[2]


def locked(run, f):
    """Whether a win gives three stars at any target its chapter could fairly give it: its bonus for what was left
    and its score at two and a half times the chapter's mean target (or the top of the range) pass 1.88."""
    target = int(f[3])
    _, _, _, _, _, (_, high), mean = chapter(int(f[0]))
    bonus = (run['total'] - run['score']) / max(1, target)
    return run['score'] / min(high, 2.5 * mean) + bonus > 1.88


def measure(runs, f=None):
    waits = sorted(r['longest_settle_s'] for r in runs)
    wins = [r for r in runs if r['outcome'] == 'won']
    figures = {
        'runs': len(runs),
        'rate': len(wins) / max(1, len(runs)),
        'median': statistics.median(waits) if waits else 0.0,
        'longest': waits[-1] if waits else 0.0,
        'stuck': sum(r['outcome'] == 'stuck' for r in runs),
        'three': sum(r['stars'] == 3 for r in wins) / max(1, len(wins)),
    }
    if f is not None:
        figures['locked'] = sum(locked(r, f) for r in wins) / max(1, len(wins))
    return figures


# ---------------------------------------------------------------------------------------------------------------
# Candidates


def grid_of(f):
    return [[int(v) for v in row.split(',')] for row in f[19].split('/')]


def with_grid(f, grid):
    g = list(f)
    g[19] = '/'.join(','.join(str(v) for v in row) for row in grid)
    return g


def declared(f, grid):
    """The part of the stored grid the board shows, as Carve reads it."""
    C, R = int(f[1]), int(f[2])
    return [row[:C] for row in grid[:R]]


def placed(f, board):
    """The stored grid with the shown part replaced."""
    grid = grid_of(f)
    for r, row in enumerate(board):
        grid[r][:len(row)] = row
    return grid


def eased(f):
    """The row eased on its board: a vegetable and a goal fish fewer, half of its pumpkins or of its thickest
    obstacle, or the second copy of its hardest creature; None where there is nothing to ease."""
    g = list(f)
    grid = grid_of(g)
    n = int(f[0])
    if int(g[8]) > 1:
        g[8] = str(int(g[8]) - 1)
    if int(g[17]) > 2:
        g[17] = str(int(g[17]) - 1)
    pumpkins = [(c, r) for r, row in enumerate(grid) for c, v in enumerate(row) if v == 50]
    if len(pumpkins) > 2 and n not in HINTS:
        for (c, r) in pumpkins[1::2]:
            grid[r][c] = 0
    elif n in HINTS:
        Tune.single(grid)
    else:
        Tune.thin(grid)
    g = with_grid(g, grid)
    return None if g == list(f) else g


def walled(f):
    """The row with half as many again of its thickest wall, on plain cells beside it, mirrored."""
    grid = grid_of(f)
    board = declared(f, grid)
    if not Tune.thicken(board, int(f[0])):
        return None
    return with_grid(f, placed(f, board))


def cuts(f):
    """The board cut along the drawing outlines to several depths: to its colours' cascade count, and to five
    and seven tenths of its free cells."""
    n = int(f[0])
    board = declared(f, grid_of(f))
    have = Carve.free(board)
    colours = int(f[6] or 6)
    count = Carve.LIMIT.get(colours, 100)
    depths = sorted({min(count, have - 1), min(SAFE.get(colours, 100), have - 1), int(have * 0.85), int(have * 0.72),
                     int(have * 0.6)}, reverse=True)
    found = []
    for depth in depths:
        if depth < 9:
            continue
        for name, carved in Carve.choices(n, board, depth)[:3]:
            if all(carved != other for _, other in found) and carved != board:
                found.append((name, carved))
    return [(name, with_grid(f, placed(f, carved))) for name, carved in found[:9]]


def changed(a, b):
    """Cells that differ between two rows' grids, and a colour count changed counts as a board's worth."""
    ga, gb = grid_of(a), grid_of(b)
    cells = sum(x != y for ra, rb in zip(ga, gb) for x, y in zip(ra, rb))
    return cells + (40 if a[6] != b[6] else 0)


def recoloured(f, colours):
    g = list(f)
    g[6] = str(colours)
    return g


def boards(f, trades=True):
    if HARDER:
        return harder(f, trades)
    out = [('as is', list(f))]
    e = eased(f)
    if e:
        out.append(('eased', e))
    w = walled(f)
    if w:
        out.append(('walled', w))
    for name, c in cuts(f):
        out.append((name, c))
        e = eased(c)
        if e and len(out) < 14:
            out.append((name + ', eased', e))
    # A colour more, given back by another level of the chapter that takes one fewer (see `partners`).
    colours = int(f[6] or 6)
    if trades and colours in (3, 4, 5):
        plain = [(name, b) for name, b in out if 'eased' not in name and name != 'walled']
        out += [(f'{name}, {colours + 1} colours', recoloured(b, colours + 1)) for name, b in plain[:4]]
    return out


HARDER = []  # with --harder, the boards are cut and eased up to three times over


def harder(f, trades):
    """For a board whose creatures or blockers are cleared only by its cascades: each cut eased once, twice and
    three times, and a colour more on the plainest cuts."""
    out = []
    for name, c in [('as is', list(f))] + cuts(f)[:7]:
        for times in (1, 2, 3):
            c = eased(c)
            if not c:
                break
            out.append((f'{name}, eased' + (f' x{times}' if times > 1 else ''), c))
    colours = int(f[6] or 6)
    if trades and colours in (3, 4, 5):
        out += [(f'{name}, {colours + 1} colours', recoloured(b, colours + 1)) for name, b in cuts(f)[:3]]
    return out


def with_limit(f, share):
    """The row with its move limit (or its time, on a timed level) moved by a share of itself, within the
    chapter's range; None where that leaves it as it was."""
    g = list(f)
    _, _, _, (fewest, most), (shortest, longest), _, _ = chapter(int(f[0]))
    if int(f[4]) != -1:
        g[4] = str(max(fewest, min(most, round(int(f[4]) * share))))
    else:
        g[5] = str(max(shortest, min(longest, round(int(f[5]) * share / 10) * 10)))
    return None if g == list(f) else g


# ---------------------------------------------------------------------------------------------------------------
# Playing


class Player:
    def __init__(self, header, rows, autoplay, workshop, jobs, folder):
        self.header, self.rows, self.autoplay, self.workshop = header, rows, autoplay, workshop
        self.jobs, self.folder = jobs, folder
        self.batch = 0

    def keeps_rules(self, candidates):
        """Drops the candidates that break a rule of the workshop on their own row (a vegetable's column, a hint
        board's kinds); whether a board is too like its neighbour waits until the rows are chosen."""
        depth = max((len(c) for c in candidates.values()), default=0)
        kept = {n: [] for n in candidates}
        for k in range(depth):
            path = self.write({n: c[k] for n, c in candidates.items() if k < len(c)})
            text = subprocess.run([self.workshop, path, '--quiet'], capture_output=True, text=True).stdout
            named = {int(m.group(1)) for m in re.finditer(r'^level (\d+): (?!neighbours differ|boards differ)', text,
                                                          re.M)}
            for n, c in candidates.items():
                if k < len(c) and n not in named:
                    kept[n].append(c[k])
        return kept

    def write(self, changes):
        rows = dict(self.rows)
        rows.update(changes)
        self.batch += 1
        path = os.path.join(self.folder, f'batch-{self.batch}.tsv')
        with open(path, 'w') as out:
            out.write(self.header + '\n')
            for n in sorted(rows):
                out.write('\t'.join(rows[n]) + '\n')
        return path

    def play(self, candidates, seeds, first_seed):
        """Plays each level's candidates: a file holds one candidate of every level, and each level is played in
        its own process, so a row is measured as the game reads it. Returns the runs of each (level, index)."""
        depth = max((len(c) for c in candidates.values()), default=0)
        jobs = []
        for k in range(depth):
            path = self.write({n: rowsOf[k] for n, rowsOf in candidates.items() if k < len(rowsOf)})
            jobs += [(n, k, path) for n, rowsOf in candidates.items() if k < len(rowsOf)]

        def run(job):
            n, k, path = job
            text = subprocess.run([self.autoplay, '--levels', f'{n}-{n}', '--seeds', str(seeds), '--first-seed',
                                   str(first_seed), '--player', 'casual', '--levels-file', path],
                                  capture_output=True, text=True).stdout
            return (n, k), [json.loads(line) for line in text.splitlines() if line.startswith('{')]

        with concurrent.futures.ThreadPoolExecutor(self.jobs) as pool:
            return dict(pool.map(run, jobs))


def needs(n, figures, f=None):
    reasons = []
    if f is not None and not within(f):
        reasons.append('cells')
    if figures['median'] > NEEDS_MEDIAN or figures['longest'] > NEEDS_LONGEST or figures['stuck']:
        reasons.append('waits')
    if figures['rate'] < floor(n) + 0.05:
        reasons.append('hard')
    elif figures['rate'] > aim(n) + 0.3:
        reasons.append('easy')
    if figures['three'] > STARS and ('locked' not in figures or figures['locked'] > LOCKED):
        reasons.append('stars')
    return reasons


def worth(n, figures, cells, moved):
    """How far a row stands from what its level should be; the lower the better."""
    return (abs(figures['rate'] - aim(n)) + max(0.0, figures['locked'] - 0.4) * 0.5 + 0.0015 * cells +
            0.004 * abs(moved) + 0.01 * max(0.0, figures['median'] - 5.0))


COUNTS = {}  # with --counts, the most free cells a row of so many colours may keep


def free_cells(f):
    return Carve.free(declared(f, grid_of(f)))


def within(f):
    return free_cells(f) <= COUNTS.get(int(f[6] or 6), 1000)


def settles(m):
    return m['median'] <= SCREEN_MEDIAN and m['longest'] <= SCREEN_LONGEST and not m['stuck']


def holds(n, m):
    return (m['median'] <= HOLD_MEDIAN and m['longest'] <= HOLD_LONGEST and not m['stuck'] and
            m['locked'] <= LOCKED and m['rate'] >= floor(n))


def shares(n, m):
    """The limits tried on a board, as shares of its own, from how far its win rate stands from the aim."""
    gap = m['rate'] - aim(n)
    tried = ((1.3, 1.6, 2.0) if gap < -0.2 else (1.15, 1.3, 1.5) if gap < -0.05 else
             (0.6, 0.75, 0.88) if gap > 0.2 else (0.8, 0.9) if gap > 0.05 else (0.9, 1.1))
    return tried + ((0.7, 0.8) if m['locked'] > 0.5 and gap > -0.05 else ())


def traded(rows, n, f):
    return f[6] != rows[n][6]


def rank(rows, levels, candidates, player, seeds, first_seed, screen=12, vary=True):
    """Plays each level's candidates (name, row) and returns, for each level, the rows that hold on three dozen
    seeds, the best first, as (worth, name, row, figures), and the figures of those that do not."""
    candidates = {n: [c for c in cs if within(c[1])] for n, cs in candidates.items()}
    rowsOnly = player.keeps_rules({n: [f for _, f in cs] for n, cs in candidates.items()})
    candidates = {n: [c for c in candidates[n] if c[1] in rowsOnly[n]] for n in candidates}
    # 1. The boards at their own limits.
    played = player.play({n: [f for _, f in c] for n, c in candidates.items()}, screen, first_seed)
    kept = {}
    for n, c in candidates.items():
        good = [(name, f, measure(played[(n, k)], f)) for k, (name, f) in enumerate(c)]
        good = [g for g in good if settles(g[2])]
        good.sort(key=lambda t: worth(n, t[2], changed(rows[n], t[1]), 0) + 0.05 * traded(rows, n, t[1]))
        kept[n] = good[:5]
        if not good and c:
            waits = sorted((measure(played[(n, k)])['median'], measure(played[(n, k)])['longest'], name)
                           for k, (name, _) in enumerate(c))
            print(f'level {n}: no board settles; the closest {waits[:3]}', file=sys.stderr, flush=True)
    # 2. Their limits moved, as far as their win rates ask.
    variants = {n: [(f'{name}, limit x{share}', g) for name, f, m in good for share in shares(n, m)
                    for g in [with_limit(f, share)] if g and vary] for n, good in kept.items()}
    played = player.play({n: [f for _, f in v] for n, v in variants.items()}, screen, first_seed)
    finalists = {}
    for n in candidates:
        pool = list(kept[n])
        for k, (name, f) in enumerate(variants[n]):
            m = measure(played[(n, k)], f)
            if settles(m):
                pool.append((name, f, m))
        pool.sort(key=lambda t: worth(n, t[2], changed(rows[n], t[1]), limit_moved(rows[n], t[1])) +
                  0.05 * traded(rows, n, t[1]))
        # The closest three, and the closest that keeps the colours, if that is not among them.
        chosen = pool[:3]
        same = [t for t in pool if not traded(rows, n, t[1])]
        if same and same[0] not in chosen:
            chosen.append(same[0])
        finalists[n] = chosen
    # 3. The closest on other seeds.
    played = player.play({n: [f for _, f, _ in v] for n, v in finalists.items()}, seeds, first_seed + 1000)
    ranked, failed = {}, {}
    for n in candidates:
        held, failed[n] = [], []
        for k, (name, f, _) in enumerate(finalists[n]):
            m = measure(played[(n, k)], f)
            entry = (worth(n, m, changed(rows[n], f), limit_moved(rows[n], f)), name, f, m)
            (held if holds(n, m) else failed[n]).append(entry)
        held.sort(key=lambda t: t[0])
        ranked[n] = held
    return ranked, failed


def describe(rows, n, start, ranked, failed):
    before = start.get(n)
    line = f'{n}\t{"; ".join(needs(n, before)) if before else "partner"}\t'
    if before:
        line += f'{before["rate"]:.0%} {before["median"]:.1f}s {before["longest"]:.1f}s {before["three"]:.0%}'
    line += '\t'
    if ranked:
        _, name, f, m = ranked[0]
        line += (f'{name}\t{m["rate"]:.0%} {m["median"]:.1f}s {m["longest"]:.1f}s locked {m["locked"]:.0%}\t'
                 f'{changed(rows[n], f)} cells, limit {limit_of(rows[n])} to {limit_of(f)}')
    else:
        line += 'none holds: ' + '; '.join(f'{name} {m["rate"]:.0%} {m["median"]:.1f}s {m["longest"]:.1f}s '
                                           f'locked {m["locked"]:.0%}' for _, name, _, m in failed)
    return line


def search(header, rows, start, levels, player, seeds, first_seed, log):
    ranked, failed = rank(rows, levels, {n: boards(rows[n]) for n in levels}, player, seeds, first_seed)
    picks = {n: ranked[n][0] for n in levels if ranked[n]}
    # A colour more on one level is given back by a level of the same chapter that takes one fewer: of the
    # levels not searched, the smallest boards with that many colours, played with one fewer at their limits and
    # less, until every colour a pick took has been given back; a pick without a partner takes its best row that
    # keeps its colours.
    partnered = {}
    for first, last, *_ in CHAPTERS:
        for few in (3, 4, 5):
            takers = [n for n in picks if first <= n <= last and int(rows[n][6] or 6) == few and
                      int(picks[n][2][6]) == few + 1]
            if not takers:
                continue
            pool = sorted((n for n in range(first, last + 1) if n in rows and n not in FIXED and n not in levels
                           and n not in partnered and int(rows[n][6] or 6) == few + 1),
                          key=lambda n: Carve.free(declared(rows[n], grid_of(rows[n]))))[:3 * len(takers) + 3]
            cands = {n: [(f'{few} colours' + (f', limit x{share}' if share != 1 else ''), g)
                         for share in (1, 0.88, 0.75, 0.65)
                         for g in [recoloured(with_limit(rows[n], share) or rows[n], few)]] for n in pool}
            got, _ = rank(rows, pool, cands, player, seeds, first_seed + 2000)
            offered = sorted((got[n][0][0], n) for n in pool if got[n])
            for n in takers:
                if offered:
                    _, partner = offered.pop(0)
                    partnered[partner] = got[partner][0]
                    print(f'level {n} takes {few + 1} colours; level {partner} gives them', file=sys.stderr)
                else:
                    same = [t for t in ranked[n] if not traded(rows, n, t[2])]
                    if same:
                        picks[n] = same[0]
                    else:
                        del picks[n]
                    print(f'level {n}: no partner takes {few} colours', file=sys.stderr)
    for n in levels:
        line = describe(rows, n, start, [picks[n]] + [t for t in ranked[n] if t is not picks[n]] if n in picks else [],
                        failed[n])
        print(line, flush=True)
        log.write(line + '\n')
    for n, pick in partnered.items():
        line = describe(rows, n, start, [pick], [])
        print(line, flush=True)
        log.write(line + '\n')
    log.flush()
    # Each level's rows, its pick first; a partner has its one row alone.
    out = {n: [picks[n]] + [t for t in ranked[n] if t is not picks[n] and not traded(rows, n, t[2])]
           for n in picks}
    out.update({n: [p] for n, p in partnered.items()})
    return out


def limit_of(f):
    return int(f[4]) if int(f[4]) != -1 else int(f[5])


def limit_moved(a, b):
    return limit_of(b) - limit_of(a) if int(a[4]) != -1 else (limit_of(b) - limit_of(a)) / 10


def broken(path, workshop):
    """The levels the workshop names, and of them those named for being too like a neighbour."""
    text = subprocess.run([workshop, path, '--quiet'], capture_output=True, text=True).stdout
    named = {int(m.group(1)) for m in re.finditer(r'^level (\d+):', text, re.M)}
    neighbours = {int(m.group(1)) for m in re.finditer(r'^level (\d+): (neighbours|boards) differ', text, re.M)}
    return named, neighbours


def figures(runs_path, levels_path):
    lines = open(levels_path).read().rstrip('\n').split('\n')[1:]
    rows = {int(f[0]): f for f in (line.split('\t') for line in lines)}
    runs = Tune.read_runs(runs_path)
    every = [r for n in runs for r in runs[n]]
    by = {n: measure(runs[n]) for n in runs}
    print(f'runs {len(every)}; median run\'s longest wait {statistics.median(by[n]["median"] for n in by):.1f} s '
          f'(of every run {statistics.median(r["longest_settle_s"] for r in every):.1f} s)')
    over = sorted(n for n in by if by[n]['median'] > 12)
    print(f'levels whose median run waits over 12 s: {len(over)} {over}')
    long = sorted((r['level'] for r in every if r['longest_settle_s'] > 30))
    print(f'runs over 30 s: {len(long)} on levels {sorted(set(long))}; longest '
          f'{max(r["longest_settle_s"] for r in every):.1f} s; stuck {sum(r["outcome"] == "stuck" for r in every)}')
    for first, last, *_ in CHAPTERS:
        ns = [n for n in by if first <= n <= last]
        wins = [r for n in ns for r in runs[n] if r['outcome'] == 'won']
        stars = collections.Counter(r['stars'] for r in wins)
        print(f'chapter {first}-{last}: mean {statistics.mean(by[n]["rate"] for n in ns):.1%}; stars 1/2/3 '
              + '/'.join(f'{stars[s] / max(1, len(wins)):.0%}' for s in (1, 2, 3)))
    under = sorted(n for n in by if by[n]['rate'] < 0.1)
    print(f'levels under 10%: {len(under)} {under}')
    first = sorted(n for n in by if n <= 20 and by[n]['rate'] < 0.8)
    print(f'levels 1-20 under 80%: {first}; lowest {min(by[n]["rate"] for n in by if n <= 20):.0%}')
    hints = sorted((n, f'{by[n]["rate"]:.0%}') for n in by if n in HINTS and by[n]['rate'] < 0.6)
    print(f'hint levels under 60%: {hints}')
    three = sorted(n for n in by if n not in FIXED and by[n]['three'] > 0.9 and by[n]['rate'] > 0)
    print(f'non-fixed levels with more than 90% of their wins at three stars: {len(three)} {three}')
    fixed = sorted((n, f'{by[n]["median"]:.1f}s', f'{by[n]["longest"]:.1f}s') for n in by if n in FIXED)
    print(f'fixed rows, median and longest wait: {fixed}')
    for first, last, *_ in CHAPTERS:
        moves = [int(rows[n][4]) for n in rows if first <= n <= last and int(rows[n][4]) != -1]
        print(f'chapter {first}-{last}: mean move limit {statistics.mean(moves):.1f}')


MOVE_AIMS = {1: 38, 161: 40, 401: 51}  # each chapter's mean move limit, brought within 4.5% (the rule allows 5%)


def moves_left(run, f):
    """The moves a win had left, from the level-complete dialog's bonus of three targets shared over the limit
    and two."""
    return (run['total'] - run['score']) * (int(f[4]) + 2) / (3 * max(1, int(f[3])))


def balance(header, rows, runs, player, seeds, first_seed):
    """Brings each chapter's mean move limit back within 4.5% of its aim. Too high, moves are taken from the levels
    whose wins have the most to spare (a level keeps at least four fifths of the moves its wins had left in all
    but the tenth of them that came nearest their last move); too low, they go to the levels won furthest under
    their aim. Each changed level is played again on the tuning seeds and kept where it still settles and is
    won no further from its aim than ten points more."""
    figures = {n: measure(runs[n], rows[n]) for n in runs if n in rows}
    for first, last, *_ in CHAPTERS:
        target = MOVE_AIMS[first]
        limited = [n for n in range(first, last + 1) if int(rows[n][4]) != -1]
        _, _, _, (fewest, most), *_ = chapter(first)
        for _ in range(4):
            mean = statistics.mean(int(rows[n][4]) for n in limited)
            if abs(mean - target) <= 0.045 * target:
                break
            down = mean > target
            need = round(abs(mean - target * (1.04 if down else 0.96)) * len(limited))
            changes = {}
            if down:
                spare = {}
                for n in limited:
                    wins = sorted(moves_left(r, rows[n]) for r in runs.get(n, []) if r['outcome'] == 'won')
                    if n in FIXED or len(wins) < 3:
                        continue
                    spare[n] = min(int(wins[len(wins) // 10] * 0.8), int(rows[n][4]) - fewest)
                total = sum(v for v in spare.values() if v > 0)
                for n in sorted(spare, key=lambda n: -spare[n]):
                    if need <= 0 or spare[n] <= 0:
                        break
                    step = min(need, max(1, round(spare[n] * min(1.0, 1.2 * need / max(1, total)))))
                    g = list(rows[n])
                    g[4] = str(int(g[4]) - step)
                    changes[n] = g
                    need -= step
            else:
                for n in sorted((n for n in limited if n not in FIXED and n in figures),
                                key=lambda n: figures[n]['rate'] - aim(n)):
                    if need <= 0:
                        break
                    step = min(need, max(2, int(rows[n][4]) // 8), most - int(rows[n][4]))
                    if step <= 0:
                        continue
                    g = list(rows[n])
                    g[4] = str(int(g[4]) + step)
                    changes[n] = g
                    need -= step
            played = player.play({n: [g] for n, g in changes.items()}, seeds, first_seed)
            kept = 0
            for n, g in changes.items():
                m = measure(played[(n, 0)], g)
                if (m['median'] <= HOLD_MEDIAN + 0.5 and m['longest'] <= HOLD_LONGEST + 2 and not m['stuck'] and
                        m['rate'] >= floor(n) and abs(m['rate'] - aim(n)) <= abs(figures[n]['rate'] - aim(n)) + 0.15):
                    rows[n] = g
                    figures[n] = m
                    runs[n] = played[(n, 0)]
                    kept += 1
            print(f'chapter {first}-{last}: mean move limit {mean:.1f}, aim {target}; {kept} of {len(changes)} '
                  f'levels moved', file=sys.stderr)
        mean = statistics.mean(int(rows[n][4]) for n in limited)
        print(f'chapter {first}-{last}: mean move limit {mean:.1f} (aim {target})')


RICH = 0.1  # a level won this far over its aim may give moves


def settles_well(m):
    return m['median'] <= HOLD_MEDIAN + 0.5 and m['longest'] <= HOLD_LONGEST + 2 and not m['stuck']


def lift(header, rows, runs, player, seeds, first_seed):
    """Moves moves within each chapter from the levels won furthest over their aim to those won furthest under it
    (a level under 10% first), so the chapter's mean move limit stays where it is. Both are played again; a
    level given moves keeps them where it is won more often, one that gave them where it is still won within
    five points of its aim or more, and given moves are dropped, the least helped first, until the chapter gives
    at least what it takes."""
    figures = {n: measure(runs[n], rows[n]) for n in runs if n in rows}
    for first, last, *_ in CHAPTERS:
        _, _, _, (fewest, most), *_ = chapter(first)
        _, _, _, _, (_, longest), *_ = chapter(first)
        # A timed level's clock weighs on no mean: one won under its aim gets a minute or two more.
        timed = {n: list(rows[n]) for n in range(first, last + 1) if n not in FIXED and n in figures and
                 int(rows[n][4]) == -1 and figures[n]['rate'] < aim(n) - 0.1 and int(rows[n][5]) < longest}
        for n, g in timed.items():
            g[5] = str(min(longest, int(g[5]) + (120 if figures[n]['rate'] < 0.2 else 60)))
        played = player.play({n: [g] for n, g in timed.items()}, seeds, first_seed)
        for n, g in timed.items():
            m = measure(played[(n, 0)], g)
            if settles_well(m) and m['rate'] > figures[n]['rate'] + 0.05 and m['rate'] <= aim(n) + 0.15:
                rows[n] = g
                print(f'{n}\tgiven a clock of {g[5]} s\t{figures[n]["rate"]:.0%} to {m["rate"]:.0%}')
        levels = [n for n in range(first, last + 1) if n not in FIXED and n in figures and int(rows[n][4]) != -1]
        short = sorted((n for n in levels
                        if figures[n]['rate'] < aim(n) - 0.15 or figures[n]['rate'] < floor(n) + 0.15),
                       key=lambda n: figures[n]['rate'] - min(aim(n), floor(n) + 0.3))[:40]
        # A level whose wins have moves to spare gives them too: it is won nearly as often with fewer.
        rich = sorted((n for n in levels if (figures[n]['rate'] > aim(n) + RICH or figures[n]['locked'] > 0.5)
                       and n not in short), key=lambda n: aim(n) - figures[n]['rate'] - figures[n]['locked'])
        given, taken = {}, {}
        for n in short:
            step = min(most - int(rows[n][4]), max(3, round(int(rows[n][4]) * (0.35 if figures[n]['rate'] < 0.1
                                                                                    else 0.2))))
            if step > 0:
                given[n] = step
        want = sum(given.values()) * 1.3
        for n in rich:
            if want <= 0:
                break
            wins = sorted(moves_left(r, rows[n]) for r in runs.get(n, []) if r['outcome'] == 'won')
            step = min(int(rows[n][4]) - fewest, max(1, int(wins[len(wins) // 5] * 0.8)) if wins else 0)
            if step > 0:
                taken[n] = step
                want -= step
        changes = {n: list(rows[n]) for n in list(given) + list(taken)}
        for n, step in given.items():
            changes[n][4] = str(int(rows[n][4]) + step)
        for n, step in taken.items():
            changes[n][4] = str(int(rows[n][4]) - step)
        played = player.play({n: [g] for n, g in changes.items()}, seeds, first_seed)
        got = {n: measure(played[(n, 0)], g) for n, g in changes.items()}
        settled = {n for n, m in got.items() if settles_well(m)}
        gave = {n: taken[n] for n in taken if n in settled and got[n]['rate'] >= min(aim(n), figures[n]['rate']) - 0.05}
        helped = sorted((n for n in given if n in settled and got[n]['rate'] > figures[n]['rate'] + 0.05),
                        key=lambda n: -(got[n]['rate'] - figures[n]['rate']) / given[n])
        kept, budget = [], sum(gave.values())
        for n in helped:
            if given[n] <= budget:
                kept.append(n)
                budget -= given[n]
        for n in kept + list(gave):
            rows[n] = changes[n]
        print(f'chapter {first}-{last}: {len(kept)} of {len(given)} levels given moves, {len(gave)} of {len(taken)} '
              f'gave them, {budget} moves fewer in all', file=sys.stderr)
        for n in kept:
            print(f'{n}\tgiven {given[n]} moves\t{figures[n]["rate"]:.0%} to {got[n]["rate"]:.0%}')


def main():
    if '--figures' in sys.argv:
        args = [a for a in sys.argv[1:] if a != '--figures']
        figures(args[0], args[1])
        return
    ap = argparse.ArgumentParser()
    ap.add_argument('levels')
    ap.add_argument('runs')
    ap.add_argument('range', nargs='*', type=int)
    ap.add_argument('--seeds', type=int, default=36)
    ap.add_argument('--first-seed', type=int, default=300001)
    ap.add_argument('--jobs', type=int, default=8)
    ap.add_argument('--log', default='search.tsv')
    ap.add_argument('--autoplay', default='build/release/bin/autoplay')
    ap.add_argument('--workshop', default='build/release/bin/workshop')
    ap.add_argument('--balance', action='store_true')
    ap.add_argument('--lift', action='store_true', help='move moves from the easiest levels to the hardest')
    ap.add_argument('--harder', action='store_true', help='cut and ease the boards up to three times over')
    ap.add_argument('--counts', help='the most free cells for 3, 4 and 5 colours, as 16,48,76: a level over its '
                    'count is searched, and no row over it is kept')
    args = ap.parse_args()
    if args.harder:
        HARDER.append(True)
    if args.counts:
        COUNTS.update(zip((3, 4, 5), (int(v) for v in args.counts.split(','))))
    first, last = (args.range[0], args.range[1]) if len(args.range) == 2 else (1, 640)
    text = open(args.levels).read().rstrip('\n').split('\n')
    header = text[0]
    rows = {int(f[0]): f for f in (line.split('\t') for line in text[1:])}
    runs = Tune.read_runs(args.runs)
    if args.balance or args.lift:
        with tempfile.TemporaryDirectory() as folder:
            player = Player(header, rows, args.autoplay, args.workshop, args.jobs, folder)
            (lift if args.lift else balance)(header, rows, runs, player, args.seeds, args.first_seed)
        with open(args.levels, 'w') as out:
            out.write(header + '\n')
            for n in sorted(rows):
                out.write('\t'.join(rows[n]) + '\n')
        return
    start = {n: measure(runs[n], rows[n]) for n in runs if n in rows}
    levels = [n for n in range(first, last + 1)
              if n in rows and n not in FIXED and n in start and needs(n, start[n], rows[n])]
    print(f'{len(levels)} levels to search', file=sys.stderr)
    with tempfile.TemporaryDirectory() as folder, open(args.log, 'a') as log:
        player = Player(header, rows, args.autoplay, args.workshop, args.jobs, folder)
        ranked = search(header, rows, start, levels, player, args.seeds, args.first_seed, log)
        pick = {n: 0 for n in ranked}
        original = {n: rows[n] for n in pick}
        path = args.levels

        def write():
            with open(path, 'w') as out:
                out.write(header + '\n')
                for n in sorted(rows):
                    out.write('\t'.join(rows[n]) + '\n')

        for n in pick:
            rows[n] = ranked[n][0][2]
        for _ in range(6):
            write()
            named, neighbours = broken(path, args.workshop)
            # A neighbour's complaint names the later level; where that one was not searched, the earlier one moves.
            named |= {n - 1 for n in neighbours if n not in pick}
            bad = [n for n in named if n in pick]
            if not bad:
                break
            for n in bad:
                pick[n] += 1
                rows[n] = ranked[n][pick[n]][2] if pick[n] < len(ranked[n]) else original[n]
                if pick[n] >= len(ranked[n]):
                    del pick[n]
                    print(f'level {n}: every row it held breaks a rule of the workshop; it stays', file=sys.stderr)
        write()


if __name__ == '__main__':
    main()
