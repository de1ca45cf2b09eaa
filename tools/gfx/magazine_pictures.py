#!/usr/bin/env python3
"""Writes the SVG sources of the magazine "Ghiocel" into tools/gfx/magazine/.

Sixteen pages (0 the cover .. 15 the answers), each drawn 480 x 600 so that two side by side make
a 960 x 600 spread as the viewer shows it at 1280 x 720. A page is planned as two halves (0-300
and 300-600): each half is also rendered enlarged to 880 x 550 as the page's detail pictures
N_1 (top) and N_2 (bottom). The extra pictures (answers, a maze's way, the finished craft) that
the pages' clickable areas open are drawn at the detail size too; the viewer's buttons and frames
at the size they are shown. The drawings come from the test pictures' library (test_drawings.py).

Usage: magazine_pictures.py <output folder>   (prints the path of every SVG it wrote)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_drawings as d  # noqa: E402

INK = "#1E1E3C"
PAPER = "#FFFDF6"
FONT = "Liberation Sans"
CHAPTER = {  # first page -> (title, colour, dark)
    2: ("Povești", "#2F6DB5", "#1F4C82"),
    6: ("Ghicitori și jocuri", "#E8792B", "#B4561A"),
    10: ("Natura", "#2E8B57", "#1D6640"),
    14: ("Atelierul", "#8E5BC8", "#623A94"),
}


def chapter_of(page):
    starts = [p for p in CHAPTER if p <= page]
    return CHAPTER[max(starts)] if starts else None


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def wrap(text, width, size):
    """Lines of at most `width` pixels, measured at an average letter of 0.47 em."""
    limit = max(1, int(width / (size * 0.47)))
    lines, line = [], ""
    for word in text.split():
        candidate = (line + " " + word).strip()
        if len(candidate) > limit and line:
            lines.append(line)
            line = word
        else:
            line = candidate
    if line:
        lines.append(line)
    return lines


def text(x, y, content, size=18, weight="normal", fill=INK, anchor="start", width=None, leading=1.3, italic=False):
    lines = wrap(content, width, size) if width else [content]
    style = ' font-style="italic"' if italic else ""
    out = [f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" fill="{fill}" '
           f'text-anchor="{anchor}"{style}>']
    for i, line in enumerate(lines):
        out.append(f'<tspan x="{x}" dy="{0 if i == 0 else size * leading:g}">{esc(line)}</tspan>')
    out.append("</text>")
    return "".join(out)


def box(x, y, w, h, fill="#FFFFFF", stroke="#D9CBB0", r=14, sw=3):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def svg(width, height, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n  <!-- {comment} -->\n{body}\n</svg>\n')


def page(number, body, title=None):
    """A page: paper, the chapter band with the page's title, the gutter's shade, the page number."""
    left = number % 2 == 0
    parts = [f'<rect width="480" height="600" fill="{PAPER}"/>']
    chapter = chapter_of(number)
    if chapter and title:
        name, colour, dark = chapter
        parts.append(f'<rect x="0" y="0" width="480" height="52" fill="{colour}"/>')
        parts.append(f'<rect x="0" y="52" width="480" height="5" fill="{dark}"/>')
        parts.append(text(24 if left else 456, 35, title, 26, "bold", "#FFFFFF", "start" if left else "end"))
        parts.append(text(456 if left else 24, 33, name, 15, "bold", "#FFFFFF", "end" if left else "start"))
    parts.append(body)
    # the gutter: a soft shade along the inner edge
    gx = 452 if left else 0
    grad = "gl" if left else "gr"
    parts.append(f'<defs><linearGradient id="{grad}" x1="0" x2="1" y1="0" y2="0">'
                 f'<stop offset="0" stop-color="#000" stop-opacity="{0 if left else 0.16}"/>'
                 f'<stop offset="1" stop-color="#000" stop-opacity="{0.16 if left else 0}"/></linearGradient></defs>'
                 f'<rect x="{gx}" y="0" width="28" height="600" fill="url(#{grad})"/>')
    if number > 0:
        parts.append(text(30 if left else 450, 586, str(number), 16, "bold", "#8A7A5C", "start" if left else "end"))
    return svg(480, 600, "\n".join(parts), f"Magazine page {number}" + (f": {title}" if title else ""))


# ---------------------------------------------------------------- the pages

def page0():
    b = ['<rect width="480" height="600" fill="#CFE9FB"/>',
         '<rect y="430" width="480" height="170" fill="#9BD35A"/>',
         '<path d="M0 430 Q120 400 240 430 T480 430 L480 450 L0 450 Z" fill="#7CC04A"/>',
         d.sun(372, 6, 0.42), d.cloud(10, 160, 0.6), d.cloud(300, 130, 0.45),
         '<rect x="40" y="34" width="300" height="120" rx="22" fill="#FFFFFF" opacity="0.85"/>',
         text(190, 104, "GHIOCEL", 58, "bold", "#2F6DB5", "middle"),
         text(190, 138, "Revista copiilor isteți", 21, "bold", INK, "middle"),
         d.tree(262, 236, 0.82, fruit="#E94F5B"),
         '<circle cx="412" cy="196" r="36" fill="#E0262F" stroke="#FFFFFF" stroke-width="4"/>',
         text(412, 190, "Nr.", 17, "bold", "#FFFFFF", "middle"), text(412, 216, "1", 26, "bold", "#FFFFFF", "middle"),
         d.child("girl", x=40, y=330, scale=0.58), d.child("boy", x=170, y=330, scale=0.58),
         d.snowdrop() if False else "",
         d.place(d.flower("#FF6F91"), 370, 450, 0.36), d.place(d.flower("#A78BFA"), 410, 480, 0.3),
         '<rect x="20" y="532" width="440" height="50" rx="14" fill="#FFFFFF" opacity="0.9"/>',
         text(240, 565, "Povești · Ghicitori · Jocuri · Atelier", 22, "bold", "#1D6640", "middle")]
    return page(0, "\n".join(b))


def page1():
    b = [text(240, 64, "Dragi copii,", 30, "bold", "#2F6DB5", "middle"),
         text(40, 104, "În acest număr vă așteaptă povești, ghicitori, o bandă desenată, "
              "un joc cu drumuri încurcate și un atelier de iarnă. Citiți, jucați-vă și creați!", 19, width=400),
         d.place(d.book(), 300, 196, 0.36), d.place(d.pencil(), 190, 200, 0.32),
         text(40, 236, "Echipa Ghiocel", 18, "bold", "#8A7A5C", italic=True),
         box(30, 310, 420, 250, "#FFFFFF"),
         text(240, 350, "Cuprins", 28, "bold", INK, "middle")]
    rows = [("Povești", 2, "#2F6DB5"), ("Ghicitori și jocuri", 6, "#E8792B"), ("Natura", 10, "#2E8B57"),
            ("Atelierul", 14, "#8E5BC8")]
    for i, (name, p, colour) in enumerate(rows):
        y = 396 + i * 42
        b.append(f'<circle cx="62" cy="{y - 7}" r="10" fill="{colour}"/>')
        b.append(text(84, y, name, 22, "bold"))
        b.append(f'<line x1="{84 + len(name) * 12}" y1="{y - 2}" x2="390" y2="{y - 2}" stroke="#C9BFA8" '
                 'stroke-width="2" stroke-dasharray="3 6"/>')
        b.append(text(420, y, str(p), 22, "bold", colour, "end"))
    return page(1, "\n".join(b))


def page2():
    b = [box(24, 72, 432, 210, "#E9F5FF", "#BBD7EE"),
         d.tree(40, 70, 0.8, fruit="#E94F5B"), d.hedgehog(250, 120, 0.62), d.place(d.apple(), 360, 186, 0.3),
         text(240, 336, "Ariciul și mărul", 28, "bold", "#1F4C82", "middle"),
         text(36, 374, "Un arici mic se plimba prin livadă. Deodată, un măr roșu a căzut chiar lângă el. "
              "„Ce noroc!” a strigat ariciul. A încercat să ducă mărul în spate, dar mărul se rostogolea "
              "mereu în iarbă.", 19, width=410)]
    return page(2, "\n".join(b), "Ariciul și mărul")


def page3():
    b = [text(36, 94, "O veveriță l-a văzut și a râs: „Lasă-mă să te ajut!” Împreună au dus mărul până "
              "la căsuța ariciului și l-au împărțit frățește.", 19, width=410),
         text(240, 236, "Prietenia face orice drum mai ușor.", 20, "bold", "#1F4C82", "middle", italic=True),
         d.squirrel(40, 250, 0.0001) if False else "",
         box(28, 318, 424, 232, "#FFF6DA", "#EBD58F"),
         text(50, 356, "Răspunde:", 24, "bold", "#B4561A"),
         text(50, 394, "1. Ce a găsit ariciul?", 20), text(50, 430, "2. Cine l-a ajutat?", 20),
         text(50, 466, "3. Ce au făcut cu mărul?", 20), text(50, 502, "4. Tu ce ai fi făcut?", 20),
         d.squirrel(330, 380, 0.55)]
    return page(3, "\n".join(b), "Ariciul și mărul")


def page4():
    b = ['<rect x="24" y="72" width="432" height="210" rx="14" fill="#CFE9FB"/>',
         d.cloud(150, 40, 0.85),
         '<circle cx="230" cy="130" r="5" fill="#1E1E3C"/><circle cx="262" cy="130" r="5" fill="#1E1E3C"/>'
         '<path d="M232 146 Q246 156 260 146" stroke="#1E1E3C" stroke-width="4" fill="none" stroke-linecap="round"/>',
         '<rect x="24" y="236" width="432" height="46" rx="0" fill="#9BD35A"/>',
         d.place(d.flower("#FFB3C6"), 300, 176, 0.42, 20),
         text(240, 336, "Norișorul Pufi", 28, "bold", "#1F4C82", "middle"),
         text(36, 374, "Pufi era cel mai mic nor de pe cer. Norii cei mari aduceau ploaie, dar Pufi nu "
              "știa cum se face. Într-o zi, a văzut în grădină o floare ofilită, cu capul plecat.", 19, width=410)]
    return page(4, "\n".join(b), "Norișorul Pufi")


def page5():
    b = [text(36, 94, "Pufi s-a strâns tare, tare... și pic! pic! A căzut o picătură, apoi încă una. "
              "Floarea și-a ridicat capul: „Mulțumesc, Pufi!”", 19, width=410),
         text(240, 238, "Și cei mici pot face lucruri mari!", 20, "bold", "#1F4C82", "middle", italic=True),
         '<rect x="24" y="318" width="432" height="236" rx="14" fill="#E9F5FF"/>',
         '<g fill="none" stroke-width="16">'
         '<path d="M70 540 A170 170 0 0 1 410 540" stroke="#E94F5B"/>'
         '<path d="M86 540 A154 154 0 0 1 394 540" stroke="#FFB627"/>'
         '<path d="M102 540 A138 138 0 0 1 378 540" stroke="#FFD23F"/>'
         '<path d="M118 540 A122 122 0 0 1 362 540" stroke="#48AE55"/>'
         '<path d="M134 540 A106 106 0 0 1 346 540" stroke="#2F6DB5"/></g>',
         d.cloud(150, 300, 0.7), d.raindrops([(220, 440), (250, 470), (280, 445)]),
         d.place(d.flower("#FF6F91"), 196, 460, 0.34)]
    return page(5, "\n".join(b), "Norișorul Pufi")


RIDDLES = [("Am dinți, dar nu mănânc, prin păr trec și nu mă plâng.", "#FFEFDD"),
           ("Vara-i verde, iarna-i verde, nici la ger nu se pierde.", "#E3F3E8"),
           ("Zboară fără aripi, plânge fără ochi.", "#E4EEFA"),
           ("Are casa în spinare și merge încet pe cărare.", "#F3E8FF")]


def riddle_box(i):
    x, y = 24, 72 + i * 128 + (22 if i >= 2 else 0)
    riddle, colour = RIDDLES[i]
    return (box(x, y, 432, 114, colour, "#E5CFAE") + f'<circle cx="{x + 40}" cy="{y + 57}" r="26" fill="#E8792B"/>' +
            text(x + 40, y + 68, "?", 32, "bold", "#FFFFFF", "middle") +
            text(x + 82, y + 40, riddle, 19, "bold", INK, width=330) +
            text(x + 416, y + 102, "Atinge pentru răspuns", 13, "normal", "#B4561A", "end", italic=True))


def page6():
    return page(6, "\n".join(riddle_box(i) for i in range(4)), "Ghicitori")


def comic_panel(x, y, scene, caption):
    return (box(x, y, 204, 222, "#FFFFFF", INK, 8, 4) + scene +
            f'<path d="M{x + 12} {y + 12} h180 v44 h-120 l-16 14 v-14 h-44 Z" fill="#FFFFFF" stroke="{INK}" '
            'stroke-width="3" stroke-linejoin="round"/>' + text(x + 102, y + 42, caption, 18, "bold", INK, "middle"))


def page7():
    b = [comic_panel(24, 70, d.place(d.cat(), 30, 140, 0.55) + d.butterfly(130, 96, 0.3), "Ce fluture frumos!"),
         comic_panel(252, 70, d.place(d.cat(), 262, 110, 0.55, -20) + d.butterfly(380, 84, 0.3), "Hop!"),
         comic_panel(24, 322, '<ellipse cx="126" cy="500" rx="80" ry="20" fill="#7FB8E6"/>' +
                     d.place(d.cat(), 50, 390, 0.55) +
                     '<path d="M60 480 l-14 -18 M190 480 l16 -16 M126 470 l0 -24" stroke="#7FB8E6" stroke-width="6" '
                     'stroke-linecap="round"/>', "Pleosc!"),
         comic_panel(252, 322, d.place(d.cat(), 272, 392, 0.62) + d.butterfly(318, 372, 0.26), "Bună, prietene!")]
    return page(7, "\n".join(b), "Motanul și fluturele")


MAZE = [  # 0 free, 1 wall; 9 x 7 cells, the bee enters at the top left, the hive at the bottom right
    "011111111",
    "000100001",
    "110101101",
    "100001001",
    "101111011",
    "100000010",
    "111111000",
]
MAZE_WAY = [(0, 0), (1, 0), (1, 1), (1, 2), (2, 2), (3, 2), (3, 3), (3, 4), (2, 4), (1, 4), (1, 5), (1, 6),
            (1, 7), (0, 7), (0, 8)]  # (row, column) of the way's cells, inverted below for drawing


def maze(x, y, cell, way=False):
    parts = [box(x - 8, y - 8, 9 * cell + 16, 7 * cell + 16, "#FFF6DA", "#E8792B", 10, 4)]
    for r, row in enumerate(MAZE):
        for c, v in enumerate(row):
            if v == "1":
                parts.append(f'<rect x="{x + c * cell}" y="{y + r * cell}" width="{cell}" height="{cell}" rx="4" fill="#6DA544"/>')
    if way:
        pts = []
        free = [(r, c) for r, row in enumerate(MAZE) for c, v in enumerate(row) if v == "0"]
        # walk the free cells from the entrance to the exit
        path = [(1, 0)]
        seen = {(1, 0)}
        target = (6, 8)

        def walk(cell_rc):
            if cell_rc == target:
                return True
            r0, c0 = cell_rc
            for dr, dc in ((0, 1), (1, 0), (0, -1), (-1, 0)):
                n = (r0 + dr, c0 + dc)
                if n in free and n not in seen:
                    seen.add(n)
                    path.append(n)
                    if walk(n):
                        return True
                    path.pop()
            return False
        walk((1, 0))
        for r, c in path:
            pts.append(f"{x + c * cell + cell / 2:g} {y + r * cell + cell / 2:g}")
        parts.append(f'<polyline points="{" ".join(pts)}" fill="none" stroke="#E0262F" stroke-width="{cell / 4:g}" '
                     'stroke-linecap="round" stroke-linejoin="round" stroke-dasharray="2 10"/>')
    return "".join(parts)


def page8():
    cell = 40
    b = [text(240, 94, "Ajută albina să ajungă la stup!", 22, "bold", INK, "middle"),
         maze(60, 120, cell),
         d.bee(4, 146, 0.3),
         '<g transform="translate(410 340)"><ellipse cx="20" cy="20" rx="30" ry="34" fill="#FFC93C" stroke="#B4861A" '
         'stroke-width="4"/><path d="M-6 8 h52 M-8 24 h56 M-4 40 h48" stroke="#B4861A" stroke-width="4"/>'
         '<rect x="12" y="34" width="16" height="14" rx="6" fill="#6B4A2E"/></g>',
         box(28, 430, 424, 124, "#FFFFFF"),
         text(240, 470, "Pornește din stânga, de lângă albină,", 19, "normal", INK, "middle"),
         text(240, 500, "și găsește drumul printre tufișuri.", 19, "normal", INK, "middle"),
         text(240, 536, "Atinge labirintul ca să vezi drumul.", 15, "normal", "#B4561A", "middle", italic=True)]
    return page(8, "\n".join(b), "Labirintul")


def page9():
    b = [text(240, 96, "Calculează și descoperă!", 22, "bold", INK, "middle")]
    sums = ["24 + 15 = ?", "50 − 18 = ?", "36 + 7 = ?", "10, 20, 30, ?"]
    for i, s in enumerate(sums):
        x = 40 + (i % 2) * 210
        y = 124 + (i // 2) * 84
        b.append(box(x, y, 190, 68, "#FFEFDD", "#E8792B", 12, 3))
        b.append(text(x + 95, y + 44, s, 24, "bold", INK, "middle"))
    b += [box(28, 318, 424, 236, "#FFFFFF"),
          text(240, 356, "Câte mere sunt în coș?", 22, "bold", INK, "middle"),
          d.basket(80, 360, 0.7),
          d.place(d.apple(shade=False), 110, 344, 0.3), d.place(d.apple(shade=False), 150, 340, 0.3),
          d.place(d.apple("green", shade=False), 190, 346, 0.3),
          text(330, 430, "3 mere roșii", 19), text(330, 462, "și 4 verzi", 19),
          text(330, 494, "= ?", 24, "bold", "#B4561A"),
          text(240, 542, "Atinge pagina ca să verifici.", 15, "normal", "#B4561A", "middle", italic=True)]
    return page(9, "\n".join(b), "Matematică distractivă")


ANIMALS = [("Ursul doarme în bârlog toată iarna.", "bear"),
           ("Veverița mănâncă alunele adunate toamna.", "squirrel"),
           ("Vulpea are iarna o blană mai deasă.", "fox"),
           ("Iepurele are blana mai deschisă iarna.", "rabbit")]


def bear(x, y, s):
    g = ('<ellipse cx="128" cy="170" rx="80" ry="64" fill="#8B5A3C" stroke="#5E3B24" stroke-width="6"/>'
         '<circle cx="128" cy="96" r="52" fill="#8B5A3C" stroke="#5E3B24" stroke-width="6"/>'
         '<circle cx="88" cy="56" r="18" fill="#8B5A3C" stroke="#5E3B24" stroke-width="6"/>'
         '<circle cx="168" cy="56" r="18" fill="#8B5A3C" stroke="#5E3B24" stroke-width="6"/>'
         '<ellipse cx="128" cy="112" rx="24" ry="18" fill="#D9B08C"/><circle cx="128" cy="104" r="8" fill="#2B2B2B"/>'
         '<path d="M106 88 q6 -6 12 0 M138 88 q6 -6 12 0" stroke="#2B2B2B" stroke-width="5" fill="none" stroke-linecap="round"/>')
    return d.place(g, x, y, s)


def page10():
    b = []
    for i, (fact, animal) in enumerate(ANIMALS):
        y = 72 + i * 124 + (32 if i >= 2 else 0)
        b.append(box(24, y, 432, 110, "#E3F3E8", "#A9D8B8"))
        pic = {"bear": bear(30, y + 2, 0.42), "squirrel": d.squirrel(30, y - 2, 0.44),
               "fox": d.place(d.fox(), 30, y, 0.42), "rabbit": d.place(d.rabbit(), 30, y, 0.42)}[animal]
        b.append(pic)
        b.append(text(150, y + 48, fact, 20, "bold", INK, width=290))
    b.append(d.snowflakes([(440, 90), (420, 200), (446, 420), (150, 300)], 5))
    return page(10, "\n".join(b), "Animalele iarna")


SEASONS = [("Primăvara", "Înfloresc ghioceii.", "#E3F3E8"), ("Vara", "Ne jucăm la soare.", "#FFF6DA"),
           ("Toamna", "Cad frunzele.", "#FFEFDD"), ("Iarna", "Facem oameni de zăpadă.", "#E4EEFA")]


def page11():
    b = []
    pics = [d.place(d.flower("#FFFFFF"), 70, 96, 0.42) + d.place(d.tulip(), 130, 100, 0.4),
            d.sun(300, 86, 0.45) + d.place(d.umbrella(), 360, 110, 0.0001) if False else d.sun(320, 90, 0.42),
            d.place(d.leaf("autumn"), 60, 396, 0.36) + d.place(d.leaf("autumn"), 120, 410, 0.3),
            d.place(d.snowman(), 300, 380, 0.4)]
    for i, (name, line, colour) in enumerate(SEASONS):
        x = 24 + (i % 2) * 222
        y = 72 + (i // 2) * 250
        b.append(box(x, y, 210, 224, colour, "#D9CBB0"))
        b.append(text(x + 105, y + 34, name, 22, "bold", "#1D6640", "middle"))
        b.append(text(x + 105, y + 206, line, 16, "bold", INK, "middle"))
    b += pics
    return page(11, "\n".join(b), "Anotimpurile")


FACTS = ["Albina vizitează sute de flori într-o singură zi.",
         "Melcul își poartă casa în spinare.",
         "Broasca respiră și prin piele.",
         "Cocorii pleacă toamna spre țările calde."]


def page12():
    b = [text(240, 96, "Știați că...?", 28, "bold", "#1D6640", "middle")]
    for i, fact in enumerate(FACTS):
        y = 118 + i * 112 + (28 if i >= 2 else 0)
        b.append(box(24, y, 432, 96, "#FFFFFF", "#A9D8B8"))
        b.append(f'<circle cx="64" cy="{y + 48}" r="24" fill="#2E8B57"/>')
        b.append(text(64, y + 57, "!", 28, "bold", "#FFFFFF", "middle"))
        b.append(text(104, y + 42, fact, 20, "bold", INK, width=330))
    return page(12, "\n".join(b), "Știați că?")


def page13():
    b = ['<rect x="24" y="72" width="432" height="228" rx="14" fill="#CFE9FB"/>',
         '<rect x="24" y="216" width="432" height="84" fill="#9BD35A"/>',
         d.bird("sparrow", 60, 96, 0.3), d.bird("sparrow", 160, 80, 0.28, flip=True),
         d.butterfly(300, 100, 0.26), d.butterfly(380, 140, 0.22),
         d.place(d.flower("#FF6F91"), 60, 206, 0.3), d.place(d.flower("#FFD23F"), 130, 214, 0.28),
         d.place(d.flower("#A78BFA"), 210, 206, 0.3), d.place(d.flower("#FF6F91"), 290, 214, 0.28),
         d.place(d.flower("#FFFFFF"), 370, 206, 0.3),
         d.ladybug(170, 150, 0.2),
         text(240, 346, "Numără și răspunde!", 24, "bold", "#1D6640", "middle"),
         text(60, 390, "Câte păsări zboară?", 20), text(60, 426, "Câte flori sunt?", 20),
         text(60, 462, "Câți fluturi vezi?", 20), text(60, 498, "Câte buburuze?", 20)]
    for i in range(4):
        b.append(box(350, 366 + i * 36, 60, 30, "#FFFFFF", "#A9D8B8", 6, 2))
    b.append(text(240, 540, "Atinge pagina ca să verifici.", 15, "normal", "#1D6640", "middle", italic=True))
    return page(13, "\n".join(b), "Numără!")


def snowflake(cx, cy, r, colour="#7FB8E6", width=6):
    s = f'<g stroke="{colour}" stroke-width="{width}" stroke-linecap="round" fill="none">'
    for i in range(6):
        s += f'<g transform="rotate({i * 60} {cx} {cy})"><path d="M{cx} {cy} V{cy - r}"/>' \
             f'<path d="M{cx} {cy - r * 0.55} l{-r * 0.22} {-r * 0.2} M{cx} {cy - r * 0.55} l{r * 0.22} {-r * 0.2}"/>' \
             f'<path d="M{cx} {cy - r * 0.8} l{-r * 0.14} {-r * 0.13} M{cx} {cy - r * 0.8} l{r * 0.14} {-r * 0.13}"/></g>'
    return s + "</g>"


def page14():
    steps = ["Ia o foaie pătrată de hârtie albă.", "Împăturește foaia în jumătate, de trei ori.",
             "Decupează mici forme pe margini.", "Desfă hârtia: ai un fulg de nea!"]
    b = []
    for i, step in enumerate(steps):
        y = 70 + i * 118 + (34 if i >= 2 else 0)
        b.append(box(24, y, 432, 104, "#F3E8FF", "#CDB4EE"))
        b.append(f'<circle cx="58" cy="{y + 52}" r="22" fill="#8E5BC8"/>')
        b.append(text(58, y + 61, str(i + 1), 24, "bold", "#FFFFFF", "middle"))
        b.append(text(96, y + 44, step, 19, "bold", INK, width=230))
        icon = [f'<rect x="360" y="{y + 14}" width="76" height="76" fill="#FFFFFF" stroke="#9AA" stroke-width="3"/>',
                f'<path d="M362 {y + 90} L436 {y + 90} L399 {y + 18} Z" fill="#FFFFFF" stroke="#9AA" stroke-width="3"/>',
                f'<path d="M362 {y + 90} L436 {y + 90} L399 {y + 18} Z" fill="#FFFFFF" stroke="#9AA" stroke-width="3"/>'
                f'<circle cx="399" cy="{y + 60}" r="8" fill="#F3E8FF"/><path d="M380 {y + 90} l10 -14 l10 14" fill="#F3E8FF"/>'
                f'<path d="M418 {y + 50} l12 20" stroke="#E0262F" stroke-width="4"/>',
                snowflake(398, y + 52, 40)][i]
        b.append(icon)
    b.append(text(240, 570, "Cere ajutorul unui adult când folosești foarfeca!", 15, "bold", "#623A94", "middle"))
    return page(14, "\n".join(b), "Fulgul de nea")


def page15():
    b = [text(240, 96, "Răspunsuri", 28, "bold", "#623A94", "middle"),
         box(24, 112, 432, 176, "#FFFFFF", "#CDB4EE"),
         text(44, 146, "Ghicitori: pieptenele, bradul, norul, melcul.", 18, "bold", INK, width=392),
         text(44, 200, "Calcule: 39, 32, 43, 40. În coș sunt 7 mere.", 18, "bold", INK, width=392),
         text(44, 254, "Numără: 2 păsări, 5 flori, 2 fluturi, 1 buburuză.", 18, "bold", INK, width=392),
         '<rect x="24" y="318" width="432" height="236" rx="14" fill="#E4EEFA"/>',
         d.place(d.snowman(), 40, 330, 0.62), snowflake(380, 380, 30), snowflake(320, 470, 20),
         text(330, 530, "Pe curând!", 28, "bold", "#2F6DB5", "middle")]
    return page(15, "\n".join(b), "Pe curând")


PAGES = [page0, page1, page2, page3, page4, page5, page6, page7, page8, page9, page10, page11, page12, page13,
         page14, page15]


# ---------------------------------------------------------------- the pictures the clickable areas open

def detail_card(title, body, comment, colour="#E8792B"):
    b = [f'<rect width="880" height="550" fill="{PAPER}"/>', box(20, 20, 840, 510, "#FFFFFF", colour, 24, 6),
         text(440, 92, title, 44, "bold", colour, "middle"), body]
    return svg(880, 550, "\n".join(b), comment)


def riddle_answer(i):
    answers = [("Pieptenele", '<g transform="translate(300 200)"><rect x="0" y="0" width="280" height="60" rx="14" '
                'fill="#E94F5B" stroke="#B8323F" stroke-width="6"/>' +
                "".join(f'<rect x="{14 + k * 22}" y="56" width="12" height="90" rx="5" fill="#E94F5B" stroke="#B8323F" '
                        'stroke-width="3"/>' for k in range(12)) + '</g>'),
               ("Bradul", d.fir(310, 150, 1.0, snow=True)),
               ("Norul", d.cloud(280, 110, 1.25) + d.raindrops([(380, 420), (440, 450), (500, 420)])),
               ("Melcul", '<g transform="translate(250 170)"><path d="M20 230 Q200 250 360 220 Q380 190 340 180 L60 200 Z" '
                'fill="#C9E27A" stroke="#7FA23A" stroke-width="6"/><circle cx="200" cy="120" r="100" fill="#E8B77E" '
                'stroke="#A8763E" stroke-width="8"/><path d="M200 120 m-60 0 a60 60 0 1 1 60 60 a40 40 0 1 1 -40 -40 '
                'a20 20 0 1 1 20 20" fill="none" stroke="#A8763E" stroke-width="8"/><path d="M330 190 L360 120 M350 196 '
                'L392 136" stroke="#7FA23A" stroke-width="7" stroke-linecap="round"/><circle cx="360" cy="116" r="9" '
                'fill="#1E1E3C"/><circle cx="394" cy="132" r="9" fill="#1E1E3C"/></g>')]
    word, picture = answers[i]
    body = text(440, 150, RIDDLES[i][0], 26, "normal", INK, "middle", italic=True) + picture + \
        text(440, 500, word + "!", 40, "bold", "#1D6640", "middle")
    return detail_card(f"Ghicitoarea {i + 1}", body, f"Answer of riddle {i + 1}: {word}")


def maze_way():
    body = maze(260, 130, 40, way=True) + d.bee(200, 150, 0.34) + \
        text(440, 480, "Acesta este drumul albinei!", 30, "bold", "#1D6640", "middle")
    return detail_card("Labirintul rezolvat", body, "The maze with the bee's way")


def math_answers():
    rows = ["24 + 15 = 39", "50 − 18 = 32", "36 + 7 = 43", "10, 20, 30, 40", "3 + 4 = 7 mere"]
    body = "".join(text(440, 170 + i * 64, r, 36, "bold", INK, "middle") for i, r in enumerate(rows))
    return detail_card("Răspunsuri corecte", body, "Answers of the maths page")


def counting_answers():
    rows = ["Păsări: 2", "Flori: 5", "Fluturi: 2", "Buburuze: 1"]
    body = "".join(text(300, 190 + i * 78, r, 40, "bold", INK) for i, r in enumerate(rows)) + \
        d.place(d.flower("#FF6F91"), 80, 220, 0.7) + d.ladybug(640, 260, 0.6)
    return detail_card("Ai numărat bine?", body, "Answers of the counting page", "#2E8B57")


def snowflake_done():
    body = '<rect x="250" y="120" width="380" height="330" rx="20" fill="#E4EEFA"/>' + snowflake(440, 285, 140, "#2F6DB5", 14) + \
        text(440, 500, "Lipește-l pe geam sau pe o felicitare!", 28, "bold", "#623A94", "middle")
    return detail_card("Fulgul tău de nea", body, "The finished paper snowflake", "#8E5BC8")


EXTRAS = {"6_3": lambda: riddle_answer(0), "6_4": lambda: riddle_answer(1), "6_5": lambda: riddle_answer(2),
          "6_6": lambda: riddle_answer(3), "8_3": maze_way, "9_3": math_answers, "13_3": counting_answers,
          "14_3": snowflake_done}


# ---------------------------------------------------------------- the viewer's buttons and frames

def round_button(size, colour, dark, icon, comment):
    r = size / 2
    body = (f'<circle cx="{r}" cy="{r + size * 0.03}" r="{r - 2 - size * 0.03}" fill="{dark}"/>'
            f'<circle cx="{r}" cy="{r}" r="{r - 2 - size * 0.03}" fill="#FFFFFF"/>'
            f'<circle cx="{r}" cy="{r}" r="{r - size * 0.07}" fill="{colour}"/>'
            f'<ellipse cx="{r}" cy="{size * 0.3}" rx="{size * 0.28}" ry="{size * 0.1}" fill="#FFFFFF" opacity="0.18"/>'
            + icon)
    return svg(size, size, body, comment)


def arrow(size, left):
    s = size / 360
    flip = f' transform="translate({size} 0) scale(-1 1)"' if left else ""
    return (f'<g{flip}><path transform="scale({s})" d="M136 96 L268 180 L136 264 Z" fill="#FFFFFF" '
            'stroke="#FFFFFF" stroke-width="26" stroke-linejoin="round"/></g>')


def double_arrow(size, left):
    s = size / 360
    flip = f' transform="translate({size} 0) scale(-1 1)"' if left else ""
    return (f'<g{flip}><g transform="scale({s})" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="20" stroke-linejoin="round">'
            '<path d="M96 110 L196 180 L96 250 Z"/><path d="M190 110 L290 180 L190 250 Z"/></g></g>')


def home(size):
    s = size / 180
    return (f'<g transform="scale({s})" fill="#FFFFFF" stroke="#FFFFFF" stroke-linejoin="round">'
            '<path d="M90 44 L142 90 L128 90 L128 136 L52 136 L52 90 L38 90 Z" stroke-width="10"/></g>')


def contents(size):
    s = size / 180
    return (f'<g transform="scale({s})" stroke="#FFFFFF" stroke-width="12" stroke-linecap="round">'
            '<path d="M70 60 H134 M70 90 H134 M70 120 H134"/><circle cx="48" cy="60" r="4"/><circle cx="48" cy="90" r="4"/>'
            '<circle cx="48" cy="120" r="4"/></g>')


def close(size):
    s = size / 180
    return (f'<g transform="scale({s})" stroke="#FFFFFF" stroke-width="20" stroke-linecap="round">'
            '<path d="M60 60 L120 120 M120 60 L60 120"/></g>')


def frame(width, height, comment):
    body = (f'<rect x="6" y="10" width="{width - 12}" height="{height - 12}" rx="18" fill="#000000" opacity="0.25"/>'
            f'<rect x="4" y="4" width="{width - 8}" height="{height - 10}" rx="18" fill="#FFFFFF" stroke="#E8792B" '
            'stroke-width="6"/>')
    return svg(width, height, body, comment)


def magazine_button():
    """The main interface's button to the magazine: its cover, a little turned, on a page edge."""
    body = ('<g transform="rotate(-6 80 90)">'
            '<rect x="22" y="18" width="118" height="150" rx="10" fill="#000000" opacity="0.2"/>'
            '<rect x="18" y="14" width="118" height="150" rx="10" fill="#FFFFFF" stroke="#B4561A" stroke-width="4"/>'
            '<rect x="24" y="20" width="106" height="138" rx="6" fill="#CFE9FB"/>'
            '<rect x="24" y="118" width="106" height="40" fill="#9BD35A"/>'
            + d.sun(92, 22, 0.2) +
            '<rect x="30" y="30" width="76" height="30" rx="8" fill="#FFFFFF"/>'
            + text(68, 52, "GHIOCEL", 15, "bold", "#2F6DB5", "middle") +
            d.place(d.flower("#FF6F91"), 36, 96, 0.22) + d.hedgehog(70, 100, 0.2) +
            '</g>')
    return svg(160, 180, body, "The main interface's button to the magazine")


UI = {
    "button_magazine": magazine_button,
    "button_prev": lambda: round_button(110, "#E8792B", "#B4561A", arrow(110, True), "Previous spread"),
    "button_next": lambda: round_button(110, "#E8792B", "#B4561A", arrow(110, False), "Next spread"),
    "button_chapter_prev": lambda: round_button(80, "#2F6DB5", "#1F4C82", double_arrow(80, True), "Previous chapter"),
    "button_chapter_next": lambda: round_button(80, "#2F6DB5", "#1F4C82", double_arrow(80, False), "Next chapter"),
    "button_home": lambda: round_button(88, "#2E8B57", "#1D6640", home(88), "Home"),
    "button_contents": lambda: round_button(88, "#8E5BC8", "#623A94", contents(88), "Table of contents"),
    "button_back": lambda: round_button(88, "#E0262F", "#9E1B22", close(88), "Close the detail view"),
    "preview_frame": lambda: frame(464, 299, "Frame of the hover preview (the picture at half size inside)"),
    "detail_frame": lambda: frame(904, 574, "Frame of the detail view"),
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    written = {}
    for n, make in enumerate(PAGES):
        written[f"page_{n:02d}.svg"] = make()
    for name, make in EXTRAS.items():
        written[f"extra_{name}.svg"] = make()
    for name, make in UI.items():
        written[f"ui_{name}.svg"] = make()
    for name, content in written.items():
        path = os.path.join(out, name)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != content:
            with open(path, "w", encoding="utf-8") as f:
                f.write(content)
        print(path)


if __name__ == "__main__":
    main()
