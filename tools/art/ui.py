"""The UI pieces: cards, letter boxes, nine-slice panels and buttons, particles
and the title plate. Every piece is a function returning an Svg."""
from svgkit import (BLUE, CARD_EDGE, CREAM, DEEP_PURPLE, GOLD, GREEN, GREY, INK, LILAC, NIGHT, ORANGE, PINK, PURPLE,
                    RED, TEAL, WHITE, Svg, circle, path, polygon, rect, rounded_star_path, star_points)

CARD_W, CARD_H = 180, 220
SLICE = 192  # nine-slice pieces: 192 x 192 with a 64 px border on every side


# --- cards -------------------------------------------------------------------
def card_body(s, x, y, w, h, face, edge=CARD_EDGE, lip=8, radius=26, shadow=True):
    """A card with rounded corners: a soft shadow, a darker edge below for depth,
    the face, and a faint gloss along its top."""
    if shadow:
        s.add(rect(x + 4, y + 10, w - 8, h, radius, fill=INK, opacity=0.28, filter=s.blur(5)))
    s.add(rect(x, y + lip, w, h - lip, radius, fill=edge))
    s.add(rect(x, y, w, h - lip, radius, fill=face))
    gloss = s.linear([(0, WHITE, 0.7), (1, WHITE, 0)])
    s.add(rect(x + 8, y + 5, w - 16, (h - lip) * 0.3, radius - 8, fill=gloss))


def cream_face(s):
    return s.linear([(0, CREAM[0]), (0.55, CREAM[1]), (1, "#f3e2bb")])


def card_svg(frame=None, frame_width=5):
    s = Svg(CARD_W, CARD_H)
    card_body(s, 10, 6, 160, 204, cream_face(s))
    s.add(rect(18, 14, 144, 180, 19, fill="none", stroke=frame or "#ecd9b0", stroke_width=frame_width if frame else 3))
    return s


def card_face():
    return card_svg()


def letter_badge(s, colours, label):
    # A round corner badge: letter multipliers.
    s.add(circle(46, 46, 27, fill=colours[2]))
    s.add(circle(46, 43, 27, fill=s.linear([(0, colours[0]), (1, colours[1])])))
    s.add(circle(46, 43, 27, fill="none", stroke=WHITE, stroke_width=3, opacity=0.8))
    s.add(s.text(label, 46, 53, 28, fill=WHITE))


def word_badge(s, colours, label):
    # A square corner badge with a star behind it: word multipliers.
    s.add(path(rounded_star_path(46, 47, 36, 25, n=8, round_by=0.25, turn=-90 + 22.5), fill=colours[2]))
    s.add(path(rounded_star_path(46, 44, 36, 25, n=8, round_by=0.25, turn=-90 + 22.5),
               fill=s.linear([(0, colours[0]), (1, colours[1])])))
    s.add(s.text(label, 46, 54, 27, fill=WHITE))


def card_letter(times):
    colours = LILAC if times == 2 else DEEP_PURPLE
    s = card_svg(frame=colours[1], frame_width=6)
    letter_badge(s, colours, f"{times}L")
    return s


def card_word(times):
    colours = ORANGE if times == 2 else RED
    s = card_svg(frame=colours[1], frame_width=6)
    word_badge(s, colours, f"{times}W")
    return s


def card_wild():
    s = Svg(CARD_W, CARD_H)
    card_body(s, 10, 6, 160, 204, cream_face(s))
    rainbow = s.linear([(0, PINK[1]), (0.25, ORANGE[1]), (0.5, GOLD[1]), (0.75, TEAL[1]), (1, BLUE[1])], 0, 0, 1, 1)
    s.add(rect(18, 14, 144, 180, 19, fill="none", stroke=rainbow, stroke_width=8))
    for (x, y), colour in zip(((40, 38), (140, 38), (40, 170), (140, 170)), (PINK, GOLD, TEAL, PURPLE)):
        s.add(path(rounded_star_path(x, y, 13, 6, round_by=0.2), fill=colour[1], stroke=colour[2], stroke_width=2))
    return s


def card_two_letter():
    s = card_svg(frame=TEAL[1], frame_width=5)
    # A band over the top: this card holds two letters.
    band = s.clip(rect(10, 6, 160, 196, 26))
    s.add(f'<g clip-path="{band}">' + rect(10, 6, 160, 34, fill=TEAL[1]) + rect(10, 36, 160, 4, fill=TEAL[2]) + "</g>")
    for x in (78, 102):
        s.add(circle(x, 23, 7, fill=WHITE))
    return s


def back_face(s, x, y, w, h, radius=26, shadow=True):
    """The face-down card: night blue with a gold compass star."""
    card_body(s, x, y, w, h, s.linear([(0, NIGHT[0]), (1, NIGHT[1])]), edge=NIGHT[2], radius=radius, shadow=shadow)
    k = w / 160
    inner = s.clip(rect(x + 12 * k, y + 12 * k, w - 24 * k, h - 8 - 24 * k, radius - 8))
    stripes = "".join(
        path(f"M{x - h + i * 22 * k},{y + h} l{h},{-h}", stroke=WHITE, stroke_width=7 * k, opacity=0.07)
        for i in range(int((w + h) / (22 * k)) + 2))
    s.add(f'<g clip-path="{inner}">{stripes}</g>')
    s.add(rect(x + 12 * k, y + 12 * k, w - 24 * k, h - 8 - 24 * k, radius - 8, fill="none", stroke=GOLD[1],
               stroke_width=4 * k, opacity=0.9))
    cx, cy = x + w / 2, y + (h - 8) / 2
    s.add(circle(cx, cy, 40 * k, fill=NIGHT[2], stroke=GOLD[1], stroke_width=4 * k))
    s.add(polygon(star_points(cx, cy, 34 * k, 8 * k, n=4), fill=GOLD[1]))
    s.add(polygon(star_points(cx, cy, 20 * k, 6 * k, n=4, turn=-45), fill=GOLD[0]))
    s.add(circle(cx, cy, 5 * k, fill=WHITE))


def card_back():
    s = Svg(CARD_W, CARD_H)
    back_face(s, 10, 6, 160, 204)
    return s


def stack_svg(count):
    """`count` backs, each one a little higher and to the left of the one below."""
    s = Svg(CARD_W, CARD_H)
    w, h = 144, 184
    for i in range(count - 1, -1, -1):
        back_face(s, 14 + i * 7, 8 + i * 9, w, h, radius=22, shadow=(i == count - 1))
    return s


def deck_stack():
    return stack_svg(3)


# --- letter boxes --------------------------------------------------------------
def box_base(s, fill, opacity, stroke, stroke_opacity, stroke_width=4):
    s.add(rect(10, 10, 160, 200, 26, fill=fill, opacity=opacity))
    inner = s.linear([(0, INK, 0.45), (0.25, INK, 0), (1, INK, 0)])
    s.add(rect(10, 10, 160, 200, 26, fill=inner))
    s.add(rect(10, 10, 160, 200, 26, fill="none", stroke=stroke, stroke_width=stroke_width, opacity=stroke_opacity))


def box_empty():
    """An empty box must read on every location, pale sky or dark night: a deep translucent
    well with a dark rim outside and a bright rim inside it."""
    s = Svg(CARD_W, CARD_H)
    s.add(rect(6, 6, 168, 208, 30, fill="none", stroke=INK, stroke_width=6, opacity=0.55))
    box_base(s, NIGHT[1], 0.62, WHITE, 0.9, stroke_width=5)
    return s


def box_lit():
    s = Svg(CARD_W, CARD_H)
    s.add(rect(10, 10, 160, 200, 26, fill="none", stroke=GOLD[0], stroke_width=14, opacity=0.7, filter=s.blur(5)))
    s.add(rect(10, 10, 160, 200, 26, fill=WHITE, opacity=0.32))
    s.add(rect(10, 10, 160, 200, 26, fill=s.radial([(0.6, GOLD[0], 0), (1, GOLD[0], 0.55)])))
    s.add(rect(10, 10, 160, 200, 26, fill="none", stroke=GOLD[0], stroke_width=6))
    s.add(rect(18, 18, 144, 184, 20, fill="none", stroke=WHITE, stroke_width=3, opacity=0.8))
    return s


def padlock(s, cx, cy, size):
    """A gold padlock about `size` tall centred on (cx, cy)."""
    k = size / 100
    s.add(path(f"M{cx - 24 * k},{cy - 4 * k} V{cy - 22 * k} A{24 * k},{24 * k} 0 0 1 {cx + 24 * k},{cy - 22 * k} "
               f"V{cy - 4 * k}", fill="none", stroke=GREY[2], stroke_width=13 * k, stroke_linecap="round"))
    s.add(path(f"M{cx - 24 * k},{cy - 4 * k} V{cy - 22 * k} A{24 * k},{24 * k} 0 0 1 {cx + 24 * k},{cy - 22 * k} "
               f"V{cy - 4 * k}", fill="none", stroke=GREY[0], stroke_width=6 * k, stroke_linecap="round"))
    s.add(rect(cx - 38 * k, cy - 8 * k, 76 * k, 62 * k, 14 * k, fill=GOLD[2]))
    s.add(rect(cx - 38 * k, cy - 10 * k, 76 * k, 58 * k, 14 * k, fill=s.linear([(0, GOLD[0]), (1, GOLD[1])])))
    s.add(circle(cx, cy + 12 * k, 9 * k, fill=INK))
    s.add(path(f"M{cx - 5 * k},{cy + 14 * k} L{cx + 5 * k},{cy + 14 * k} L{cx + 7 * k},{cy + 34 * k} "
               f"L{cx - 7 * k},{cy + 34 * k} Z", fill=INK))


def shield_path(cx, cy, size):
    k = size / 100
    return (f"M{cx},{cy - 48 * k} C{cx + 18 * k},{cy - 36 * k} {cx + 32 * k},{cy - 34 * k} {cx + 42 * k},{cy - 34 * k} "
            f"C{cx + 42 * k},{cy + 6 * k} {cx + 30 * k},{cy + 34 * k} {cx},{cy + 50 * k} "
            f"C{cx - 30 * k},{cy + 34 * k} {cx - 42 * k},{cy + 6 * k} {cx - 42 * k},{cy - 34 * k} "
            f"C{cx - 32 * k},{cy - 34 * k} {cx - 18 * k},{cy - 36 * k} {cx},{cy - 48 * k} Z")


def shield(s, cx, cy, size, colours=BLUE):
    s.add(path(shield_path(cx, cy + 4 * size / 100, size), fill=colours[2]))
    s.add(path(shield_path(cx, cy, size), fill=s.linear([(0, colours[0]), (1, colours[1])]), stroke=colours[2],
               stroke_width=4 * size / 100))
    s.add(path(shield_path(cx, cy, size * 0.62), fill="none", stroke=WHITE, stroke_width=5 * size / 100, opacity=0.85))


def box_locked():
    s = Svg(CARD_W, CARD_H)
    box_base(s, "#141b38", 0.72, GREY[1], 0.9)
    padlock(s, 90, 108, 100)
    return s


def box_shielded():
    s = Svg(CARD_W, CARD_H)
    box_base(s, BLUE[2], 0.45, BLUE[0], 1, stroke_width=5)
    shield(s, 90, 108, 96)
    return s


# --- nine-slice pieces -------------------------------------------------------
# The look of each piece lives in its 64 px border; its middle is flat, so it stretches cleanly.
def top_heavy(s, colours):
    return s.linear([(0, colours[0]), (0.32, colours[1]), (1, colours[1])])


def panel():
    s = Svg(SLICE, SLICE)
    s.add(rect(4, 10, 184, 178, 40, fill=INK, opacity=0.18, filter=s.blur(3)))
    s.add(rect(4, 4, 184, 180, 40, fill="#dcc69a"))
    s.add(rect(4, 4, 184, 170, 40, fill=s.linear([(0, WHITE), (0.3, "#fffaf0"), (1, "#fffaf0")])))
    s.add(rect(6, 6, 180, 166, 38, fill="none", stroke="#efe0bf", stroke_width=3))
    return s


def panel_dark():
    s = Svg(SLICE, SLICE)
    s.add(rect(4, 4, 184, 184, 40, fill="#0f1838", opacity=0.62))
    s.add(rect(5.5, 5.5, 181, 181, 38.5, fill="none", stroke=WHITE, stroke_width=3, opacity=0.2))
    return s


def dialog():
    s = Svg(SLICE, SLICE)
    s.add(rect(4, 12, 184, 176, 48, fill=INK, opacity=0.3, filter=s.blur(3)))
    s.add(rect(4, 4, 184, 180, 48, fill="#d0ad6c"))
    s.add(rect(4, 4, 184, 168, 48, fill=s.linear([(0, "#ffe9bd"), (0.3, "#ffe2a8"), (1, "#ffe2a8")])))
    s.add(rect(16, 16, 160, 146, 36, fill="#fffbf2"))
    s.add(rect(16, 16, 160, 146, 36, fill="none", stroke="#f3d9a4", stroke_width=3))
    return s


def dialog_header():
    s = Svg(SLICE, SLICE)
    s.add(rect(4, 10, 184, 178, 40, fill=INK, opacity=0.25, filter=s.blur(3)))
    s.add(rect(4, 4, 184, 180, 40, fill=BLUE[2]))
    s.add(rect(4, 4, 184, 166, 40, fill=top_heavy(s, BLUE)))
    s.add(rect(14, 10, 164, 40, 24, fill=s.linear([(0, WHITE, 0.45), (1, WHITE, 0.05)])))
    s.add(rect(10, 10, 172, 154, 34, fill="none", stroke=WHITE, stroke_width=3, opacity=0.3))
    return s


def button(colours, outline=INK):
    s = Svg(SLICE, SLICE)
    s.add(rect(4, 12, 184, 176, 44, fill=INK, opacity=0.3, filter=s.blur(3)))
    s.add(rect(4, 4, 184, 180, 44, fill=colours[2]))
    s.add(rect(4, 4, 184, 164, 44, fill=top_heavy(s, colours)))
    s.add(rect(16, 12, 160, 42, 22, fill=s.linear([(0, WHITE, 0.55), (1, WHITE, 0.08)])))
    s.add(rect(5.5, 5.5, 181, 177, 42.5, fill="none", stroke=outline, stroke_width=3, opacity=0.35))
    return s


def tip_up():
    """The point of a popup that hangs under what it explains; its open side meets the panel."""
    s = Svg(64, 40)
    s.add(path("M2 40 L32 6 L62 40 Z", fill="#fffaf0"))
    s.add(path("M2 40 L32 6 L62 40", fill="none", stroke="#efe0bf", stroke_width=3, stroke_linejoin="round"))
    return s


def inset(radius, opacity, rim_opacity):
    """A dark hollow with a shadow under its top edge: counters and bar tracks."""
    s = Svg(SLICE, SLICE)
    s.add(rect(4, 4, 184, 184, radius, fill="#16204a", opacity=opacity))
    s.add(rect(4, 4, 184, 184, radius, fill=s.linear([(0, "#000000", 0.38), (0.3, "#000000", 0), (1, "#000000", 0)])))
    s.add(rect(5.5, 5.5, 181, 181, radius - 1.5, fill="none", stroke=WHITE, stroke_width=3, opacity=rim_opacity))
    return s


def pill():
    return inset(64, 0.78, 0.35)


def progress_track():
    return inset(56, 0.7, 0.45)


def progress_fill():
    s = Svg(SLICE, SLICE)
    s.add(rect(4, 4, 184, 184, 56, fill=GOLD[2]))
    s.add(rect(4, 4, 184, 172, 56, fill=top_heavy(s, GOLD)))
    s.add(rect(18, 14, 156, 38, 19, fill=s.linear([(0, WHITE, 0.65), (1, WHITE, 0.1)])))
    return s


def field():
    """A text field: a white well with a soft inner shadow and an ink rim."""
    s = Svg(SLICE, SLICE)
    s.add(rect(4, 4, 184, 184, 36, fill="#e9dcc0"))
    s.add(rect(6, 8, 180, 178, 34, fill=WHITE))
    s.add(rect(6, 8, 180, 178, 34, fill=s.linear([(0, "#000000", 0.10), (0.2, "#000000", 0), (1, "#000000", 0)])))
    s.add(rect(5.5, 5.5, 181, 181, 34.5, fill="none", stroke=INK, stroke_width=3, opacity=0.3))
    return s


# --- busy spinner ------------------------------------------------------------
def spinner():
    """Twelve dots round a ring, brightening toward the head; turned by the game while it waits."""
    import math
    s = Svg(192, 192)
    for i in range(12):
        a = math.radians(90 + i * 30)
        x, y = 96 + 70 * math.cos(a), 96 - 70 * math.sin(a)
        k = (12 - i) / 12
        s.add(circle(round(x, 2), round(y, 2), round(7 + 9 * k, 2), fill=GOLD[1] if i == 0 else WHITE,
                     opacity=round(0.25 + 0.75 * k, 3)))
    return s


# --- particles (white, to be tinted) ------------------------------------------
def confetti():
    s = Svg(64, 64)
    s.add(rect(12, 22, 40, 20, 4, fill=WHITE))
    s.add(rect(12, 32, 40, 10, 4, fill="#e6e6e6"))
    s.add(rect(12, 30, 40, 4, fill="#e6e6e6"))
    return s


def sparkle():
    s = Svg(64, 64)
    s.add(circle(32, 32, 20, fill=s.radial([(0, WHITE, 0.8), (1, WHITE, 0)])))
    s.add(path("M32,2 Q35,29 62,32 Q35,35 32,62 Q29,35 2,32 Q29,29 32,2 Z", fill=WHITE))
    return s


def puff():
    """A round cloud of smoke, lit from above: the poof a scored card leaves behind."""
    s = Svg(96, 96)
    shade = s.radial([(0, WHITE, 1), (0.7, WHITE, 0.9), (1, "#dcdcdc", 0.0)], cy=0.4)
    for cx, cy, r in ((48, 52, 26), (30, 56, 18), (66, 56, 18), (38, 38, 17), (60, 38, 16)):
        s.add(circle(cx, cy, r, fill=shade))
    s.add(circle(44, 40, 9, fill=WHITE, opacity=0.8))
    return s


def light_ring():
    """A thin bright ring with a soft halo: the pulse of light behind a scored card."""
    s = Svg(128, 128)
    s.add(circle(64, 64, 52, fill="none", stroke=WHITE, stroke_width=16, opacity=0.35, filter=s.blur(6)))
    s.add(circle(64, 64, 52, fill="none", stroke=WHITE, stroke_width=5))
    s.add(circle(64, 64, 44, fill=s.radial([(0, WHITE, 0), (0.7, WHITE, 0.05), (1, WHITE, 0.4)])))
    return s


def goal_dot():
    """The empty place of one word on a row's goal: a dark socket with a light rim."""
    s = Svg(64, 64)
    s.add(circle(32, 34, 24, fill=INK, opacity=0.3))
    s.add(circle(32, 32, 24, fill=NIGHT[1], opacity=0.85))
    s.add(circle(32, 32, 22.5, fill="none", stroke=WHITE, stroke_width=3, opacity=0.55))
    return s


def goal_dot_lit():
    """A word found on the row: a gold gem with a gloss, sitting in the socket."""
    s = Svg(64, 64)
    s.add(circle(32, 34, 20, fill=GOLD[2]))
    s.add(circle(32, 32, 20, fill=s.linear([(0, GOLD[0]), (1, GOLD[1])])))
    s.add(path("M20,27 Q32,14 44,27 Q32,22 20,27 Z", fill=WHITE, opacity=0.75))
    return s


def shine():
    """The power-up buttons' shine: a slanted band of light, brightest along its middle, that
    sweeps across a button (white, to be tinted)."""
    s = Svg(96, 192)
    band = s.linear([(0, WHITE, 0), (0.5, WHITE, 0.75), (1, WHITE, 0)], 0, 0, 1, 0)
    s.add(path("M40,0 L84,0 L56,192 L12,192 Z", fill=band))
    s.add(path("M58,0 L66,0 L38,192 L30,192 Z", fill=WHITE, opacity=0.5))
    return s


def soft_circle():
    s = Svg(64, 64)
    s.add(circle(32, 32, 31, fill=s.radial([(0, WHITE, 1), (0.45, WHITE, 0.85), (1, WHITE, 0)])))
    return s


def loading_ring():
    """A loading ring: a bright arc fading round a faint track, with a white dot at its head."""
    s = Svg(128, 128)
    s.add(circle(64, 64, 48, fill="none", stroke=WHITE, stroke_width=14, opacity=0.25))
    # The arc in short strokes that fade toward its tail, so the turn reads at a glance.
    import math
    steps = 18
    for n in range(steps):
        a0 = math.radians(-90 + n * 15)
        a1 = math.radians(-90 + n * 15 + 16)
        x0, y0 = 64 + 48 * math.cos(a0), 64 + 48 * math.sin(a0)
        x1, y1 = 64 + 48 * math.cos(a1), 64 + 48 * math.sin(a1)
        s.add(path(f"M{x0:.2f},{y0:.2f} A48,48 0 0 1 {x1:.2f},{y1:.2f}", fill="none", stroke=GOLD[1],
                   stroke_width=14, stroke_linecap="round", opacity=round(0.12 + 0.88 * n / (steps - 1), 3)))
    s.add(circle(64, 16, 11, fill=WHITE, stroke=INK, stroke_width=4))
    return s


# --- title plate -------------------------------------------------------------
def logo():
    s = Svg(800, 400)
    # The flight path of a little plane, looping over the plate.
    s.add(path("M150,96 C220,56 300,48 400,52 C560,58 690,96 720,70", fill="none", stroke=WHITE, stroke_width=7,
               stroke_linecap="round", stroke_dasharray="2 18", opacity=0.95))
    s.add(rect(70, 118, 660, 220, 70, fill=INK, opacity=0.35, filter=s.blur(8)))
    s.add(rect(70, 106, 660, 224, 70, fill=BLUE[2]))
    s.add(rect(70, 96, 660, 214, 70, fill=s.linear([(0, BLUE[0]), (0.5, BLUE[1]), (1, BLUE[1])])))
    s.add(rect(86, 108, 628, 70, 40, fill=s.linear([(0, WHITE, 0.45), (1, WHITE, 0)])))
    s.add(rect(70, 96, 660, 214, 70, fill="none", stroke=WHITE, stroke_width=9))
    size, base = 188, 272
    s.add(s.text("Vorna", 400, base + 12, size, tracking=0.01, fill=INK, stroke=INK, stroke_width=34,
                 stroke_linejoin="round"))
    s.add(s.text("Vorna", 400, base, size, tracking=0.01, fill=INK, stroke=INK, stroke_width=30,
                 stroke_linejoin="round"))
    s.add(s.text("Vorna", 400, base + 9, size, tracking=0.01, fill=ORANGE[2]))
    s.add(s.text("Vorna", 400, base, size, tracking=0.01,
                 fill=s.linear([(0, "#fff6b8"), (0.45, GOLD[1]), (1, ORANGE[1])], 0, -size * 0.72, 0, 0,
                                "userSpaceOnUse")))
    # The plane, nose along the path.
    s.add(f'<g transform="translate(724,68) rotate(-18)">'
          + path("M-34,0 C-34,-7 -28,-9 -20,-9 L22,-7 C34,-6 40,-3 40,0 C40,3 34,6 22,7 L-20,9 C-28,9 -34,7 -34,0 Z",
                 fill=WHITE, stroke=INK, stroke_width=4)
          + path("M-2,-8 L-14,-34 L-4,-34 L14,-7 Z M-2,8 L-14,34 L-4,34 L14,7 Z", fill=RED[1], stroke=INK,
                 stroke_width=4, stroke_linejoin="round")
          + path("M-30,-4 L-38,-20 L-30,-20 L-22,-6 Z", fill=RED[1], stroke=INK, stroke_width=3,
                 stroke_linejoin="round")
          + "</g>")
    for x, y, r in ((120, 80, 14), (660, 350, 12), (96, 330, 9), (760, 150, 10)):
        s.add(path(rounded_star_path(x, y, r, r * 0.45, round_by=0.2), fill=GOLD[0], stroke=INK, stroke_width=3))
    return s


def pieces():
    """Every UI piece by its path below svg/ (without the extension)."""
    out = {
        "ui/loading_ring": loading_ring(),
        "ui/card_face": card_face(),
        "ui/card_letter2": card_letter(2),
        "ui/card_letter3": card_letter(3),
        "ui/card_word2": card_word(2),
        "ui/card_word3": card_word(3),
        "ui/card_wild": card_wild(),
        "ui/card_two_letter": card_two_letter(),
        "ui/card_back": card_back(),
        "ui/deck_stack": deck_stack(),
        "ui/box_empty": box_empty(),
        "ui/box_lit": box_lit(),
        "ui/box_locked": box_locked(),
        "ui/box_shielded": box_shielded(),
        "ui/panel": panel(),
        "ui/panel_dark": panel_dark(),
        "ui/tip_up": tip_up(),
        "ui/dialog": dialog(),
        "ui/dialog_header": dialog_header(),
        "ui/button_primary": button(GREEN),
        "ui/button_secondary": button(BLUE),
        "ui/button_danger": button(RED),
        "ui/button_disabled": button(GREY, outline=GREY[2]),
        "ui/pill": pill(),
        "ui/progress_track": progress_track(),
        "ui/progress_fill": progress_fill(),
        "ui/confetti": confetti(),
        "ui/sparkle": sparkle(),
        "ui/shine": shine(),
        "ui/circle": soft_circle(),
        "ui/puff": puff(),
        "ui/light_ring": light_ring(),
        "ui/goal_dot": goal_dot(),
        "ui/goal_dot_lit": goal_dot_lit(),
        "ui/logo": logo(),
        "ui/field": field(),
        "ui/spinner": spinner(),
    }
    for k in (1, 2, 3):
        out[f"deck/{k}cardStack"] = stack_svg(k)
    return out

