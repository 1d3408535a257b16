"""The nineteen puzzle pictures, each as "puzzles/<n>-locked" and "puzzles/<n>-solved". A picture is
columns x rows pieces of one cell each; every one has sky above and ground below and an upright subject,
so a piece turned the wrong way shows it. The locked picture is the same scene faded to stone blue with
the seams of its pieces showing."""

from common import gloss, linear, n, radial, sparkle, svg, write

# picture number: (columns, rows)
SIZES = {0: (1, 2), 1: (2, 2), 2: (2, 2), 3: (2, 2), 13: (2, 2), 4: (2, 3), 10: (2, 3), 12: (2, 3), 14: (2, 3),
         5: (2, 4), 6: (2, 1), 7: (2, 2), 15: (2, 2), 16: (2, 2), 18: (2, 2), 8: (3, 3), 9: (3, 3), 17: (3, 3),
         11: (4, 2)}

SKIES = [("#7fd0ff", "#d8f4ff"), ("#ffb070", "#ffe6b0"), ("#2a3a7a", "#6a6ab8"), ("#5ac8e8", "#c8f4ff")]


def house(w, h):
    cx, g = w / 2, h * 0.8
    s = min(w, h) / 200
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s * 1.6)})">'
            '<rect x="-40" y="-56" width="80" height="56" fill="#fff2d8" stroke="#6b3a1a"/>'
            '<path d="M-50-52L0-92L50-52Z" fill="#e8443a" stroke="#6b1a10"/>'
            '<rect x="18" y="-90" width="12" height="24" fill="#a86c38" stroke="#4a2a14"/>'
            '<rect x="-10" y="-32" width="20" height="32" rx="4" fill="#a86c38" stroke="#4a2a14"/>'
            '<rect x="-32" y="-44" width="16" height="14" fill="#9fd0ff" stroke="#4a2a14" stroke-width="2"/>'
            '<rect x="16" y="-44" width="16" height="14" fill="#9fd0ff" stroke="#4a2a14" stroke-width="2"/></g>')


def tree(w, h, x=None, scale=1.0, fruit="#e8443a"):
    cx, g = (w / 2 if x is None else x), h * 0.82
    s = min(w, h) / 200 * scale * 1.6
    apples = "".join(f'<circle cx="{ax}" cy="{ay}" r="5" fill="{fruit}" stroke="#6b0a10" stroke-width="1.5"/>' for ax, ay in ((-18, -70), (14, -84), (22, -58), (-6, -52), (-26, -90)))
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<path d="M-8 0L-5-50H5L8 0Z" fill="#8a5428" stroke="#4a2a14"/>'
            '<circle cx="0" cy="-76" r="36" fill="#4ab83a" stroke="#1f5a17"/><circle cx="-24" cy="-60" r="20" fill="#4ab83a" stroke="#1f5a17"/>'
            '<circle cx="24" cy="-60" r="20" fill="#4ab83a" stroke="#1f5a17"/>' + gloss(-12, -92, 12, 6, -30, 0.35) + apples + "</g>")


def balloon(w, h):
    cx, cy = w / 2, h * 0.42
    s = min(w, h) / 200 * 1.6
    return (f'<g transform="translate({n(cx)} {n(cy)}) scale({n(s)})">'
            '<path d="M0-60C34-60 46-30 40-6C34 16 12 30 8 40H-8C-12 30-34 16-40-6C-46-30-34-60 0-60Z" fill="#ff6a5a" stroke="#7a1010"/>'
            '<path d="M0-60C14-60 18-30 16-6C14 16 6 30 4 40H-4C-6 30-14 16-16-6C-18-30-14-60 0-60Z" fill="#ffd23a" stroke="#7a1010" stroke-width="2"/>'
            '<path d="M-8 40L-10 58M8 40L10 58" stroke="#4a2a14" stroke-width="2"/>'
            '<rect x="-12" y="56" width="24" height="16" rx="3" fill="#a86c38" stroke="#4a2a14"/>' + gloss(-22, -34, 8, 4, -50, 0.5) + "</g>")


def rocket(w, h):
    cx, cy = w / 2, h * 0.5
    s = min(w, h) / 200 * 1.5
    return (f'<g transform="translate({n(cx)} {n(cy)}) scale({n(s)})">'
            '<path d="M-14 50Q0 90 14 50Z" fill="#ffb21e" stroke="#c05a06"/>'
            '<path d="M-22 20L-40 50L-20 46ZM22 20L40 50L20 46Z" fill="#e8443a" stroke="#6b1a10"/>'
            '<path d="M0-80C26-50 26 10 20 50H-20C-26 10-26-50 0-80Z" fill="#f4f4f8" stroke="#3a3f5a"/>'
            '<circle cx="0" cy="-14" r="12" fill="#7fd0ff" stroke="#3a3f5a"/>'
            '<path d="M-14-56Q0-66 14-56" fill="none" stroke="#e8443a" stroke-width="6"/>' + gloss(-4, -18, 4, 2.5, -40, 0.9) + "</g>")


def palm(w, h):
    cx, g = w / 2, h * 0.9
    s = min(w, h) / 200 * 1.4
    fronds = "".join(f'<path transform="rotate({a})" d="M0 0Q30-20 60-4Q30-10 0 0Z" fill="#3cae3a" stroke="#1f5a17" stroke-width="2.5"/>' for a in (-200, -160, -120, -60, -20, 20))
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<path d="M-8 0Q-2-120 10-240L18-238Q8-120 8 0Z" fill="#b07a40" stroke="#5a3416"/>'
            f'<g transform="translate(14 -240)">{fronds}<circle cx="-4" cy="6" r="7" fill="#7a4a20" stroke="#3a2008"/><circle cx="8" cy="8" r="7" fill="#7a4a20" stroke="#3a2008"/></g></g>')


def boat(w, h):
    cx, g = w / 2, h * 0.72
    s = min(w, h) / 100 * 0.8
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<path d="M-50 0H50L36 20H-36Z" fill="#a8662a" stroke="#4a2a14"/>'
            '<path d="M2-70V0" stroke="#4a2a14" stroke-width="4"/>'
            '<path d="M6-66Q40-30 40-6H6Z" fill="#fff" stroke="#3a4a6a"/><path d="M-2-56Q-30-26-32-6H-2Z" fill="#ffd23a" stroke="#8a5a04"/>'
            '<path d="M2-70L22-64L2-58Z" fill="#e8443a" stroke="#6b1a10" stroke-width="2"/></g>')


def mushroom(w, h):
    cx, g = w / 2, h * 0.82
    s = min(w, h) / 200 * 1.6
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<path d="M-18 0Q-22-30-14-44H14Q22-30 18 0Z" fill="#fff6e0" stroke="#6b4a2a"/>'
            '<path d="M-56-40C-56-90 56-90 56-40Q0-30-56-40Z" fill="#e8443a" stroke="#6b1a10"/>'
            '<circle cx="-26" cy="-62" r="8" fill="#fff"/><circle cx="10" cy="-72" r="7" fill="#fff"/><circle cx="32" cy="-54" r="6" fill="#fff"/>'
            + gloss(-30, -74, 10, 4, -20, 0.4) + "</g>")


def windmill(w, h):
    cx, g = w / 2, h * 0.85
    s = min(w, h) / 300 * 1.3
    sails = "".join(f'<g transform="rotate({a})"><rect x="-6" y="-88" width="12" height="80" fill="#fff6e0" stroke="#6b4a2a" stroke-width="2.5"/><path d="M-6-84V-12M0-84V-12" stroke="#c8a070" stroke-width="1.2"/></g>' for a in (20, 110, 200, 290))
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<path d="M-30 0L-20-100H20L30 0Z" fill="#f3d8a8" stroke="#6b4a2a"/><path d="M-24-100L0-126L24-100Z" fill="#a84a2a" stroke="#5a2410"/>'
            '<rect x="-9" y="-30" width="18" height="30" rx="4" fill="#8a5428" stroke="#4a2a14"/>'
            f'<g transform="translate(0 -104)">{sails}<circle r="7" fill="#8a5428" stroke="#4a2a14"/></g></g>')


def snowman(w, h):
    cx, g = w / 2, h * 0.86
    s = min(w, h) / 300 * 1.4
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<circle cx="0" cy="-34" r="34" fill="#fff" stroke="#5a7a9a"/><circle cx="0" cy="-90" r="25" fill="#fff" stroke="#5a7a9a"/>'
            '<circle cx="0" cy="-134" r="19" fill="#fff" stroke="#5a7a9a"/>'
            '<rect x="-16" y="-172" width="32" height="22" rx="3" fill="#3a3a4a" stroke="#1a1a24"/><rect x="-24" y="-152" width="48" height="6" rx="3" fill="#3a3a4a" stroke="#1a1a24" stroke-width="2"/>'
            '<circle cx="-7" cy="-138" r="2.6" fill="#1a1a24"/><circle cx="7" cy="-138" r="2.6" fill="#1a1a24"/>'
            '<path d="M0-131L18-127L0-125Z" fill="#ff8a1a" stroke="#a04a06" stroke-width="1.5"/>'
            '<path d="M-22-112Q0-104 22-112" fill="none" stroke="#e8443a" stroke-width="8"/>'
            '<circle cx="0" cy="-92" r="3" fill="#1a1a24"/><circle cx="0" cy="-78" r="3" fill="#1a1a24"/></g>')


def cone(w, h):
    cx, cy = w / 2, h * 0.55
    s = min(w, h) / 200 * 1.6
    return (f'<g transform="translate({n(cx)} {n(cy)}) scale({n(s)})">'
            '<path d="M-30 0L0 80L30 0Z" fill="#e8b060" stroke="#7a4a1a"/><path d="M-20 10L10 50M0 4L18 30M-10 30L6 70" stroke="#a8742a" stroke-width="2"/>'
            '<circle cx="0" cy="-6" r="32" fill="#ffb8d0" stroke="#8a2a4a"/><circle cx="-14" cy="-34" r="22" fill="#b8f0c8" stroke="#1f6a3a"/>'
            '<circle cx="14" cy="-40" r="20" fill="#fff2c0" stroke="#8a6a1a"/><circle cx="6" cy="-66" r="8" fill="#e8143a" stroke="#6b0a10"/>'
            '<path d="M6-74Q10-86 18-88" fill="none" stroke="#2e4a12" stroke-width="2.5"/></g>')


def barn(w, h):
    return house(w * 0.6, h) .replace("translate(", "translate(", 1) + tree(w, h, x=w * 0.8, scale=0.9) + fence(w, h)


def fence(w, h):
    g = h * 0.84
    posts = "".join(f'<rect x="{x}" y="{n(g - 24)}" width="8" height="26" rx="2" fill="#fff6e0" stroke="#6b4a2a" stroke-width="2"/>' for x in range(6, int(w), 22))
    return f'<path d="M0 {n(g - 16)}H{w}M0 {n(g - 6)}H{w}" stroke="#6b4a2a" stroke-width="5"/><path d="M0 {n(g - 16)}H{w}M0 {n(g - 6)}H{w}" stroke="#fff6e0" stroke-width="2.5"/>{posts}'


def cactus(w, h):
    cx, g = w / 2, h * 0.86
    s = min(w, h) / 200 * 1.6
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<path d="M-14-30V-120Q0-136 14-120V-30Z" fill="#4ab83a" stroke="#1f5a17"/>'
            '<path d="M-14-70H-30Q-38-70-38-80V-100Q-30-108-24-100V-84H-14Z" fill="#4ab83a" stroke="#1f5a17"/>'
            '<path d="M14-60H30Q38-60 38-70V-92Q30-100 24-92V-74H14Z" fill="#4ab83a" stroke="#1f5a17"/>'
            '<circle cx="0" cy="-128" r="7" fill="#ff6aa0" stroke="#8a1a4a" stroke-width="2"/>'
            '<path d="M-30-30H30L22 0H-22Z" fill="#d8743a" stroke="#6b2a10"/><rect x="-34" y="-38" width="68" height="10" rx="3" fill="#e8884a" stroke="#6b2a10" stroke-width="2"/></g>')


def flower_pot(w, h):
    cx, g = w / 2, h * 0.84
    s = min(w, h) / 200 * 1.6
    petals = "".join(f'<ellipse transform="rotate({a})" cx="0" cy="-16" rx="9" ry="14" fill="#ffd23a" stroke="#8a5a04" stroke-width="2"/>' for a in range(0, 360, 45))
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<path d="M0-30V-90" stroke="#2f8a26" stroke-width="6"/><path d="M0-50Q-24-56-30-74Q-10-70 0-56ZM0-60Q22-66 28-84Q8-80 0-66Z" fill="#4ab83a" stroke="#1f5a17" stroke-width="2"/>'
            f'<g transform="translate(0 -100)">{petals}<circle r="10" fill="#a8662a" stroke="#4a2a14" stroke-width="2"/></g>'
            '<path d="M-30-30H30L22 0H-22Z" fill="#d8743a" stroke="#6b2a10"/><rect x="-34" y="-38" width="68" height="10" rx="3" fill="#e8884a" stroke="#6b2a10" stroke-width="2"/></g>')


def cake(w, h):
    cx, g = w / 2, h * 0.82
    s = min(w, h) / 200 * 1.6
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<rect x="-50" y="-40" width="100" height="40" rx="6" fill="#f8c8d8" stroke="#8a3a5a"/>'
            '<rect x="-36" y="-76" width="72" height="36" rx="6" fill="#fff2d8" stroke="#8a6a3a"/>'
            '<path d="M-50-34Q-40-24-30-34T-10-34T10-34T30-34T50-34" fill="none" stroke="#fff" stroke-width="5"/>'
            '<rect x="-4" y="-104" width="8" height="28" fill="#7fd0ff" stroke="#1b4a80" stroke-width="2"/>'
            '<path d="M0-104Q-8-114 0-124Q8-114 0-104Z" fill="#ffb21e" stroke="#c05a06" stroke-width="2"/>'
            '<circle cx="-20" cy="-84" r="6" fill="#e8143a" stroke="#6b0a10" stroke-width="2"/><circle cx="20" cy="-84" r="6" fill="#e8143a" stroke="#6b0a10" stroke-width="2"/></g>')


def tent(w, h):
    cx, g = w / 2, h * 0.82
    s = min(w, h) / 200 * 1.6
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<path d="M-56 0L0-90L56 0Z" fill="#ff8a3a" stroke="#7a3a0a"/><path d="M0-90L-16 0H16Z" fill="#7a3a0a"/>'
            '<path d="M0-90V-110" stroke="#4a2a14" stroke-width="3"/><path d="M0-110L18-104L0-98Z" fill="#ffd23a" stroke="#8a5a04" stroke-width="1.5"/></g>')


def castle(w, h):
    cx, g = w / 2, h * 0.86
    s = min(w, h) / 300 * 1.3
    tower = lambda x, top: (f'<rect x="{x - 18}" y="{top}" width="36" height="{-top}" fill="#d8d2e0" stroke="#3a3650"/>'
                            f'<path d="M{x - 24} {top}L{x} {top - 40}L{x + 24} {top}Z" fill="#5a6ae8" stroke="#1a2470"/>'
                            f'<rect x="{x - 6}" y="{top + 20}" width="12" height="18" rx="6" fill="#3a3650"/>')
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<rect x="-56" y="-80" width="112" height="80" fill="#e8e2f0" stroke="#3a3650"/>'
            + "".join(f'<rect x="{x}" y="-92" width="14" height="12" fill="#e8e2f0" stroke="#3a3650" stroke-width="2.5"/>' for x in (-56, -28, 0, 28, 42))
            + tower(-62, -130) + tower(62, -130)
            + '<path d="M-16 0V-36Q0-52 16-36V0Z" fill="#8a5428" stroke="#4a2a14"/>'
            '<path d="M62-170V-190" stroke="#4a2a14" stroke-width="3"/><path d="M62-190L80-184L62-178Z" fill="#e8443a"/></g>')


def lolly(w, h):
    cx, g = w / 2, h * 0.86
    s = min(w, h) / 200 * 1.6
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<rect x="-6" y="-40" width="12" height="40" rx="5" fill="#f3d8a8" stroke="#8a6a3a"/>'
            '<path d="M-30-40V-110Q-30-136 0-136Q30-136 30-110V-40Z" fill="#ff6a8a" stroke="#8a1a3a"/>'
            '<path d="M-30-72H30M-30-100H30" stroke="#ffd23a" stroke-width="10"/>'
            + gloss(-16, -110, 5, 14, 0, 0.5) + "</g>")


def lighthouse(w, h):
    cx, g = w / 2, h * 0.9
    s = min(w, h) / 100 * 0.9
    return (f'<g transform="translate({n(cx)} {n(g)}) scale({n(s)})">'
            '<path d="M-18 0L-12-110H12L18 0Z" fill="#fff" stroke="#3a3f5a"/>'
            '<path d="M-16-30H16L15-50H-15ZM-13-80H13L12-96H-12Z" fill="#e8443a"/>'
            '<rect x="-14" y="-130" width="28" height="20" rx="3" fill="#fff3a0" stroke="#3a3f5a"/>'
            '<path d="M-18-130L0-148L18-130Z" fill="#e8443a" stroke="#6b1a10"/>'
            '<path d="M14-124L60-140V-108Z" fill="#fff3a0" opacity=".6"/></g>')


PICTURES = {0: (lighthouse, 3), 1: (house, 0), 2: (tree, 0), 3: (balloon, 0), 4: (rocket, 2), 5: (palm, 1), 6: (boat, 3),
            7: (mushroom, 0), 8: (windmill, 1), 9: (snowman, 3), 10: (cone, 1), 11: (barn, 0), 12: (cactus, 1),
            13: (flower_pot, 0), 14: (cake, 1), 15: (tent, 2), 16: (castle, 2), 17: (castle, 0), 18: (lolly, 3)}


def scene(number, w, h):
    draw, sky = PICTURES[number]
    top, low = SKIES[sky]
    night = sky == 2
    defs = "\n".join([linear("sky", [(0, top), (1, low)]), linear("ground", [(0, "#8fe05a"), (1, "#3c9420")]),
                      linear("sea", [(0, "#3fa8e8"), (1, "#1a5aa8")]), radial("sun", [(0, "#fffbe0"), (".6", "#ffe070"), (1, "#ffd23a", "0")])])
    ground_y = h * 0.8
    ground = (f'<path d="M0 {n(ground_y + 6)}Q{n(w * 0.3)} {n(ground_y - 10)} {n(w * 0.6)} {n(ground_y)}T{n(w)} {n(ground_y - 4)}V{n(h)}H0Z" fill="url(#ground)" stroke="#1f5a17" stroke-width="3"/>'
              if draw not in (boat, lighthouse) else
              f'<rect x="0" y="{n(ground_y - 8)}" width="{w}" height="{n(h - ground_y + 8)}" fill="url(#sea)"/>'
              f'<path d="M0 {n(ground_y - 8)}Q{n(w / 8)} {n(ground_y - 14)} {n(w / 4)} {n(ground_y - 8)}T{n(w / 2)} {n(ground_y - 8)}T{n(3 * w / 4)} {n(ground_y - 8)}T{n(w)} {n(ground_y - 8)}" fill="none" stroke="#e8f8ff" stroke-width="3"/>')
    if draw is lighthouse:
        ground += f'<path d="M{n(w * 0.2)} {n(h)}Q{n(w * 0.5)} {n(h * 0.82)} {n(w * 0.8)} {n(h)}Z" fill="#8a8090" stroke="#3a3650" stroke-width="3"/>'
    sun = (f'<circle cx="{n(w * 0.8)}" cy="{n(min(w, h) * 0.2)}" r="{n(min(w, h) * 0.12)}" fill="#f4f0ff" stroke="#9a9ad8" stroke-width="2"/>'
           + "".join(sparkle(w * x, h * y, 0.6) for x, y in ((0.15, 0.1), (0.4, 0.18), (0.6, 0.06)))
           if night else f'<circle cx="{n(w * 0.82)}" cy="{n(min(w, h) * 0.18)}" r="{n(min(w, h) * 0.16)}" fill="url(#sun)"/>'
           f'<path d="M{n(w * 0.1)} {n(h * 0.16)}h{n(w * 0.2)}a8 8 0 0 0-8-10a10 10 0 0 0-18 0a8 8 0 0 0-8 10Z" fill="#fff" opacity=".9"/>')
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>{sun}{ground}{draw(w, h)}'
    return defs, body


def main():
    for number, (columns, rows) in SIZES.items():
        w, h = columns * 100, rows * 100
        defs, body = scene(number, w, h)
        frame = f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="8" fill="none" stroke="#6b3a1a" stroke-width="3"/>'
        solved = f'<g stroke-width="3" stroke-linejoin="round" stroke-linecap="round">{body}</g>{frame}'
        write("puzzles", f"{number}-solved", svg(solved, defs, (0, 0, w, h), figure=False), cell=[columns * 128, rows * 128])
        seams = "".join(f'<rect x="{c * 100 + 3}" y="{r * 100 + 3}" width="94" height="94" rx="10" fill="none" stroke="#e8f0ff" stroke-width="3" opacity=".7"/>'
                        f'<rect x="{c * 100 + 1}" y="{r * 100 + 1}" width="98" height="98" rx="11" fill="none" stroke="#1a2440" stroke-width="2"/>'
                        for c in range(columns) for r in range(rows))
        fade = ('<filter id="stone" x="0" y="0" width="1" height="1"><feColorMatrix type="saturate" values="0.15"/>'
                '<feComponentTransfer><feFuncR type="linear" slope=".75" intercept=".05"/><feFuncG type="linear" slope=".8" intercept=".07"/>'
                '<feFuncB type="linear" slope=".85" intercept=".14"/></feComponentTransfer></filter>')
        locked = f'<g filter="url(#stone)"><g stroke-width="3" stroke-linejoin="round" stroke-linecap="round">{body}</g></g>{seams}'
        write("puzzles", f"{number}-locked", svg(locked, defs + "\n" + fade, (0, 0, w, h), figure=False), cell=[columns * 128, rows * 128])


if __name__ == "__main__":
    main()
