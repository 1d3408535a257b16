"""Shared palette, style helpers and file writing for the drawings made by script.

The pictures follow one style: a thick outline in a dark shade of the subject's own hue, light from the
upper left (radial fills centred up and left), a white gloss spot, a lighter rim on the lower right and a
soft contact shadow. Every script here writes an SVG and its recipe into assets/art/<folder>/.
"""

import json
import math
import re
from pathlib import Path

ART = Path(__file__).resolve().parent.parent

COLOURS = ["blue", "green", "red", "orange", "white", "yellow"]

# light, mid, deep, outline, rim: the fruit's own hues, the same ones its drawing uses.
PALETTE = {
    "blue": ("#9fd0ff", "#3f7ff0", "#2a3fb8", "#1b2570", "#8fc0ff"),
    "green": ("#e2fb8a", "#7fd02e", "#3c9420", "#1f5a17", "#d6f77c"),
    "red": ("#ff9a8c", "#f0303c", "#b3122e", "#6d0b20", "#ff8f86"),
    "orange": ("#ffd77a", "#ff9417", "#e25a06", "#873103", "#ffc56a"),
    "white": ("#ffffff", "#f3ead6", "#cbbb9c", "#5b3a1c", "#fff8e8"),
    "yellow": ("#fffbb0", "#ffdb2b", "#eba40c", "#8a5a04", "#fff07a"),
}

SPARKLE = "M0-9Q1-1 9 0Q1 1 0 9Q-1 1-9 0Q-1-1 0-9Z"


def n(value):
    """A number as short SVG text."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def ball(id_, light, mid, deep, cx=".34", cy=".28", r=".85"):
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"><stop stop-color="{light}"/>'
            f'<stop offset=".45" stop-color="{mid}"/><stop offset="1" stop-color="{deep}"/></radialGradient>')


def linear(id_, stops, x2="0", y2="1"):
    body = "".join(f'<stop offset="{o}" stop-color="{c}"{"" if a is None else f" stop-opacity={chr(34)}{a}{chr(34)}"}/>'
                   for o, c, a in [(s + (None,))[:3] for s in stops])
    return f'<linearGradient id="{id_}" x2="{x2}" y2="{y2}">{body}</linearGradient>'


def radial(id_, stops, cx=".5", cy=".5", r=".5"):
    body = "".join(f'<stop offset="{o}" stop-color="{c}"{"" if a is None else f" stop-opacity={chr(34)}{a}{chr(34)}"}/>'
                   for o, c, a in [(s + (None,))[:3] for s in stops])
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">{body}</radialGradient>'


SHADE = radial("shade", [(0, "#10203a", ".5"), (1, "#10203a", "0")])
GLOW = radial("glow", [(".35", "#fffbe0", ".95"), (1, "#fff3a0", "0")])


def shadow(cx=50, cy=89, rx=36, ry=9, id_=None):
    ident = f' id="{id_}"' if id_ else ""
    return f'<ellipse{ident} cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" fill="url(#shade)"/>'


def gloss(cx, cy, rx, ry, angle=-40, opacity=0.8):
    return (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" transform="rotate({n(angle)} {n(cx)} {n(cy)})"'
            f' fill="#fff" opacity="{opacity}"/>')


def sparkle(x, y, s=1.0, fill="#fff", id_=None, opacity=None):
    ident = f' id="{id_}"' if id_ else ""
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<path{ident} transform="translate({n(x)} {n(y)}) scale({n(s)})" d="{SPARKLE}" fill="{fill}"{op}/>'


def svg(body, defs="", view=(0, 0, 100, 100), figure=True):
    """A self-contained drawing; `figure` wraps the body in the usual outlined group."""
    x, y, w, h = view
    inner = (f'<g id="figure" stroke-width="3" stroke-linejoin="round" stroke-linecap="round">\n  {body}\n</g>'
             if figure else body)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{n(x)} {n(y)} {n(w)} {n(h)}" width="{n(w)}" height="{n(h)}">\n'
            f'<defs>\n{defs}\n</defs>\n{inner}\n</svg>\n')


def write(folder, name, drawing, cell=192, frames=None, columns=1, rows=1, drawing_name=None):
    """Writes art/<folder>/<name>.svg (unless another drawing is named) and its recipe."""
    out = ART / folder
    out.mkdir(parents=True, exist_ok=True)
    file = drawing_name or f"{name}.svg"
    if drawing is not None:
        (out / file).write_text(drawing)
    recipe = {"drawing": file, "cell": cell}
    if frames is not None:
        recipe.update({"columns": columns, "rows": rows})
        lines = ",\n    ".join(json.dumps(f, separators=(", ", ": ")) for f in frames)
        text = json.dumps(recipe)[:-1] + f', "frames": [\n    {lines}\n  ] }}\n'
    else:
        text = json.dumps(recipe) + "\n"
    (out / f"{name}.json").write_text(text)


def embed(folder, name, prefix, keep_shadow=False):
    """The defs and figure of another drawing, its ids prefixed so that it can sit inside a new one."""
    text = (ART / folder / f"{name}.svg").read_text()
    defs = re.search(r"<defs>(.*?)</defs>", text, re.S).group(1).strip()
    body = re.search(r'<g id="figure"[^>]*>(.*)</g>\s*</svg>', text, re.S).group(1).strip()
    if not keep_shadow:
        body = re.sub(r'<ellipse[^>]*fill="url\(#shade\)"/>', "", body, count=1)
    rename = lambda s: re.sub(r'id="([^"]+)"', rf'id="{prefix}\1"', re.sub(r"url\(#([^)]+)\)", rf"url(#{prefix}\1)", s))
    defs = rename(defs)
    body = rename(body)
    if not keep_shadow:
        defs = re.sub(rf'<radialGradient id="{prefix}shade">.*?</radialGradient>', "", defs)
    return defs, body


def fruit_figure(colour, prefix):
    """A fruit's figure group for use inside another drawing, outline width as in the fruit."""
    defs, body = embed("pieces", colour, prefix)
    return defs, f'<g stroke-width="3" stroke-linejoin="round" stroke-linecap="round">{body}</g>'


def ease_out(t):
    return 1 - (1 - t) ** 3


def polar(r, degrees):
    a = math.radians(degrees)
    return r * math.cos(a), r * math.sin(a)


DISPLAY_FONT = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
_widths = {}


def text_width(value, size):
    """Width of display lettering in drawing units, measured with ImageMagick at 100 points."""
    if value not in _widths:
        import subprocess
        out = subprocess.run(["convert", "-font", DISPLAY_FONT, "-pointsize", "100", f"label:{value}", "-format", "%w", "info:"],
                             capture_output=True, text=True, check=True).stdout
        _widths[value] = float(out) / 100
    return _widths[value] * size


def fit(value, width, largest):
    """The largest size up to `largest` at which the lettering fits in `width`."""
    return min(largest, width / text_width(value, 1))


def text(x, y, value, size, fill, stroke, width, extra="", anchor="middle"):
    """Display lettering: Quicksand Bold, a thick outline painted under the fill."""
    return (f'<text x="{n(x)}" y="{n(y)}" font-family="Quicksand" font-weight="700" font-size="{n(size)}"'
            f' text-anchor="{anchor}" fill="{fill}" stroke="{stroke}" stroke-width="{n(width)}"'
            f' stroke-linejoin="round" paint-order="stroke" {extra}>{value}</text>')
