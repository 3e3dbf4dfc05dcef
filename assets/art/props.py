"""The thrown props: the player card's six buttons in their three looks, and the pieces that the props' part
animations move, drawn from the colour emoji font."""

from art.svg import Picture, emoji, hairline, radial, shadow

# The props in the order of the card's buttons, each with the emoji of its button.
BUTTONS = ("🍻", "💧", "🌹", "💣", "🐓", "👍")
BUTTON = 72
BUTTON_BLEED = 6

# The pieces of the part animations, by the name that their layouts use.
PIECES = {
    "cheers": "🍻", "sparkles": "✨", "drop": "💧", "rose": "🌹", "petal": "🌸", "bomb": "💣", "boom": "💥",
    "rooster": "🐓", "thumb": "👍", "star": "⭐",
}
PIECE = 96


def button(number, face, look, colors):
    """A round button that holds the prop's emoji: lit gold when pressed, grey and faint when it cannot be used."""
    r = BUTTON / 2
    ring = {"normal": ("#FFFFFF", 0.12, 1.5), "effect": (colors["goldLight"], 0.95, 3), "disable": ("#FFFFFF", 0.06, 1.5)}
    stroke, opacity, width = ring[look]
    inner = colors["panelTop"] if look != "effect" else "#2A4058"
    picture = emoji(face, 14, 12, BUTTON - 28)
    if look == "disable":
        picture = f'<g filter="url(#grey)" opacity="0.45">{picture}</g>'
    body = (f'<g filter="url(#soft)"><circle cx="{r}" cy="{r}" r="{r - 1}" fill="url(#disc)"/></g>'
            f'<circle cx="{r}" cy="{r}" r="{r - 1 - width / 2}" fill="none" stroke="{stroke}" '
            f'stroke-opacity="{opacity}" stroke-width="{width}"/>' + picture)
    defs = [radial("disc", inner, colors["panelBottom"], cy=0.35, r=0.7), shadow("soft", 4, 2, 0.45),
            '<filter id="grey"><feColorMatrix type="saturate" values="0"/></filter>']
    return Picture(f"ui/face/magic/magic_{look}_{number}.png", (BUTTON, BUTTON), body, bleed=BUTTON_BLEED, defs=defs)


def piece(name, face):
    return Picture(f"ui/face/magic/{name}.png", (PIECE, PIECE), emoji(face, 0, 0, PIECE))


def hand():
    """What flies to the receiver before the rooster crows there."""
    return Picture("ui/hand.png", (72, 72), emoji("✋", 0, 0, 72))


def pictures(colors):
    result = [button(n, face, look, colors) for n, face in enumerate(BUTTONS, 1)
              for look in ("normal", "effect", "disable")]
    result += [piece(name, face) for name, face in PIECES.items()]
    result.append(hand())
    return result
