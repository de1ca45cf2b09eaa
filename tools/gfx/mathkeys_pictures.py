#!/usr/bin/env python3
"""Writes the SVG sources of the math keypad and of the typed-answer boxes into
assets/Resources/MathKeys/ (make_mathkeys_pictures.sh renders them to PNG).

  key_0 .. key_9        digit keys, 120 x 120 (1.2 world units at 100 pixels per unit)
  key_delete, key_equal the two keys a typed answer needs
  key_add, key_sub, key_mul, key_div   operator keys, for games that type whole exercises
  digit_0 .. digit_9    a typed digit, 80 x 110, drawn inside an answer box
  slot                  an answer box, 96 x 124
  caret                 the bar under the box typed next, 72 x 12
  panel                 the board under the twelve keys, 440 x 575
  panel_column          the board under the operator keys, 170 x 575
"""

import os
import sys

FONT = "Liberation Sans"
INK = "#1E1E3C"

# Fill, darker rim and the colour of the sign, per kind of key.
KINDS = {
    "digit": ("#4F86D6", "#2F5A9E", "#FFFFFF"),
    "delete": ("#F0A33A", "#B8741C", "#FFFFFF"),
    "equal": ("#45AE50", "#2C7D36", "#FFFFFF"),
    "operator": ("#9A6BD0", "#6B44A0", "#FFFFFF"),
}


def doc(width, height, body, what):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n  <!-- {what} (made by tools/gfx/mathkeys_pictures.py) -->\n'
            f'{body}</svg>\n')


def key(kind, sign):
    fill, rim, ink = KINDS[kind]
    body = (
        # A soft shadow under a rounded key with a lighter top half, as a button a child presses.
        f'  <rect x="8" y="12" width="104" height="104" rx="24" fill="#000000" opacity="0.18"/>\n'
        f'  <rect x="6" y="4" width="108" height="106" rx="24" fill="{rim}"/>\n'
        f'  <rect x="10" y="8" width="100" height="96" rx="20" fill="{fill}"/>\n'
        f'  <path d="M30 12 h60 a16 16 0 0 1 16 16 v10 q-46 10 -92 0 v-10 a16 16 0 0 1 16 -16 z" '
        f'fill="#FFFFFF" opacity="0.22"/>\n'
        f'{sign(ink)}')
    return body


def text_sign(text, size=72, dy=0):
    def draw(ink):
        return (f'  <text x="60" y="{82 + dy}" font-family="{FONT}" font-weight="bold" font-size="{size}" '
                f'text-anchor="middle" fill="{ink}">{text}</text>\n')
    return draw


def delete_sign(ink):
    # A left-pointing tag with a cross: "take the last digit back".
    return (f'  <path d="M22 56 L44 32 H94 a6 6 0 0 1 6 6 V74 a6 6 0 0 1 -6 6 H44 Z" fill="none" stroke="{ink}" '
            f'stroke-width="8" stroke-linejoin="round"/>\n'
            f'  <path d="M58 44 L82 68 M82 44 L58 68" stroke="{ink}" stroke-width="8" stroke-linecap="round"/>\n')


def bar_sign(bars, dots=False):
    def draw(ink):
        out = ""
        for y, horizontal in bars:
            if horizontal:
                out += f'  <rect x="32" y="{y - 5}" width="56" height="10" rx="5" fill="{ink}"/>\n'
            else:
                out += f'  <rect x="55" y="{y - 28}" width="10" height="56" rx="5" fill="{ink}"/>\n'
        if dots:
            out += f'  <circle cx="60" cy="36" r="7" fill="{ink}"/>\n  <circle cx="60" cy="76" r="7" fill="{ink}"/>\n'
        return out
    return draw


def times_sign(ink):
    return (f'  <path d="M38 34 L82 78 M82 34 L38 78" stroke="{ink}" stroke-width="10" stroke-linecap="round"/>\n')


def pictures():
    out = {}
    for d in range(10):
        out[f"key_{d}"] = (120, 120, key("digit", text_sign(str(d))), f"digit key {d}")
    out["key_delete"] = (120, 120, key("delete", delete_sign), "delete key")
    out["key_equal"] = (120, 120, key("equal", bar_sign([(46, True), (66, True)])), "equal key")
    out["key_add"] = (120, 120, key("operator", bar_sign([(56, True), (56, False)])), "plus key")
    out["key_sub"] = (120, 120, key("operator", bar_sign([(56, True)])), "minus key")
    out["key_mul"] = (120, 120, key("operator", times_sign), "times key")
    out["key_div"] = (120, 120, key("operator", bar_sign([(56, True)], dots=True)), "division key")
    for d in range(10):
        out[f"digit_{d}"] = (80, 110, (f'  <text x="40" y="88" font-family="{FONT}" font-weight="bold" font-size="88" '
                                       f'text-anchor="middle" fill="{INK}">{d}</text>\n'), f"typed digit {d}")
    out["slot"] = (96, 124, ('  <rect x="4" y="6" width="88" height="114" rx="16" fill="#000000" opacity="0.12"/>\n'
                             '  <rect x="3" y="3" width="88" height="114" rx="16" fill="#FFFDF4" stroke="#42618C" '
                             'stroke-width="5"/>\n'), "answer box")
    out["caret"] = (72, 12, '  <rect x="2" y="1" width="68" height="10" rx="5" fill="#F0A33A"/>\n', "typing caret")
    out["panel"] = (440, 575, ('  <rect x="6" y="10" width="428" height="561" rx="34" fill="#000000" opacity="0.15"/>\n'
                               '  <rect x="4" y="4" width="428" height="561" rx="34" fill="#FFF4D6" stroke="#C9A86A" '
                               'stroke-width="6"/>\n'), "keypad board")
    out["panel_column"] = (170, 575, ('  <rect x="6" y="10" width="158" height="561" rx="34" fill="#000000" opacity="0.15"/>\n'
                                      '  <rect x="4" y="4" width="158" height="561" rx="34" fill="#F3E6FF" stroke="#9A7CC0" '
                                      'stroke-width="6"/>\n'), "operator keys board")
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    folder = os.path.join(root, "assets", "Resources", "MathKeys")
    os.makedirs(folder, exist_ok=True)
    for name, (w, h, body, what) in pictures().items():
        path = os.path.join(folder, name + ".svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(doc(w, h, body, what))
        print(os.path.relpath(path, root))


if __name__ == "__main__":
    main()
