"""The three worlds as portrait backdrops of 1080 x 1920 (drawn at 540 x 960 units): Sunny Orchard,
Moonlit Hollow and Coral Bay. The middle stays calm where the board sits; the detail lives at the top and
along the bottom."""

import random

from common import linear, n, radial, sparkle, svg, write

W, H = 540, 960


def hill(y, amp, colour, line, seed, fill_to=H):
    rnd = random.Random(seed)
    pts = [(x, y + rnd.uniform(-amp, amp)) for x in range(-60, W + 121, 120)]
    d = f"M{pts[0][0]} {n(pts[0][1])}"
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        d += f"Q{n(x0 + 60)} {n((y0 + y1) / 2 - amp * 0.6)} {x1} {n(y1)}"
    return f'<path d="{d}V{fill_to}H-60Z" fill="{colour}" stroke="{line}" stroke-width="3"/>'


def cloud(x, y, s, fill="#fff", opacity=0.95):
    return (f'<g transform="translate({n(x)} {n(y)}) scale({n(s)})" opacity="{opacity}">'
            f'<path d="M-60 0H60A18 18 0 0 0 42-24A26 26 0 0 0 0-40A24 24 0 0 0-38-22A18 18 0 0 0-60 0Z" fill="{fill}"/>'
            '<path d="M-52-2H52" stroke="#c8e4f8" stroke-width="3" opacity=".6"/></g>')


def fruit_tree(x, y, s, fruit="#e8443a", crown="#4ab83a", dark="#1f5a17", seed=0):
    rnd = random.Random(seed)
    apples = "".join(f'<circle cx="{n(rnd.uniform(-36, 36))}" cy="{n(rnd.uniform(-100, -50))}" r="5.5" fill="{fruit}" stroke="#6b0a10" stroke-width="1.5"/>'
                     for _ in range(7))
    return (f'<g transform="translate({n(x)} {n(y)}) scale({n(s)})">'
            '<ellipse cx="0" cy="2" rx="40" ry="7" fill="#1f5a17" opacity=".35"/>'
            '<path d="M-8 0Q-6-30-4-50H4Q6-30 8 0Z" fill="#8a5428" stroke="#4a2a14" stroke-width="3"/>'
            f'<circle cx="0" cy="-80" r="38" fill="{crown}" stroke="{dark}" stroke-width="3"/>'
            f'<circle cx="-28" cy="-62" r="24" fill="{crown}" stroke="{dark}" stroke-width="3"/>'
            f'<circle cx="28" cy="-62" r="24" fill="{crown}" stroke="{dark}" stroke-width="3"/>'
            '<ellipse cx="-14" cy="-98" rx="16" ry="8" fill="#fff" opacity=".25" transform="rotate(-25 -14 -98)"/>'
            f"{apples}</g>")


def flowers(seed, y0, y1, colours):
    rnd = random.Random(seed)
    out = []
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(y0, y1)
        c = rnd.choice(colours)
        petals = "".join(f'<circle cx="{n(3.2 * dx)}" cy="{n(3.2 * dy)}" r="3" fill="{c}"/>' for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        out.append(f'<g transform="translate({n(x)} {n(y)})">{petals}<circle r="2.2" fill="#ffd23a"/></g>')
    return "".join(out)


def orchard():
    defs = "\n".join([linear("sky", [(0, "#4aa8f0"), (".55", "#9fd8ff"), (1, "#d8f4ff")]),
                      radial("sun", [(0, "#fffbe0"), (".35", "#fff3a0"), (".6", "#ffe070", ".5"), (1, "#ffe070", "0")]),
                      linear("far", [(0, "#b8e88a"), (1, "#8fd05a")]), linear("mid", [(0, "#8fe05a"), (1, "#5ab83a")]),
                      linear("near", [(0, "#6ad03a"), (1, "#3c9420")])])
    body = (f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
            '<circle cx="420" cy="190" r="120" fill="url(#sun)"/><circle cx="420" cy="190" r="42" fill="#fff8c0"/>'
            + cloud(110, 230, 1.1) + cloud(330, 150, 0.8) + cloud(470, 330, 0.6, opacity=0.8) + cloud(60, 420, 0.55, opacity=0.7)
            + hill(700, 30, "url(#far)", "#5a9a3a", 1)
            + "".join(fruit_tree(x, 712 + (i % 2) * 8, 0.35, seed=i) for i, x in enumerate((40, 150, 260, 380, 500)))
            + hill(770, 36, "url(#mid)", "#2f8a26", 2)
            + fruit_tree(70, 860, 1.0, seed=11) + fruit_tree(300, 812, 0.55, "#ff9417", seed=12) + fruit_tree(470, 880, 1.15, "#ffd23a", seed=13)
            + hill(880, 22, "url(#near)", "#1f5a17", 3)
            + flowers(4, 900, 955, ["#fff", "#ff9ac0", "#fff"]))
    write("backgrounds", "orchard", svg(body, defs, (0, 0, W, H), figure=False), cell=[1080, 1920])


def hollow():
    defs = "\n".join([linear("sky", [(0, "#141a48"), (".6", "#2e3a80"), (1, "#4a4a9a")]),
                      radial("moon", [(0, "#fffbe8"), (".3", "#f4f0d8"), (".5", "#c8c8ff", ".35"), (1, "#8080ff", "0")]),
                      linear("far", [(0, "#2a3a6a"), (1, "#1e2a52")]), linear("mid", [(0, "#22305a"), (1, "#161f40")]),
                      linear("near", [(0, "#1a2a4a"), (1, "#0e1830")])])
    rnd = random.Random(5)
    stars = "".join(sparkle(rnd.uniform(0, W), rnd.uniform(0, 520), rnd.uniform(0.25, 0.6), "#fff", opacity=round(rnd.uniform(0.5, 1), 2)) for _ in range(36))

    def pine(x, y, s, fill, line):
        return (f'<g transform="translate({n(x)} {n(y)}) scale({n(s)})"><path d="M-4 0V-20H4V0Z" fill="#3a2a30"/>'
                f'<path d="M0-120L26-70H14L34-36H18L40 0H-40L-18-36H-34L-14-70H-26Z" fill="{fill}" stroke="{line}" stroke-width="3"/></g>')
    pumpkin = lambda x, y, s: (f'<g transform="translate({n(x)} {n(y)}) scale({n(s)})">'
                              '<ellipse cx="0" cy="0" rx="26" ry="19" fill="#ff8a1a" stroke="#7a3206" stroke-width="3"/>'
                              '<path d="M-8-18Q-12 0-8 18M8-18Q12 0 8 18" fill="none" stroke="#c05a06" stroke-width="2.5"/>'
                              '<path d="M0-18V-28" stroke="#3c6a20" stroke-width="5"/>'
                              '<path d="M-12-4L-5-8L-6 0ZM12-4L5-8L6 0ZM-12 6Q0 14 12 6Q0 10-12 6Z" fill="#fff3a0"/></g>')
    fireflies = "".join(f'<circle cx="{n(rnd.uniform(0, W))}" cy="{n(rnd.uniform(720, 930))}" r="{n(rnd.uniform(2, 3.5))}" fill="#fff6a0" opacity=".9"/>'
                        f'' for _ in range(18))
    body = (f'<rect width="{W}" height="{H}" fill="url(#sky)"/>{stars}'
            '<circle cx="130" cy="200" r="130" fill="url(#moon)"/><circle cx="130" cy="200" r="48" fill="#fffbe8"/>'
            '<circle cx="116" cy="188" r="8" fill="#e8e4c8"/><circle cx="146" cy="214" r="6" fill="#e8e4c8"/>'
            + cloud(360, 260, 0.9, "#5a5aa0", 0.7) + cloud(240, 120, 0.6, "#4a4a90", 0.6)
            + hill(720, 26, "url(#far)", "#121a38", 6)
            + "".join(pine(x, 730 + (i % 3) * 6, 0.55 + 0.1 * (i % 2), "#2a4a6a", "#0e1a30") for i, x in enumerate(range(10, W + 40, 58)))
            + hill(800, 30, "url(#mid)", "#0a1226", 7)
            + pine(40, 900, 1.4, "#1e3a52", "#081424") + pine(500, 920, 1.6, "#1e3a52", "#081424") + pine(430, 870, 0.9, "#24425e", "#081424")
            + hill(890, 18, "url(#near)", "#060c1c", 8)
            + pumpkin(160, 905, 1.0) + pumpkin(330, 925, 0.8) + fireflies)
    write("backgrounds", "hollow", svg(body, defs, (0, 0, W, H), figure=False), cell=[1080, 1920])


def bay():
    defs = "\n".join([linear("sea", [(0, "#5ad0f0"), (".4", "#2a9ad8"), (1, "#155a9e")]),
                      linear("sand", [(0, "#f8e0a8"), (1, "#d8b070")]),
                      radial("light", [(0, "#ffffff", ".5"), (1, "#ffffff", "0")]),
                      linear("ray", [(0, "#ffffff", ".35"), (1, "#ffffff", "0")])])
    rnd = random.Random(9)
    rays = "".join(f'<path d="M{x} 0L{x + 60} 0L{x + 200} 700L{x + 120} 700Z" fill="url(#ray)"/>' for x in (20, 180, 330))
    bubbles = "".join(f'<circle cx="{n(rnd.uniform(0, W))}" cy="{n(rnd.uniform(60, 700))}" r="{n(r)}" fill="#fff" fill-opacity=".15" stroke="#e8fbff" stroke-width="1.5" opacity=".8"/>'
                      for r in [rnd.uniform(3, 9) for _ in range(22)])

    def coral(x, y, s, colour, line):
        return (f'<g transform="translate({n(x)} {n(y)}) scale({n(s)})" fill="none" stroke-linecap="round">'
                f'<path d="M0 0V-60M0-30L-24-54V-80M0-44L22-70V-92M-24-66L-38-80M22-82L36-96" stroke="{line}" stroke-width="15"/>'
                f'<path d="M0 0V-60M0-30L-24-54V-80M0-44L22-70V-92M-24-66L-38-80M22-82L36-96" stroke="{colour}" stroke-width="10"/></g>')

    def weed(x, y, s):
        return (f'<g transform="translate({n(x)} {n(y)}) scale({n(s)})"><path d="M0 0Q-14-40 4-80Q18-120 0-160" fill="none" stroke="#1a6a3a" stroke-width="12"/>'
                '<path d="M0 0Q-14-40 4-80Q18-120 0-160" fill="none" stroke="#4ac86a" stroke-width="7"/></g>')

    shell = lambda x, y: (f'<g transform="translate({x} {y})"><path d="M-14 0A14 14 0 0 1 14 0Z" fill="#ffb8c8" stroke="#8a3a4a" stroke-width="2.5"/>'
                          '<path d="M0 0L-8-10M0 0V-13M0 0L8-10" stroke="#8a3a4a" stroke-width="1.6"/></g>')
    starfish = (f'<path transform="translate(420 915) scale(.9)" d="M0-22L6-7L22-6L10 4L14 20L0 11L-14 20L-10 4L-22-6L-6-7Z" fill="#ff8a4a" stroke="#8a3206" stroke-width="3"/>')
    body = (f'<rect width="{W}" height="{H}" fill="url(#sea)"/>{rays}'
            '<ellipse cx="270" cy="0" rx="320" ry="80" fill="url(#light)"/>'
            + '<path d="M0 24Q45 14 90 24T180 24T270 24T360 24T450 24T540 24" fill="none" stroke="#e8fbff" stroke-width="3" opacity=".7"/>'
            + bubbles
            + hill(800, 20, "#2a7ab0", "#134a7a", 10)
            + weed(40, 830, 0.9) + weed(500, 840, 1.0) + coral(120, 840, 0.8, "#ff8aa8", "#8a2a4a") + coral(400, 830, 0.7, "#ffb060", "#8a4a1a")
            + hill(870, 22, "url(#sand)", "#8a6a3a", 11)
            + coral(60, 930, 1.2, "#ff6a8a", "#7a1a3a") + coral(490, 940, 1.1, "#b08aff", "#4a2a8a") + weed(250, 950, 0.7)
            + shell(200, 930) + shell(330, 940) + starfish)
    write("backgrounds", "bay", svg(body, defs, (0, 0, W, H), figure=False), cell=[1080, 1920])


if __name__ == "__main__":
    orchard()
    hollow()
    bay()
