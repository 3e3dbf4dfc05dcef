"""The pictures that every screen shares: the backdrop, panels, buttons and the parts of the controls."""

from art.svg import Picture, darker, grey, hairline, lighter, mix, radial, rounded, shadow, vertical

SCREEN = (1136, 640)

BUTTON_SIZE = (120, 56)
BUTTON_CORNER = 16
BUTTON_SLICE = (24, 24, 24, 24)
BUTTON_BLEED = 8

PANEL_SIZE = (96, 96)
PANEL_CORNER = 20
PANEL_BLEED = 16


def backdrop(colors):
    # A smooth glow loses nothing at one pixel a unit, and every start decodes it: a quarter of the pixels.
    return Picture("ui/common/bj.jpg", SCREEN,
                   f'<rect width="{SCREEN[0]}" height="{SCREEN[1]}" fill="url(#glow)"/>',
                   defs=[radial("glow", colors["backdropInner"], colors["backdropOuter"], cy=0.4, r=0.8)],
                   pixels_per_unit=1)


def panel(colors):
    w, h = PANEL_SIZE
    return Picture("ui/common/panel.png", PANEL_SIZE,
                   f'<g filter="url(#soft)">{rounded(0, 0, w, h, PANEL_CORNER, "url(#fill)")}</g>'
                   + hairline(w, h, PANEL_CORNER, 0.12),
                   bleed=PANEL_BLEED, slice=(28, 28, 28, 28),
                   defs=[vertical("fill", colors["panelTop"], colors["panelBottom"]), shadow("soft", 8, 4, 0.5)])


def pill():
    """The dark bar that an amount sits on."""
    w, h = 64, 40
    return Picture("ui/common/pill.png", (w, h),
                   rounded(0, 0, w, h, h / 2, "#000000", 'fill-opacity="0.32"') + hairline(w, h, h / 2, 0.08),
                   slice=(20, 20, 20, 20))


def field(colors):
    """The well that a text field is typed in."""
    w, h = 96, 48
    return Picture("ui/common/field.png", (w, h),
                   rounded(0, 0, w, h, 12, darker(colors["panelBottom"], 0.35)) + hairline(w, h, 12, 0.16),
                   slice=(16, 16, 16, 16))


def button(name, colour, deep=None):
    """A button in its three looks; a colour with a deep partner (the gold) runs from one to the other."""
    top, bottom = (colour, deep) if deep else (lighter(colour, 0.12), darker(colour, 0.18))
    looks = {
        "": (top, bottom, 3, 0.45, 0.35),
        "_pressed": (darker(top, 0.14), darker(bottom, 0.14), 1, 0.3, 0.12),
        "_disabled": (mix(grey(top), "#2B3A4A", 0.55), mix(grey(bottom), "#2B3A4A", 0.55), 2, 0.25, 0.08),
    }
    w, h = BUTTON_SIZE
    pictures = []
    for suffix, (upper, lower, lift, depth, shine) in looks.items():
        body = (f'<g filter="url(#soft)">{rounded(0, 0, w, h, BUTTON_CORNER, "url(#fill)")}</g>'
                + hairline(w, h, BUTTON_CORNER, shine))
        pictures.append(Picture(f"ui/common/button_{name}{suffix}.png", BUTTON_SIZE, body, bleed=BUTTON_BLEED,
                                slice=BUTTON_SLICE, defs=[vertical("fill", upper, lower), shadow("soft", 3, lift, depth)]))
    return pictures


def check_box(colors):
    size = 44
    inner, corner = 30, 8
    at = (size - inner) / 2
    well = rounded(at, at, inner, inner, corner, darker(colors["panelBottom"], 0.35),
                   'stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="2"')
    tick = (rounded(at, at, inner, inner, corner, colors["green"])
            + f'<path d="M{at + 7} {at + 15.5} l6 6 l11 -12" fill="none" stroke="{colors["text"]}" '
              f'stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
    return [Picture("ui/common/check_off.png", (size, size), well),
            Picture("ui/common/check_on.png", (size, size), tick)]


def track(colors):
    """The groove of sliders and loading bars, the bar that fills it, and the knob that a slider is dragged by."""
    w, h = 96, 12
    knob = 36
    r = knob / 2
    return [
        Picture("ui/common/track.png", (w, h),
                rounded(0, 0, w, h, h / 2, "#000000", 'fill-opacity="0.4"') + hairline(w, h, h / 2, 0.1),
                slice=(8, 6, 8, 6)),
        Picture("ui/common/track_bar.png", (w, h), rounded(0, 0, w, h, h / 2, "url(#gold)"), slice=(8, 6, 8, 6),
                defs=[vertical("gold", colors["goldLight"], colors["goldDeep"])]),
        Picture("ui/common/knob.png", (knob, knob),
                f'<g filter="url(#soft)"><circle cx="{r}" cy="{r}" r="{r - 1}" fill="url(#face)"/></g>'
                f'<circle cx="{r}" cy="{r}" r="{r / 3}" fill="{colors["goldDeep"]}"/>',
                bleed=6, defs=[vertical("face", "#FFFFFF", colors["quietText"]), shadow("soft", 2, 2, 0.45)]),
    ]


def pictures(colors):
    # The settings and their pages are drawn over the window's own picture of the backdrop.
    result = [backdrop(colors), panel(colors), pill(), field(colors)]
    result += button("gold", colors["goldLight"], colors["goldDeep"])
    result += button("green", colors["green"])
    result += button("red", colors["red"])
    result += button("blue", colors["blue"])
    result += check_box(colors)
    result += track(colors)
    return result
