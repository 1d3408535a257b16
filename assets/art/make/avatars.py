"""Avatars for leaderboard rows without a player's picture: the six fruits as friendly characters, each in a
round frame of its own colour."""

from common import PALETTE, ball, fruit_figure, gloss, n, radial, svg, write

# colour, face centre on the fruit (drawing units), face size, backdrop light and deep
AVATARS = [
    ("red", (50, 62), 1.45, "#fff0d8", "#ffc8a0"),
    ("blue", (50, 60), 1.35, "#e8f4ff", "#a8d0ff"),
    ("orange", (50, 60), 1.5, "#fff8d0", "#ffd890"),
    ("green", (50, 67), 1.35, "#f0ffe0", "#c0f0a0"),
    ("yellow", (50, 64), 1.2, "#fffbe0", "#ffe890"),
    ("white", (48, 52), 1.3, "#f0e8ff", "#c8b8f0"),
]


def face(cx, cy, s, line):
    """Big friendly eyes, a smile and cheeks, sized by `s` about (cx, cy)."""
    eyes = "".join(f'<ellipse cx="{n(cx + d * 9 * s)}" cy="{n(cy - 2 * s)}" rx="{n(4.2 * s)}" ry="{n(5.4 * s)}" fill="#2b2158"/>'
                   f'<circle cx="{n(cx + d * 9 * s - 1.4 * s)}" cy="{n(cy - 4 * s)}" r="{n(1.8 * s)}" fill="#fff"/>' for d in (-1, 1))
    mouth = (f'<path d="M{n(cx - 6 * s)} {n(cy + 6 * s)}Q{n(cx)} {n(cy + 14 * s)} {n(cx + 6 * s)} {n(cy + 6 * s)}Z" fill="#2b2158"'
             f' stroke="#2b2158" stroke-width="{n(2 * s)}" stroke-linejoin="round"/>'
             f'<path d="M{n(cx - 3 * s)} {n(cy + 10 * s)}Q{n(cx)} {n(cy + 7.5 * s)} {n(cx + 3 * s)} {n(cy + 10 * s)}Q{n(cx)} {n(cy + 12.5 * s)} {n(cx - 3 * s)} {n(cy + 10 * s)}Z" fill="#ff7f9f"/>')
    cheeks = "".join(f'<ellipse cx="{n(cx + d * 16 * s)}" cy="{n(cy + 5 * s)}" rx="{n(4 * s)}" ry="{n(2.4 * s)}" fill="#ff8fa8" opacity=".75"/>' for d in (-1, 1))
    return eyes + mouth + cheeks


def avatars():
    for i, (colour, (cx, cy), s, back_light, back_deep) in enumerate(AVATARS, start=1):
        light, mid, deep, line, rim = PALETTE[colour]
        fdefs, fruit = fruit_figure(colour, "f-")
        defs = "\n".join([fdefs, ball("ring", light, mid, deep, cx=".3", cy=".2", r=".95"),
                          radial("back", [(0, back_light), (1, back_deep)], cx=".4", cy=".3", r=".75"),
                          '<clipPath id="well"><circle cx="50" cy="50" r="38"/></clipPath>'])
        body = ('<circle cx="50" cy="50" r="47" fill="url(#ring)" stroke="#2a1a10" stroke-width="3"/>'
                + gloss(26, 24, 10, 4, -45, 0.6)
                + f'<circle cx="50" cy="50" r="38" fill="url(#back)" stroke="{line}" stroke-width="3"/>'
                + '<g clip-path="url(#well)">'
                + '<ellipse cx="50" cy="96" rx="40" ry="16" fill="#ffffff" opacity=".45"/>'
                + f'<g transform="translate(50 52) scale(.86) translate(-50 -50)">{fruit}{face(cx, cy, s, line)}</g>'
                + "</g>"
                + '<path d="M58 6A44 44 0 0 1 94 42" fill="none" stroke="#fff" stroke-width="2.5" stroke-linecap="round" opacity=".6"/>')
        write("avatars", str(i), svg(body, defs, figure=False), cell=160)


if __name__ == "__main__":
    avatars()
