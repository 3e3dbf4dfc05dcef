"""Small pieces of SVG that the pictures are put together from."""

import base64
import subprocess
from dataclasses import dataclass, field
from pathlib import Path

# Where emoji drawn by the colour emoji font are kept between builds; the build program sets it.
EMOJI_CACHE = Path(".emoji")
EMOJI_PIXELS = 136


@dataclass
class Picture:
    """One built picture: its path under the assets, its size in units and what pictures.json says of it.

    The body is drawn in units with (0, 0) at the top left corner of the picture proper; the bleed lies around it.
    """

    path: str
    size: tuple
    body: str
    bleed: int = 0
    slice: tuple | None = None
    defs: list = field(default_factory=list)
    # Pixels a unit in the file, where not the build's own.
    pixels_per_unit: float | None = None

    def svg(self):
        w, h = self.size
        b = self.bleed
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w + 2 * b}" height="{h + 2 * b}" '
                f'viewBox="{-b} {-b} {w + 2 * b} {h + 2 * b}"><defs>{"".join(self.defs)}</defs>{self.body}</svg>')

    def record(self):
        entry = {"size": list(self.size)}
        if self.bleed:
            entry["bleed"] = self.bleed
        if self.slice:
            entry["slice"] = list(self.slice)
        return entry


def mix(colour, other, amount):
    """A colour moved by amount (0 to 1) towards another."""
    a = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * amount):02X}" for x, y in zip(a, b))


def lighter(colour, amount):
    return mix(colour, "#FFFFFF", amount)


def darker(colour, amount):
    return mix(colour, "#000000", amount)


def grey(colour):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    level = round(0.3 * r + 0.59 * g + 0.11 * b)
    return f"#{level:02X}{level:02X}{level:02X}"


def vertical(gradient_id, top, bottom):
    return (f'<linearGradient id="{gradient_id}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def radial(gradient_id, inner, outer, cx=0.5, cy=0.5, r=0.75):
    return (f'<radialGradient id="{gradient_id}" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/></radialGradient>')


def shadow(filter_id, blur, dy, opacity):
    """A soft drop shadow. Built from blur, offset and merge, as rsvg-convert drops elements that use feDropShadow."""
    return (f'<filter id="{filter_id}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/><feOffset dy="{dy}" result="drop"/>'
            f'<feComponentTransfer in="drop" result="soft"><feFuncA type="linear" slope="{opacity}"/>'
            f'</feComponentTransfer><feMerge><feMergeNode in="soft"/><feMergeNode in="SourceGraphic"/></feMerge>'
            f'</filter>')


def rounded(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}" {extra}/>'


def hairline(w, h, r, opacity, inset=0.75):
    """The thin light edge that lifts a panel or a button off what lies behind it."""
    return rounded(inset, inset, w - 2 * inset, h - 2 * inset, max(r - inset, 0), "none",
                   f'stroke="#FFFFFF" stroke-opacity="{opacity}" stroke-width="{2 * inset}"')


def emoji(text, x, y, size):
    """A picture of an emoji from the installed colour font, in a square box. rsvg-convert draws such glyphs without
    their colours, so pango-view draws them, once, and the picture is put into the SVG."""
    cached = EMOJI_CACHE / ("-".join(f"{ord(c):x}" for c in text) + ".png")
    if not cached.exists():
        cached.parent.mkdir(parents=True, exist_ok=True)
        draft = cached.with_suffix(".draft.png")
        subprocess.run(["pango-view", "--no-display", "-q", "--pixels", f"--font=Noto Color Emoji {EMOJI_PIXELS * 4 // 5}",
                        "--background=transparent", "--margin=0", "-t", text, "-o", str(draft)], check=True)
        draft.replace(cached)
    data = base64.b64encode(cached.read_bytes()).decode()
    return (f'<image x="{x}" y="{y}" width="{size}" height="{size}" preserveAspectRatio="xMidYMid meet" '
            f'href="data:image/png;base64,{data}"/>')
