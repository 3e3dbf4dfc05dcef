"""The badges of the profile and the mark of a chosen preset head: the jewel kinds, the month-card kinds, the sponsor
mark and the ring that lies over the chosen head."""

import math

from art.svg import Picture, darker, lighter, radial, vertical

BADGE = 40
# Jewel and month-card kinds 1 to 4 go from green to gold; kind 0, none, is a quiet outline.
TIERS = ("#35BF83", "#4A94E0", "#B07CE8", "#E0A22E")


def jewel(kind, colour):
    """A cut gem: a crown of facets over a point."""
    s = BADGE
    outline = (f'M{s * 0.2} {s * 0.38} L{s * 0.32} {s * 0.2} H{s * 0.68} L{s * 0.8} {s * 0.38} '
               f'L{s * 0.5} {s * 0.84} Z')
    if colour is None:
        body = f'<path d="{outline}" fill="none" stroke="#B9C6D3" stroke-opacity="0.5" stroke-width="2"/>'
        return Picture(f"ui/userInfo/jewel_{kind}.png", (s, s), body)
    body = (f'<path d="{outline}" fill="url(#gem)" stroke="{darker(colour, 0.35)}" stroke-width="1.5"/>'
            f'<path d="M{s * 0.2} {s * 0.38} H{s * 0.8} M{s * 0.38} {s * 0.2} L{s * 0.44} {s * 0.38} L{s * 0.5} '
            f'{s * 0.84} L{s * 0.56} {s * 0.38} L{s * 0.62} {s * 0.2}" fill="none" stroke="#FFFFFF" '
            f'stroke-opacity="0.45" stroke-width="1.2"/>')
    return Picture(f"ui/userInfo/jewel_{kind}.png", (s, s), body,
                   defs=[vertical("gem", lighter(colour, 0.35), darker(colour, 0.2))])


def month_card(kind, colour):
    """A crown on a round plate, one colour a kind."""
    s = BADGE
    r = s / 2
    crown = (f'M{s * 0.24} {s * 0.66} L{s * 0.2} {s * 0.34} L{s * 0.37} {s * 0.48} L{s * 0.5} {s * 0.26} '
             f'L{s * 0.63} {s * 0.48} L{s * 0.8} {s * 0.34} L{s * 0.76} {s * 0.66} Z')
    body = (f'<circle cx="{r}" cy="{r}" r="{r - 1}" fill="url(#plate)"/>'
            f'<path d="{crown}" fill="#FFF6DC" stroke="{darker(colour, 0.4)}" stroke-width="1.2" '
            f'stroke-linejoin="round"/>'
            f'<circle cx="{r}" cy="{r}" r="{r - 1.5}" fill="none" stroke="#FFFFFF" stroke-opacity="0.3"/>')
    return Picture(f"ui/userInfo/vip_{kind}.png", (s, s), body,
                   defs=[radial("plate", lighter(colour, 0.2), darker(colour, 0.3), cy=0.35)])


def sponsor(colors):
    """A gold star on a ribbon: this player is a sponsor."""
    s = BADGE
    star = " ".join(f"{s / 2 + (s * 0.4 if i % 2 == 0 else s * 0.18) * math.sin(i * math.pi / 5):.2f},"
                    f"{s / 2 - (s * 0.4 if i % 2 == 0 else s * 0.18) * math.cos(i * math.pi / 5):.2f}"
                    for i in range(10))
    body = (f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2 - 1}" fill="{colors["panelBottom"]}" '
            f'stroke="{colors["goldDeep"]}" stroke-width="2"/>'
            f'<polygon points="{star}" fill="url(#gold)"/>')
    return Picture("ui/userInfo/sponsor.png", (s, s), body,
                   defs=[vertical("gold", colors["goldLight"], colors["goldDeep"])])


def chosen_mark(colors):
    """The gold ring and tick over the chosen preset head, drawn at the head's size."""
    size = 120
    r = size / 2
    return Picture("ui/userInfo/a1.png", (size, size),
                   f'<circle cx="{r}" cy="{r}" r="{r - 3}" fill="none" stroke="url(#gold)" stroke-width="6"/>'
                   f'<circle cx="{size - 22}" cy="{size - 22}" r="17" fill="{colors["green"]}" stroke="#FFFFFF" '
                   f'stroke-width="3"/>'
                   f'<path d="M{size - 31} {size - 22} l6 6 l11 -12" fill="none" stroke="#FFFFFF" stroke-width="4" '
                   f'stroke-linecap="round" stroke-linejoin="round"/>',
                   defs=[vertical("gold", colors["goldLight"], colors["goldDeep"])])


def pictures(colors):
    result = [jewel(0, None), sponsor(colors), chosen_mark(colors)]
    for kind, colour in enumerate(TIERS, 1):
        result += [jewel(kind, colour), month_card(kind, colour)]
    return result
