"""Icons, 128 x 128: the UI's icons, the items' icons by ImageName and the goal
badges. One style: a soft shadow below, a darker rim, a light top, a gloss."""
from svgkit import (BLUE, CREAM, GOLD, GREEN, GREY, INK, NIGHT, ORANGE, PINK, PURPLE, RED, TEAL, WHITE, Svg,
                    circle, ellipse, heart_path, path, polygon, rect, rounded_star_path)
from ui import card_body, padlock, shield

N = 128


def icon():
    s = Svg(N, N)
    s.add(ellipse(64, 116, 40, 7, fill=INK, opacity=0.28, filter=s.blur(3)))
    return s


def fill(s, colours):
    return s.linear([(0, colours[0]), (1, colours[1])])


def gloss(s, cx, cy, rx, ry, opacity=0.55):
    s.add(ellipse(cx, cy, rx, ry, fill=s.linear([(0, WHITE, opacity), (1, WHITE, 0)])))


def round_button(colours):
    """A round pressable disc, for the glyph icons."""
    s = icon()
    s.add(circle(64, 66, 52, fill=colours[2]))
    s.add(circle(64, 60, 52, fill=fill(s, colours)))
    s.add(circle(64, 60, 50.5, fill="none", stroke=WHITE, stroke_width=3, opacity=0.5))
    gloss(s, 64, 34, 36, 18)
    return s


def glyph(s, d, width=14):
    """A white glyph stroked with round ends, over a darker shadow."""
    s.add(path(d, fill="none", stroke=INK, stroke_width=width, stroke_linecap="round", stroke_linejoin="round",
               opacity=0.25, transform="translate(0,3)"))
    s.add(path(d, fill="none", stroke=WHITE, stroke_width=width, stroke_linecap="round", stroke_linejoin="round"))


# --- UI icons ---------------------------------------------------------------
def coin_shape(s, cx, cy, r):
    s.add(circle(cx, cy + r * 0.12, r, fill=GOLD[2]))
    s.add(circle(cx, cy, r, fill=s.radial([(0, GOLD[0]), (0.7, GOLD[1]), (1, "#f0a810")], 0.4, 0.35, 0.7)))
    s.add(circle(cx, cy, r * 0.74, fill="none", stroke=GOLD[2], stroke_width=r * 0.08, opacity=0.55))
    size = r * 1.05
    s.add(s.text("V", cx, cy + size * 0.36 + r * 0.04, size, fill=GOLD[2], opacity=0.8))
    s.add(s.text("V", cx, cy + size * 0.36, size, fill="#fff2b0"))
    gloss(s, cx - r * 0.2, cy - r * 0.5, r * 0.5, r * 0.26, 0.7)


def coin():
    s = icon()
    coin_shape(s, 64, 58, 50)
    return s


def heart():
    s = icon()
    s.add(path(heart_path(64, 68, 120), fill=PINK[2]))
    s.add(path(heart_path(64, 62, 120), fill=fill(s, PINK), stroke=PINK[2], stroke_width=4))
    s.add(ellipse(40, 40, 14, 9, fill=WHITE, opacity=0.7, transform="rotate(-35 40 40)"))
    return s


def key():
    s = icon()
    body = ('<g transform="rotate(-40 64 60)">'
            + circle(34, 60, 24, fill="none", stroke=GOLD[2], stroke_width=16)
            + rect(52, 52, 62, 16, 6, fill=GOLD[2])
            + rect(88, 64, 10, 20, 3, fill=GOLD[2]) + rect(104, 64, 10, 26, 3, fill=GOLD[2])
            + circle(34, 56, 24, fill="none", stroke=GOLD[1], stroke_width=12)
            + rect(52, 49, 62, 12, 5, fill=GOLD[1]) + rect(90, 58, 7, 22, 3, fill=GOLD[1])
            + rect(106, 58, 7, 28, 3, fill=GOLD[1])
            + circle(34, 56, 24, fill="none", stroke=GOLD[0], stroke_width=4, opacity=0.8)
            + "</g>")
    s.add(body)
    return s


def key_empty():
    """A key not earned yet: its shape in the night tones with a grey rim, as star_empty."""
    s = icon()
    body = ('<g transform="rotate(-40 64 60)">'
            + circle(34, 58, 24, fill="none", stroke=GREY[0], stroke_width=16, opacity=0.7)
            + rect(52, 50, 62, 16, 6, fill=GREY[0], opacity=0.7)
            + rect(88, 62, 10, 20, 3, fill=GREY[0], opacity=0.7) + rect(104, 62, 10, 26, 3, fill=GREY[0], opacity=0.7)
            + circle(34, 56, 24, fill="none", stroke=NIGHT[1], stroke_width=10, opacity=0.8)
            + rect(54, 51, 58, 10, 4, fill=NIGHT[1], opacity=0.8)
            + "</g>")
    s.add(body)
    return s


def star_shape(s, cx, cy, r, colours, rim):
    s.add(path(rounded_star_path(cx, cy + 5, r, r * 0.5), fill=rim))
    s.add(path(rounded_star_path(cx, cy, r, r * 0.5), fill=fill(s, colours), stroke=rim, stroke_width=4,
               stroke_linejoin="round"))


def star():
    s = icon()
    star_shape(s, 64, 62, 58, GOLD, GOLD[2])
    s.add(path(rounded_star_path(64, 62, 30, 15), fill=WHITE, opacity=0.25))
    gloss(s, 52, 42, 16, 9, 0.7)
    return s


def star_empty():
    s = icon()
    s.add(path(rounded_star_path(64, 66, 58, 29), fill=NIGHT[2], opacity=0.5))
    s.add(path(rounded_star_path(64, 62, 58, 29), fill=NIGHT[1], opacity=0.55, stroke=GREY[0], stroke_width=5,
               stroke_linejoin="round"))
    return s


def gear_path(cx, cy, r_out, r_in, teeth=8):
    import math
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        half = math.pi / teeth
        for da, r in ((-half * 0.95, r_in), (-half * 0.5, r_out), (half * 0.5, r_out), (half * 0.95, r_in)):
            pts.append((cx + r * math.cos(a + da), cy + r * math.sin(a + da)))
    return pts


def gear():
    s = icon()
    s.add(polygon(gear_path(64, 66, 56, 42), fill=GREY[2], stroke=GREY[2], stroke_width=8, stroke_linejoin="round"))
    s.add(polygon(gear_path(64, 60, 56, 42), fill=fill(s, GREY), stroke=GREY[2], stroke_width=6,
                  stroke_linejoin="round"))
    s.add(circle(64, 60, 18, fill=NIGHT[1]))
    s.add(circle(64, 60, 18, fill="none", stroke=GREY[2], stroke_width=4))
    gloss(s, 56, 34, 22, 10, 0.5)
    return s


def glyph_button(colours, d, width):
    s = round_button(colours)
    glyph(s, d, width)
    return s


def close():
    return glyph_button(RED, "M44,40 L84,80 M84,40 L44,80", 15)


def skip():
    s = round_button(BLUE)
    for x in (36, 64):
        d = f"M{x},38 L{x + 28},60 L{x},82 Z"
        s.add(path(d, fill=INK, opacity=0.25, transform="translate(0,3)", stroke=INK, stroke_width=6,
                   stroke_linejoin="round"))
        s.add(path(d, fill=WHITE, stroke=WHITE, stroke_width=6, stroke_linejoin="round"))
    return s


def lock():
    s = icon()
    padlock(s, 64, 62, 108)
    return s


def plus():
    return glyph_button(GREEN, "M64,36 L64,84 M40,60 L88,60", 16)


def check():
    return glyph_button(GREEN, "M40,62 L57,78 L88,44", 15)


def info():
    s = glyph_button(BLUE, "M64,58 L64,84", 15)
    s.add(circle(64, 40, 9, fill=WHITE))
    return s


# --- item icons by ImageName --------------------------------------------------
def coins():
    s = icon()
    for cy in (96, 84, 72):
        s.add(ellipse(46, cy + 5, 32, 12, fill=GOLD[2]))
        s.add(ellipse(46, cy, 32, 12, fill=GOLD[1], stroke=GOLD[2], stroke_width=3))
    coin_shape(s, 84, 56, 36)
    return s


def heart_infinity():
    s = heart()
    d = "M36,58 C36,42 56,42 64,58 C72,74 92,74 92,58 C92,42 72,42 64,58 C56,74 36,74 36,58 Z"
    s.add(path(d, fill="none", stroke=PINK[2], stroke_width=12, stroke_linejoin="round", transform="translate(0,3)"))
    s.add(path(d, fill="none", stroke=WHITE, stroke_width=9, stroke_linejoin="round"))
    return s


def mini_card(s, x, y, w, h, face=None, edge=None):
    card_body(s, x, y, w, h, face or s.linear([(0, CREAM[0]), (1, CREAM[1])]), edge=edge or CREAM[2],
              lip=max(3, h * 0.05), radius=w * 0.16, shadow=False)


def xray():
    s = icon()
    mini_card(s, 30, 14, 68, 92)
    s.add(s.text("?", 64, 76, 48, fill=INK, opacity=0.18))
    # An eye peeking at the next card.
    eye = "M14,72 C34,44 94,44 114,72 C94,100 34,100 14,72 Z"
    s.add(path(eye, fill=WHITE, stroke=INK, stroke_width=6, stroke_linejoin="round"))
    s.add(circle(64, 72, 17, fill=fill(s, TEAL), stroke=TEAL[2], stroke_width=3))
    s.add(circle(64, 72, 8, fill=INK))
    s.add(circle(58, 66, 4, fill=WHITE))
    return s


def item_shield():
    s = icon()
    shield(s, 64, 60, 110)
    s.add(path(rounded_star_path(64, 60, 18, 8), fill=WHITE))
    return s


def score():
    s = icon()
    # A first-class ticket with its star.
    body = ("M14,34 H114 V52 A10,10 0 0 0 114,72 V90 H14 V72 A10,10 0 0 0 14,52 Z")
    s.add(path(body, fill=GOLD[2], transform="translate(0,6)"))
    s.add(path(body, fill=fill(s, GOLD), stroke=GOLD[2], stroke_width=4, stroke_linejoin="round"))
    s.add(path("M40,38 V86", stroke=GOLD[2], stroke_width=3, stroke_dasharray="5 5"))
    s.add(path(rounded_star_path(27, 62, 10, 5), fill=WHITE))
    s.add(s.text("+10%", 78, 74, 30, fill=INK))
    return s


def helping_hand():
    s = icon()
    # A light bulb: the hint of where the card fits.
    bulb = "M64,12 C40,12 26,30 26,50 C26,66 36,74 42,84 L86,84 C92,74 102,66 102,50 C102,30 88,12 64,12 Z"
    s.add(circle(64, 48, 52, fill=s.radial([(0, GOLD[0], 0.8), (1, GOLD[0], 0)])))
    s.add(path(bulb, fill=fill(s, GOLD), stroke=GOLD[2], stroke_width=4))
    s.add(path("M52,84 L52,62 L64,72 L76,62 L76,84", fill="none", stroke=GOLD[2], stroke_width=4,
               stroke_linejoin="round"))
    s.add(rect(42, 84, 44, 12, 5, fill=GREY[1], stroke=GREY[2], stroke_width=3))
    s.add(rect(46, 96, 36, 10, 5, fill=GREY[1], stroke=GREY[2], stroke_width=3))
    s.add(rect(56, 106, 16, 6, 3, fill=GREY[2]))
    gloss(s, 50, 30, 12, 8, 0.8)
    return s


def revaved_holding(count, delivered=False):
    """The Revaved (the bulb) with his bonus tokens: held above him before he hands them out,
    as empty outlines with a brighter glow after."""
    s = icon()
    s.embed(helping_hand(), 22, 30, 84, 84, f"hh{count}{int(delivered)}")
    spots = {1: [(64, 20)], 2: [(40, 24), (88, 24)], 3: [(26, 34), (64, 16), (102, 34)]}[count]
    if delivered:
        s.add(circle(64, 72, 58, fill=s.radial([(0, WHITE, 0.55), (1, WHITE, 0)])))
    for x, y in spots:
        if delivered:
            s.add(path(rounded_star_path(x, y, 15, 7), fill="none", stroke=GOLD[0], stroke_width=3,
                       stroke_linejoin="round", opacity=0.8))
        else:
            s.add(path(rounded_star_path(x, y + 2, 16, 8), fill=INK, opacity=0.25))
            s.add(path(rounded_star_path(x, y, 16, 8), fill=fill(s, GOLD), stroke=GOLD[2], stroke_width=3,
                       stroke_linejoin="round"))
            gloss(s, x - 4, y - 5, 5, 3, 0.8)
    return s


def undo():
    s = round_button(BLUE)
    glyph(s, "M48,46 L80,46 C92,46 98,56 98,66 C98,76 92,86 80,86 L54,86", 13)
    s.add(path("M54,28 L30,46 L54,64 Z", fill=INK, opacity=0.25, transform="translate(0,3)"))
    s.add(path("M54,28 L30,46 L54,64 Z", fill=WHITE, stroke=WHITE, stroke_width=5, stroke_linejoin="round"))
    return s


def card_swap():
    s = icon()
    rainbow = s.linear([(0, PINK[1]), (0.33, ORANGE[1]), (0.66, TEAL[1]), (1, PURPLE[1])], 0, 0, 1, 1)
    mini_card(s, 28, 10, 72, 102, face=rainbow, edge=PURPLE[2])
    s.add(rect(36, 18, 56, 80, 10, fill=WHITE, opacity=0.9))
    s.add(path(rounded_star_path(64, 58, 26, 12), fill=GOLD[1], stroke=GOLD[2], stroke_width=3))
    return s


def word3x():
    s = icon()
    mini_card(s, 24, 10, 80, 104, face=s.linear([(0, ORANGE[0]), (1, ORANGE[1])]), edge=ORANGE[2])
    s.add(s.text("3W", 64, 74, 40, fill=WHITE, stroke=ORANGE[2], stroke_width=8, stroke_linejoin="round"))
    s.add(s.text("3W", 64, 74, 40, fill=WHITE))
    return s


def smash():
    s = round_button(TEAL)
    for turn in (0, 120, 240):
        s.add(path("M64,60 C58,44 60,28 72,24 C84,22 90,34 84,46 C80,54 72,58 64,60 Z", fill=WHITE,
                   transform=f"rotate({turn} 64 60)"))
    s.add(circle(64, 60, 9, fill=TEAL[2], stroke=WHITE, stroke_width=3))
    return s


def hammer():
    s = icon()
    g = '<g transform="rotate(-40 64 64)">'
    g += rect(57, 46, 14, 70, 6, fill="#8a5a36", stroke="#5e3b20", stroke_width=3)
    g += rect(30, 18, 68, 34, 8, fill=GREY[2])
    g += rect(30, 14, 68, 32, 8, fill=fill(s, GREY), stroke=GREY[2], stroke_width=3)
    g += rect(36, 18, 56, 8, 4, fill=WHITE, opacity=0.6)
    g += "</g>"
    s.add(g)
    return s


# The board hammer in two layers on one 110 x 170 canvas, so both turn about the same grip
# (0.15 of the height from the bottom): the handle, and the steel head across the top.
HAMMER_W, HAMMER_H = 110, 170


def hammer_handle():
    s = Svg(HAMMER_W, HAMMER_H)
    wood = s.linear([(0, "#c98a56"), (0.5, "#a86c3c"), (1, "#7a4a26")], x1=0, y1=0, x2=1, y2=0)
    s.add(rect(41, 30, 28, 136, 12, fill="#5e3b20"))
    s.add(rect(43, 32, 24, 132, 10, fill=wood))
    s.add(rect(47, 40, 5, 84, 2.5, fill=WHITE, opacity=0.35))
    for y in (128, 139, 150):
        s.add(rect(41, y, 28, 8, 3, fill=RED[2]))
        s.add(rect(41, y, 28, 5, 3, fill=RED[1]))
    return s


def hammer_head():
    """Its striking faces left and right; the top edge meets the card on a swing."""
    s = Svg(HAMMER_W, HAMMER_H)
    s.add(rect(3, 8, 104, 44, 11, fill=GREY[2]))
    s.add(rect(3, 4, 104, 44, 11, fill=s.linear([(0, GREY[0]), (1, GREY[1])]), stroke=GREY[2], stroke_width=3))
    s.add(rect(3, 4, 15, 44, 7, fill=GREY[2], opacity=0.6))
    s.add(rect(92, 4, 15, 44, 7, fill=GREY[2], opacity=0.6))
    s.add(rect(22, 9, 66, 9, 4.5, fill=WHITE, opacity=0.6))
    s.add(rect(44, 44, 22, 12, 4, fill="#5e3b20"))
    return s


# --- goal badges ---------------------------------------------------------------
def badge(colours):
    s = icon()
    s.add(rect(8, 12, 112, 108, 30, fill=colours[2]))
    s.add(rect(8, 6, 112, 106, 30, fill=fill(s, colours)))
    s.add(rect(9.5, 7.5, 109, 103, 28.5, fill="none", stroke=WHITE, stroke_width=3, opacity=0.45))
    s.add(rect(18, 12, 92, 26, 13, fill=s.linear([(0, WHITE, 0.45), (1, WHITE, 0)])))
    return s


def cards_goal(count):
    s = badge(GREEN)
    s.add(s.text(str(count), 64, 64, 58, fill=GREEN[2], transform="translate(0,3)"))
    s.add(s.text(str(count), 64, 64, 58, fill=WHITE))
    gap = 3
    w = (88 - gap * (count - 1)) / count
    for i in range(count):
        mini_card(s, 20 + i * (w + gap), 72, w, 28)
    return s


def words_goal():
    s = badge(PINK)
    for i, letter in enumerate("ABC"):
        x = 18 + i * 32
        mini_card(s, x, 38, 28, 40)
        s.add(s.text(letter, x + 14, 67, 24, fill=INK))
    return s


def streak_goal():
    s = badge(ORANGE)
    flame = "M64,18 C74,36 96,46 92,74 C90,92 78,102 64,102 C50,102 36,92 36,74 C36,60 44,52 50,44 C52,56 56,60 60,62 C58,46 60,30 64,18 Z"
    inner = "M64,56 C70,66 80,72 78,86 C76,96 70,100 64,100 C58,100 50,96 50,86 C50,76 58,70 64,56 Z"
    s.add(path(flame, fill=s.linear([(0, GOLD[0]), (1, "#ffe9a8")]), stroke=ORANGE[2], stroke_width=4,
               stroke_linejoin="round"))
    s.add(path(inner, fill=WHITE))
    return s


def stars_goal():
    s = badge(PURPLE)
    for i, cy in enumerate((34, 60, 86)):
        s.add(rect(22, cy - 9, 84, 18, 9, fill=PURPLE[2], opacity=0.6))
        s.add(path(rounded_star_path(88, cy, 15, 7), fill=GOLD[1], stroke=GOLD[2], stroke_width=2.5))
        for j in range(3):
            s.add(rect(26 + j * 16, cy - 6, 12, 12, 3, fill=CREAM[0]))
    return s


def vorna_goal():
    s = badge(TEAL)
    for row in range(3):
        for col in range(4):
            s.add(rect(22 + col * 22, 28 + row * 24, 18, 20, 4, fill=CREAM[2]))
            s.add(rect(22 + col * 22, 27 + row * 24, 18, 18, 4, fill=CREAM[0]))
    return s


def score_goal():
    s = badge(BLUE)
    cup = "M40,28 H88 V52 C88,68 78,78 64,78 C50,78 40,68 40,52 Z"
    s.add(path("M40,36 H28 C28,54 36,60 44,62 M88,36 H100 C100,54 92,60 84,62", fill="none", stroke=GOLD[2],
               stroke_width=6, stroke_linecap="round"))
    s.add(path(cup, fill=fill(s, GOLD), stroke=GOLD[2], stroke_width=4, stroke_linejoin="round"))
    s.add(rect(58, 76, 12, 14, fill=GOLD[2]))
    s.add(rect(44, 88, 40, 12, 4, fill=fill(s, GOLD), stroke=GOLD[2], stroke_width=3))
    s.add(path(rounded_star_path(64, 50, 13, 6), fill=WHITE))
    return s


def plain_goal():
    s = badge(GREEN)
    s.add(path("M40,24 V104", stroke=WHITE, stroke_width=8, stroke_linecap="round"))
    s.add(path("M44,26 C60,20 70,34 92,28 V62 C70,68 60,54 44,60 Z", fill=RED[1], stroke=RED[2], stroke_width=3,
               stroke_linejoin="round"))
    return s


# --- home screen icons ----------------------------------------------------------
def gift():
    """The daily reward: a wrapped box with a bow."""
    s = icon()
    s.add(rect(22, 58, 84, 58, 10, fill=RED[2]))
    s.add(rect(22, 54, 84, 56, 10, fill=fill(s, RED)))
    s.add(rect(16, 40, 96, 24, 8, fill=RED[2]))
    s.add(rect(16, 36, 96, 24, 8, fill=fill(s, ("#ffb48f", RED[1], RED[2]))))
    s.add(rect(56, 36, 16, 76, 3, fill=GOLD[1]))
    s.add(rect(56, 36, 16, 76, 3, fill="none", stroke=GOLD[2], stroke_width=2))
    for d in ("M64,36 C48,10 26,18 36,32 C42,40 56,38 64,36 Z", "M64,36 C80,10 102,18 92,32 C86,40 72,38 64,36 Z"):
        s.add(path(d, fill=GOLD[1], stroke=GOLD[2], stroke_width=4, stroke_linejoin="round"))
    s.add(circle(64, 36, 8, fill=GOLD[0], stroke=GOLD[2], stroke_width=3))
    gloss(s, 46, 44, 22, 6, 0.6)
    return s


def calendar():
    """The daily challenge: a calendar page with its rings and a starred day."""
    s = icon()
    s.add(rect(18, 28, 92, 86, 14, fill=GREY[2]))
    s.add(rect(18, 24, 92, 86, 14, fill=fill(s, CREAM)))
    s.add(path("M18,38 Q18,24 32,24 L96,24 Q110,24 110,38 L110,50 L18,50 Z", fill=fill(s, BLUE)))
    for x in (42, 86):
        s.add(rect(x - 5, 12, 10, 24, 5, fill=GREY[1], stroke=GREY[2], stroke_width=2))
    for row in range(2):
        for col in range(4):
            s.add(rect(28 + col * 19, 60 + row * 20, 13, 12, 3, fill=GREY[0]))
    s.add(path(rounded_star_path(84, 94, 15, 7.5), fill=GOLD[1], stroke=GOLD[2], stroke_width=3,
               stroke_linejoin="round"))
    return s


def store():
    """The store: a shopping bag with a coin on it."""
    s = icon()
    s.add(path("M44,44 C44,18 84,18 84,44", fill="none", stroke=PURPLE[2], stroke_width=10, stroke_linecap="round"))
    s.add(path("M24,44 L104,44 L98,114 L30,114 Z", fill=PURPLE[2], transform="translate(0,4)"))
    s.add(path("M24,44 L104,44 L98,114 L30,114 Z", fill=fill(s, PURPLE), stroke=PURPLE[2], stroke_width=4,
               stroke_linejoin="round"))
    coin_shape(s, 64, 80, 22)
    gloss(s, 48, 52, 20, 5, 0.5)
    return s


def lessons():
    """The video lessons: a graduation cap over a play mark."""
    s = icon()
    s.add(path("M36,62 L36,88 C36,100 92,100 92,88 L92,62 Z", fill=NIGHT[2]))
    s.add(path("M36,58 L36,84 C36,96 92,96 92,84 L92,58 Z", fill=fill(s, NIGHT)))
    s.add(polygon([(64, 22), (120, 46), (64, 70), (8, 46)], fill=NIGHT[2], transform="translate(0,4)"))
    s.add(polygon([(64, 22), (120, 46), (64, 70), (8, 46)], fill=fill(s, ("#5a6cb4", NIGHT[0], NIGHT[1])),
                  stroke=NIGHT[2], stroke_width=3, stroke_linejoin="round"))
    s.add(path("M108,50 L108,84", fill="none", stroke=GOLD[1], stroke_width=5, stroke_linecap="round"))
    s.add(circle(108, 88, 7, fill=GOLD[1], stroke=GOLD[2], stroke_width=2))
    s.add(path("M56,74 L76,84 L56,94 Z", fill=WHITE, stroke=WHITE, stroke_width=4, stroke_linejoin="round"))
    return s


def plane():
    """The travel bar's airplane, flying right: a white body with blue wings and a window row."""
    s = icon()
    body = "M14,66 Q14,56 26,56 L96,56 Q118,56 122,64 Q118,72 96,72 L26,72 Q14,72 14,66 Z"
    wing = "M56,60 L78,60 L58,20 L46,20 Z"
    low = "M56,68 L78,68 L58,108 L46,108 Z"
    tail = "M18,58 L34,58 L24,34 L14,34 Z"
    for d in (wing, low, tail):
        s.add(path(d, fill=fill(s, BLUE), stroke=BLUE[2], stroke_width=3, stroke_linejoin="round"))
    s.add(path(body, fill=BLUE[2], transform="translate(0,3)"))
    s.add(path(body, fill=fill(s, ("#ffffff", CREAM[1])), stroke=GREY[2], stroke_width=3, stroke_linejoin="round"))
    for x in (44, 56, 68, 80, 92):
        s.add(circle(x, 63, 3.5, fill=BLUE[1]))
    s.add(path("M104,58 Q116,60 118,64 L104,64 Z", fill=BLUE[0]))
    return s


def flag():
    """The chapter's end: a red pennant on a golden pole."""
    s = icon()
    s.add(rect(34, 14, 10, 98, 5, fill=fill(s, GOLD), stroke=GOLD[2], stroke_width=2))
    s.add(circle(39, 14, 9, fill=GOLD[0], stroke=GOLD[2], stroke_width=3))
    d = "M44,22 Q70,14 100,28 Q86,40 100,54 Q70,44 44,54 Z"
    s.add(path(d, fill=RED[2], transform="translate(0,4)"))
    s.add(path(d, fill=fill(s, RED), stroke=RED[2], stroke_width=3, stroke_linejoin="round"))
    gloss(s, 66, 28, 16, 5, 0.6)
    return s


def travelogue():
    """The travelogue: an open travel journal with a route drawn across its pages."""
    s = icon()
    s.add(path("M12,34 Q38,24 64,36 Q90,24 116,34 L116,104 Q90,94 64,106 Q38,94 12,104 Z", fill=ORANGE[2]))
    s.add(path("M16,28 Q40,18 64,30 L64,98 Q40,86 16,96 Z", fill=fill(s, CREAM), stroke=CREAM[2], stroke_width=3))
    s.add(path("M112,28 Q88,18 64,30 L64,98 Q88,86 112,96 Z", fill=fill(s, CREAM), stroke=CREAM[2], stroke_width=3))
    s.add(path("M26,80 Q40,52 58,66 M70,70 Q86,40 102,48", fill="none", stroke=RED[1], stroke_width=4,
               stroke_dasharray="6 6", stroke_linecap="round"))
    s.add(circle(102, 46, 6, fill=RED[1], stroke=WHITE, stroke_width=2))
    return s


def pieces():
    out = {
        "ui/coin": coin(), "ui/key": key(), "ui/key_empty": key_empty(), "ui/star": star(), "ui/star_empty": star_empty(),
        "ui/gear": gear(), "ui/close": close(), "ui/skip": skip(), "ui/lock": lock(), "ui/plus": plus(),
        "ui/check": check(), "ui/info": info(),
        "ui/gift": gift(), "ui/calendar": calendar(), "ui/store": store(), "ui/lessons": lessons(),
        "ui/plane": plane(), "ui/flag": flag(), "ui/travelogue": travelogue(),
        # The UI's heart is the Hearts item's picture: one address, one file.
        "items/heart": heart(), "items/heartinfinity": heart_infinity(), "items/coins": coins(),
        "items/xray": xray(), "items/shield": item_shield(), "items/score": score(),
        "items/helpingHand": helping_hand(), "items/undo": undo(), "items/cardSwap": card_swap(),
        "items/word3x": word3x(), "items/smash": smash(), "items/hammer": hammer(),
        "items/hammer_handle": hammer_handle(), "items/hammer_head": hammer_head(),
        "goals/WORDSGoal": words_goal(), "goals/STREAKGoal": streak_goal(), "goals/STARSGoal": stars_goal(),
        "goals/VORNAGoal": vorna_goal(), "goals/SCOREGoal": score_goal(), "goals/Goal": plain_goal(),
    }
    for k in (3, 4, 5, 6):
        out[f"goals/{k}CARDGoal"] = cards_goal(k)
    for n in (1, 2, 3):
        out[f"items/revavedBefore{n}"] = revaved_holding(n)
        out[f"items/revavedAfter{n}"] = revaved_holding(n, delivered=True)
    return out
