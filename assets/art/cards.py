"""The 52 card faces and the card back. A face is found by its card byte: card_<suit>_<value>.png with the byte's high
and low four bits, suits 0 clubs, 1 diamonds, 2 hearts, 3 spades and values 1 (ace) to 13 (king)."""

from art.svg import Picture, darker, rounded, shadow, vertical

FACE_SIZE = (68, 96)
FACE_CORNER = 7
# The table scales the back by 0.38 to the size of a face.
BACK_SCALE = 0.38
BACK_SIZE = (180, 252)
FOLDER = "ui/tables/pokers"

CLUBS, DIAMONDS, HEARTS, SPADES = range(4)
INDEXES = {1: "A", 11: "J", 12: "Q", 13: "K"}

# Each suit drawn in a 100 x 100 box.
SUIT_PATHS = {
    CLUBS: '<circle cx="50" cy="28" r="21"/><circle cx="27" cy="58" r="21"/><circle cx="73" cy="58" r="21"/>'
           '<circle cx="50" cy="52" r="12"/><path d="M45 56 C45 78 40 89 30 97 L70 97 C60 89 55 78 55 56 Z"/>',
    DIAMONDS: '<path d="M50 2 Q68 30 88 50 Q68 70 50 98 Q32 70 12 50 Q32 30 50 2 Z"/>',
    HEARTS: '<path d="M50 92 C22 70 4 54 4 32 C4 15 16 5 30 5 C40 5 47 11 50 20 '
            'C53 11 60 5 70 5 C84 5 96 15 96 32 C96 54 78 70 50 92 Z"/>',
    SPADES: '<path d="M50 3 C22 30 4 44 4 62 C4 76 15 85 28 85 C37 85 44 80 47 73 C46 84 41 91 32 97 L68 97 '
            'C59 91 54 84 53 73 C56 80 63 85 72 85 C85 85 96 76 96 62 C96 44 78 30 50 3 Z"/>',
}


def suit(kind, x, y, size, colour):
    return f'<g transform="translate({x} {y}) scale({size / 100})" fill="{colour}">{SUIT_PATHS[kind]}</g>'


def face(colors, kind, value):
    w, h = FACE_SIZE
    ink = colors["cardRed"] if kind in (DIAMONDS, HEARTS) else colors["cardBlack"]
    index = INDEXES.get(value, str(value))
    # Ten is two figures, drawn a little narrower so that it fits the same corner.
    squeeze = ' letter-spacing="-2.5"' if value == 10 else ""
    body = (f'<g filter="url(#soft)">{rounded(0, 0, w, h, FACE_CORNER, "url(#paper)")}</g>'
            f'<text x="7" y="34" font-family="Inter" font-weight="800" font-size="34"{squeeze} fill="{ink}">{index}</text>'
            + suit(kind, 8, 40, 18, ink) + suit(kind, 26, 48, 38, ink))
    return Picture(f"{FOLDER}/card_{kind}_{value}.png", FACE_SIZE, body, bleed=4,
                   defs=[vertical("paper", "#FFFFFF", colors["cardFace"]), shadow("soft", 1.5, 1.5, 0.4)])


def back(colors):
    w, h = BACK_SIZE
    corner = FACE_CORNER / BACK_SCALE
    red = colors["cardRed"]
    lattice = ('<pattern id="lattice" width="24" height="24" patternUnits="userSpaceOnUse">'
               '<path d="M12 2 L22 12 L12 22 L2 12 Z" fill="#FFFFFF" fill-opacity="0.12"/></pattern>')
    body = (f'<g filter="url(#soft)">{rounded(0, 0, w, h, corner, "#FFFFFF")}</g>'
            + rounded(10, 10, w - 20, h - 20, corner - 8, "url(#red)")
            + rounded(10, 10, w - 20, h - 20, corner - 8, "url(#lattice)")
            + rounded(22, 22, w - 44, h - 44, corner - 14, "none",
                      'stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="4"')
            + f'<g transform="translate({w / 2 - 40} {h / 2 - 40}) scale(0.8)" fill="none" stroke="#FFFFFF" '
              f'stroke-width="9">{SUIT_PATHS[DIAMONDS]}</g>')
    return Picture(f"{FOLDER}/back.png", BACK_SIZE, body, bleed=10,
                   defs=[vertical("red", red, darker(red, 0.3)), lattice, shadow("soft", 4, 4, 0.4)])


def pictures(colors):
    return [face(colors, kind, value) for kind in range(4) for value in range(1, 14)] + [back(colors)]
