"""Creatures of the night and sea chapters: one drawing each, posed frame by frame into the sheets the board
plays. Movers hover over a fruit, so they are compact or see-through; blockers stand in a cell of their own.
Faces share the helpers below so that every creature blinks, frowns and winces the same way."""

import math

from common import SHADE, ball, gloss, linear, n, radial, shadow, sparkle, svg, write

INK = "#2b2158"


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
    write("creatures", "ghost", svg(body, defs), columns=7, rows=3, frames=frames)


def black_ghost(angry):
    """Resting sheets 5 x 5 facing right and left, and a picture of each flight. The ghost-dropping kind has
    red eyes and a scowl."""
    eyes_fill = "#ff4a5a" if angry else "#ffe65c"
    glow = "#ff2a3a" if angry else "#fff06a"
    defs = "\n".join([ball("night", "#8b7bd8", "#4a3a9a", "#231a5a", cx=".32", cy=".25", r=".9"),
                      radial("eyeglow", [(0, glow, ".8"), (1, glow, "0")])])
    cloth = ("M50 10C70 10 80 26 80 44C80 56 84 66 90 74C84 80 76 74 70 80C64 86 58 80 52 86C46 90 40 82 34 84"
             "C26 86 22 80 16 80C22 70 20 58 20 46C20 26 30 10 50 10Z")
    arm = '<path d="M22 50Q10 54 8 46Q14 42 22 44Z" fill="url(#night)" stroke="#140c3a"/>'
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
              f'<g id="arm">{arm}</g>' + gloss(36, 22, 8, 3.5, -35, 0.55)
              + '<path d="M74 28Q79 40 77 52" fill="none" stroke="#a99cf0" stroke-width="2.5" opacity=".8"/>'
              + f'<g id="face">{face}</g>')
    body = hover(shadow(52, 92, 28, 6) + f'<g id="ghost">{figure}</g>', 0.7, 66, 28, 0.93)
    name = "black-ghost-angry" if angry else "black-ghost"
    frames = []
    for f in range(25):
        pose = {"ghost": {"translate": [0, r3(-3 * wave(f, 25))]},
                "tail": {"scale": [r3(1 + 0.03 * wave(f, 12.5)), 1], "about": [50, 20]},
                "arm": {"rotate": r3(8 * wave(f, 12.5, .25)), "about": [22, 47]},
                "face": {"translate": [r3(1.2 * wave(f, 25, .25)), 0]}}
        if 16 <= f <= 20:
            blink(pose, ["eye-l", "eye-r"], [(40, 38), (62, 38)], [0.5, 0.12, 0.08, 0.12, 0.5][f - 16])
        frames.append(pose)
    write("creatures", f"{name}-right", svg(body, defs), columns=5, rows=5, frames=frames)
    write("creatures", f"{name}-left", svg(mirror(body), defs), columns=5, rows=5, frames=frames)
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


def leg(i, side, tilt, cx, cy, reach, colour, line, thick=5.5):
    """A jointed leg from the body's side, knee up, foot down."""
    a = math.radians(tilt)
    kx, ky = cx + side * reach * 0.55 * math.cos(a), cy - reach * 0.55 * math.sin(a) - 12
    fx, fy = cx + side * reach * math.cos(a) * 1.05, cy - reach * 0.4 * math.sin(a) + 14
    d = f"M{n(cx)} {n(cy)}L{n(kx)} {n(ky)}L{n(fx)} {n(fy)}"
    return (f'<g id="leg-{i}"><path d="{d}" fill="none" stroke="{line}" stroke-width="{n(thick + 3.5)}"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{n(thick)}"/></g>'), (cx, cy)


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
            + gloss(40, 54, 6, 3, -30, 0.55)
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
    write("creatures", "spider-red" if red else "spider", svg(body, defs), columns=6, rows=5, frames=frames)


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
        part, _ = leg(i, side, tilt, 50 + side * 10, 56, 40, fur, line, 4.2 if running else 6.5)
        bands = "" if not running else ""
        legs.append(part + bands)
    hair = "".join(f'<path d="M{n(50 + 26 * math.cos(math.radians(a)))} {n(44 + 22 * math.sin(math.radians(a)))}l{n(4 * math.cos(math.radians(a)))} {n(4 * math.sin(math.radians(a)))}" stroke="{line}" stroke-width="2"/>' for a in range(200, 340, 20))
    if running:
        abdomen = '<ellipse cx="50" cy="34" rx="24" ry="22" fill="url(#fur)" stroke="#2a1408"/>' + "".join(
            f'<path d="M{34 + i * 2} {26 + i * 9}Q50 {22 + i * 9} {66 - i * 2} {26 + i * 9}" fill="none" stroke="url(#stripe)" stroke-width="3.5"/>' for i in range(3))
        head_y = 66
    else:
        abdomen = '<ellipse cx="50" cy="68" rx="28" ry="22" fill="url(#fur)" stroke="#2a1408"/>' + hair.replace("44 +", "68 +")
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
    write("creatures", "tarantula-running" if running else "tarantula", svg(body, defs), columns=6, rows=10, frames=frames)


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
            + '<path d="M12 72L-2 62L0 76L-2 88L14 78Z" transform="translate(6 0)" fill="url(#straw)" stroke="#6a4a08" stroke-width="2.4"/>'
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


if __name__ == "__main__":
    night()
