"""The location backgrounds (1080 x 1920) and their thumbnails. Each shows its
landmark and its sky in the top third; the lower two thirds are kept calm (soft
shapes, gentle gradients, a light veil) so the board reads on top."""
import json
import math
import os
import random

from svgkit import ROOT, WHITE, Svg, circle, ellipse, path, polygon, rect, smooth

W, H = 1080, 1920
HORIZON = 660


def scene(sky):
    s = Svg(W, H)
    s.add(rect(0, 0, W, H, fill=s.linear(sky)))
    return s


def sun(s, cx, cy, r, colour="#fff4c2", glow="#fff1a8"):
    s.add(circle(cx, cy, r * 2.6, fill=s.radial([(0, glow, 0.55), (1, glow, 0)])))
    s.add(circle(cx, cy, r, fill=colour))


def cloud(s, cx, cy, k, opacity=0.95, colour=WHITE):
    parts = [(-70, 10, 42), (-25, -18, 56), (35, -8, 48), (78, 14, 34), (0, 18, 50)]
    body = "".join(circle(cx + x * k, cy + y * k, r * k) for x, y, r in parts)
    s.add(f'<g fill="{colour}" opacity="{opacity}">{body}'
          + rect(cx - 100 * k, cy + 10 * k, 200 * k, 40 * k, 20 * k) + "</g>")


def ridge(s, pts, fill, bottom=H, **kw):
    s.add(path(smooth(pts, closed_to=bottom), fill=fill, **kw))


def calm(s, colour="#101a40", start=700, strength=0.22):
    """The veil over the lower two thirds: slightly darker, so cards and boxes stand out."""
    s.add(rect(0, start, W, H - start,
               fill=s.linear([(0, colour, 0), (0.35, colour, strength * 0.6), (1, colour, strength)])))


def water(s, top, stops, rng, lines=14, colour=WHITE, opacity=0.18, bottom=H):
    s.add(rect(0, top, W, bottom - top, fill=s.linear(stops)))
    for _ in range(lines):
        y = top + 20 + rng.random() * (bottom - top - 40) * 0.5 ** (rng.random() * 2)
        x = rng.random() * W
        w = 60 + rng.random() * 160
        s.add(path(f"M{x - w / 2:.1f},{y:.1f} q{w / 4:.1f},-8 {w / 2:.1f},0 t{w / 2:.1f},0", fill="none",
                   stroke=colour, stroke_width=5, stroke_linecap="round", opacity=opacity))


def stars(s, rng, count, top, bottom, colour=WHITE):
    for _ in range(count):
        x, y = rng.random() * W, top + rng.random() * (bottom - top)
        s.add(circle(x, y, 1.5 + rng.random() * 2.5, fill=colour, opacity=0.4 + rng.random() * 0.6))


# --- Hawaii -------------------------------------------------------------------
def palm(s, base, top, lean, fronds=7, size=1.0):
    bx, by = base
    tx, ty = top
    mid = ((bx + tx) / 2 + lean, (by + ty) / 2)
    s.add(path(f"M{bx - 26 * size},{by} Q{mid[0] - 18 * size},{mid[1]} {tx - 10 * size},{ty} "
               f"L{tx + 10 * size},{ty} Q{mid[0] + 18 * size},{mid[1]} {bx + 26 * size},{by} Z",
               fill="#8a5a3c"))
    for i in range(9):
        t = (i + 0.5) / 9
        x = (1 - t) ** 2 * bx + 2 * (1 - t) * t * mid[0] + t * t * tx
        y = (1 - t) ** 2 * by + 2 * (1 - t) * t * mid[1] + t * t * ty
        w = (26 - 16 * t) * size
        s.add(path(f"M{x - w:.1f},{y:.1f} q{w:.1f},14 {2 * w:.1f},0", fill="none", stroke="#6b4329",
                   stroke_width=5 * size, opacity=0.7))
    for i in range(fronds):
        a = math.radians(-170 + i * (160 / (fronds - 1)))
        length = (210 + 40 * math.sin(i * 1.7)) * size
        ex, ey = tx + length * math.cos(a), ty + length * math.sin(a) + 90 * size
        cx, cy = tx + length * 0.55 * math.cos(a), ty + length * 0.55 * math.sin(a) - 50 * size
        nx, ny = -math.sin(a) * 30 * size, math.cos(a) * 30 * size
        s.add(path(f"M{tx},{ty} Q{cx + nx:.1f},{cy + ny:.1f} {ex:.1f},{ey:.1f} "
                   f"Q{cx - nx:.1f},{cy - ny:.1f} {tx},{ty} Z", fill="#2e9e5b" if i % 2 else "#238a4c"))
        s.add(path(f"M{tx},{ty} Q{cx:.1f},{cy:.1f} {ex:.1f},{ey:.1f}", fill="none", stroke="#17633a",
                   stroke_width=4 * size))
    for dx in (-14, 10, 0):
        s.add(circle(tx + dx * size, ty + 12 * size + abs(dx) * 0.4 * size, 13 * size, fill="#6b4a2a"))


def hawaii():
    rng = random.Random(1)
    s = scene([(0, "#3db7f0"), (0.22, "#9fe3ff"), (0.34, "#ffe9c4")])
    sun(s, 800, 250, 80)
    cloud(s, 230, 210, 1.0)
    cloud(s, 930, 430, 0.7, 0.85)
    # The volcano with its plume.
    s.add(path("M180,700 C330,610 420,420 480,360 L590,360 C650,430 760,610 930,700 Z", fill="#7b6285"))
    s.add(path("M535,360 L590,360 C650,430 760,610 930,700 L700,700 C640,560 590,430 535,360 Z",
               fill="#644d70"))
    s.add(path("M480,360 L590,360 L570,378 L500,378 Z", fill="#ff8a4c", opacity=0.8))
    for i, (x, y, r) in enumerate(((540, 320, 36), (570, 270, 46), (620, 215, 56), (690, 170, 62))):
        s.add(circle(x, y, r, fill="#f1eef4", opacity=0.75 - i * 0.12))
    water(s, HORIZON, [(0, "#3fc8e4"), (0.4, "#1aa3c8"), (1, "#0f7fa8")], rng, lines=10, bottom=1250)
    # Headlands of black lava, green on top, foam at their feet.
    for d, top in (("M-20,600 C80,590 200,610 290,660 C330,690 340,720 330,740 L-20,760 Z", "M-20,600 C80,590 200,610 290,660 L260,668 C180,630 80,618 -20,626 Z"),
                   ("M1100,620 C1000,612 880,640 800,690 C770,712 770,740 790,752 L1100,770 Z", "M1100,620 C1000,612 880,640 800,690 L828,694 C900,656 1000,640 1100,646 Z")):
        s.add(path(d, fill="#2f2a36"))
        s.add(path(top, fill="#3f9a5a"))
    for x0, x1, y in ((-20, 340, 750), (770, 1100, 762)):
        s.add(path(smooth([(x0, y), ((x0 + x1) / 2, y - 10), (x1, y)]), fill="none", stroke=WHITE, stroke_width=12,
                   stroke_linecap="round", opacity=0.75))
    # The beach.
    ridge(s, [(0, 1180), (300, 1150), (700, 1190), (1080, 1140)], s.linear([(0, "#f9e3b4"), (1, "#eccb92")]))
    s.add(path(smooth([(0, 1188), (300, 1160), (700, 1200), (1080, 1150)]), fill="none", stroke=WHITE,
               stroke_width=12, opacity=0.6))
    calm(s)
    s.add(ellipse(80, 1500, 90, 18, fill="#b08850", opacity=0.35))
    s.add(ellipse(1030, 1400, 80, 16, fill="#b08850", opacity=0.35))
    palm(s, (70, 1500), (220, 520), -90, size=1.1)
    palm(s, (1030, 1400), (900, 640), 80, size=0.9)
    return s


# --- Paris --------------------------------------------------------------------
def eiffel(s, cx, base, top):
    h = base - top
    ink = "#3a3c66"

    def y(t):
        return base - h * t

    body = (f"M{cx - 250},{base} C{cx - 200},{y(0.18)} {cx - 140},{y(0.26)} {cx - 105},{y(0.3)} "
            f"L{cx - 78},{y(0.52)} C{cx - 50},{y(0.7)} {cx - 22},{y(0.84)} {cx - 12},{y(0.94)} L{cx},{top} "
            f"L{cx + 12},{y(0.94)} C{cx + 22},{y(0.84)} {cx + 50},{y(0.7)} {cx + 78},{y(0.52)} "
            f"L{cx + 105},{y(0.3)} C{cx + 140},{y(0.26)} {cx + 200},{y(0.18)} {cx + 250},{base} "
            f"L{cx + 170},{base} C{cx + 150},{y(0.1)} {cx + 60},{y(0.16)} {cx},{y(0.16)} "
            f"C{cx - 60},{y(0.16)} {cx - 150},{y(0.1)} {cx - 170},{base} Z")
    s.add(path(body, fill=ink))
    clip = s.clip(path(body))
    lattice = []
    for i in range(-30, 30):
        x = cx + i * 22
        lattice.append(path(f"M{x},{base} L{x + h * 0.35},{top}", stroke="#8d90c4", stroke_width=3))
        lattice.append(path(f"M{x},{base} L{x - h * 0.35},{top}", stroke="#8d90c4", stroke_width=3))
    s.add(f'<g clip-path="{clip}" opacity="0.5">{"".join(lattice)}</g>')
    for t, half, thick in ((0.3, 125, 20), (0.52, 88, 14), (0.84, 30, 10)):
        s.add(rect(cx - half, y(t) - thick, 2 * half, thick, 3, fill=ink))
        s.add(rect(cx - half, y(t) - thick, 2 * half, 4, fill="#8d90c4", opacity=0.6))
    s.add(path(f"M{cx - 3},{top} L{cx},{top - 40} L{cx + 3},{top} Z", fill=ink))


def paris():
    rng = random.Random(2)
    s = scene([(0, "#5a78d6"), (0.18, "#9aa9ef"), (0.3, "#f6b6c8"), (0.36, "#ffd9b0")])
    sun(s, 240, 470, 60, "#fff0d0", "#ffd6c4")
    cloud(s, 820, 230, 0.8, 0.6)
    cloud(s, 160, 180, 0.6, 0.5)
    # Rooftops of the city, far then near.
    for layer, (colour, y0, height) in enumerate((("#b59ac9", 600, 70), ("#8f78b0", 640, 90))):
        x = -20
        while x < W:
            w = 90 + rng.random() * 90
            top = y0 + rng.random() * 30
            s.add(rect(x, top, w - 6, height + 120, fill=colour))
            s.add(polygon([(x - 6, top), (x + 14, top - 26), (x + w - 26, top - 26), (x + w, top)], fill=colour))
            if layer:
                for wx in range(int(x + 14), int(x + w - 20), 26):
                    s.add(rect(wx, top + 18, 12, 18, fill="#ffe5a0", opacity=0.7))
            x += w
    eiffel(s, 540, 770, 120)
    ridge(s, [(0, 770), (540, 756), (1080, 770)], s.linear([(0, "#86c97a"), (1, "#4f9a5c")]))
    for x in (60, 170, 910, 1020):
        s.add(ellipse(x, 760, 70, 50, fill="#3f8a4e"))
    s.add(rect(0, 780, W, H - 780, fill=s.linear([(0, "#7fc47a"), (1, "#3f8a52")])))
    # The long lawn with its gravel walks leading to the tower.
    s.add(polygon([(452, 780), (478, 780), (170, 1920), (10, 1920)], fill="#e6d6b4", opacity=0.3))
    s.add(polygon([(602, 780), (628, 780), (1070, 1920), (910, 1920)], fill="#e6d6b4", opacity=0.3))
    calm(s)
    return s


# --- Kyoto --------------------------------------------------------------------
def pagoda(s, cx, base):
    red, roof, wall = "#c8443a", "#3e3440", "#f3e6d0"
    widths = [330, 290, 250, 210, 170]
    y = base
    s.add(rect(cx - 190, base - 24, 380, 24, 4, fill="#9a8f86"))
    y -= 24
    for i, w in enumerate(widths):
        body_h = 62 - i * 4
        s.add(rect(cx - w * 0.32, y - body_h, w * 0.64, body_h, fill=wall))
        for k in range(3):
            s.add(rect(cx - w * 0.32 + (k + 0.5) * w * 0.64 / 3 - 9, y - body_h + 10, 18, body_h - 14, fill=red))
        y -= body_h
        eave = w / 2
        s.add(path(f"M{cx - eave - 30},{y + 4} Q{cx - eave},{y - 6} {cx - eave * 0.6},{y - 22} "
                   f"L{cx + eave * 0.6},{y - 22} Q{cx + eave},{y - 6} {cx + eave + 30},{y + 4} "
                   f"Q{cx + eave * 0.5},{y - 2} {cx},{y} Q{cx - eave * 0.5},{y - 2} {cx - eave - 30},{y + 4} Z",
                   fill=roof))
        s.add(path(f"M{cx - eave - 30},{y + 4} Q{cx - eave * 0.5},{y - 2} {cx},{y} "
                   f"Q{cx + eave * 0.5},{y - 2} {cx + eave + 30},{y + 4}", fill="none", stroke="#a99aa8",
                   stroke_width=4))
        y -= 22
    s.add(rect(cx - 6, y - 120, 12, 120, fill=roof))
    for k in range(7):
        s.add(ellipse(cx, y - 20 - k * 13, 16 - k, 4, fill="#c9a34a"))
    s.add(circle(cx, y - 126, 9, fill="#c9a34a"))


def blossom_branch(s, rng, pts, clusters):
    s.add(path(smooth(pts), fill="none", stroke="#5a3a35", stroke_width=26, stroke_linecap="round"))
    for (x0, y0), (x1, y1) in zip(pts[1:-1], pts[2:]):
        s.add(path(f"M{x0},{y0} Q{(x0 + x1) / 2},{y0 + 60} {x1 + 40},{y1 + 90}", fill="none", stroke="#5a3a35",
                   stroke_width=10, stroke_linecap="round"))
    for x, y, r in clusters:
        for _ in range(16):
            a, d = rng.random() * math.tau, rng.random() * r
            colour = rng.choice(("#ffc2d4", "#ffa8c2", "#ffd9e4", "#ff8fb1"))
            s.add(circle(x + d * math.cos(a), y + d * math.sin(a) * 0.8, 16 + rng.random() * 16, fill=colour))


def kyoto():
    rng = random.Random(3)
    s = scene([(0, "#86cdf5"), (0.2, "#cfe8fb"), (0.34, "#ffe6ee")])
    sun(s, 300, 330, 56, "#fff6e6", "#ffe3ee")
    ridge(s, [(0, 560), (200, 500), (420, 560), (700, 480), (1080, 560)], "#a9c9d6", opacity=0.9)
    ridge(s, [(0, 640), (260, 590), (560, 640), (860, 600), (1080, 640)], "#8db7a4")
    pagoda(s, 680, 720)
    ridge(s, [(0, 700), (540, 690), (1080, 705)], s.linear([(0, "#a8d6a8"), (1, "#6fae7f")]))
    water(s, 980, [(0, "#a7d8e6"), (1, "#7cbcd2")], rng, lines=8, opacity=0.3, bottom=1380)
    ridge(s, [(0, 1300), (300, 1260), (700, 1330), (1080, 1280)], s.linear([(0, "#9cc995"), (1, "#6f9f70")]))
    calm(s)
    blossom_branch(s, rng, [(-40, 80), (180, 150), (360, 260), (480, 420)],
                   [(160, 120, 90), (330, 230, 90), (470, 400, 70), (60, 250, 80), (260, 360, 70)])
    blossom_branch(s, rng, [(1120, 900), (980, 860), (900, 780)], [(980, 830, 70), (900, 760, 60)])
    for _ in range(28):
        x, y = rng.random() * W, 300 + rng.random() * 1500
        s.add(ellipse(x, y, 10, 6, fill="#ffb3c8", opacity=0.8, transform=f"rotate({rng.randrange(180)} {x:.0f} {y:.0f})"))
    return s


# --- Machu Picchu ------------------------------------------------------------------
def machu_picchu():
    s = scene([(0, "#6cc3ef"), (0.25, "#c7ecff"), (0.36, "#eef9ff")])
    cloud(s, 200, 160, 0.9, 0.8)
    ridge(s, [(0, 520), (160, 380), (330, 470), (520, 360), (760, 420), (1080, 330)], "#9cb9c8")
    # The peak rising behind the ruins.
    peak = [(540, 760), (590, 600), (630, 470), (660, 380), (700, 300), (735, 215), (760, 188), (790, 205),
            (810, 250), (850, 330), (880, 420), (905, 480), (940, 520), (980, 600), (1040, 700), (1080, 760)]
    s.add(polygon(peak, fill="#3f8a5a", stroke="#3f8a5a", stroke_width=16, stroke_linejoin="round"))
    s.add(polygon([(760, 188), (790, 205), (810, 250), (850, 330), (880, 420), (905, 480), (940, 520), (980, 600),
                   (1040, 700), (1080, 760), (900, 760), (860, 560), (820, 380)], fill="#2f7048", stroke="#2f7048",
                  stroke_width=16, stroke_linejoin="round"))
    for x, y, w in ((700, 330, 40), (740, 260, 30), (660, 430, 50), (800, 300, 30), (860, 450, 40)):
        s.add(path(f"M{x},{y} l{w * 0.5},{w * 0.8} l{-w},0 Z", fill="#8a9a88", opacity=0.55))
    for i in range(9):
        y = 300 + i * 48
        s.add(path(f"M{700 - i * 14},{y} q40,-10 80,0", fill="none", stroke="#6aa97a", stroke_width=5,
                   opacity=0.6))
    # Terraces stepping down the ridge, and the stone houses on top.
    ridge(s, [(-20, 600), (120, 530), (360, 512), (600, 540), (720, 640), (760, 760)], "#5f9e62", bottom=800)
    for i in range(8):
        y = 560 + i * 30
        x0 = 120 - i * 20
        s.add(path(f"M{x0},{y} L{620 + i * 20},{y + 12} L{620 + i * 20},{y + 30} L{x0},{y + 22} Z",
                   fill="#79b65f" if i % 2 else "#6aa956"))
        s.add(path(f"M{x0},{y + 22} L{620 + i * 20},{y + 30}", stroke="#b3a58c", stroke_width=6))
    for x, y, roof in ((170, 548, False), (240, 542, True), (310, 540, False), (380, 544, False),
                       (450, 550, True), (520, 556, False)):
        # Stone houses, most of them roofless now: walls with their gable ends.
        s.add(polygon([(x, y), (x, y - 34), (x + 28, y - 56), (x + 56, y - 34), (x + 56, y)], fill="#cfc4ae",
                      stroke="#9c8f78", stroke_width=3, stroke_linejoin="round"))
        s.add(rect(x + 10, y - 26, 10, 14, fill="#8d826e"))
        s.add(rect(x + 34, y - 26, 10, 14, fill="#8d826e"))
        if roof:
            s.add(polygon([(x - 6, y - 32), (x + 28, y - 62), (x + 62, y - 32)], fill="#b08a4a"))
    for x, y, k in ((620, 740, 1.4), (960, 700, 1.2), (120, 760, 1.3)):
        cloud(s, x, y, k, 0.8)
    ridge(s, [(0, 790), (400, 770), (800, 800), (1080, 780)], s.linear([(0, "#7fc28a"), (1, "#3e8a58")]))
    for i in range(10):
        y = 900 + i * 90
        s.add(path(smooth([(0, y), (540, y - 30), (1080, y)]), fill="none", stroke="#5e9f6a", stroke_width=4,
                   opacity=0.35))
    calm(s)
    return s


# --- Cape Town ----------------------------------------------------------------
def cape_town():
    rng = random.Random(5)
    s = scene([(0, "#2f9bea"), (0.22, "#a4dcff"), (0.34, "#e6f6ff")])
    sun(s, 880, 180, 60)
    # Table Mountain with its tablecloth of cloud, and Lion's Head beside it.
    mountain = "M-20,680 C60,600 120,470 180,390 L820,380 C860,450 900,560 960,680 Z"
    s.add(path(mountain, fill=s.linear([(0, "#9aa7b8"), (0.5, "#7f8c9c"), (1, "#5f7480")])))
    for i, x in enumerate(range(230, 800, 70)):
        s.add(path(f"M{x},{400} C{x + 14},{470} {x - 12},{540 + (i % 3) * 20} {x + 6},{640}", fill="none",
                   stroke="#6a7888", stroke_width=8, stroke_linecap="round", opacity=0.4))
    for y in (450, 500):
        s.add(path(f"M{200 - (y - 400) * 0.5},{y} L{830 + (y - 400) * 0.4},{y - 6}", stroke="#b0a090",
                   stroke_width=6, opacity=0.45))
    ridge(s, [(-20, 600), (120, 560), (300, 600), (520, 580), (760, 600), (960, 590)], "#6f9a63", bottom=700)
    s.add(path("M180,390 L820,380 L812,404 L186,412 Z", fill="#8ea3b5"))
    s.add(path("M150,400 C170,350 260,352 330,360 C420,340 520,352 600,350 C700,340 800,350 850,392 "
               "C820,420 780,400 740,418 C640,404 560,420 470,410 C380,424 280,404 230,424 C190,430 150,420 150,400 Z",
               fill=WHITE, opacity=0.95, filter=s.blur(6)))
    s.add(path("M820,680 C880,600 920,470 970,420 C1000,400 1020,420 1040,460 C1070,540 1090,620 1100,680 Z",
               fill="#5d7287"))
    # The city at the foot of the mountain.
    for i in range(26):
        x = i * 44 - 10 + rng.random() * 10
        h = 24 + rng.random() * 70 * (1 if 6 < i < 16 else 0.5)
        colour = rng.choice(("#f4f1ea", "#e4dccd", "#f7d9a8", "#cfe0ec"))
        s.add(rect(x, 700 - h, 38, h + 20, fill=colour, stroke="#9aa5b0", stroke_width=2))
        for wy in range(int(700 - h + 10), 692, 18):
            s.add(rect(x + 8, wy, 22, 6, fill="#8fb2cc", opacity=0.7))
    water(s, 715, [(0, "#2b9fe0"), (0.5, "#1479bf"), (1, "#0c5c98")], rng, lines=14)
    calm(s)
    return s


# --- Santorini -----------------------------------------------------------------
def santorini():
    rng = random.Random(6)
    s = scene([(0, "#3bb4f7"), (0.2, "#a7e1ff"), (0.3, "#e8f8ff")])
    sun(s, 860, 190, 70)
    ridge(s, [(560, 566), (700, 530), (860, 545), (1000, 520), (1120, 560)], "#7a8fb8", bottom=570)
    water(s, 560, [(0, "#2d8ff0"), (0.3, "#1565c0"), (1, "#0d3f8a")], rng, lines=18, opacity=0.22)
    # The cliff of the caldera, houses stacked down it.
    s.add(path("M-20,260 C120,250 360,330 520,470 C620,560 700,690 760,820 C790,900 770,960 720,1000 L-20,1010 Z",
               fill="#b9846a"))
    s.add(path("M-20,300 C160,300 380,380 520,500 C600,580 660,690 700,820 C720,900 700,950 660,990 L-20,1000 Z",
               fill="#a26f58"))
    s.add(path("M-20,840 C240,850 500,860 740,850 C760,920 740,970 720,1000 L-20,1010 Z", fill="#8a5a47"))
    s.add(path("M-20,1008 C240,1000 500,1004 722,998", fill="none", stroke=WHITE, stroke_width=10, opacity=0.6,
               stroke_linecap="round"))
    houses = []
    for row in range(9):
        y = 300 + row * 62
        x_end = 80 + row * 72
        x = -20 + (row % 2) * 30
        while x < x_end:
            w = 70 + rng.random() * 40
            houses.append((x, y + rng.random() * 16, w))
            x += w + 8
    domed = {3, 9, 14, 22, 27, 35, 41}
    for i, (x, y, w) in enumerate(houses):
        if i in domed:
            # A blue dome on a drum, with its little cross.
            cx, r, top = x + w / 2, w * 0.36, y - 56
            s.add(rect(cx - r, top - 18, 2 * r, 22, fill="#f9fbff", stroke="#c9d6e6", stroke_width=3))
            s.add(path(f"M{cx - r:.1f},{top - 16:.1f} A{r:.1f},{r:.1f} 0 0 1 {cx + r:.1f},{top - 16:.1f} Z",
                       fill=s.linear([(0, "#4a8df0"), (1, "#1c57c2")])))
            s.add(path(f"M{cx - r * 0.55:.1f},{top - 16 - r * 0.5:.1f} A{r:.1f},{r:.1f} 0 0 1 {cx:.1f},"
                       f"{top - 16 - r * 0.95:.1f}", fill="none", stroke=WHITE, stroke_width=4, opacity=0.6))
            s.add(rect(cx - 3, top - 16 - r - 22, 6, 24, fill="#f3f3f3"))
            s.add(rect(cx - 10, top - 16 - r - 15, 20, 5, fill="#f3f3f3"))
        s.add(rect(x, y - 56, w, 70, 6, fill="#f9fbff", stroke="#c9d6e6", stroke_width=3))
        if rng.random() < 0.45:
            s.add(rect(x + w * 0.3, y - 30, w * 0.22, 44, 8, fill="#2a6fd6"))
        else:
            s.add(rect(x + w * 0.25, y - 40, 14, 14, 3, fill="#2a6fd6"))
    calm(s, "#0a1d4a")
    return s


# --- Reykjavik -------------------------------------------------------------------
def church(s, cx, base, top):
    light, shade = "#e6e9f2", "#b7bfd3"
    steps = 6
    for side in (-1, 1):
        for i in range(steps):
            x = cx + side * (60 + i * 38)
            h = (base - top) * (0.78 - i * 0.11)
            s.add(rect(min(x, x + side * 38), base - h, 38, h, fill=light if i % 2 else shade))
            s.add(rect(min(x, x + side * 38) + 6, base - h, 6, h, fill="#9aa3bb", opacity=0.6))
    s.add(rect(cx - 60, top + 40, 120, base - top - 40, fill=light))
    for k in range(-2, 3):
        s.add(rect(cx + k * 22 - 4, top + 60, 8, base - top - 60, fill=shade))
    s.add(path(f"M{cx - 60},{top + 40} L{cx},{top - 90} L{cx + 60},{top + 40} Z", fill=light))
    s.add(path(f"M{cx},{top - 90} L{cx + 60},{top + 40} L{cx + 20},{top + 40} Z", fill=shade))
    s.add(rect(cx - 3, top - 130, 6, 44, fill=light))
    s.add(rect(cx - 14, top - 118, 28, 6, fill=light))
    s.add(circle(cx, top + 96, 16, fill="#ffe9a8"))
    s.add(rect(cx - 22, base - 90, 44, 90, 20, fill="#6b7799"))


def reykjavik():
    rng = random.Random(7)
    s = scene([(0, "#0a1236"), (0.22, "#16275e"), (0.36, "#2c4a86")])
    stars(s, rng, 90, 0, 640)
    for d, colour, width, op in (("M-40,420 C200,160 420,360 620,200 C800,60 960,200 1120,90", "#5dffb2", 120, 0.55),
                                 ("M-40,300 C180,80 460,240 700,110 C860,30 1000,120 1120,40", "#7ef7ff", 70, 0.4),
                                 ("M-40,520 C240,330 480,470 700,330 C880,220 1000,300 1120,240", "#b08cff", 60, 0.3)):
        s.add(path(d, fill="none", stroke=colour, stroke_width=width, opacity=op, filter=s.blur(24),
                   stroke_linecap="round"))
    ridge(s, [(0, 560), (250, 470), (500, 540), (800, 450), (1080, 520)], "#3f5c96")
    church(s, 540, 700, 210)
    for i in range(14):
        x = i * 80 - 20 + (rng.random() * 20)
        colour = rng.choice(("#e04f4f", "#f2c14e", "#4f8fe0", "#f2f2f2", "#5cb88a"))
        h = 50 + rng.random() * 30
        s.add(rect(x, 720 - h, 64, h + 10, fill=colour))
        s.add(polygon([(x - 6, 720 - h), (x + 32, 690 - h), (x + 70, 720 - h)], fill="#2b3556"))
        s.add(rect(x + 22, 720 - h + 16, 14, 16, fill="#ffe9a8", opacity=0.9))
    ridge(s, [(0, 730), (540, 720), (1080, 735)], s.linear([(0, "#a9badb"), (0.12, "#7389b3"), (1, "#34466f")]))
    calm(s, "#0a1236", strength=0.3)
    return s


# --- Petra ----------------------------------------------------------------------
def treasury(s, cx, top, base):
    face, light, shade, deep = "#c9775a", "#f4bc9c", "#a9553f", "#6e3226"
    s.add(rect(cx - 300, top, 600, base - top, fill=face))
    mid = top + (base - top) * 0.5
    # Upper storey: the round kiosk with its urn, between two half pediments.
    s.add(rect(cx - 270, mid - 40, 540, 24, fill=light))
    for x in (-250, -190, 160, 220):
        s.add(rect(cx + x, top + 80, 30, mid - top - 120, fill=light))
        s.add(rect(cx + x + 22, top + 80, 8, mid - top - 120, fill=shade))
    s.add(polygon([(cx - 270, top + 80), (cx - 150, top + 30), (cx - 150, top + 80)], fill=light))
    s.add(polygon([(cx + 270, top + 80), (cx + 150, top + 30), (cx + 150, top + 80)], fill=light))
    s.add(rect(cx - 90, top + 60, 180, mid - top - 100, fill=shade))
    for x in (-80, -30, 20, 60):
        s.add(rect(cx + x, top + 70, 22, mid - top - 110, fill=light))
    s.add(path(f"M{cx - 100},{top + 64} Q{cx},{top - 10} {cx + 100},{top + 64} Z", fill=light))
    s.add(rect(cx - 12, top - 40, 24, 40, 6, fill=light))
    s.add(ellipse(cx, top - 46, 22, 14, fill=light))
    # Lower storey: six columns under a pediment, a dark doorway in the middle.
    s.add(polygon([(cx - 240, mid + 30), (cx, mid - 30), (cx + 240, mid + 30)], fill=light))
    s.add(polygon([(cx - 200, mid + 24), (cx, mid - 14), (cx + 200, mid + 24)], fill=shade))
    s.add(rect(cx - 270, mid + 30, 540, 26, fill=light))
    s.add(rect(cx - 60, mid + 100, 120, base - mid - 100, fill=deep))
    for x in (-250, -170, -100, 70, 140, 220):
        s.add(rect(cx + x, mid + 56, 32, base - mid - 56, fill=light))
        s.add(rect(cx + x + 24, mid + 56, 8, base - mid - 56, fill=shade))
        s.add(rect(cx + x - 6, mid + 56, 44, 14, fill=light))
    s.add(rect(cx - 300, base - 16, 600, 16, fill=shade))


def petra():
    rng = random.Random(8)
    s = scene([(0, "#5ec2f5"), (0.2, "#b9e6ff")])
    s.add(rect(0, 0, W, 800, fill=s.linear([(0, "#e9a07d"), (1, "#c8704f")])))
    treasury(s, 540, 170, 780)
    # The walls of the gorge framing it, in layered rose-red rock.
    for side in (-1, 1):
        for layer, colour in enumerate(("#b45a43", "#9b4a37", "#833c2e")):
            x_edge = 540 + side * (330 + layer * 60)
            x_far = 540 + side * 700
            pts = [(x_edge + side * (rng.random() * 40), y) for y in range(-40, 1000, 120)]
            d = (f"M{x_far},{-40} " + " ".join(f"L{x:.0f},{y}" for x, y in pts) + f" L{x_far},{1000} Z")
            s.add(path(d, fill=colour, stroke=colour, stroke_width=30, stroke_linejoin="round"))
    for i in range(12):
        y = 60 + i * 70
        s.add(path(f"M0,{y} q90,{20 + (i % 3) * 10} 200,0", fill="none", stroke="#d98466", stroke_width=6,
                   opacity=0.5))
        s.add(path(f"M1080,{y + 30} q-90,{20 + (i % 2) * 10} -200,0", fill="none", stroke="#d98466",
                   stroke_width=6, opacity=0.5))
    ridge(s, [(0, 800), (540, 770), (1080, 800)], s.linear([(0, "#f4cc9c"), (1, "#e0a678")]))
    for i in range(8):
        y = 900 + i * 120
        s.add(path(smooth([(0, y), (300, y - 20), (700, y + 10), (1080, y - 10)]), fill="none",
                   stroke="#d69468", stroke_width=5, opacity=0.35))
    calm(s, "#4a1e14", strength=0.2)
    return s


# --- Banff ----------------------------------------------------------------------
def pine(s, x, base, h, colour):
    w = h * 0.36
    for k in range(4):
        y = base - h * (0.22 * k)
        s.add(polygon([(x - w * (1 - 0.2 * k), y), (x, y - h * 0.42), (x + w * (1 - 0.2 * k), y)], fill=colour))
    s.add(rect(x - 5, base, 10, 14, fill="#3b2a20"))


def mountains(s, peaks, colour, snow):
    pts = [(-40, 700)] + peaks + [(1120, 700)]
    s.add(polygon(pts, fill=colour))
    for x, y in peaks:
        s.add(polygon([(x - 70, y + 80), (x, y), (x + 70, y + 80), (x + 30, y + 66), (x, y + 92), (x - 34, y + 64)],
                      fill=snow))


def banff():
    rng = random.Random(9)
    s = scene([(0, "#4aaef0"), (0.2, "#b8e4ff"), (0.32, "#eaf7ff")])
    cloud(s, 800, 160, 0.9, 0.85)
    mountains(s, [(120, 330), (300, 240), (430, 350), (600, 190), (760, 320), (900, 230), (1060, 340)], "#7d8fb0",
              "#f4f8ff")
    mountains(s, [(40, 470), (240, 400), (460, 480), (700, 380), (940, 470)], "#5b6e91", "#e6eefb")
    # The turquoise lake, with the peaks mirrored in it and fading with depth.
    s.add(rect(0, 640, W, H - 640, fill=s.linear([(0, "#39d2c8"), (0.3, "#1cb2b4"), (1, "#0d8a93")])))
    mirror = Svg(W, H)
    mountains(mirror, [(120, 330), (300, 240), (430, 350), (600, 190), (760, 320), (900, 230), (1060, 340)],
              "#7d8fb0", "#f4f8ff")
    s.add('<g transform="translate(0,1340) scale(1,-1)" opacity="0.45">' + "".join(mirror.body) + "</g>")
    s.add(rect(0, 640, W, H - 640, fill=s.linear([(0, "#39d2c8", 0.3), (0.3, "#1cb2b4", 1), (1, "#0d8a93", 1)])))
    for x in range(-30, 300, 46):
        pine(s, x, 660 + rng.random() * 30, 150 + rng.random() * 70, "#1f5a43")
    for x in range(800, 1110, 46):
        pine(s, x, 660 + rng.random() * 30, 150 + rng.random() * 70, "#1f5a43")
    for x in range(-10, 1100, 70):
        if 300 < x < 800:
            pine(s, x, 640, 60 + rng.random() * 20, "#2e6e52")
    for _ in range(10):
        y = 760 + rng.random() * 800
        x = rng.random() * W
        s.add(path(f"M{x - 80:.0f},{y:.0f} h160", stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.18))
    calm(s, "#06323a")
    return s


# --- Sydney ---------------------------------------------------------------------
def opera_house(s, x0, base):
    s.add(rect(x0 - 20, base - 40, 500, 60, fill="#e4c49a"))
    s.add(rect(x0 - 20, base - 40, 500, 10, fill="#f2dcbc"))
    for i in range(8):
        s.add(rect(x0 + i * 60, base - 24, 34, 10, 3, fill="#c9a77a"))
    # Two rows of shells, the smaller row facing the other way.
    shells = [(0, 150, 190, 1), (90, 130, 230, 1), (180, 110, 180, 1), (300, 120, 170, -1), (380, 90, 130, -1)]
    top = base - 40
    for dx, w, h, facing in shells:
        x = x0 + dx
        flip = f"translate({2 * x + w},0) scale(-1,1)" if facing < 0 else None
        glass = (f"M{x + w * 0.7},{top} C{x + w * 0.75},{top - 20} {x + w * 0.8},{top - h * 0.6} {x + w},{top - h} "
                 f"L{x + w * 1.02},{top} Z")
        shell = (f"M{x},{top} C{x + 10},{top - h * 0.6} {x + w * 0.5},{top - h} {x + w},{top - h} "
                 f"C{x + w * 0.8},{top - h * 0.6} {x + w * 0.75},{top - 20} {x + w * 0.7},{top} Z")
        rib = (f"M{x + w * 0.35},{top} C{x + w * 0.45},{top - h * 0.5} {x + w * 0.7},{top - h * 0.8} "
               f"{x + w},{top - h}")
        s.add(f'<g transform="{flip}">' if flip else "<g>")
        s.add(path(glass, fill="#b3875a", opacity=0.8))
        s.add(path(shell, fill=s.linear([(0, WHITE), (1, "#dfe6f0")], 0, 0, 1, 0)))
        s.add(path(rib, fill="none", stroke="#b9c6d8", stroke_width=4))
        s.add("</g>")


def harbour_bridge(s, x0, x1, deck, crown):
    steel = "#6f7f99"
    span = x1 - x0
    s.add(path(f"M{x0},{deck + 30} Q{x0 + span / 2},{crown - (deck - crown) * 0.95} {x1},{deck + 30}", fill="none",
               stroke=steel, stroke_width=26))
    s.add(path(f"M{x0 + 20},{deck + 30} Q{x0 + span / 2},{crown - (deck - crown) * 0.7} {x1 - 20},{deck + 30}",
               fill="none", stroke=steel, stroke_width=14))
    for i in range(1, 16):
        t = i / 16
        x = x0 + span * t
        y_top = (1 - t) ** 2 * (deck + 30) + 2 * (1 - t) * t * (crown - (deck - crown) * 0.95) + t * t * (deck + 30)
        s.add(path(f"M{x:.0f},{y_top:.0f} L{x:.0f},{deck}", stroke=steel, stroke_width=5))
    s.add(rect(x0 - 200, deck, span + 400, 22, fill="#566582"))
    for x in (x0 - 30, x1 - 30):
        s.add(rect(x, deck - 120, 60, 220, fill="#d8c8a8"))
        s.add(rect(x + 8, deck - 100, 16, 60, fill="#b8a888"))
        s.add(rect(x + 36, deck - 100, 16, 60, fill="#b8a888"))


def sydney():
    rng = random.Random(10)
    s = scene([(0, "#3aa6ee"), (0.22, "#a9e0ff"), (0.33, "#e9f8ff")])
    sun(s, 220, 200, 64)
    cloud(s, 760, 170, 0.8, 0.85)
    for i in range(12):
        x = 560 + i * 50
        h = 60 + rng.random() * 120
        s.add(rect(x, 640 - h, 44, h, fill="#a9bdd6"))
    harbour_bridge(s, 640, 1040, 530, 360)
    water(s, 650, [(0, "#2a9fe6"), (0.4, "#137cc6"), (1, "#0a5a96")], rng, lines=16)
    opera_house(s, 80, 690)
    calm(s)
    return s


# --- the others -------------------------------------------------------------------
def placeholder():
    s = scene([(0, "#7cc7ff"), (0.3, "#d8efff"), (1, "#eaf4ff")])
    cloud(s, 200, 220, 1.0)
    cloud(s, 880, 360, 0.8)
    # A globe with a dotted flight path: more places to come.
    s.add(circle(540, 470, 220, fill=s.linear([(0, "#5ab4f5"), (1, "#2a7fd0")])))
    for d in ("M420,340 C480,300 560,330 560,380 C560,430 480,420 460,470 C440,520 380,480 380,420 Z",
              "M600,480 C660,450 720,480 700,540 C690,600 630,620 600,590 C570,560 560,510 600,480 Z",
              "M610,300 C650,290 700,310 690,340 C680,360 630,360 610,300 Z"):
        s.add(path(d, fill="#6fd08a"))
    s.add(circle(540, 470, 220, fill="none", stroke=WHITE, stroke_width=10, opacity=0.8))
    s.add(path("M200,700 C300,420 760,300 900,560", fill="none", stroke=WHITE, stroke_width=10,
               stroke_dasharray="4 26", stroke_linecap="round"))
    for x, y, k in ((120, 780, 1.6), (540, 800, 1.9), (980, 770, 1.5)):
        cloud(s, x, y, k, 0.95)
    s.add(rect(0, 820, W, H - 820, fill=s.linear([(0, "#ffffff"), (0.15, "#d6e8f8"), (1, "#9cbfe4")])))
    calm(s, "#26305c", strength=0.18)
    return s


def daily():
    rng = random.Random(12)
    s = scene([(0, "#2a0f5c"), (0.22, "#5a2aa0"), (0.36, "#c45aa8"), (0.42, "#ffb27a")])
    stars(s, rng, 70, 0, 520)
    sun(s, 540, 620, 120, "#ffe7a3", "#ffcf8a")
    for i in range(12):
        a = math.radians(180 + i * 15 + 7.5)
        s.add(path(f"M540,620 L{540 + 900 * math.cos(a - 0.04):.0f},{620 + 900 * math.sin(a - 0.04):.0f} "
                   f"L{540 + 900 * math.cos(a + 0.04):.0f},{620 + 900 * math.sin(a + 0.04):.0f} Z", fill="#ffe7a3",
                   opacity=0.12))
    ridge(s, [(0, 640), (260, 580), (520, 650), (800, 590), (1080, 640)], "#7a3f9e")
    ridge(s, [(0, 700), (300, 660), (640, 710), (1080, 670)], "#55307f")
    s.add(rect(0, 760, W, H - 760, fill=s.linear([(0, "#4a2a78"), (1, "#2a1850")])))
    ridge(s, [(0, 770), (540, 730), (1080, 770)], "#4a2a78")
    calm(s, "#1a0c38", strength=0.25)
    return s


LOCATIONS = {
    "Hawaii": hawaii, "Paris": paris, "Kyoto": kyoto, "MachuPicchu": machu_picchu, "CapeTown": cape_town,
    "Santorini": santorini, "Reykjavik": reykjavik, "Petra": petra, "Banff": banff, "Sydney": sydney,
    "Placeholder": placeholder,
}


def thumbnail(picture):
    """The landmark part of a background, 512 x 320."""
    s = Svg(512, 320, view=(0, 110, W, 675))
    s.defs, s.body = picture.defs, picture.body
    return s


def pieces():
    with open(os.path.join(ROOT, "assets", "config", "Locations.json"), encoding="utf-8") as f:
        wanted = [location["BackgroundID"] for location in json.load(f)["BackgroundList"]]
    missing = [name for name in wanted if name not in LOCATIONS]
    if missing:
        raise SystemExit(f"no drawing for the location background(s) {', '.join(missing)}")
    out = {}
    for name, draw in LOCATIONS.items():
        out[f"backgrounds/{name}"] = draw()
        out[f"thumbnails/qx_thumb_{name.lower()}"] = thumbnail(draw())
    out["backgrounds/DailyBg"] = daily()
    return out
