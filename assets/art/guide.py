"""The newcomer guide's four pages: the lobby, the best hand, the actions on a turn and the daily rewards. Each is
drawn for the guide's page, the window less its title bar; the words on them are the guide script's labels, laid over
the places left for them here."""

import math

from art import cards
from art.svg import Picture, darker, emoji, hairline, lighter, radial, rounded, shadow, vertical

PAGE = (1136, 568)
FOLDER = "ui/newerGuide"
CARD_W, CARD_H = cards.FACE_SIZE


def defs(colors):
    return [radial("bg", colors["backdropInner"], colors["backdropOuter"], cy=0.45, r=0.8),
            vertical("panel", colors["panelTop"], colors["panelBottom"]),
            radial("felt", colors["feltInner"], colors["feltOuter"], r=0.6),
            vertical("rail", colors["railTop"], colors["railBottom"]),
            vertical("gold", colors["goldLight"], colors["goldDeep"]),
            vertical("paper", "#FFFFFF", colors["cardFace"]),
            radial("glow", "#FFFFFF", "#FFFFFF"),
            shadow("soft", 6, 4, 0.45), shadow("lift", 2, 2, 0.4)]


def page(colors, number, body):
    w, h = PAGE
    backdrop = f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
    return Picture(f"{FOLDER}/guide{number}.jpg", PAGE, backdrop + body, defs=defs(colors))


def card(colors, kind, value, x, y, scale=1.0, turn=0, dim=False):
    """A card face with its centre at (x, y)."""
    ink = colors["cardRed"] if kind in (cards.DIAMONDS, cards.HEARTS) else colors["cardBlack"]
    index = cards.INDEXES.get(value, str(value))
    squeeze = ' letter-spacing="-2.5"' if value == 10 else ""
    shade = rounded(0, 0, CARD_W, CARD_H, cards.FACE_CORNER, "#080F18", 'fill-opacity="0.55"') if dim else ""
    return (f'<g transform="translate({x} {y}) rotate({turn}) scale({scale}) translate({-CARD_W / 2} {-CARD_H / 2})">'
            f'<g filter="url(#lift)">{rounded(0, 0, CARD_W, CARD_H, cards.FACE_CORNER, "url(#paper)")}</g>'
            f'<text x="7" y="34" font-family="Inter" font-weight="800" font-size="34"{squeeze} fill="{ink}">{index}</text>'
            + cards.suit(kind, 8, 40, 18, ink) + cards.suit(kind, 26, 48, 38, ink) + shade + '</g>')


def chip(x, y, r, colour):
    return (f'<g filter="url(#lift)"><circle cx="{x}" cy="{y}" r="{r}" fill="{colour}"/>'
            f'<circle cx="{x}" cy="{y}" r="{r * 0.84}" fill="none" stroke="#FFFFFF" stroke-width="{r * 0.2}" '
            f'stroke-dasharray="{r * 0.42} {r * 0.42}"/>'
            f'<circle cx="{x}" cy="{y}" r="{r * 0.56}" fill="{darker(colour, 0.12)}" stroke="#FFFFFF" '
            f'stroke-opacity="0.5" stroke-width="2"/></g>')


def coin(colors, x, y, r, opacity=1.0):
    """A gold coin with a star, as the daily reward shows them."""
    points = []
    for i in range(10):
        reach = r * (0.5 if i % 2 == 0 else 0.22)
        angle = math.radians(-90 + 36 * i)
        points.append(f"{x + reach * math.cos(angle):.1f},{y + reach * math.sin(angle):.1f}")
    star = " ".join(points)
    return (f'<g opacity="{opacity}"><circle cx="{x}" cy="{y}" r="{r}" fill="url(#gold)"/>'
            f'<circle cx="{x}" cy="{y}" r="{r * 0.78}" fill="none" stroke="{colors["goldDeep"]}" stroke-width="2"/>'
            f'<polygon points="{star}" fill="{darker(colors["goldDeep"], 0.15)}"/></g>')


def tile(x, y, w, h, top, bottom, gradient_id):
    """A raised card of the lobby's kind, in its own colour, with the quiet glow behind its picture."""
    return (f'<linearGradient id="{gradient_id}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>'
            f'<g filter="url(#soft)">{rounded(x, y, w, h, 20, f"url(#{gradient_id})")}</g>'
            f'<g transform="translate({x} {y})">{hairline(w, h, 20, 0.16)}</g>'
            f'<circle cx="{x + w / 2}" cy="{y + h * 0.4}" r="{w * 0.36}" fill="#FFFFFF" fill-opacity="0.08"/>')


def tap(x, y):
    """A finger on a point, with the ring of its touch."""
    return (f'<circle cx="{x}" cy="{y}" r="30" fill="#FFFFFF" fill-opacity="0.18"/>'
            f'<circle cx="{x}" cy="{y}" r="44" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="3"/>'
            + emoji("\U0001F446", x - 30, y - 8, 76))


# The places of the words on each page, in the page's units from its top left, for the guide script.
HALL_CAPTION_Y = 346
ACTION_BUTTONS_Y = 330
ACTION_BUTTON = (200, 64)
ACTION_XS = (236, 468, 700)


def lobby(colors):
    w, h, gap, top = 230, 272, 36, 104
    left = (PAGE[0] - 3 * w - 2 * gap) / 2
    xs = [left + i * (w + gap) for i in range(3)]
    green, blue, red = colors["green"], colors["blue"], colors["red"]
    body = tile(xs[0], top, w, h, lighter(green, 0.05), darker(green, 0.3), "hallGreen")
    body += tile(xs[1], top, w, h, blue, darker(blue, 0.35), "hallBlue")
    body += tile(xs[2], top, w, h, red, darker(red, 0.3), "hallRed")
    cx = [x + w / 2 for x in xs]
    art_y = top + h * 0.4
    body += card(colors, cards.SPADES, 1, cx[0] - 26, art_y, 1.25, -12)
    body += card(colors, cards.HEARTS, 1, cx[0] + 26, art_y + 6, 1.25, 9)
    for i, value in enumerate((12, 13, 1)):
        body += card(colors, cards.SPADES, value, cx[1] + (i - 1) * 44, art_y + abs(i - 1) * 8, 1.15, (i - 1) * 12)
    body += chip(cx[2] - 36, art_y + 22, 36, colors["cardBlack"]) + chip(cx[2] + 36, art_y + 22, 36, blue)
    body += chip(cx[2], art_y - 18, 40, colors["goldDeep"])
    body += tap(cx[0] + 78, art_y + 40)
    return page(colors, 1, body)


def best_hand(colors):
    cx, cy = PAGE[0] / 2, 258
    body = (f'<ellipse cx="{cx}" cy="{cy + 8}" rx="486" ry="202" fill="#000000" fill-opacity="0.35"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="476" ry="196" fill="url(#rail)"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="446" ry="170" fill="url(#felt)"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="420" ry="148" fill="none" stroke="#FFFFFF" stroke-opacity="0.1" '
            f'stroke-width="2"/>')
    step, board_y = 88, 232
    board = [(cards.HEARTS, 12, False), (cards.HEARTS, 11, False), (cards.HEARTS, 10, False),
             (cards.CLUBS, 4, True), (cards.SPADES, 9, True)]
    # The three shared cards that make the hand, picked out in gold.
    body += rounded(cx - 2 * step - 48, board_y - 66, 2 * step + 96, 132, 14, "none",
                    f'stroke="{colors["goldLight"]}" stroke-width="4" stroke-opacity="0.9"')
    for i, (kind, value, dim) in enumerate(board):
        body += card(colors, kind, value, cx + (i - 2) * step, board_y, 1.2, dim=dim)
    body += chip(cx - 26, 128, 20, colors["red"]) + chip(cx + 4, 122, 20, colors["goldDeep"])
    body += chip(cx + 32, 130, 20, colors["blue"])
    hole_y = 404
    body += (f'<ellipse cx="{cx}" cy="{hole_y + 6}" rx="112" ry="76" fill="{colors["goldLight"]}" '
             f'fill-opacity="0.16"/>')
    body += card(colors, cards.HEARTS, 1, cx - 34, hole_y, 1.35, -8) + card(colors, cards.HEARTS, 13, cx + 34,
                                                                             hole_y, 1.35, 8)
    body += (f'<path d="M{cx - 110} {hole_y - 58} Q{cx - 190} {board_y + 40} {cx - 2 * step - 54} {board_y + 40}" '
             f'fill="none" stroke="{colors["goldLight"]}" stroke-width="3" stroke-dasharray="8 8" '
             f'stroke-opacity="0.8"/>')
    return page(colors, 2, body)


def actions(colors):
    cx = PAGE[0] / 2
    seat_y = 170
    ring = 2 * math.pi * 68
    body = (f'<circle cx="{cx}" cy="{seat_y}" r="68" fill="none" stroke="#000000" stroke-opacity="0.35" '
            f'stroke-width="9"/>'
            f'<circle cx="{cx}" cy="{seat_y}" r="68" fill="none" stroke="{colors["green"]}" stroke-width="9" '
            f'stroke-linecap="round" stroke-dasharray="{ring * 0.68:.1f} {ring:.1f}" '
            f'transform="rotate(-90 {cx} {seat_y})"/>'
            f'<circle cx="{cx}" cy="{seat_y}" r="56" fill="url(#panel)"/>' + emoji("\U0001F60E", cx - 42, seat_y - 42, 84))
    body += card(colors, cards.SPADES, 1, cx + 118, seat_y + 10, 0.9, 8) + card(colors, cards.DIAMONDS, 1, cx + 150,
                                                                                seat_y + 14, 0.9, 16)
    body += chip(cx - 132, seat_y + 20, 22, colors["goldDeep"]) + chip(cx - 150, seat_y - 4, 22, colors["red"])
    bar_x, bar_w = ACTION_XS[0] - 36, ACTION_XS[2] + ACTION_BUTTON[0] + 36 - (ACTION_XS[0] - 36)
    body += f'<g filter="url(#soft)">{rounded(bar_x, ACTION_BUTTONS_Y - 28, bar_w, 120, 24, "url(#panel)")}</g>'
    body += f'<g transform="translate({bar_x} {ACTION_BUTTONS_Y - 28})">{hairline(bar_w, 120, 24, 0.12)}</g>'
    for x, colour, gradient_id in zip(ACTION_XS, (colors["red"], colors["green"], colors["blue"]),
                                      ("fold", "call", "raise")):
        bw, bh = ACTION_BUTTON
        body += (f'<linearGradient id="{gradient_id}" x1="0" y1="0" x2="0" y2="1">'
                 f'<stop offset="0" stop-color="{lighter(colour, 0.12)}"/>'
                 f'<stop offset="1" stop-color="{darker(colour, 0.18)}"/></linearGradient>'
                 f'<g filter="url(#lift)">{rounded(x, ACTION_BUTTONS_Y, bw, bh, 16, f"url(#{gradient_id})")}</g>'
                 f'<g transform="translate({x} {ACTION_BUTTONS_Y})">{hairline(bw, bh, 16, 0.25)}</g>')
    body += tap(ACTION_XS[1] + ACTION_BUTTON[0] - 22, ACTION_BUTTONS_Y + ACTION_BUTTON[1] - 4)
    return page(colors, 3, body)


def rewards(colors):
    w, h, gap, top = 230, 262, 36, 104
    left = (PAGE[0] - 3 * w - 2 * gap) / 2
    xs = [left + i * (w + gap) for i in range(3)]
    body = "".join(coin(colors, x, y, r, o) for x, y, r, o in
                   ((96, 150, 22, 0.5), (150, 300, 16, 0.35), (1040, 170, 24, 0.5), (990, 330, 14, 0.35),
                    (110, 420, 14, 0.3), (1030, 440, 18, 0.4)))
    for i, x in enumerate(xs):
        body += tile(x, top, w, h, colors["panelTop"], colors["panelBottom"], f"reward{i}")
    cx = [x + w / 2 for x in xs]
    art_y = top + h * 0.4
    body += coin(colors, cx[0] - 30, art_y + 34, 26) + coin(colors, cx[0] + 30, art_y + 38, 22)
    body += emoji("\U0001F381", cx[0] - 46, art_y - 70, 92)
    body += emoji("\U0001F4CB", cx[1] - 48, art_y - 58, 96) + emoji("\u2705", cx[1] + 14, art_y + 4, 52)
    body += emoji("\U0001F39F\ufe0f", cx[2] - 50, art_y - 54, 100) + emoji("\u2728", cx[2] + 22, art_y - 72, 48)
    body += f'<rect x="{xs[0]}" y="{top}" width="{w}" height="{h}" rx="20" fill="none" ' \
            f'stroke="{colors["goldLight"]}" stroke-width="3" stroke-opacity="0.85"/>'
    return page(colors, 4, body)


def pictures(colors):
    return [lobby(colors), best_hand(colors), actions(colors), rewards(colors)]
