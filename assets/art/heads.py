"""The ten preset heads that players choose as their face: friendly faces from the colour emoji font, each on a disc
of its own colour, so that they tell apart at seat size. The ninth and tenth are the defaults of women and men."""

from art.svg import Picture, darker, emoji, lighter, radial

SIZE = 120
FACE = 92

# Face and disc colour, in the order of their numbers.
HEADS = (
    ("\U0001F920", "#E0A22E"),  # cowboy
    ("\U0001F60E", "#4A94E0"),  # sunglasses
    ("\U0001F973", "#9B6BD6"),  # party
    ("\U0001F98A", "#35BF83"),  # fox
    ("\U0001F43C", "#E2605A"),  # panda
    ("\U0001F42F", "#2FA8B5"),  # tiger
    ("\U0001F435", "#D9884A"),  # monkey
    ("\U0001F63A", "#6C7FE0"),  # cat
    ("\U0001F469", "#DE81B2"),  # woman
    ("\U0001F468", "#3E9A6A"),  # man
)


def head(number, face, colour):
    r = SIZE / 2
    at = (SIZE - FACE) / 2
    body = (f'<circle cx="{r}" cy="{r}" r="{r}" fill="url(#disc)"/>'
            f'<circle cx="{r}" cy="{r * 0.78}" r="{r * 0.62}" fill="#FFFFFF" fill-opacity="0.10"/>'
            + emoji(face, at, at + 4, FACE)
            + f'<circle cx="{r}" cy="{r}" r="{r - 1.5}" fill="none" stroke="#FFFFFF" stroke-opacity="0.22" '
              f'stroke-width="3"/>')
    return Picture(f"ui/userInfo/t{number}.png", (SIZE, SIZE), body,
                   defs=[radial("disc", lighter(colour, 0.18), darker(colour, 0.28), cy=0.35, r=0.7)])


def pictures(_colors):
    return [head(number, face, colour) for number, (face, colour) in enumerate(HEADS, 1)]
