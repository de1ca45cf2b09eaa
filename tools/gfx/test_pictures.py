#!/usr/bin/env python3
"""Writes the SVG sources of the grade-2 test pictures and reading pages.

For every edition folder assets/Resources/Tests/<edition>/:
  Pictures/pictures.txt   one picture per line, "<name> <kind> <values...>" (kinds below);
                          each becomes Pictures/<name>.svg
  Texts/cap<N>.txt        a reading page: first line the title, then "picture: <illustration>",
                          then the paragraphs (blank line between paragraphs); becomes Texts/cap<N>.svg
make_test_pictures.sh turns every SVG into the PNG the application loads.

Picture kinds:
  object <drawing> [key=value ...]   one drawing of test_drawings (apple, cat color=grey, ...), 256 x 256
  count <drawing> <n>                n small drawings in rows of ten (5 + 5), for counting
  row <drawing> <n>                  n drawings side by side (bicycles, cats)
  groups <vase|plate> <groups> <n>   groups of n things, for multiplication
  clock <h>:<mm>                     a clock face, 256 x 256
  tens <tens> <units>                rods of ten and unit cubes, 256 x 256
  tensadd <t1> <u1> <t2> <u2>        two numbers in rods and cubes with a plus sign between them
  money <coin or note> ...           notes (1leu 5lei 10lei 20lei 50lei 100lei) and coins (1ban 5bani 10bani 50bani)
  ruler <colour> <from> <to>         a pencil lying on a centimetre ruler from one mark to another
  scene <name>                       one of the small scenes below (SCENES)
"""

import math
import os
import re
import struct
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_drawings as d  # noqa: E402

FONT_FAMILY = "Liberation Sans"


def svg_doc(width, height, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
            f'  <!-- {escape(comment)} (made by tools/gfx/test_pictures.py) -->\n  {body}\n</svg>\n')


def value(text):
    return int(text) if re.fullmatch(r"-?\d+", text) else text


DRAWINGS = {name: getattr(d, name) for name in (
    "apple", "apples", "cherries", "strawberries", "plums", "chestnut", "acorn", "walnut", "watermelon", "egg", "pie",
    "book", "backpack", "pencil", "supplies", "ball", "hat", "bouquet", "flower", "daisy", "tulip", "sunflower",
    "snowdrop", "leaf", "cat", "cat_sleeping", "dog", "hedgehog", "rabbit", "squirrel", "fox", "mouse", "bird", "ladybug",
    "bee", "butterfly", "fishbowl", "snowman", "martisor", "house", "birdhouse", "bicycle", "star", "child_face",
    "tree", "heart", "yarn")}


def drawing(name, **kwargs):
    if name not in DRAWINGS:
        raise SystemExit(f"unknown drawing '{name}'")
    return DRAWINGS[name](**kwargs)


# ---------------------------------------------------------------- picture kinds

def kind_object(args):
    kwargs = dict(a.split("=", 1) for a in args[1:])
    return 256, 256, drawing(args[0], **{k: value(v) for k, v in kwargs.items()})


def kind_count(args):
    name, n = args[0], int(args[1])
    cell = 56
    rows = (n + 9) // 10
    cols = min(n, 10)
    width = 24 + cols * cell + (12 if cols > 5 else 0) + 24
    height = 24 + rows * (cell + 8) + 16
    body = f'<rect x="4" y="4" width="{width - 8}" height="{height - 8}" rx="20" fill="#FFFFFF" stroke="#C9CED6" stroke-width="4"/>'
    for i in range(n):
        r, c = divmod(i, 10)
        x = 24 + c * cell + (12 if c >= 5 else 0)
        y = 24 + r * (cell + 8)
        body += d.place(drawing(name, **({"shade": False} if name in ("apple", "chestnut", "egg") else {})), x, y, cell / 256)
    return width, height, body


def kind_row(args):
    name, n = args[0], int(args[1])
    size = 150
    width = 20 + n * (size + 10) + 10
    height = size + 30
    body = "".join(d.place(drawing(name), 20 + i * (size + 10), 10, size / 256) for i in range(n))
    return width, height, body


def kind_groups(args):
    container, groups, per = args[0], int(args[1]), int(args[2])
    size = 140
    width = 20 + groups * (size + 14) + 6
    height = size + 30
    maker = d.vase if container == "vase" else d.plate
    body = "".join(d.place(maker(per), 20 + i * (size + 14), 14, size / 256) for i in range(groups))
    return width, height, body


def kind_clock(args):
    h, m = args[0].split(":")
    return 256, 256, d.clock(int(h), int(m))


def kind_tens(args):
    t, u = int(args[0]), int(args[1])
    body, w = d.tens_units(t, u, 0, 0, 20)
    x = (256 - w) / 2
    body, _ = d.tens_units(t, u, x, 28, 20)
    return 256, 256, body


def kind_tensadd(args):
    t1, u1, t2, u2 = (int(a) for a in args)
    cell = 18
    a, wa = d.tens_units(t1, u1, 24, 24, cell)
    plus_x = 24 + wa + 40
    b, wb = d.tens_units(t2, u2, plus_x + 50, 24, cell)
    width = plus_x + 50 + wb + 24
    body = f'<rect x="4" y="4" width="{width - 8}" height="{10 * cell + 40}" rx="20" fill="#FFFFFF" stroke="#C9CED6" stroke-width="4"/>'
    body += a + b
    body += (f'<text x="{plus_x + 10}" y="{24 + 5 * cell + 20}" font-family="{FONT_FAMILY}" font-weight="bold" '
             f'font-size="64" text-anchor="middle" fill="#E0533C">+</text>')
    return width, 10 * cell + 48, body


def money_token(token):
    m = re.fullmatch(r"(\d+)(leu|lei|ban|bani)", token)
    if not m:
        raise SystemExit(f"bad money token '{token}'")
    return int(m.group(1)), m.group(2) in ("leu", "lei")


def kind_money(args):
    tokens = [money_token(t) for t in args]
    notes = [v for v, is_note in tokens if is_note]
    coins = [v for v, is_note in tokens if not is_note]
    body = ""
    if len(tokens) == 1:  # one note or coin, large
        v, is_note = tokens[0]
        body = d.banknote(v, 18, 82, 220, 110) if is_note else d.place(d.coin(v, 0, 0), 128, 128, 90 / d.COINS[v])
        return 256, 256, body
    # notes in two columns, slightly overlapping rows; coins in a row underneath
    nw, nh = 112, 58
    rows = (len(notes) + 1) // 2
    y = 16
    for i, v in enumerate(notes):
        r, c = divmod(i, 2)
        body += d.banknote(v, 12 + c * (nw + 8), y + r * (nh + 10), nw, nh)
    y += rows * (nh + 10) + (6 if notes else 0)
    if coins:
        scale = 0.8
        span = sum(d.COINS[v] * 2 * scale + 8 for v in coins) - 8
        x = (256 - span) / 2
        for v in coins:
            r = d.COINS[v] * scale
            body += d.place(d.coin(v, 0, 0), x + r, y + r, scale)
            x += 2 * r + 8
        y += max(d.COINS[v] for v in coins) * 2 * scale
    if y + 12 <= 256:  # centre the group in the square
        return 256, 256, d.place(body, 0, (256 - (y + 12)) / 2 + 6)
    return 256, int(y + 12), body


def kind_ruler(args):
    color, start, end = args[0], int(args[1]), int(args[2])
    cm = 44
    count = max(end + 1, 10)
    width = count * cm + 80
    height = 220
    x0 = 40
    body = f'<rect x="{x0 - 24}" y="120" width="{count * cm + 48}" height="84" rx="10" fill="#FFE27A" stroke="#D9A400" stroke-width="5"/>'
    for i in range(count * 10 + 1):
        x = x0 + i * cm / 10
        h = 30 if i % 10 == 0 else (20 if i % 5 == 0 else 12)
        body += f'<line x1="{x:.1f}" y1="122" x2="{x:.1f}" y2="{122 + h}" stroke="#5E4400" stroke-width="{3 if i % 10 == 0 else 1.5}"/>'
        if i % 10 == 0:
            body += (f'<text x="{x:.1f}" y="188" font-family="{FONT_FAMILY}" font-weight="bold" font-size="26" '
                     f'text-anchor="middle" fill="#5E4400">{i // 10}</text>')
    body += d.pencil_h((end - start) * cm, color, x0 + start * cm, 84)
    body += (f'<line x1="{x0 + start * cm}" y1="98" x2="{x0 + start * cm}" y2="122" stroke="#2B7BCB" stroke-width="3" stroke-dasharray="4 4"/>'
             f'<line x1="{x0 + end * cm}" y1="98" x2="{x0 + end * cm}" y2="122" stroke="#2B7BCB" stroke-width="3" stroke-dasharray="4 4"/>')
    return width, height, body


# ---------------------------------------------------------------- scenes (question pictures)

def scene_dog_ball():
    return 360, 256, d.shadow(180, 236, 150) + d.place(d.dog("brown"), 0, 0) + d.place(d.ball(), 220, 120, 0.5)


def scene_girl_umbrella():
    body = d.raindrops([(30, 30), (80, 70), (40, 150), (290, 40), (320, 120), (280, 190), (20, 230), (330, 250)])
    body += d.child("girl", arms="up", x=36, y=60, scale=0.6)
    body += d.umbrella(50, -14, 1.0)
    return 360, 320, body


def scene_fishbowl():
    return 256, 256, d.fishbowl()


def scene_snowman():
    body = '<rect x="0" y="200" width="300" height="56" rx="16" fill="#EAF3FA"/>'
    body += d.snowflakes([(20, 30), (70, 90), (250, 40), (280, 120), (40, 170), (230, 180), (150, 20)])
    body += d.place(d.snowman("red"), 22, 0)
    return 300, 256, body


def scene_cat_window():
    body = ('<rect x="20" y="10" width="320" height="220" rx="10" fill="#BFE6FB" stroke="#C98B5A" stroke-width="10"/>'
            '<path d="M180 10 L180 230 M20 120 L340 120" stroke="#C98B5A" stroke-width="8"/>'
            + d.cloud(40, -20, 0.6) + d.sun(230, 10, 0.45) +
            '<rect x="0" y="218" width="360" height="26" rx="6" fill="#E8B77E" stroke="#A8763E" stroke-width="5"/>')
    body += d.place(d.cat_sleeping("grey", cushion=False), 60, 44, 0.76)
    return 360, 256, body


def scene_cat_basket():
    body = d.shadow(128, 236, 110) + d.place(d.cat("grey"), 38, -10, 0.7) + d.basket(0, 36, 1.0)
    return 256, 256, body


def scene_birds_fence():
    body = d.fence(0, 120, 360)
    body += d.bird("sparrow", 40, 2, 0.55, shade=False) + d.bird("tit", 190, 2, 0.55, shade=False, flip=True)
    return 360, 240, body


def scene_bird_branch(kind):
    return 256, 256, d.branch(0, 170, 256) + d.bird(kind, 40, 20, 0.62, shade=False)


def scene_butterfly_branch():
    return 256, 256, d.branch(0, 170, 256) + d.butterfly(50, 40, 0.6, shade=False, color=("#FFD23F", "#D9A400"))


SCENES = {
    "dog_ball": scene_dog_ball,
    "girl_umbrella": scene_girl_umbrella,
    "fishbowl": scene_fishbowl,
    "snowman": scene_snowman,
    "cat_window": scene_cat_window,
    "cat_basket": scene_cat_basket,
    "birds_fence": scene_birds_fence,
    "yellow_bird_branch": lambda: scene_bird_branch("yellow"),
    "blue_bird_branch": lambda: scene_bird_branch("blue"),
    "yellow_butterfly_branch": scene_butterfly_branch,
}


def kind_scene(args):
    if args[0] not in SCENES:
        raise SystemExit(f"unknown scene '{args[0]}'")
    return SCENES[args[0]]()


KINDS = {"object": kind_object, "count": kind_count, "row": kind_row, "groups": kind_groups, "clock": kind_clock,
         "tens": kind_tens, "tensadd": kind_tensadd, "money": kind_money, "ruler": kind_ruler, "scene": kind_scene}


# ---------------------------------------------------------------- reading-page illustrations (260 x 290)

def frame(body, sky="#BFE6FB", ground="#86C86E", indoor=False):
    clip = '<clipPath id="frameclip"><rect x="0" y="0" width="260" height="290" rx="22"/></clipPath>'
    if indoor:
        back = f'<rect x="0" y="0" width="260" height="290" fill="{sky}"/><rect x="0" y="210" width="260" height="80" fill="{ground}"/>'
    else:
        back = (f'<rect x="0" y="0" width="260" height="290" fill="{sky}"/>'
                f'<path d="M0 200 C70 180 170 190 260 178 L260 290 L0 290 Z" fill="{ground}"/>')
    return (clip + f'<g clip-path="url(#frameclip)">{back}{body}</g>'
            '<rect x="0" y="0" width="260" height="290" rx="22" fill="none" stroke="#FFFFFF" stroke-width="8"/>'
            '<rect x="0" y="0" width="260" height="290" rx="22" fill="none" stroke="#C9CED6" stroke-width="2"/>')


def ill_school_day():
    return frame(d.school(30, 20, 0.8) + d.sun(170, -10, 0.35) + d.child("girl", shirt=("#FF6F91", "#C9436A"), x=10, y=118, scale=0.38)
                 + d.child("boy", x=120, y=118, scale=0.38) + d.place(d.bouquet(), 170, 160, 0.28))


def ill_orchard():
    return frame(d.tree(-30, 0, 0.9, fruit="#E94F5B", shade=False) + d.tree(120, 10, 0.75, fruit="#6C4AB6", shade=False)
                 + d.basket(100, 170, 0.42) + d.place(d.apples(), 104, 150, 0.3) + d.hedgehog(10, 190, 0.38, shade=False))


def ill_lost_dog():
    return frame(d.house(-10, 10, 0.7, shade=False) + d.place(d.dog("white_spot"), 90, 120, 0.62)
                 + d.child("boy", x=0, y=110, scale=0.4, shade=False))


def ill_snowman():
    return frame(d.snowflakes([(20, 20), (60, 60), (120, 30), (200, 50), (240, 110), (30, 120), (160, 100)], 5)
                 + d.fir(140, 20, 0.6, snow=True) + d.place(d.snowman("red"), 0, 60, 0.85) + d.sled(120, 190, 0.5),
                 sky="#D6E9F5", ground="#FFFFFF")


def ill_martisor():
    return frame(d.sun(150, -20, 0.5) + d.place(d.martisor("ladybug"), 10, 40, 0.5) + d.place(d.martisor("snowdrop"), 130, 100, 0.5)
                 + d.place(d.martisor("heart"), 30, 160, 0.45) + d.snowdrop(150, 180, 0.42, shade=False), sky="#FFF1F3", ground="#BFE3A8")


def ill_forest():
    return frame(d.fir(-40, -10, 0.9) + d.fir(150, 0, 0.8) + d.tree(60, -20, 0.7, shade=False)
                 + d.squirrel(130, 170, 0.4, shade=False) + d.trash_bag(20, 180, 0.4)
                 + '<path d="M90 290 C110 250 140 230 200 210" stroke="#E8D2B0" stroke-width="26" fill="none"/>', sky="#CFEFD8", ground="#6CBF5A")


def ill_new_friend():
    # hide and seek in the school yard: Sofia counts by the wall, Luca peeks from behind the tree
    return frame(d.school(90, -40, 0.7) + d.child("boy", shirt=("#48AE55", "#2F8A3C"), x=115, y=112, scale=0.4, shade=False)
                 + d.tree(60, 0, 0.8, shade=False) + d.child("girl", x=-30, y=118, scale=0.4)
                 + d.ball(("#E0533C", "#FFD23F", "#4FA3F7")).replace('id="ballclip"', 'id="ballclip2"').replace("url(#ballclip)", "url(#ballclip2)")
                 .join(['<g transform="translate(206 236) scale(0.18)">', "</g>"]))


def ill_chestnuts():
    figure = (d.chestnut(60, 150, 0.35, shade=False) + d.chestnut(150, 190, 0.3, shade=False) + d.chestnut(20, 210, 0.28, shade=False))
    return frame(d.tree(20, -20, 1.0, fruit="#8C4A2A", shade=False) + figure
                 + d.leaf_shape(200, 240, -30, 0.6, "#F29E1F", "#B8641A") + d.leaf_shape(120, 250, 200, 0.6, "#E0533C", "#B23A28"),
                 sky="#FDE9C8", ground="#C9A46A")


def ill_cat_yarn():
    return frame('<rect x="30" y="30" width="120" height="110" rx="6" fill="#BFE6FB" stroke="#C98B5A" stroke-width="8"/>'
                 + d.place(d.cat("grey"), 40, 110, 0.62) + d.yarn(160, 170, 0.42)
                 + '<path d="M150 250 C120 270 90 260 70 280" stroke="#D9A400" stroke-width="4" fill="none"/>',
                 sky="#FFF4DC", ground="#E8B77E", indoor=True)


def ill_birdhouse():
    return frame(d.snowflakes([(20, 30), (80, 20), (230, 40), (200, 120), (30, 140)], 5)
                 + d.tree(20, 0, 1.0, shade=False).replace("#3E9E4A", "#8C5A3C").replace("#48AE55", "#A06A44")
                 + d.birdhouse("red", 60, 30, 0.55, shade=False, pole=False) + d.bird("tit", 150, 160, 0.36, shade=False, flip=True)
                 + d.bird("sparrow", 20, 180, 0.32, shade=False), sky="#D6E9F5", ground="#FFFFFF")


def ill_snowdrop():
    return frame(d.sun(150, -30, 0.55) + d.snowdrop(-10, 60, 0.75, shade=False) + d.snowdrop(110, 90, 0.6, shade=False)
                 + d.snowdrop(160, 130, 0.45, shade=False) + d.bee(120, 20, 0.35, shade=False)
                 + '<path d="M0 250 C60 236 200 240 260 250 L260 290 L0 290 Z" fill="#FFFFFF"/>', sky="#E6F6FD", ground="#8ACB6A")


def ill_market():
    return frame(d.market_stall(0, 10, 1.0) + d.place(d.cherries(), 24, 104, 0.36) + d.place(d.apples(), 104, 110, 0.34)
                 + d.scale_balance(168, 84, 0.36) + d.child("boy", x=170, y=150, scale=0.32, shade=False),
                 sky="#FFF4DC", ground="#E8D2B0")


ILLUSTRATIONS = {
    "school_day": ill_school_day, "orchard": ill_orchard, "lost_dog": ill_lost_dog, "snowman": ill_snowman,
    "martisor": ill_martisor, "forest": ill_forest, "new_friend": ill_new_friend, "chestnuts": ill_chestnuts,
    "cat_yarn": ill_cat_yarn, "birdhouse": ill_birdhouse, "snowdrop": ill_snowdrop, "market": ill_market,
}


# ---------------------------------------------------------------- font metrics for wrapping

class FontMetrics:
    """Advance widths from a TrueType file (cmap format 4 and hmtx); enough to wrap lines."""

    def __init__(self, path):
        data = open(path, "rb").read()
        num_tables = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(num_tables):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = (offset, length)
        head = tables["head"][0]
        self.units = struct.unpack(">H", data[head + 18:head + 20])[0]
        hhea = tables["hhea"][0]
        n_metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(n_metrics)]
        self.cmap = self._cmap(data, tables["cmap"][0])

    @staticmethod
    def _cmap(data, base):
        count = struct.unpack(">H", data[base + 2:base + 4])[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i])
            sub = base + offset
            if platform == 3 and encoding == 1 and struct.unpack(">H", data[sub:sub + 2])[0] == 4:
                seg2 = struct.unpack(">H", data[sub + 6:sub + 8])[0]
                ends = struct.unpack(f">{seg2 // 2}H", data[sub + 14:sub + 14 + seg2])
                starts_at = sub + 16 + seg2
                starts = struct.unpack(f">{seg2 // 2}H", data[starts_at:starts_at + seg2])
                deltas = struct.unpack(f">{seg2 // 2}h", data[starts_at + seg2:starts_at + 2 * seg2])
                ranges_at = starts_at + 2 * seg2
                ranges = struct.unpack(f">{seg2 // 2}H", data[ranges_at:ranges_at + seg2])
                table = {}
                for s in range(seg2 // 2):
                    for c in range(starts[s], ends[s] + 1):
                        if c == 0xFFFF:
                            continue
                        if ranges[s] == 0:
                            g = (c + deltas[s]) & 0xFFFF
                        else:
                            at = ranges_at + 2 * s + ranges[s] + 2 * (c - starts[s])
                            g = struct.unpack(">H", data[at:at + 2])[0]
                            g = (g + deltas[s]) & 0xFFFF if g else 0
                        table[c] = g
                return table
        raise SystemExit("font has no Unicode cmap")

    def width(self, text, size):
        total = 0
        for ch in text:
            g = self.cmap.get(ord(ch))
            if g is None:
                raise SystemExit(f"the font has no glyph for {ch!r} (U+{ord(ch):04X})")
            total += self.advances[min(g, len(self.advances) - 1)]
        return total * size / self.units


# ---------------------------------------------------------------- reading pages

PAGE_W, PAGE_H = 1000, 700
PAGE_STYLES = {
    "2025": {"paper": "#FFF9EC", "edge": "#F2C98A", "accent": "#D2452F", "band": "#FFE8C2"},
    "2026": {"paper": "#F4FAFF", "edge": "#9CCDF2", "accent": "#1F6FB8", "band": "#DDEFFC"},
}


def read_page_source(path):
    lines = open(path, encoding="utf-8").read().splitlines()
    title = lines[0].strip()
    m = re.fullmatch(r"picture:\s*(\S+)", lines[1].strip())
    if not title or not m:
        raise SystemExit(f"{path}: the first line is the title, the second 'picture: <name>'")
    paragraphs, current = [], []
    for line in lines[2:]:
        if line.strip():
            current.append(line.strip())
        elif current:
            paragraphs.append(" ".join(current))
            current = []
    if current:
        paragraphs.append(" ".join(current))
    return title, m.group(1), paragraphs


def render_page(path, edition, fonts):
    title, picture, paragraphs = read_page_source(path)
    if picture not in ILLUSTRATIONS:
        raise SystemExit(f"{path}: unknown illustration '{picture}'")
    style = PAGE_STYLES.get(edition, PAGE_STYLES["2026"])
    regular, bold = fonts
    size, leading, indent, gap = 32, 43, 40, 6
    left, right_full, right_narrow = 56, 944, 662
    pic_x, pic_y, pic_bottom = 690, 34, 34 + 290
    title_size = 46
    out = [f'<rect x="6" y="6" width="{PAGE_W - 12}" height="{PAGE_H - 12}" rx="28" fill="{style["paper"]}" stroke="{style["edge"]}" stroke-width="6"/>',
           f'<rect x="{left - 8}" y="112" width="{right_narrow - left + 16}" height="6" rx="3" fill="{style["band"]}"/>']
    title_w = bold.width(title, title_size)
    if title_w > right_narrow - left:
        raise SystemExit(f"{path}: the title is too wide ({title_w:.0f} px)")
    out.append(f'<text x="{left}" y="90" font-family="{FONT_FAMILY}" font-weight="bold" font-size="{title_size}" fill="{style["accent"]}">{escape(title)}</text>')
    out.append(f'<g transform="translate({pic_x} {pic_y})">{ILLUSTRATIONS[picture]()}</g>')
    baseline = 160
    lines = 0
    for para in paragraphs:
        words = para.split(" ")
        first = True
        while words:
            x = left + (indent if first else 0)
            right = right_narrow if baseline - size < pic_bottom + 10 else right_full
            line = words.pop(0)
            while words and regular.width(line + " " + words[0], size) <= right - x:
                line += " " + words.pop(0)
            if regular.width(line, size) > right - x:
                raise SystemExit(f"{path}: the word '{line}' does not fit on a line")
            out.append(f'<text x="{x}" y="{baseline}" font-family="{FONT_FAMILY}" font-size="{size}" fill="#2B2B2B">{escape(line)}</text>')
            baseline += leading
            lines += 1
            first = False
        baseline += gap
    baseline -= gap
    if baseline - leading > PAGE_H - 24:
        raise SystemExit(f"{path}: the text needs {lines} lines and does not fit on the page; shorten it")
    return svg_doc(PAGE_W, PAGE_H, "\n  ".join(out), f"Reading text: {title}")


# ---------------------------------------------------------------- main

def make_edition(folder, fonts):
    edition = os.path.basename(folder.rstrip("/"))
    made = []
    manifest = os.path.join(folder, "Pictures", "pictures.txt")
    if os.path.exists(manifest):
        for number, raw in enumerate(open(manifest, encoding="utf-8"), 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            name, kind, *args = line.split()
            if kind not in KINDS:
                raise SystemExit(f"{manifest}:{number}: unknown kind '{kind}'")
            width, height, body = KINDS[kind](args)
            out = os.path.join(folder, "Pictures", name + ".svg")
            with open(out, "w", encoding="utf-8") as f:
                f.write(svg_doc(width, height, body, f"{kind} {' '.join(args)}"))
            made.append(out)
    texts = os.path.join(folder, "Texts")
    if os.path.isdir(texts):
        for name in sorted(os.listdir(texts)):
            if re.fullmatch(r"cap\d+\.txt", name):
                out = os.path.join(texts, name[:-4] + ".svg")
                with open(out, "w", encoding="utf-8") as f:
                    f.write(render_page(os.path.join(texts, name), edition, fonts))
                made.append(out)
    return made


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    tests = os.path.join(root, "assets", "Resources", "Tests")
    font_dir = os.path.join(root, "assets", "Resources", "Fonts")
    fonts = (FontMetrics(os.path.join(font_dir, "LiberationSans-Regular.ttf")),
             FontMetrics(os.path.join(font_dir, "LiberationSans-Bold.ttf")))
    for edition in sorted(os.listdir(tests)):
        folder = os.path.join(tests, edition)
        if os.path.isdir(folder) and re.fullmatch(r"\d{4}", edition):
            for path in make_edition(folder, fonts):
                print(os.path.relpath(path, root))


if __name__ == "__main__":
    main()
