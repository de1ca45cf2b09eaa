#!/usr/bin/env python3
"""Writes the SVG sources of the test screens' pictures into assets/Resources/Tests/UI/.

The three subjects have their own accent colour: Romanian blue, writing green, maths orange.
ROMANA and SCRIS share the Romanian look (lined paper), MATE has squared paper. Every picture is
drawn at the size the screens show it (the continue button at the size it grows from: it is
shown at 0.55), so nothing is stretched but the nine-slice frames, whose borders are noted here.

Usage: test_screen_pictures.py <repository root>   (prints the path of every SVG it wrote)
"""
import os
import sys

ACCENT = {"romana": "#2F6DB5", "scris": "#2E8B57", "mate": "#E8792B"}
DARK = {"romana": "#1F4C82", "scris": "#1D6640", "mate": "#B4561A"}
LIGHT = {"romana": "#E4EEFA", "scris": "#E3F3E8", "mate": "#FFEFDD"}
INK = "#1E1E3C"


def svg(width, height, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n  <!-- {comment} -->\n{body}</svg>\n')


def background(kind):
    """1280 x 720: the question screen's page, with a band on top for the set, the dots and the buttons."""
    parts = [f'  <rect width="1280" height="720" fill="{"#FFFFFF" if kind == "mate" else "#FFFBF0"}"/>']
    if kind == "mate":
        # squared paper, 32 px squares
        for x in range(0, 1281, 32):
            parts.append(f'  <line x1="{x}" y1="96" x2="{x}" y2="720" stroke="#D3DEEC" stroke-width="1.5"/>')
        for y in range(96, 721, 32):
            parts.append(f'  <line x1="0" y1="{y}" x2="1280" y2="{y}" stroke="#D3DEEC" stroke-width="1.5"/>')
    elif kind == "romana":
        # a reading book's lines and its margin
        for y in range(136, 721, 44):
            parts.append(f'  <line x1="0" y1="{y}" x2="1280" y2="{y}" stroke="#C9DAF0" stroke-width="2"/>')
        parts.append('  <line x1="64" y1="96" x2="64" y2="720" stroke="#F2B8B8" stroke-width="3"/>')
    else:
        # a writing notebook: pairs of lines for the small letters, slanted guides
        for y in range(140, 721, 60):
            parts.append(f'  <line x1="0" y1="{y}" x2="1280" y2="{y}" stroke="#BFE0CB" stroke-width="2"/>')
            parts.append(f'  <line x1="0" y1="{y + 20}" x2="1280" y2="{y + 20}" stroke="#D8EEDF" stroke-width="1.5"/>')
        for x in range(-400, 1281, 90):
            parts.append(f'  <line x1="{x}" y1="720" x2="{x + 200}" y2="96" stroke="#E6F3EA" stroke-width="1.5"/>')
        parts.append('  <line x1="64" y1="96" x2="64" y2="720" stroke="#F2B8B8" stroke-width="3"/>')
    parts.append(f'  <rect width="1280" height="96" fill="{LIGHT[kind]}"/>')
    parts.append(f'  <rect y="92" width="1280" height="6" fill="{ACCENT[kind]}" opacity="0.55"/>')
    return svg(1280, 720, "\n".join(parts) + "\n", f"Question screen page ({kind}); the band on top holds the set, the dots and the buttons.")


def card():
    body = ('  <rect x="4" y="8" width="112" height="108" rx="28" fill="#1F2A44" opacity="0.12"/>\n'
            '  <rect x="4" y="4" width="112" height="108" rx="28" fill="#FFFFFF"/>\n'
            '  <rect x="4" y="4" width="112" height="108" rx="28" fill="none" stroke="#D9DFEA" stroke-width="3"/>\n')
    return svg(120, 120, body, "The question's card: nine-slice, borders 40 px.")


def answer():
    body = ('  <rect x="3" y="9" width="114" height="88" rx="26" fill="#1F2A44" opacity="0.18"/>\n'
            '  <rect x="3" y="3" width="114" height="88" rx="26" fill="#FFFFFF"/>\n'
            '  <rect x="4.5" y="4.5" width="111" height="85" rx="25" fill="none" stroke="#8FA0BC" stroke-width="3"/>\n')
    return svg(120, 100, body, "A text answer: nine-slice, borders 36 px; the screen tints it green when it is the correct one.")


def frame():
    body = ('  <rect x="4" y="10" width="232" height="226" rx="30" fill="#1F2A44" opacity="0.18"/>\n'
            '  <rect x="4" y="4" width="232" height="226" rx="30" fill="#FFFFFF"/>\n'
            '  <rect x="6" y="6" width="228" height="222" rx="28" fill="none" stroke="#8FA0BC" stroke-width="4"/>\n')
    return svg(240, 240, body, "A picture answer's frame: nine-slice, borders 48 px; tinted green when correct.")


def dot():
    body = ('  <circle cx="24" cy="24" r="22" fill="#7A869A"/>\n'
            '  <circle cx="24" cy="24" r="18" fill="#FFFFFF"/>\n'
            '  <circle cx="18" cy="17" r="6" fill="#FFFFFF" opacity="0.6"/>\n')
    return svg(48, 48, body, "A progress dot; the screen tints it green or red.")


def round_button(size, color, dark, icon, comment):
    r = size / 2
    body = (f'  <circle cx="{r}" cy="{r + size * 0.03}" r="{r - 2}" fill="{dark}"/>\n'
            f'  <circle cx="{r}" cy="{r}" r="{r - 2}" fill="#FFFFFF"/>\n'
            f'  <circle cx="{r}" cy="{r}" r="{r - size * 0.07}" fill="{color}"/>\n'
            f'  <ellipse cx="{r}" cy="{size * 0.3}" rx="{size * 0.28}" ry="{size * 0.1}" fill="#FFFFFF" opacity="0.18"/>\n'
            f'{icon}')
    return svg(size, size, body, comment)


def icon_arrow(size):
    s = size / 360
    return (f'  <path transform="scale({s})" d="M128 96 L268 180 L128 264 Z" fill="#FFFFFF" '
            'stroke="#FFFFFF" stroke-width="26" stroke-linejoin="round"/>\n')


def icon_home(size):
    s = size / 180
    return (f'  <g transform="scale({s})" fill="#FFFFFF" stroke="#FFFFFF" stroke-linejoin="round">\n'
            '    <path d="M90 44 L142 90 L128 90 L128 136 L52 136 L52 90 L38 90 Z" stroke-width="10"/>\n'
            '  </g>\n')


def icon_reload(size, color):
    s = size / 180
    return (f'  <g transform="scale({s})">\n'
            '    <path d="M130 96 A40 40 0 1 1 112 60" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round"/>\n'
            '    <path d="M100 36 L136 52 L108 80 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>\n'
            '  </g>\n')


def icon_book(size):
    s = size / 152
    return (f'  <g transform="scale({s})" stroke="#FFFFFF" stroke-linejoin="round" stroke-linecap="round">\n'
            '    <path d="M36 50 Q56 42 76 52 L76 108 Q56 98 36 106 Z" fill="#FFFFFF" stroke-width="6"/>\n'
            '    <path d="M116 50 Q96 42 76 52 L76 108 Q96 98 116 106 Z" fill="#FFFFFF" stroke-width="6"/>\n'
            '    <path d="M46 62 L66 60 M46 74 L66 72 M46 86 L66 84 M86 60 L106 62 M86 72 L106 74 M86 84 L106 86" '
            'stroke="#9AB3D6" stroke-width="4" fill="none"/>\n'
            '  </g>\n')


def icon_speaker(size):
    s = size / 152
    return (f'  <g transform="scale({s})" stroke-linecap="round" stroke-linejoin="round">\n'
            '    <path d="M40 62 L58 62 L82 42 L82 110 L58 90 L40 90 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6"/>\n'
            '    <path d="M96 60 Q106 76 96 92" fill="none" stroke="#FFFFFF" stroke-width="8"/>\n'
            '    <path d="M106 48 Q124 76 106 104" fill="none" stroke="#FFFFFF" stroke-width="8"/>\n'
            '  </g>\n')


def panel(width, height, kind, comment, stars=True):
    body = (f'  <rect x="14" y="20" width="{width - 28}" height="{height - 28}" rx="44" fill="#1F2A44" opacity="0.22"/>\n'
            f'  <rect x="8" y="8" width="{width - 24}" height="{height - 28}" rx="44" fill="{ACCENT[kind]}"/>\n'
            f'  <rect x="20" y="20" width="{width - 48}" height="{height - 52}" rx="34" fill="#FFFCF2"/>\n'
            f'  <rect x="20" y="20" width="{width - 48}" height="70" rx="34" fill="{LIGHT[kind]}"/>\n'
            f'  <rect x="20" y="70" width="{width - 48}" height="20" fill="{LIGHT[kind]}"/>\n')
    # three stars on the band of a result
    for i, cx in enumerate((width / 2 - 70, width / 2, width / 2 + 70) if stars else ()):
        big = 1.25 if i == 1 else 1.0
        body += (f'  <path transform="translate({cx} {56 - (6 if i == 1 else 0)}) scale({big})" '
                 'd="M0 -22 L6.5 -8 L22 -6.8 L10.5 3.6 L13.6 19 L0 11.2 L-13.6 19 L-10.5 3.6 L-22 -6.8 L-6.5 -8 Z" '
                 'fill="#FFD23F" stroke="#E0A21A" stroke-width="3" stroke-linejoin="round"/>\n')
    return svg(width, height, body, comment)


def spark():
    body = ('  <defs><radialGradient id="g"><stop offset="0" stop-color="#FFFFFF"/>'
            '<stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>\n'
            '  <circle cx="16" cy="16" r="16" fill="url(#g)"/>\n')
    return svg(32, 32, body, "A firework spark; the effect tints it.")


def pictures():
    out = {}
    for kind in ACCENT:
        out[f"background_{kind}"] = background(kind)
        out[f"continue_{kind}"] = round_button(360, ACCENT[kind], DARK[kind], icon_arrow(360),
                                               f"Continue ({kind}): shown at 0.55 of this size.")
        out[f"button_home_{kind}"] = round_button(180, ACCENT[kind], DARK[kind], icon_home(180), f"Home ({kind}).")
        out[f"button_reload_{kind}"] = round_button(180, ACCENT[kind], DARK[kind], icon_reload(180, ACCENT[kind]),
                                                    f"Run the test again ({kind}).")
        out[f"finish_panel_{kind}"] = panel(900, 540, kind, f"The result's panel ({kind}).")
    out["exit_panel_ro"] = panel(880, 500, "romana", "Leave the test? (ROMANA and SCRIS)", stars=False)
    out["exit_panel_mate"] = panel(880, 500, "mate", "Leave the test? (MATE)", stars=False)
    out["card"] = card()
    out["answer"] = answer()
    out["answer_frame"] = frame()
    out["dot"] = dot()
    out["button_read"] = round_button(152, ACCENT["romana"], DARK["romana"], icon_book(152), "Opens the reading text again.")
    out["button_speaker"] = round_button(152, "#F2A51F", "#B87611", icon_speaker(152), "Reads the question aloud.")
    out["spark"] = spark()
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    folder = os.path.join(root, "assets", "Resources", "Tests", "UI")
    os.makedirs(folder, exist_ok=True)
    for name, text in sorted(pictures().items()):
        path = os.path.join(folder, name + ".svg")
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        print(os.path.relpath(path, root))


if __name__ == "__main__":
    main()
