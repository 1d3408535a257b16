"""Blockers: glass, crates and walls in their states, fruit boxes, ice, the self-healing angry stone and
wall, fans and the fan switch, with the effects of their hits."""

import math

from common import (COLOURS, PALETTE, SHADE, ball, fruit_figure, gloss, linear, n, radial, sparkle, svg, write)
from effects import r3, shards

C = [50, 50]


def glass():
    pane = linear("pane", [(0, "#eafcff", ".5"), (1, "#9fd8f0", ".25")], "1", "1")
    streak = '<path d="M8 36L36 8H52L8 52ZM62 92L92 62V70L70 92Z" fill="#fff" opacity=".45"/>'
    soft = f'<rect x="3" y="3" width="94" height="94" rx="10" fill="url(#pane)" stroke="#eafcff"/>{streak}'
    hard = (f'<rect x="3" y="3" width="94" height="94" rx="10" fill="url(#pane)" stroke="#bfeeff" stroke-width="6"/>'
            '<rect x="3" y="3" width="94" height="94" rx="10" fill="none" stroke="#3d7fa8" stroke-width="1.5"/>'
            '<rect x="11" y="11" width="78" height="78" rx="6" fill="#dff6ff" fill-opacity=".22" stroke="#fff" stroke-width="2" opacity=".8"/>'
            + streak + "".join(f'<circle cx="{x}" cy="{y}" r="3.2" fill="#e8f8ff" stroke="#3d7fa8" stroke-width="1.2"/>' for x in (10, 90) for y in (10, 90)))
    link = lambda x, y, a: (f'<g transform="rotate({a} {x} {y})"><rect x="{x - 7}" y="{y - 4.5}" width="14" height="9" rx="4.5" fill="none" stroke="#3a3f4a" stroke-width="5"/>'
                            f'<rect x="{x - 7}" y="{y - 4.5}" width="14" height="9" rx="4.5" fill="none" stroke="#b8c0cc" stroke-width="2.6"/></g>')
    chain = "".join(link(12 + 11 * i, 12 + 11 * i, 45) for i in range(8)) + "".join(link(88 - 11 * i, 12 + 11 * i, -45) for i in range(8))
    plate = '<circle cx="50" cy="50" r="9" fill="#8a93a3" stroke="#2e333d"/><circle cx="50" cy="50" r="3.5" fill="#2e333d"/>' + gloss(47, 46, 3, 1.6, -40, 0.8)
    write("blockers", "glass-1", svg(soft, pane))
    write("blockers", "glass-2", svg(hard, pane))
    write("blockers", "glass-3", svg(hard + chain + plate, pane))


def stone_wall(defs_id="brick", light="#d8d2cc", mid="#a89e96", deep="#6e655e", line="#3c342e"):
    rows = []
    for r in range(4):
        y = 6 + r * 22
        offset = 0 if r % 2 == 0 else -22
        for c in range(-1, 3):
            x = 6 + offset + c * 44
            x0, x1 = max(6, x), min(94, x + 42)
            if x1 - x0 < 6:
                continue
            rows.append(f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="20" rx="4" fill="url(#{defs_id})" stroke="{line}" stroke-width="2.5"/>'
                        f'<path d="M{x0 + 3} {y + 4}H{x1 - 4}" stroke="#fff" stroke-width="1.6" opacity=".55"/>')
    back = f'<rect x="3" y="3" width="94" height="94" rx="9" fill="{deep}" stroke="{line}"/>'
    return back + "".join(rows), ball(defs_id, light, mid, deep, cx=".3", cy=".2", r="1")


CRACK_1 = '<path d="M50 6L44 26L56 38L46 52" fill="none" stroke="#2a221c" stroke-width="3"/><path d="M44 26L32 30" fill="none" stroke="#2a221c" stroke-width="2.2"/>'
CRACK_2 = '<path d="M94 60L72 58L62 72L66 94" fill="none" stroke="#2a221c" stroke-width="3"/><path d="M72 58L70 44" fill="none" stroke="#2a221c" stroke-width="2.2"/><path d="M6 70L24 66L30 80" fill="none" stroke="#2a221c" stroke-width="2.5"/>'


def chains(line="#2e333d"):
    link = lambda x, y, a: (f'<g transform="rotate({a} {x} {y})"><rect x="{x - 7.5}" y="{y - 5}" width="15" height="10" rx="5" fill="none" stroke="{line}" stroke-width="5.5"/>'
                            f'<rect x="{x - 7.5}" y="{y - 5}" width="15" height="10" rx="5" fill="none" stroke="#c6ccd6" stroke-width="2.8"/></g>')
    return "".join(link(10 + 11.4 * i, 10 + 11.4 * i, 45) for i in range(8)) + "".join(link(90 - 11.4 * i, 10 + 11.4 * i, -45) for i in range(8))


PADLOCK = ('<path d="M40 46V38Q40 28 50 28Q60 28 60 38V46" fill="none" stroke="#3a2a06" stroke-width="8"/>'
           '<path d="M40 46V38Q40 28 50 28Q60 28 60 38V46" fill="none" stroke="#d8dde6" stroke-width="4"/>'
           '<rect x="34" y="44" width="32" height="26" rx="6" fill="url(#gold)" stroke="#6b4200"/>'
           '<circle cx="50" cy="54" r="4" fill="#3a2a06"/><path d="M50 56V63" stroke="#3a2a06" stroke-width="3.5"/>'
           '<path d="M38 49H54" stroke="#fff6c0" stroke-width="2.2" opacity=".9"/>')
GOLD = ball("gold", "#fff3a0", "#ffc21e", "#c07a06")


def bricks():
    wall, wdefs = stone_wall()
    write("blockers", "wall", svg(wall, wdefs))
    write("blockers", "wall-broken", svg(wall + CRACK_1 + CRACK_2 + '<path d="M70 6L94 6L94 26Q84 22 78 14Z" fill="#3c342e"/>', wdefs))
    write("blockers", "wall-chained", svg(wall + chains(), wdefs))
    write("blockers", "wall-locked", svg(wall + chains() + PADLOCK, "\n".join([wdefs, GOLD])))


def boxes():
    """Fruit boxes: a crate banded in a fruit's colour with its fruit stencilled on, hit only by that fruit."""
    for colour in COLOURS:
        light, mid, deep, line, rim = PALETTE[colour]
        fdefs, fruit = fruit_figure(colour, "f-")
        defs = "\n".join([linear("plank", [(0, "#c98a45"), (1, "#8f5622")]), linear("wood", [(0, "#f3bd70"), (1, "#c47f36")]),
                          linear("band", [(0, light), (".5", mid), (1, deep)]), fdefs])
        body = ('<rect x="4" y="4" width="92" height="92" rx="9" fill="url(#plank)" stroke="#4a2a14"/>'
                '<path d="M33 8V92M50 8V92M67 8V92" stroke="#6d3f18" stroke-width="2"/>'
                f'<path d="M13 4H87Q96 4 96 13V87Q96 96 87 96H13Q4 96 4 87V13Q4 4 13 4ZM17 17V83H83V17Z" fill-rule="evenodd" fill="url(#band)" stroke="{line}"/>'
                '<path d="M20 9H72" stroke="#fff" stroke-width="2" opacity=".7"/>'
                '<circle cx="50" cy="50" r="27" fill="#fdf3dc" stroke="#6d3f18" stroke-width="2.5"/>'
                f'<g transform="translate(29 27.7) scale(.42)">{fruit}</g>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="2.6" fill="#6f7885" stroke="#39404a" stroke-width="1"/>' for x in (10, 90) for y in (10, 90)))
        write("blockers", f"box-{colour}", svg(body, defs))


def angry_ice():
    defs = linear("frost", [(0, "#fff0f0"), (".5", "#f7a0b0"), (1, "#d0485e")], ".6", "1")
    body = ('<rect x="5" y="5" width="90" height="90" rx="16" fill="url(#frost)" stroke="#7a1020"/>'
            '<rect x="15" y="15" width="70" height="68" rx="10" fill="#fff" opacity=".25"/>'
            '<path d="M16 40L36 16M18 54L50 20" stroke="#fff" stroke-width="5" opacity=".75"/>'
            '<path d="M26 50L44 58M74 50L56 58" stroke="#5a0a16" stroke-width="5"/>'
            '<ellipse cx="38" cy="64" rx="5" ry="6" fill="#fff" stroke="#5a0a16" stroke-width="2.5"/><circle cx="39" cy="65.5" r="2.6" fill="#3a0610"/>'
            '<ellipse cx="62" cy="64" rx="5" ry="6" fill="#fff" stroke="#5a0a16" stroke-width="2.5"/><circle cx="61" cy="65.5" r="2.6" fill="#3a0610"/>'
            '<path d="M42 82Q50 76 58 82" fill="none" stroke="#5a0a16" stroke-width="3"/>'
            + sparkle(80, 20, 0.9))
    write("blockers", "ice-angry", svg(body, defs))


def face(cx, cy, line, mood):
    """Eyes and brows of an angry block; `mood` is 'glare', 'squint' or 'shut'."""
    eyes = ""
    for side in (-1, 1):
        x = cx + side * 14
        if mood == "shut":
            eyes += f'<path d="M{x - 6} {cy + 1}Q{x} {cy + 5} {x + 6} {cy + 1}" fill="none" stroke="{line}" stroke-width="3"/>'
        else:
            ry = 6 if mood == "glare" else 3
            eyes += (f'<ellipse cx="{x}" cy="{cy}" rx="6" ry="{ry}" fill="#fff" stroke="{line}" stroke-width="2.5"/>'
                     f'<circle cx="{x - side}" cy="{cy + (1 if mood == "glare" else 0)}" r="{3 if mood == "glare" else 2}" fill="{line}"/>')
        eyes += f'<path d="M{x - 8 * side} {cy - 6}L{x + 9 * side} {cy - 12}" stroke="{line}" stroke-width="4.5"/>'
    return eyes


def mood(name):
    """Shows one of the angry faces."""
    return {f"face-{m}": {"hidden": m != name} for m in ("glare", "squint", "shut")}


def throw_dust(pose, k, steps, ground):
    """Four puffs of dust thrown sideways from the foot of a block, `k` frames after a hit."""
    t = min(1, k / steps)
    for i in range(4):
        a = math.radians(200 + i * 45)
        pose[f"dust-{i}"] = {"hidden": False, "translate": [r3(math.cos(a) * 30 * t), r3(math.sin(a) * 14 * t)],
                             "scale": r3(0.6 + t), "about": [50, ground], "opacity": r3(max(0, 1 - t))}


def angry_block(name, health_max, columns, rows, cell, timeline, body_parts, defs):
    """Sheet of one drawing posed by a timeline of (frame -> pose)."""
    frames = [timeline(f) for f in range(columns * rows)]
    write("blockers", name, svg(body_parts, defs), cell=cell, frames=frames, columns=columns, rows=rows)


def angry_stone():
    """19 x 3. 0-10 whole and idle (squint at 5, glare at 9); 11-21 the first hit cracks it; 22-32 cracked and
    idle; 33-38 it heals whole; 38-42 the second hit; 43-52 broken and idle; 53-56 it heals one crack."""
    defs = "\n".join([SHADE, ball("rock", "#d6d0da", "#8e8898", "#54505e", cx=".32", cy=".25", r=".9"),
                      radial("heal", [(0, "#fffbd0", ".9"), (1, "#9cff8a", "0")])])
    line = "#2a2630"
    rock = ('<ellipse cx="50" cy="90" rx="40" ry="8" fill="url(#shade)"/>'
            f'<path id="rock" d="M18 84C8 70 8 46 18 30C28 14 48 8 64 12C82 16 94 34 92 56C90 74 84 86 70 88H30Q22 88 18 84Z" fill="url(#rock)" stroke="{line}"/>'
            '<path d="M80 70Q76 82 62 84" fill="none" stroke="#c8c0d4" stroke-width="2.5" opacity=".8"/>'
            + gloss(32, 28, 9, 4.5, -35, 0.55))
    cracks = (f'<g id="crack-1" display="none"><path d="M58 12L52 30L62 38L54 48" fill="none" stroke="{line}" stroke-width="3"/>'
              f'<path d="M52 30L40 30" fill="none" stroke="{line}" stroke-width="2.2"/></g>'
              f'<g id="crack-2" display="none"><path d="M92 58L74 60L70 74L76 88" fill="none" stroke="{line}" stroke-width="3"/>'
              f'<path d="M10 62L26 64L28 78" fill="none" stroke="{line}" stroke-width="2.6"/>'
              f'<path d="M70 12Q84 16 90 30L78 30Z" fill="#3a3642" stroke="{line}" stroke-width="2"/></g>')
    faces = "".join(f'<g id="face-{m}"{"" if m == "glare" else " display=" + chr(34) + "none" + chr(34)}>{face(50, 58, line, m)}'
                    f'<path d="M40 76Q50 {70 if m != "shut" else 74} 60 76" fill="none" stroke="{line}" stroke-width="3.5"/></g>'
                    for m in ("glare", "squint", "shut"))
    glow = '<circle id="glow" cx="50" cy="52" r="46" fill="url(#heal)" display="none"/>'
    dust = "".join(f'<circle id="dust-{i}" cx="50" cy="86" r="6" fill="#cfc8d8" opacity=".8" display="none"/>' for i in range(4))
    body = glow + f'<g id="stone">{rock}{cracks}{faces}</g>' + dust + sparkle(50, 30, 1, "#fffbd0", "twinkle").replace("/>", ' display="none"/>')

    def timeline(f):
        pose = {}
        health_look = 3 if f <= 21 and f < 12 else 2 if f <= 38 else 1
        if 33 <= f <= 37:
            health_look = 2
        if 53 <= f:
            health_look = 1
        if health_look <= 2:
            pose["crack-1"] = {"hidden": False}
        if health_look <= 1:
            pose["crack-2"] = {"hidden": False}
        breathe = math.sin(2 * math.pi * (f % 11) / 11)
        pose["stone"] = {"scale": [r3(1 + 0.015 * breathe), r3(1 - 0.02 * breathe)], "about": [50, 88]}
        if f in (5, 27, 47):
            pose.update(mood("squint"))
        if f in (9, 31, 51):
            pose.update(mood("glare"))
            pose["stone"] = {"scale": [1.03, 0.96], "about": [50, 88]}
        if 11 <= f <= 21 or 39 <= f <= 42:
            start = 11 if f <= 21 else 39
            k = f - start
            shake = [4, -4, 3, -2, 1.5, -1, 0.5, 0, 0, 0, 0][min(k, 10)]
            pose["stone"] = {"translate": [shake, 0], "rotate": shake * 0.6, "scale": 0.95, "about": [50, 88]}
            pose.update(mood("shut" if k < 4 else "glare"))
            throw_dust(pose, k, 8, 86)
        if 32 <= f <= 38 or 53 <= f:
            span = (32, 38) if f <= 38 else (52, 56)
            t = (f - span[0]) / (span[1] - span[0])
            pose["glow"] = {"hidden": False, "opacity": r3(math.sin(math.pi * t)), "scale": r3(0.8 + 0.3 * t), "about": [50, 52]}
            crack = "crack-1" if f <= 38 else "crack-2"
            pose[crack] = {"hidden": False, "opacity": r3(max(0, 1 - t))}
            pose["twinkle"] = {"hidden": False, "rotate": 30 * f, "about": [50, 30], "scale": r3(max(0.1, math.sin(math.pi * t)))}
            pose.update(mood("shut"))
        return pose

    angry_block("angry-stone", 3, 19, 3, 104, timeline, body, defs)


def angry_wall():
    """8 x 7. 0-22 whole and idle (squint at 6, glare at 17); 23-32 the hit cracks it; 33-44 cracked and idle;
    45-55 it heals whole."""
    wall, wdefs = stone_wall("brick", "#ffb0a0", "#d0584a", "#8a2a22", "#3e0e0a")
    line = "#3e0e0a"
    defs = "\n".join([wdefs, radial("heal", [(0, "#fffbd0", ".9"), (1, "#9cff8a", "0")])])
    faces = "".join(f'<g id="face-{m}"{"" if m == "glare" else " display=" + chr(34) + "none" + chr(34)}>'
                    f'<rect x="22" y="36" width="56" height="42" rx="14" fill="#f6c8b4" stroke="#3e0e0a" stroke-width="2.5"/>{face(50, 52, line, m)}'
                    f'<path d="M38 72Q50 {64 if m != "shut" else 68} 62 72" fill="none" stroke="{line}" stroke-width="4"/></g>'
                    for m in ("glare", "squint", "shut"))
    cracks = f'<g id="cracks" display="none">{CRACK_1.replace("#2a221c", line)}{CRACK_2.replace("#2a221c", line)}</g>'
    dust = "".join(f'<circle id="dust-{i}" cx="50" cy="90" r="6" fill="#e8c8c0" opacity=".85" display="none"/>' for i in range(4))
    body = ('<circle id="glow" cx="50" cy="50" r="50" fill="url(#heal)" display="none"/>'
            f'<g id="wall">{wall}{cracks}{faces}</g>{dust}')

    def timeline(f):
        pose = {}
        if 24 <= f <= 50:
            pose["cracks"] = {"hidden": False}
        breathe = math.sin(2 * math.pi * (f % 11) / 11)
        pose["wall"] = {"scale": [r3(1 + 0.012 * breathe), r3(1 - 0.015 * breathe)], "about": [50, 97]}
        if f in (6, 36):
            pose.update(mood("squint"))
        if f == 17:
            pose.update(mood("glare"))
            pose["wall"] = {"scale": [1.03, 0.96], "about": [50, 97]}
        if 23 <= f <= 32:
            k = f - 23
            shake = [3, -3, 2.5, -2, 1.5, -1, 0.5, 0, 0, 0][k]
            pose["wall"] = {"translate": [shake, 0], "rotate": shake * 0.5, "scale": 0.95, "about": [50, 97]}
            pose.update(mood("shut" if k < 4 else "glare"))
            throw_dust(pose, k, 7, 90)
        if 45 <= f:
            t = (f - 45) / 10
            pose["glow"] = {"hidden": False, "opacity": r3(math.sin(math.pi * t)), "scale": r3(0.8 + 0.3 * t), "about": C}
            pose["cracks"] = {"hidden": f > 50, "opacity": r3(max(0, 1 - 2 * t))}
            pose.update(mood("shut"))
        return pose

    angry_block("angry-wall", 2, 8, 7, 192, timeline, body, defs)


def fan(angry):
    """A strip of six frames: the blades turn a sixth of their repeat each frame."""
    if angry:
        case = ball("case", "#ffc0c8", "#e84a5a", "#8a1626")
        line = "#4a0812"
        blade = linear("blade", [(0, "#fff0f2"), (1, "#ff9aa8")], "1", "1")
    else:
        case = ball("case", "#c8f0ff", "#4ab0e8", "#1a5a96")
        line = "#0c2e52"
        blade = linear("blade", [(0, "#ffffff"), (1, "#bfe8ff")], "1", "1")
    blades = "".join(f'<path transform="rotate({a} 50 50)" d="M50 50C44 38 44 22 52 16C62 20 62 38 50 50Z" fill="url(#blade)" stroke="{line}" stroke-width="2.5"/>'
                     for a in (0, 90, 180, 270))
    hub = f'<circle cx="50" cy="50" r="9" fill="url(#case)" stroke="{line}" stroke-width="2.5"/>'
    if angry:
        hub += (f'<path d="M44 45L48 47M56 45L52 47" stroke="{line}" stroke-width="2"/>'
                f'<circle cx="46" cy="50" r="1.8" fill="{line}"/><circle cx="54" cy="50" r="1.8" fill="{line}"/>'
                f'<path d="M46 55Q50 53 54 55" fill="none" stroke="{line}" stroke-width="1.6"/>')
    flakes = "".join(f'<path transform="translate({x} {y}) scale(.5)" d="M0-8V8M-7-4L7 4M-7 4L7-4" stroke="#fff" stroke-width="3"/>' for x, y in ((16, 16), (84, 84)))
    body = (f'<rect x="4" y="4" width="92" height="92" rx="14" fill="url(#case)" stroke="{line}"/>'
            f'<circle cx="50" cy="50" r="38" fill="#0e2440" stroke="{line}" stroke-width="2.5" opacity=".85"/>'
            f'<g id="blades">{blades}</g>{hub}'
            f'<circle cx="50" cy="50" r="38" fill="none" stroke="#fff" stroke-width="1.5" opacity=".5"/>'
            '<path d="M50 12V88M12 50H88" stroke="#dfeefa" stroke-width="1.6" opacity=".5"/>'
            f'<circle cx="50" cy="50" r="38" fill="none" stroke="{line}" stroke-width="3"/>{flakes}'
            + gloss(22, 14, 8, 3, -20, 0.6))
    frames = [{"blades": {"rotate": 15 * f, "about": C}} for f in range(6)]
    write("blockers", "fan-angry" if angry else "fan", svg(body, "\n".join([case, blade])), cell=192, frames=frames, columns=6, rows=1)


def switch():
    for on in (True, False):
        lamp = ball("lamp", "#d8ffb0", "#4ad02a", "#1a7a10") if on else ball("lamp", "#ffc8b8", "#e8443a", "#8a1208")
        defs = "\n".join([ball("box", "#f3e0c0", "#c8a070", "#7a5230"), lamp, ball("knob", "#ffffff", "#d8dde6", "#8890a0")])
        angle = -35 if on else 35
        body = ('<rect x="8" y="14" width="84" height="76" rx="14" fill="url(#box)" stroke="#4a2a14"/>'
                '<rect x="22" y="40" width="56" height="14" rx="7" fill="#3a2412" stroke="#24160a" stroke-width="2"/>'
                f'<g transform="rotate({angle} 50 47)"><path d="M50 47V14" stroke="#3a3f4a" stroke-width="8"/><path d="M50 47V14" stroke="#c6ccd6" stroke-width="4"/>'
                '<circle cx="50" cy="12" r="9" fill="url(#knob)" stroke="#3a3f4a" stroke-width="2.5"/></g>'
                f'<circle cx="50" cy="72" r="10" fill="url(#lamp)" stroke="{"#0f4a08" if on else "#5a0a04"}" stroke-width="2.5"/>'
                + gloss(46, 68, 3.5, 2, -40, 0.9)
                + ('<circle cx="50" cy="72" r="16" fill="#9cff6a" opacity=".25"/>' if on else "")
                + gloss(24, 22, 9, 2.6, -10, 0.55))
        write("blockers", "switch-on" if on else "switch-off", svg(body, defs))


def hit_effects():
    shards("glass-break", "#dff6ff", "#5a8fb0", 12, 192, "#ffffff")
    shards("glass-crack", "#dff6ff", "#5a8fb0", 12, 192, "#eafcff",
           '<path id="crack" d="M50 14L44 36L60 46L42 64L52 86" fill="none" stroke="#fff" stroke-width="4"/>')
    # Chain links, wood splinters, stone chips and ice: the same burst with their own colours and shapes.
    bursts = {
        "chain-break": ('<rect x="-7" y="-4.5" width="14" height="9" rx="4.5" fill="none" stroke="#3a3f4a" stroke-width="5"/><rect x="-7" y="-4.5" width="14" height="9" rx="4.5" fill="none" stroke="#c6ccd6" stroke-width="2.4"/>', "#ffffff", 8),
        "lock-break": ('<rect x="-7" y="-6" width="14" height="12" rx="3" fill="#ffc21e" stroke="#6b4200" stroke-width="2"/>', "#fff3a0", 6),
        "crate-break": ('<path d="M-10-3H10V3H-10Z" fill="#e0a058" stroke="#4a2a14" stroke-width="2"/>', "#ffe4b0", 10),
        "wall-break": ('<path d="M-8-6L7-5L9 6L-6 7Z" fill="#b0a69e" stroke="#3c342e" stroke-width="2"/>', "#e8e0d8", 10),
        "wall-crack": ('<path d="M-5-4L5-3L6 4L-4 5Z" fill="#b0a69e" stroke="#3c342e" stroke-width="2"/>', "#e8e0d8", 6),
        "ice-break": ('<path d="M0-9L8 0L0 9L-8 0Z" fill="#c8f0ff" stroke="#2a6fb0" stroke-width="2"/>', "#ffffff", 10),
        "ice-angry-break": ('<path d="M0-9L8 0L0 9L-8 0Z" fill="#ffc0cc" stroke="#7a1020" stroke-width="2"/>', "#fff0f0", 10),
        "stone-break": ('<path d="M-9-6L7-7L10 5L-5 8Z" fill="#9e98a8" stroke="#2a2630" stroke-width="2"/>', "#e0dae8", 10),
        "dust": ('<circle r="8" fill="#e0d8d0" opacity=".85"/>', "#f0ece8", 6),
        "puzzle-solve": ('<path d="M0-9Q1-1 9 0Q1 1 0 9Q-1 1-9 0Q-1-1 0-9Z" fill="#fff3a0" stroke="#c07a06" stroke-width="1.2"/>', "#fffbe0", 10),
    }
    for name, (bit, ring, count) in bursts.items():
        pieces = "".join(f'<g id="bit-{i}" transform="translate(50 50) rotate({i * 360 // count})">{bit}</g>' for i in range(count))
        defs = radial("bright", [(0, "#ffffff"), (".6", ring, ".6"), (1, ring, "0")])
        body = (f'<circle id="flash" cx="50" cy="50" r="30" fill="url(#bright)"/>'
                f'<circle id="ring" cx="50" cy="50" r="28" fill="none" stroke="{ring}" stroke-width="4"/>{pieces}')
        frames = []
        for f in range(12):
            t = f / 11
            e = 1 - (1 - t) ** 3
            pose = {"flash": {"scale": r3(0.7 + 0.6 * e), "about": C, "opacity": r3(max(0, 1 - 3 * t))},
                    "ring": {"scale": r3(0.3 + 1.1 * e), "about": C, "opacity": r3(max(0, 1 - 1.4 * t))}}
            for i in range(count):
                a = math.radians(i * 360 / count - 90 + 13)
                reach = (6 + 36 * e) * (1 if i % 2 else 0.8)
                pose[f"bit-{i}"] = {"translate": [r3(math.cos(a) * reach), r3(math.sin(a) * reach + 18 * t * t)],
                                    "rotate": (1 if i % 2 else -1) * 35 * f, "about": C, "opacity": r3(min(1, max(0, 1.7 - 1.7 * t)))}
            frames.append(pose)
        write("effects", name, svg(body, defs), cell=192, frames=frames, columns=4, rows=3)


if __name__ == "__main__":
    glass()
    bricks()
    boxes()
    angry_ice()
    angry_stone()
    angry_wall()
    fan(False)
    fan(True)
    switch()
    hit_effects()
