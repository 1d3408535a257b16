"""The specials and extra pieces of the board, built around the six fruit drawings (pieces/<colour>.svg,
drawn by hand): juice glasses and jugs carry a small copy of their fruit so that they read in grey too,
and each bomb is its fruit with a fuse and a count-down badge."""

import math

from common import (COLOURS, GLOW, PALETTE, SHADE, ball, fruit_figure, gloss, linear, n, radial, shadow,
                    sparkle, svg, text, write)

SPECIAL_VIEW = (-4, -2, 108, 108)


def mini(colour, cx, cy, scale, prefix):
    defs, body = fruit_figure(colour, prefix)
    return defs, f'<g transform="translate({n(cx - 50 * scale)} {n(cy - 54 * scale)}) scale({n(scale)})">{body}</g>'


def juice(colour):
    light, mid, deep, line, rim = PALETTE[colour]
    liquid = ball("liquid", light, mid, deep)
    fdefs, garnish = mini(colour, 22, 24, 0.5, "g-")
    body = (
        '<circle cx="50" cy="52" r="54" fill="url(#glow)"/>'
        f'<path d="M54 50L61 13L76 8" fill="none" stroke="{line}" stroke-width="8"/>'
        '<path d="M54 50L61 13L76 8" fill="none" stroke="#fff" stroke-width="4"/>'
        f'<path d="M24 24H76L70 86Q69 92 62 92H38Q31 92 30 86Z" fill="#e8f8ff" fill-opacity=".8" stroke="{line}"/>'
        '<path d="M29 37Q40 32 50 37T71 37L66 84Q65 87 61 87H39Q35 87 34 84Z" fill="url(#liquid)"/>'
        f'<path d="M66 44L62 82" stroke="{rim}" stroke-width="2.5" opacity=".7"/>'
        '<path d="M35 31L39 78" stroke="#fff" stroke-width="4" opacity=".75"/>'
        '<g fill="#fff" opacity=".6"><circle cx="58" cy="54" r="3"/><circle cx="52" cy="68" r="2"/><circle cx="60" cy="75" r="1.6"/></g>'
        f"{garnish}" + sparkle(86, 40, 0.8)
    )
    write("pieces", f"juice-{colour}", svg(body, "\n".join([GLOW, liquid, fdefs]), SPECIAL_VIEW))


def jug(colour):
    light, mid, deep, line, rim = PALETTE[colour]
    liquid = ball("liquid", light, mid, deep)
    fdefs, emblem = mini(colour, 45, 64, 0.25, "e-")
    body = (
        '<circle cx="50" cy="52" r="54" fill="url(#glow)"/>'
        f'<path d="M70 30C98 26 98 70 74 70" fill="none" stroke="{line}" stroke-width="11"/>'
        '<path d="M70 30C98 26 98 70 74 70" fill="none" stroke="#e8f8ff" stroke-width="5"/>'
        f'<path d="M14 12H68Q62 28 70 42Q82 60 76 78Q72 92 58 92H32Q18 92 14 78Q8 60 21 42Q29 28 14 12Z" fill="#e8f8ff" stroke="{line}"/>'
        '<path d="M28 35Q37 30 45 35T62 35Q63 41 67 47Q76 62 71 77Q68 87 57 87H33Q22 87 19 77Q14 62 24 47Q27 41 28 35Z" fill="url(#liquid)"/>'
        f'<path d="M70 58Q73 72 64 83" fill="none" stroke="{rim}" stroke-width="2.5" opacity=".8"/>'
        + gloss(25, 58, 10, 3.4, -76)
        + f'<circle cx="45" cy="64" r="15" fill="#fff8e8" stroke="{line}" stroke-width="2.5"/>{emblem}'
        + sparkle(84, 14, 0.9)
    )
    write("pieces", f"jug-{colour}", svg(body, "\n".join([GLOW, liquid, fdefs]), SPECIAL_VIEW))


def bomb(colour):
    """Sheet of 7 x 5: frames 0, 2, 4, 6, 8 show the count 5 to 1 (the odd frame after each is its blink),
    10 to 13 repeat the last count, and 14 to 34 are the explosion."""
    light, mid, deep, line, rim = PALETTE[colour]
    fdefs, fruit = fruit_figure(colour, "f-")
    defs = [SHADE, fdefs,
            radial("hot", [(0, "#fff6b0"), (".55", "#ff7a1a"), (1, "#d0241a")], cx=".38", cy=".32", r=".7"),
            radial("iron", [(0, "#6b6a80"), (".6", "#33304a"), (1, "#1b1828")], cx=".35", cy=".3", r=".8"),
            radial("flash", [(0, "#ffffff"), (".35", "#fff3a0"), (".7", "#ff9a2a", ".8"), (1, "#ff6a10", "0")]),
            radial("smoke", [(0, "#e8e0ee"), (1, "#9a8fae")], cx=".35", cy=".3", r=".8"),
            radial("danger", [(0, "#ff5a3a", ".55"), (".6", "#ff3a2a", ".3"), (1, "#ff2a1a", "0")]),
            ball("chunk", light, mid, deep)]
    digits = "".join(text(73, 81, d, 24, "#fff", "#1b1828", 0, f'id="digit-{d}" display="none"') for d in range(1, 6))
    puffs = "".join(f'<circle id="smoke-{i}" cx="50" cy="52" r="11" fill="url(#smoke)" stroke="#6a5f80" stroke-width="2.5"/>'
                    for i in range(6))
    bits = "".join(f'<circle id="bit-{i}" cx="50" cy="52" r="5" fill="url(#chunk)" stroke="{line}" stroke-width="2"/>'
                   for i in range(6))
    body = (
        '<circle id="warn" cx="50" cy="54" r="52" fill="url(#danger)" opacity=".6"/>'
        + shadow(id_="shadow")
        + f'<g id="fruit"><g transform="translate(5 9) scale(.86)">{fruit}</g></g>'
        + '<g id="fuse"><path d="M66 22Q74 8 86 8" fill="none" stroke="#3a2a1a" stroke-width="6"/>'
        '<path d="M66 22Q74 8 86 8" fill="none" stroke="#c8a070" stroke-width="2.4" stroke-dasharray="3 3"/>'
        '<rect x="59" y="18" width="14" height="9" rx="3" transform="rotate(-30 66 22)" fill="url(#iron)" stroke="#1b1828" stroke-width="2.5"/></g>'
        + '<g id="spark"><path transform="translate(87 7)" d="M0-11L3-3L11 0L3 3L0 11L-3 3L-11 0L-3-3Z" fill="#ffd23a" stroke="#e0601a" stroke-width="1.5"/>'
        '<circle cx="87" cy="7" r="3.2" fill="#fff"/></g>'
        + '<g id="badge"><circle cx="73" cy="73" r="17" fill="url(#iron)" stroke="#120a14" stroke-width="3"/>'
        '<circle cx="73" cy="73" r="12.5" fill="none" stroke="#e8443a" stroke-width="2"/>'
        + gloss(66, 65, 4.5, 2.4, -40, 0.5) + "</g>"
        + '<g id="badge-hot" display="none"><circle cx="73" cy="73" r="18.5" fill="url(#hot)" stroke="#7a1008" stroke-width="3"/>'
        + gloss(66, 65, 4.5, 2.4, -40, 0.7) + "</g>"
        + digits
        + f'<g id="blast" display="none"><circle id="blast-flash" cx="50" cy="52" r="46" fill="url(#flash)"/>'
        '<circle id="blast-fire" cx="50" cy="52" r="26" fill="url(#hot)"/>'
        f'<circle id="blast-ring" cx="50" cy="52" r="36" fill="none" stroke="#fff5c0" stroke-width="5"/>{puffs}{bits}</g>'
    )
    frames = []
    for k in range(14):
        count = 5 - min(k, 9) // 2
        burnt = (5 - count) / 5
        pose = {f"digit-{count}": {"hidden": False},
                "fuse": {"scale": 1 - 0.5 * burnt, "about": [66, 22]},
                "spark": {"translate": [round(-10 * burnt - 1, 2), round(7 * burnt, 2)], "rotate": 20 * (k % 3), "about": [87, 7]}}
        if k % 2 == 1 and k < 10:
            pose["badge-hot"] = {"hidden": False}
            pose["badge"] = {"hidden": True}
            pose["warn"] = {"scale": 1.08, "about": [50, 54], "opacity": 1}
            pose["spark"]["scale"] = 1.35
            pose["fruit"] = {"scale": [1.03, 0.97], "about": [50, 90]}
        frames.append(pose)
    for k in range(21):
        t = k / 20
        pose = {name: {"hidden": True} for name in ["fruit", "fuse", "spark", "badge", "shadow", "warn"]}
        pose["blast"] = {"hidden": False}
        pose["blast-flash"] = {"scale": round(0.8 + 0.5 * t, 3), "about": [50, 52], "opacity": round(max(0, 1 - 1.4 * t), 3)}
        pose["blast-fire"] = {"scale": round(0.7 + 0.8 * t, 3), "about": [50, 52], "opacity": round(max(0, 1 - 2.2 * t), 3)}
        pose["blast-ring"] = {"scale": round(0.3 + 1.0 * t, 3), "about": [50, 52], "opacity": round(max(0, 1 - 1.6 * t), 3)}
        for i in range(6):
            a = math.radians(i * 60 + 15)
            r = 10 + 26 * (1 - (1 - t) ** 2)
            pose[f"smoke-{i}"] = {"translate": [round(r * math.cos(a), 2), round(r * math.sin(a), 2)],
                                  "scale": round(0.6 + 0.6 * t, 3), "about": [50, 52], "opacity": round(max(0, 0.85 - t), 3)}
            b = math.radians(i * 60 + 45)
            r2 = 8 + 40 * (1 - (1 - t) ** 2)
            pose[f"bit-{i}"] = {"translate": [round(r2 * math.cos(b), 2), round(r2 * math.sin(b) + 20 * t * t, 2)],
                                "opacity": round(max(0, 1 - 1.4 * t), 3)}
        frames.append(pose)
    write("pieces", f"bomb-{colour}", svg(body, "\n".join(defs), SPECIAL_VIEW), cell=192, frames=frames, columns=7, rows=5)


def cherry():
    defs = [SHADE, ball("cherry", "#ff8a96", "#d8102e", "#7a0418"), linear("leaf", [(0, "#a6e84e"), (1, "#2f9626")], "1", "1")]
    one = lambda cx, cy: (f'<circle cx="{cx}" cy="{cy}" r="19" fill="url(#cherry)" stroke="#4a0212"/>'
                          f'<path d="M{cx - 4} {cy + 15}Q{cx + 12} {cy + 12} {cx + 15} {cy - 2}" fill="none" stroke="#ff6f80" opacity=".6"/>'
                          + gloss(cx - 8, cy - 7, 5.5, 3, -40))
    body = (
        shadow(50, 90, 38, 8)
        + '<path d="M33 64Q36 36 56 14M68 70Q70 40 56 14" fill="none" stroke="#2e4a12" stroke-width="6.5"/>'
        '<path d="M33 64Q36 36 56 14M68 70Q70 40 56 14" fill="none" stroke="#7cb23a" stroke-width="2.6"/>'
        '<path d="M56 14C62 4 80 4 86 12C78 20 64 22 56 14Z" fill="url(#leaf)" stroke="#1f5a17" stroke-width="2.5"/>'
        '<path d="M60 14Q71 11 81 11" fill="none" stroke="#e2fb8a" stroke-width="1.4"/>'
        + one(32, 68) + one(68, 72)
    )
    write("pieces", "cherry", svg(body, "\n".join(defs)))


def vegetable():
    defs = [SHADE, ball("plum", "#dcb0ff", "#8a3fd0", "#4a1680"), linear("cap", [(0, "#a6e84e"), (1, "#3c8a20")], "1", "1")]
    body = (
        shadow(50, 91, 34, 8)
        + '<path d="M44 30C26 32 18 52 22 68C26 86 42 94 58 90C76 86 82 68 76 52C72 40 66 30 56 28Z" fill="url(#plum)" stroke="#2a0b52"/>'
        '<path d="M40 86Q64 92 74 70" fill="none" stroke="#c490ff" opacity=".7"/>'
        + gloss(34, 52, 9, 4.5, -62)
        + '<path d="M50 34C42 34 34 30 32 24C38 26 42 24 44 20C46 24 50 24 54 20C56 24 60 26 66 22C66 30 58 34 50 34Z" fill="url(#cap)" stroke="#1f5a17" stroke-width="2.5"/>'
        '<path d="M50 22Q50 12 56 6" fill="none" stroke="#1f5a17" stroke-width="7"/><path d="M50 22Q50 12 56 6" fill="none" stroke="#7cb23a" stroke-width="3"/>'
    )
    write("pieces", "vegetable", svg(body, "\n".join(defs)))


def time_bonus():
    defs = [ball("case", "#a8f4ee", "#22b8b0", "#0e7078"), radial("face", [(0, "#ffffff"), (1, "#e4f4f0")], cx=".4", cy=".35", r=".7")]
    ticks = "".join(f'<path d="M50 30V35" transform="rotate({a} 50 56)" stroke="#0b4a50" stroke-width="2.5"/>' for a in range(0, 360, 90))
    body = (
        '<ellipse cx="50" cy="94" rx="28" ry="5" fill="#10203a" opacity=".3"/>'
        '<rect x="42" y="8" width="16" height="11" rx="4" fill="url(#case)" stroke="#0b4a50"/>'
        '<path d="M72 22L80 14" stroke="#0b4a50" stroke-width="8"/><path d="M72 22L80 14" stroke="#5fd8d0" stroke-width="3.5"/>'
        '<circle cx="50" cy="56" r="36" fill="url(#case)" stroke="#0b4a50"/>'
        '<circle cx="50" cy="56" r="27" fill="url(#face)" stroke="#0b4a50" stroke-width="2.5"/>'
        + ticks
        + '<path d="M50 56L50 38" stroke="#0b4a50" stroke-width="4"/><path d="M50 56L62 62" stroke="#e8443a" stroke-width="3.5"/>'
        '<circle cx="50" cy="56" r="3.5" fill="#0b4a50"/>'
        '<path d="M30 36Q38 27 50 26" fill="none" stroke="#fff" stroke-width="4" opacity=".85"/>'
        '<path d="M78 66Q74 82 58 88" fill="none" stroke="#8ff0e8" stroke-width="2.5" opacity=".8"/>'
        '<circle cx="80" cy="82" r="13" fill="#3fc23a" stroke="#1a5a14"/><path d="M80 75V89M73 82H87" stroke="#fff" stroke-width="4"/>'
    )
    write("pieces", "time-bonus", svg(body, "\n".join(defs)), cell=128)


def select():
    defs = [linear("gold", [(0, "#fffbe0"), (".5", "#ffd84a"), (1, "#ffb21e")], "1", "1")]
    corners = "".join(f'<path d="M6 26V16Q6 6 16 6H26" transform="rotate({a} 50 50)" fill="none" stroke="#fff" stroke-width="5"/>'
                      for a in (0, 90, 180, 270))
    body = (
        '<rect x="5" y="5" width="90" height="90" rx="14" fill="#fff6c0" fill-opacity=".16" stroke="#ffcf3a" stroke-width="10" stroke-opacity=".35"/>'
        '<rect x="5" y="5" width="90" height="90" rx="14" fill="none" stroke="url(#gold)" stroke-width="5"/>'
        + corners + sparkle(88, 12, 0.8) + sparkle(12, 88, 0.55)
    )
    write("pieces", "select", svg(body, "\n".join(defs), (-2, -2, 104, 104)), cell=192)


def board():
    """The quiet cells and the wooden frame that runs round the board's outline."""
    for name, top, bottom in (("cell-dark", "#2a4769", "#253f5f"), ("cell-light", "#33557a", "#2f4f73")):
        defs = linear("cell", [(0, top), (1, bottom)], "1", "1")
        body = ('<rect width="100" height="100" fill="url(#cell)"/>'
                '<path d="M0 0H100V100" fill="none" stroke="#0f1d36" stroke-width="2" opacity=".35"/>'
                '<path d="M0 100V0H100" fill="none" stroke="#fff" stroke-width="2" opacity=".05"/>')
        write("board", name, svg(body, defs, figure=False), cell=128)
    wood = linear("wood", [(0, "#f6c67c"), (".55", "#d8954a"), (1, "#a8662a")])
    body = ('<rect x="0" y="0" width="100" height="24" fill="url(#wood)"/>'
            '<path d="M0 2H100" stroke="#5a3416" stroke-width="4"/><path d="M0 22.5H100" stroke="#5a3416" stroke-width="3"/>'
            '<path d="M0 7H100" stroke="#ffe6b8" stroke-width="2" opacity=".8"/>'
            '<path d="M12 14H38M58 16H84" stroke="#b8783a" stroke-width="1.5" opacity=".7"/>')
    write("board", "edge", svg(body, wood, (0, 0, 100, 24), figure=False), cell=[128, 31])
    # The same shades as the strip at the same distance from the cells, so the two meet without a step.
    woodc = radial("woodc", [(0, "#a8662a"), (".45", "#d8954a"), (1, "#f6c67c")], cx="1", cy="1", r="1")
    body = ('<path d="M0 24A24 24 0 0 1 24 0V24Z" fill="url(#woodc)"/>'
            '<path d="M2 24A22 22 0 0 1 24 2" fill="none" stroke="#5a3416" stroke-width="4"/>'
            '<path d="M7 24A17 17 0 0 1 24 7" fill="none" stroke="#ffe6b8" stroke-width="2" opacity=".8"/>'
            '<path d="M22.5 24V22.5H24" fill="none" stroke="#5a3416" stroke-width="3"/>')
    write("board", "corner", svg(body, woodc, (0, 0, 24, 24), figure=False), cell=31)
    # Where the outline turns inward: the hole's corner, with cells to its right and below. Each half of the
    # square belongs to one of the two strips that meet there, shaded as that strip, so they join on a mitre.
    woodi = (linear("woodv", [(0, "#f6c67c"), (".55", "#d8954a"), (1, "#a8662a")], "1", "0")
             + linear("woodh", [(0, "#f6c67c"), (".55", "#d8954a"), (1, "#a8662a")]))
    body = ('<path d="M0 0H24V24Z" fill="url(#woodv)"/><path d="M0 0V24H24Z" fill="url(#woodh)"/>'
            '<path d="M7 0V7H0" fill="none" stroke="#ffe6b8" stroke-width="2" opacity=".8"/>'
            '<path d="M2 0V2H0" fill="none" stroke="#5a3416" stroke-width="4"/>'
            '<path d="M22.5 0V22.5H0" fill="none" stroke="#5a3416" stroke-width="3"/>')
    write("board", "corner-inner", svg(body, woodi, (0, 0, 24, 24), figure=False), cell=31)


if __name__ == "__main__":
    for c in COLOURS:
        juice(c)
        jug(c)
        bomb(c)
    cherry()
    vegetable()
    time_bonus()
    select()
    board()
