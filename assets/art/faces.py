"""The 28 emoticons of the table chat, drawn from the colour emoji font: each emoticon's button picture, and the
small pictures that its animation moves around the face (tears, hearts, sparkles and the like)."""

from art.svg import Picture, emoji, shadow

# Emoticon 1 to 28, in the order of the chat panel's buttons and of their "05_chat_<n>" animations.
EMOTICONS = ("😀", "😂", "😍", "😎", "😭", "😡", "😱", "😴", "🤔", "😉", "😘", "🤑", "😜", "😇",
             "🤗", "🙄", "😏", "😤", "🥳", "🤯", "😅", "👍", "👏", "🙏", "💪", "🎉", "🔥", "💰")
# What the animations move around the faces, by the name of their picture.
ACCENTS = {"drop": "💧", "heart": "❤️", "sparkle": "✨", "zzz": "💤", "question": "❓", "anger": "💢",
           "puff": "💨", "confetti": "🎊", "boom": "💥", "coin": "🪙", "star": "⭐"}
# The chat panel's tabs: the emoticons, the ready-made messages, the seated players and what was said.
TABS = {"tab_face": "😀", "tab_msg": "💬", "tab_users": "👥", "tab_history": "🕘"}

# Shown at 0.3 on the chat panel's buttons and in its history, and at 0.5 over a seat, where the face bounces up to 0.6.
# Drawn for that largest showing at the build's two pixels a unit: 1.2 pixels a unit of its own, 240 pixels across
# (120 in the set for windows of one pixel a unit).
ICON_SIZE = 200
ICON_PIXELS_PER_UNIT = 1.2
ACCENT_SIZE = 48
TAB_ICON_SIZE = 34


def icon(number, face):
    inset = 10
    body = f'<g filter="url(#soft)">{emoji(face, inset, inset, ICON_SIZE - 2 * inset)}</g>'
    return Picture(f"ui/face/icoList/ico_{number}.png", (ICON_SIZE, ICON_SIZE), body,
                   defs=[shadow("soft", 4, 4, 0.35)], pixels_per_unit=ICON_PIXELS_PER_UNIT)


def mark(path, text, size):
    return Picture(path, (size, size), emoji(text, 0, 0, size))


def pictures(_colors):
    return ([icon(number, face) for number, face in enumerate(EMOTICONS, 1)]
            + [mark(f"ui/face/animationList/{name}.png", text, ACCENT_SIZE) for name, text in ACCENTS.items()]
            + [mark(f"ui/face/{name}.png", text, TAB_ICON_SIZE) for name, text in TABS.items()])
