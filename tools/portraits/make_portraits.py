#!/usr/bin/env python3
"""Draws the dialog portraits (assets/resources/Art/Portraits/*.svg): every hero in five moods
(Normal, Cry, Sad, Smile, Angry) and the speaking characters. Run from the repository root."""
import os

OUT = "assets/resources/Art/Portraits"
INK = "#1d1a2b"
FRAME = f'<rect x="6" y="6" width="188" height="188" rx="26" fill="#2b2740" stroke="{INK}" stroke-width="8"/>'

# Eyes, brows and mouth of each mood, drawn over the same face.
MOODS = {
    "Normal": (
        f'<ellipse cx="82" cy="106" rx="6" ry="8" fill="{INK}"/><ellipse cx="118" cy="106" rx="6" ry="8" fill="{INK}"/>'
        f'<path d="M86 132 q14 10 28 0" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'),
    "Smile": (
        f'<path d="M74 108 q8 -10 16 0 M110 108 q8 -10 16 0" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
        f'<path d="M80 126 q20 24 40 0z" fill="#8c2f3a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
        '<ellipse cx="70" cy="124" rx="8" ry="5" fill="#e88a8a" opacity="0.6"/><ellipse cx="130" cy="124" rx="8" ry="5" fill="#e88a8a" opacity="0.6"/>'),
    "Sad": (
        f'<path d="M72 94 l16 -6 M128 94 l-16 -6" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
        f'<ellipse cx="82" cy="108" rx="5" ry="6" fill="{INK}"/><ellipse cx="118" cy="108" rx="5" ry="6" fill="{INK}"/>'
        f'<path d="M86 138 q14 -10 28 0" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'),
    "Cry": (
        f'<path d="M72 94 l16 -6 M128 94 l-16 -6" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
        f'<path d="M74 108 q8 6 16 0 M110 108 q8 6 16 0" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
        f'<path d="M76 114 q-6 16 0 22 q6 -6 0 -22z M124 114 q-6 16 0 22 q6 -6 0 -22z" fill="#6cc4ff" stroke="{INK}" stroke-width="2"/>'
        f'<ellipse cx="100" cy="138" rx="10" ry="7" fill="#8c2f3a" stroke="{INK}" stroke-width="5"/>'),
    "Angry": (
        f'<path d="M70 92 l20 8 M130 92 l-20 8" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
        f'<ellipse cx="82" cy="108" rx="6" ry="6" fill="{INK}"/><ellipse cx="118" cy="108" rx="6" ry="6" fill="{INK}"/>'
        f'<path d="M84 136 l32 0" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
        '<path d="M140 70 l10 -4 m-6 10 l10 2" stroke="#e04a3a" stroke-width="4" stroke-linecap="round"/>'),
}

HAIR = f'<path d="M52 92 q0 -56 48 -56 q48 0 48 56 q-20 -26 -48 -22 q-28 -4 -48 22z" fill="{{}}" stroke="{INK}" stroke-width="6"/>'

HEROES = {
    1: ("the balanced hero: brown hair, teal scarf", "#2a9d8f", "#f2c9a0", "#4a2f1c", ""),
    2: ("the quick hero: red hair in a tail, violet scarf", "#7b4fc4", "#f5d2b0", "#b8452a",
        f'<path d="M150 60 q40 10 30 60 q-10 -30 -35 -40z" fill="#b8452a" stroke="{INK}" stroke-width="6"/>'),
    3: ("the strong hero: dark skin, black hair, orange scarf, a brow scar", "#e07b28", "#9a6642", "#1c1a1f",
        '<path d="M122 92 l10 14" stroke="#f0d0c0" stroke-width="4"/>'),
}


def svg(comment, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
            f"  <!-- {comment} -->\n  {FRAME}\n" + "".join(f"  {part}\n" for part in body) + "</svg>\n")


def write(name, text):
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def hero(number, mood):
    what, scarf, skin, hair, extra = HEROES[number]
    body = [f'<path d="M40 194 q0 -44 60 -44 q60 0 60 44z" fill="{scarf}" stroke="{INK}" stroke-width="6"/>',
            f'<ellipse cx="100" cy="104" rx="46" ry="52" fill="{skin}" stroke="{INK}" stroke-width="6"/>',
            HAIR.format(hair), MOODS[mood]]
    if extra:
        body.append(extra)
    label = "" if mood == "Normal" else f", {mood.lower()}"
    return svg(f"Dialog portrait of {what}{label}", body)


def warlord():
    return svg("Dialog portrait of the warlord: iron helm, ivory horns, one burning eye, red mantle", [
        f'<path d="M30 194 q0 -52 70 -52 q70 0 70 52z" fill="#8e1f2c" stroke="{INK}" stroke-width="6"/>',
        f'<path d="M56 70 q-36 -30 -40 -52 q20 8 50 34z M144 70 q36 -30 40 -52 q-20 8 -50 34z" fill="#e9e2c8" stroke="{INK}" stroke-width="5"/>',
        f'<path d="M52 150 q-6 -96 48 -100 q54 4 48 100z" fill="#55606e" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
        f'<rect x="64" y="96" width="72" height="16" rx="5" fill="{INK}"/>',
        '<circle cx="116" cy="104" r="6" fill="#ff5a36"/><circle cx="116" cy="104" r="11" fill="#ff5a36" opacity="0.35"/>',
        f'<path d="M70 128 l60 0 M76 140 l48 0" stroke="#7b8796" stroke-width="5" stroke-linecap="round"/>',
        f'<circle cx="100" cy="170" r="10" fill="#e8b33c" stroke="{INK}" stroke-width="4"/>'])


def champion():
    return svg("Dialog portrait of the warlord's champion: the warlord's horned iron, dented, one amber eye", [
        f'<path d="M30 194 q0 -52 70 -52 q70 0 70 52z" fill="#8e1f2c" stroke="{INK}" stroke-width="6"/>',
        f'<path d="M58 74 q-30 -24 -32 -46 q18 8 44 30z M142 74 q30 -24 32 -46 q-18 8 -44 30z" fill="#d9cfae" stroke="{INK}" stroke-width="5"/>',
        f'<path d="M52 150 q-6 -96 48 -100 q54 4 48 100z" fill="#6c7888" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
        f'<rect x="64" y="96" width="72" height="16" rx="5" fill="{INK}"/>',
        '<circle cx="84" cy="104" r="6" fill="#ffb830"/><circle cx="84" cy="104" r="11" fill="#ffb830" opacity="0.35"/>',
        f'<path d="M118 64 l10 22 l-6 4" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>',
        f'<path d="M70 128 l60 0 M76 140 l48 0" stroke="#8b96a4" stroke-width="5" stroke-linecap="round"/>',
        f'<rect x="88" y="160" width="24" height="20" rx="4" fill="#55606e" stroke="{INK}" stroke-width="4"/>'])


def main():
    for number in HEROES:
        for mood in MOODS:
            write(f"Hero{number}" + ("" if mood == "Normal" else mood), hero(number, mood))
    write("Warlord", warlord())
    write("Champion", champion())


if __name__ == "__main__":
    main()
