"""Board effects as posed sheets: pops per colour, shatters, beams, jug blasts, the ruby's burst and beam,
and the floating score and message texts."""

import math

from common import COLOURS, fit, PALETTE, ball, ease_out, linear, n, radial, sparkle, svg, text, write

C = [50, 50]


def r3(x):
    return round(x, 3)


def outward(r, degrees, extra_y=0.0):
    a = math.radians(degrees)
    return [round(r * math.cos(a), 2), round(r * math.sin(a) + extra_y, 2)]


def pop(colour):
    """4 x 3: a squash-flash, a ring of juice and droplets thrown out and falling away."""
    light, mid, deep, line, rim = PALETTE[colour]
    defs = [ball("juice", light, mid, deep), radial("bright", [(0, "#ffffff"), (".5", light, ".9"), (1, mid, "0")])]
    drops = []
    for i in range(8):
        a = i * 45 + (10 if i % 2 else 0)
        size = 1.0 if i % 2 == 0 else 0.7
        drops.append(f'<g id="drop-{i}" transform="rotate({a} 50 50)"><ellipse cx="50" cy="50" rx="{n(8 * size)}" ry="{n(6 * size)}"'
                     f' fill="url(#juice)" stroke="{line}" stroke-width="2"/>'
                     f'<circle cx="{n(48 - 2 * size)}" cy="{n(48 - 1 * size)}" r="{n(1.8 * size)}" fill="#fff" opacity=".85"/></g>')
    body = (f'<circle id="flash" cx="50" cy="50" r="30" fill="url(#bright)"/>'
            f'<circle id="ring" cx="50" cy="50" r="30" fill="none" stroke="{mid}" stroke-width="6"/>'
            + "".join(drops)
            + "".join(sparkle(50, 50, 1.1, "#fff", f"star-{i}") for i in range(3)))
    frames = []
    count = 12
    for f in range(count):
        t = f / (count - 1)
        e = ease_out(t)
        pose = {"flash": {"scale": r3(0.7 + 0.7 * e), "about": C, "opacity": r3(max(0, 1 - 3 * t))},
                "ring": {"scale": r3(0.25 + 1.15 * e), "about": C, "opacity": r3(max(0, 1 - 1.5 * t))}}
        for i in range(8):
            a = i * 45 + (10 if i % 2 else 0)
            reach = (8 + 34 * e) * (1 if i % 2 == 0 else 0.8)
            pose[f"drop-{i}"] = {"translate": outward(reach, a, 10 * t * t), "scale": r3(1.1 - 0.6 * t), "about": C,
                                 "opacity": r3(min(1, max(0, 1.6 - 1.6 * t)))}
        for i in range(3):
            a = i * 120 - 60
            pose[f"star-{i}"] = {"translate": outward(14 + 22 * e, a), "rotate": 30 * f, "about": C,
                                 "scale": r3(max(0.05, math.sin(math.pi * min(1, t * 1.3)))), "opacity": r3(max(0, 1 - t))}
        frames.append(pose)
    write("effects", f"pop-{colour}", svg(body, "\n".join(defs)), cell=192, frames=frames, columns=4, rows=3)


def shards(name, tint, line, count, cell, ring_colour, extra=""):
    """Uncoloured glass breaking: bright shards spin outward from a crack of light."""
    defs = [linear("shard", [(0, "#ffffff"), (".5", tint), (1, "#9fd4f0")], "1", "1"),
            radial("bright", [(0, "#ffffff"), (".6", "#e8fbff", ".7"), (1, "#c8f0ff", "0")])]
    pieces = []
    for i in range(10):
        s = 1.0 if i % 3 else 1.4
        pieces.append(f'<path id="shard-{i}" transform="rotate({i * 36} 50 50)" d="M{n(46)} {n(50 - 6 * s)}L{n(56 + 4 * s)} {n(48)}L{n(48)} {n(50 + 5 * s)}Z"'
                      f' fill="url(#shard)" stroke="{line}" stroke-width="1.6"/>')
    body = (f'<circle id="flash" cx="50" cy="50" r="32" fill="url(#bright)"/>{extra}'
            f'<circle id="ring" cx="50" cy="50" r="30" fill="none" stroke="{ring_colour}" stroke-width="4"/>' + "".join(pieces)
            + "".join(sparkle(50, 50, 1, "#fff", f"star-{i}") for i in range(2)))
    frames = []
    for f in range(count):
        t = f / (count - 1)
        e = ease_out(t)
        pose = {"flash": {"scale": r3(0.7 + 0.6 * e), "about": C, "opacity": r3(max(0, 1 - 3 * t))},
                "ring": {"scale": r3(0.3 + 1.1 * e), "about": C, "opacity": r3(max(0, 1 - 1.4 * t))}}
        if extra:
            pose["crack"] = {"opacity": r3(max(0, 1 - 2.5 * t))}
        for i in range(10):
            pose[f"shard-{i}"] = {"translate": outward(4 + 40 * e * (0.8 + 0.04 * (i % 5)), i * 36, 16 * t * t),
                                  "rotate": (1 if i % 2 else -1) * 40 * f, "about": C, "opacity": r3(min(1, max(0, 1.7 - 1.7 * t)))}
        for i in range(2):
            pose[f"star-{i}"] = {"translate": outward(16 + 20 * e, 200 + 130 * i), "rotate": 25 * f, "about": C,
                                 "scale": r3(max(0.05, math.sin(math.pi * t))), "opacity": r3(max(0, 1 - t))}
        frames.append(pose)
    write("effects", name, svg(body, "\n".join(defs)), cell=cell, frames=frames, columns=4, rows=3)


def beam(name, core, glow, edge, count, sparks=True, zigzag=False):
    """One column of frames, each a strip ten cells long and one high, uniform along its length: a stretched
    beam shows the left part of it."""
    defs = [linear("glow", [(0, glow, "0"), (".3", glow, ".75"), (".5", core, "1"), (".7", glow, ".75"), (1, glow, "0")]),
            linear("whitecore", [(0, "#ffffff"), (".5", core), (1, "#ffffff")])]
    stars = "".join(sparkle(50 + 100 * i + (30 if i % 2 else 0), 50 + (-14 if i % 2 else 12), 1.2, "#fff", f"spark-{i}") for i in range(10)) if sparks else ""
    bolt = ""
    if zigzag:
        pts = " ".join(f"{x} {50 + (12 if (x // 25) % 2 else -12)}" for x in range(0, 1001, 25))
        bolt = f'<path id="bolt" d="M{pts.replace(" ", " ", 1)}" fill="none" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>'
        bolt = bolt.replace('d="M', 'd="M').replace(f' {50}', ' 50')
    body = (f'<rect id="halo" x="0" y="20" width="1000" height="60" fill="url(#glow)"/>'
            f'<rect id="edge" x="0" y="38" width="1000" height="24" rx="12" fill="{edge}" opacity=".8"/>'
            f'<rect id="core" x="0" y="42" width="1000" height="16" rx="8" fill="url(#whitecore)"/>{bolt}{stars}')
    thick = [0.35, 0.9, 1.15, 1.0, 0.75, 0.5, 0.3, 0.15][:count]
    frames = []
    for f in range(count):
        t = f / (count - 1)
        pose = {"halo": {"scale": [1, r3(thick[f] * 1.2)], "about": [0, 50], "opacity": r3(min(1, 1.4 - t))},
                "edge": {"scale": [1, r3(thick[f])], "about": [0, 50], "opacity": r3(min(1, 1.3 - t))},
                "core": {"scale": [1, r3(thick[f])], "about": [0, 50]}}
        if zigzag:
            pose["bolt"] = {"scale": [1, (-1) ** f * r3(thick[f])], "about": [0, 50], "opacity": r3(max(0, 1 - t))}
        if sparks:
            for i in range(10):
                pose[f"spark-{i}"] = {"translate": [r3(25 * f), 0], "rotate": 20 * f, "about": [50 + 100 * i + (30 if i % 2 else 0), 50 + (-14 if i % 2 else 12)],
                                      "scale": r3(max(0.05, math.sin(math.pi * (t * 0.9 + 0.05 * (i % 3))))), "opacity": r3(max(0, 1 - t))}
        frames.append(pose)
    write("effects", name, svg(body, "\n".join(defs), (0, 0, 1000, 100), figure=False), cell=[640, 64], frames=frames, columns=1, rows=count)


def jug_blast(colour):
    """4 x 3: the jug's splash, a crown of its juice with a bright centre, larger than a cell."""
    light, mid, deep, line, rim = PALETTE[colour]
    defs = [ball("juice", light, mid, deep), radial("bright", [(0, "#ffffff"), (".45", "#fffbe0", ".95"), (".75", light, ".6"), (1, mid, "0")])]
    blobs = "".join(f'<g id="blob-{i}" transform="rotate({i * 30} 50 50)"><path d="M50 44Q62 44 66 50Q62 56 50 56Z" fill="url(#juice)" stroke="{line}" stroke-width="1.6"/>'
                    f'<circle cx="60" cy="48.5" r="1.4" fill="#fff" opacity=".8"/></g>' for i in range(12))
    body = (f'<circle id="flash" cx="50" cy="50" r="40" fill="url(#bright)"/>'
            f'<circle id="wave" cx="50" cy="50" r="30" fill="none" stroke="{mid}" stroke-width="7" opacity=".9"/>'
            f'<circle id="wave-rim" cx="50" cy="50" r="30" fill="none" stroke="#fff" stroke-width="2" opacity=".8"/>'
            + blobs + "".join(sparkle(50, 50, 1.3, "#fff", f"star-{i}") for i in range(4)))
    frames = []
    for f in range(12):
        t = f / 11
        e = ease_out(t)
        pose = {"flash": {"scale": r3(0.4 + 0.8 * e), "about": C, "opacity": r3(max(0, 1 - 1.6 * t))},
                "wave": {"scale": r3(0.2 + 1.35 * e), "about": C, "opacity": r3(max(0, 1 - t))},
                "wave-rim": {"scale": r3(0.2 + 1.35 * e), "about": C, "opacity": r3(max(0, 1 - t))}}
        for i in range(12):
            pose[f"blob-{i}"] = {"translate": outward(6 + 30 * e * (1 if i % 2 else 0.75), i * 30, 8 * t * t),
                                 "scale": r3(1.3 - 0.8 * t), "about": C, "opacity": r3(min(1, max(0, 1.6 - 1.6 * t)))}
        for i in range(4):
            pose[f"star-{i}"] = {"translate": outward(10 + 30 * e, 45 + 90 * i), "rotate": 30 * f, "about": C,
                                 "scale": r3(max(0.05, math.sin(math.pi * t))), "opacity": r3(max(0, 1 - t))}
        frames.append(pose)
    write("effects", f"jug-blast-{colour}", svg(body, "\n".join(defs), (-4, -4, 108, 108)), cell=256, frames=frames, columns=4, rows=3)


def ruby_burst():
    """4 x 4: the ruby bursts into turning rays, a ring and pink facets."""
    defs = [radial("bright", [(0, "#ffffff"), (".4", "#ffd0e6", ".95"), (".75", "#ff5aa0", ".5"), (1, "#e0156b", "0")]),
            linear("ray", [(0, "#ffffff", ".95"), (1, "#ff7fb5", "0")], "1", "0"),
            ball("facet", "#ffb9d8", "#ff3d8c", "#a00a4c")]
    rays = "".join(f'<path transform="rotate({i * 30} 50 50)" d="M50 46L98 {49 - (2 if i % 2 else 4)}L98 {51 + (2 if i % 2 else 4)}L50 54Z" fill="url(#ray)"/>' for i in range(12))
    facets = "".join(f'<path id="facet-{i}" transform="rotate({i * 45} 50 50)" d="M46 46H54L58 50L50 58L42 50Z" fill="url(#facet)" stroke="#5e0630" stroke-width="1.6"/>'
                     for i in range(8))
    body = (f'<g id="rays">{rays}</g><circle id="flash" cx="50" cy="50" r="30" fill="url(#bright)"/>'
            f'<circle id="ring" cx="50" cy="50" r="30" fill="none" stroke="#ff8fc4" stroke-width="5"/>{facets}'
            + "".join(sparkle(50, 50, 1.6, "#fff", f"star-{i}") for i in range(4)))
    frames = []
    for f in range(16):
        t = f / 15
        e = ease_out(t)
        pose = {"rays": {"rotate": 4 * f, "scale": r3(0.6 + 0.55 * e), "about": C, "opacity": r3(max(0, min(1, 2.4 - 2.4 * t)))},
                "flash": {"scale": r3(0.5 + 1.0 * e), "about": C, "opacity": r3(max(0, 1 - 1.5 * t))},
                "ring": {"scale": r3(0.2 + 1.4 * e), "about": C, "opacity": r3(max(0, 1 - 1.2 * t))}}
        for i in range(8):
            pose[f"facet-{i}"] = {"translate": outward(4 + 36 * e, i * 45 + 22), "rotate": 25 * f, "about": C,
                                  "opacity": r3(min(1, max(0, 1.5 - 1.5 * t)))}
        for i in range(4):
            pose[f"star-{i}"] = {"translate": outward(14 + 26 * e, i * 90), "rotate": 20 * f, "about": C,
                                 "scale": r3(max(0.05, math.sin(math.pi * t))), "opacity": r3(max(0, 1 - t))}
        frames.append(pose)
    write("effects", "ruby-burst", svg(body, "\n".join(defs), (-10, -10, 120, 120), figure=False), cell=256, frames=frames, columns=4, rows=4)


def hit():
    """4 x 3: a piece set down or struck: a quick warm flash behind it and a thin ring with four sparkles that
    spread past its edge and fade, so the piece itself stays readable."""
    defs = [radial("bright", [(0, "#ffffff", ".9"), (".5", "#fff3c0", ".55"), (1, "#ffd86a", "0")])]
    body = (f'<circle id="flash" cx="50" cy="50" r="34" fill="url(#bright)"/>'
            f'<circle id="ring" cx="50" cy="50" r="34" fill="none" stroke="#fff6d8" stroke-width="3.5"/>'
            f'<circle id="ring-rim" cx="50" cy="50" r="34" fill="none" stroke="#f0b43a" stroke-width="1.4" opacity=".9"/>'
            + "".join(sparkle(50, 50, 0.9, "#fff", f"star-{i}") for i in range(4)))
    frames = []
    for f in range(12):
        t = f / 11
        e = ease_out(t)
        pose = {"flash": {"scale": r3(0.6 + 0.5 * e), "about": C, "opacity": r3(max(0, 1 - 2.2 * t))},
                "ring": {"scale": r3(0.8 + 0.55 * e), "about": C, "opacity": r3(max(0, 1 - 1.25 * t))},
                "ring-rim": {"scale": r3(0.8 + 0.55 * e), "about": C, "opacity": r3(max(0, 0.9 - 1.25 * t))}}
        for i in range(4):
            pose[f"star-{i}"] = {"translate": outward(30 + 16 * e, 45 + 90 * i), "rotate": 25 * f, "about": C,
                                 "scale": r3(max(0.05, math.sin(math.pi * min(1, 0.15 + t)))), "opacity": r3(max(0, 1 - t))}
        frames.append(pose)
    write("effects", "hit", svg(body, "\n".join(defs), (-5, -5, 110, 110), figure=False), cell=192, frames=frames, columns=4,
          rows=3)


def bolt_path(points):
    return "M" + "L".join(f"{n(x)} {n(y)}" for x, y in points)


def lightning():
    """4 x 3: the ruby's lightning striking a piece from above: a forked bolt in the ruby's pink with a white
    core flickers between two shapes, flashes on the piece and crackles out."""
    defs = [radial("flare-fill", [(0, "#ffffff"), (".35", "#ffe0ef", ".9"), (".7", "#ff5aa0", ".45"), (1, "#e0156b", "0")])]
    shapes = {
        "a": [(56, -34), (44, -18), (58, -6), (42, 14), (54, 26), (48, 44)],
        "b": [(44, -34), (56, -20), (42, -4), (58, 12), (46, 28), (52, 44)],
    }
    forks = {"a": [(58, -6), (74, 4), (70, 16)], "b": [(42, -4), (26, 8), (30, 20)]}
    bolts = ""
    for k in ("a", "b"):
        main, fork = bolt_path(shapes[k]), bolt_path(forks[k])
        bolts += (f'<g id="bolt-{k}" fill="none" stroke-linejoin="round" stroke-linecap="round">'
                  f'<path d="{main}" stroke="#ff3d8c" stroke-width="11" opacity=".45"/>'
                  f'<path d="{main}" stroke="#e0156b" stroke-width="6"/>'
                  f'<path d="{main}" stroke="#ffffff" stroke-width="2.6"/>'
                  f'<path d="{fork}" stroke="#e0156b" stroke-width="3.6"/>'
                  f'<path d="{fork}" stroke="#ffffff" stroke-width="1.4"/></g>')
    crackle = "".join(f'<path id="crack-{i}" transform="rotate({i * 60 + 15} 50 50)" d="M50 30L54 22L49 17L53 9" fill="none"'
                      f' stroke="#ff8fc4" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>' for i in range(6))
    body = (f'<circle id="flare" cx="50" cy="50" r="36" fill="url(#flare-fill)"/>{bolts}{crackle}'
            + "".join(sparkle(50, 50, 1.0, "#fff", f"star-{i}") for i in range(3)))
    frames = []
    for f in range(12):
        t = f / 11
        e = ease_out(t)
        strike = f < 6
        pose = {"flare": {"scale": r3(0.4 + 0.8 * e if f > 0 else 0.3), "about": C,
                          "opacity": r3(0.5 if f == 0 else min(1, max(0, 1.15 - 1.2 * t)))},
                "bolt-a": {"opacity": r3(1 if strike and f % 2 == 0 else 0)},
                "bolt-b": {"opacity": r3(0.95 if strike and f % 2 == 1 else 0)}}
        for i in range(6):
            pose[f"crack-{i}"] = {"scale": r3(0.6 + 0.7 * e), "about": C,
                                  "opacity": r3(0 if f < 2 else max(0, 1 - 1.4 * (t - 0.15)))}
        for i in range(3):
            pose[f"star-{i}"] = {"translate": outward(12 + 30 * e, 30 + 120 * i), "rotate": 30 * f, "about": C,
                                 "scale": r3(max(0.05, math.sin(math.pi * t))), "opacity": r3(max(0, 1 - t))}
        frames.append(pose)
    write("effects", "lightning", svg(body, "\n".join(defs), (-35, -35, 170, 170), figure=False), cell=256, frames=frames,
          columns=4, rows=3)


SCORE_FILL = linear("score", [(0, "#fffbd0"), (".55", "#ffd23a"), (1, "#ff9a1a")])


def scores():
    """One row of ten: 10, 20 … 100 points."""
    parts = "".join(text(50, 66, str(10 * (i + 1)), 44 if i < 9 else 38, "url(#score)", "#6b2e00", 9, f'id="score-{i}" display="none"')
                    for i in range(10))
    frames = [{f"score-{i}": {"hidden": False}} for i in range(10)]
    write("effects", "scores", svg(parts, SCORE_FILL, figure=False), cell=128, frames=frames, columns=10, rows=1)


MESSAGES = ["Good!", "Nice!", "Great!", "Sweet!", "Super!", "Amazing!", "Fantastic!", "Level Cleared!", "No More Moves",
            "1 Minute"] + [f"{m} Minutes" for m in range(2, 11)]


def messages():
    """4 x 5, id m at column m mod 4, row m div 4; 19 stays empty. Each cell is 2.88 times as wide as high."""
    fills = {"praise": [(0, "#fffbd0"), (".5", "#ffd23a"), (1, "#ff8a1a")],
             "clear": [(0, "#f4ffc0"), (".5", "#8fe03a"), (1, "#2fa02a")],
             "moves": [(0, "#ffe0c0"), (".5", "#ff8a4a"), (1, "#e0402a")],
             "time": [(0, "#e8fbff"), (".5", "#7fd0ff"), (1, "#2f80e8")]}
    strokes = {"praise": "#6b2e00", "clear": "#124a10", "moves": "#5a1008", "time": "#0c2a66"}
    defs = "\n".join(linear(k, v) for k, v in fills.items())
    parts = []
    for m, words in enumerate(MESSAGES):
        kind = "praise" if m < 7 else "clear" if m == 7 else "moves" if m == 8 else "time"
        size = fit(words, 250, 62)
        if m < 7:
            size = min(size, 46 + 2.5 * m)
        parts.append(text(144, 50 + size * 0.36, words, size, f"url(#{kind})", strokes[kind], max(9, size * 0.24),
                          f'id="message-{m}" display="none"'))
    frames = [{f"message-{m}": {"hidden": False}} for m in range(len(MESSAGES))] + [{}]
    write("effects", "messages", svg("".join(parts), defs, (0, 0, 288, 100), figure=False), cell=[504, 175], frames=frames, columns=4, rows=5)


if __name__ == "__main__":
    for c in COLOURS:
        pop(c)
        beam(f"beam-{c}", PALETTE[c][0], PALETTE[c][1], PALETTE[c][2] if c != "white" else "#e8c88a", 6)
        jug_blast(c)
    shards("juice-shatter", "#dff6ff", "#5a8fb0", 12, 192, "#ffffff",
           '<path id="crack" d="M50 22L46 40L58 48L44 62L52 80" fill="none" stroke="#fff" stroke-width="4"/>')
    shards("jug-shatter", "#e8f4ff", "#4a78a0", 12, 256, "#dff6ff")
    for c in COLOURS:
        # The ruby's beams are its own zigzag bolts in the colour of the piece each strikes.
        beam(f"ruby-beam-{c}", PALETTE[c][0], PALETTE[c][1], PALETTE[c][2] if c != "white" else "#e8c88a", 8, zigzag=True)
    hit()
    lightning()
    ruby_burst()
    scores()
    messages()
