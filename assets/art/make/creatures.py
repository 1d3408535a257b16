"""Creatures of the night and sea chapters: one drawing each, posed frame by frame into the sheets the board
plays. Movers hover over a fruit, so they are compact or see-through; blockers stand in a cell of their own.
Faces share the helpers below so that every creature blinks, frowns and winces the same way."""

import math

from common import SHADE, ball, gloss, linear, n, radial, shadow, sparkle, svg, write

INK = "#2b2158"

# Frames of the long sheets at the size of a board cell on a large phone; more would only be filtered away,
# and these sheets are most of the creatures' pages. The puffer fish keeps more, as it is shown up to 2.5 cells.
SHEET = 128


def r3(x):
    return round(x, 3)


def wave(f, period, phase=0.0):
    return math.sin(2 * math.pi * (f / period + phase))


def eye(id_, cx, cy, r, white=False, line=INK, iris=INK, hidden=False):
    """A round eye as a group that blinks by squashing about its centre; `white` gives an eyeball and pupil."""
    hide = ' display="none"' if hidden else ""
    if white:
        body = (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(r)}" ry="{n(r * 1.12)}" fill="#fff" stroke="{line}" stroke-width="2.2"/>'
                f'<ellipse cx="{n(cx + r * .12)}" cy="{n(cy + r * .15)}" rx="{n(r * .55)}" ry="{n(r * .65)}" fill="{iris}"/>'
                f'<circle cx="{n(cx - r * .1)}" cy="{n(cy - r * .15)}" r="{n(r * .24)}" fill="#fff"/>')
    else:
        body = (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(r)}" ry="{n(r * 1.35)}" fill="{iris}"/>'
                f'<circle cx="{n(cx - r * .3)}" cy="{n(cy - r * .5)}" r="{n(r * .42)}" fill="#fff"/>')
    return f'<g id="{id_}"{hide}>{body}</g>'


def blink(pose, ids, centres, amount):
    """Closes the named eyes to `amount` (1 open, 0 shut)."""
    for id_, c in zip(ids, centres):
        if amount < 1:
            pose[id_] = {"scale": [1, r3(max(0.08, amount))], "about": list(c)}


BLINK = [1, 0.6, 0.15, 0.08, 0.15, 0.6, 1]


def brows(id_, cx, cy, gap, line, angry=True, hidden=True, width=4):
    """A pair of brows: angry ones slope down to the middle, worried ones up."""
    hide = ' display="none"' if hidden else ""
    s = 1 if angry else -1
    path = "".join(f'M{n(cx + side * (gap + 7))} {n(cy - 4 * s)}L{n(cx + side * (gap - 5))} {n(cy + 3 * s)}' for side in (-1, 1))
    return f'<path id="{id_}" d="{path}" fill="none" stroke="{line}" stroke-width="{width}"{hide}/>'


def little_face(y, dx, r, line):
    """The face of a small blocker: eyes `dx` either side of the middle at height `y`, a smile, and a hidden
    wince and worried brows for its hurt frames."""
    return (eye("eye-l", 50 - dx, y, r, line=line) + eye("eye-r", 50 + dx, y, r, line=line)
            + f'<path id="smile" d="M45 {n(y + 10)}Q50 {n(y + 14)} 55 {n(y + 10)}" fill="none" stroke="{line}" stroke-width="2.4"/>'
            + f'<path id="ouch" d="M45 {n(y + 13)}Q50 {n(y + 8)} 55 {n(y + 13)}" fill="none" stroke="{line}" stroke-width="2.4" display="none"/>'
            + brows("worried", 50, y - 8, dx - 1, line, angry=False, width=2.6))


def battered(y, dx):
    """The pose of a small blocker down to its last hit: wincing, worried, eyes half shut."""
    return {"smile": {"hidden": True}, "ouch": {"hidden": False}, "worried": {"hidden": False},
            "eye-l": {"scale": [1, 0.5], "about": [50 - dx, y]}, "eye-r": {"scale": [1, 0.5], "about": [50 + dx, y]}}


def plaster(x, y, angle, s=1.0):
    """A sticking plaster: the mark that a hit was taken."""
    return (f'<g transform="translate({n(x)} {n(y)}) rotate({n(angle)}) scale({n(s)})">'
            '<rect x="-9" y="-3.6" width="18" height="7.2" rx="3.6" fill="#ffd9b0" stroke="#8a5a34" stroke-width="1.4"/>'
            '<rect x="-3" y="-3.6" width="6" height="7.2" fill="#f3bf8a" stroke="#8a5a34" stroke-width="1"/>'
            '<circle cx="-6" cy="-1" r=".7" fill="#8a5a34"/><circle cx="6" cy="1" r=".7" fill="#8a5a34"/></g>')


def stars(id_, cx, cy, colour="#ffe45c", hidden=True):
    """Little dizzy stars circling a head."""
    hide = ' display="none"' if hidden else ""
    return (f'<g id="{id_}"{hide}>' + "".join(sparkle(cx + 16 * math.cos(a), cy + 5 * math.sin(a), 0.55, colour)
                                              for a in (0.4, 2.5, 4.4)) + "</g>")


def hover(body, s, cx, cy, opacity=None):
    """A mover shrunk toward a corner of its cell, so that the fruit under it stays in sight."""
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<g transform="translate({n(cx)} {n(cy)}) scale({n(s)}) translate({n(-cx)} {n(-cy)})"{op}>{body}</g>'


def mirror(body):
    return f'<g transform="matrix(-1 0 0 1 100 0)">{body}</g>'


# ---------------------------------------------------------------------------------------------- night


def ghost():
    """7 x 3: a row of seven blink frames for each damage state (unhurt, one hit, two hits)."""
    defs = "\n".join([linear("sheet", [(0, "#ffffff"), (".5", "#f1efff"), (1, "#b9b6ec")]),
                      radial("pale", [(0, "#ffffff", ".0"), (1, "#d8d4ff", ".5")])])
    cloth = ("M50 12C68 12 76 27 76 44C82 42 89 45 87 51C85 55 80 57 77 58C78 68 84 75 80 80C75 84 70 77 65 79"
             "C60 81 57 87 50 86C44 85 42 79 36 79C30 79 25 85 19 80C16 75 22 68 22 58C19 57 14 55 12 51"
             "C10 45 17 42 23 44C23 27 32 12 50 12Z")
    body = (shadow(50, 90, 26, 6)
            + f'<g id="ghost" opacity=".8"><path d="{cloth}" fill="url(#sheet)" stroke="#4b4490"/>'
            + gloss(37, 24, 7, 3.5, -35, 0.9)
            + '<path d="M70 30Q74 40 73 50" fill="none" stroke="#fff" stroke-width="2.5" opacity=".8"/>'
            + eye("eye-l", 41, 40, 4.6) + eye("eye-r", 59, 40, 4.6)
            + brows("worried", 50, 30, 9, "#4b4490", angry=False, width=3)
            + brows("angry", 50, 31, 9, "#4b4490", angry=True, width=3.4)
            + '<g id="smile"><path d="M43 52Q50 55 57 52Q56 63 50 63Q44 63 43 52Z" fill="#2b2158"/><path d="M46 60Q50 57 54 60Q50 65 46 60Z" fill="#ff7f9f"/></g>'
            + '<path id="wobble" d="M43 56Q46 53 50 56Q54 59 57 56" fill="none" stroke="#2b2158" stroke-width="2.6" display="none"/>'
            + '<path id="frown" d="M42 58Q50 50 58 58Z" fill="#2b2158" stroke="#2b2158" stroke-width="2" display="none"/>'
            + '<g id="cheeks" fill="#ffb3c9" opacity=".8"><ellipse cx="32" cy="50" rx="4.5" ry="2.6"/><ellipse cx="68" cy="50" rx="4.5" ry="2.6"/></g>'
            + f'<g id="plaster-1" display="none">{plaster(66, 24, 35)}</g><g id="plaster-2" display="none">{plaster(30, 63, -20, .9)}</g>'
            + "</g>")
    body = hover(body, 0.74, 64, 30)
    frames = []
    for state in range(3):
        for k in range(7):
            pose = {"ghost": {"translate": [0, r3(-2.5 * wave(k, 7))]}}
            blink(pose, ["eye-l", "eye-r"], [(41, 40), (59, 40)], BLINK[k])
            if state >= 1:
                pose["plaster-1"] = {"hidden": False}
                pose["smile"] = {"hidden": True}
            if state == 1:
                pose.update({"worried": {"hidden": False}, "wobble": {"hidden": False}})
            if state == 2:
                pose.update({"angry": {"hidden": False}, "frown": {"hidden": False}, "plaster-2": {"hidden": False}})
                pose["ghost"]["opacity"] = 0.92
            frames.append(pose)
    write("creatures", "ghost", svg(body, defs), cell=SHEET, columns=7, rows=3, frames=frames)


def black_ghost(angry):
    """Resting sheets 5 x 5 facing right and left, and a picture of each flight. The ghost-dropping kind has
    red eyes and a scowl."""
    eyes_fill = "#ff4a5a" if angry else "#ffe65c"
    glow = "#ff2a3a" if angry else "#fff06a"
    defs = "\n".join([ball("night", "#8b7bd8", "#4a3a9a", "#231a5a", cx=".32", cy=".25", r=".9"),
                      radial("eyeglow", [(0, glow, ".8"), (1, glow, "0")])])
    cloth = ("M50 10C70 10 80 26 80 44C80 56 84 66 90 74C84 80 76 74 70 80C64 86 58 80 52 86C46 90 40 82 34 84"
             "C26 86 22 80 16 80C22 70 20 58 20 46C20 26 30 10 50 10Z")
    arm = '<path d="M23 44Q10 38 7 47Q8 55 22 56Z" fill="url(#night)" stroke="#140c3a"/>'
    arm_r = '<path d="M79 46Q92 44 93 53Q90 60 79 58Z" fill="url(#night)" stroke="#140c3a"/>'
    face = (f'<circle cx="40" cy="38" r="10" fill="url(#eyeglow)"/><circle cx="62" cy="38" r="10" fill="url(#eyeglow)"/>'
            f'<g id="eye-l"><ellipse cx="40" cy="38" rx="5.5" ry="6.5" fill="{eyes_fill}" stroke="#140c3a" stroke-width="2"/><ellipse cx="41.5" cy="39" rx="2.4" ry="3.6" fill="#140c3a"/></g>'
            f'<g id="eye-r"><ellipse cx="62" cy="38" rx="5.5" ry="6.5" fill="{eyes_fill}" stroke="#140c3a" stroke-width="2"/><ellipse cx="63.5" cy="39" rx="2.4" ry="3.6" fill="#140c3a"/></g>')
    if angry:
        face += ('<path d="M31 28L46 33M71 28L56 33" stroke="#140c3a" stroke-width="4.5"/>'
                 '<path d="M38 54Q51 48 64 54Q60 64 51 64Q42 64 38 54Z" fill="#140c3a"/>'
                 '<path d="M41 55L44 59L47 55L50 59L53 55L56 59L59 55L62 56" fill="#fff" stroke="#fff" stroke-width="1.2"/>')
    else:
        face += ('<path d="M32 29L46 31M70 29L56 31" stroke="#140c3a" stroke-width="3"/>'
                 '<path d="M38 52Q52 60 66 50Q62 64 51 64Q41 63 38 52Z" fill="#140c3a"/>'
                 '<path d="M44 56L47 60L50 57Z" fill="#fff"/><path d="M57 56L60 59L62 54Z" fill="#fff"/>')
    figure = (f'<g id="tail"><path d="{cloth}" fill="url(#night)" stroke="#140c3a"/></g>'
              f'<g id="arm">{arm}</g><g id="arm-r">{arm_r}</g>' + gloss(36, 22, 8, 3.5, -35, 0.55)
              + '<path d="M74 28Q79 40 77 52" fill="none" stroke="#a99cf0" stroke-width="2.5" opacity=".8"/>'
              + f'<g id="face">{face}</g>')
    body = hover(shadow(52, 92, 28, 6) + f'<g id="ghost">{figure}</g>', 0.7, 66, 28, 0.93)
    name = "black-ghost-angry" if angry else "black-ghost"
    frames = []
    for f in range(25):
        pose = {"ghost": {"translate": [0, r3(-3 * wave(f, 25))]},
                "tail": {"scale": [r3(1 + 0.03 * wave(f, 12.5)), 1], "about": [50, 20]},
                "arm": {"rotate": r3(14 * wave(f, 12.5, .25)), "about": [22, 50]},
                "arm-r": {"rotate": r3(-8 * wave(f, 12.5, .6)), "about": [79, 52]},
                "face": {"translate": [r3(1.2 * wave(f, 25, .25)), 0]}}
        if 16 <= f <= 20:
            blink(pose, ["eye-l", "eye-r"], [(40, 38), (62, 38)], [0.5, 0.12, 0.08, 0.12, 0.5][f - 16])
        frames.append(pose)
    write("creatures", f"{name}-right", svg(body, defs), cell=SHEET, columns=5, rows=5, frames=frames)
    write("creatures", f"{name}-left", svg(mirror(body), defs), cell=SHEET, columns=5, rows=5, frames=frames)
    streaks = "".join(f'<path d="M{x} {y}H{x + length}" stroke="#b8aaf4" stroke-width="3" opacity=".6"/>'
                      for x, y, length in ((2, 40, 14), (0, 56, 18), (4, 72, 12)))
    fly = (shadow(52, 92, 24, 5) + streaks
           + f'<g transform="rotate(12 50 50) translate(6 0)">{figure}</g>')
    fly = hover(fly, 0.7, 66, 28, 0.93)
    write("creatures", f"{name}-fly-right", svg(fly, defs))
    write("creatures", f"{name}-fly-left", svg(mirror(fly), defs))


def pumpkin():
    defs = "\n".join([linear("leaf", [(0, "#a6e84e"), (1, "#2f9626")], "1", "1"),
                      ball("pumpkin", "#ffd77a", "#ff9417", "#e25a06"),
                      radial("candle", [(0, "#fff9c0"), (".6", "#ffd23a"), (1, "#ff9d1a")])])
    lobes = "".join(f'<ellipse cx="{x}" cy="58" rx="{rx}" ry="{ry}" fill="url(#pumpkin)" stroke="#873103" stroke-width="{w}"/>'
                    for x, rx, ry, w in ((29, 22, 29, 3), (71, 22, 29, 3), (50, 22, 32, 2.2)))
    body = (shadow(50, 90, 36, 8)
            + '<path d="M46 28Q44 15 51 9L59 13Q54 18 56 28Z" fill="url(#leaf)" stroke="#1f5a17" stroke-width="2.5"/>'
            + '<path d="M56 16Q68 8 76 16Q68 22 58 20Z" fill="url(#leaf)" stroke="#1f5a17" stroke-width="2"/>'
            + lobes + gloss(26, 40, 7, 3.5, -50, 0.7)
            + '<path d="M84 50Q88 62 82 74" fill="none" stroke="#ffc56a" stroke-width="2.5"/>'
            + '<path d="M25 53L34 41L43 55ZM75 53L66 41L57 55ZM24 63L35 67L40 63L45 69H55L60 63L65 67L76 63Q71 82 57 82L54 77H46L43 82Q29 82 24 63Z"'
              ' fill="url(#candle)" stroke="#5a1e02" stroke-width="2.6"/>')
    write("creatures", "pumpkin", svg(body, defs))


SPIDER_LEGS = [(-1, 30, 0), (-1, 10, 1), (-1, -12, 2), (-1, -32, 3), (1, 30, 4), (1, 10, 5), (1, -12, 6), (1, -32, 7)]


def leg(i, side, tilt, cx, cy, reach, colour, line, thick=5.5, band=None):
    """A jointed leg from the body's side, knee up, foot down."""
    a = math.radians(tilt)
    kx, ky = cx + side * reach * 0.55 * math.cos(a), cy - reach * 0.55 * math.sin(a) - 12
    fx, fy = cx + side * reach * math.cos(a) * 1.05, cy - reach * 0.4 * math.sin(a) + 14
    d = f"M{n(cx)} {n(cy)}L{n(kx)} {n(ky)}L{n(fx)} {n(fy)}"
    bands = (f'<path d="{d}" fill="none" stroke="{band}" stroke-width="{n(thick)}" stroke-dasharray="3 7" stroke-linecap="butt"/>'
             if band else "")
    return (f'<g id="leg-{i}"><path d="{d}" fill="none" stroke="{line}" stroke-width="{n(thick + 3.5)}"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{n(thick)}"/>{bands}</g>'), (cx, cy)


def spider(red):
    """6 x 5: thirty frames of an idle loop, legs tapping in turn, a blink near the end."""
    mid, deep = ("#4a3f66", "#1a1430") if not red else ("#3d3345", "#140f1a")
    defs = "\n".join([ball("spider", "#8e82b8", mid, deep, cx=".32", cy=".25"), SHADE])
    legs = []
    for i, (side, tilt, _) in enumerate(SPIDER_LEGS):
        part, _ = leg(i, side, tilt, 50 + side * 12, 60, 36, "#6c5f92" if not red else "#5a4d64", "#140f1a", 4.5)
        legs.append(part)
    mark = ('<path d="M50 70L56 78L50 86L44 78Z" fill="#ff2a3a" stroke="#6d0b20" stroke-width="1.6"/>'
            '<path d="M30 58Q50 64 70 58" fill="none" stroke="#ff2a3a" stroke-width="3.5"/>' if red else "")
    body = (shadow(50, 92, 32, 6) + "".join(legs)
            + '<g id="body"><ellipse cx="50" cy="66" rx="24" ry="21" fill="url(#spider)" stroke="#140f1a"/>' + mark
            + gloss(40, 54, 6, 3, -30, 0.55) + '<path d="M68 58Q75 68 66 81" fill="none" stroke="#a99cf0" stroke-width="2.5"/>'
            + '<circle cx="50" cy="42" r="17" fill="url(#spider)" stroke="#140f1a"/>' + gloss(42, 33, 5, 2.5, -35, 0.7)
            + eye("eye-l", 43, 42, 6, white=True, line="#140f1a") + eye("eye-r", 57, 42, 6, white=True, line="#140f1a")
            + '<circle cx="36" cy="33" r="2" fill="#140f1a"/><circle cx="64" cy="33" r="2" fill="#140f1a"/>'
            + ('<path d="M44 52Q50 56 56 52" fill="none" stroke="#ff8fa0" stroke-width="2.4"/>'
               '<path d="M45 53L46 57M55 53L54 57" stroke="#fff" stroke-width="2"/>') + "</g>")
    frames = []
    for f in range(30):
        pose = {"body": {"translate": [0, r3(1.5 * wave(f, 15))]}}
        lift = f // 4 % 8
        pose[f"leg-{lift}"] = {"rotate": r3((-1 if lift < 4 else 1) * 10 * abs(wave(f, 8))), "about": [50 + (-12 if lift < 4 else 12), 60]}
        if 22 <= f <= 26:
            blink(pose, ["eye-l", "eye-r"], [(43, 42), (57, 42)], [0.5, 0.12, 0.08, 0.12, 0.5][f - 22])
        frames.append(pose)
    write("creatures", "spider-red" if red else "spider", svg(body, defs), cell=SHEET, columns=6, rows=5, frames=frames)


def web():
    """A web thrown over a fruit: thin silk only, so the fruit's colour shows through."""
    spokes = "".join(f'<path d="M50 50L{n(50 + 48 * math.cos(math.radians(a)))} {n(50 + 48 * math.sin(math.radians(a)))}"/>' for a in range(0, 360, 45))
    rings = ""
    for r in (14, 26, 38, 47):
        pts = [(50 + r * math.cos(math.radians(a)), 50 + r * math.sin(math.radians(a))) for a in range(0, 361, 45)]
        d = f"M{n(pts[0][0])} {n(pts[0][1])}" + "".join(
            f"Q{n(50 + r * 0.82 * math.cos(math.radians(a - 22.5)))} {n(50 + r * 0.82 * math.sin(math.radians(a - 22.5)))} {n(x)} {n(y)}"
            for (x, y), a in zip(pts[1:], range(45, 361, 45)))
        rings += f'<path d="{d}"/>'
    silk = spokes + rings
    body = (f'<g fill="none" stroke="#1c1838" stroke-width="3.2" opacity=".55">{silk}</g>'
            f'<g fill="none" stroke="#f4f2ff" stroke-width="1.6">{silk}</g>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="1.6" fill="#fff"/>' for x, y in ((64, 26), (30, 70), (76, 64)))
            + sparkle(72, 24, 0.5))
    write("creatures", "web", svg(body))


def nest():
    """The egg sac behind a spider; it peeks out around the spider's body."""
    defs = ball("sac", "#ffffff", "#e6e2f4", "#a9a3c6", cx=".35", cy=".3")
    threads = "".join(f'<path d="M{a} {b}Q50 {c} {100 - a} {b}" fill="none" stroke="#8e88ad" stroke-width="1.4" opacity=".8"/>' for a, b, c in ((14, 40, 20), (10, 58, 44), (16, 76, 70)))
    body = (shadow(50, 92, 40, 7)
            + '<path d="M50 6C80 6 96 30 94 56C92 82 74 94 50 94C26 94 8 82 6 56C4 30 20 6 50 6Z" fill="url(#sac)" stroke="#5a547a"/>'
            + threads + "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="#f7f3ff" stroke="#8e88ad" stroke-width="1.5"/>' for x, y in ((22, 30), (80, 36), (16, 70), (86, 72), (50, 12)))
            + gloss(30, 22, 9, 4, -35, 0.8))
    write("creatures", "spider-nest", svg(body, defs))


def tarantula(running):
    """6 x 10, sixty frames: at each health ten of rest then ten of walking (0-19 unhurt, 20-39 one hit,
    40-59 two hits). The roaming one is seen from above with its head down the picture, the way it walks
    before it turns."""
    fur, deep = ("#b0703a", "#5a2c10") if running else ("#8a5a3c", "#3c2214")
    defs = "\n".join([ball("fur", "#e8b07a", fur, deep, cx=".32", cy=".25"), linear("stripe", [(0, "#ffb347"), (1, "#e0701a")]), SHADE])
    line = "#2a1408"
    legs = []
    for i, (side, tilt, _) in enumerate(SPIDER_LEGS):
        part, _ = leg(i, side, tilt, 50 + side * 10, 56, 40, fur, line, 4.2 if running else 6.5, "#f0b060" if running else "#d8a070")
        bands = "" if not running else ""
        legs.append(part + bands)
    hair = "".join(f'<path d="M{n(50 + 26 * math.cos(math.radians(a)))} {n(44 + 22 * math.sin(math.radians(a)))}l{n(4 * math.cos(math.radians(a)))} {n(4 * math.sin(math.radians(a)))}" stroke="{line}" stroke-width="2"/>' for a in range(200, 340, 20))
    if running:
        abdomen = '<ellipse cx="50" cy="34" rx="24" ry="22" fill="url(#fur)" stroke="#2a1408"/>' + "".join(
            f'<path d="M{34 + i * 2} {26 + i * 9}Q50 {22 + i * 9} {66 - i * 2} {26 + i * 9}" fill="none" stroke="url(#stripe)" stroke-width="3.5"/>' for i in range(3))
        abdomen += '<path d="M68 24Q76 34 68 48" fill="none" stroke="#ffd0a0" stroke-width="2.5"/>'
        head_y = 66
    else:
        abdomen = ('<ellipse cx="50" cy="68" rx="28" ry="22" fill="url(#fur)" stroke="#2a1408"/>' + hair.replace("44 +", "68 +")
                   + '<path d="M72 60Q80 70 70 84" fill="none" stroke="#e8b07a" stroke-width="2.5"/>')
        head_y = 44
    head = (f'<circle cx="50" cy="{head_y}" r="19" fill="url(#fur)" stroke="{line}"/>' + gloss(41, head_y - 10, 6, 3, -35, 0.6)
            + eye("eye-l", 43, head_y, 6.5, white=True, line=line) + eye("eye-r", 57, head_y, 6.5, white=True, line=line)
            + "".join(f'<circle cx="{x}" cy="{head_y - 11}" r="2.2" fill="{line}"/>' for x in (40, 46, 54, 60))
            + brows("brows", 50, head_y - 9, 7, line, angry=True, width=3.5)
            + f'<path id="smile" d="M43 {head_y + 9}Q50 {head_y + 14} 57 {head_y + 9}" fill="none" stroke="{line}" stroke-width="2.6"/>'
            + f'<path id="frown" d="M43 {head_y + 12}Q50 {head_y + 7} 57 {head_y + 12}" fill="none" stroke="{line}" stroke-width="2.6" display="none"/>'
            + f'<path d="M45 {head_y + 10}L44 {head_y + 16}M55 {head_y + 10}L56 {head_y + 16}" stroke="#f4e4d0" stroke-width="2.4"/>')
    if not running:
        head += ('<g id="bow"><path d="M50 24L36 16Q32 26 36 32ZM50 24L64 16Q68 26 64 32Z" fill="#ff6fa8" stroke="#7a1040" stroke-width="2"/>'
                 '<circle cx="50" cy="24" r="4" fill="#ff9fc4" stroke="#7a1040" stroke-width="2"/></g>')
    hurt = (f'<g id="hurt-1" display="none">{plaster(66, head_y - 8, 30, .9)}</g>'
            f'<g id="hurt-2" display="none">{plaster(32, head_y + 22 if running else 72, -25, 1.1)}'
            f'<path d="M58 {head_y + 24 if running else 62}l6 5l-4 4l6 5" fill="none" stroke="{line}" stroke-width="2"/></g>')
    body = shadow(50, 92, 34, 7) + "".join(legs) + f'<g id="body">{abdomen}<g id="head">{head}</g>{hurt}</g>'
    if running:
        body = hover(body, 0.8, 50, 50, 0.95)
    frames = []
    for f in range(60):
        health = f // 20
        walking = f % 20 >= 10
        k = f % 10
        pose = {}
        if walking:
            for i in range(8):
                phase = 0 if (i % 2 == 0) == (i < 4) else 0.5
                side = -1 if i < 4 else 1
                pose[f"leg-{i}"] = {"rotate": r3(side * 14 * wave(k, 10, phase)), "about": [50 + side * 10, 56]}
            pose["body"] = {"translate": [0, r3(-1.5 * abs(wave(k, 10)))]}
        else:
            pose["body"] = {"scale": [r3(1 + 0.015 * wave(k, 10)), r3(1 - 0.02 * wave(k, 10))], "about": [50, 88]}
            if health == 0 and 5 <= k <= 8:
                blink(pose, ["eye-l", "eye-r"], [(43, head_y), (57, head_y)], [0.4, 0.08, 0.08, 0.4][k - 5])
        if health >= 1:
            pose.update({"hurt-1": {"hidden": False}, "brows": {"hidden": False}})
        if health >= 2:
            pose.update({"hurt-2": {"hidden": False}, "smile": {"hidden": True}, "frown": {"hidden": False}})
            pose["head"] = {"translate": [r3(0.8 * wave(k, 5)), 0]}
        frames.append(pose)
    write("creatures", "tarantula-running" if running else "tarantula", svg(body, defs), cell=SHEET, columns=6, rows=10, frames=frames)


def witch(angry):
    """A little witch on her broom, facing right, and the same facing left. The angry one wears red and
    glares."""
    dress = ("#ff5a5a", "#d01a2a", "#7a0a14") if angry else ("#b48cff", "#7a3fe0", "#3f1a8a")
    defs = "\n".join([ball("dress", *dress), ball("skin", "#e8ffd0", "#a8e07a", "#5a9a3a"),
                      linear("hat", [(0, "#5a4a8a" if not angry else "#6a2030"), (1, "#1c1438")], "1", "1"),
                      linear("broom", [(0, "#e0a860"), (1, "#8a5426")]), linear("straw", [(0, "#ffe08a"), (1, "#c89020")])])
    line = "#1c1438"
    eyes = (eye("eye-l", 49, 46, 3.6, line=line) + eye("eye-r", 61, 46, 3.6, line=line)) if not angry else (
        '<ellipse cx="49" cy="46" rx="3.6" ry="4.4" fill="#ffe040" stroke="#3a0a10" stroke-width="1.5"/><ellipse cx="61" cy="46" rx="3.6" ry="4.4" fill="#ffe040" stroke="#3a0a10" stroke-width="1.5"/>'
        '<circle cx="49.5" cy="46.5" r="1.7" fill="#3a0a10"/><circle cx="61.5" cy="46.5" r="1.7" fill="#3a0a10"/>'
        '<path d="M43 38L53 42M67 38L57 42" stroke="#1c1438" stroke-width="3.5"/>')
    mouth = ('<path d="M51 56Q56 60 61 55" fill="none" stroke="#1c1438" stroke-width="2.4"/>' if not angry else
             '<path d="M50 58Q56 52 62 58Z" fill="#3a0a10" stroke="#1c1438" stroke-width="2"/>')
    body = (shadow(50, 92, 30, 6)
            + '<path d="M8 72L90 64" stroke="#4a2a10" stroke-width="7"/><path d="M8 72L90 64" stroke="url(#broom)" stroke-width="3.6"/>'
            + '<path d="M22 71Q12 62 2 60Q6 70 4 76Q8 84 4 90Q14 86 23 76Z" fill="url(#straw)" stroke="#6a4a08" stroke-width="2.4"/>'
            + '<path d="M18 71L6 66M18 74L7 76M18 77L8 86" stroke="#b07c14" stroke-width="1.6"/>'
            + '<path d="M20 68L25 78" stroke="#7a3fe0" stroke-width="3.5"/>'
            + f'<path d="M34 70Q32 54 44 56H64Q74 58 70 72Q60 80 50 78Q40 78 34 70Z" fill="url(#dress)" stroke="{dress[2]}"/>'
            + f'<path d="M44 74L40 84L48 84L50 76Z" fill="url(#dress)" stroke="{dress[2]}" stroke-width="2.2"/>'
            + '<path d="M40 86H50" stroke="#1c1438" stroke-width="4"/>'
            + f'<circle cx="55" cy="48" r="13" fill="url(#skin)" stroke="#2f5a1a"/>' + gloss(49, 41, 3.5, 2, -30, 0.7)
            + eyes + mouth + '<circle cx="66" cy="51" r="2.6" fill="#ff9ab0" opacity=".8"/>'
            + '<path d="M41 44Q38 54 42 60M69 44Q72 54 68 60" fill="none" stroke="#ff9a3a" stroke-width="4"/>'
            + '<path d="M30 40Q55 30 80 38Q70 44 55 42Q40 44 30 40Z" fill="url(#hat)" stroke="#0c0820"/>'
            + '<path d="M42 38Q46 22 58 8Q60 22 68 36Z" fill="url(#hat)" stroke="#0c0820"/>'
            + f'<path d="M44 34Q55 30 67 33" fill="none" stroke="{dress[1]}" stroke-width="4"/>'
            + sparkle(62, 20, 0.45, "#ffe45c")
            + gloss(50, 22, 3, 1.4, -60, 0.5))
    body = hover(body, 0.9, 56, 30)
    name = "witch-angry" if angry else "witch"
    write("creatures", f"{name}-right", svg(body, defs))
    write("creatures", f"{name}-left", svg(mirror(body), defs))


def night():
    ghost()
    black_ghost(False)
    black_ghost(True)
    pumpkin()
    spider(False)
    spider(True)
    web()
    nest()
    tarantula(False)
    tarantula(True)
    witch(False)
    witch(True)


# ------------------------------------------------------------------------------------------------ sea


def clam():
    """11 x 6: 0-4 and 19 closed; 5-32 the unhurt cycle (open 5-13, closing 14-18, shut 19-22, opening
    23-27, open 28-32), so that it is shut while it cannot be hurt; 34-37 the first hit lands (33 the same as 34);
    38-65 the same cycle cracked and worried."""
    defs = "\n".join([ball("valve", "#c8e8ff", "#7ab4f0", "#3a6ab8", cx=".35", cy=".2", r=".95"),
                      radial("pink", [(0, "#ffe4ee"), (".6", "#ff9ab8"), (1, "#d8507a")]),
                      ball("pearl", "#ffffff", "#f4eef8", "#b8acd0"), SHADE])
    line = "#1c3370"
    ribs = lambda top: "".join(
        f'<path d="M50 {n(top)}L{n(50 + 34 * math.cos(math.radians(a)))} {n(top + 30 * math.sin(math.radians(a)) * (1 if top > 50 else -1))}" stroke="{line}" stroke-width="1.6" opacity=".5"/>'
        for a in (25, 50, 75, 105, 130, 155))
    lower = ('<path d="M12 58Q14 90 50 90Q86 90 88 58Z" fill="url(#valve)" stroke="#1c3370"/>'
             + "".join(f'<path d="M{x} 60Q{x + (50 - x) * .2} 80 {50 + (x - 50) * .35} 88" fill="none" stroke="{line}" stroke-width="1.5" opacity=".45"/>' for x in (20, 30, 40, 60, 70, 80))
             + '<path d="M80 64Q82 76 74 84" fill="none" stroke="#d8f0ff" stroke-width="2.5"/>')
    inside = ('<g id="inside"><path d="M16 58Q50 30 84 58Q50 66 16 58Z" fill="url(#pink)" stroke="#8a2048" stroke-width="2.4"/>'
              '<circle cx="50" cy="52" r="8" fill="url(#pearl)" stroke="#6a5a8a" stroke-width="2"/>'
              + gloss(47, 49, 2.6, 1.5, -40, 0.95) + sparkle(60, 42, 0.5, id_="glint") + "</g>")
    upper = ('<g id="top"><path d="M12 58Q12 22 50 20Q88 22 88 58Q50 50 12 58Z" fill="url(#valve)" stroke="#1c3370"/>'
             + "".join(f'<path d="M50 24Q{50 + (x - 50) * .7} 36 {x} 55" fill="none" stroke="{line}" stroke-width="1.5" opacity=".45"/>' for x in (20, 30, 40, 60, 70, 80))
             + gloss(30, 34, 7, 3.5, -40, 0.75)
             + '<g id="crack" display="none"><path d="M62 22L58 32L66 38L60 48" fill="none" stroke="#0c1a40" stroke-width="2.6"/></g>'
             + f'<g id="plaster" display="none">{plaster(36, 30, -25, 1.05)}</g></g>')
    face = (eye("eye-l", 39, 69, 4.8, white=True, line=line) + eye("eye-r", 61, 69, 4.8, white=True, line=line)
            + brows("worried", 50, 61, 10, line, angry=False, width=2.8)
            + '<path id="smile" d="M45 79Q50 83 55 79" fill="none" stroke="#1c3370" stroke-width="2.4"/>'
            + '<path id="wince" d="M45 81Q50 77 55 81" fill="none" stroke="#1c3370" stroke-width="2.4" display="none"/>'
            + '<g fill="#ff9ab8" opacity=".7"><ellipse cx="29" cy="76" rx="4" ry="2.4"/><ellipse cx="71" cy="76" rx="4" ry="2.4"/></g>')
    body = shadow(50, 91, 38, 7) + f'<g id="clam">{inside}{upper}<g id="front">{lower}{face}</g></g>'
    cycle = [1, 1, 1, 1, 1, 1, 1, 1, 1, .85, .68, .5, .34, .2, .06, 0, 0, 0, .25, .45, .65, .8, .92, 1, 1, 1, 1, 1]

    def pose_for(o, hurt, k=0):
        pose = {"top": {"translate": [0, r3(-12 * o)], "scale": [1, r3(1 - 0.4 * o)], "about": [50, 20]},
                "inside": {"opacity": r3(min(1, o * 1.6)), "scale": [1, r3(0.4 + 0.6 * o)], "about": [50, 58]}}
        if o > 0.9:
            pose["glint"] = {"scale": r3(0.5 + 0.6 * abs(wave(k, 9))), "about": [60, 42]}
        else:
            pose["glint"] = {"hidden": True}
        blink(pose, ["eye-l", "eye-r"], [(39, 69), (61, 69)], 1 if o >= 0.5 else 0.08 if o < 0.2 else 0.5)
        if hurt:
            pose.update({"crack": {"hidden": False}, "plaster": {"hidden": False}, "worried": {"hidden": False}})
        return pose

    frames = []
    for f in range(66):
        if f < 5 or f == 19:
            frames.append(pose_for(0, False))
        elif f <= 32:
            frames.append(pose_for(cycle[f - 5], False, f))
        elif f <= 37:
            k = max(0, f - 34)
            pose = pose_for([0.4, 0.6, 0.85, 1][k], True)
            squash = [1.12, 1.07, 1.03, 1][k]
            pose["clam"] = {"scale": [r3(squash), r3(2 - squash)], "about": [50, 90]}
            blink(pose, ["eye-l", "eye-r"], [(39, 69), (61, 69)], [0.08, 0.3, 0.7, 1][k])
            pose.update({"smile": {"hidden": True}, "wince": {"hidden": False}})
            frames.append(pose)
        else:
            frames.append(pose_for(cycle[f - 38], True, f))
    write("creatures", "clam", svg(body, defs), cell=SHEET, columns=11, rows=6, frames=frames)


def shells():
    """Three sea shells, one picked at random; each 3 x 1: whole, cracked, nearly broken."""
    kinds = {
        1: ("#ffe0c8", "#ffa878", "#d0603a", "#6a2410",
            '<path d="M50 12Q84 22 86 56Q86 84 50 90Q14 84 14 56Q16 22 50 12Z" fill="url(#shell)" stroke="#6a2410"/>'
            + "".join(f'<path d="M50 14Q{n(50 + d)} 52 {n(50 + d * 0.8)} 86" fill="none" stroke="#6a2410" stroke-width="2" opacity=".55"/>' for d in (-22, -11, 0, 11, 22))
            + '<path d="M36 88Q50 96 64 88Q50 84 36 88Z" fill="url(#shell)" stroke="#6a2410" stroke-width="2.4"/>'),
        2: ("#fff4c8", "#ffd060", "#d08a1a", "#6a4000",
            '<path d="M50 4L58 18L42 18Z" fill="url(#shell)" stroke="#6a4000" stroke-width="2.6"/>'
            '<ellipse cx="50" cy="22" rx="13" ry="7" fill="url(#shell)" stroke="#6a4000" stroke-width="2.6"/>'
            '<ellipse cx="50" cy="34" rx="22" ry="10" fill="url(#shell)" stroke="#6a4000" stroke-width="2.8"/>'
            '<path d="M32 34Q50 40 68 34" fill="none" stroke="#c07010" stroke-width="3" opacity=".7"/>'
            '<path d="M14 60Q14 40 50 40Q86 40 86 60Q86 86 50 88Q14 86 14 60Z" fill="url(#shell)" stroke="#6a4000"/>'
            '<path d="M18 70Q50 82 82 70M16 52Q50 58 84 52" fill="none" stroke="#c07010" stroke-width="3.4" opacity=".6"/>'
            '<path d="M62 86Q80 86 84 72Q88 86 74 92Q64 92 62 86Z" fill="#ffd0c0" stroke="#6a4000" stroke-width="2.4"/>'),
        3: ("#f0e4ff", "#c4a0f0", "#7a50c0", "#2e1460",
            '<path d="M50 8L62 26L76 30L70 46L84 58L66 66L64 86Q50 94 36 86L34 66L16 58L30 46L24 30L38 26Z" fill="url(#shell)" stroke="#2e1460"/>'
            '<path d="M50 14V84M38 28Q50 50 36 84M62 28Q50 50 64 84" fill="none" stroke="#2e1460" stroke-width="1.8" opacity=".5"/>'),
    }
    for k, (light, mid, deep, line, shape) in kinds.items():
        defs = ball("shell", light, mid, deep, cx=".34", cy=".25") + SHADE
        face = (little_face(54, 9, 4.2, line)
                + '<g fill="#ff8fa8" opacity=".7"><ellipse cx="32" cy="62" rx="4" ry="2.3"/><ellipse cx="68" cy="62" rx="4" ry="2.3"/></g>')
        cracks = (f'<g id="crack-1" display="none"><path d="M70 24L62 36L70 42L62 52" fill="none" stroke="{line}" stroke-width="2.6"/></g>'
                  f'<g id="crack-2" display="none"><path d="M20 52L30 58L24 68L32 76" fill="none" stroke="{line}" stroke-width="2.6"/>'
                  f'<path d="M58 88L62 78L70 80" fill="none" stroke="{line}" stroke-width="2.2"/>{plaster(66, 32, 40, .9)}</g>')
        rim = f'<path d="M80 46Q85 62 74 78" fill="none" stroke="{light}" stroke-width="2.5" opacity=".9"/>'
        body = shadow(50, 91, 34, 7) + f'<g id="shell-body">{shape}{gloss(34, 32, 7, 3.5, -40, 0.8)}{rim}{face}{cracks}</g>'
        frames = [{},
                  {"crack-1": {"hidden": False}, "worried": {"hidden": False}},
                  {"crack-1": {"hidden": False}, "crack-2": {"hidden": False}, **battered(54, 9)}]
        write("creatures", f"shell-{k}", svg(body, defs), columns=3, rows=1, frames=frames)


def coral():
    """3 x 1: whole, two branches snapped, down to a stump. Frames run back the other way as it heals."""
    defs = "\n".join([ball("coral", "#ffc8d8", "#ff6f9a", "#c02a5a", cx=".35", cy=".25", r="1"), SHADE])
    line = "#6a0a2a"
    branch = lambda id_, d, w=9: (f'<g id="{id_}"><path d="{d}" fill="none" stroke="{line}" stroke-width="{w + 4}"/>'
                                  f'<path d="{d}" fill="none" stroke="#ff6f9a" stroke-width="{w}"/>'
                                  f'<path d="{d}" fill="none" stroke="#ffe0ea" stroke-width="2" opacity=".6" transform="translate(-2 -1)"/></g>')
    tips = "".join(f'<circle cx="{x}" cy="{y}" r="2" fill="#ffe8f0"/>' for x, y in ((24, 22), (76, 18), (50, 10), (14, 44), (88, 44)))
    body = (shadow(50, 91, 34, 7)
            + branch("b-left", "M44 78Q30 60 26 40Q24 30 24 22") + branch("b-left2", "M30 52Q18 48 14 44", 7)
            + branch("b-right", "M56 78Q72 58 74 36Q76 26 76 18") + branch("b-right2", "M72 48Q84 46 88 44", 7)
            + branch("b-mid", "M50 80Q50 40 50 12", 11)
            + '<ellipse cx="50" cy="76" rx="28" ry="15" fill="url(#coral)" stroke="#6a0a2a"/>' + gloss(36, 70, 5, 2.4, -20, 0.8)
            + '<path d="M70 70Q77 77 70 86" fill="none" stroke="#ffd0dc" stroke-width="2.4"/>'
            + f'<g id="tips">{tips}</g>'
            + little_face(74, 8, 4, line)
            + f'<g id="stub-l" display="none"><ellipse cx="35" cy="62" rx="5" ry="3" fill="#ffe0ea" stroke="{line}" stroke-width="2"/></g>'
            + f'<g id="stub-r" display="none"><ellipse cx="66" cy="60" rx="5" ry="3" fill="#ffe0ea" stroke="{line}" stroke-width="2"/></g>'
            + f'<g id="stub-m" display="none"><ellipse cx="50" cy="59" rx="6" ry="3.4" fill="#ffe0ea" stroke="{line}" stroke-width="2"/>{plaster(70, 70, -20, .9)}</g>')
    cut = lambda *ids: {i: {"hidden": True} for i in ids}
    frames = [{},
              {**cut("b-left", "b-left2", "b-right2", "tips"), "stub-l": {"hidden": False}, "worried": {"hidden": False}},
              {**cut("b-left", "b-left2", "b-right", "b-right2", "b-mid", "tips"), "stub-l": {"hidden": False},
               "stub-r": {"hidden": False}, "stub-m": {"hidden": False}, **battered(74, 8)}]
    write("creatures", "coral", svg(body, defs), columns=3, rows=1, frames=frames)


def mystery_crate():
    defs = "\n".join([linear("plank", [(0, "#5fc0c8"), (1, "#2a7080")]), linear("band", [(0, "#ffe08a"), (".5", "#ffc21e"), (1, "#c07a06")]),
                      radial("shine", [(0, "#fffbe0", ".95"), (1, "#fff3a0", "0")])])
    body = ('<rect x="5" y="5" width="90" height="90" rx="10" fill="url(#plank)" stroke="#0c3440"/>'
            '<path d="M35 8V92M65 8V92" stroke="#1a5060" stroke-width="2"/>'
            '<path d="M14 5H86Q95 5 95 14V86Q95 95 86 95H14Q5 95 5 86V14Q5 5 14 5ZM16 16V84H84V16Z" fill-rule="evenodd" fill="url(#band)" stroke="#6b4200"/>'
            '<circle cx="50" cy="50" r="30" fill="url(#shine)"/>'
            '<path d="M38 40Q38 26 51 26Q64 26 64 38Q64 46 55 50Q51 52 51 58" fill="none" stroke="#6b4200" stroke-width="11"/>'
            '<path d="M38 40Q38 26 51 26Q64 26 64 38Q64 46 55 50Q51 52 51 58" fill="none" stroke="#fff3a0" stroke-width="6"/>'
            '<circle cx="51" cy="70" r="6" fill="#fff3a0" stroke="#6b4200" stroke-width="3"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="3.4" fill="#e8f4f0" stroke="#4a6a70" stroke-width="1.4"/>' for x, y in ((22, 86), (27, 89), (84, 20)))
            + '<path d="M20 10H70" stroke="#fff" stroke-width="2" opacity=".7"/>' + sparkle(80, 78, 0.6) + sparkle(24, 22, 0.45))
    write("creatures", "mystery-crate", svg(body, defs))


def crab():
    """7 x 8: 0-8 walking; 9-13 the blink (its end also starts hiding); 9-23 hiding, 23 tucked away;
    24-31 a hit; 33-41 angry walking, 41 angry standing; 41-45 angry blink; 42-55 angry hiding."""
    defs = "\n".join([ball("red", "#ff9a8c", "#f0303c", "#b3122e"), ball("angry", "#ff8070", "#d8101c", "#800818"), SHADE,
                      radial("dome-fill", [(0, "#dff6ff", ".05"), (".75", "#bfe8ff", ".25"), (1, "#ffffff", ".7")])])
    line = "#6d0b20"
    legs_side = lambda: ('<path d="M26 64L12 70L8 80M28 72L16 80L16 90M32 78L24 88L26 94" fill="none" stroke="#6d0b20" stroke-width="7"/>'
                         '<path d="M26 64L12 70L8 80M28 72L16 80L16 90M32 78L24 88L26 94" fill="none" stroke="#f0503c" stroke-width="3"/>')
    claw = lambda: ('<path d="M28 56Q16 52 16 42" fill="none" stroke="#6d0b20" stroke-width="7"/><path d="M28 56Q16 52 16 42" fill="none" stroke="#f0503c" stroke-width="3"/>'
                    '<path d="M16 44C2 42 2 22 12 14L16 29L25 17C33 26 30 43 16 44Z" fill="url(#red)" stroke="#6d0b20"/>'
                    + gloss(10, 26, 2.6, 1.5, -60, 0.8))
    stalk = lambda x, side: (f'<path d="M{x} 50V36" stroke="#6d0b20" stroke-width="5"/>'
                             f'<path d="M{x} 50V36" stroke="#f0503c" stroke-width="2"/>')
    body = (shadow(50, 92, 36, 7)
            + f'<g id="legs-l">{legs_side()}</g><g id="legs-r">{mirror(legs_side())}</g>'
            + f'<g id="stalks">{stalk(41, -1)}{stalk(59, 1)}'
            + eye("eye-l", 41, 31, 7.5, white=True, line=line) + eye("eye-r", 59, 31, 7.5, white=True, line=line)
            + '<path id="brows" d="M32 20L45 25M68 20L55 25" stroke="#6d0b20" stroke-width="4" display="none"/></g>'
            + '<g id="shell"><ellipse cx="50" cy="66" rx="30" ry="20" fill="url(#red)" stroke="#6d0b20"/>'
            + '<ellipse id="rage" cx="50" cy="66" rx="30" ry="20" fill="url(#angry)" stroke="#6d0b20" display="none"/>'
            + gloss(36, 56, 7, 3, -25, 0.8) + '<path d="M74 62Q78 70 72 78" fill="none" stroke="#ff8f86" stroke-width="2.5"/>'
            + '<path id="smile" d="M41 67Q50 76 59 67" fill="none" stroke="#6d0b20"/>'
            + '<path id="grit" d="M40 72Q50 64 60 72Z" fill="#fff" stroke="#6d0b20" stroke-width="2.4" display="none"/>'
            + '<path id="tucked" d="M36 66Q43 62 50 66Q57 62 64 66" fill="none" stroke="#6d0b20" stroke-width="2.4" display="none"/>'
            + f'<g id="plaster" display="none">{plaster(66, 58, 30, 1)}</g>'
            + '<g fill="#ff9ab0" opacity=".7"><ellipse cx="32" cy="70" rx="4" ry="2.4"/><ellipse cx="68" cy="70" rx="4" ry="2.4"/></g></g>'
            + f'<g id="claw-l">{claw()}</g><g id="claw-r">{mirror(claw())}</g>'
            + stars("dizzy", 50, 18)
            + '<g id="dome" display="none"><circle cx="50" cy="62" r="40" fill="url(#dome-fill)" stroke="#e8fbff" stroke-width="3"/>'
            + '<path d="M22 50Q28 30 46 24" fill="none" stroke="#fff" stroke-width="5" opacity=".85"/>' + sparkle(74, 36, 0.7) + "</g>")
    body = hover(body, 0.78, 50, 62)
    eyes = [(41, 31), (59, 31)]

    def walk(f, angry):
        k = f % 9
        pose = {"legs-l": {"rotate": r3(8 * wave(k, 9)), "about": [30, 66]},
                "legs-r": {"rotate": r3(8 * wave(k, 9, .5)), "about": [70, 66]},
                "shell": {"translate": [r3(2 * wave(k, 9)), r3(-1 * abs(wave(k, 9)))]},
                "stalks": {"translate": [r3(2 * wave(k, 9)), r3(-1 * abs(wave(k, 9)))]},
                "claw-l": {"rotate": r3(-6 * wave(k, 9, .25) - (10 if angry else 0)), "about": [28, 56]},
                "claw-r": {"rotate": r3(6 * wave(k, 9, .25) + (10 if angry else 0)), "about": [72, 56]}}
        return pose

    def hide(t, closed):
        """t 0 to 1: eyes sink, claws fold over the face, the shell hunkers down."""
        pose = {"stalks": {"translate": [0, r3(24 * t)], "scale": [1, r3(1 - 0.5 * t)], "about": [50, 50]},
                "shell": {"scale": [r3(1 + 0.06 * t), r3(1 - 0.12 * t)], "about": [50, 86]},
                "claw-l": {"rotate": r3(105 * t), "about": [28, 56], "translate": [r3(4 * t), r3(12 * t)]},
                "claw-r": {"rotate": r3(-105 * t), "about": [72, 56], "translate": [r3(-4 * t), r3(16 * t)]},
                "legs-l": {"translate": [r3(6 * t), r3(-6 * t)]}, "legs-r": {"translate": [r3(-6 * t), r3(-6 * t)]}}
        blink(pose, ["eye-l", "eye-r"], eyes, closed)
        if t > 0:
            # A bubble closes round it: nothing gets through while it hides.
            pose["dome"] = {"hidden": False, "opacity": r3(min(1, t * 1.4)), "scale": r3(0.7 + 0.3 * t), "about": [50, 62]}
        if t > 0.6:
            pose["smile"] = {"hidden": True}
            pose["tucked"] = {"hidden": False}
        return pose

    def angry(pose):
        for part in ("brows", "rage", "grit", "plaster"):
            pose.setdefault(part, {})["hidden"] = False
        pose.setdefault("smile", {})["hidden"] = True
        return pose

    def merge(a, b):
        for key, value in b.items():
            a[key] = {**a.get(key, {}), **value}
        return a

    frames = []
    for f in range(56):
        if f <= 8:
            pose = walk(f, False)
        elif f <= 13:
            pose = hide(0, BLINK[f - 9] if f - 9 < 4 else 0.08)
        elif f <= 23:
            pose = hide(min(1, (f - 13) / 10), 0.08)
        elif f <= 31:
            k = f - 24
            squash = [1.14, 1.1, 1.04, 0.98, 1, 1, 1, 1][k]
            pose = {"shell": {"scale": [r3(squash), r3(2 - squash)], "about": [50, 86]},
                    "stalks": {"translate": [0, r3((squash - 1) * 40)]},
                    "dizzy": {"hidden": False, "rotate": r3(k * 40), "about": [50, 18]},
                    "smile": {"hidden": True}, "grit": {"hidden": False}}
            blink(pose, ["eye-l", "eye-r"], eyes, 0.08 if k < 3 else 0.6)
        elif f <= 41:
            pose = angry(walk(max(0, f - 33), True))
            if f == 32:
                pose = angry(walk(8, True))
        elif f <= 45:
            pose = angry(merge(walk(8, True), hide(0, [0.6, 0.15, 0.08, 0.08][f - 42])))
        else:
            pose = angry(merge(walk(8, True), hide(min(1, (f - 45) / 10), 0.08)))
            if f - 45 > 6:
                pose["grit"]["hidden"] = True
        frames.append(pose)
    write("creatures", "crab", svg(body, defs), cell=SHEET, columns=7, rows=8, frames=frames)


def puffer():
    """7 x 4 at 256, facing left: 0-4 blink, 5-9 swim, 10-17 puffing up, 18-22 puffed blink, 23-27 puffed.
    Drawn small in its square: the board shows it at one and a half cells."""
    defs = "\n".join([ball("puff", "#fff6b0", "#ffcc3a", "#e08a10", cx=".35", cy=".3"),
                      linear("belly", [(0, "#fffbe0"), (1, "#ffe8a0")]), linear("finc", [(0, "#ffb050"), (1, "#e06a10")], "1", "1"), SHADE])
    line = "#7a3a04"
    spikes = "".join(
        f'<path d="M{n(50 + 18 * math.cos(math.radians(a)))} {n(50 + 16 * math.sin(math.radians(a)))}L{n(50 + 26 * math.cos(math.radians(a)))} {n(50 + 24 * math.sin(math.radians(a)))}'
        f'L{n(50 + 19 * math.cos(math.radians(a + 9)))} {n(50 + 17 * math.sin(math.radians(a + 9)))}Z" fill="#fff3c0" stroke="{line}" stroke-width="1.6"/>'
        for a in range(0, 360, 30))
    body = (shadow(50, 80, 22, 5, "shadow")
            + f'<g id="fish"><g id="tail"><path d="M66 50L82 38Q78 50 82 62Z" fill="url(#finc)" stroke="{line}" stroke-width="2.4"/></g>'
            + f'<g id="spikes">{spikes}</g>'
            + f'<g id="puffbody"><ellipse cx="50" cy="50" rx="20" ry="17" fill="url(#puff)" stroke="{line}" stroke-width="2.6"/>'
            + '<path d="M34 56Q50 68 66 56Q62 66 50 67Q38 66 34 56Z" fill="url(#belly)" opacity=".9"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="1.6" fill="#c07010" opacity=".7"/>' for x, y in ((54, 38), (60, 44), (48, 36), (62, 52)))
            + gloss(42, 39, 4.5, 2.2, -35, 0.85) + '<path d="M64 42Q70 50 64 60" fill="none" stroke="#fff3a0" stroke-width="2"/></g>'
            + f'<g id="fin"><path d="M50 58Q57 56 58 63Q52 64 50 58Z" fill="url(#finc)" stroke="{line}" stroke-width="1.4"/></g>'
            + eye("eye-l", 40, 45, 3.4, white=True, line=line) + eye("eye-r", 48, 44, 3, white=True, line=line)
            + f'<g id="pout"><ellipse cx="31.5" cy="53" rx="2.6" ry="2.2" fill="#ff7f8f" stroke="{line}" stroke-width="1.6"/></g>'
            + f'<path id="brows" d="M35 38L44 40M47 38L52 37" stroke="{line}" stroke-width="2" display="none"/>'
            + '<ellipse id="blush" cx="42" cy="54" rx="3" ry="1.8" fill="#ff8f8f" opacity=".7"/></g>')
    body = f'<g opacity=".95">{body}</g>'
    eyes = [(40, 45), (48, 44)]

    def state(p, k=0, blink_amount=1.0):
        """p 0 normal to 1 puffed."""
        s = 1 + 0.5 * p
        pose = {"puffbody": {"scale": r3(s), "about": [50, 50]},
                "spikes": {"scale": r3(0.75 + 0.75 * p), "about": [50, 50], "opacity": r3(0.25 + 0.75 * p)},
                "eye-l": {"translate": [r3(-6 * p), r3(-2 * p)], "scale": [r3(1 + 0.25 * p), r3((1 + 0.25 * p) * max(0.08, blink_amount))], "about": [40, 45]},
                "eye-r": {"translate": [r3(-3 * p), r3(-3 * p)], "scale": [r3(1 + 0.25 * p), r3((1 + 0.25 * p) * max(0.08, blink_amount))], "about": [48, 44]},
                "pout": {"translate": [r3(-8 * p), r3(2 * p)], "scale": r3(1 + 0.4 * p), "about": [31.5, 53]},
                "blush": {"translate": [r3(-5 * p), r3(4 * p)]},
                "fin": {"translate": [r3(6 * p), r3(6 * p)], "rotate": r3(20 * wave(k, 5)), "about": [50, 58]},
                "tail": {"translate": [r3(9 * p), 0], "rotate": r3(10 * wave(k, 5)), "about": [66, 50]},
                "shadow": {"scale": [r3(1 + 0.4 * p), 1], "about": [50, 80]}}
        if p > 0.6:
            pose["brows"] = {"hidden": False, "translate": [r3(-6 * p), r3(-4 * p)]}
        return pose

    frames = []
    for f in range(28):
        if f <= 4:
            frames.append(state(0, 0, [1, 0.5, 0.15, 0.08, 0.08][f]))
        elif f <= 9:
            frames.append(state(0, f - 5))
        elif f <= 17:
            t = (f - 9) / 8
            pose = state(r3(t * t * (3 - 2 * t)), f)
            pose["fish"] = {"rotate": r3(6 * wave(f - 10, 8)), "about": [50, 50]}
            frames.append(pose)
        elif f <= 22:
            frames.append(state(1, 0, [1, 0.5, 0.15, 0.08, 0.08][f - 18]))
        else:
            pose = state(1, f - 23)
            pose["fish"] = {"translate": [0, r3(-1.5 * wave(f - 23, 5))]}
            frames.append(pose)
    write("creatures", "puffer", svg(body, defs), cell=256, columns=7, rows=4, frames=frames)


def sea_horse():
    """Facing right and left, filling its square: meant for a quad of half a cell, which a full-grown sea horse
    (scale 2) doubles to one cell."""
    defs = "\n".join([ball("horse", "#c8ffe8", "#3ed0a8", "#168070", cx=".35", cy=".25"), linear("crest", [(0, "#ffd0f0"), (1, "#ff70c0")]), SHADE])
    line = "#0c4a40"
    tail = "M47 70Q38 78 42 86Q46 93 53 89Q58 85 53 80"
    figure = (f'<path d="{tail}" fill="none" stroke="{line}" stroke-width="10"/><path d="{tail}" fill="none" stroke="#34c0a0" stroke-width="5"/>'
              '<path d="M38 46Q26 50 29 62Q34 60 39 57Z" fill="url(#crest)" stroke="#7a1050" stroke-width="2"/>'
              '<path d="M45 15L42 7L48 12L51 5L54 14" fill="url(#crest)" stroke="#7a1050" stroke-width="2"/>'
              '<path d="M46 14Q56 10 61 19L74 21Q80 26 75 31L62 33Q60 37 63 42Q71 54 62 65Q56 72 48 72Q38 70 36 58Q34 48 38 38Q36 30 38 24Q40 16 46 14Z"'
              f' fill="url(#horse)" stroke="{line}" stroke-width="3"/>'
              '<path d="M45 45Q53 47 61 45M43 53Q53 56 64 53M43 61Q50 64 59 61" fill="none" stroke="#0c4a40" stroke-width="1.6" opacity=".45"/>'
              + gloss(43, 30, 4, 2, -60, 0.85)
              + '<path d="M66 46Q70 54 64 62" fill="none" stroke="#b0ffe8" stroke-width="2.2"/>'
              + eye("eye", 54, 22, 3.6, white=True, line=line)
              + '<path d="M72 29Q75 31 77 28" fill="none" stroke="#0c4a40" stroke-width="1.6"/>'
              + '<ellipse cx="60" cy="29" rx="3" ry="1.7" fill="#ff8fb8" opacity=".8"/>')
    body = shadow(52, 86, 16, 4) + f'<g opacity=".96">{figure}</g>'
    write("creatures", "sea-horse-right", svg(body, defs))
    write("creatures", "sea-horse-left", svg(mirror(body), defs))


def star_fish():
    """3 x 1: unhurt, one arm chipped, battered."""
    defs = "\n".join([ball("star", "#ffe0b0", "#ff9a3a", "#d05010", cx=".4", cy=".3"), SHADE])
    line = "#7a2a04"
    pts = []
    for i in range(10):
        r = 44 if i % 2 == 0 else 19
        a = math.radians(-90 + i * 36)
        pts.append((50 + r * math.cos(a), 52 + r * math.sin(a)))
    d = "M" + "L".join(f"{n(x)} {n(y)}" for x, y in pts) + "Z"
    dots = "".join(f'<circle cx="{n(50 + r * math.cos(math.radians(-90 + i * 72)))}" cy="{n(52 + r * math.sin(math.radians(-90 + i * 72)))}" r="2.2" fill="#fff0d0" opacity=".85"/>'
                   for i in range(5) for r in (26, 34))
    body = (shadow(50, 90, 32, 6)
            + f'<g id="star"><path d="{d}" fill="url(#star)" stroke="{line}" stroke-linejoin="round" stroke-width="3.4"/>{dots}'
            + gloss(40, 36, 5, 2.6, -30, 0.8)
            + little_face(50, 7, 4, line)
            + f'<g id="chip-1" display="none"><path d="M84 38L74 42L80 48Z" fill="#2a3a5a" stroke="{line}" stroke-width="2"/><path d="M72 36L66 44" stroke="{line}" stroke-width="2.2"/></g>'
            + f'<g id="chip-2" display="none"><path d="M18 80L28 74L30 86Z" fill="#2a3a5a" stroke="{line}" stroke-width="2"/>{plaster(50, 22, 80, .8)}{plaster(66, 76, -30, .8)}</g>'
            + '</g>' + stars("dizzy", 50, 22))
    frames = [{}, {"chip-1": {"hidden": False}, "worried": {"hidden": False}},
              {"chip-1": {"hidden": False}, "chip-2": {"hidden": False}, "dizzy": {"hidden": False}, **battered(50, 7)}]
    write("creatures", "star-fish", svg(body, defs), columns=3, rows=1, frames=frames)


FISH = {
    1: ("#ffd0a0", "#ff8a2a", "#d04a08", "#6a2004", "#ffffff"),
    2: ("#b0e0ff", "#3a9af0", "#1a50b0", "#0c2460", "#ffe04a"),
    3: ("#f0ffb0", "#9ae03a", "#3a9a1a", "#1a4a08", "#ff7fb0"),
}


def goal_fish(kind):
    """5 x 5: twenty-five frames of swimming to the right, tail and fins beating, one blink."""
    light, mid, deep, line, accent = FISH[kind]
    defs = "\n".join([ball("scales", light, mid, deep, cx=".35", cy=".25"), SHADE])
    stripes = {1: '<path d="M42 30Q38 50 42 70M58 32Q54 50 58 68" fill="none" stroke="#ffffff" stroke-width="5"/>'
                  '<path d="M42 30Q38 50 42 70M58 32Q54 50 58 68" fill="none" stroke="#6a2004" stroke-width="1.4" opacity=".5"/>',
               2: '<path d="M30 46Q50 36 70 44" fill="none" stroke="#ffe04a" stroke-width="4"/>',
               3: "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#ff7fb0" stroke="#1a4a08" stroke-width="1"/>' for x, y in ((40, 40), (52, 58), (62, 42)))}[kind]
    body = (shadow(50, 88, 26, 5)
            + f'<g id="fish"><g id="tail"><path d="M28 50L10 32Q16 50 10 68Z" fill="url(#scales)" stroke="{line}" stroke-width="2.6"/></g>'
            + f'<g id="fin-top"><path d="M40 32Q50 16 64 30Z" fill="{accent}" stroke="{line}" stroke-width="2.4"/></g>'
            + f'<g id="fin-low"><path d="M44 68Q50 80 58 68Z" fill="{accent}" stroke="{line}" stroke-width="2.2"/></g>'
            + f'<ellipse cx="52" cy="50" rx="28" ry="21" fill="url(#scales)" stroke="{line}" stroke-width="3"/>' + stripes
            + gloss(44, 37, 6, 2.8, -25, 0.8)
            + f'<path d="M74 42Q82 50 74 58" fill="none" stroke="{light}" stroke-width="2.2"/>'
            + eye("eye", 66, 45, 5, white=True, line=line)
            + f'<path d="M73 56Q76 58 79 55" fill="none" stroke="{line}" stroke-width="2.2"/>'
            + f'<g id="side-fin"><path d="M54 54Q62 56 60 64Q54 62 54 54Z" fill="{accent}" stroke="{line}" stroke-width="1.8"/></g>'
            + '<ellipse cx="66" cy="57" rx="3" ry="1.7" fill="#ff8fa8" opacity=".75"/></g>'
            + '<circle id="bubble" cx="84" cy="44" r="3" fill="#dff6ff" fill-opacity=".3" stroke="#fff" stroke-width="1.4"/>')
    frames = []
    for f in range(25):
        pose = {"tail": {"rotate": r3(14 * wave(f, 8.33)), "about": [28, 50]},
                "fin-top": {"scale": [1, r3(1 + 0.1 * wave(f, 8.33, .25))], "about": [50, 32]},
                "side-fin": {"rotate": r3(18 * wave(f, 8.33, .5)), "about": [54, 54]},
                "fish": {"translate": [0, r3(1.5 * wave(f, 12.5))], "rotate": r3(2 * wave(f, 8.33, .5)), "about": [52, 50]},
                "bubble": {"translate": [r3(2 * (f % 12.5)), r3(-2.4 * (f % 12.5))], "opacity": r3(1 - (f % 12.5) / 12.5),
                           "scale": r3(0.6 + 0.06 * (f % 12.5)), "about": [84, 44]}}
        if 14 <= f <= 17:
            blink(pose, ["eye"], [(66, 45)], [0.4, 0.08, 0.08, 0.4][f - 14])
        frames.append(pose)
    write("creatures", f"fish-{kind}", svg(body, defs), cell=SHEET, columns=5, rows=5, frames=frames)


def bubbles():
    """The backdrop's rising bubbles, three tints, drawn alone so they can be any size."""
    for k, tint in ((1, "#bfe8ff"), (2, "#b0fff0"), (3, "#e8e0ff")):
        defs = radial("bub", [(0, tint, ".05"), (".8", tint, ".3"), (1, "#ffffff", ".8")])
        body = ('<circle cx="50" cy="50" r="44" fill="url(#bub)" stroke="#ffffff" stroke-width="3" stroke-opacity=".85"/>'
                '<path d="M24 40Q28 26 42 22" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity=".85"/>'
                '<circle cx="70" cy="70" r="4" fill="#fff" opacity=".6"/>')
        write("creatures", f"bubble-{k}", svg(body, defs, figure=False), cell=64)


def sea():
    clam()
    shells()
    coral()
    mystery_crate()
    crab()
    puffer()
    sea_horse()
    star_fish()
    for kind in FISH:
        goal_fish(kind)
    bubbles()


# -------------------------------------------------------------------------------------------- farewells


def farewells():
    """4 x 3 effects for where a creature goes: a ghostly poof for the night's movers, torn silk for webs and
    nests, a burst of bubbles for the sea's creatures."""
    c = [50, 50]
    ease = lambda t: 1 - (1 - t) ** 3
    out = lambda r, a, dy=0.0: [r3(r * math.cos(math.radians(a))), r3(r * math.sin(math.radians(a)) + dy)]

    defs = radial("puff", [(0, "#ffffff"), (".6", "#e6e0ff", ".9"), (1, "#b9b0f0", "0")])
    puffs = "".join(f'<circle id="puff-{i}" cx="50" cy="50" r="14" fill="url(#puff)"/>' for i in range(7))
    body = '<circle id="core" cx="50" cy="50" r="26" fill="url(#puff)"/>' + puffs + "".join(sparkle(50, 50, 0.9, "#fff6c0", f"star-{i}") for i in range(4))
    frames = []
    for f in range(12):
        t = f / 11
        e = ease(t)
        pose = {"core": {"scale": r3(0.5 + 0.7 * e), "about": c, "opacity": r3(max(0, 1 - 1.4 * t))}}
        for i in range(7):
            a = i * 360 / 7 - 90
            pose[f"puff-{i}"] = {"translate": out(8 + 20 * e, a, -6 * t), "scale": r3(0.5 + 0.6 * e), "about": c, "opacity": r3(max(0, 1 - t))}
        for i in range(4):
            pose[f"star-{i}"] = {"translate": out(10 + 26 * e, i * 90 - 45), "rotate": 25 * f, "about": c,
                                 "scale": r3(max(0.05, math.sin(math.pi * min(1, t * 1.2)))), "opacity": r3(max(0, 1 - t))}
        frames.append(pose)
    write("effects", "ghost-poof", svg(body, defs), cell=192, columns=4, rows=3, frames=frames)

    strands = "".join(f'<path id="silk-{i}" d="M50 50Q{n(50 + 10 * math.cos(math.radians(a + 20)))} {n(50 + 10 * math.sin(math.radians(a + 20)))} '
                      f'{n(50 + 18 * math.cos(math.radians(a)))} {n(50 + 18 * math.sin(math.radians(a)))}" fill="none" stroke="#f4f2ff" stroke-width="2.4"/>'
                      for i, a in enumerate(range(0, 360, 45)))
    body = ('<circle id="flash" cx="50" cy="50" r="20" fill="url(#puff)"/>'
            f'<g id="silk" stroke-linecap="round">{strands}</g>' + "".join(f'<circle id="knot-{i}" cx="50" cy="50" r="2" fill="#fff"/>' for i in range(6)))
    frames = []
    for f in range(12):
        t = f / 11
        e = ease(t)
        pose = {"flash": {"scale": r3(0.6 + e), "about": c, "opacity": r3(max(0, 0.9 - 2 * t))}}
        for i, a in enumerate(range(0, 360, 45)):
            pose[f"silk-{i}"] = {"translate": out(4 + 30 * e, a, 12 * t * t), "rotate": r3(40 * t * (1 if i % 2 else -1)),
                                 "about": c, "opacity": r3(max(0, 1 - t * t))}
        for i in range(6):
            pose[f"knot-{i}"] = {"translate": out(6 + 40 * e, i * 60 + 20, 16 * t * t), "opacity": r3(max(0, 1 - t))}
        frames.append(pose)
    write("effects", "web-tear", svg(body, defs, figure=False), cell=192, columns=4, rows=3, frames=frames)

    defs = "\n".join([radial("bub", [(0, "#dff6ff", ".05"), (".8", "#bfe8ff", ".35"), (1, "#ffffff", ".9")]),
                      radial("splash-fill", [(0, "#ffffff", ".9"), (".6", "#9fe0ff", ".6"), (1, "#5ab8f0", "0")])])
    bubbles_ = "".join(f'<g id="bub-{i}"><circle cx="50" cy="50" r="{6 + 2 * (i % 3)}" fill="url(#bub)" stroke="#ffffff" stroke-width="1.6"/>'
                       f'<circle cx="{48 - i % 3}" cy="{48 - i % 3}" r="1.6" fill="#fff"/></g>' for i in range(9))
    body = ('<circle id="splash" cx="50" cy="50" r="26" fill="url(#splash-fill)"/>'
            '<circle id="ring" cx="50" cy="50" r="26" fill="none" stroke="#e8fbff" stroke-width="4"/>' + bubbles_)
    frames = []
    for f in range(12):
        t = f / 11
        e = ease(t)
        pose = {"splash": {"scale": r3(0.5 + 0.8 * e), "about": c, "opacity": r3(max(0, 1 - 2 * t))},
                "ring": {"scale": r3(0.3 + 1.1 * e), "about": c, "opacity": r3(1 - 0.85 * t)}}
        for i in range(9):
            a = i * 40 - 90
            popped = t > 0.5 + 0.14 * (i % 4)
            pose[f"bub-{i}"] = {"translate": out(10 + 22 * e, a, -10 * t), "scale": r3(0.5 + 0.6 * e), "about": c,
                                "opacity": 0 if popped else r3(min(1, 2 * t + 0.3))}
        frames.append(pose)
    write("effects", "sea-burst", svg(body, defs, figure=False), cell=192, columns=4, rows=3, frames=frames)


if __name__ == "__main__":
    night()
    sea()
    farewells()
