#!/usr/bin/env python3
"""Eases or tightens drafted levels from how often the casual player won them.

    autoplay --levels A-B --seeds 5 --player casual --jobs 4 > runs.jsonl
    tools/workshop/Tune.py levels/level-definitions.tsv runs.jsonl [--targets]

Each level has a floor: 80% for levels 1 to 20, 60% for a level that brings in an element, 10% for the rest.
A level that does not clear its floor by a margin gets more moves (or a minute more) and, when it is won
under 10% of the time, asks one vegetable fewer (keeping two) and loses half of the cells of its most
numerous obstacle, a mirrored pair at a time; at least one pair of every kind stays, so what the board
teaches or brings back is still there. A level won far more often than its chapter aims at (65%, 50%,
40%, plus 25 points and at most 90%) gets half as many again of its most numerous wall and an eighth of its moves
(at least three) or a minute fewer, and
one won fifteen points above the aim two moves fewer, unless it is a breather: one of the first twenty, a
hint level, the level after one, or the level after a hard one. Levels short of their floor with five
colours swap with levels won every time that have four. Then each chapter's mean move limit is
brought back near its aim a move at a time, taking from the levels won most often. The fixed rows are never
touched, and a hint board only ever loses a second copy of what it teaches. Run the workshop afterwards: it
has the last word on every rule.

With --ease it only eases: a level won fifteen points or more under its chapter's aim asks one vegetable
fewer (keeping one), a goal fish fewer (keeping two) and loses half of its pumpkins (which only a juice's or a jug's blast breaks)
or else half of its most numerous obstacle (a quarter
when never won; a timed one also gets a minute more; from level 296 on, one that drops no specials drops a
juice or a jug every fortieth piece), and the moves that the levels won nearly every time give up (an eighth, at least
two) go to those levels a move at a time, so that each chapter's mean move limit stays as it was. A blocker
taken away leaves a plain cell where it held a piece and a hole anywhere else, so a board keeps to the
workshop's count of cells that hold a piece.

With --targets it sets the target scores instead, from the totals the level-complete dialog counted for the
wins (board score with the moves-left and seconds-left bonuses; give it runs played with the same file), so
that over each chapter one, two and three stars each come near a third of the wins, keeping the chapter's
mean target within 3% of the table's.
"""

import argparse
import collections
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Carve import FREE, LIMIT  # noqa: E402

FIXED = {0, 1, 2, 3, 63, 100, 107, 161, 401, 461, 470, 541, 640}
# Codes that stand for a puzzle piece, a fan or its switch: moving them would break the board's idea.
KEEP = set(range(30, 40)) | {41, 42, 43}


def read_runs(path):
    """Autoplay's lines by level; what is not a run's line is passed over."""
    runs = collections.defaultdict(list)
    for line in open(path):
        try:
            run = json.loads(line)
        except ValueError:
            continue
        runs[run['level']].append(run)
    return runs


def winning_totals(path):
    """Each level's wins as (board score, the dialog's total with the moves-left and seconds-left bonuses)."""
    return {n: [(r['score'], r['total']) for r in runs if r['outcome'] == 'won' and 'total' in r]
            for n, runs in read_runs(path).items()}


TWO, THREE = 1.35, 1.88  # the dialog's second and third star, as multiples of the target
MEANS = {1: 10300, 161: 20100, 401: 24000}  # each chapter's mean target score, held within 5%
BAND = 0.04  # the mean is kept within 4% of it, inside the 5% the rules allow
# A win's board score is taken at these multiples too, so that a target is not fitted to the exact scores of a
# few runs: a level whose wins sit right at a star's edge counts as giving both.
JITTER = (0.85, 1.0, 1.15)


def stars(score, bonus, target):
    total = score + bonus * target  # the bonuses scale with the target: points per move or second left
    return 3 if total > THREE * target else 2 if total > TWO * target else 1


def retarget(rows, wins):
    """Sets the targets so that over each chapter one, two and three stars each come near a third of the wins.

    The moves-left and seconds-left bonuses are a share of the target, so a level won with many moves to spare
    gives three stars at any target, while a level won at the last move gives one star when its target is near
    its wins' totals. Each level's target is chosen in turn, passes over the chapter, for the chapter's shares
    less a price on every target point; the price is moved until the chapter's mean target is within its band
    (below zero it is a reward, where the wins score too little for the table's mean),
    so the points go to the levels where a higher target changes stars and the others keep low ones."""
    chapters = [(1, 160, 1400, 42000), (161, 400, 1500, 55000), (401, 640, 4000, 73000)]
    for first, last, low, high in chapters:
        chapter = [f for f in rows if first <= int(f[0]) <= last]
        aim = MEANS[first] * len(chapter)
        tuned = [f for f in chapter if int(f[0]) not in FIXED and wins.get(int(f[0]))]
        # Each win as its score and its bonus per point of target, from the target it was played with.
        plays = {f[0]: [(s, (t - s) / int(f[3])) for s, t in wins[int(f[0])]] for f in tuned}
        target = {f[0]: int(f[3]) for f in chapter}

        def tally(n, value):
            counts = [0, 0, 0]
            for s, b in plays[n]:
                for k in JITTER:
                    counts[stars(s * k, b, value) - 1] += 1
            return counts

        def candidates(n):
            # From an eighth of the lowest winning score, so a target keeps some measure of the level's play.
            lowest = max(low, min(s for s, _ in plays[n]) // 8)
            values, v = [], lowest
            while v < high:
                values.append(int(round(v / 100) * 100))
                v *= 1.06
            return sorted(set(values) | {high})

        start = dict(target)

        def fit(price):
            """Chooses each level's target in turn for the chapter's shares, less the price of its target points."""
            target.clear()
            target.update(start)
            counts = {n: tally(n, target[n]) for n in plays}
            sums = [sum(c[i] for c in counts.values()) for i in range(3)]
            total = sum(target.values())
            for _ in range(12):
                changed = False
                for n in sorted(plays, key=lambda n: int(n) * 7919 % 641):
                    here = counts[n]
                    rest = [sums[i] - here[i] for i in range(3)]
                    best = None
                    for value in candidates(n):
                        c = tally(n, value)
                        shares = [(rest[i] + c[i]) / max(1, sum(rest) + sum(c)) for i in range(3)]
                        worth = -sum((x - 1 / 3)**2 for x in shares) - price * (total - target[n] + value) / aim
                        if best is None or worth > best[0] + 1e-12:
                            best = (worth, value, c)
                    _, value, c = best
                    if value != target[n]:
                        changed = True
                        total += value - target[n]
                        target[n], counts[n] = value, c
                        sums = [rest[i] + c[i] for i in range(3)]
                if not changed:
                    break
            return total, sums

        # The price of a target point rises until the chapter's mean comes within its band of the table's.
        # Where the fit falls short of the table instead, the price turns into a reward.
        cheap, dear = -50.0, 50.0
        for _ in range(24):
            price = (cheap + dear) / 2
            total, sums = fit(price)
            if total > aim * (1 + BAND):
                cheap = price
            else:
                dear = price
        total, sums = fit(dear)
        # Short of the table still: the levels whose stars do not change with their target (won with moves to
        # spare, or never at their edge) take the points first, each up to the highest target that keeps its
        # stars; the rest then rise together.
        want = aim * (1 - BAND / 2)
        for n in sorted(plays, key=lambda n: int(n) * 7919 % 641):
            if total >= want:
                break
            keep = tally(n, target[n])
            for value in reversed(candidates(n)):
                if value <= target[n]:
                    break
                if tally(n, value) == keep:
                    step = min(value - target[n], int(want - total))
                    step = int(round(step / 100) * 100)
                    target[n] += step
                    total += step
                    break
        if total < want:
            raised = [n for n in plays]
            scale = 1 + (want - total) / max(1, sum(target[n] for n in raised))
            for n in raised:
                value = min(high, int(round(target[n] * scale / 100) * 100))
                total += value - target[n]
                target[n] = value
        sums = [sum(tally(n, target[n])[i] for n in plays) for i in range(3)]
        for f in tuned:
            f[3] = str(target[f[0]])
        shares = '/'.join(f'{100 * x / max(1, sum(sums)):.0f}' for x in sums)
        print(f'chapter {first}-{last}: mean target {total / len(chapter):.0f} (table {MEANS[first]}), '
              f'stars one/two/three {shares}% of the tuning wins')


def rates(path):
    return {n: sum(r['outcome'] == 'won' for r in runs) / len(runs) for n, runs in read_runs(path).items()}


# Creatures that breed goals (webs, pumpkins, ghosts, coral) or that only a juice or a jug can hurt: one of
# them weighs more on a board than a whole wall of glass.
HARD = [57, 61, 62, 60, 66, 63, 68, 59, 56, 65]


# Cells that hold a piece under their blocker (glass, a web, a creature over a piece). A blocker taken away leaves a
# plain cell there and a hole anywhere else, so that a board keeps to its count of cells that hold a piece.
HOLDS = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 27, 53, 57, 58, 59, 60, 61, 62, 67, 69, 70, 71, 101}


def cleared(code):
    return 1 if code in HOLDS else 0


def single(grid):
    """Leaves one of the board's hardest creature, in the middle column where there is room: True if it did."""
    C = len(grid[0])
    for code in HARD:
        spots = [(c, r) for r, row in enumerate(grid) for c, v in enumerate(row) if v == code]
        if len(spots) < 2:
            continue
        c, r = spots[0]
        for (cc, rr) in spots:
            grid[rr][cc] = cleared(code)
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
                grid[r][cc] = cleared(code)
    return True


# Obstacles that stand where they are put and cost moves in proportion to their cells: a board won every time
# gets more of the one it has most of. Glass of any strength, bricks, fruit boxes, ice, pumpkins, webs, shells.
WALLS = [10, 11, 12, 20, 21, 22, 23, 25, 26, 50, 53, 64]


def thicken(grid, number):
    """Adds half as many again of the board's most numerous wall (at least a pair) on plain cells next to it, in
    mirrored pairs, so a level won every time asks for more clearing; True if it did. A board without a wall
    gets a pair of glass (bricks before glass comes in at 15) low in the middle."""
    C, R = len(grid[0]), len(grid)
    counts = collections.Counter(v for row in grid for v in row if v in WALLS)
    code, count = counts.most_common(1)[0] if counts else (10 if number >= 15 else 20, 0)
    spots = [(c, r) for r, row in enumerate(grid) for c, v in enumerate(row) if v == code]
    home = spots or [((C - 1) / 2, R - 1)]
    free = [(c, r) for r in range(R) for c in range((C + 1) // 2)
            if grid[r][c] == 1 and grid[r][C - 1 - c] == 1]
    free.sort(key=lambda p: (min(abs(p[0] - x) + abs(p[1] - y) for x, y in home), -p[1], -p[0]))
    wanted, added = max(2, count // 2), 0
    for (c, r) in free:
        if added >= wanted:
            break
        for cc in {c, C - 1 - c}:
            grid[r][cc] = code
            added += 1
    return added > 0


# Each chapter: its levels, the mean move limit it keeps, the win rate it aims at, and its ranges of moves and seconds.
CHAPTERS = [(1, 160, 38, 0.65, (8, 84), (60, 300)), (161, 400, 40, 0.50, (9, 82), (60, 360)),
            (401, 640, 51, 0.40, (20, 85), (120, 600))]
MARGIN = 0.15  # a short run's rate is coarse: ease until the floor is cleared by this much


def floor(n, hint):
    return 0.8 if n <= 20 else 0.6 if hint else 0.1


def hold_mean(byNumber, won, room, first, last, aim, fewest, most):
    """Brings the chapter's mean move limit within 4% of its aim (the rule allows 5%) a move at a time: taken from the
    levels of the room won most often, given to those won least."""
    room = sorted((n for n in room if int(byNumber[n][4]) != -1), key=lambda n: -won[n])
    for step in range(2000):
        moves = [int(byNumber[n][4]) for n in range(first, last + 1) if int(byNumber[n][4]) != -1]
        mean = sum(moves) / len(moves)
        if abs(mean - aim) <= 0.04 * aim or not room:
            break
        down = mean > aim
        f = byNumber[room[step % len(room)] if down else room[-1 - step % len(room)]]
        f[4] = str(max(fewest, min(most, int(f[4]) + (-1 if down else 1))))


def tune(rows, won):
    """Eases what falls short of its band and tightens what is won every time, then brings each chapter's mean
    move limit back within its tolerance by a move at a time on the levels with the most room."""
    byNumber = {int(f[0]): f for f in rows}
    for first, last, aim, rateAim, (fewest, most), (shortest, longest) in CHAPTERS:
        movesOf = lambda: [int(byNumber[n][4]) for n in range(first, last + 1) if int(byNumber[n][4]) != -1]
        free = [n for n in range(first, last + 1) if n not in FIXED and n in won]
        protected = set()
        before = {n: (byNumber[n][4], byNumber[n][5], byNumber[n][19]) for n in free}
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
            elif r >= min(0.9, rateAim + 0.25):
                # The chapter's mean move limit is held, so a level won every time is made harder on its board
                # as well as in its moves.
                grid = [[int(v) for v in row.split(',')] for row in f[19].split('/')]
                if thicken(grid, n):
                    f[19] = '/'.join(','.join(str(v) for v in row) for row in grid)
                if moves != -1:
                    f[4] = str(max(fewest, moves - max(3, moves // 8)))
                elif seconds - 60 >= shortest:
                    f[5] = str(seconds - 60)
            elif r >= rateAim + 0.15 and moves != -1:
                f[4] = str(max(fewest, moves - 2))
        # Colours change hands: a level short of its floor with five colours takes four, from a level with four
        # that is won every time, so the chapter keeps its count of each and the easy one gets harder. Only a
        # board within the workshop's cascade count for four colours takes them.
        short = sorted((n for n in free if won[n] < floor(n, byNumber[n][13] == '1') + MARGIN and
                        byNumber[n][6] == '5' and fits(byNumber[n][19], 4)),
                       key=lambda n: won[n] - floor(n, byNumber[n][13] == '1'))
        easy = sorted((n for n in free if n not in protected and n > 20 and won[n] >= min(0.9, rateAim + 0.25) and
                       byNumber[n][6] == '4'), key=lambda n: -won[n])
        for hard, light in zip(short, easy):
            byNumber[hard][6], byNumber[light][6] = '4', '5'
            # A fifth colour alone takes about half the wins away: the easy level keeps its board and moves.
            byNumber[light][4], byNumber[light][5], byNumber[light][19] = before[light]
        hold_mean(byNumber, won, [n for n in free if n not in protected], first, last, aim, fewest, most)
        moves = movesOf()
        print(f'chapter {first}-{last}: mean move limit {sum(moves) / len(moves):.1f} (aim {aim})')


def fits(grid, colours):
    """Whether a board keeps the workshop's count of cells with a piece for so many colours."""
    return sum(int(v) in FREE for row in grid.split('/') for v in row.split(',')) <= LIMIT.get(colours, 100)


EASE = 0.15  # with --ease, a level won this far under its chapter's aim is eased on its board


def ease(rows, won):
    """Eases the levels won far under their chapter's aim on their boards and moves the move limits over from the
    levels won nearly every time, so each chapter's mean move limit stays where it is, or comes back within 4% of its
    aim."""
    byNumber = {int(f[0]): f for f in rows}
    for first, last, aim, rateAim, (fewest, most), (shortest, longest) in CHAPTERS:
        levels = [n for n in range(first, last + 1) if n not in FIXED and n in won]
        short = sorted((n for n in levels if won[n] < rateAim - EASE), key=lambda n: won[n])
        for n in short:
            f = byNumber[n]
            if int(f[8]) > 1:
                f[8] = str(int(f[8]) - 1)
            grid = [[int(v) for v in row.split(',')] for row in f[19].split('/')]
            hint = f[13] == '1'
            # Pumpkins break only in a juice's or a jug's blast, which come seldom on a board that settles soon:
            # they go first.
            pumpkins = [(c, r) for r, row in enumerate(grid) for c, v in enumerate(row) if v == 50]
            if len(pumpkins) > (1 if n > 161 else 2) and not hint:
                for (c, r) in pumpkins[1::2]:
                    grid[r][c] = 0
                f[19] = '/'.join(','.join(str(v) for v in row) for row in grid)
            elif any([single(grid) if hint else thin(grid) for _ in range(2 if won[n] == 0 and not hint else 1)]):
                f[19] = '/'.join(','.join(str(v) for v in row) for row in grid)
            # From level 296 on, where juices and jugs may drop in, a board kept from cascading drops a juice now
            # and then, the blast that pumpkins, fish and puzzles wait for.
            if n >= 296 and f[15] == '-1' and f[16] == '-1' and f[13] != '1':
                f[15 if n % 2 else 16] = '40'
            if int(f[4]) == -1:
                f[5] = str(min(longest, int(f[5]) + 60))
            if int(f[17]) > 2:
                f[17] = str(int(f[17]) - 1)  # a fish fewer to catch
        easy = [n for n in levels if won[n] >= min(0.9, rateAim + 0.3) and n > 20 and byNumber[n][13] != '1']
        spare = 0
        for n in easy:
            f = byNumber[n]
            if int(f[4]) != -1:
                take = min(max(2, int(f[4]) // 8), int(f[4]) - fewest)
                f[4] = str(int(f[4]) - take)
                spare += take
            elif int(f[5]) - 60 >= shortest:
                f[5] = str(int(f[5]) - 60)
        takers = [n for n in short if int(byNumber[n][4]) != -1]
        while spare > 0 and takers:
            for n in list(takers):
                f = byNumber[n]
                if spare == 0:
                    break
                if int(f[4]) >= most:
                    takers.remove(n)
                    continue
                f[4] = str(int(f[4]) + 1)
                spare -= 1
        hold_mean(byNumber, won, levels, first, last, aim, fewest, most)
        # The chapter still reaches both ends of its range of moves.
        limited = [n for n in levels if int(byNumber[n][4]) != -1]
        for end, pick in ((fewest, min), (most, max)):
            if limited and end not in [int(byNumber[n][4]) for n in range(first, last + 1)]:
                byNumber[pick(limited, key=lambda n: int(byNumber[n][4]))][4] = str(end)
        moves = [int(byNumber[n][4]) for n in range(first, last + 1) if int(byNumber[n][4]) != -1]
        print(f'chapter {first}-{last}: {len(short)} eased, {len(easy)} tightened, mean move limit '
              f'{sum(moves) / len(moves):.1f} (aim {aim})')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('levels')
    ap.add_argument('runs')
    ap.add_argument('--targets', action='store_true')
    ap.add_argument('--ease', action='store_true')
    args = ap.parse_args()
    lines = open(args.levels).read().rstrip('\n').split('\n')
    rows = [line.split('\t') for line in lines[1:]]
    if args.targets:
        retarget(rows, winning_totals(args.runs))
    elif args.ease:
        ease(rows, rates(args.runs))
    else:
        tune(rows, rates(args.runs))
    open(args.levels, 'w').write('\n'.join([lines[0]] + ['\t'.join(f) for f in rows]) + '\n')


if __name__ == '__main__':
    main()
