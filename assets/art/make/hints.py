"""The hint cards: one for every level that brings a new element onto the board, shown by the hints dialog
before the board is built. Each card is a wood-and-cream panel with a title, a small scene of dark board cells
that uses the game's own piece, blocker and creature drawings (posed by their recipes' frames where a state
matters), one or two sentences on how to deal with the element, and a "Got it!" button where the dialog
puts its close button (0.29 to 0.67 of the width, from 0.8 of the height down).

The cards are 480 x 640: the dialog draws them 0.6 of the screen wide, which on a tall phone is also the
tallest it allows (0.45 of the height), so nothing is squeezed."""

import json
import re
import xml.etree.ElementTree as ET

from common import ART, fit, linear, n, radial, svg, text, text_width, write
from ui import button

SVG_NS = "http://www.w3.org/2000/svg"
ET.register_namespace("", SVG_NS)

W, H = 480, 640
CELL_DARK, CELL_LIGHT = ("#21385e", "#1a2d4e"), ("#2b4774", "#233c64")
INK = "#5a3416"


# --- Drawings of the game, posed and placed -----------------------------------------------------------------

def pose_transform(p):
    """The transform a recipe pose adds in front of a part's own (the baker's rule)."""
    tx, ty = p.get("translate", [0, 0])
    rot = p.get("rotate", 0)
    scale = p.get("scale", 1)
    sx, sy = (scale, scale) if not isinstance(scale, list) else scale
    ax, ay = p.get("about", [0, 0])
    pivots = rot != 0 or sx != 1 or sy != 1
    steps = []
    mx, my = tx + (ax if pivots else 0), ty + (ay if pivots else 0)
    if mx or my:
        steps.append(f"translate({n(mx)} {n(my)})")
    if rot:
        steps.append(f"rotate({n(rot)})")
    if sx != 1 or sy != 1:
        steps.append(f"scale({sx} {sy})")
    if pivots and (ax or ay):
        steps.append(f"translate({n(-ax)} {n(-ay)})")
    return " ".join(steps)


def recipe_frame(folder, name, frame):
    """`frame` is a pose, or the index of a frame in the picture's recipe."""
    if isinstance(frame, int):
        recipe = json.loads((ART / folder / f"{name}.json").read_text())
        return recipe.get("frames", [{}])[frame], recipe["drawing"]
    recipe = json.loads((ART / folder / f"{name}.json").read_text())
    return frame or {}, recipe["drawing"]


_uses = [0]


def place(picture, x, y, w, h=None, frame=None, extra=""):
    """The picture's drawing, posed as one of its frames, fitted into the box (x, y, w, h) as its own nested
    drawing; its ids are renamed so that any number of drawings can share the card."""
    folder, name = picture.split("/", 1)
    pose, file = recipe_frame(folder, name, frame)
    root = ET.fromstring((ART / folder / file).read_text())
    for node in root.iter():
        part = node.get("id")
        if part in pose:
            p = pose[part]
            t = pose_transform(p)
            if t:
                node.set("transform", (t + " " + node.get("transform", "")).strip())
            if "opacity" in p:
                node.set("opacity", n(float(node.get("opacity", 1)) * p["opacity"]))
            if "hidden" in p:
                node.attrib.pop("display", None)
                node.attrib.pop("visibility", None)
                if p["hidden"]:
                    node.set("display", "none")
    _uses[0] += 1
    prefix = f"u{_uses[0]}-"
    inner = "".join(ET.tostring(child, encoding="unicode") for child in root)
    inner = re.sub(r' xmlns(:\w+)?="[^"]*"', "", inner)
    inner = re.sub(r'id="([^"]+)"', rf'id="{prefix}\1"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", rf"url(#{prefix}\1)", inner)
    inner = re.sub(r'href="#([^"]+)"', rf'href="#{prefix}\1"', inner)
    h = w if h is None else h
    return (f'<svg x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" viewBox="{root.get("viewBox")}" '
            f'overflow="visible" {extra}>{inner}</svg>')


# What a token of a scene stands for: (picture, frame, size in cells, offset in cells).
COLOUR = {"r": "red", "g": "green", "b": "blue", "o": "orange", "w": "white", "y": "yellow"}


def token(t):
    if t in COLOUR:
        return "pieces/" + COLOUR[t], None, 1, (0, 0)
    kind, _, colour = t.partition(":")
    if colour:
        c = COLOUR[colour]
        if kind == "J":
            return f"pieces/juice-{c}", None, 1, (0, 0)
        if kind == "U":
            return f"pieces/jug-{c}", None, 1, (0, 0)
        if kind.startswith("B"):  # the bomb's count: frames 0, 2, 4, 6, 8 show 5 to 1
            return f"pieces/bomb-{c}", 2 * (5 - int(kind[1:])), 1, (0, 0)
        if kind == "box":
            return f"blockers/box-{c}", None, 1, (0, 0)
    fixed = {
        "ruby": ("pieces/ruby", None), "cherry": ("pieces/cherry", None), "veg": ("pieces/vegetable", None),
        "clock": ("pieces/time-bonus", None), "select": ("pieces/select", None),
        "crate": ("blockers/crate", None), "wall": ("blockers/wall", None), "wall-broken": ("blockers/wall-broken", None),
        "glass-1": ("blockers/glass-1", None), "glass-2": ("blockers/glass-2", None), "glass-3": ("blockers/glass-3", None),
        "ice": ("blockers/ice", None), "ice-angry": ("blockers/ice-angry", None),
        "fan": ("blockers/fan", 0), "switch-on": ("blockers/switch-on", None), "switch-off": ("blockers/switch-off", None),
        "angry-wall": ("blockers/angry-wall", 17), "angry-wall-cracked": ("blockers/angry-wall", 40),
        "angry-stone": ("blockers/angry-stone", 9), "angry-stone-cracked": ("blockers/angry-stone", 26),
        "pumpkin": ("creatures/pumpkin", None), "spider": ("creatures/spider", 0), "spider-red": ("creatures/spider-red", 0),
        "nest": ("creatures/spider-nest", None), "web": ("creatures/web", None), "tarantula": ("creatures/tarantula", 0),
        "tarantula-running": ("creatures/tarantula-running", 10), "ghost": ("creatures/ghost", 0),
        "black-ghost": ("creatures/black-ghost-right", 0), "witch": ("creatures/witch-right", None),
        "clam": ("creatures/clam", 8), "clam-shut": ("creatures/clam", 20), "coral": ("creatures/coral", 0),
        "shell": ("creatures/shell-1", 0), "star-fish": ("creatures/star-fish", 0), "sea-horse": ("creatures/sea-horse-right", None),
        "mystery-crate": ("creatures/mystery-crate", None), "crab": ("creatures/crab", 0), "crab-hidden": ("creatures/crab", 23),
        "puffer": ("creatures/puffer", 6), "puffer-puffed": ("creatures/puffer", 25), "fish": ("creatures/fish-1", 0),
    }
    picture, frame = fixed[t]
    size, offset = 1, (0, 0)
    if t.startswith("puffer"):
        size, offset = 1.5, (-0.25, -0.25)
    return picture, frame, size, offset


# --- The card -----------------------------------------------------------------------------------------------

DEFS = "\n".join([
    linear("wood", [(0, "#f3bd70"), (".5", "#d8954a"), (1, "#a8662a")]),
    linear("plaque", [(0, "#b8763a"), (1, "#7a4418")]),
    linear("cream", [(0, "#fffaf0"), (1, "#f6e6c8")]),
    linear("celld", [(0, CELL_DARK[0]), (1, CELL_DARK[1])], "1", "1"),
    linear("celll", [(0, CELL_LIGHT[0]), (1, CELL_LIGHT[1])], "1", "1"),
    radial("mark", [(".55", "#fff3a0", ".0"), (".75", "#ffe066", ".75"), (1, "#ffd23a", "0")]),
    radial("burst", [(0, "#fffbe0", ".95"), (".5", "#ffe680", ".6"), (1, "#ffb020", "0")]),
])


class Board:
    """A few board cells: rows of tokens (a cell may stack several with '+', '.' is a plain cell and '_' a hole),
    drawn at the given top left and cell size."""

    def __init__(self, rows, x, y, cell):
        self.rows = [r.split() for r in rows]
        self.x, self.y, self.cell = x, y, cell

    def centre(self, c, r):
        return self.x + (c + 0.5) * self.cell, self.y + (r + 0.5) * self.cell

    def width(self):
        return len(self.rows[0]) * self.cell

    def height(self):
        return len(self.rows) * self.cell

    def draw(self, marks=()):
        s = self.cell
        cells, things, pad = [], [], s * 0.14
        frame = (f'<rect x="{n(self.x - pad)}" y="{n(self.y - pad)}" width="{n(self.width() + 2 * pad)}" height="{n(self.height() + 2 * pad)}"'
                 f' rx="{n(pad * 1.4)}" fill="url(#wood)" stroke="#4a2a14" stroke-width="3"/>')
        for r, row in enumerate(self.rows):
            for c, cell in enumerate(row):
                x, y = self.x + c * s, self.y + r * s
                if cell == "_":
                    continue
                cells.append(f'<rect x="{n(x)}" y="{n(y)}" width="{n(s)}" height="{n(s)}" fill="url(#cell{"d" if (r + c) % 2 == 0 else "l"})"/>')
                if (c, r) in marks:
                    cells.append(f'<circle cx="{n(x + s / 2)}" cy="{n(y + s / 2)}" r="{n(s * 0.56)}" fill="url(#mark)"/>')
                if cell == ".":
                    continue
                for t in cell.split("+"):
                    picture, fr, size, (ox, oy) = token(t)
                    if t == "clock":  # the time bonus badge sits on its fruit's upper left
                        things.append(place(picture, x - s * 0.04, y - s * 0.04, s * 0.46, frame=fr))
                    else:
                        things.append(place(picture, x + (0.04 + ox) * s, y + (0.04 + oy) * s, s * 0.92 * size, frame=fr))
        inner = (f'<rect x="{n(self.x - 1)}" y="{n(self.y - 1)}" width="{n(self.width() + 2)}" height="{n(self.height() + 2)}"'
                 f' fill="none" stroke="#0e1a30" stroke-width="2"/>')
        return frame + "".join(cells) + inner + "".join(things)


def arrow(x0, y0, x1, y1, bend=0.0, heads=1, width=9):
    """A fat cream arrow with a dark outline from (x0, y0) to (x1, y1), bowed sideways by `bend` of its length."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    dx, dy = x1 - x0, y1 - y0
    qx, qy = mx - dy * bend, my + dx * bend

    def head(px, py, fx, fy):
        length = max(1e-6, ((px - fx) ** 2 + (py - fy) ** 2) ** 0.5)
        ux, uy = (px - fx) / length, (py - fy) / length
        a = width * 2.1
        bx, by = px - ux * a, py - uy * a
        return f"M{n(px + ux * 2)} {n(py + uy * 2)}L{n(bx - uy * a * 0.8)} {n(by + ux * a * 0.8)}L{n(bx + uy * a * 0.8)} {n(by - ux * a * 0.8)}Z"

    # Shorten the shaft under each head so that the line never pokes out of its point.
    def pull(px, py, fx, fy):
        length = max(1e-6, ((px - fx) ** 2 + (py - fy) ** 2) ** 0.5)
        return px - (px - fx) / length * width * 1.6, py - (py - fy) / length * width * 1.6

    sx, sy = pull(x0, y0, qx, qy) if heads == 2 else (x0, y0)
    ex, ey = pull(x1, y1, qx, qy)
    shaft = f"M{n(sx)} {n(sy)}Q{n(qx)} {n(qy)} {n(ex)} {n(ey)}"
    heads_d = head(x1, y1, qx, qy) + (head(x0, y0, qx, qy) if heads == 2 else "")
    return (f'<g stroke-linecap="round" stroke-linejoin="round">'
            f'<path d="{shaft}" fill="none" stroke="#3a1e0a" stroke-width="{n(width + 7)}"/>'
            f'<path d="{heads_d}" fill="#3a1e0a" stroke="#3a1e0a" stroke-width="7"/>'
            f'<path d="{shaft}" fill="none" stroke="#fff6dc" stroke-width="{n(width)}"/>'
            f'<path d="{heads_d}" fill="#fff6dc" stroke="#fff6dc" stroke-width="1"/></g>')


def label(x, y, value, size=30, fill="#fff", stroke="#3a1e0a"):
    return text(x, y, value, size, fill, stroke, size * 0.28)


def burst(x, y, r):
    return f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="url(#burst)"/>'


def wrap(words, width, size):
    lines, line = [], ""
    for word in words.split():
        trial = f"{line} {word}".strip()
        if line and text_width(trial, size) > width:
            lines.append(line)
            line = word
        else:
            line = trial
    return lines + [line]


def card(title, scene, words):
    body = ['<rect x="6" y="12" width="468" height="624" rx="30" fill="#3a1e0a" opacity=".35"/>',
            '<rect x="4" y="4" width="472" height="624" rx="30" fill="url(#wood)" stroke="#5a3416" stroke-width="5"/>',
            '<path d="M34 12H446" stroke="#ffe6b8" stroke-width="4" stroke-linecap="round" opacity=".85"/>',
            '<rect x="24" y="88" width="432" height="520" rx="20" fill="url(#cream)" stroke="#8a5a2a" stroke-width="4"/>',
            # The title on a darker plaque across the top rail.
            '<rect x="70" y="20" width="340" height="62" rx="22" fill="url(#plaque)" stroke="#4a2a14" stroke-width="4"/>',
            '<path d="M92 28H388" stroke="#e8b880" stroke-width="3" stroke-linecap="round" opacity=".7"/>',
            text(240, 64, title, fit(title, 300, 36), "#fff3d6", "#3a1e0a", 8)]
    body.append(scene)
    size = 25
    lines = wrap(words, 392, size)
    while len(lines) > 4:
        size -= 1
        lines = wrap(words, 392, size)
    lead = size * 1.28
    top = 430 - (len(lines) - 1) * lead / 2
    for i, line in enumerate(lines):
        body.append(text(240, top + i * lead + size * 0.35, line, size, INK, "none", 0))
    # The card's one button, inside the dialog's invisible close button (0.29 to 0.67 of the width, from 0.8 of
    # the height down), which draws nothing of its own.
    face, face_defs = button("green", 182, 84)
    body.append(f'<g transform="translate(140 516)">{face}</g>')
    body.append(text(231, 568, "Got it!", 32, "#fff", "#1a5a08", 8))
    return svg("\n".join(body), DEFS + "\n" + face_defs, (0, 0, W, H), figure=False)


# --- The scenes ---------------------------------------------------------------------------------------------

SCENE_TOP, SCENE_BOTTOM = 104, 352


def one(rows, cell=None, marks=(), extras=lambda b: ""):
    """One board centred in the scene."""
    cols, count = len(rows[0].split()), len(rows)
    cell = cell or min(80, 380 / cols, 220 / count)
    b = Board(rows, 240 - cols * cell / 2, (SCENE_TOP + SCENE_BOTTOM) / 2 - count * cell / 2, cell)
    return b.draw(marks) + extras(b)


def before_after(before, after, cell=64, marks=(), after_marks=(), extras=lambda a, b: ""):
    """Two boards side by side with an arrow between them: what happens."""
    cols_a, cols_b = len(before[0].split()), len(after[0].split())
    gap = 76
    cell = min(cell, (404 - gap) / (cols_a + cols_b), 216 / max(len(before), len(after)))
    total = (cols_a + cols_b) * cell + gap
    x = 240 - total / 2
    ya = (SCENE_TOP + SCENE_BOTTOM) / 2 - len(before) * cell / 2
    yb = (SCENE_TOP + SCENE_BOTTOM) / 2 - len(after) * cell / 2
    a = Board(before, x, ya, cell)
    b = Board(after, x + cols_a * cell + gap, yb, cell)
    mid = (SCENE_TOP + SCENE_BOTTOM) / 2
    return (a.draw(marks) + b.draw(after_marks) + arrow(a.x + a.width() + 16, mid, b.x - 16, mid, width=10) + extras(a, b))


def stacked(before, after, cell=70, marks=()):
    """Two boards, one above the other, with an arrow down between them."""
    gap = 58
    height = (len(before) + len(after)) * cell + gap
    y = (SCENE_TOP + SCENE_BOTTOM) / 2 - height / 2
    a = Board(before, 240 - len(before[0].split()) * cell / 2, y, cell)
    b = Board(after, 240 - len(after[0].split()) * cell / 2, y + len(before) * cell + gap, cell)
    return a.draw(marks) + b.draw() + arrow(240, a.y + a.height() + 14, 240, b.y - 14, width=10)


def swap(b, c0, r0, c1, r1):
    x0, y0 = b.centre(c0, r0)
    x1, y1 = b.centre(c1, r1)
    return arrow(x0, y0, x1, y1, bend=0.45, heads=2, width=7)


def hints():
    cards = {}

    cards[1] = card("Match three!", one(["b g r g", "r r b y", "y b g y"], marks=((0, 1), (1, 1), (2, 0)),
                                        extras=lambda b: swap(b, 2, 0, 2, 1)),
                    "Swap two fruits side by side to line up three or more of a kind. Reach the target score to win!")
    cards[3] = card("Crates", before_after(["g crate y", "r r r"], ["o b g", "g y b"], cell=62,
                                           marks=((0, 1), (1, 1), (2, 1)), after_marks=((1, 0),)),
                    "Beat the clock! A match right beside a crate breaks it open.")
    cards[6] = card("Juice", stacked(["b b b b"], ["o J:b g y"], cell=70, marks=((0, 0), (1, 0), (2, 0), (3, 0))),
                    "Line up four of a kind to make a juice. Match it again and it clears its whole row or column.")
    cards[8] = card("Stone walls", before_after(["wall"], ["wall-broken"], cell=104),
                    "A stone wall takes two hits: match beside it twice to knock it down.")
    cards[10] = card("Jugs", before_after(["r . .", "r . .", "r r r"], ["g . .", "b . .", "U:r o y"], cell=56),
                     "Cross two lines of one fruit, in an L or a T, to make a jug. It blasts every cell around it.")
    cards[12] = card("Rubies", one(["g y b o g", "r r ruby r r", "y g o b y"], cell=70,
                                   extras=lambda b: swap(b, 2, 1, 2, 2)),
                     "Line up five to make a ruby. Swap it with any fruit to clear that whole colour from the board.")
    cards[14] = card("Hard glass", before_after(["r+glass-2"], ["r+glass-1"], cell=104),
                     "Hard glass needs two matches of the fruit inside it. After the first it is only thin glass.")
    cards[16] = card("Chained glass", one(["g g+glass-3 g", "b r y", "o y r"], cell=68, marks=((0, 0), (1, 0), (2, 0))),
                     "Chained glass holds its fruit in place, but it still matches. The first hit breaks the chains; two more clear the glass.")
    cards[26] = card("Ice", before_after(["ice r", "g g"], ["ice ice", "g g"], cell=72),
                     "Ice freezes a fruit beside it every few seconds. Match right next to the ice to break it.")
    cards[41] = card("Vegetables", one(["g veg", "b r", "y o", "r g"], cell=54,
                                       extras=lambda b: arrow(b.x + b.width() + 40, b.y + 20, b.x + b.width() + 40, b.y + b.height() - 12, width=10)),
                     "Clear the fruits under a vegetable to bring it down. It is collected at the bottom of its column.")
    cards[51] = card("Puzzles", puzzle_scene(),
                     "Every match beside a puzzle piece turns it a quarter. Stand every piece upright to finish the picture.")
    cards[61] = card("Bombs", one(["g B3:r b", "y r o"], cell=92),
                     "A bomb counts down as time passes. Match it before it reaches zero, or the level is lost!")
    cards[71] = card("Fruit boxes", before_after(["box:g b y", "g g g"], ["o b y", "r y b"], cell=60,
                                                     marks=((0, 1), (1, 1), (2, 1)), after_marks=((0, 0),)),
                     "A fruit box opens only to a match of its own fruit right beside it.")
    cards[91] = card("Time bonus", one(["b r+clock y"], cell=100,
                                       extras=lambda b: label(b.centre(1, 0)[0] + 62, b.y - 4, "+5 s", 34, "#fff3a0", "#6b4200")),
                     "A fruit with a clock gives you five more seconds when you match it.")
    cards[101] = card("Angry ice", before_after([". g .", "o ice-angry r", ". b ."], [". ice .", "ice ice-angry ice", ". ice ."], cell=50),
                      "Angry ice freezes every fruit around it at once. Break it quickly with a match beside it.")
    cards[121] = card("Cherries", one(["g cherry ice", "b y o"], cell=92),
                      "Cherries never match and never break. Keep ice away from them: a frozen cherry loses the level!")
    cards[131] = card("Fans", before_after(["fan switch-on", "r g"], ["fan switch-off", "r g"], cell=70),
                      "Now and then a fan freezes a fruit beside it. Match next to the switch to turn every fan off, or on again.")
    cards[161] = card("Pumpkins", one(["g pumpkin J:b", "o y b"], cell=92),
                      "Plain matches can't crack a pumpkin. Set off a juice or a jug right beside it.")
    cards[180] = card("Angry walls", before_after(["angry-wall"], ["angry-wall-cracked"], cell=104),
                      "An angry wall heals if you leave it cracked. Hit it twice in quick succession.")
    cards[201] = card("Webs", stacked(["y+web y y"], ["b r g"], cell=80, marks=((0, 0), (1, 0), (2, 0))),
                      "A web holds its fruit in place. Line up fruits with it to tear the web away.")
    cards[221] = card("Spiders", one(["g spider y+web", "J:o b r"], cell=92),
                      "Spiders throw webs onto fruits. Only a juice or jug going off beside a spider beats it.")
    cards[241] = card("Angry stones", before_after(["angry-stone"], ["angry-stone-cracked"], cell=104),
                      "An angry stone takes three hits and heals if you wait. Keep matching beside it.")
    cards[261] = card("Red-backs", one(["nest spider-red g", "b U:y r"], cell=92),
                      "A red-back spider hides behind its nest. Once the nest is gone it jumps onto fruits. Juices and jugs beat it.")
    cards[301] = card("Tarantulas", one(["tarantula g y", "J:r o b"], cell=92),
                      "A tarantula sends baby spiders onto the board. Three juice or jug blasts beside it get rid of it.")
    cards[321] = card("Ghosts", one(["g r+ghost y", "o J:r b"], cell=92),
                      "Ghosts float from fruit to fruit. Only juice and jug blasts reach them: three hits and they're gone.")
    cards[341] = card("Running tarantulas", one(["g+web y+web o+tarantula-running", "b r U:g"], cell=92),
                      "A running tarantula leaves a web on every cell it leaves. Catch it in a juice or jug blast.")
    cards[361] = card("Witches", before_after(["r+witch"], ["wall"], cell=104),
                      "A witch turns the cell she flies from into a brick. Three juice or jug blasts send her away.")
    cards[381] = card("Black ghosts", one(["g o+black-ghost pumpkin", "U:b r y"], cell=92),
                      "A black ghost now and then leaves a pumpkin where it was. Juice and jug blasts beat it: it takes four hits.")
    cards[401] = card("Clams", before_after(["clam-shut"], ["clam"], cell=104),
                      "A clam can be hurt only while it is open, and only by a juice or a jug. It takes two hits.")
    cards[421] = card("Coral", one(["coral g J:b", "r coral y"], cell=92),
                      "Coral heals itself and spreads onto fruits. It takes three hits, but a juice beats it at once.")
    cards[441] = card("Star fish", one(["star-fish y U:o", "g b r"], cell=92),
                      "Only juices and jugs hurt a star fish, and a jug beats it at once. It may jump and leave coral behind.")
    cards[461] = card("Goal fish", one(["g y o b", "r J:g+fish b y"], cell=80),
                      "Catch the fish as they swim across the board: set off a juice or a jug close to one.")
    cards[481] = card("Sea horses", one(["g r+sea-horse o", "b U:y y"], cell=92),
                      "A sea horse leaps to a new fruit now and then. One juice or jug blast while it rests beats it.")
    cards[501] = card("Mystery crates", one(["g mystery-crate y", "r r r"], cell=92, marks=((1, 1), (2, 1), (0, 1))),
                      "A mystery crate breaks at the first hit. Who knows what it leaves behind?")
    cards[561] = card("Crabs", before_after(["r+crab"], ["r+crab-hidden"], cell=104),
                      "A crab can't be hurt while it hides. Two juice or jug blasts beat it; the first makes it angry and fast.")
    cards[581] = card("Puffer fish", before_after(["r+puffer"], ["r+puffer-puffed"], cell=104),
                      "A puffer fish can be hurt only while it is puffed up. Then one juice or jug blast beats it.")

    for level, drawing in cards.items():
        write("hints", f"hint{level}", drawing, cell=[W, H])


def puzzle_scene():
    """The first puzzle: its two pieces turned, then standing upright."""
    top = (SCENE_TOP + SCENE_BOTTOM) / 2
    cell = 96
    ax = 240 - 50 - cell
    bx = 240 + 50
    frame = lambda x: (f'<rect x="{n(x - 13)}" y="{n(top - cell - 13)}" width="{n(cell + 26)}" height="{n(2 * cell + 26)}" rx="18"'
                       ' fill="url(#wood)" stroke="#4a2a14" stroke-width="3"/>')
    pieces = []
    # Locked: each half of the picture turned by its own quarter turns, as the board shows them.
    for i, turn in enumerate((90, 180)):
        cx, cy = ax + cell / 2, top - cell + i * cell + cell / 2
        clip = f'<clipPath id="half{i}"><rect x="0" y="{100 * i}" width="100" height="100"/></clipPath>'
        half = place("puzzles/0-locked", 0, 0, 100, 200)
        pieces.append(f'<defs>{clip}</defs><g transform="translate({n(cx)} {n(cy)}) rotate({turn}) scale({n(cell / 100)}) translate(-50 {-50 - 100 * i})">'
                      f'<g clip-path="url(#half{i})">{half}</g></g>')
    solved = place("puzzles/0-solved", bx, top - cell, cell, 2 * cell)
    return (frame(ax) + "".join(pieces) + frame(bx) + solved
            + arrow(ax + cell + 20, top, bx - 20, top, width=10))


if __name__ == "__main__":
    hints()
