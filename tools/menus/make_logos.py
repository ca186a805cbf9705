#!/usr/bin/env python3
"""Draws the title logos (assets/resources/Art/Menu/LogoEn.svg and LogoFr.svg): the name in
thick gold block letters with an ink rim, a dart flying through it and a ribbon underneath whose
words change with the language. The game's SVG loader draws no text, so every letter is a set of
strokes on a 4 x 6 grid, drawn three times: ink rim, gold face, a highlight down the left.

    tools/menus/make_logos.py
"""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets/resources/Art/Menu")
INK = "#1d1a2b"
GOLD = "#e9c46a"
GOLD_SHADE = "#c9982e"
HIGHLIGHT = "#fbe7a8"
RIBBON = "#e63946"
RIBBON_SHADE = "#b02a35"
WIDTH, HEIGHT = 900, 220

# Each letter: polylines of grid points (x 0..4, y 0..6 downwards), and its advance in cells.
LETTERS = {
    "A": ([[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.6), (4, 3.6)]], 4),
    "D": ([[(0, 0), (0, 6), (2.4, 6), (4, 4.2), (4, 1.8), (2.4, 0), (0, 0)]], 4),
    "E": ([[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]], 4),
    "F": ([[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]], 4),
    "G": ([[(4, 1), (3, 0), (1, 0), (0, 1.2), (0, 4.8), (1, 6), (3, 6), (4, 5), (4, 3.4), (2.4, 3.4)]], 4),
    "H": ([[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]], 4),
    "L": ([[(0, 0), (0, 6), (4, 6)]], 4),
    "N": ([[(0, 6), (0, 0), (4, 6), (4, 0)]], 4),
    "R": ([[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2.2), (3, 3.2), (0, 3.2)], [(2, 3.2), (4, 6)]], 4),
    "T": ([[(0, 0), (4, 0)], [(2, 0), (2, 6)]], 4),
    " ": ([], 2),
}
ACUTE = [[(1.6, -1.2), (2.8, -2.4)]]  # the accent of É, above the letter


def letter_strokes(ch):
    if ch == "É":
        strokes, advance = LETTERS["E"]
        return strokes + ACUTE, advance
    return LETTERS[ch]


def path_of(word, x0, y0, cell, gap):
    """One path (M/L commands) for all strokes of `word`, its top left at (x0, y0)."""
    parts, x = [], x0
    for ch in word:
        strokes, advance = letter_strokes(ch)
        for line in strokes:
            parts.append("M" + " L".join("%.1f %.1f" % (x + px * cell, y0 + py * cell) for px, py in line))
        x += (advance + gap) * cell
    return " ".join(parts), x - x0 - gap * cell


def word_width(word, cell, gap):
    return path_of(word, 0, 0, cell, gap)[1]


def lettering(word, centre_x, top, cell, gap, face, rim, rim_width, face_width, shade=None):
    width = word_width(word, cell, gap)
    d, _ = path_of(word, centre_x - width / 2, top, cell, gap)
    out = ['<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>'
           % (d, rim, rim_width)]
    if shade:  # the face's lower half in shade: the same strokes moved down a little
        d_low, _ = path_of(word, centre_x - width / 2, top + cell * 0.18, cell, gap)
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>'
                   % (d_low, shade, face_width))
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>'
               % (d, face, face_width))
    return out, width


def dart():
    """A dart crossing the name from the lower left, flights trailing."""
    return [
        '<g transform="translate(52 150) rotate(-24)">',
        f'<path d="M0 -14 L-34 -26 L-22 0 L-34 26 L0 14 Z" fill="{RIBBON}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
        f'<rect x="-4" y="-7" width="92" height="14" rx="5" fill="#8f9bb3" stroke="{INK}" stroke-width="5"/>',
        f'<path d="M86 -12 L124 0 L86 12 Z" fill="#d8dee9" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
        '<path d="M92 -5 L112 0" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>',
        f'<path d="M6 -7 L6 7" stroke="{GOLD}" stroke-width="4"/>',
        '</g>']


def ribbon(words, centre_x, y):
    cell, gap = 4.2, 1.6
    width = word_width(words, cell, gap)
    half = width / 2 + 34
    top, bottom = y, y + 44
    band = (f'<path d="M{centre_x - half} {top} L{centre_x + half} {top} L{centre_x + half - 8} {bottom} '
            f'L{centre_x - half + 8} {bottom} Z" fill="{RIBBON}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    tails = []
    for side in (-1, 1):
        x = centre_x + side * half
        tails.append(f'<path d="M{x} {top + 10} L{x + side * 40} {top + 10} L{x + side * 26} {top + 32} '
                     f'L{x + side * 40} {bottom + 10} L{x - side * 6} {bottom + 10} Z" fill="{RIBBON_SHADE}" '
                     f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    text, _ = lettering(words, centre_x, top + 9.5, cell, gap, "#ffffff", INK, 9, 4.5)
    return tails + [band] + text


def logo(subtitle, description):
    body = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">',
            f'  <!-- {description} (made by tools/menus/make_logos.py) -->']
    shadow, _ = lettering("DARTFALL", WIDTH / 2 + 6, 26, 19, 1.5, INK, INK, 34, 34)
    face, _ = lettering("DARTFALL", WIDTH / 2, 18, 19, 1.5, GOLD, INK, 34, 22, shade=GOLD_SHADE)
    gleam, _ = lettering("DARTFALL", WIDTH / 2 - 3, 15, 19, 1.5, HIGHLIGHT, HIGHLIGHT, 0, 5)
    body += ["  " + line for line in shadow + face + gleam[1:] + dart() + ribbon(subtitle, WIDTH / 2, 160)]
    body.append("</svg>")
    return "\n".join(body) + "\n"


if __name__ == "__main__":
    for name, subtitle, description in (("LogoEn", "THE LEGEND", "The title logo, English: DARTFALL, ribbon THE LEGEND"),
                                        ("LogoFr", "LA LÉGENDE", "The title logo, French: DARTFALL, ribbon LA LEGENDE")):
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(logo(subtitle, description))
