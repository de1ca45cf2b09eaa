"""Drawings for the grade-2 test pictures, as SVG fragments.

Every object is drawn in a 256 x 256 box (centre 128, 128, the ground near y = 234), so a recipe can
place, scale and repeat it. The look follows the loading screen's drawings: flat colours, a darker
outline of the same hue, a soft shadow underneath, round friendly shapes.
"""

import math

INK = "#2B2B2B"
SKIN, SKIN_DARK, SKIN_NECK = "#F8D1AE", "#F3C29B", "#EDB58E"


def place(svg, x=0.0, y=0.0, scale=1.0, rotate=0.0):
    parts = []
    if x or y:
        parts.append(f"translate({x:g} {y:g})")
    if rotate:
        parts.append(f"rotate({rotate:g} 128 128)" if scale == 1 else f"rotate({rotate:g})")
    if scale != 1:
        parts.append(f"scale({scale:g})")
    return f'<g transform="{" ".join(parts)}">{svg}</g>' if parts else svg


def shadow(cx=128, cy=234, rx=80, ry=11):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#000000" opacity="0.15"/>'


def star_path(cx, cy, r_out, r_in, points=5, turn=-90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / points)
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


# ---------------------------------------------------------------- fruit, nuts, food

APPLE_COLOURS = {"red": ("#E94F5B", "#B8323F"), "green": ("#9BD35A", "#5E9B2C"), "yellow": ("#FFD23F", "#D9A400")}


def apple(color="red", leaf=True, shade=True):
    fill, line = APPLE_COLOURS[color]
    s = shadow(rx=70) if shade else ""
    s += (f'<path d="M128 84 C100 64 50 72 50 126 C50 182 92 226 116 224 C123 223 126 218 128 218 '
          f'C130 218 133 223 140 224 C164 226 206 182 206 126 C206 72 156 64 128 84 Z" fill="{fill}" '
          f'stroke="{line}" stroke-width="6" stroke-linejoin="round"/>')
    s += '<ellipse cx="86" cy="116" rx="11" ry="24" fill="#FFFFFF" opacity="0.45" transform="rotate(18 86 116)"/>'
    s += '<path d="M128 86 C126 70 130 56 138 44" stroke="#6B4A2E" stroke-width="9" fill="none" stroke-linecap="round"/>'
    if leaf:
        s += ('<path d="M136 62 C150 40 180 40 190 50 C176 68 152 72 136 62 Z" fill="#48AE55" stroke="#2F8A3C" '
              'stroke-width="4" stroke-linejoin="round"/>')
    return s


def cherries():
    s = shadow(rx=70)
    s += ('<path d="M92 168 C98 120 120 80 150 48 M168 172 C164 124 160 84 150 48" stroke="#4E7A2E" '
          'stroke-width="7" fill="none" stroke-linecap="round"/>')
    s += ('<path d="M150 48 C170 30 200 34 212 48 C194 62 168 62 150 48 Z" fill="#48AE55" stroke="#2F8A3C" '
          'stroke-width="4"/>')
    for cx, cy in ((88, 190), (170, 194)):
        s += f'<circle cx="{cx}" cy="{cy}" r="36" fill="#D7263D" stroke="#9E1B2C" stroke-width="6"/>'
        s += f'<ellipse cx="{cx - 14}" cy="{cy - 12}" rx="7" ry="11" fill="#FFFFFF" opacity="0.5"/>'
    return s


def strawberry(x=0, y=0, scale=1.0):
    s = ('<path d="M128 78 C176 70 204 104 196 142 C188 184 150 222 128 228 C106 222 68 184 60 142 '
         'C52 104 80 70 128 78 Z" fill="#E8384F" stroke="#A81F33" stroke-width="6" stroke-linejoin="round"/>')
    for sx, sy in ((100, 112), (128, 104), (156, 112), (88, 144), (116, 140), (142, 140), (168, 144),
                   (104, 172), (130, 172), (154, 172), (118, 200), (140, 200)):
        s += f'<ellipse cx="{sx}" cy="{sy}" rx="3.5" ry="5" fill="#FFE27A"/>'
    s += ('<path d="M128 84 L100 64 L116 86 L82 82 L112 96 L128 88 L144 96 L174 82 L140 86 L156 64 Z" '
          'fill="#48AE55" stroke="#2F8A3C" stroke-width="4" stroke-linejoin="round"/>')
    s += '<path d="M128 84 L128 56" stroke="#2F8A3C" stroke-width="6" stroke-linecap="round"/>'
    return place(s, x, y, scale)


def strawberries():
    return shadow(rx=84) + strawberry(-24, 40, 0.72) + strawberry(88, 44, 0.66) + strawberry(30, 10, 0.8)


def plum(x=0, y=0, scale=1.0):
    s = ('<ellipse cx="128" cy="140" rx="62" ry="74" fill="#6C4AB6" stroke="#432C7A" stroke-width="6"/>'
         '<path d="M128 72 C118 110 118 170 128 210" stroke="#432C7A" stroke-width="4" fill="none" opacity="0.6"/>'
         '<ellipse cx="100" cy="112" rx="10" ry="20" fill="#FFFFFF" opacity="0.4"/>'
         '<path d="M128 70 C128 56 134 46 142 40" stroke="#6B4A2E" stroke-width="7" fill="none" stroke-linecap="round"/>')
    return place(s, x, y, scale)


def plums():
    return shadow(rx=84) + plum(-30, 36, 0.72) + plum(84, 36, 0.72) + plum(26, 14, 0.8)


def apples():
    return shadow(rx=90) + place(apple(shade=False), -28, 44, 0.7) + place(apple("yellow", shade=False), 104, 44, 0.7) \
        + place(apple(shade=False), 38, 20, 0.78)


def chestnut(x=0, y=0, scale=1.0, shade=True):
    s = shadow(rx=72) if shade else ""
    s += ('<path d="M128 62 C180 62 212 110 206 158 C200 204 162 226 128 226 C94 226 56 204 50 158 '
          'C44 110 76 62 128 62 Z" fill="#8C4A2A" stroke="#5E2F18" stroke-width="6"/>'
          '<path d="M62 174 C84 198 172 198 194 174 C190 206 160 226 128 226 C96 226 66 206 62 174 Z" '
          'fill="#D9B48A" stroke="#5E2F18" stroke-width="5" stroke-linejoin="round"/>'
          '<ellipse cx="98" cy="110" rx="14" ry="26" fill="#FFFFFF" opacity="0.35" transform="rotate(20 98 110)"/>'
          '<path d="M128 62 L128 48" stroke="#5E2F18" stroke-width="7" stroke-linecap="round"/>')
    return place(s, x, y, scale)


def acorn():
    s = shadow(rx=56)
    s += ('<path d="M80 120 C80 190 104 226 128 230 C152 226 176 190 176 120 Z" fill="#C98B4A" '
          'stroke="#8C5A2C" stroke-width="6" stroke-linejoin="round"/>'
          '<ellipse cx="108" cy="160" rx="8" ry="20" fill="#FFFFFF" opacity="0.35"/>'
          '<path d="M66 124 C66 80 96 62 128 62 C160 62 190 80 190 124 C160 136 96 136 66 124 Z" '
          'fill="#8C6A3C" stroke="#5E4422" stroke-width="6" stroke-linejoin="round"/>'
          '<path d="M82 96 L120 128 M104 76 L150 130 M136 66 L176 112 M176 90 L140 128 M150 70 L104 126 '
          'M118 66 L80 114" stroke="#5E4422" stroke-width="3" opacity="0.7"/>'
          '<path d="M128 62 C128 50 134 40 144 34" stroke="#5E4422" stroke-width="7" fill="none" stroke-linecap="round"/>')
    return s


def walnut():
    s = shadow(rx=72)
    s += ('<ellipse cx="128" cy="140" rx="78" ry="84" fill="#D6A86C" stroke="#9C6D36" stroke-width="6"/>'
          '<path d="M128 56 C118 100 138 180 128 224" stroke="#9C6D36" stroke-width="6" fill="none"/>'
          '<path d="M78 100 C96 112 92 134 74 146 M88 182 C104 168 110 188 100 204 M178 96 C160 110 166 130 184 140 '
          'M172 180 C156 172 152 192 160 206 M96 72 C108 84 110 96 104 108 M156 70 C148 84 148 96 156 108" '
          'stroke="#B8864A" stroke-width="5" fill="none" stroke-linecap="round"/>')
    return s


def watermelon():
    s = shadow(rx=100)
    s += '<ellipse cx="128" cy="140" rx="110" ry="82" fill="#3E9E4A" stroke="#236B2F" stroke-width="6"/>'
    for dx in (-70, -35, 0, 35, 70):
        s += (f'<path d="M{128 + dx} 60 C{128 + dx * 1.35} 110 {128 + dx * 1.35} 170 {128 + dx} 220" '
              'stroke="#236B2F" stroke-width="10" fill="none" stroke-linecap="round"/>')
    s += '<ellipse cx="86" cy="102" rx="24" ry="10" fill="#FFFFFF" opacity="0.3" transform="rotate(-20 86 102)"/>'
    s += '<path d="M128 58 C126 48 132 40 140 36" stroke="#6B4A2E" stroke-width="6" fill="none" stroke-linecap="round"/>'
    return s


def egg(x=0, y=0, scale=1.0, shade=True):
    s = shadow(rx=56) if shade else ""
    s += ('<path d="M128 48 C170 48 196 126 196 162 C196 204 166 230 128 230 C90 230 60 204 60 162 '
          'C60 126 86 48 128 48 Z" fill="#FBE3C0" stroke="#B8864A" stroke-width="6"/>'
          '<ellipse cx="100" cy="120" rx="10" ry="24" fill="#FFFFFF" opacity="0.8" transform="rotate(15 100 120)"/>')
    return place(s, x, y, scale)


def pie():
    s = shadow(rx=96)
    s += ('<path d="M28 150 L228 150 L212 200 Q128 218 44 200 Z" fill="#E8A85C" stroke="#B8762E" stroke-width="6" '
          'stroke-linejoin="round"/><ellipse cx="128" cy="150" rx="100" ry="34" fill="#F6C77E" stroke="#B8762E" '
          'stroke-width="6"/>')
    for i in range(5):
        x = 60 + i * 34
        s += f'<path d="M{x} 128 L{x + 20} 172" stroke="#B8762E" stroke-width="7" stroke-linecap="round"/>'
    return s


# ---------------------------------------------------------------- school things

def book(cover="#2E86DE", line="#1B5FA8"):
    s = shadow(rx=82)
    s += (f'<rect x="58" y="54" width="140" height="172" rx="10" fill="{cover}" stroke="{line}" stroke-width="6"/>'
          f'<rect x="58" y="54" width="22" height="172" rx="6" fill="{line}"/>'
          '<rect x="100" y="86" width="78" height="44" rx="8" fill="#FFFFFF"/>'
          f'<rect x="110" y="100" width="58" height="6" rx="3" fill="{line}"/>'
          f'<rect x="110" y="112" width="40" height="6" rx="3" fill="{line}"/>'
          f'<path d="{star_path(140, 172, 26, 11)}" fill="#FFD23F" stroke="#F29E1F" stroke-width="4" stroke-linejoin="round"/>')
    return s


BACKPACK_COLOURS = {"blue": ("#4FA3F7", "#2B7BCB"), "red": ("#E0533C", "#B23A28"), "green": ("#48AE55", "#2F8A3C"),
                    "yellow": ("#FFD23F", "#D9A400")}


def backpack(color="blue"):
    fill, line = BACKPACK_COLOURS[color]
    s = shadow(rx=82)
    s += (f'<path d="M104 58 C104 36 152 36 152 58" stroke="{line}" stroke-width="10" fill="none" stroke-linecap="round"/>'
          f'<rect x="58" y="54" width="140" height="176" rx="34" fill="{fill}" stroke="{line}" stroke-width="6"/>'
          f'<path d="M58 112 C58 80 198 80 198 112 L198 122 C160 134 96 134 58 122 Z" fill="{line}" opacity="0.35"/>'
          f'<rect x="82" y="148" width="92" height="62" rx="16" fill="#FFFFFF" opacity="0.35" stroke="{line}" stroke-width="5"/>'
          f'<rect x="112" y="118" width="32" height="18" rx="6" fill="#FFD23F" stroke="#D9A400" stroke-width="4"/>'
          f'<path d="M96 166 L160 166" stroke="{line}" stroke-width="5" stroke-linecap="round"/>')
    return s


PENCIL_COLOURS = {"red": ("#E0533C", "#B23A28"), "blue": ("#4FA3F7", "#2B7BCB"), "yellow": ("#FFD23F", "#D9A400"),
                  "green": ("#48AE55", "#2F8A3C")}


def pencil_h(length=200, color="yellow", x=0, y=0):
    """A pencil lying along the x axis from x (tip) to x + length, 28 high, centred on y."""
    fill, line = PENCIL_COLOURS[color]
    body0, body1 = x + 40, x + length - 22
    return (f'<path d="M{x} {y} L{body0} {y - 14} L{body0} {y + 14} Z" fill="#F6D6B0" stroke="#B8864A" '
            f'stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M{x} {y} L{x + 14} {y - 5} L{x + 14} {y + 5} Z" fill="{INK if color == "yellow" else fill}"/>'
            f'<rect x="{body0}" y="{y - 14}" width="{body1 - body0}" height="28" fill="{fill}" stroke="{line}" stroke-width="3"/>'
            f'<rect x="{body0}" y="{y - 5}" width="{body1 - body0}" height="8" fill="#FFFFFF" opacity="0.35"/>'
            f'<rect x="{body1}" y="{y - 14}" width="10" height="28" fill="#B0B7C3" stroke="#8A93A3" stroke-width="3"/>'
            f'<rect x="{body1 + 10}" y="{y - 14}" width="12" height="28" rx="5" fill="#FF8FA3" stroke="#D9657A" stroke-width="3"/>')


def pencil(color="red"):
    return shadow(rx=90) + f'<g transform="rotate(-35 128 128)">{pencil_h(220, color, 18, 128)}</g>'


def eraser(x=0, y=0):
    return (f'<g transform="translate({x} {y}) rotate(-12 40 22)">'
            '<rect x="0" y="0" width="84" height="46" rx="10" fill="#FF9EB1" stroke="#D9657A" stroke-width="5"/>'
            '<rect x="44" y="0" width="40" height="46" rx="8" fill="#4FA3F7" stroke="#2B7BCB" stroke-width="5"/></g>')


def ruler_small(x=0, y=0, length=190):
    s = f'<g transform="translate({x} {y})"><rect x="0" y="0" width="{length}" height="34" rx="5" fill="#FFE27A" stroke="#D9A400" stroke-width="4"/>'
    for i in range(12):
        h = 14 if i % 5 == 0 else 8
        s += f'<line x1="{12 + i * 15}" y1="2" x2="{12 + i * 15}" y2="{2 + h}" stroke="#8C6A00" stroke-width="3"/>'
    return s + "</g>"


def supplies(first="eraser", pencil_color="red"):
    """Two school things side by side: an eraser or a ruler, and a pencil."""
    s = shadow(rx=96)
    if first == "eraser":
        s += eraser(34, 150)
    else:
        s += ruler_small(30, 168, 196)
    s += f'<g transform="rotate(-20 128 100)">{pencil_h(180, pencil_color, 40, 92)}</g>'
    return s


def ball(colors=("#E0533C", "#FFD23F", "#4FA3F7")):
    a, b, c = colors
    s = shadow(rx=70)
    s += ('<clipPath id="ballclip"><circle cx="128" cy="136" r="84"/></clipPath>'
          f'<circle cx="128" cy="136" r="84" fill="#FFFFFF"/>'
          f'<g clip-path="url(#ballclip)"><path d="M128 136 L40 60 L20 160 Z" fill="{a}"/>'
          f'<path d="M128 136 L130 30 L230 70 Z" fill="{b}"/><path d="M128 136 L230 190 L120 250 Z" fill="{c}"/>'
          f'<path d="M128 136 L20 200 L60 250 Z" fill="{b}"/></g>'
          '<circle cx="128" cy="136" r="84" fill="none" stroke="#3D5A80" stroke-width="6"/>'
          '<circle cx="128" cy="136" r="14" fill="#FFFFFF" stroke="#3D5A80" stroke-width="4"/>'
          '<ellipse cx="92" cy="96" rx="18" ry="10" fill="#FFFFFF" opacity="0.6" transform="rotate(-35 92 96)"/>')
    return s


def hat(color="red"):
    fill, line = {"red": ("#E0533C", "#B23A28"), "blue": ("#4FA3F7", "#2B7BCB")}[color]
    s = shadow(rx=86)
    s += (f'<path d="M50 176 C46 96 86 60 128 60 C170 60 210 96 206 176 Z" fill="{fill}" stroke="{line}" '
          'stroke-width="6" stroke-linejoin="round"/>')
    for dx in (-52, -26, 0, 26, 52):
        s += f'<path d="M{128 + dx} {78 + abs(dx) * 0.5} L{128 + dx * 1.08} 170" stroke="{line}" stroke-width="4" opacity="0.45"/>'
    s += ('<rect x="40" y="166" width="176" height="44" rx="18" fill="#FFFFFF" stroke="#C9CED6" stroke-width="5"/>'
          '<circle cx="128" cy="52" r="26" fill="#FFFFFF" stroke="#C9CED6" stroke-width="5"/>')
    return s


def bouquet():
    s = shadow(rx=60)
    s += ('<path d="M118 150 L100 60 M128 150 L128 52 M138 150 L160 64" stroke="#3E9E4A" stroke-width="6" '
          'stroke-linecap="round"/>')
    s += flower_head(96, 66, 28, "#FF6F91") + flower_head(160, 70, 26, "#A78BFA") + flower_head(128, 52, 30, "#FFFFFF")
    s += ('<path d="M72 126 L184 126 L140 228 L116 228 Z" fill="#FFE27A" stroke="#D9A400" stroke-width="6" '
          'stroke-linejoin="round"/><path d="M102 172 C114 186 142 186 154 172" stroke="#E0533C" stroke-width="10" '
          'fill="none" stroke-linecap="round"/>')
    return s


# ---------------------------------------------------------------- flowers and plants

def flower_head(cx, cy, r, petal, centre="#FFD23F"):
    s = ""
    for i in range(6):
        a = math.radians(i * 60)
        s += f'<circle cx="{cx + r * 0.62 * math.cos(a):.1f}" cy="{cy + r * 0.62 * math.sin(a):.1f}" r="{r * 0.5:.1f}" fill="{petal}" stroke="#00000022" stroke-width="2"/>'
    return s + f'<circle cx="{cx}" cy="{cy}" r="{r * 0.42:.1f}" fill="{centre}" stroke="#F29E1F" stroke-width="3"/>'


def leaf_shape(x, y, angle, size=1.0, fill="#48AE55", line="#2F8A3C"):
    return (f'<path transform="translate({x} {y}) rotate({angle}) scale({size})" d="M0 0 C14 -22 46 -24 62 -8 '
            f'C44 10 18 12 0 0 Z" fill="{fill}" stroke="{line}" stroke-width="4" stroke-linejoin="round"/>')


def flower(petal="#FF6F91"):
    s = shadow(rx=60)
    s += '<path d="M128 226 C124 190 134 150 128 110" stroke="#3E9E4A" stroke-width="9" fill="none" stroke-linecap="round"/>'
    s += leaf_shape(128, 196, -30, 1.0) + leaf_shape(128, 176, 210, 0.9)
    s += flower_head(128, 86, 62, petal)
    return s


def daisy():
    s = shadow(rx=60)
    s += '<path d="M128 226 C124 190 134 150 128 110" stroke="#3E9E4A" stroke-width="9" fill="none" stroke-linecap="round"/>'
    s += leaf_shape(128, 196, -30, 1.0) + leaf_shape(128, 180, 210, 0.9)
    for i in range(14):
        a = i * 360 / 14
        s += (f'<ellipse cx="128" cy="50" rx="11" ry="30" fill="#FFFFFF" stroke="#C9CED6" stroke-width="3" '
              f'transform="rotate({a:.1f} 128 86)"/>')
    return s + '<circle cx="128" cy="86" r="22" fill="#FFD23F" stroke="#F29E1F" stroke-width="4"/>'


def tulip():
    s = shadow(rx=60)
    s += '<path d="M128 226 C126 190 130 150 128 120" stroke="#3E9E4A" stroke-width="9" fill="none" stroke-linecap="round"/>'
    s += ('<path d="M128 224 C100 200 90 170 96 140 C114 160 124 190 128 224 Z" fill="#48AE55" stroke="#2F8A3C" stroke-width="4"/>'
          '<path d="M130 224 C158 200 168 170 162 140 C144 160 134 190 130 224 Z" fill="#48AE55" stroke="#2F8A3C" stroke-width="4"/>')
    s += ('<path d="M86 60 L106 78 L128 50 L150 78 L170 60 C176 104 160 130 128 130 C96 130 80 104 86 60 Z" '
          'fill="#E0533C" stroke="#B23A28" stroke-width="6" stroke-linejoin="round"/>'
          '<path d="M106 78 C108 100 114 116 128 128 M150 78 C148 100 142 116 128 128" stroke="#B23A28" stroke-width="4" fill="none"/>')
    return s


def sunflower():
    s = shadow(rx=60)
    s += '<path d="M128 226 C124 190 134 150 128 120" stroke="#3E9E4A" stroke-width="10" fill="none" stroke-linecap="round"/>'
    s += leaf_shape(128, 200, -25, 1.1) + leaf_shape(128, 176, 205, 1.0)
    for i in range(16):
        s += (f'<ellipse cx="128" cy="32" rx="13" ry="26" fill="#FFC93C" stroke="#F29E1F" stroke-width="3" '
              f'transform="rotate({i * 22.5} 128 84)"/>')
    s += '<circle cx="128" cy="84" r="34" fill="#8C5A3C" stroke="#5E3A22" stroke-width="5"/>'
    for dx, dy in ((-12, -10), (8, -16), (16, 4), (-2, 8), (-16, 12), (6, 22), (20, -6)):
        s += f'<circle cx="{128 + dx}" cy="{84 + dy}" r="3.5" fill="#5E3A22"/>'
    return s


def snowdrop(x=0, y=0, scale=1.0, shade=True):
    s = shadow(rx=56) if shade else ""
    s += ('<path d="M128 226 C126 170 130 110 150 74 C160 60 170 62 176 72" stroke="#3E9E4A" stroke-width="8" '
          'fill="none" stroke-linecap="round"/>'
          '<path d="M120 226 C100 190 96 150 104 110 C118 146 126 190 124 226 Z" fill="#48AE55" stroke="#2F8A3C" stroke-width="4"/>'
          '<path d="M134 226 C150 196 158 170 156 140 C142 166 134 196 132 226 Z" fill="#48AE55" stroke="#2F8A3C" stroke-width="4"/>'
          '<ellipse cx="177" cy="80" rx="7" ry="6" fill="#7BC96F"/>'
          '<path d="M177 84 C150 96 148 140 166 160 C172 144 176 120 177 84 Z" fill="#FFFFFF" stroke="#B8C4CE" stroke-width="4"/>'
          '<path d="M177 84 C204 96 206 140 188 160 C182 144 178 120 177 84 Z" fill="#FFFFFF" stroke="#B8C4CE" stroke-width="4"/>'
          '<path d="M177 86 C168 110 168 140 177 166 C186 140 186 110 177 86 Z" fill="#F4F8FB" stroke="#B8C4CE" stroke-width="4"/>'
          '<path d="M172 160 C174 156 180 156 182 160" stroke="#7BC96F" stroke-width="4" fill="none"/>')
    return place(s, x, y, scale)


def leaf(color="green"):
    fill, line = {"green": ("#48AE55", "#2F8A3C"), "autumn": ("#F29E1F", "#B8641A")}[color]
    s = shadow(rx=64)
    s += (f'<path d="M128 222 L128 196 C84 200 44 164 40 110 C70 116 82 100 74 70 C104 82 116 66 128 34 '
          f'C140 66 152 82 182 70 C174 100 186 116 216 110 C212 164 172 200 128 196" fill="{fill}" '
          f'stroke="{line}" stroke-width="6" stroke-linejoin="round"/>'
          f'<path d="M128 196 L128 62 M128 150 L88 118 M128 150 L168 118 M128 110 L104 90 M128 110 L152 90" '
          f'stroke="{line}" stroke-width="4" fill="none" stroke-linecap="round"/>')
    return s


def tree(x=0, y=0, scale=1.0, fruit=None, shade=True):
    s = shadow(rx=70) if shade else ""
    s += ('<rect x="114" y="140" width="28" height="92" rx="6" fill="#8C5A3C"/>'
          '<circle cx="128" cy="96" r="66" fill="#3E9E4A"/><circle cx="80" cy="126" r="42" fill="#48AE55"/>'
          '<circle cx="176" cy="122" r="44" fill="#48AE55"/><circle cx="124" cy="66" r="40" fill="#48AE55"/>')
    if fruit:
        for fx, fy in ((96, 84), (150, 70), (178, 122), (84, 134), (132, 120), (112, 46)):
            s += f'<circle cx="{fx}" cy="{fy}" r="10" fill="{fruit}" stroke="#00000033" stroke-width="2"/>'
    return place(s, x, y, scale)


def fir(x=0, y=0, scale=1.0, snow=False):
    s = '<rect x="116" y="196" width="24" height="36" rx="4" fill="#8C5A3C"/>'
    for i, (top, half, base) in enumerate(((30, 52, 100), (66, 74, 150), (108, 96, 204))):
        s += f'<path d="M128 {top} L{128 + half} {base} L{128 - half} {base} Z" fill="#2F8A3C" stroke="#236B2F" stroke-width="4" stroke-linejoin="round"/>'
        if snow:
            s += f'<path d="M{128 - half * 0.5:.0f} {(top + base) / 2 + 4:.0f} Q128 {(top + base) / 2 - 10:.0f} {128 + half * 0.5:.0f} {(top + base) / 2 + 4:.0f}" stroke="#FFFFFF" stroke-width="8" fill="none" stroke-linecap="round"/>'
    return place(s, x, y, scale)


# ---------------------------------------------------------------- animals

CAT_COLOURS = {"grey": ("#A7B0BA", "#6E7781", "#4CAF50"), "orange": ("#F6A53B", "#C47414", "#7BC96F"),
               "black": ("#3B3B3B", "#1E1E1E", "#FFD23F"), "white": ("#FFFFFF", "#AAB2BC", "#4FA3F7")}


def cat(color="grey"):
    fill, line, eye = CAT_COLOURS[color]
    s = shadow(rx=76)
    s += (f'<path d="M176 214 C226 210 232 160 206 140" stroke="{line}" stroke-width="20" fill="none" stroke-linecap="round"/>'
          f'<path d="M176 214 C226 210 232 160 206 140" stroke="{fill}" stroke-width="12" fill="none" stroke-linecap="round"/>'
          f'<path d="M84 222 C72 180 86 132 128 132 C170 132 184 180 172 222 Z" fill="{fill}" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>'
          f'<path d="M106 222 L106 196 M150 222 L150 196" stroke="{line}" stroke-width="5" stroke-linecap="round"/>'
          f'<path d="M70 66 L78 24 L110 52 Z M186 66 L178 24 L146 52 Z" fill="{fill}" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>'
          f'<path d="M80 56 L83 38 L97 50 Z M176 56 L173 38 L159 50 Z" fill="#FF9EB1"/>'
          f'<ellipse cx="128" cy="92" rx="64" ry="54" fill="{fill}" stroke="{line}" stroke-width="6"/>'
          f'<ellipse cx="104" cy="88" rx="12" ry="14" fill="{eye}" stroke="{INK}" stroke-width="3"/>'
          f'<ellipse cx="152" cy="88" rx="12" ry="14" fill="{eye}" stroke="{INK}" stroke-width="3"/>'
          f'<ellipse cx="104" cy="89" rx="4" ry="10" fill="{INK}"/><ellipse cx="152" cy="89" rx="4" ry="10" fill="{INK}"/>'
          '<circle cx="107" cy="83" r="2.5" fill="#FFFFFF"/><circle cx="155" cy="83" r="2.5" fill="#FFFFFF"/>'
          '<path d="M121 106 L135 106 L128 114 Z" fill="#FF8FA3"/>'
          f'<path d="M128 114 Q120 124 112 120 M128 114 Q136 124 144 120" stroke="{INK}" stroke-width="3" fill="none" stroke-linecap="round"/>'
          f'<path d="M94 108 L58 102 M94 114 L58 118 M162 108 L198 102 M162 114 L198 118" stroke="{line if color != "black" else "#BBBBBB"}" stroke-width="3" stroke-linecap="round"/>')
    return s


def cat_sleeping(color="grey", cushion=True):
    fill, line, _ = CAT_COLOURS[color]
    s = shadow(rx=104)
    if cushion:
        s += ('<path d="M20 206 C20 176 236 176 236 206 C236 232 20 232 20 206 Z" fill="#FF6F91" stroke="#C9436A" stroke-width="6"/>'
              '<path d="M40 206 C90 214 166 214 216 206" stroke="#FFFFFF" stroke-width="5" stroke-dasharray="2 12" stroke-linecap="round" fill="none"/>')
    s += (f'<path d="M52 190 C40 130 110 110 160 124 C204 136 214 178 196 196 Z" fill="{fill}" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>'
          f'<path d="M196 196 C218 200 226 176 212 160" stroke="{line}" stroke-width="18" fill="none" stroke-linecap="round"/>'
          f'<path d="M196 196 C218 200 226 176 212 160" stroke="{fill}" stroke-width="10" fill="none" stroke-linecap="round"/>'
          f'<path d="M44 128 L46 96 L70 116 Z M98 116 L112 90 L120 122 Z" fill="{fill}" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>'
          f'<ellipse cx="80" cy="150" rx="44" ry="36" fill="{fill}" stroke="{line}" stroke-width="6"/>'
          f'<path d="M58 148 Q66 156 74 148 M88 148 Q96 156 104 148" stroke="{INK}" stroke-width="4" fill="none" stroke-linecap="round"/>'
          '<path d="M76 164 L84 164 L80 169 Z" fill="#FF8FA3"/>'
          '<text x="150" y="96" font-family="Liberation Sans" font-weight="bold" font-size="30" fill="#3D5A80">z</text>'
          '<text x="172" y="70" font-family="Liberation Sans" font-weight="bold" font-size="38" fill="#3D5A80">Z</text>')
    return s


def yarn(x=0, y=0, scale=1.0, color="#FFD23F", line="#D9A400"):
    s = (f'<circle cx="128" cy="140" r="70" fill="{color}" stroke="{line}" stroke-width="6"/>'
         f'<path d="M72 110 C110 130 150 110 186 126 M62 144 C106 170 156 140 198 156 M86 190 C120 180 150 200 178 184 '
         f'M100 78 C90 120 100 170 128 208 M150 74 C170 120 168 170 152 206" stroke="{line}" stroke-width="5" fill="none"/>'
         f'<path d="M190 176 C220 196 230 226 206 236" stroke="{line}" stroke-width="5" fill="none" stroke-linecap="round"/>')
    return place(s, x, y, scale)


DOG_VARIANTS = {"white_spot": ("#FFFFFF", "#9AA3AD", INK, "#FFFFFF"), "black": ("#3B3B3B", "#1E1E1E", "#FFFFFF", "#3B3B3B"),
                "brown": ("#C98B5A", "#8C5A3C", "#C98B5A", "#C98B5A")}


def dog(variant="white_spot", with_ball=False):
    fill, line, ear_left, ear_right = DOG_VARIANTS[variant]
    s = shadow(rx=80)
    s += (f'<path d="M86 224 C70 180 88 134 128 134 C168 134 186 180 170 224 Z" fill="{fill}" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>'
          f'<path d="M108 224 L108 190 M148 224 L148 190" stroke="{line}" stroke-width="5" stroke-linecap="round"/>'
          f'<path d="M172 206 C200 200 210 180 204 160" stroke="{line}" stroke-width="14" fill="none" stroke-linecap="round"/>'
          f'<path d="M172 206 C200 200 210 180 204 160" stroke="{fill}" stroke-width="7" fill="none" stroke-linecap="round"/>'
          f'<ellipse cx="128" cy="94" rx="58" ry="54" fill="{fill}" stroke="{line}" stroke-width="6"/>'
          f'<path d="M76 62 C50 62 42 110 58 132 C72 126 82 100 84 76 Z" fill="{ear_left}" stroke="{line}" stroke-width="5" stroke-linejoin="round"/>'
          f'<path d="M180 62 C206 62 214 110 198 132 C184 126 174 100 172 76 Z" fill="{ear_right}" stroke="{line}" stroke-width="5" stroke-linejoin="round"/>'
          f'<ellipse cx="128" cy="118" rx="30" ry="22" fill="{"#F2F2F2" if variant != "black" else "#555555"}"/>'
          f'<ellipse cx="106" cy="86" rx="8" ry="10" fill="{INK if variant != "black" else "#FFFFFF"}"/>'
          f'<ellipse cx="150" cy="86" rx="8" ry="10" fill="{INK if variant != "black" else "#FFFFFF"}"/>'
          f'<ellipse cx="128" cy="108" rx="11" ry="8" fill="{INK if variant != "black" else "#111111"}"/>'
          f'<path d="M128 116 L128 124 M116 126 Q128 134 140 126" stroke="{INK if variant != "black" else "#DDDDDD"}" stroke-width="3" fill="none" stroke-linecap="round"/>'
          '<path d="M122 130 Q128 146 134 130 Z" fill="#FF6F91"/>'
          '<path d="M92 150 Q128 164 164 150" stroke="#E0533C" stroke-width="8" fill="none" stroke-linecap="round"/>'
          '<circle cx="128" cy="164" r="7" fill="#FFD23F" stroke="#D9A400" stroke-width="3"/>')
    if with_ball:
        s += place(ball(), 150, 150, 0.42)
    return s


def hedgehog(x=0, y=0, scale=1.0, shade=True):
    s = shadow(rx=88) if shade else ""
    spikes = "M44 196"
    for i in range(13):
        a = math.radians(180 + i * 180 / 12)
        r_out = 96
        a2 = math.radians(180 + (i + 0.5) * 180 / 12)
        spikes += f" L{128 + r_out * math.cos(a):.0f} {200 + r_out * 0.95 * math.sin(a):.0f}"
        if i < 12:
            spikes += f" L{128 + 72 * math.cos(a2):.0f} {200 + 72 * 0.95 * math.sin(a2):.0f}"
    s += f'<path d="{spikes} Z" fill="#6B4A2E" stroke="#4A3220" stroke-width="5" stroke-linejoin="round"/>'
    s += ('<path d="M150 204 C150 160 186 140 214 176 C226 190 232 200 222 206 Z" fill="#E8C49A" stroke="#A8835A" stroke-width="5" stroke-linejoin="round"/>'
          '<circle cx="226" cy="200" r="8" fill="#2B2B2B"/><circle cx="194" cy="172" r="6" fill="#2B2B2B"/>'
          '<circle cx="196" cy="170" r="2" fill="#FFFFFF"/>'
          '<path d="M70 204 L70 222 M110 208 L110 224 M160 208 L160 224 M196 206 L196 222" stroke="#4A3220" stroke-width="8" stroke-linecap="round"/>')
    return place(s, x, y, scale)


def rabbit():
    s = shadow(rx=76)
    s += ('<path d="M92 88 C70 40 82 10 100 14 C116 18 118 56 110 86 Z M164 88 C186 40 174 10 156 14 C140 18 138 56 146 86 Z" '
          'fill="#E6E9EE" stroke="#9AA3AD" stroke-width="6" stroke-linejoin="round"/>'
          '<path d="M98 80 C88 50 92 30 100 28 C108 32 108 56 104 80 Z M158 80 C168 50 164 30 156 28 C148 32 148 56 152 80 Z" fill="#FF9EB1"/>'
          '<path d="M78 226 C60 180 84 140 128 140 C172 140 196 180 178 226 Z" fill="#E6E9EE" stroke="#9AA3AD" stroke-width="6" stroke-linejoin="round"/>'
          '<circle cx="190" cy="214" r="18" fill="#FFFFFF" stroke="#9AA3AD" stroke-width="5"/>'
          '<ellipse cx="128" cy="116" rx="52" ry="46" fill="#E6E9EE" stroke="#9AA3AD" stroke-width="6"/>'
          '<circle cx="108" cy="108" r="8" fill="#2B2B2B"/><circle cx="148" cy="108" r="8" fill="#2B2B2B"/>'
          '<circle cx="110" cy="105" r="2.5" fill="#FFFFFF"/><circle cx="150" cy="105" r="2.5" fill="#FFFFFF"/>'
          '<path d="M122 124 L134 124 L128 131 Z" fill="#FF8FA3"/>'
          '<path d="M128 131 Q120 140 114 136 M128 131 Q136 140 142 136" stroke="#2B2B2B" stroke-width="3" fill="none"/>'
          '<rect x="121" y="137" width="14" height="10" rx="2" fill="#FFFFFF" stroke="#9AA3AD" stroke-width="2"/>'
          '<path d="M104 226 L104 204 M152 226 L152 204" stroke="#9AA3AD" stroke-width="5" stroke-linecap="round"/>')
    return s


def squirrel(x=0, y=0, scale=1.0, shade=True):
    s = shadow(rx=80) if shade else ""
    s += ('<path d="M150 212 C226 220 246 140 214 92 C196 64 158 62 158 96 C158 120 196 120 192 150 C188 180 160 190 150 212 Z" '
          'fill="#D9762B" stroke="#A6521A" stroke-width="6" stroke-linejoin="round"/>'
          '<path d="M176 100 C188 110 202 130 196 156" stroke="#F2A65A" stroke-width="8" fill="none" stroke-linecap="round"/>'
          '<path d="M74 226 C62 186 80 140 114 138 C150 136 164 180 156 226 Z" fill="#E08A3C" stroke="#A6521A" stroke-width="6" stroke-linejoin="round"/>'
          '<path d="M96 226 C92 200 100 172 116 170 C130 172 134 200 130 226 Z" fill="#F6D3A8"/>'
          '<path d="M76 62 L82 34 L98 56 Z" fill="#E08A3C" stroke="#A6521A" stroke-width="5" stroke-linejoin="round"/>'
          '<ellipse cx="104" cy="96" rx="44" ry="40" fill="#E08A3C" stroke="#A6521A" stroke-width="6"/>'
          '<path d="M118 60 L126 34 L136 62 Z" fill="#E08A3C" stroke="#A6521A" stroke-width="5" stroke-linejoin="round"/>'
          '<circle cx="92" cy="92" r="7" fill="#2B2B2B"/><circle cx="94" cy="90" r="2" fill="#FFFFFF"/>'
          '<circle cx="62" cy="106" r="6" fill="#2B2B2B"/>'
          '<path d="M66 118 Q80 126 92 118" stroke="#2B2B2B" stroke-width="3" fill="none" stroke-linecap="round"/>'
          '<ellipse cx="112" cy="160" rx="18" ry="14" fill="#8C4A2A" stroke="#5E2F18" stroke-width="4"/>')
    return place(s, x, y, scale)


def fox():
    s = shadow(rx=86)
    s += ('<path d="M160 214 C220 222 250 170 224 130 C216 168 190 180 160 186 Z" fill="#F07F2E" stroke="#B8551A" stroke-width="6" stroke-linejoin="round"/>'
          '<path d="M224 130 C234 150 232 168 222 180 C212 172 214 150 224 130 Z" fill="#FFFFFF"/>'
          '<path d="M80 226 C66 184 86 140 128 140 C170 140 186 184 172 226 Z" fill="#F07F2E" stroke="#B8551A" stroke-width="6" stroke-linejoin="round"/>'
          '<path d="M104 226 C100 196 112 166 128 164 C144 166 156 196 152 226 Z" fill="#FFFFFF"/>'
          '<path d="M72 70 L80 22 L112 54 Z M184 70 L176 22 L144 54 Z" fill="#F07F2E" stroke="#B8551A" stroke-width="6" stroke-linejoin="round"/>'
          '<path d="M82 60 L84 36 L100 52 Z M174 60 L172 36 L156 52 Z" fill="#3B2A20"/>'
          '<path d="M68 74 C70 48 186 48 188 74 C190 112 150 150 128 152 C106 150 66 112 68 74 Z" fill="#F07F2E" stroke="#B8551A" stroke-width="6" stroke-linejoin="round"/>'
          '<path d="M80 100 C100 108 112 124 128 152 C144 124 156 108 176 100 C164 130 146 150 128 152 C110 150 92 130 80 100 Z" fill="#FFFFFF"/>'
          '<ellipse cx="106" cy="94" rx="7" ry="9" fill="#2B2B2B"/><ellipse cx="150" cy="94" rx="7" ry="9" fill="#2B2B2B"/>'
          '<circle cx="108" cy="91" r="2" fill="#FFFFFF"/><circle cx="152" cy="91" r="2" fill="#FFFFFF"/>'
          '<ellipse cx="128" cy="146" rx="9" ry="7" fill="#2B2B2B"/>')
    return s


def mouse():
    s = shadow(rx=90)
    s += ('<path d="M50 200 C20 206 14 232 40 236 C60 238 70 226 64 214" stroke="#C98B96" stroke-width="6" fill="none" stroke-linecap="round"/>'
          '<path d="M46 204 C40 150 90 112 150 120 C196 126 222 160 226 196 C200 210 80 214 46 204 Z" fill="#A7B0BA" stroke="#6E7781" stroke-width="6" stroke-linejoin="round"/>'
          '<circle cx="150" cy="112" r="32" fill="#A7B0BA" stroke="#6E7781" stroke-width="6"/>'
          '<circle cx="150" cy="112" r="18" fill="#FF9EB1"/>'
          '<circle cx="196" cy="160" r="7" fill="#2B2B2B"/><circle cx="198" cy="158" r="2" fill="#FFFFFF"/>'
          '<circle cx="230" cy="192" r="8" fill="#FF8FA3" stroke="#C9436A" stroke-width="3"/>'
          '<path d="M218 188 L250 176 M218 194 L252 196" stroke="#6E7781" stroke-width="3" stroke-linecap="round"/>'
          '<path d="M96 210 L92 226 M170 210 L174 226" stroke="#C98B96" stroke-width="7" stroke-linecap="round"/>')
    return s


BIRD_KINDS = {
    # body, outline, belly, head, wing
    "tit": ("#7FB3D9", "#3D6F96", "#FFD23F", "#2B2B2B", "#5E8FB8"),
    "sparrow": ("#B07A4F", "#7A5030", "#E8D2B0", "#8C5A3C", "#7A5030"),
    "pigeon": ("#9AA3AD", "#5E6670", "#C9CED6", "#7E8792", "#7E8792"),
    "crow": ("#3B3B3B", "#1E1E1E", "#4A4A4A", "#2B2B2B", "#262626"),
    "yellow": ("#FFD23F", "#D9A400", "#FFE680", "#FFD23F", "#F2B705"),
    "blue": ("#4FA3F7", "#2B7BCB", "#A8D4FB", "#4FA3F7", "#2B7BCB"),
    "red": ("#E0533C", "#B23A28", "#F6A08F", "#E0533C", "#B23A28"),
}


def bird(kind="sparrow", x=0, y=0, scale=1.0, shade=True, flip=False):
    body, line, belly, head, wing = BIRD_KINDS[kind]
    s = shadow(rx=70) if shade else ""
    s += (f'<path d="M70 150 L20 128 L30 170 Z" fill="{wing}" stroke="{line}" stroke-width="5" stroke-linejoin="round"/>'
          f'<ellipse cx="118" cy="160" rx="64" ry="48" fill="{body}" stroke="{line}" stroke-width="6"/>'
          f'<path d="M92 184 C110 208 160 206 178 170 C160 180 120 186 92 184 Z" fill="{belly}"/>'
          f'<circle cx="172" cy="108" r="38" fill="{head}" stroke="{line}" stroke-width="6"/>')
    if kind == "tit":
        s += '<ellipse cx="176" cy="118" rx="22" ry="16" fill="#FFFFFF"/><path d="M152 150 C160 168 164 180 166 196" stroke="#2B2B2B" stroke-width="10" stroke-linecap="round"/>'
        s = s.replace(f'<path d="M92 184 C110 208 160 206 178 170 C160 180 120 186 92 184 Z" fill="{belly}"/>',
                      '<path d="M120 150 C150 150 184 150 182 170 C176 200 136 212 110 196 C100 180 104 160 120 150 Z" fill="#FFD23F"/>')
    if kind == "pigeon":
        s += '<path d="M148 136 C160 152 186 150 196 136 C190 150 160 160 148 136 Z" fill="#6FBF8E" opacity="0.9"/>'
    s += (f'<path d="M82 148 C100 124 150 130 158 162 C136 170 104 168 82 148 Z" fill="{wing}" stroke="{line}" stroke-width="5" stroke-linejoin="round"/>'
          f'<circle cx="184" cy="100" r="7" fill="{"#FFFFFF" if kind == "crow" else INK}"/>'
          f'<circle cx="186" cy="98" r="2.2" fill="{INK if kind == "crow" else "#FFFFFF"}"/>'
          f'<path d="M206 104 L236 114 L206 122 Z" fill="{"#555555" if kind == "crow" else "#F29E1F"}" stroke="{"#222222" if kind == "crow" else "#C97A0A"}" stroke-width="3" stroke-linejoin="round"/>'
          f'<path d="M104 204 L96 226 M132 206 L132 228" stroke="#C97A0A" stroke-width="6" stroke-linecap="round"/>')
    if flip:
        s = f'<g transform="translate(256 0) scale(-1 1)">{s}</g>'
    return place(s, x, y, scale)


def ladybug(x=0, y=0, scale=1.0, shade=True):
    s = shadow(rx=70) if shade else ""
    s += ('<path d="M92 90 L70 52 M164 90 L186 52" stroke="#2B2B2B" stroke-width="5" stroke-linecap="round"/>'
          '<circle cx="70" cy="52" r="7" fill="#2B2B2B"/><circle cx="186" cy="52" r="7" fill="#2B2B2B"/>'
          '<circle cx="128" cy="104" r="38" fill="#2B2B2B"/>'
          '<circle cx="114" cy="96" r="8" fill="#FFFFFF"/><circle cx="142" cy="96" r="8" fill="#FFFFFF"/>'
          '<circle cx="116" cy="97" r="4" fill="#2B2B2B"/><circle cx="144" cy="97" r="4" fill="#2B2B2B"/>'
          '<ellipse cx="128" cy="160" rx="80" ry="70" fill="#E0262F" stroke="#9E1B22" stroke-width="6"/>'
          '<path d="M128 94 L128 228" stroke="#2B2B2B" stroke-width="6"/>'
          '<circle cx="92" cy="136" r="14" fill="#2B2B2B"/><circle cx="164" cy="136" r="14" fill="#2B2B2B"/>'
          '<circle cx="80" cy="184" r="12" fill="#2B2B2B"/><circle cx="176" cy="184" r="12" fill="#2B2B2B"/>'
          '<circle cx="108" cy="206" r="9" fill="#2B2B2B"/><circle cx="148" cy="206" r="9" fill="#2B2B2B"/>'
          '<ellipse cx="84" cy="120" rx="10" ry="6" fill="#FFFFFF" opacity="0.5" transform="rotate(-30 84 120)"/>')
    return place(s, x, y, scale)


def bee(x=0, y=0, scale=1.0, shade=True):
    s = shadow(rx=60) if shade else ""
    s += ('<ellipse cx="104" cy="92" rx="34" ry="46" fill="#E8F4FD" stroke="#8FB8D8" stroke-width="5" opacity="0.95" transform="rotate(-25 104 92)"/>'
          '<ellipse cx="146" cy="88" rx="30" ry="42" fill="#E8F4FD" stroke="#8FB8D8" stroke-width="5" opacity="0.95" transform="rotate(20 146 88)"/>'
          '<clipPath id="beeclip"><ellipse cx="124" cy="160" rx="74" ry="54"/></clipPath>'
          '<ellipse cx="124" cy="160" rx="74" ry="54" fill="#FFD23F"/>'
          '<g clip-path="url(#beeclip)"><rect x="84" y="100" width="22" height="120" fill="#2B2B2B"/>'
          '<rect x="128" y="100" width="22" height="120" fill="#2B2B2B"/></g>'
          '<ellipse cx="124" cy="160" rx="74" ry="54" fill="none" stroke="#2B2B2B" stroke-width="6"/>'
          '<path d="M50 160 L30 166 L50 172 Z" fill="#2B2B2B"/>'
          '<circle cx="196" cy="152" r="30" fill="#FFD23F" stroke="#2B2B2B" stroke-width="6"/>'
          '<circle cx="206" cy="146" r="6" fill="#2B2B2B"/><circle cx="208" cy="144" r="2" fill="#FFFFFF"/>'
          '<path d="M196 166 Q206 174 216 164" stroke="#2B2B2B" stroke-width="4" fill="none" stroke-linecap="round"/>'
          '<path d="M196 124 C196 104 206 96 214 92 M210 128 C216 110 228 106 236 106" stroke="#2B2B2B" stroke-width="4" fill="none" stroke-linecap="round"/>')
    return place(s, x, y, scale)


def butterfly(x=0, y=0, scale=1.0, shade=True, color=("#A78BFA", "#6D4FD1")):
    fill, line = color
    s = shadow(rx=60) if shade else ""
    s += (f'<path d="M128 120 C96 50 30 40 30 96 C30 130 70 140 124 132 Z M128 120 C160 50 226 40 226 96 C226 130 186 140 132 132 Z" fill="{fill}" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>'
          f'<path d="M124 136 C80 140 56 170 70 196 C86 218 116 190 126 150 Z M132 136 C176 140 200 170 186 196 C170 218 140 190 130 150 Z" fill="#FF8FA3" stroke="#D9657A" stroke-width="6" stroke-linejoin="round"/>'
          '<circle cx="74" cy="96" r="14" fill="#FFD23F"/><circle cx="182" cy="96" r="14" fill="#FFD23F"/>'
          '<ellipse cx="128" cy="146" rx="10" ry="52" fill="#3B2A20"/>'
          '<path d="M124 98 C116 70 104 62 96 60 M132 98 C140 70 152 62 160 60" stroke="#3B2A20" stroke-width="4" fill="none" stroke-linecap="round"/>')
    return place(s, x, y, scale)


def fishbowl():
    s = shadow(rx=90)
    s += ('<path d="M74 58 C30 84 20 150 44 192 C62 222 194 222 212 192 C236 150 226 84 182 58 Z" fill="#DFF3FD" stroke="#7CC8F4" stroke-width="6"/>'
          '<path d="M36 120 C80 112 176 112 220 120 C230 160 222 186 212 192 C194 222 62 222 44 192 C34 186 26 160 36 120 Z" fill="#8FD3F4" opacity="0.85"/>'
          '<ellipse cx="128" cy="58" rx="58" ry="10" fill="#FFFFFF" stroke="#7CC8F4" stroke-width="5"/>'
          '<path d="M56 200 C80 190 100 206 128 198 C156 190 176 206 200 198 L196 204 C170 218 86 218 60 206 Z" fill="#C9A27A"/>'
          '<path d="M84 204 C80 180 92 160 86 140 M168 204 C176 184 166 166 172 150" stroke="#3E9E4A" stroke-width="7" fill="none" stroke-linecap="round"/>'
          '<path d="M150 156 L176 140 L176 172 Z" fill="#F29E1F" stroke="#C97A0A" stroke-width="4" stroke-linejoin="round"/>'
          '<ellipse cx="128" cy="156" rx="28" ry="18" fill="#F6A53B" stroke="#C97A0A" stroke-width="5"/>'
          '<circle cx="114" cy="152" r="4.5" fill="#2B2B2B"/>'
          '<circle cx="100" cy="128" r="5" fill="none" stroke="#FFFFFF" stroke-width="3"/><circle cx="92" cy="110" r="7" fill="none" stroke="#FFFFFF" stroke-width="3"/>'
          '<path d="M60 96 C54 120 56 150 66 172" stroke="#FFFFFF" stroke-width="8" fill="none" stroke-linecap="round" opacity="0.7"/>')
    return s


# ---------------------------------------------------------------- winter and spring things

SNOWMAN_HATS = {"red": "#E0533C", "blue": "#4FA3F7", "green": "#48AE55"}


def snowman(hat="red", carrot=True, tophat=False):
    s = shadow(rx=78)
    s += ('<circle cx="128" cy="186" r="50" fill="#FFFFFF" stroke="#B8C4CE" stroke-width="6"/>'
          '<circle cx="128" cy="122" r="38" fill="#FFFFFF" stroke="#B8C4CE" stroke-width="6"/>'
          '<path d="M92 116 L54 92 M164 116 L202 92 M62 98 L50 84 M194 98 L206 84" stroke="#8C5A3C" stroke-width="6" stroke-linecap="round"/>'
          '<circle cx="128" cy="74" r="30" fill="#FFFFFF" stroke="#B8C4CE" stroke-width="6"/>'
          '<circle cx="117" cy="68" r="5.5" fill="#2B2B2B"/><circle cx="139" cy="68" r="5.5" fill="#2B2B2B"/>'
          '<path d="M114 88 Q128 96 142 88" stroke="#2B2B2B" stroke-width="4" fill="none" stroke-linecap="round"/>'
          '<circle cx="128" cy="112" r="5" fill="#2B2B2B"/><circle cx="128" cy="132" r="5" fill="#2B2B2B"/>'
          '<circle cx="128" cy="170" r="6" fill="#2B2B2B"/><circle cx="128" cy="194" r="6" fill="#2B2B2B"/>')
    if carrot:
        s += '<path d="M128 74 L164 84 L128 84 Z" fill="#F29E1F" stroke="#C97A0A" stroke-width="3" stroke-linejoin="round"/>'
    else:
        s += '<circle cx="128" cy="79" r="5" fill="#2B2B2B"/>'
    if tophat:
        s += ('<rect x="92" y="44" width="72" height="10" rx="4" fill="#2B2B2B"/>'
              '<rect x="104" y="6" width="48" height="42" rx="4" fill="#2B2B2B"/><rect x="104" y="36" width="48" height="8" fill="#E0533C"/>')
    else:
        c = SNOWMAN_HATS[hat]
        s += (f'<path d="M98 56 C96 24 160 24 158 56 Z" fill="{c}" stroke="#00000033" stroke-width="4"/>'
              '<rect x="94" y="48" width="68" height="14" rx="6" fill="#FFFFFF" stroke="#C9CED6" stroke-width="3"/>'
              f'<circle cx="128" cy="22" r="10" fill="#FFFFFF" stroke="#C9CED6" stroke-width="3"/>')
    s += ('<path d="M96 100 Q128 116 160 100 L160 110 Q128 126 96 110 Z" fill="#4FA3F7"/>'
          '<path d="M146 108 L154 140 L140 140 Z" fill="#4FA3F7"/>')
    return s


def sled(x=0, y=0, scale=1.0):
    s = ('<path d="M30 190 L226 190 C246 190 246 166 230 166" stroke="#8A93A3" stroke-width="8" fill="none" stroke-linecap="round"/>'
         '<rect x="40" y="140" width="170" height="26" rx="8" fill="#E0533C" stroke="#B23A28" stroke-width="5"/>'
         '<path d="M70 166 L70 190 M180 166 L180 190" stroke="#8A93A3" stroke-width="7"/>')
    return place(s, x, y, scale)


def heart(x=0, y=0, scale=1.0, color="#E0262F", line="#9E1B22"):
    s = (f'<path d="M128 216 C60 170 36 130 44 96 C52 62 100 52 128 88 C156 52 204 62 212 96 C220 130 196 170 128 216 Z" '
         f'fill="{color}" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>'
         '<ellipse cx="82" cy="100" rx="12" ry="18" fill="#FFFFFF" opacity="0.45" transform="rotate(-30 82 100)"/>')
    return place(s, x, y, scale)


def martisor_cord(x=128, top=14, bottom=70):
    """The white-and-red twisted cord with a bow that every martisor hangs from."""
    path = f"M{x} {bottom} C{x - 18} {bottom - 18} {x + 18} {top + 22} {x} {top + 8}"
    bow = (f"M{x} {top + 8} C{x - 30} {top - 10} {x - 34} {top + 26} {x} {top + 8} "
           f"C{x + 30} {top - 10} {x + 34} {top + 26} {x} {top + 8}")
    s = ""
    for d_ in (path, bow):
        s += f'<path d="{d_}" stroke="#9E1B22" stroke-width="11" fill="none" stroke-linecap="round" opacity="0.35"/>'
        s += f'<path d="{d_}" stroke="#FFFFFF" stroke-width="8" fill="none" stroke-linecap="round"/>'
        s += f'<path d="{d_}" stroke="#E0262F" stroke-width="8" fill="none" stroke-dasharray="7 7"/>'
    return s


def martisor(item="ladybug"):
    s = shadow(rx=60)
    s += martisor_cord(128, 14, 74)
    if item == "ladybug":
        s += ladybug(8, 26, 0.88, shade=False)
    elif item == "snowdrop":
        s += snowdrop(-16, 20, 0.9, shade=False)
    else:
        s += heart(10, 30, 0.9)
    return s


# ---------------------------------------------------------------- buildings and things

def house(x=0, y=0, scale=1.0, shade=True):
    s = shadow(rx=96) if shade else ""
    s += ('<rect x="52" y="112" width="152" height="116" fill="#FFF4DC" stroke="#C98B5A" stroke-width="6"/>'
          '<path d="M34 118 L128 42 L222 118 Z" fill="#E0533C" stroke="#B23A28" stroke-width="6" stroke-linejoin="round"/>'
          '<rect x="164" y="54" width="22" height="40" fill="#B23A28"/>'
          '<rect x="108" y="160" width="40" height="68" rx="4" fill="#8C5A3C"/><circle cx="140" cy="196" r="4" fill="#FFD23F"/>'
          '<rect x="68" y="138" width="30" height="30" fill="#8FD3F4" stroke="#C98B5A" stroke-width="4"/>'
          '<rect x="158" y="138" width="30" height="30" fill="#8FD3F4" stroke="#C98B5A" stroke-width="4"/>'
          '<path d="M83 138 L83 168 M68 153 L98 153 M173 138 L173 168 M158 153 L188 153" stroke="#C98B5A" stroke-width="3"/>')
    return place(s, x, y, scale)


def school(x=0, y=0, scale=1.0):
    s = ('<rect x="30" y="110" width="196" height="118" fill="#FFF4DC" stroke="#C98B5A" stroke-width="6"/>'
         '<path d="M14 116 L128 52 L242 116 Z" fill="#E0533C" stroke="#B23A28" stroke-width="6" stroke-linejoin="round"/>'
         '<circle cx="128" cy="92" r="13" fill="#FFF4DC" stroke="#B23A28" stroke-width="4"/>'
         '<line x1="128" y1="52" x2="128" y2="12" stroke="#6B4A2E" stroke-width="5"/><path d="M128 12 L162 22 L128 32 Z" fill="#FFD23F"/>'
         '<rect x="106" y="162" width="44" height="66" fill="#8C5A3C"/>'
         '<rect x="46" y="136" width="40" height="34" fill="#8FD3F4" stroke="#C98B5A" stroke-width="4"/>'
         '<rect x="170" y="136" width="40" height="34" fill="#8FD3F4" stroke="#C98B5A" stroke-width="4"/>')
    return place(s, x, y, scale)


BIRDHOUSE_ROOFS = {"red": ("#E0533C", "#B23A28"), "blue": ("#4FA3F7", "#2B7BCB"), "green": ("#48AE55", "#2F8A3C")}


def birdhouse(roof="red", x=0, y=0, scale=1.0, shade=True, pole=True):
    fill, line = BIRDHOUSE_ROOFS[roof]
    s = shadow(rx=60) if shade else ""
    if pole:
        s += '<rect x="118" y="170" width="20" height="64" fill="#8C5A3C"/>'
    s += ('<rect x="76" y="84" width="104" height="96" rx="4" fill="#E8B77E" stroke="#A8763E" stroke-width="6"/>'
          '<circle cx="128" cy="124" r="18" fill="#5E3A22"/>'
          '<rect x="122" y="148" width="12" height="5" fill="#8C5A3C"/><rect x="100" y="152" width="56" height="8" rx="4" fill="#8C5A3C"/>'
          f'<path d="M56 96 L128 30 L200 96 Z" fill="{fill}" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>')
    return place(s, x, y, scale)


def bicycle(x=0, y=0, scale=1.0, shade=True, frame="#E0533C"):
    s = shadow(rx=100) if shade else ""
    s += ('<circle cx="62" cy="172" r="48" fill="none" stroke="#2B2B2B" stroke-width="10"/>'
          '<circle cx="194" cy="172" r="48" fill="none" stroke="#2B2B2B" stroke-width="10"/>'
          '<circle cx="62" cy="172" r="6" fill="#8A93A3"/><circle cx="194" cy="172" r="6" fill="#8A93A3"/>'
          f'<path d="M62 172 L106 106 L174 106 L194 172 M106 106 L126 172 L174 106 M62 172 L126 172" stroke="{frame}" stroke-width="10" fill="none" stroke-linejoin="round" stroke-linecap="round"/>'
          '<path d="M106 106 L98 86 M84 84 L114 84" stroke="#2B2B2B" stroke-width="9" stroke-linecap="round"/>'
          '<path d="M174 106 L166 78 L186 72" stroke="#2B2B2B" stroke-width="8" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')
    return place(s, x, y, scale)


def vase(flowers=3, x=0, y=0, scale=1.0):
    s = ''
    colours = ("#FF6F91", "#A78BFA", "#FFFFFF", "#FFD23F", "#E0533C")
    spread = 62
    for i in range(flowers):
        t = (i - (flowers - 1) / 2)
        fx = 128 + t * spread
        fy = 70 + abs(t) * 14
        s += f'<path d="M128 150 Q{128 + t * 12} 110 {fx:.0f} {fy:.0f}" stroke="#3E9E4A" stroke-width="7" fill="none" stroke-linecap="round"/>'
        s += flower_head(fx, fy, 28, colours[i % len(colours)])
    s += ('<path d="M92 140 L164 140 C168 170 176 190 164 224 L92 224 C80 190 88 170 92 140 Z" fill="#4FA3F7" stroke="#2B7BCB" stroke-width="6" stroke-linejoin="round"/>'
          '<rect x="84" y="132" width="88" height="16" rx="6" fill="#2B7BCB"/>')
    return place(s, x, y, scale)


def plate(items=3, x=0, y=0, scale=1.0):
    s = ('<ellipse cx="128" cy="196" rx="118" ry="36" fill="#FFFFFF" stroke="#B8C4CE" stroke-width="6"/>'
         '<ellipse cx="128" cy="192" rx="84" ry="22" fill="#EEF2F6"/>')
    positions = {1: [(0, 0)], 2: [(-34, 0), (34, 0)], 3: [(-62, 0), (0, -8), (62, 0)], 4: [(-78, 0), (-26, -8), (26, -8), (78, 0)],
                 5: [(-84, 2), (-42, -8), (0, -12), (42, -8), (84, 2)]}[items]
    for dx, dy in positions:
        s += place(apple(shade=False), 128 + dx - 34, 118 + dy, 0.36)
    return place(s, x, y, scale)


def star(x=0, y=0, scale=1.0):
    s = (f'<path d="{star_path(128, 134, 104, 44)}" fill="#FFD23F" stroke="#F29E1F" stroke-width="10" stroke-linejoin="round"/>'
         f'<path d="{star_path(128, 134, 72, 30)}" fill="#FFE680"/>'
         '<circle cx="104" cy="96" r="10" fill="#FFFFFF" opacity="0.85"/>')
    return place(s, x, y, scale)


def umbrella(x=0, y=0, scale=1.0):
    s = ('<path d="M128 60 L128 196 C128 214 106 214 106 198" stroke="#5E3A22" stroke-width="8" fill="none" stroke-linecap="round"/>'
         '<path d="M24 96 C30 40 226 40 232 96 C214 84 196 84 180 96 C164 84 146 84 128 96 C110 84 92 84 76 96 C60 84 42 84 24 96 Z" '
         'fill="#A78BFA" stroke="#6D4FD1" stroke-width="6" stroke-linejoin="round"/>'
         '<path d="M128 50 C108 60 84 80 76 96 M128 50 C148 60 172 80 180 96" stroke="#6D4FD1" stroke-width="4" fill="none"/>'
         '<path d="M128 50 L128 36" stroke="#5E3A22" stroke-width="6" stroke-linecap="round"/>')
    return place(s, x, y, scale)


def raindrops(positions):
    return "".join(f'<path d="M{x} {y} C{x - 6} {y + 10} {x - 6} {y + 16} {x} {y + 16} C{x + 6} {y + 16} {x + 6} {y + 10} {x} {y} Z" '
                   'fill="#7CC8F4" stroke="#2B7BCB" stroke-width="2"/>' for x, y in positions)


def fence(x=0, y=0, width=256):
    s = f'<g transform="translate({x} {y})">'
    s += f'<rect x="0" y="30" width="{width}" height="12" fill="#C98B5A" stroke="#8C5A3C" stroke-width="3"/>'
    s += f'<rect x="0" y="70" width="{width}" height="12" fill="#C98B5A" stroke="#8C5A3C" stroke-width="3"/>'
    for px in range(8, width - 20, 40):
        s += f'<path d="M{px} 110 L{px} 12 L{px + 13} 0 L{px + 26} 12 L{px + 26} 110 Z" fill="#E8B77E" stroke="#8C5A3C" stroke-width="3" stroke-linejoin="round"/>'
    return s + "</g>"


def branch(x=0, y=0, width=256):
    return (f'<g transform="translate({x} {y})"><path d="M0 20 C80 10 160 30 {width} 16" stroke="#8C5A3C" stroke-width="16" fill="none" stroke-linecap="round"/>'
            + leaf_shape(40, 14, -60, 0.6) + leaf_shape(200, 20, -110, 0.6) + leaf_shape(120, 22, 60, 0.5) + "</g>")


def scale_balance(x=0, y=0, scale=1.0):
    s = ('<rect x="64" y="176" width="128" height="50" rx="10" fill="#4FA3F7" stroke="#2B7BCB" stroke-width="6"/>'
         '<rect x="120" y="150" width="16" height="28" fill="#8A93A3"/>'
         '<ellipse cx="128" cy="148" rx="92" ry="16" fill="#DDE3EA" stroke="#8A93A3" stroke-width="6"/>'
         '<circle cx="128" cy="200" r="16" fill="#FFFFFF" stroke="#2B7BCB" stroke-width="4"/>'
         '<path d="M128 200 L136 190" stroke="#E0533C" stroke-width="4" stroke-linecap="round"/>')
    return place(s, x, y, scale)


def basket(x=0, y=0, scale=1.0, line="#A8763E"):
    s = (f'<path d="M70 130 C70 60 186 60 186 130" stroke="{line}" stroke-width="10" fill="none"/>'
         f'<path d="M40 130 L216 130 L196 220 L60 220 Z" fill="#E8B77E" stroke="{line}" stroke-width="6" stroke-linejoin="round"/>'
         f'<path d="M48 160 L208 160 M54 190 L202 190 M90 130 L98 220 M128 130 L128 220 M166 130 L158 220" stroke="{line}" stroke-width="4"/>')
    return place(s, x, y, scale)


def trash_bag(x=0, y=0, scale=1.0):
    s = ('<path d="M80 86 C56 120 52 200 72 222 L184 222 C204 200 200 120 176 86 Z" fill="#3D5A80" stroke="#253C5A" stroke-width="6" stroke-linejoin="round"/>'
         '<path d="M98 86 L110 64 L128 78 L146 64 L158 86 Z" fill="#3D5A80" stroke="#253C5A" stroke-width="5" stroke-linejoin="round"/>'
         '<path d="M104 120 C98 150 98 180 106 204" stroke="#5C7BA6" stroke-width="6" fill="none" stroke-linecap="round"/>')
    return place(s, x, y, scale)


def sun(x=0, y=0, scale=1.0):
    s = '<g stroke="#FFC93C" stroke-width="14" stroke-linecap="round">'
    for i in range(8):
        a = math.radians(i * 45)
        s += f'<line x1="{128 + 80 * math.cos(a):.0f}" y1="{128 + 80 * math.sin(a):.0f}" x2="{128 + 108 * math.cos(a):.0f}" y2="{128 + 108 * math.sin(a):.0f}"/>'
    s += '</g><circle cx="128" cy="128" r="62" fill="#FFD23F" stroke="#FFB627" stroke-width="6"/>'
    return place(s, x, y, scale)


def cloud(x=0, y=0, scale=1.0):
    s = ('<ellipse cx="128" cy="138" rx="92" ry="30" fill="#DCEFFA"/><circle cx="84" cy="124" r="34" fill="#FFFFFF"/>'
         '<circle cx="134" cy="106" r="44" fill="#FFFFFF"/><circle cx="180" cy="126" r="32" fill="#FFFFFF"/>'
         '<ellipse cx="128" cy="132" rx="88" ry="26" fill="#FFFFFF"/>')
    return place(s, x, y, scale)


def snowflakes(positions, r=6):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" stroke="#B8C4CE" stroke-width="1.5"/>' for x, y in positions)


def market_stall(x=0, y=0, scale=1.0):
    s = ('<rect x="24" y="130" width="208" height="96" rx="6" fill="#E8B77E" stroke="#A8763E" stroke-width="6"/>'
         '<path d="M24 60 L232 60 L232 92 L24 92 Z" fill="#FFFFFF" stroke="#B23A28" stroke-width="5"/>')
    for i in range(0, 208, 52):
        s += f'<path d="M{24 + i} 60 L{50 + i} 60 L{50 + i} 92 L{24 + i} 92 Z" fill="#E0533C"/>'
    s += ('<path d="M24 92 Q37 108 50 92 Q63 108 76 92 Q89 108 102 92 Q115 108 128 92 Q141 108 154 92 Q167 108 180 92 Q193 108 206 92 Q219 108 232 92" fill="#E0533C" stroke="#B23A28" stroke-width="4"/>'
          '<path d="M34 92 L34 130 M222 92 L222 130" stroke="#8C5A3C" stroke-width="8"/>')
    return place(s, x, y, scale)


# ---------------------------------------------------------------- people

def child(kind="girl", shirt=None, mood="happy", arms="down", x=0, y=0, scale=1.0, shade=True):
    """A schoolchild in the loading screen's style, drawn in a 300 x 420 box."""
    s = '<ellipse cx="150" cy="404" rx="86" ry="12" fill="#000000" opacity="0.18"/>' if shade else ""
    if kind == "girl":
        dress, dline = shirt or ("#FF6F91", "#C9436A")
        s += ('<path d="M70 96 C30 110 30 170 52 196 C66 170 74 140 84 120 Z" fill="#7A4524"/>'
              '<path d="M230 96 C270 110 270 170 248 196 C234 170 226 140 216 120 Z" fill="#7A4524"/>'
              '<rect x="120" y="316" width="22" height="72" rx="10" fill="#F3C29B"/><rect x="158" y="316" width="22" height="72" rx="10" fill="#F3C29B"/>'
              '<path d="M106 392 q0 -16 22 -16 q18 0 18 16 Z" fill="#D9365B"/><path d="M154 392 q0 -16 18 -16 q22 0 22 16 Z" fill="#D9365B"/>'
              '<rect x="138" y="180" width="24" height="28" fill="#EDB58E"/>'
              f'<path d="M110 204 Q150 192 190 204 L226 330 Q150 348 74 330 Z" fill="{dress}" stroke="{dline}" stroke-width="4" stroke-linejoin="round"/>'
              '<path d="M82 316 Q150 332 218 316" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-dasharray="2 12" stroke-linecap="round"/>'
              '<path d="M128 204 L150 228 L172 204 Q150 198 128 204 Z" fill="#FFFFFF"/>')
    else:
        tee, tline = shirt or ("#4FA3F7", "#2B7BCB")
        s += ('<rect x="120" y="300" width="24" height="88" rx="10" fill="#F3C29B"/><rect x="156" y="300" width="24" height="88" rx="10" fill="#F3C29B"/>'
              '<path d="M104 392 q0 -16 22 -16 q20 0 20 16 Z" fill="#3D5A80"/><path d="M154 392 q0 -16 20 -16 q22 0 22 16 Z" fill="#3D5A80"/>'
              '<path d="M112 290 L188 290 L194 334 L156 334 L150 312 L144 334 L106 334 Z" fill="#2F4B7C" stroke="#1F3358" stroke-width="4" stroke-linejoin="round"/>'
              '<rect x="138" y="180" width="24" height="28" fill="#EDB58E"/>'
              f'<path d="M108 206 Q150 194 192 206 L204 298 Q150 306 96 298 Z" fill="{tee}" stroke="{tline}" stroke-width="4" stroke-linejoin="round"/>'
              f'<path d="M132 206 Q150 222 168 206" fill="none" stroke="{tline}" stroke-width="4" stroke-linecap="round"/>'
              f'<path d="{star_path(150, 262, 18, 8)}" fill="#FFD23F"/>')
    if arms == "up":  # right arm raised (waving or holding something up)
        s += ('<path d="M112 216 Q88 254 100 292" stroke="#F3C29B" stroke-width="20" fill="none" stroke-linecap="round"/><circle cx="100" cy="294" r="12" fill="#F3C29B"/>'
              '<path d="M190 216 Q222 196 226 150" stroke="#F3C29B" stroke-width="20" fill="none" stroke-linecap="round"/><circle cx="226" cy="146" r="13" fill="#F3C29B"/>')
    else:
        s += ('<path d="M112 216 Q88 254 100 292" stroke="#F3C29B" stroke-width="20" fill="none" stroke-linecap="round"/><circle cx="100" cy="294" r="12" fill="#F3C29B"/>'
              '<path d="M188 216 Q212 254 200 292" stroke="#F3C29B" stroke-width="20" fill="none" stroke-linecap="round"/><circle cx="200" cy="294" r="12" fill="#F3C29B"/>')
    s += child_head(kind, mood)
    return place(s, x, y, scale)


def child_head(kind="boy", mood="happy"):
    s = ('<circle cx="150" cy="118" r="72" fill="#F8D1AE"/>'
         '<ellipse cx="78" cy="124" rx="10" ry="14" fill="#F3C29B"/><ellipse cx="222" cy="124" rx="10" ry="14" fill="#F3C29B"/>')
    if kind == "girl":
        s += ('<path d="M76 118 Q72 40 150 38 Q228 40 224 118 Q214 86 190 76 Q172 98 136 92 Q104 90 76 118 Z" fill="#7A4524"/>'
              '<g fill="#FFD23F" stroke="#E0A800" stroke-width="3" stroke-linejoin="round"><path d="M62 92 L40 78 L44 108 Z"/>'
              '<path d="M62 92 L84 78 L80 108 Z"/><circle cx="62" cy="92" r="7"/><path d="M238 92 L216 78 L220 108 Z"/>'
              '<path d="M238 92 L260 78 L256 108 Z"/><circle cx="238" cy="92" r="7"/></g>')
        brow = "#5E331A"
    else:
        s += ('<path d="M78 112 Q74 44 150 40 Q226 44 222 112 Q214 84 200 78 L192 92 L180 74 L166 90 L154 70 L140 88 L128 72 '
              'L116 90 L104 76 Q88 86 78 112 Z" fill="#3B2A20"/>')
        brow = "#3B2A20"
    s += ('<ellipse cx="124" cy="124" rx="9" ry="12" fill="#2B2B2B"/><ellipse cx="176" cy="124" rx="9" ry="12" fill="#2B2B2B"/>'
          '<circle cx="127" cy="119" r="3.5" fill="#FFFFFF"/><circle cx="179" cy="119" r="3.5" fill="#FFFFFF"/>')
    if mood == "happy":
        s += (f'<path d="M112 104 q12 -6 24 0 M164 104 q12 -6 24 0" fill="none" stroke="{brow}" stroke-width="5" stroke-linecap="round"/>'
              '<ellipse cx="106" cy="148" rx="12" ry="8" fill="#FF8FA3" opacity="0.6"/><ellipse cx="194" cy="148" rx="12" ry="8" fill="#FF8FA3" opacity="0.6"/>'
              '<path d="M126 150 Q150 178 174 150 Z" fill="#B8433A" stroke="#8A3B2B" stroke-width="4" stroke-linejoin="round"/>')
    elif mood == "sad":
        s += (f'<path d="M112 102 q12 -2 24 -8 M164 94 q12 6 24 8" fill="none" stroke="{brow}" stroke-width="5" stroke-linecap="round"/>'
              '<path d="M128 166 Q150 148 172 166" fill="none" stroke="#8A3B2B" stroke-width="6" stroke-linecap="round"/>'
              '<path d="M184 140 C178 152 178 160 184 162 C190 160 190 152 184 140 Z" fill="#7CC8F4" stroke="#2B7BCB" stroke-width="2"/>')
    else:  # scared
        s += (f'<path d="M110 96 q14 -12 26 -4 M164 92 q12 -8 26 4" fill="none" stroke="{brow}" stroke-width="5" stroke-linecap="round"/>'
              '<ellipse cx="150" cy="160" rx="14" ry="18" fill="#8A3B2B"/>'
              '<path d="M92 90 l-6 -10 M208 90 l6 -10" stroke="#7CC8F4" stroke-width="5" stroke-linecap="round"/>')
    return s


def child_face(mood="happy", kind="boy"):
    """Only the head, for the answers about feelings; fits the 256 box."""
    return place(child_head(kind, mood), -59.5, -20, 1.25)


# ---------------------------------------------------------------- money, time, counting aids

BANKNOTES = {1: ("#8FCB7E", "#4E8F3E"), 5: ("#B79CF0", "#6D4FD1"), 10: ("#F39A9A", "#C0474F"), 20: ("#F6B25B", "#C47414"),
             50: ("#7FD4D4", "#2E8F8F"), 100: ("#7CB9F4", "#2B6FB8"), 200: ("#C9A27A", "#8C5A3C")}
COINS = {1: 34, 5: 38, 10: 42, 50: 48}


def banknote(value, x=0, y=0, w=150, h=78):
    fill, line = BANKNOTES[value]
    word = "LEU" if value == 1 else "LEI"
    size = h * 0.5
    return (f'<g transform="translate({x} {y})"><rect x="0" y="0" width="{w}" height="{h}" rx="8" fill="{fill}" stroke="{line}" stroke-width="4"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="5" fill="none" stroke="#FFFFFF" stroke-width="2.5" opacity="0.8"/>'
            f'<circle cx="{w * 0.27:.0f}" cy="{h / 2:.0f}" r="{h * 0.28:.0f}" fill="#FFFFFF" opacity="0.45"/>'
            f'<text x="{w * 0.27:.0f}" y="{h / 2 + size * 0.36:.0f}" font-family="Liberation Sans" font-weight="bold" font-size="{size * (1 if value < 10 else 0.8 if value < 100 else 0.66):.0f}" text-anchor="middle" fill="{line}">{value}</text>'
            f'<text x="{w * 0.7:.0f}" y="{h / 2 + size * 0.3:.0f}" font-family="Liberation Sans" font-weight="bold" font-size="{size * 0.78:.0f}" text-anchor="middle" fill="{line}">{word}</text></g>')


def coin(value, cx=0, cy=0):
    r = COINS[value]
    fill, line = ("#F2C94C", "#B8860B") if value in (1, 50) else ("#D9DEE4", "#8A93A3")
    word = "BAN" if value == 1 else "BANI"
    return (f'<g><circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{line}" stroke-width="4"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - 6}" fill="none" stroke="{line}" stroke-width="2" opacity="0.7"/>'
            f'<text x="{cx}" y="{cy + r * 0.16:.1f}" font-family="Liberation Sans" font-weight="bold" font-size="{r * 0.8:.0f}" text-anchor="middle" fill="{line}">{value}</text>'
            f'<text x="{cx}" y="{cy + r * 0.56:.1f}" font-family="Liberation Sans" font-weight="bold" font-size="{r * 0.34:.0f}" text-anchor="middle" fill="{line}">{word}</text></g>')


def clock(hour, minute, x=0, y=0, scale=1.0, rim="#4FA3F7", rim_line="#2B7BCB"):
    s = (f'<circle cx="128" cy="128" r="116" fill="{rim}" stroke="{rim_line}" stroke-width="6"/>'
         '<circle cx="128" cy="128" r="98" fill="#FFFFFF" stroke="#C9CED6" stroke-width="3"/>')
    for i in range(60):
        a = math.radians(i * 6 - 90)
        r0 = 86 if i % 5 else 80
        s += (f'<line x1="{128 + r0 * math.cos(a):.1f}" y1="{128 + r0 * math.sin(a):.1f}" x2="{128 + 94 * math.cos(a):.1f}" '
              f'y2="{128 + 94 * math.sin(a):.1f}" stroke="{INK}" stroke-width="{4 if i % 5 == 0 else 1.5}" stroke-linecap="round"/>')
    for n in range(1, 13):
        a = math.radians(n * 30 - 90)
        s += (f'<text x="{128 + 66 * math.cos(a):.1f}" y="{128 + 66 * math.sin(a) + 9:.1f}" font-family="Liberation Sans" '
              f'font-weight="bold" font-size="25" text-anchor="middle" fill="{INK}">{n}</text>')
    ha = math.radians(((hour % 12) + minute / 60.0) * 30 - 90)
    ma = math.radians(minute * 6 - 90)
    s += (f'<line x1="128" y1="128" x2="{128 + 36 * math.cos(ha):.1f}" y2="{128 + 36 * math.sin(ha):.1f}" stroke="#E0533C" stroke-width="12" stroke-linecap="round"/>'
          f'<line x1="128" y1="128" x2="{128 + 56 * math.cos(ma):.1f}" y2="{128 + 56 * math.sin(ma):.1f}" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
          '<circle cx="128" cy="128" r="9" fill="#FFD23F" stroke="#F29E1F" stroke-width="3"/>')
    return place(s, x, y, scale)


def ten_rod(x, y, cell=18, fill="#4FA3F7", line="#2B7BCB"):
    s = f'<g transform="translate({x} {y})">'
    for i in range(10):
        s += f'<rect x="0" y="{i * cell}" width="{cell}" height="{cell}" rx="3" fill="{fill}" stroke="{line}" stroke-width="2.5"/>'
    return s + "</g>"


def unit_cube(x, y, cell=18, fill="#FFD23F", line="#D9A400"):
    return f'<rect x="{x}" y="{y}" width="{cell}" height="{cell}" rx="3" fill="{fill}" stroke="{line}" stroke-width="2.5"/>'


def tens_units(tens, units, x=0, y=0, cell=18):
    """Rods of ten beside a column pair of unit cubes; returns (svg, width)."""
    s = ""
    cx = x
    for _ in range(tens):
        s += ten_rod(cx, y, cell)
        cx += cell + 8
    if tens and units:
        cx += 10
    col = 0
    for i in range(units):
        row = 9 - (i % 5)
        col = i // 5
        s += unit_cube(cx + col * (cell + 6), y + row * cell, cell)
    width = cx - x + (((units - 1) // 5 + 1) * (cell + 6) if units else -8)
    return s, width
