"""The interface kit: wood and cream panels with even borders for nine-slice drawing, fat glossy buttons,
round icon buttons, stars, the header's parts, the level map's buttons, the title logo and the window icon."""

from common import ball, fit, gloss, linear, n, radial, sparkle, svg, text, write

BUTTONS = {"green": ("#c8ff7a", "#5ac81e", "#2f8a10", "#1a5a08"), "orange": ("#ffe08a", "#ff9a1a", "#e06a06", "#7a3204"),
           "blue": ("#b8e4ff", "#3f9af0", "#2060c8", "#0e2e70"), "red": ("#ffb0a0", "#f0443a", "#c01a1a", "#600808")}


def panels():
    """Square panels whose border is the same on every side: draw them nine-sliced with insets of 48 of 192 pixels."""
    wood = "\n".join([linear("wood", [(0, "#f3bd70"), (".5", "#d8954a"), (1, "#a8662a")]),
                      linear("cream", [(0, "#fffaf0"), (1, "#f6e6c8")])])
    body = ('<rect x="3" y="5" width="94" height="94" rx="16" fill="#3a1e0a" opacity=".35"/>'
            '<rect x="2" y="2" width="96" height="94" rx="16" fill="url(#wood)" stroke="#5a3416"/>'
            '<path d="M14 6H86" stroke="#ffe6b8" stroke-width="2.5" opacity=".9"/>'
            '<rect x="14" y="14" width="72" height="70" rx="9" fill="url(#cream)" stroke="#8a5a2a" stroke-width="2.5"/>')
    write("ui", "panel", svg(body, wood), cell=192)
    body = ('<rect x="2" y="2" width="96" height="96" rx="16" fill="url(#cream)" stroke="#8a5a2a" stroke-width="3"/>'
            '<path d="M14 7H86" stroke="#fff" stroke-width="2.5"/>')
    write("ui", "panel-cream", svg(body, wood), cell=192)
    body = ('<rect x="2" y="2" width="96" height="96" rx="16" fill="#1a2d4e" fill-opacity=".7" stroke="#0e1a30" stroke-width="3"/>'
            '<path d="M14 7H86" stroke="#fff" stroke-width="2" opacity=".15"/>')
    write("ui", "panel-dark", svg(body, wood), cell=192)


def disc():
    """A plain white disc, tinted and cut in quarters for the corners of soft round shapes drawn in a few pieces."""
    write("ui", "disc", svg('<circle cx="50" cy="50" r="50" fill="#fff"/>', figure=False), cell=128)


def button(colour, width=300, height=100, shape="pill"):
    light, mid, deep, line = BUTTONS[colour]
    defs = "\n".join([linear("face", [(0, light), (".45", mid), (1, deep)]), linear("shine", [(0, "#fff", ".9"), (1, "#fff", ".15")])])
    r = height / 2 - 4
    body = (f'<rect x="4" y="12" width="{width - 8}" height="{height - 14}" rx="{n(r)}" fill="{line}"/>'
            f'<rect x="4" y="4" width="{width - 8}" height="{height - 16}" rx="{n(r)}" fill="url(#face)" stroke="{line}" stroke-width="4"/>'
            f'<rect x="{n(r * 0.8)}" y="11" width="{n(width - r * 1.6)}" height="{n(height * 0.26)}" rx="{n(height * 0.13)}" fill="url(#shine)"/>'
            f'<path d="M{n(width - r * 0.9)} {n(height * 0.62)}Q{n(width - r * 0.6)} {n(height * 0.5)} {n(width - r * 0.7)} {n(height * 0.35)}" fill="none" stroke="{light}" stroke-width="3" opacity=".8"/>')
    return body, defs


def buttons():
    for colour in BUTTONS:
        body, defs = button(colour)
        write("ui", f"button-{colour}", svg(body, defs, (0, 0, 300, 100), figure=False), cell=[300, 100])
        body, defs = button(colour, 100, 100)
        write("ui", f"button-{colour}-round", svg(body, defs, (0, 0, 100, 100), figure=False), cell=128)


ICON_LINE = "#1a2a10"


def glyph(name):
    """White symbols with a dark outline, drawn on a 100-unit round button."""
    w = 'fill="#fff" stroke="#203040" stroke-width="4" stroke-linejoin="round"'
    s = 'fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"'
    o = 'fill="none" stroke="#203040" stroke-width="15" stroke-linecap="round" stroke-linejoin="round"'
    both = lambda d: f'<path d="{d}" {o}/><path d="{d}" {s}/>'
    return {
        "pause": f'<rect x="30" y="26" width="14" height="40" rx="5" {w}/><rect x="52" y="26" width="14" height="40" rx="5" {w}/>',
        "play": f'<path d="M36 24L70 46L36 68Z" {w}/>',
        "settings": (f'<g transform="translate(48 46)">' + "".join(f'<rect x="-6" y="-27" width="12" height="14" rx="3" transform="rotate({a})" {w}/>' for a in range(0, 360, 45))
                     + f'<circle r="18" {w}/><circle r="7" fill="#3f9af0" stroke="#203040" stroke-width="3"/></g>'),
        "sound": f'<path d="M24 38H36L52 24V68L36 54H24Z" {w}/>' + both("M62 34Q70 46 62 58M70 28Q82 46 70 64"),
        "sound-off": f'<path d="M24 38H36L52 24V68L36 54H24Z" {w}/>' + both("M62 36L78 56M78 36L62 56"),
        "music": f'<path d="M40 64V30L70 24V58" fill="none" stroke="#203040" stroke-width="12" stroke-linejoin="round"/><path d="M40 64V30L70 24V58" fill="none" stroke="#fff" stroke-width="6" stroke-linejoin="round"/>'
                 f'<ellipse cx="33" cy="64" rx="10" ry="8" {w}/><ellipse cx="63" cy="58" rx="10" ry="8" {w}/>',
        "back": both("M56 26L36 46L56 66M38 46H68"),
        "close": both("M32 28L64 64M64 28L32 64"),
        "retry": both("M66 40A20 20 0 1 0 64 58") + f'<path d="M60 26L74 40L56 46Z" {w}/>',
        "next": both("M40 26L60 46L40 66M28 46H58"),
        "home": f'<path d="M22 46L48 22L74 46H66V70H54V56H42V70H30V46Z" {w}/>',
        "lock": f'<path d="M36 44V36Q36 22 48 22Q60 22 60 36V44" fill="none" stroke="#203040" stroke-width="12"/><path d="M36 44V36Q36 22 48 22Q60 22 60 36V44" fill="none" stroke="#dfe6f0" stroke-width="6"/>'
                f'<rect x="28" y="42" width="40" height="30" rx="6" fill="#ffc21e" stroke="#5a3a04" stroke-width="4"/><circle cx="48" cy="55" r="4.5" fill="#5a3a04"/>',
        "leaderboard": f'<rect x="22" y="44" width="16" height="26" rx="3" {w}/><rect x="40" y="30" width="16" height="40" rx="3" {w}/><rect x="58" y="52" width="16" height="18" rx="3" {w}/>',
        "info": f'<circle cx="48" cy="28" r="7" {w}/><rect x="41" y="40" width="14" height="30" rx="5" {w}/>',
        "trophy": f'<path d="M32 24H64V38Q64 56 48 58Q32 56 32 38Z" {w}/><path d="M32 30H22Q22 44 34 46M64 30H74Q74 44 62 46" fill="none" stroke="#fff" stroke-width="5"/><rect x="38" y="62" width="20" height="8" rx="3" {w}/>',
    }[name]


def icon_buttons():
    colours = {"pause": "green", "play": "green", "settings": "blue", "sound": "blue", "sound-off": "blue", "music": "blue", "back": "red",
               "close": "red", "retry": "orange", "next": "green", "home": "blue", "lock": "blue", "leaderboard": "orange",
               "info": "blue", "trophy": "orange"}
    for name, colour in colours.items():
        body, defs = button(colour, 100, 100)
        write("ui", f"icon-{name}", svg(body + glyph(name), defs, (0, 0, 100, 100), figure=False), cell=128)


STAR = "M50 8L62 36L92 38L69 58L76 88L50 72L24 88L31 58L8 38L38 36Z"


def icons():
    """Stand-alone pictures used beside numbers: stars, ruby, life, moves, clock."""
    gold = ball("gold", "#fffbc0", "#ffd23a", "#e8900a")
    body = (f'<path d="{STAR}" fill="url(#gold)" stroke="#8a4a04" stroke-width="4" stroke-linejoin="round"/>'
            + gloss(38, 34, 9, 4.5, -35, 0.8) + '<path d="M70 56L76 82" stroke="#fff7b0" stroke-width="3" opacity=".8"/>')
    write("ui", "star-full", svg(body, gold, (0, 0, 100, 100), figure=False), cell=128)
    body = f'<path d="{STAR}" fill="#3a4a66" stroke="#1a2436" stroke-width="4" stroke-linejoin="round"/><path d="M50 24L58 42L78 44" fill="none" stroke="#5a6a88" stroke-width="3"/>'
    write("ui", "star-empty", svg(body, "", (0, 0, 100, 100), figure=False), cell=128)
    heart = ball("heart", "#ffb0b8", "#f0303c", "#a8102a")
    body = ('<path d="M50 88C20 66 8 50 8 32C8 18 20 8 32 8C40 8 46 12 50 20C54 12 60 8 68 8C80 8 92 18 92 32C92 50 80 66 50 88Z" fill="url(#heart)" stroke="#5a0614" stroke-width="4"/>'
            + gloss(28, 28, 10, 6, -40, 0.85))
    write("ui", "life", svg(body, heart, (0, 0, 100, 100), figure=False), cell=128)
    body = ('<path d="M28 18H72L92 42L50 92L8 42Z" fill="#e0156b" stroke="#5e0630" stroke-width="4" stroke-linejoin="round"/><path d="M29 20L34 42H11Z" fill="#ff7fb5"/>'
            '<path d="M29 20H50L34 42Z" fill="#ffb9d8"/><path d="M50 20L66 42H34Z" fill="#ff5c9f"/><path d="M50 20H71L66 42Z" fill="#ff8fbf"/>'
            '<path d="M71 20L89 42H66Z" fill="#e8287c"/><path d="M11 42H34L50 89Z" fill="#f03585"/><path d="M66 42H89L50 89Z" fill="#a00a4c"/>'
            + sparkle(30, 24, 1.2))
    write("ui", "ruby", svg(body, "", (0, 0, 100, 100), figure=False), cell=128)
    face = radial("face", [(0, "#ffffff"), (1, "#e4f0f4")], cx=".4", cy=".35", r=".7")
    body = ('<circle cx="50" cy="54" r="40" fill="#2ab0b0" stroke="#0b4a50" stroke-width="4"/><rect x="42" y="4" width="16" height="12" rx="4" fill="#2ab0b0" stroke="#0b4a50" stroke-width="3"/>'
            '<circle cx="50" cy="54" r="31" fill="url(#face)" stroke="#0b4a50" stroke-width="3"/><path d="M50 54V32M50 54L64 62" stroke="#0b4a50" stroke-width="5" stroke-linecap="round"/>'
            + gloss(32, 34, 9, 4, -40, 0.8))
    write("ui", "clock", svg(body, face, (0, 0, 100, 100), figure=False), cell=128)
    shoe = ball("shoe", "#b8e4ff", "#3f9af0", "#2060c8")
    arrow = ('<path d="M22 44Q26 18 54 18H62" fill="none" stroke="#0e2e70" stroke-width="15" stroke-linecap="round"/>'
             '<path d="M22 44Q26 18 54 18H62" fill="none" stroke="url(#shoe)" stroke-width="8" stroke-linecap="round"/>'
             '<path d="M58 4L80 18L58 32Z" fill="url(#shoe)" stroke="#0e2e70" stroke-width="4" stroke-linejoin="round"/>')
    body = arrow + f'<g transform="rotate(180 50 50)">{arrow}</g>'
    # Moves: two arrows chasing each other, a swap.
    write("ui", "moves", svg(body, shoe, (0, 0, 100, 100), figure=False), cell=128)


def header():
    """The play screen's header: a wide wood panel, cream wells for the counts, and the score bar."""
    defs = "\n".join([linear("wood", [(0, "#f3bd70"), (".5", "#d8954a"), (1, "#a8662a")]), linear("cream", [(0, "#fffaf0"), (1, "#f6e6c8")]),
                      linear("fill", [(0, "#c8ff7a"), (".5", "#5ac81e"), (1, "#2f8a10")])])
    body = ('<rect x="4" y="7" width="592" height="122" rx="28" fill="#3a1e0a" opacity=".35"/>'
            '<rect x="4" y="3" width="592" height="120" rx="28" fill="url(#wood)" stroke="#5a3416" stroke-width="4"/>'
            '<path d="M30 10H570" stroke="#ffe6b8" stroke-width="3"/>')
    write("ui", "header", svg(body, defs, (0, 0, 600, 130), figure=False), cell=[1080, 234])
    body = '<rect x="3" y="3" width="94" height="94" rx="18" fill="url(#cream)" stroke="#8a5a2a" stroke-width="3"/><path d="M16 9H84" stroke="#fff" stroke-width="3"/>'
    write("ui", "header-well", svg(body, defs, (0, 0, 100, 100), figure=False), cell=128)
    body = '<rect x="3" y="3" width="294" height="24" rx="12" fill="#4a2a14" stroke="#2a1408" stroke-width="3"/><rect x="8" y="8" width="284" height="6" rx="3" fill="#000" opacity=".25"/>'
    write("ui", "bar-back", svg(body, defs, (0, 0, 300, 30), figure=False), cell=[400, 40])
    body = '<rect x="3" y="3" width="294" height="24" rx="12" fill="url(#fill)" stroke="#1a5a08" stroke-width="3"/><rect x="14" y="7" width="272" height="6" rx="3" fill="#fff" opacity=".6"/>'
    write("ui", "bar-fill", svg(body, defs, (0, 0, 300, 30), figure=False), cell=[400, 40])


def map_buttons():
    """Level buttons of the map: open (the number is drawn over it), locked, and the stars under a played one."""
    for name, colours in (("level-open", ("#ffe08a", "#ff9a1a", "#e06a06", "#7a3204")), ("level-done", ("#c8ff7a", "#5ac81e", "#2f8a10", "#1a5a08")),
                          ("level-locked", ("#d8dde6", "#8a93a8", "#5a6278", "#2a3040"))):
        light, mid, deep, line = colours
        defs = ball("face", light, mid, deep, cx=".35", cy=".25", r=".9")
        body = (f'<circle cx="50" cy="54" r="42" fill="{line}"/><circle cx="50" cy="48" r="42" fill="url(#face)" stroke="{line}" stroke-width="4"/>'
                '<ellipse cx="40" cy="24" rx="20" ry="8" fill="#fff" opacity=".55"/>'
                f'<path d="M80 56Q76 74 60 82" fill="none" stroke="{light}" stroke-width="3" opacity=".8"/>')
        if name == "level-locked":
            body += glyph("lock").replace('cx="48"', 'cx="50"')
        write("map", name, svg(body, defs, (0, 0, 100, 100), figure=False), cell=128)
    for worlds in (("orchard", "#8fe05a", "#2f8a26"), ("hollow", "#6a6ab8", "#1e2a52"), ("bay", "#5ad0f0", "#155a9e")):
        name, light, dark = worlds
        defs = "\n".join([linear("wood", [(0, "#f3bd70"), (".5", "#d8954a"), (1, "#a8662a")]), linear("scene", [(0, light), (1, dark)])])
        body = ('<rect x="4" y="8" width="312" height="416" rx="26" fill="#3a1e0a" opacity=".35"/>'
                '<rect x="4" y="4" width="312" height="412" rx="26" fill="url(#wood)" stroke="#5a3416" stroke-width="4"/>'
                '<rect x="22" y="22" width="276" height="300" rx="14" fill="url(#scene)" stroke="#5a3416" stroke-width="3"/>'
                '<rect x="22" y="336" width="276" height="62" rx="14" fill="#fffaf0" stroke="#8a5a2a" stroke-width="3"/>')
        write("map", f"chapter-{name}", svg(body, defs, (0, 0, 320, 430), figure=False), cell=[480, 645])


def logo():
    defs = "\n".join([linear("letters", [(0, "#fffbc0"), (".5", "#ffd23a"), (1, "#ff8a1a")]),
                      linear("wood", [(0, "#f3bd70"), (".5", "#d8954a"), (1, "#a8662a")])])
    leaf = '<path d="M0 0C6-14 24-16 36-4C24 10 8 10 0 0Z" fill="#6ad03a" stroke="#1f5a17" stroke-width="3"/>'
    body = ('<rect x="30" y="70" width="540" height="130" rx="60" fill="url(#wood)" stroke="#5a3416" stroke-width="5"/>'
            '<path d="M80 80H520" stroke="#ffe6b8" stroke-width="4"/>'
            + text(300, 135 + 0.36 * fit("Tumblegrove", 480, 96), "Tumblegrove", fit("Tumblegrove", 480, 96), "url(#letters)", "#5a2400", 20)
            + f'<g transform="translate(300 70) rotate(-20)">{leaf}</g><g transform="translate(296 72) rotate(200) scale(.8)">{leaf}</g>'
            + '<circle cx="300" cy="66" r="9" fill="#e8443a" stroke="#6b0a10" stroke-width="3"/>' + sparkle(548, 86, 1.6) + sparkle(60, 190, 1.1))
    write("ui", "logo", svg(body, defs, (0, 30, 600, 190), figure=False), cell=[1000, 317])
    # The window icon: the orange on a leaf-green tile.
    defs = "\n".join([ball("tile", "#c8ff7a", "#5ac81e", "#2f8a10"), ball("orange", "#ffd77a", "#ff9417", "#e25a06"),
                      linear("leafg", [(0, "#a6e84e"), (1, "#2f9626")], "1", "1")])
    body = ('<rect x="4" y="4" width="92" height="92" rx="22" fill="url(#tile)" stroke="#1a5a08" stroke-width="4"/>'
            '<ellipse cx="50" cy="86" rx="28" ry="5" fill="#10203a" opacity=".3"/>'
            '<circle cx="50" cy="56" r="28" fill="url(#orange)" stroke="#873103" stroke-width="4"/>'
            + gloss(38, 44, 8, 4, -42, 0.85)
            + '<path d="M52 30C56 20 70 18 78 26C70 34 58 36 52 30Z" fill="url(#leafg)" stroke="#1f5a17" stroke-width="3"/>'
            '<circle cx="51" cy="30" r="3.5" fill="#5a9a22" stroke="#1f5a17" stroke-width="2"/>')
    write("ui", "window-icon", svg(body, defs, (0, 0, 100, 100), figure=False), cell=256)


if __name__ == "__main__":
    panels()
    disc()
    buttons()
    icon_buttons()
    icons()
    header()
    map_buttons()
    logo()
