"""Achievement medallions, unlocked and locked, in table order, and the banner that announces an unlock.

Every medallion is a gold scalloped rim around a coloured face with one emblem; the locked one is the same
drawing greyed and dimmed, with a small padlock at its lower right."""

import math
import re

from common import ART, ball, gloss, linear, n, radial, sparkle, svg, write

STAR = "M50 8L62 36L92 38L69 58L76 88L50 72L24 88L31 58L8 38L38 36Z"


def inline(folder, name, prefix, keep_shadow=False):
    """Another drawing's defs and contents, ids prefixed, ready to be placed inside a medallion."""
    text = (ART / folder / f"{name}.svg").read_text()
    defs = re.search(r"<defs>(.*?)</defs>", text, re.S).group(1).strip()
    body = re.search(r"</defs>\s*(.*)</svg>", text, re.S).group(1).strip()
    if not keep_shadow:
        body = re.sub(r'<ellipse[^>]*fill="url\(#shade\)"/>', "", body)
    rename = lambda s: re.sub(r'id="([^"]+)"', rf'id="{prefix}\1"', re.sub(r"url\(#([^)]+)\)", rf"url(#{prefix}\1)", s))
    return rename(defs), rename(body)


def place(body, x, y, s):
    """A 100-unit drawing scaled by `s` with its centre at (x, y)."""
    return f'<g transform="translate({n(x - 50 * s)} {n(y - 50 * s)}) scale({n(s)})">{body}</g>'


def storm():
    defs = ball("cloud", "#ffffff", "#d8dce8", "#8e96b0", cx=".35", cy=".3")
    body = ('<path d="M22 62Q8 62 10 48Q12 36 26 38Q28 20 48 20Q64 20 68 34Q86 32 88 48Q90 62 74 62Z" fill="url(#cloud)" stroke="#3a4060" stroke-width="4"/>'
            + gloss(34, 32, 7, 3.5, -30, 0.9)
            + '<path d="M50 56L40 76H50L44 94L64 68H53L60 56Z" fill="#ffe04a" stroke="#8a5a04" stroke-width="3.5" stroke-linejoin="round"/>'
            + '<path d="M36 46Q40 50 44 46M56 46Q60 50 64 46" fill="none" stroke="#3a4060" stroke-width="3" stroke-linecap="round"/>'
            + '<path d="M45 54Q50 51 55 54" fill="none" stroke="#3a4060" stroke-width="2.6" stroke-linecap="round"/>')
    return defs, body


def net_and_ghost():
    defs, ghost = inline("creatures", "ghost", "g-")
    net = ('<path d="M78 90L58 52" stroke="#5a3414" stroke-width="7" stroke-linecap="round"/><path d="M78 90L58 52" stroke="#c88a4a" stroke-width="3.5" stroke-linecap="round"/>'
           '<ellipse cx="46" cy="36" rx="26" ry="22" transform="rotate(-30 46 36)" fill="#fff" fill-opacity=".2" stroke="#5a3414" stroke-width="4"/>'
           '<path d="M30 24L60 52M40 16L66 42M24 38L50 60M36 56L58 20M24 46L46 14" stroke="#fff" stroke-width="1.5" opacity=".8"/>')
    return defs, place(ghost, 42, 38, 1.3) + net


def fruits_combo():
    parts, bodies = [], []
    for i, colour in enumerate(("red", "yellow", "blue")):
        d, b = inline("pieces", colour, f"c{i}-")
        parts.append(d)
        bodies.append(place(b, 26 + 24 * i, 58 - 10 * i, 0.46))
    arcs = ('<path d="M14 82Q40 74 60 50" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".8"/>'
            '<path d="M22 90Q52 84 76 58" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".6"/>'
            + sparkle(84, 18, 1.0) + sparkle(20, 22, 0.6))
    return "\n".join(parts), arcs + "".join(bodies)


def bird():
    defs = "\n".join([ball("bird", "#fff2a0", "#ffcc2a", "#e0900a"), radial("sun", [(0, "#fff6c0"), (".7", "#ffb347"), (1, "#ff8a2a", "0")])])
    body = ('<circle cx="66" cy="34" r="26" fill="url(#sun)"/>'
            '<ellipse cx="46" cy="58" rx="28" ry="26" fill="url(#bird)" stroke="#8a5a04" stroke-width="4"/>'
            + gloss(36, 44, 7, 3.5, -35, 0.85)
            + '<path d="M40 60Q50 52 58 64Q48 72 40 60Z" fill="#ffb347" stroke="#8a5a04" stroke-width="3"/>'
            + '<path d="M72 52L86 56L72 62Z" fill="#ff8a2a" stroke="#8a3a04" stroke-width="3" stroke-linejoin="round"/>'
            + '<ellipse cx="62" cy="48" rx="4" ry="5" fill="#2b2158"/><circle cx="61" cy="46.5" r="1.6" fill="#fff"/>'
            + '<path d="M38 32Q44 22 50 32" fill="none" stroke="#8a5a04" stroke-width="3" stroke-linecap="round"/>'
            + '<path d="M40 84V92M52 84V92" stroke="#ff8a2a" stroke-width="4" stroke-linecap="round"/>')
    return defs, body


def bulb():
    defs = radial("bulb", [(0, "#ffffff"), (".5", "#fff6a0"), (1, "#ffc21e")], cx=".4", cy=".35", r=".7")
    rays = "".join(f'<path d="M{n(50 + 38 * math.cos(math.radians(a)))} {n(40 + 38 * math.sin(math.radians(a)))}L{n(50 + 46 * math.cos(math.radians(a)))} {n(40 + 46 * math.sin(math.radians(a)))}" stroke="#fff6a0" stroke-width="5" stroke-linecap="round"/>'
                   for a in range(-180, 1, 36))
    body = (rays + '<path d="M50 10Q76 10 76 38Q76 52 64 62V70H36V62Q24 52 24 38Q24 10 50 10Z" fill="url(#bulb)" stroke="#8a5a04" stroke-width="4" stroke-linejoin="round"/>'
            + gloss(38, 26, 7, 4, -40, 0.9)
            + '<path d="M42 62L46 42L50 50L54 42L58 62" fill="none" stroke="#c07a06" stroke-width="3" stroke-linejoin="round"/>'
            + '<rect x="36" y="70" width="28" height="16" rx="4" fill="#b8c0cc" stroke="#3a404a" stroke-width="3.5"/>'
            + '<path d="M38 78H62" stroke="#3a404a" stroke-width="2.5"/><path d="M44 86H56V92H44Z" fill="#3a404a"/>')
    return defs, body


def podium():
    defs = "\n".join([linear("pod", [(0, "#b8e4ff"), (1, "#2060c8")]), ball("gold", "#fffbc0", "#ffd23a", "#e8900a")])
    body = ('<rect x="36" y="40" width="28" height="48" rx="3" fill="url(#pod)" stroke="#0e2e70" stroke-width="4"/>'
            '<rect x="10" y="58" width="26" height="30" rx="3" fill="url(#pod)" stroke="#0e2e70" stroke-width="4"/>'
            '<rect x="64" y="66" width="26" height="22" rx="3" fill="url(#pod)" stroke="#0e2e70" stroke-width="4"/>'
            f'<path d="{STAR}" transform="translate(32 4) scale(.36)" fill="url(#gold)" stroke="#8a4a04" stroke-width="10" stroke-linejoin="round"/>'
            '<path d="M50 52V76M44 58L50 52" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M40 44H60" stroke="#fff" stroke-width="2" opacity=".7"/>')
    return defs, body


def cool_star():
    defs = ball("gold", "#fffbc0", "#ffd23a", "#e8900a")
    body = (f'<path d="{STAR}" fill="url(#gold)" stroke="#8a4a04" stroke-width="4" stroke-linejoin="round"/>' + gloss(38, 30, 7, 3.5, -35, 0.8)
            + '<path d="M28 44H72L70 52Q66 58 58 56L52 48H48L42 56Q34 58 30 52Z" fill="#1c1838" stroke="#1c1838" stroke-width="2" stroke-linejoin="round"/>'
            + '<path d="M34 47L38 47M60 47L64 47" stroke="#8ab0ff" stroke-width="2" stroke-linecap="round"/>'
            + '<path d="M40 64Q50 72 60 64" fill="none" stroke="#8a4a04" stroke-width="3.5" stroke-linecap="round"/>'
            + '<path d="M82 14L88 8M86 24L94 22M76 8L78 2" stroke="#fff" stroke-width="3" stroke-linecap="round"/>')
    return defs, body


def crown():
    defs = ball("gold", "#fffbc0", "#ffd23a", "#e8900a", cy=".2")
    body = ('<path d="M14 74L10 30L32 50L50 18L68 50L90 30L86 74Z" fill="url(#gold)" stroke="#8a4a04" stroke-width="4" stroke-linejoin="round"/>'
            '<rect x="12" y="72" width="76" height="14" rx="4" fill="url(#gold)" stroke="#8a4a04" stroke-width="4"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="#5e0630" stroke-width="2"/>' for x, y, r, c in
                      ((50, 79, 5, "#e0156b"), (30, 79, 4, "#3f7ff0"), (70, 79, 4, "#7fd02e"), (10, 30, 4, "#fff6c0"), (90, 30, 4, "#fff6c0"), (50, 18, 5, "#fff6c0")))
            + gloss(30, 56, 6, 3, -30, 0.8) + sparkle(74, 52, 0.7))
    return defs, body


def stars(count, fill):
    defs = ball("gold", *fill)
    spots = {1: [(50, 50, 0.78)], 2: [(34, 54, 0.56), (66, 46, 0.56)], 3: [(26, 60, 0.46), (74, 60, 0.46), (50, 40, 0.56)]}[count]
    body = "".join(f'<path d="{STAR}" transform="translate({n(x - 50 * s)} {n(y - 50 * s)}) scale({n(s)})" fill="url(#gold)" stroke="#6a3a04" stroke-width="{n(4.5 / s)}" stroke-linejoin="round"/>'
                   + gloss(x - 12 * s, y - 16 * s, 7 * s, 3.5 * s, -35, 0.8) for x, y, s in spots)
    return defs, body


def from_file(folder, name, s=0.82, y=50):
    def make():
        d, b = inline(folder, name, f"{name}-")
        return d, place(b, 50, y, s)
    return make


def ruby_rays():
    d, b = inline("pieces", "ruby", "r-")
    rays = "".join(f'<path d="M50 50L{n(50 + 60 * math.cos(math.radians(a)))} {n(50 + 60 * math.sin(math.radians(a)))}L{n(50 + 60 * math.cos(math.radians(a + 12)))} {n(50 + 60 * math.sin(math.radians(a + 12)))}Z" fill="#fff" opacity=".35"/>'
                   for a in range(0, 360, 40))
    return d, rays + place(b, 50, 50, 0.62) + '<path d="M12 80Q30 70 36 56M88 80Q70 70 64 56" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".8"/>'


def rubies():
    d, b = inline("pieces", "ruby", "r-")
    spots = [(20, 60, 0.3), (34, 42, 0.3), (50, 34, 0.32), (66, 42, 0.3), (80, 60, 0.3)]
    return d, "".join(place(b, x, y, s) for x, y, s in spots) + sparkle(50, 70, 0.9)


# Table order: (name, face colours light / mid / deep, emblem).
ACHIEVEMENTS = [
    ("ruby-master", ("#ffd0e4", "#ff5c9f", "#a00a4c"), rubies),
    ("star-newbie", ("#ffe0c0", "#d08a4a", "#7a4418"), lambda: stars(1, ("#ffe0b0", "#e0904a", "#9a4a14"))),
    ("star-hunter", ("#f0f4ff", "#a8b4cc", "#5a6680"), lambda: stars(2, ("#ffffff", "#c8d0e0", "#7a869e"))),
    ("star-champion", ("#fff6c0", "#ffc21e", "#c07a06"), lambda: stars(3, ("#fffbc0", "#ffd23a", "#e8900a"))),
    ("ice-crasher", ("#e0f8ff", "#6ac8f0", "#1a70b0"), from_file("blockers", "ice", 0.74)),
    ("ice-smasher", ("#ffe0e8", "#f06a86", "#8a1030"), from_file("blockers", "ice-angry", 0.74)),
    ("juice-maniac", ("#ffe0d8", "#ff7a6a", "#b02030"), from_file("pieces", "juice-red", 0.84)),
    ("fruit-squeezer", ("#fff0c0", "#ffa030", "#b04a06"), from_file("pieces", "jug-orange", 0.84)),
    ("master-of-disaster", ("#e8e0ff", "#8a78d0", "#3a2a80"), storm),
    ("ghost-buster", ("#e0e8ff", "#5a6ad8", "#1c2470"), net_and_ghost),
    ("combo-idol", ("#ffe0f4", "#e050b0", "#7a1060"), fruits_combo),
    ("late-runner", ("#d8fff4", "#3ac8a8", "#0a6a5a"), from_file("ui", "clock", 0.78)),
    ("match-hero", ("#e0f0ff", "#4a8af0", "#14367a"), from_file("ui", "moves", 0.72)),
    ("boost-roller", ("#fff0c0", "#ffb020", "#b05a04"), ruby_rays),
    ("easy-runner", ("#f0ffd0", "#8ad83a", "#2a7a14"), from_file("pieces", "green", 0.84)),
    ("early-bird", ("#fff4d0", "#ffb040", "#c05a08"), bird),
    ("smart-matcher", ("#f4e8ff", "#a070e8", "#4a1a9a"), bulb),
    ("top-ranker", ("#e8fff0", "#3ac070", "#0a5a30"), podium),
    ("rock-star", ("#ffe8d8", "#ff6a3a", "#8a1a04"), cool_star),
    ("score-legend", ("#fff0f8", "#d03a7a", "#5a0a30"), crown),
]

RIM = ball("rim", "#fff6b0", "#ffc21e", "#b06a04", cx=".32", cy=".25", r=".9")
GREY = ('<filter id="grey" x="0" y="0" width="1" height="1"><feColorMatrix type="saturate" values="0"/>'
        '<feComponentTransfer><feFuncR type="linear" slope=".62" intercept=".12"/><feFuncG type="linear" slope=".62" intercept=".12"/>'
        '<feFuncB type="linear" slope=".66" intercept=".14"/></feComponentTransfer></filter>')
LOCK = ('<g transform="translate(62 62) scale(.36)">'
        '<circle cx="50" cy="50" r="46" fill="#3a4a66" stroke="#141c2c" stroke-width="6"/>'
        '<path d="M34 48V38Q34 22 50 22Q66 22 66 38V48" fill="none" stroke="#141c2c" stroke-width="14"/>'
        '<path d="M34 48V38Q34 22 50 22Q66 22 66 38V48" fill="none" stroke="#c8d0dc" stroke-width="7"/>'
        '<rect x="24" y="44" width="52" height="38" rx="8" fill="url(#lockgold)" stroke="#141c2c" stroke-width="5"/>'
        '<circle cx="50" cy="60" r="6" fill="#3a2a06"/><path d="M50 62V72" stroke="#3a2a06" stroke-width="5"/></g>')


def medallion(face, emblem):
    scallops = "".join(f'<circle cx="{n(50 + 44 * math.cos(math.radians(a)))}" cy="{n(50 + 44 * math.sin(math.radians(a)))}" r="5"'
                       ' fill="url(#rim)" stroke="#6a3a04" stroke-width="2.4"/>' for a in range(0, 360, 20))
    return (scallops + '<circle cx="50" cy="50" r="44" fill="url(#rim)" stroke="#6a3a04" stroke-width="3"/>'
            + '<circle cx="50" cy="50" r="36" fill="url(#face)" stroke="#6a3a04" stroke-width="2.6"/>'
            + '<path d="M22 38Q30 18 52 14" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".7"/>'
            + place(emblem, 50, 51, 0.6)
            + '<path d="M50 86A36 36 0 0 0 86 50" fill="none" stroke="#fff" stroke-width="2" opacity=".35"/>'
            + gloss(30, 26, 8, 3.5, -40, 0.55))


def achievements():
    for name, face, make in ACHIEVEMENTS:
        edefs, emblem = make()
        defs = "\n".join([RIM, ball("face", *face, cx=".35", cy=".3", r=".9"), edefs])
        body = medallion(face, emblem)
        write("achievements", name, svg(body, defs, figure=False), cell=160)
        locked = (f'<g filter="url(#grey)">{body}</g>' + '<circle cx="50" cy="50" r="44" fill="#1a2438" opacity=".28"/>' + LOCK)
        write("achievements", f"{name}-locked", svg(locked, "\n".join([defs, GREY, ball("lockgold", "#fff3a0", "#ffc21e", "#c07a06")]), figure=False), cell=160)


def banner():
    """The unlock banner: a cream ribbon on a wooden board with room for a medallion at its left."""
    defs = "\n".join([linear("wood", [(0, "#e8a860"), (1, "#9a5a24")]), linear("cream", [(0, "#fffaf0"), (1, "#f4e4c4")])])
    body = ('<rect x="4" y="6" width="392" height="88" rx="26" fill="url(#wood)" stroke="#4a2a10" stroke-width="5"/>'
            '<rect x="16" y="16" width="368" height="68" rx="18" fill="url(#cream)" stroke="#8a5a2a" stroke-width="3"/>'
            '<circle cx="54" cy="50" r="30" fill="#f4d8a0" stroke="#8a5a2a" stroke-width="3"/>'
            '<path d="M30 20H300" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".8"/>'
            + sparkle(372, 24, 0.8, "#ffc21e") + sparkle(356, 78, 0.5, "#ffc21e"))
    write("achievements", "banner", svg(body, defs, (0, 0, 400, 100), figure=False), cell=[600, 150])


if __name__ == "__main__":
    achievements()
    banner()
